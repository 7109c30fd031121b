/*
 * Keeps the fill, trail and visibility of the bars in step, and lends the enemies' bars out of
 * pools. A new value goes through SetFill, which moves the fill at once and, when a slide is
 * wanted, starts one GrayBarRoutine. ResetBar brings a bar back to full and runs whenever an
 * enemy's or the hero's bar is enabled. A bar taken with GetBar shows itself in the physics step
 * after it gets an imagePoint, and PushBar or AllPush returns it under its template name.
 */
#include "run/hp_bar.h"
#include "run/world_canvas.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace run {
namespace {

constexpr const char* kCanvasName = "HPBarCanvas";
// One canvas unit is a reference pixel of the 1280-high screen seen through the 13-unit camera.
constexpr float kCanvasScale = 13.0f / 1280.0f;
// The hero's bar hangs under his own object, where a world unit is 100 of its units.
constexpr float kPlayerBarScale = 0.01f;

engine::UiImage* ImageOfChild(engine::Object& object, std::string_view name) {
    engine::Object* child = object.Find(name);
    return child == nullptr ? nullptr : child->Get<engine::UiImage>();
}

/// The name a pooled copy had before the copy's suffix: "EnemyHPBar(Clone)" is "EnemyHPBar".
std::string PoolName(std::string_view name) {
    // Blanks around the name go too: " EnemyHPBar (Clone)" gives "EnemyHPBar". A name without a
    // bracket keeps its full text, and one with nothing before the bracket gives an empty string.
    std::string cut(name.substr(0, name.find('(')));
    const auto last = cut.find_last_not_of(' ');
    cut.erase(last == std::string::npos ? 0 : last + 1);
    const auto first = cut.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : cut.substr(first);
}

}  // namespace

// --- The shared bar --------------------------------------------------------------------------------------

void CHPBar::Describe(engine::Schema<CHPBar>& schema) {
    schema.Field("imagePoint", &CHPBar::imagePoint);
    schema.Field("fGrayBarTime", &CHPBar::fGrayBarTime);
    schema.Field("fBarMoveSpeed", &CHPBar::fBarMoveSpeed);
    schema.Field("hpText", &CHPBar::hpText);
}

void CHPBar::OnCreate() {
    engine::Object& self = GetObject();
    barBG = ImageOfChild(self, "BG");
    bar = ImageOfChild(self, "Bar");
    barGray = ImageOfChild(self, "GrayBar");
    tr = &self;
    if (fGrayBarTime <= 0) {
        fGrayBarTime = 1;
    }
    // A speed of 0 would keep the trail from ever reaching the fill, and GrayBarRoutine would go
    // on for as long as the bar is shown.
    if (fBarMoveSpeed <= 0) {
        fBarMoveSpeed = 1;
    }
}

void CHPBar::BarAlphaVariation(float alpha) {
    // The caller's range is 0 to 255, the images take 0 to 1: 51 becomes 0.2.
    const float opacity = alpha / 255.0f;
    for (engine::UiImage* image : {barBG.Get(), bar.Get(), barGray.Get()}) {
        if (image != nullptr) {
            image->SetAlpha(opacity);
        }
    }
    if (hpText) {
        hpText->SetAlpha(opacity);
    }
}

float CHPBar::FillAmount() const {
    return bar ? bar->FillAmount() : 1.0f;
}

float CHPBar::GrayFillAmount() const {
    return barGray ? barGray->FillAmount() : 1.0f;
}

void CHPBar::SetFill(float amount, bool disabled) {
    if (!bar) {
        return;
    }
    bar->SetFillAmount(amount);
    // Every change restarts the wait, so a quick series of hits moves the trail only after the last one.
    fCurrentGrayBarTime = fGrayBarTime;
    // A running routine reads the fill and the wait afresh each frame, so it picks up a new value
    // without being started again. A hidden bar starts none.
    if (GetObject().ActiveInHierarchy() && !disabled && !bIsSetGrayBar) {
        trailRoutine = StartRoutine(GrayBarRoutine());
    }
}

