#pragma once
// The lobby's root: the bootstrap, the nickname check once per application run, and the lobby music.

#include "core/scene_manager.h"
#include "engine/content/schema.h"

namespace lobby {

class CLobbyScene : public core::CSceneManager {
public:
    static void Describe(engine::Schema<CLobbyScene>& /*schema*/) {}

private:
    void OnCreate() override;
};

}  // namespace lobby
