#pragma once
// The running game: one world with its engine systems, resources and templates, given its input, clocks,
// random seed, folders and services from outside.
//
// The program, the driver and the benchmark all run this class, so the game has no test mode. An
// application can be torn down and started again in one process: nothing mutable outlives it.

#include <functional>
#include <memory>
#include <string>

#include "app/options.h"
#include "core/game.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/content/template.h"
#include "engine/platform/input.h"
#include "engine/render/graphics_device.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/storage/save_folder.h"
#include "services/services.h"

namespace engine {
class LayerTable;
class UiSystem;
class TextRenderer;
}  // namespace engine

namespace services::local {
class LocalServices;
}

namespace app {

class AdCard;

class Application {
public:
    struct Setup {
        Options options;
        /// The sound output; nullptr runs silently.
        std::unique_ptr<engine::AudioOutput> audio;
        /// Where frames are drawn, owned by the caller's window; nullptr draws into a recording device.
        engine::GraphicsDevice* device = nullptr;
        /// The drawable size in pixels.
        int screenWidth = 720;
        int screenHeight = 1280;
        /// The online and phone services; when none are given the application opens the local stand-ins
        /// in the options' services folder.
        services::Services services;
    };

    explicit Application(Setup setup);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Checks the assets, installs the systems and loads the first scene; false with the reason.
    bool Start(std::string& error);
    /// One frame of the given real length.
    void Frame(double realSeconds);
    void Pause();
    void Resume();
    /// Hands on what the window heard: pointers and keys to the UI, size changes, pause, resume, quit.
    void HandleEvent(const engine::InputEvent& event);
    /// Draws the frame the world is in.
    void Draw();
    bool Screenshot(const std::filesystem::path& file, std::string& error);
    engine::Renderer& Renderer() { return *renderer_; }
    engine::UiSystem& Ui() { return *ui_; }
    bool QuitRequested() const { return world_->QuitRequested(); }

    engine::World& World() { return *world_; }
    engine::Resources& Resources() { return *resources_; }
    engine::Templates& Templates() { return *templates_; }
    /// The player's saved files, under the data folder given with --data-dir.
    engine::SaveFolder& Saves() { return *saves_; }
    const engine::ComponentRegistry& Registry() const { return *registry_; }
    const Options& GetOptions() const { return options_; }
    /// The local stand-ins of the services, when the application opened them; nullptr otherwise.
    services::local::LocalServices* LocalServices() { return local_.get(); }
    /// What the device reports as its language; the driver changes it.
    const std::string& SystemLanguage() const { return options_.systemLanguage; }
    void SetSystemLanguage(std::string language) { options_.systemLanguage = std::move(language); }

private:
    void FitText();

    Options options_;
    std::unique_ptr<engine::AudioOutput> audio_;
    std::unique_ptr<engine::GraphicsDevice> ownDevice_;
    engine::GraphicsDevice* device_;
    int screenWidth_;
    int screenHeight_;
    std::unique_ptr<engine::ComponentRegistry> registry_;
    std::unique_ptr<engine::Resources> resources_;
    std::unique_ptr<engine::Templates> templates_;
    std::unique_ptr<engine::SaveFolder> saves_;
    std::unique_ptr<engine::World> world_;
    engine::Renderer* renderer_ = nullptr;
    engine::UiSystem* ui_ = nullptr;
    engine::TextRenderer* text_ = nullptr;
    bool OpenLocalServices(std::string& error);
    std::string DeviceId();

    std::unique_ptr<services::local::LocalServices> local_;
    std::unique_ptr<AdCard> adCard_;
    services::Services services_;
    core::Settings settings_;
    bool paused_ = false;
    /// The scene of the last frame, and the frame it came in.
    std::string drawnScene_;
    std::uint64_t sceneFirstFrame_ = 0;
    void FollowScenes();
    void PrefetchShown();
    void ReleaseLeftBehind();
};

/// The sorting layers of the game, back to front.
const std::vector<std::string>& SortingLayerNames();

/// Names the collision layers and sets which of them meet.
void DefineLayers(engine::LayerTable& layers);

/// Registers every component type the content files may name: the engine's, then the game's.
void RegisterComponents(engine::ComponentRegistry& registry);

/// Reads every data table the game keeps and checks its cells; throws core::DataError naming the file,
/// row and column of the first that cannot be used.
void CheckTables(engine::Resources& resources);

}  // namespace app