// Waits, slides, then settles, one frame at a time. At a speed of 1, a drop from 1.0 to 0.7 takes
// about 0.3 s to slide once the wait is over. A change that comes during the slide moves its end
// point without a new wait.
engine::Routine CHPBar::GrayBarRoutine() {
    bIsSetGrayBar = true;
    engine::World& world = GetWorld();
    while (fCurrentGrayBarTime >= 0 && GetObject().ActiveInHierarchy()) {
        fCurrentGrayBarTime -= world.GetTime().Delta();
        co_await engine::EndOfFrame{};
    }
    while (GetObject().ActiveInHierarchy() && barGray && bar && barGray->FillAmount() > bar->FillAmount()) {
        const float step = fBarMoveSpeed * world.GetTime().Delta();
        // The max stops the last step at the fill: with 0.02 left and a step of 0.05, the trail
        // lands exactly on it.
        barGray->SetFillAmount(std::max(bar->FillAmount(), barGray->FillAmount() - step));
        co_await engine::EndOfFrame{};
    }
    // Healed meanwhile: the trail never hangs below the fill.
    if (barGray && bar && bar->FillAmount() > barGray->FillAmount()) {
        barGray->SetFillAmount(bar->FillAmount());
    }
    bIsSetGrayBar = false;
}

void CHPBar::ResetBar() {
    StopRoutine(trailRoutine);
    // A stopped routine does not reach its own last line, so the flag is cleared here; left set,
    // it would keep SetFill from starting a trail again.
    bIsSetGrayBar = false;
    fCurrentGrayBarTime = fGrayBarTime;
    if (bar) {
        bar->SetFillAmount(1.0f);
    }
    if (barGray) {
        barGray->SetFillAmount(1.0f);
    }
    BarAlphaVariation(255.0f);
    tr = &GetObject();
}

void CHPBar::ShowImages(bool on) {
    for (engine::UiImage* image : {barBG.Get(), bar.Get(), barGray.Get()}) {
        if (image != nullptr) {
            image->SetEnabled(on);
        }
    }
    if (hpText) {
        hpText->SetEnabled(on);
    }
}

// --- Enemy and boss bars ---------------------------------------------------------------------------------

void CEnemyHPBar::Describe(engine::Schema<CEnemyHPBar>& schema) {
    schema.Base<CHPBar>();
}

void CEnemyHPBar::OnCreate() {
    CHPBar::OnCreate();
    // Pooled copies go by their template's name, which is their pool's.
    GetObject().SetName(PoolName(GetObject().Name()));
    if (!hpText) {
        hpText = GetObject().GetInChildren<engine::Label>(true);
    }
    // Hidden until its owner gives it a point to follow.
    SetImageOff();
}

void CEnemyHPBar::OnEnable() {
    Init(true);
}

void CEnemyHPBar::OnDisable() {
    // Images switched off here stay off through the next enable, since Init does not show them. A
    // reused bar is therefore unseen until it has a point again.
    SetImageOff();
}

void CEnemyHPBar::OnPhysicsStep() {
    // With a point set, every step shows the images again, so SetImageOff alone hides an enemy's
    // bar only until the next step. The boss bar overrides this with nothing, so its images need a
    // call to SetImageOn.
    if (engine::Object* point = imagePoint.Get()) {
        GetObject().SetPosition(point->Position());
        SetImageOn();
    }
}

void CEnemyHPBar::SetFillAmount(float amount, bool disabled) {
    SetFill(amount, disabled);
}

void CEnemyHPBar::Init(bool /*disabled*/) {
    // Drops the last owner's point so that a reused bar does not follow it. This runs on every
    // enable, so an owner must set imagePoint after the bar is made active.
    imagePoint.Reset();
    ResetBar();
}

void CEnemyHPBar::SetImageOn() {
    ShowImages(true);
}

void CEnemyHPBar::SetImageOff() {
    ShowImages(false);
}

void CBossHPBar::Describe(engine::Schema<CBossHPBar>& schema) {
    schema.Base<CEnemyHPBar>();
}

// --- The hero's bar --------------------------------------------------------------------------------------

void CPlayerHPBar::Describe(engine::Schema<CPlayerHPBar>& schema) {
    schema.Base<CHPBar>();
}

