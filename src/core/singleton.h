#pragma once
// The base of the game's managers: one instance of each per running game, made on first use on an object
// of its own, named after the manager, that survives scene loads. No manager is placed in a scene.
//
//     class CGameManager : public core::CSingleton<CGameManager> {
//     public:
//         static constexpr const char* kName = "CGameManager";
//     ...
//     CGameManager::Instance(GetWorld()).GetLocalize("OK", true);
//
// The instance belongs to the world's Game, so it dies with the application. It is stored before the
// manager's creation step runs, so a creation step that reaches other managers makes those first, and one
// that reaches its own manager gets itself rather than a second copy.

#include <typeindex>

#include "core/game.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace core {

template <class T>
class CSingleton : public engine::Component {
public:
    /// The only instance, made on first access.
    static T& Instance(engine::World& world) {
        Game& game = Game::Of(world);
        if (auto* existing = game.FindManager(typeid(T))) {
            return static_cast<T&>(*existing);
        }
        engine::Object& object = world.CreateInactive(T::kName, nullptr, engine::Lifetime::Surviving);
        T& manager = object.Add<T>();
        game.AddManager(typeid(T), manager);
        object.SetActive(true);
        return manager;
    }
    /// The same as Instance, where only the making matters.
    static T& Create(engine::World& world) { return Instance(world); }
    /// The instance if it has been made, else nullptr; never makes one.
    static T* Existing(engine::World& world) {
        Game* game = world.Find<Game>();
        return game == nullptr ? nullptr : static_cast<T*>(game->FindManager(typeid(T)));
    }
};

}  // namespace core
