/*
 * Sets up a world for popup tests: component types are registered first, then the systems go in,
 * then the popup templates are written as asset files. Each popup template is a JSON file naming
 * one component type, so a popup can be loaded by path without the real game data. Tests derive
 * from the fixture and reach the popup manager, the UI system, the time scale and the device
 * through its members.
 */
#pragma once
// A running game with the engine systems the popups, fades and sounds need (tweens, the scene fade, silent
// sound, the UI on a 720 x 1280 window), small popup templates of its own, and a fake device.

#include <memory>
#include <string>

#include "core/popup_manager.h"
#include "engine/audio/audio.h"
#include "engine/scene/scene_fader.h"
#include "engine/tween/tween.h"
#include "engine/ui/register.h"
#include "engine/ui/ui_system.h"
#include "game_fixture.h"
#include "lobby/register.h"
#include "services/device.h"

namespace testing_game {

// Most answers are fixed. The platform and reachability are read from the two public fields at
// each call, so a test can change them midway and the next call sees it.
class FakeDevice : public services::Device {
public:
    services::Platform GetPlatform() const override { return platform; }
    std::string UniqueId() const override { return "device-1"; }
    std::string SystemLanguage() const override { return "en"; }
    std::string AppVersion() const override { return "1.0.0"; }
    bool OpenPage(const std::string&) override { return true; }
    bool IsReachable() const override { return reachable; }
    void KeepScreenOn(bool) override {}
    void Quit() override {}

    services::Platform platform = services::Platform::Android;
    bool reachable = true;
};

class CoreFixture : public GameFixture {
protected:
    CoreFixture() {
        engine::RegisterUiComponents(registry);
        lobby::RegisterLobbyComponents(registry);
        world.Install<engine::TweenSystem>(world);
        world.Install<engine::SceneFader>(world);
        world.Install<engine::AudioSystem>(world, std::make_unique<engine::SilentOutput>());
        ui = &world.Install<engine::UiSystem>(world, &registry);
        ui->SetWindowSize({720.0f, 1280.0f});
        // The builder makes no objects and returns true, so a scene name needs no scene file
        // behind it.
        world.SetSceneBuilder([](engine::World&, const std::string&) { return true; });
        WriteAsset("Prefabs/UI/SafeArea.json",
                   R"({ "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                        "sizeDelta": [0, 0] }, { "type": "SafeArea" } ] })");
        WritePopup("NetworkCheckPopup", "CNetworkCheckPopup");
        WritePopup("GameQuitPopup", "CGameQuitPopup");
        WritePopup("PrepareFunctionPopup", "CPreparePopup");
    }

    /// A popup template: a full-screen backdrop that takes touches, with the given component.
    void WritePopup(const std::string& name, const std::string& component) {
        // The component name is spliced into the JSON unescaped, so it must be a plain registered
        // type name: "CGameQuitPopup" makes the last entry { "type": "CGameQuitPopup" }.
        WriteAsset("Prefabs/Popup/" + name + ".json",
                   R"({ "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                        "sizeDelta": [0, 0] }, { "type": "Image" }, { "type": ")" +
                       component + R"(" } ] })");
    }

    core::CPopupManager& Popups() { return core::CPopupManager::Instance(world); }
    float Scale() { return world.GetTime().Scale(); }

    FakeDevice device;
    engine::UiSystem* ui = nullptr;
};

}  // namespace testing_game