void CPlayerHPBar::OnCreate() {
    CHPBar::OnCreate();
    if (!hpText) {
        if (engine::Object* text = GetObject().Find("HPText")) {
            hpText = text->Get<engine::Label>();
        }
    }
    FindPlayerPoint();
}

void CPlayerHPBar::FindPlayerPoint() {
    // A point already found is kept. Without an active "Player" the handle stays empty, and the
    // next Init looks again.
    if (imagePoint) {
        return;
    }
    if (engine::Object* player = GetWorld().FindActive("Player")) {
        imagePoint = player->Find("BarPoint");
    }
}

void CPlayerHPBar::OnEnable() {
    Init(true);
    GetObject().SetLocalScale(glm::vec3(kPlayerBarScale, kPlayerBarScale, 1.0f));
}

void CPlayerHPBar::SetFillAmount(float amount, bool disabled) {
    SetFill(amount, disabled);
}

void CPlayerHPBar::Init(bool /*disabled*/) {
    ResetBar();
    FindPlayerPoint();
    if (fGrayBarTime <= 0) {
        fGrayBarTime = 1;
    }
    if (fBarMoveSpeed <= 0) {
        fBarMoveSpeed = 1;
    }
}

void CPlayerHPBar::SetText(int hp) {
    if (hpText) {
        hpText->SetText(std::to_string(hp));
    }
}

// --- The manager -----------------------------------------------------------------------------------------

void CHPBarManager::OnCreate() {
    canvas = &CreateWorldCanvas(GetObject(), kCanvasName);
    CanvasSetting();
}

void CHPBarManager::CanvasSetting() {
    engine::Object* canvasObject = canvas.Get();
    if (canvasObject == nullptr) {
        return;
    }
    engine::World& world = GetWorld();
    PlaceWorldCanvas(*canvasObject, GetObject());
    canvasObject->SetLocalScale(glm::vec3(kCanvasScale));
    // At the scale set above, 1280 units of height are 13 world units and 720 of width are 7.3125.
    if (auto* rect = canvasObject->Get<engine::RectTransform>()) {
        rect->SetSizeDelta({720.0f, 1280.0f});
    }
    auto* barCanvas = canvasObject->Get<engine::Canvas>();
    barCanvas->SetReferenceWidth(720.0f);
    barCanvas->SetSortingOrder(10);
    // The layer is set only when the renderer knows it; otherwise the canvas keeps the one it has.
    if (auto* renderer = world.Find<engine::Renderer>(); renderer != nullptr && renderer->Layers().Find("Effect")) {
        barCanvas->SetSortingLayer("Effect");
    }
}

// Makes the pool on first use, for taking and giving back alike. "EnemyHPBar" gets the path
// "Prefabs/UI/Bar/EnemyHPBar".
CHPBarManager::PoolEntry& CHPBarManager::Entry(std::string_view objectName) {
    auto it = hpBarObjectDict.find(objectName);
    if (it == hpBarObjectDict.end()) {
        it =
            hpBarObjectDict.emplace(std::string(objectName), PoolEntry{kBarFolder + std::string(objectName), {}}).first;
    }
    return it->second;
}

engine::Object* CHPBarManager::GetBar(const std::string& objectName) {
    PoolEntry& entry = Entry(objectName);
    return entry.pool.VisibleObject(GetWorld(), entry.path, canvas.Get());
}

void CHPBarManager::PushBar(const std::string& objectName, engine::Object& bar) {
    bar.SetLocalScale(glm::vec3(1.0f));
    Entry(objectName).pool.InVisbileObject(bar);
}

void CHPBarManager::AllPush() {
    engine::Object* canvasObject = canvas.Get();
    if (canvasObject == nullptr) {
        return;
    }
    // Giving back hides a bar where it is, so the list of children does not change under the walk.
    for (int i = 0; i < canvasObject->ChildCount(); ++i) {
        engine::Object* child = canvasObject->Child(i);
        // Bars already given back are inactive and are skipped, so this walk does not return them
        // twice. The name is cut as in CEnemyHPBar::OnCreate, so it leads to the pool GetBar used.
        if (child != nullptr && child->ActiveSelf()) {
            PushBar(PoolName(child->Name()), *child);
        }
    }
}

}  // namespace run
