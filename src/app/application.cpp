#include "app/application.h"

#include <random>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/ad_card.h"
#include "services/local/local_ads.h"
#include "services/local/local_device.h"
#include "services/local/local_services.h"

#include <algorithm>
#include <filesystem>

#include "core/csv_reader.h"
#include "engine/animation/animator.h"
#include "engine/log.h"
#include "engine/navigation/navigation.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics_world.h"
#include "engine/render/atlas.h"
#include "engine/render/recording_device.h"
#include "engine/render/register.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_fader.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text_renderer.h"
#include "engine/ui/ui_system.h"

namespace app {

namespace {

#if defined(__GLIBC__)
// Set before main, ahead of every thread: the window's software GL starts its rasteriser's threads before the
// application starts.
[[maybe_unused]] const bool kMemorySettings = [] {
    // Pictures come and go in blocks of 1 to 32 MiB (decoded pages, and with a software GL the textures
    // themselves). Given their own mappings, a block goes back to the system when it is freed; left to the
    // allocator's moving threshold, blocks up to 32 MiB land in the heap, whose holes the system never gets
    // back, and the memory of a long game only grows.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    // Each thread that allocates would otherwise get a heap of its own (up to eight a core), each keeping
    // what it freed: the loader's and the software GL's threads held some 3 to 4 MiB so. Two are enough for
    // threads that allocate seldom.
    mallopt(M_ARENA_MAX, 2);
    return true;
}();
#endif

}  // namespace

Application::Application(Setup setup)
    : options_(std::move(setup.options)),
      audio_(std::move(setup.audio)),
      ownDevice_(setup.device == nullptr ? std::make_unique<engine::RecordingDevice>() : nullptr),
      device_(setup.device != nullptr ? setup.device : ownDevice_.get()),
      screenWidth_(setup.screenWidth),
      screenHeight_(setup.screenHeight),
      registry_(std::make_unique<engine::ComponentRegistry>()),
      resources_(std::make_unique<engine::Resources>(options_.assetsDir)),
      templates_(std::make_unique<engine::Templates>(*resources_, *registry_)),
      saves_(options_.fileSystem != nullptr
                 ? std::make_unique<engine::SaveFolder>(options_.dataDir, *options_.fileSystem)
                 : std::make_unique<engine::SaveFolder>(options_.dataDir)),
      world_(std::make_unique<engine::World>(options_.seed)),
      services_(setup.services) {
    // The disk's waiting for a save (tens of milliseconds on a phone) happens beside the frames; a pause and
    // the end wait for it.
    saves_->FlushBeside();
}

Application::~Application() {
    // The world goes first: its objects' disable hooks may still use resources and sound. The services go
    // after it, finishing what the game asked of them (a last cloud save above all).
    world_->Shutdown();
    world_.reset();
    local_.reset();
}

std::string Application::DeviceId() {
    if (!options_.deviceId.empty()) {
        return options_.deviceId;
    }
    // A phone's id stays the same across starts: the first one is made at random and kept with its files.
    engine::SaveFile file = saves_->File("Device.es3");
    if (auto stored = file.Get<std::string>("Id"); stored && !stored->empty()) {
        return *stored;
    }
    std::random_device source;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        id += fmt::format("{:08x}", source());
    }
    file.Set("Id", id);
    return id;
}

bool Application::OpenLocalServices(std::string& error) {
    services::local::LocalServices::Setup setup;
    setup.folder = options_.servicesDir;
    setup.deviceId = DeviceId();
    setup.systemLanguage = options_.systemLanguage;
    setup.appVersion = FURY_VERSION;
    setup.pages = {options_.termsPageKo, options_.termsPage, options_.privacyPageKo, options_.privacyPage,
                   options_.storePage};
    local_ = services::local::LocalServices::Open(setup, error);
    if (!local_) {
        return false;
    }
    local_->DeviceStandIn().SetQuitHandler([this] { world_->RequestQuit(); });
    services_ = local_->Bundle();
    return true;
}

