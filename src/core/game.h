#pragma once
// What the game's managers and components reach of the application: the world's resources, templates and
// save folder, the services, the settings, and the managers themselves.
//
// One Game is installed in each world by the application, so that everything mutable dies with the
// application: the managers' instances included. Game code reaches it through `core::Game::Of(world)`.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/scene/handle.h"
#include "engine/scene/world.h"
#include "engine/storage/save_folder.h"
#include "services/services.h"

namespace engine {
class Component;
class Resources;
class Templates;
}  // namespace engine

namespace core {

/// Settings of the build and the deployment: the web pages the game can open. An empty address opens nothing.
struct Settings {
    std::string termsPageKo;
    std::string termsPage;
    std::string privacyPageKo;
    std::string privacyPage;
    std::string storePage;
};

class Game final : public engine::Subsystem {
public:
    Game(engine::World& world, engine::Resources& resources, engine::Templates& templates, engine::SaveFolder& saves,
         services::Services services, Settings settings);
    ~Game() override;

    static Game& Of(engine::World& world) { return world.Get<Game>(); }

    engine::World& World() const { return world_; }
    engine::Resources& Resources() const { return resources_; }
    engine::Templates& Templates() const { return templates_; }
    engine::SaveFolder& Saves() const { return saves_; }
    const services::Services& Services() const { return services_; }
    const Settings& GetSettings() const { return settings_; }

    /// The manager of a type, or nullptr while it has not been made (or its object has gone).
    engine::Component* FindManager(std::type_index type) const;
    void AddManager(std::type_index type, engine::Component& manager);

    /// Ends the application after this frame, as the device's quit does.
    void Quit();

    /// The signed-in account's user id, which names the folder of every per-user save file; empty before
    /// the account sign-in completes.
    const std::string& UserId() const { return userId_; }
    void SetUserId(std::string userId) { userId_ = std::move(userId); }
    /// A per-user save file of the signed-in account, "<user id>/<name>" ("GameInfo.es3").
    engine::SaveFile UserFile(std::string_view name) const;
    /// A file of the whole device ("Language.es3", "AutoLogin.es3").
    engine::SaveFile DeviceFile(std::string_view name) const;

    void Shutdown() override;

private:
    engine::World& world_;
    engine::Resources& resources_;
    engine::Templates& templates_;
    engine::SaveFolder& saves_;
    services::Services services_;
    Settings settings_;
    std::string userId_;
    std::unordered_map<std::type_index, engine::Handle<engine::Component>> managers_;
};

}  // namespace core
