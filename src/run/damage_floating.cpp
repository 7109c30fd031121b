/*
 * Shows short texts that pop, rise and fade at a world point, and recycles their objects through
 * pools kept by name. A caller takes a number from the manager with GetDamageFloating and starts
 * it with OnDamageFloating; when the rise ends, the number hands itself back through
 * PushDamageObj. The manager also owns a world canvas, which it sets up on creation and again on
 * each CanvasSetting call, copying the HUD's scale shortly afterwards.
 */
#include "run/damage_floating.h"
#include "run/world_canvas.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace run {
namespace {

constexpr const char* kCanvasName = "DamageCanvas";
constexpr float kRiseStart = 0.5f;  // World units over the point where a number appears.
constexpr float kRise = 0.6f;       // How far it floats while it fades.
constexpr float kPopScale = 1.6f;   // A hit that matters.
constexpr float kPlainScale = 1.3f;
constexpr float kShrinkSeconds = 0.2f;

}  // namespace

void CDamageFloating::Describe(engine::Schema<CDamageFloating>& schema) {
    schema.Field("damageText", &CDamageFloating::damageText);
    schema.Field("criticalBG", &CDamageFloating::criticalBG);
    schema.Field("fOriginFloatingTimer", &CDamageFloating::fOriginFloatingTimer);
}

void CDamageFloating::OnCreate() {
    // Pooled copies go by their template's name, which is their pool's.
    const std::string& name = GetObject().Name();
    // Cuts the name at its first bracket, so "DamageFloating(2)" becomes "DamageFloating"; a name
    // without a bracket stays whole, because find then returns npos.
    GetObject().SetName(name.substr(0, name.find('(')));
}

engine::Label* CDamageFloating::DamageText() {
    // Looks through inactive children too, since the label may be asked for while the number is
    // hidden.
    if (!damageText) {
        damageText = GetObject().GetInChildren<engine::Label>(true);
    }
    return damageText.Get();
}

void CDamageFloating::OnDamageFloating(glm::vec3 point, const std::string& floatingText, bool ScaleUP, bool bIsCritical,
                                       std::optional<glm::vec4> floatingColor) {
    engine::Object& self = GetObject();
    engine::Label* text = DamageText();
    engine::UiImage* background = criticalBG.Get();
    // A number taken again from the pool starts clean.
    engine::Tween::KillAll(self);
    // The label and the background carry fades of their own, apart from the tweens on the object,
    // so each is cleared separately; a leftover fade would go on dimming the new number.
    if (text != nullptr) {
        engine::Tween::KillAll(*text);
    }
    if (background != nullptr) {
        engine::Tween::KillAll(*background);
    }

    self.SetPosition(point + glm::vec3(0.0f, kRiseStart, 0.0f));
    if (background != nullptr) {
        if (bIsCritical) {
            // The last critical showing faded the burst to 0, so it has to be made opaque before
            // it is shown again.
            background->SetAlpha(1.0f);
        }
        background->GetObject().SetActive(bIsCritical);
    }
    self.SetActive(true);
    self.SetLocalScale(glm::vec3(ScaleUP ? kPopScale : kPlainScale));
    if (text != nullptr) {
        text->SetText(floatingText);
        text->SetColor(floatingColor.value_or(glm::vec4(1.0f)));
    }

    // The shrink has its own fixed time: at the default timer of 0.5 seconds the number is at
    // normal size after 0.2 and spends the rest rising and fading.
    engine::Tween::Scale(self, 1.0f, kShrinkSeconds);
    if (text != nullptr) {
        engine::UiTween::Fade(*text, 0.0f, fOriginFloatingTimer).Ease(engine::Ease::Linear);
    }
    if (bIsCritical && background != nullptr) {
        engine::UiTween::Fade(*background, 0.0f, fOriginFloatingTimer).Ease(engine::Ease::Linear);
    }
    // The target height is read after the object was placed, so the number ends 0.5 + 0.6 = 1.1
    // units above the given point. This tween's completion is what returns the number to its pool.
    engine::Tween::MoveY(self, self.Position().y + kRise, fOriginFloatingTimer).OnComplete([this] {
        CDamageFloatingManager::Instance(GetWorld()).PushDamageObj(kPoolName, GetObject());
    });
}

void CDamageFloating::OnDisable() {
    // The fade leaves the label at alpha 0; restoring it here means a pooled number is not left
    // invisible.
    if (engine::Label* text = DamageText()) {
        text->SetAlpha(1.0f);
    }
}

// --- The manager -----------------------------------------------------------------------------------------

void CDamageFloatingManager::OnCreate() {
    canvas = &CreateWorldCanvas(GetObject(), kCanvasName);
    ApplyCanvasSettings();
}

void CDamageFloatingManager::ApplyCanvasSettings() {
    engine::Object* canvasObject = canvas.Get();
    if (canvasObject == nullptr) {
        return;
    }
    PlaceWorldCanvas(*canvasObject, GetObject());
    if (auto* rect = canvasObject->Get<engine::RectTransform>()) {
        rect->SetSizeDelta({1.0f, 1.0f});
    }
    canvasObject->Get<engine::Canvas>()->SetSortingOrder(6);
}

void CDamageFloatingManager::CanvasSetting() {
    ApplyCanvasSettings();
    // The HUD canvas has its scale once the scene's first layout has run.
    CancelInvoke(scaleCall);
    scaleCall = Invoke(0.1, [this] { CopyHudScale(); });
}

void CDamageFloatingManager::CopyHudScale() {
    engine::Object* hud = GetWorld().FindActive("Canvas_UI");
    // Without an active HUD canvas the number canvas keeps the scale it had.
    if (hud != nullptr && canvas) {
        canvas->SetLocalScale(hud->LocalScale());
    }
}

CDamageFloatingManager::PoolEntry& CDamageFloatingManager::Entry(std::string_view objectName) {
    auto it = damageObjectDict.find(objectName);
    if (it == damageObjectDict.end()) {
        // The first request for a name creates its entry, with the template path built from the
        // folder and the name; later requests and returns share that pool.
        it = damageObjectDict.emplace(std::string(objectName), PoolEntry{kFolder + std::string(objectName), {}}).first;
    }
    return it->second;
}

CDamageFloating* CDamageFloatingManager::GetDamageFloating(const std::string& objectName) {
    PoolEntry& entry = Entry(objectName);
    engine::Object* object = entry.pool.VisibleObject(GetWorld(), entry.path, &GetObject());
    // Also nullptr when the object has no CDamageFloating on it, so callers must check the result.
    return object == nullptr ? nullptr : object->Get<CDamageFloating>();
}

void CDamageFloatingManager::PushDamageObj(const std::string& objectName, engine::Object& object) {
    // A number returned before its shrink has finished would otherwise keep part of its pop scale.
    object.SetLocalScale(glm::vec3(1.0f));
    Entry(objectName).pool.InVisbileObject(object);
}

}  // namespace run
