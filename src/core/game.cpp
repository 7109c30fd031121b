/*
 * Gives scene code one place to look up registered managers, open save files and end the
 * application. Managers are held by handle under their type, so a lookup yields null once the
 * object is gone.
 */
#include "core/game.h"

#include "engine/scene/component.h"

namespace core {

Game::Game(engine::World& world, engine::Resources& resources, engine::Templates& templates, engine::SaveFolder& saves,
           services::Services services, Settings settings)
    : world_(world),
      resources_(resources),
      templates_(templates),
      saves_(saves),
      services_(services),
      settings_(std::move(settings)) {}

Game::~Game() = default;

engine::Component* Game::FindManager(std::type_index type) const {
    auto it = managers_.find(type);
    return it == managers_.end() ? nullptr : it->second.Get();
}

void Game::AddManager(std::type_index type, engine::Component& manager) {
    // Adding a type a second time replaces the earlier handle.
    managers_[type] = engine::Handle<engine::Component>(&manager);
}

void Game::Quit() {
    world_.RequestQuit();
}

engine::SaveFile Game::UserFile(std::string_view name) const {
    // The user id is read at call time, so SetUserId has to come first.
    return saves_.File(userId_, name);
}

engine::SaveFile Game::DeviceFile(std::string_view name) const {
    return saves_.File(name);
}

void Game::Shutdown() {
    managers_.clear();
}

}  // namespace core