bool Application::Start(std::string& error) {
    std::error_code fileError;
    if (!std::filesystem::is_directory(options_.assetsDir, fileError)) {
        error = "the game's assets are missing: no folder " + options_.assetsDir.string() + " (build the game first)";
        return false;
    }
    for (const auto& folder : options_.liveSources) {
        resources_->AddOverlay(folder, {".json", ".csv"});
    }
    if (services_.completions == nullptr && !OpenLocalServices(error)) {
        return false;
    }
    settings_ = {options_.termsPageKo, options_.termsPage, options_.privacyPageKo, options_.privacyPage,
                 options_.storePage};
    // A table the game cannot use stops it here, with the file, row and column, rather than mid-game.
    try {
        CheckTables(*resources_);
    } catch (const core::DataError& tableError) {
        error = tableError.what();
        return false;
    }
    templates_->SetWatchFiles(!options_.liveSources.empty());
    RegisterComponents(*registry_);
    world_->SetTemplates(templates_.get());
    DefineLayers(world_->Layers());
    engine::AddSoundResources(*resources_);
    engine::AddAnimationResources(*resources_, *registry_);
    // Systems run in the order they are installed, within each step of the frame.
    world_->Install<core::Game>(*world_, *resources_, *templates_, *saves_, services_, settings_);
    world_->Install<engine::PhysicsWorld>(*world_);
    world_->Install<engine::Navigation>(*world_);
    world_->Install<engine::TweenSystem>(*world_);
    world_->Install<engine::SceneFader>(*world_);
    world_->Install<engine::AudioSystem>(*world_, std::move(audio_));
    world_->Install<engine::AnimationSystem>(*world_, *registry_);
    world_->Install<engine::ParticleSystemManager>(*world_);
    renderer_ = &world_->Install<engine::Renderer>(*world_, *device_, engine::SortingLayers(SortingLayerNames()));
    engine::RegisterRenderResources(*resources_, *device_, renderer_->SharedLayers());
    renderer_->SetScreenSize(screenWidth_, screenHeight_);
    ui_ = &world_->Install<engine::UiSystem>(*world_, registry_.get());
    text_ = &world_->Install<engine::TextRenderer>(*device_, options_.assetsDir / "Fonts");
    // The icons "<sprite=N>" shows in every label, in the order of their names: crystals, gold, stones, keys.
    if (auto icons = resources_->Load<engine::Atlas>("atlas", "Sprites/UI/InlineIcons")) {
        std::vector<std::shared_ptr<const engine::Sprite>> sheet = icons->sprites;
        std::sort(sheet.begin(), sheet.end(), [](const auto& a, const auto& b) { return a->path < b->path; });
        text_->SetIcons(std::move(sheet));
    }
    FitText();
    world_->SetSceneBuilder(
        [this](engine::World& world, const std::string& name) { return templates_->BuildScene(world, name); });
    if (!options_.scene.empty()) {
        world_->RequestScene(options_.scene);
    }
    return true;
}

void Application::Frame(double realSeconds) {
    // One count a frame for the pictures' last use: the tick's loading and the drawing share it.
    engine::Texture::NextFrame();
    if (paused_) {
        // Time spent suspended counts on neither clock; a window closed meanwhile still ends the game.
        world_->AcceptPendingQuit();
        return;
    }
    // A save the disk refused to make durable is told to the game like a refused write.
    saves_->Collect();
    // What the services answered since the last frame arrives before the game looks at its flags.
    if (local_ != nullptr && options_.settleServices) {
        local_->Control().Settle();
    }
    if (services_.completions != nullptr) {
        services_.completions->RunArrived();
    }
    if (local_ != nullptr && local_->AdScreen().IsShowing()) {
        // A full-screen ad: the game and both of its clocks stand still under the stand-in's card.
        if (adCard_ == nullptr) {
            adCard_ = std::make_unique<AdCard>(*world_, *templates_);
        }
        adCard_->Update(local_->AdScreen(), realSeconds);
        world_->TickStill();
        world_->AcceptPendingQuit();
        return;
    }
    if (adCard_ != nullptr) {
        adCard_->Hide();
    }
    world_->Tick(realSeconds);
    FollowScenes();
}

