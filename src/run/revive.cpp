/*
 * Runs the two halves of a revival: the offer popup and the burst played on the revived player.
 * The popup pauses play and counts down; it ends either in CPlayerManager's Revive or in the run
 * result. The burst takes the player's control, visibility and vulnerability away in OnEnable and
 * hands them back in two steps: Appear returns sight and control, and Release, after the aura's
 * fade, returns the rest. bHolding records that something is still owed to the player, so
 * disabling the effect at any point settles it once.
 */
#include "run/revive.h"

#include <string>

#include "core/game_manager.h"
#include "core/info_text_popup.h"
#include "core/kdefine.h"
#include "core/sound_manager.h"
#include "engine/animation/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "playerdata/google_ads_manager.h"
#include "playerdata/player_resource_manager.h"
#include "run/hp_bar.h"
#include "run/movement.h"
#include "run/player_health.h"
#include "run/player_manager.h"
#include "run/run_end.h"

namespace run {
namespace {

// Hidden and still while the burst swells, so the player sees where he comes back.
constexpr double kAppearSeconds = 0.5;
// Counted from SetAura: the aura keeps its full colour for 0.8 s and fades for 0.2 s, so the
// protection ends 1 s after that animation frame.
constexpr float kAuraFadeDelay = 0.8f;
constexpr float kAuraFadeSeconds = 0.2f;
constexpr int kOfferSeconds = 5;
constexpr int kReviveCrystals = 30;
constexpr const char* kPlacement = "Revive";
constexpr const char* kNoAdPack = "NO_AD_PACK";
constexpr const char* kPlayerName = "Player";

void ShowBar(CPlayerHealth* health, bool show) {
    if (health == nullptr) {
        return;
    }
    if (CPlayerHPBar* bar = health->HpBar()) {
        bar->GetObject().SetActive(show);
    }
}

}  // namespace

void CReviveEffect::Describe(engine::Schema<CReviveEffect>& schema) {
    schema.Base<core::CEffect>();
    schema.Field("aura", &CReviveEffect::aura);
    schema.Operation("SetAura", &CReviveEffect::SetAura);
}

// The aura's colour is read here, before any fade has touched it; later uses restore this value.
void CReviveEffect::OnCreate() {
    animator = GetObject().Get<engine::Animator>();
    myType = Type::nonParticle;
    CEffect::OnCreate();
    if (engine::SpriteRenderer* glow = aura.Get()) {
        originColor = glow->Color();
        glow->GetObject().SetActive(false);
    }
}

// The animator stays off until Appear, so the frame that calls SetAura cannot come while the
// player is still hidden. The colour is reset because a fade killed partway leaves the aura with a
// lowered alpha.
void CReviveEffect::OnEnable() {
    CEffect::OnEnable();
    if (engine::Animator* clip = animator.Get()) {
        clip->SetEnabled(false);
    }
    if (engine::SpriteRenderer* glow = aura.Get()) {
        glow->GetObject().SetActive(false);
        glow->SetColor(originColor);
    }
    // The handle is kept between uses and looked up again by name once it is empty. Without a
    // player the burst still plays and the player steps are skipped.
    if (!player) {
        if (engine::Object* found = GetWorld().FindActive(kPlayerName)) {
            player = found->Get<CMovement>();
        }
    }
    if (CMovement* control = player.Get()) {
        if (CPlayerHealth* health = control->health.Get()) {
            health->SetImmotal(true);
            health->SetInvisibility(true);
            ShowBar(health, false);
        }
        control->SetActionable(false);
        control->PlayerMoveDirectionControl({0, 0, 0}, 0);
    }
    bHolding = true;
    StopRoutine(appearRoutine);
    appearRoutine = StartRoutine(Appear());
}

// Lifts the hiding and the standstill but leaves the immortality on; that is Release's to end.
engine::Routine CReviveEffect::Appear() {
    co_await engine::Seconds(kAppearSeconds);
    if (CMovement* control = player.Get()) {
        control->SetActionable(true);
        if (CPlayerHealth* health = control->health.Get()) {
            health->SetInvisibility(false);
            ShowBar(health, true);
        }
    }
    if (engine::SpriteRenderer* glow = aura.Get()) {
        glow->GetObject().SetActive(true);
    }
    if (engine::Animator* clip = animator.Get()) {
        clip->SetEnabled(true);
    }
}

void CReviveEffect::OnPhysicsStep() {
    if (CMovement* control = player.Get()) {
        GetObject().SetPosition(control->GetObject().Position());
    }
}

void CReviveEffect::SetAura() {
    engine::SpriteRenderer* glow = aura.Get();
    if (glow == nullptr) {
        return;
    }
    // An earlier fade is stopped first, so two tweens never write the colour at once. The tween's
    // value scales the original alpha: an aura of alpha 0.8 stands at 0.4 halfway through.
    engine::Tween::Kill(fade);
    fade = engine::Tween::Value(
               *this, 1.0f, 0.0f, kAuraFadeSeconds,
               [this](float alpha) {
                   if (engine::SpriteRenderer* shown = aura.Get()) {
                       shown->SetColor({originColor.r, originColor.g, originColor.b, originColor.a * alpha});
                   }
               })
               .Delay(kAuraFadeDelay)
               .OnComplete([this] {
                   if (engine::SpriteRenderer* shown = aura.Get()) {
                       shown->SetColor(originColor);
                   }
                   // Released before the effect is given back, so a disabling that follows finds
                   // bHolding false and leaves the player alone.
                   Release();
                   PushEffect();
               });
}

// Undoes the whole hold, even when Appear has not run yet. A second call does nothing, so it
// cannot hand back control that something else has taken in the meantime.
void CReviveEffect::Release() {
    if (!bHolding) {
        return;
    }
    bHolding = false;
    if (CMovement* control = player.Get()) {
        control->SetActionable(true);
        if (CPlayerHealth* health = control->health.Get()) {
            health->SetImmotal(false);
            health->SetInvisibility(false);
            ShowBar(health, true);
        }
    }
}

void CReviveEffect::OnDisable() {
    engine::Tween::Kill(fade);
    StopRoutine(appearRoutine);
    // Cut short (a room entry gives every effect back): the player must not stay hidden, still or unhurtable.
    Release();
    CEffect::OnDisable();
}

void CRevivePopup::Describe(engine::Schema<CRevivePopup>& schema) {
    schema.Base<core::CPopup>();
    schema.Field("adButton", &CRevivePopup::adButton);
    schema.Field("cashButon", &CRevivePopup::cashButon);
    schema.Field("exitButton", &CRevivePopup::exitButton);
    schema.Field("countText", &CRevivePopup::countText);
    schema.Operation("ShowADButton", &CRevivePopup::ShowADButton);
    schema.Operation("CashReviveButton", &CRevivePopup::CashReviveButton);
    schema.Operation("ExitButton", &CRevivePopup::ExitButton);
}

// Without an ad to show, its button is hidden and the crystal button moves from x 120 to the
// middle. The pause begun here is ended in OnDisable, whichever way the popup closes.
void CRevivePopup::OnEnable() {
    PauseWhileShown();
    count = kOfferSeconds;
    ShowCount();
    StopRoutine(countRoutine);
    countRoutine = StartRoutine(CountDown());
    const bool adReady = playerdata::CGoogleAdsManager::Instance(GetWorld()).IsShowPossible(kPlacement);
    if (engine::Object* ad = adButton.Get()) {
        ad->SetActive(adReady);
    }
    if (engine::Object* cash = cashButon.Get()) {
        if (auto* rect = cash->Get<engine::RectTransform>()) {
            rect->SetAnchoredPosition({adReady ? 120.0f : 0.0f, -60.0f});
        }
    }
}

void CRevivePopup::OnDisable() {
    StopRoutine(countRoutine);
    ResumeOnHide();
}

void CRevivePopup::ShowCount() {
    if (engine::Label* label = countText.Get()) {
        label->SetText(std::to_string(count));
    }
}

// Shows 5, 4, 3, 2, 1 and 0 for a second each, then takes the same way out as the exit button.
engine::Routine CRevivePopup::CountDown() {
    // Real seconds: the offer pauses play. Under a full-screen ad the world stands still, so the count
    // holds while the ad plays.
    co_await engine::RealSeconds(1);
    while (count > 0) {
        --count;
        ShowCount();
        co_await engine::RealSeconds(1);
    }
    ExitButton();
}

void CRevivePopup::ShowADButton() {
    auto& resources = playerdata::CPlayerResourceManager::Instance(GetWorld());
    // Owning the pack is enough: the reward is given at once and no ad is requested.
    if (resources.purchaseDict.count(kNoAdPack) != 0) {
        AdReward();
        return;
    }
    playerdata::CGoogleAdsManager::Instance(GetWorld()).ShowAd(kPlacement, [this] { AdReward(); });
}

void CRevivePopup::AdReward() {
    // A reward that arrives after the offer closed (the count ran out, the player gave up) is not a revive.
    if (!IsLive() || !GetObject().ActiveInHierarchy()) {
        return;
    }
    CPlayerManager::Instance(GetWorld()).Revive(false);
    DisAppear();
}

void CRevivePopup::CashReviveButton() {
    engine::World& world = GetWorld();
    auto& resources = playerdata::CPlayerResourceManager::Instance(world);
    using Type = playerdata::CPlayerResourceManager;
    // The crystals are checked before anything happens and taken only along with a revival. When
    // the check fails the popup stays open and the count runs on.
    if (resources.ModulateValueCheck(Type::E_CRYSTAL, kReviveCrystals, 0)) {
        CPlayerManager::Instance(world).Revive(false);
        resources.MinusResource(Type::E_CRYSTAL, kReviveCrystals, 0, true);
        DisAppear();
        return;
    }
    core::CSoundManager::Instance(world).PlayEffectSound(core::KDefine::SFP_UI_TOUCHFAIL, 1.0f);
    core::ShowToast(world, core::CGameManager::Instance(world).GetLocalize("LACK_CRYSTAL", true), 1.0f);
}

void CRevivePopup::ExitButton() {
    engine::World& world = GetWorld();
    // Hidden first, so the offer is already gone when the run result opens.
    DisAppear();
    core::CSoundManager::Instance(world).PlayEffectSound(core::KDefine::SFP_UI_POPUP_CLOSE, 1.0f);
    OpenRunResult(world, false);
    StopRoutine(countRoutine);
}

void CRevivePopup::DisAppear() {
    GetObject().SetActive(false);
}

}  // namespace run
