#pragma once
// The chapter scene's root: it will build the floors of rooms and move the player through them. For now it
// runs the shared bootstrap, so that a new player's guided run arrives in a scene that has its managers,
// popups and back key.

#include "core/scene_manager.h"
#include "engine/content/schema.h"

namespace run {

class CMapMaker : public core::CSceneManager {
public:
    static void Describe(engine::Schema<CMapMaker>& /*schema*/) {}
};

}  // namespace run