void Application::HandleEvent(const engine::InputEvent& event) {
    using Type = engine::InputEvent::Type;
    switch (event.type) {
        case Type::Resized:
            screenWidth_ = event.size.x;
            screenHeight_ = event.size.y;
            renderer_->SetScreenSize(screenWidth_, screenHeight_);
            FitText();
            break;
        case Type::Paused:
            Pause();
            break;
        case Type::Resumed:
            Resume();
            break;
        case Type::Quit:
            world_->RequestQuit();
            break;
        default:
            // Pointers, keys, text and the wheel: the UI turns them into presses, drags and stand-in fingers.
            if (auto* fader = world_->Find<engine::SceneFader>(); fader == nullptr || !fader->IsFading()) {
                ui_->Push(event);
            }
            break;
    }
}

void Application::FitText() {
    // Canvases are 720 units wide across the screen (or the camera's 9:16 column on a wide window).
    const float column = std::min(static_cast<float>(screenWidth_), static_cast<float>(screenHeight_) * 9.0f / 16.0f);
    text_->SetRasterScale(std::max(column / 720.0f, 0.25f));
}

void Application::Draw() {
    renderer_->Render();
}

void Application::FollowScenes() {
    if (world_->SceneName() == drawnScene_) {
        return;
    }
    // The scene came in this frame's tick, and what it loaded there counts as this frame's.
    drawnScene_ = world_->SceneName();
    sceneFirstFrame_ = engine::Texture::Frame();
    PrefetchShown();
    ReleaseLeftBehind();
}

void Application::PrefetchShown() {
    // The scene's first frame reads every picture it shows: the loader thread decodes them beside the drawing
    // thread, which takes the ones it comes to first. What its hidden parts name and is on the card already
    // is kept for them.
    std::vector<std::shared_ptr<const engine::Texture>> shown;
    std::vector<std::shared_ptr<const engine::Texture>> named;
    const auto add = [](std::vector<std::shared_ptr<const engine::Texture>>& into,
                        const std::shared_ptr<const engine::Sprite>& sprite) {
        if (sprite && sprite->texture && std::find(into.begin(), into.end(), sprite->texture) == into.end()) {
            into.push_back(sprite->texture);
        }
    };
    std::vector<engine::UiImage*> images;
    world_->FindAll(images, true);
    for (const engine::UiImage* image : images) {
        add(image->GetObject().ActiveInHierarchy() ? shown : named, image->GetSprite());
    }
    std::vector<engine::SpriteRenderer*> renderers;
    world_->FindAll(renderers, true);
    for (const engine::SpriteRenderer* renderer : renderers) {
        add(renderer->GetObject().ActiveInHierarchy() ? shown : named, renderer->GetSprite());
    }
    for (const auto& texture : shown) {
        texture->Prefetch();
    }
    for (const auto& texture : named) {
        if (texture->Resident()) {
            texture->Prefetch();  // Marks it as wanted; it is on the card already.
        }
    }
}

void Application::ReleaseLeftBehind() {
    // What the new scene neither shows, nor names, nor loaded as it was made belongs to the scenes before it:
    // the title's backdrop in the lobby, the lobby's sheets in a run. Given back before the new scene's
    // first frame, the two scenes' pictures are never held at once; drawn again, a picture is read again.
    const std::size_t released = engine::Texture::ReleaseUnusedSince(sceneFirstFrame_);
    if (released > 0) {
        engine::log::Info("{}: gave back {} MiB of pictures the scenes before it showed; {} MiB kept", drawnScene_,
                          released >> 20, engine::Texture::ResidentFileBytes() >> 20);
    }
}

bool Application::Screenshot(const std::filesystem::path& file, std::string& error) {
    return renderer_->Screenshot(file, error);
}

void Application::Pause() {
    if (paused_) {
        return;
    }
    paused_ = true;
    world_->Pause();
    // Sent away, the game may be ended without another word: everything it saved is made durable first.
    saves_->Drain();
    if (auto* audio = world_->Find<engine::AudioSystem>()) {
        audio->Output().PauseAll(true);
    }
}

void Application::Resume() {
    if (!paused_) {
        return;
    }
    paused_ = false;
    if (auto* audio = world_->Find<engine::AudioSystem>()) {
        audio->Output().PauseAll(false);
    }
    world_->Resume();
}

}  // namespace app
