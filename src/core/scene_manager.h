#pragma once
// The base of the three scene roots (intro, lobby, chapter scene), on the scene object "SceneManager".
//
// Its creation step is the shared bootstrap every scene runs: the screen stays awake, the managers are made
// in a fixed order (an existing one is reused), and the popup canvas is bound to the scene's UI camera. Its
// frame step is the phone's back key: it opens the quit popup, or closes it when it is open. Derived roots
// run the base step first, then their own.

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace core {

class CSceneManager : public engine::Component {
public:
    /// The scene root on, or under, the scene object "SceneManager"; nullptr when there is none.
    static CSceneManager* CurrentSceneManager(engine::World& world);

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    bool bBackPressed = false;
};

}  // namespace core
