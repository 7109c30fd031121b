#pragma once
// The lobby's root: the bootstrap, the nickname check once per application run, the lobby music, and the
// start of every run from the lobby: the hero's numbers are worked out again from his equipment and the
// last run's blessings are dropped. Until the lobby's own screens exist, one button starts chapter 1 (or
// takes back the run left in it).

#include "core/scene_manager.h"
#include "engine/content/schema.h"

namespace lobby {

class CLobbyScene : public core::CSceneManager {
public:
    static void Describe(engine::Schema<CLobbyScene>& schema) {
        schema.Operation("PlayButton", &CLobbyScene::PlayButton);
    }

    /// Starts chapter 1, or the run stored in it.
    void PlayButton();

private:
    void OnCreate() override;
    bool bStarted = false;
};

}  // namespace lobby
