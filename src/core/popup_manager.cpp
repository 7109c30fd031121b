/*
 * Owns the popup canvas and keeps popups by path, so that asking again for a path gives the same
 * object, shown or hidden as needed. Pausing is counted: each request adds an entry to stopQueue,
 * OnFrame stops the game while entries remain, and removing the last one starts it again. OnFrame
 * also checks the network at intervals and opens or closes the network popup, which adds and
 * removes a pause request of its own.
 */
#include "core/popup_manager.h"

#include <array>

#include "core/camera_resolution.h"
#include "core/fade_in_out.h"
#include "core/function.h"
#include "core/game.h"
#include "core/kdefine.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_fader.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"

namespace core {
namespace {

constexpr const char* kUiCamera = "UI Camera";
constexpr const char* kSafeAreaTemplate = "Prefabs/UI/SafeArea";
constexpr float kNetworkCheckSeconds = 5.0f;

// "Prefabs/UI/SafeArea" gives "SafeArea"; a path without a slash is returned whole.
std::string_view LastPart(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

void CPopupManager::OnCreate() {
    engine::World& world = GetWorld();
    engine::Object& canvasObject = world.CreateInactive("PopupCanvas", &GetObject());
    canvasObject.Add<engine::Canvas>();
    // Has to be set before CanvasSetting, which reaches the canvas through this handle.
    canvas = &canvasObject;
    canvasObject.SetActive(true);
    CanvasSetting();
    // Sets the reference size for this screen's shape once; a later re-binding keeps it.
    canvasObject.Add<CCameraResolution>();
    safeArea = Function::CreateCloneObject(world, "SafeArea", kSafeAreaTemplate, canvasObject);
}

void CPopupManager::CanvasSetting() {
    engine::Object* canvasObject = canvas.Get();
    if (canvasObject == nullptr) {
        return;
    }
    engine::World& world = GetWorld();
    canvasObject->SetParent(&GetObject(), false);
    // A negative index means there is no such layer, and the object then keeps the one it has.
    if (int layer = world.Layers().Find(KDefine::LAYER_UI); layer >= 0) {
        canvasObject->SetLayer(layer);
    }
    auto* popupCanvas = canvasObject->Get<engine::Canvas>();
    popupCanvas->SetSpace(engine::Canvas::Space::Screen);
    popupCanvas->SetCamera(kUiCamera);
    popupCanvas->SetSortingOrder(10);
    if (auto* renderer = world.Find<engine::Renderer>(); renderer != nullptr && renderer->Layers().Find("Popup")) {
        popupCanvas->SetSortingLayer("Popup");
    }
}

engine::Object* CPopupManager::Make(std::string_view path) {
    // An entry whose object was destroyed fails the handle test; a new popup is then made and
    // replaces it in the map.
    if (auto it = popupList.find(path); it != popupList.end() && it->second) {
        return it->second.Get();
    }
    engine::Object* parent = safeArea ? safeArea.Get() : canvas.Get();
    if (parent == nullptr) {
        return nullptr;
    }
    // Made but not shown: a popup may be filled before its first showing.
    engine::Object* popup =
        Function::CreateCloneObject(GetWorld(), LastPart(path), path, *parent, false, engine::CopyMode::CreateHidden);
    if (popup != nullptr) {
        popupList[std::string(path)] = popup;
    }
    return popup;
}

engine::Object* CPopupManager::OpenPopup(std::string_view path) {
    engine::Object* popup = Make(path);
    if (popup == nullptr) {
        return nullptr;
    }
    popup->SetActive(true);
    if (popup->Parent() != nullptr) {
        // Moves the popup to the last place among its siblings, also when it was made long ago:
        // with five children that is index 4.
        popup->SetSiblingIndex(popup->Parent()->ChildCount() - 1);
    }
    return popup;
}

engine::Object* CPopupManager::GetPopup(std::string_view path) {
    return Make(path);
}

void CPopupManager::ExitPopup(std::string_view path) {
    if (auto it = popupList.find(path); it != popupList.end() && it->second) {
        it->second->SetActive(false);
    }
}

bool CPopupManager::GetPopupActive(std::string_view path) const {
    auto it = popupList.find(path);
    // ActiveSelf is the popup's own switch, so a hidden parent does not make this false.
    return it != popupList.end() && it->second && it->second->ActiveSelf();
}

void CPopupManager::StopQueueEnqueue() {
    // Only the number of entries matters; the value is never read.
    stopQueue.push_back(1);
}

void CPopupManager::StopQueueDequeue() {
    if (stopQueue.empty()) {
        return;
    }
    engine::World& world = GetWorld();
    // With two pausing popups up, hiding the first only removes an entry; hiding the second finds
    // a size of 1 and starts the game. The size is tested before the pop, so 1 means this is the
    // last request.
    if (stopQueue.size() == 1 && world.GetTime().Scale() == 0.0f) {
        Function::StartGame(world);
    }
    stopQueue.pop_front();
}

bool CPopupManager::PauseActiveCheck() const {
    const engine::Object* area = safeArea.Get();
    if (area == nullptr) {
        return false;
    }
    // Compared with the names of the safe area's direct children; one active match is enough to
    // refuse a pause.
    static constexpr std::array<std::string_view, 4> kBusy = {"FadeImage", "MoveMapPopup", "Fader",
                                                              "ChapterSelectPopup"};
    for (const engine::Object* child : area->Children()) {
        if (!child->ActiveSelf()) {
            continue;
        }
        for (std::string_view busy : kBusy) {
            if (child->Name() == busy) {
                return false;
            }
        }
    }
    // The room fade lives beside the safe area and the scene fade in the engine: ask both.
    engine::World& world = GetWorld();
    if (CFadeInOut::IsFading(world)) {
        return false;
    }
    const auto* fader = world.Find<engine::SceneFader>();
    // Without a scene fader there is no scene fade to wait for, so pausing is allowed.
    return fader == nullptr || !fader->IsFading();
}

void CPopupManager::OnFrame() {
    engine::World& world = GetWorld();
    if (fTimer > 0.0f) {
        // Real time, so the countdown goes on while a popup holds the game at scale 0.
        fTimer -= world.GetTime().RealDelta();
    } else {
        CheckNetwork();
        fTimer = kNetworkCheckSeconds;
    }
    // Requests take effect here, not when they are queued. Testing for scale 1 keeps StopGame from
    // being called every frame once the game stands still.
    if (!stopQueue.empty() && world.GetTime().Scale() == 1.0f) {
        Function::StopGame(world);
    }
}

void CPopupManager::CheckNetwork() {
    services::Device* device = Game::Of(GetWorld()).Services().device;
    if (device == nullptr) {
        return;
    }
    // Read first so that each branch acts only on a change; otherwise every check without a
    // network would open the popup again and move it to the front of its siblings' order.
    const bool shown = GetPopupActive(KDefine::POPUP_NETWORKING);
    if (device->IsReachable()) {
        if (shown) {
            ExitPopup(KDefine::POPUP_NETWORKING);
        }
    } else if (!shown) {
        OpenPopup(KDefine::POPUP_NETWORKING);
    }
}

}  // namespace core
