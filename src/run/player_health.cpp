/*
 * Keeps the hero's hit points between 0 and the maximum in CPlayerManager's stat record, and
 * repaints the bar and floating numbers as they change. A hit passes the immunity check, the
 * evasion roll and the defence before CLivingEntity takes the remainder. Death then chooses
 * between an extra life, the revive offer and the end of the run. The component registers with
 * CPlayerManager when created, which is how healing and revival find their way back here.
 */
#include "run/player_health.h"

#include <algorithm>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/game_manager.h"
#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "core/sound_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "equipment/equip_manager.h"
#include "run/damage_floating.h"
#include "run/hp_bar.h"
#include "run/movement.h"
#include "run/player_manager.h"
#include "run/run_end.h"

namespace run {
namespace {

constexpr const char* kPlayerBarName = "PlayerHPBar";

glm::vec4 Rgb(float r, float g, float b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

}  // namespace

void CPlayerHealth::Describe(engine::Schema<CPlayerHealth>& schema) {
    schema.Base<CLivingEntity>();
    schema.Field("hpBar", &CPlayerHealth::hpBar);
}

void CPlayerHealth::OnCreate() {
    CLivingEntity::OnCreate();
    movement = GetObject().Get<CMovement>();
    CPlayerManager::Instance(GetWorld()).SetPlayerHealth(this);
    StartRoutine(ArmWhenEquipped());
}

void CPlayerHealth::OnDestroy() {
    auto& manager = CPlayerManager::Instance(GetWorld());
    // Only the registered health clears the entry. If another hero has registered in the meantime,
    // destroying this one must not remove it.
    if (manager.PlayerHealth() == this) {
        manager.SetPlayerHealth(nullptr);
    }
}

engine::Routine CPlayerHealth::ArmWhenEquipped() {
    // The equipment may still be loading when the hero is created, so the routine waits for its
    // flag instead of arming him at once.
    co_await engine::Until([this] { return equipment::CEquipManager::Instance(GetWorld()).bIsLoadEnd; });
    if (CMovement* control = movement.Get()) {
        control->WeaponSet();
    }
    // The weapon's sprites flash and hide with the body.
    CollectSprites();
}

CPlayerHPBar* CPlayerHealth::HpBar() {
    // Looked up again whenever the handle is empty. The result can still be null, so each user
    // checks it.
    if (!hpBar) {
        if (engine::Object* bar = GetWorld().FindActive(kPlayerBarName)) {
            hpBar = bar->Get<CPlayerHPBar>();
        }
    }
    return hpBar.Get();
}

void CPlayerHealth::OnEnable() {
    CLivingEntity::OnEnable();
    // Every enable starts at full hit points, so a restored value has to be set through
    // SetCurrentHp afterwards.
    nCurrentHp = CPlayerManager::Instance(GetWorld()).playerStat.nMaxHealth;
    if (CPlayerHPBar* bar = HpBar()) {
        bar->GetObject().SetActive(true);
        bar->SetFillAmount(1, true);
        bar->SetText(nCurrentHp);
    }
}

void CPlayerHealth::SetCurrentHp(int hp) {
    const int max = CPlayerManager::Instance(GetWorld()).playerStat.nMaxHealth;
    nCurrentHp = std::clamp(hp, 0, max);
    if (CPlayerHPBar* bar = HpBar()) {
        // The casts avoid whole-number division: 400 of 800 fills 0.5 instead of 0. A maximum of 0
        // shows an empty bar rather than dividing by zero.
        bar->SetFillAmount(max > 0 ? static_cast<float>(nCurrentHp) / static_cast<float>(max) : 0.0f, true);
        bar->SetText(nCurrentHp);
    }
}

void CPlayerHealth::ShowNumber(const std::string& text, bool scaleUp, float r, float g, float b) {
    if (CDamageFloating* number =
            CDamageFloatingManager::Instance(GetWorld()).GetDamageFloating(CDamageFloating::kPoolName)) {
        number->OnDamageFloating(BarPoint().Position() + glm::vec3(0.0f, kHeroNumberLift, 0.0f), text, scaleUp, false,
                                 Rgb(r, g, b));
    }
}

void CPlayerHealth::Damaged(float damage) {
    // Hits that arrive at 0 hit points are dropped, so they neither count nor break the combo
    // again.
    if (nCurrentHp == 0 || bIsImmotal) {
        return;
    }
    engine::World& world = GetWorld();
    core::CSoundManager::Instance(world).PlayEffectSound("Sound/Hit Sound", 1.0f);
    auto& manager = CPlayerManager::Instance(world);
    const stPlayerStat& stat = manager.playerStat;
    // Counted before the hit lands: a final hit ends the run, and the count must not reach the next one.
    ++core::CGameManager::Instance(world).nDamageCount;
    const int roll = world.GetRandom().Range(0, 1000);  // 0 to 999
    // The rate is in percent and the roll in thousandths, hence the 10. A rate of 5 gives 50,
    // which beats rolls 0 to 49, or 50 in 1000. A miss leaves hit points and combo alone.
    if (stat.fEvasionRate * 10.0f > static_cast<float>(roll)) {
        ShowNumber("Miss", false, 255, 255, 255);
        return;
    }
    // Defence past 1000 blocks the whole hit; it never heals.
    const float d = std::max(0.0f, (1.0f - static_cast<float>(stat.nDef) / 1000.0f) * damage);
    CLivingEntity::Damaged(d);
    if (CPlayerHPBar* bar = HpBar()) {
        const float max = static_cast<float>(manager.playerStat.nMaxHealth);
        bar->SetFillAmount(max > 0 ? static_cast<float>(nCurrentHp) / max : 0.0f, false);
        bar->SetText(nCurrentHp);
    }
    manager.ResetCombo();
    ShowNumber(std::to_string(static_cast<int>(d)), true, 193, 36, 40);
}

void CPlayerHealth::RestoreHealth(int amount) {
    const stPlayerStat& stat = CPlayerManager::Instance(GetWorld()).playerStat;
    // The recovery bonus is a fraction of the amount, truncated: 50 with a recovery of 0.5 becomes
    // 75. The cap on the next line limits the hit points, not this figure.
    const int a = amount + static_cast<int>(stat.fRecovery * static_cast<float>(amount));
    nCurrentHp = std::min(nCurrentHp + a, stat.nMaxHealth);
    if (CPlayerHPBar* bar = HpBar()) {
        const float max = static_cast<float>(stat.nMaxHealth);
        bar->SetFillAmount(max > 0 ? static_cast<float>(nCurrentHp) / max : 0.0f, true);
        bar->SetText(nCurrentHp);
    }
    if (a > 0) {
        ShowNumber(std::to_string(a), false, 89, 207, 155);
    }
}

void CPlayerHealth::Death() {
    engine::World& world = GetWorld();
    // Checked before the revive flag, so an extra life still saves a hero whose offer is used up.
    // It is cleared first, so it serves one death.
    if (extraLife) {
        extraLife = false;
        CPlayerManager::Instance(world).Revive(true);
        return;
    }
    if (bIsRevive) {
        if (CPlayerHPBar* bar = HpBar()) {
            CHPBarManager::Instance(world).PushBar(kPlayerBarName, bar->GetObject());
            // The bar goes back refilled, so its next use does not start empty.
            bar->SetFillAmount(1, true);
        }
        CLivingEntity::Death();
        OpenRunResult(world, false);
        return;
    }
    // CLivingEntity::Death is not called on this path, because the hero may still come back.
    core::CPopupManager::Instance(world).OpenPopup(core::KDefine::POPUP_REVIVE);
}

}  // namespace run
