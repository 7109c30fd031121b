/*
 * Builds the hero's stat record, carries his hits to enemies and keeps combo, fury and their
 * displays in step. The formulas sit in PlayerAttack and FuryCombo; the manager collects their
 * inputs, then applies the results to health, sound, numbers and bars. Scene objects are held by
 * handles and searched for by name when a handle is empty. A scene without one of them only loses
 * that part, as the methods here check for null.
 */
#include "run/player_manager.h"

#include <algorithm>

#include <glm/vec4.hpp>

#include "core/effect_manager.h"
#include "core/sound_manager.h"
#include "enemies/enemy_health.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "equipment/equip_manager.h"
#include "run/chance.h"
#include "run/damage.h"
#include "run/damage_floating.h"
#include "run/fury_bar.h"
#include "run/player_health.h"

namespace run {

void stPlayerStat::Init(int atk, int def, int hp, int speed) {
    nAtk = atk;
    fCriticalRate = 0;
    fCriticalScale = 1.5f;
    fDrain = 0;
    fDamageScale = 1;
    fAtkRate = 0;
    fRecovery = 0;
    nDef = def;
    nMaxHealth = hp;
    fMoveSpeed = static_cast<float>(speed);
    fGetFuryBonus = 0;
    fDropHeartRate = 10;
    fDropHeartAmount = 10;
    fEvasionRate = 0;
    fcurrentFury = 0;
    fLessHPMoreAttackBonus = 0;
    fMaxHPMoreAttackBonus = 0;
    fSkillDamageBonus = 0;
    fMaxHPBonus = 0;
    fReduceStiffening = 0;
    fAtkSpeed = 1;
}

void CPlayerManager::OnCreate() {
    // Clears the fields that Init leaves alone, such as fMoveSpeedScale, before the base values go
    // in.
    playerStat = {};
    playerStat.Init(0, 0, 800, 5);
}

stPlayerStat CPlayerManager::CalculateStat() {
    return CalculateStat(equipment::CEquipManager::Instance(GetWorld()).currentEquipments);
}

stPlayerStat CPlayerManager::CalculateStat(const equipment::CCurrentEquipment& equipped) {
    // Has to be a new record. Init keeps the old move-speed bonus, so reusing one would add the
    // items' bonus on top of it.
    stPlayerStat stat;
    stat.Init(0, 0, 800, 5);
    for (const equipment::CEquipment* item : equipped.InStatOrder()) {
        item->AddStatus(stat);
    }
    // The bonuses are fractions folded in once, truncating like every whole number of the formulas.
    stat.nAtk += static_cast<int>(stat.fAtkRate * static_cast<float>(stat.nAtk));
    stat.nMaxHealth += static_cast<int>(stat.fMaxHPBonus * static_cast<float>(stat.nMaxHealth));
    // Speed is not truncated: 5 with a scale of 0.5 gives 7.5.
    stat.fMoveSpeed = stat.fMoveSpeed + stat.fMoveSpeed * stat.fMoveSpeedScale;
    return stat;
}

}  // namespace run

namespace run {
namespace {

constexpr const char* kPlayerName = "Player";
constexpr const char* kFuryBarName = "FuryBar";
constexpr const char* kNumberFontName = "NumberFont";
constexpr const char* kFloatingName = "DamageFloating";
constexpr float kComboPop = 1.5f;
constexpr double kComboPopSeconds = 0.02;

glm::vec4 ColourOf(const Colour& colour) {
    return {static_cast<float>(colour.r) / 255.0f, static_cast<float>(colour.g) / 255.0f,
            static_cast<float>(colour.b) / 255.0f, 1.0f};
}

}  // namespace

void CPlayerManager::OnFrame() {
    // A true from Tick ends the combo. ResetCombo is used so that the counter on screen disappears
    // along with the count.
    if (combo.Tick(GetWorld().GetTime().Delta())) {
        ResetCombo();
    }
}

CFuryBar* CPlayerManager::FuryBar() {
    if (!furyBar) {
        if (engine::Object* found = GetWorld().FindActive(kFuryBarName)) {
            furyBar = found->GetInChildren<CFuryBar>(true);
        }
    }
    return furyBar.Get();
}

CNumberFont* CPlayerManager::NumberFont() {
    if (!numberFont) {
        if (engine::Object* found = GetWorld().FindActive(kNumberFontName)) {
            numberFont = found->GetInChildren<CNumberFont>(true);
        }
    }
    return numberFont.Get();
}

CPlayerHealth* CPlayerManager::PlayerHealth() {
    // Normally filled by the health itself through SetPlayerHealth; the search by name covers an
    // empty handle.
    if (!playerHealth) {
        if (engine::Object* found = GetWorld().FindActive(kPlayerName)) {
            playerHealth = found->Get<CPlayerHealth>();
        }
    }
    return playerHealth.Get();
}

void CPlayerManager::SetPlayerHealth(CPlayerHealth* health) {
    playerHealth = health;
}

engine::Object* CPlayerManager::GetPlayer() {
    CPlayerHealth* health = PlayerHealth();
    return health != nullptr ? &health->GetObject() : nullptr;
}

void CPlayerManager::RestoreHP(int amount) {
    if (CPlayerHealth* health = PlayerHealth()) {
        health->RestoreHealth(amount);
    }
}

void CPlayerManager::Attack(float fScale, CLivingEntity& target, bool bIsSkill, int element) {
    // The cast turns away living entities that are not enemies, and the life check those already
    // dead. Both leave before a sound is played or a number shown.
    auto* enemy = dynamic_cast<enemies::CEnemyHealth*>(&target);
    if (enemy == nullptr || !enemy->IsAlive()) {
        return;
    }
    targetHealth = enemy;
    // Taken before the damage, so the number appears where the enemy stood even if the hit kills
    // it.
    const glm::vec3 at = enemy->BarPoint().Position();
    CPlayerHealth* health = PlayerHealth();
    PlayerHit hit;
    hit.fScale = fScale;
    hit.bIsSkill = bIsSkill;
    hit.element = element;
    hit.targetElement = enemy->element;
    hit.targetHp = enemy->nCurrentHp;
    // Without a hero in the scene the hit is worked out as if he had full hit points.
    hit.playerHp = health != nullptr ? health->nCurrentHp : playerStat.nMaxHealth;
    hit.fBloodthirst = fBloodthirst;
    RandomChance chance(GetWorld().GetRandom());
    const PlayerHitResult result = PlayerAttack(playerStat, hit, chance);
    if (!result.sound.empty()) {
        core::CSoundManager::Instance(GetWorld()).PlayEffectSound(result.sound, 1.0f);
    }
    // The heal follows PlayerAttack, so this hit was reckoned with the hit points from before it.
    if (result.bloodthirstHeal && health != nullptr) {
        health->RestoreHealth(*result.bloodthirstHeal);
    }
    if (enemy->IsAlive()) {
        enemy->Damaged(static_cast<float>(result.nDamage));
        if (CDamageFloating* number = CDamageFloatingManager::Instance(GetWorld()).GetDamageFloating(kFloatingName)) {
            number->OnDamageFloating(at, result.text, result.bIsCritical, result.bIsCritical,
                                     ColourOf(result.match.colour));
        }
        // The enemy was alive just before Damaged, so only the killing blow gets here and the
        // drain is paid once. With fDrain 3 and a maximum of 850 the heal is 25.5, truncated to
        // 25. A result below 1 heals nothing.
        if (!enemy->IsAlive()) {
            const int drain = static_cast<int>(playerStat.fDrain * static_cast<float>(playerStat.nMaxHealth) * 0.01f);
            if (drain >= 1 && health != nullptr) {
                health->RestoreHealth(drain);
            }
        }
    }
    // The target is held only for the length of the hit.
    targetHealth = nullptr;
}

void CPlayerManager::AddCombo() {
    combo.AddCombo();
    if (CNumberFont* counter = NumberFont()) {
        counter->SetNum(combo.nCurrentCombo);
        counter->fCurrentAlpha = 255;
        counter->SetScaleComboFont(kComboPop);
        // The counter jumps to 1.5 times its size and returns to normal 0.02 seconds later.
        // ComboScaleOrigin asks for the counter again, since it may be gone by then.
        Invoke(kComboPopSeconds, &CPlayerManager::ComboScaleOrigin);
    }
}

void CPlayerManager::ComboScaleOrigin() {
    if (CNumberFont* counter = NumberFont()) {
        counter->SetScaleComboFont(1);
    }
}

void CPlayerManager::ResetCombo() {
    if (CNumberFont* counter = NumberFont()) {
        counter->fCurrentAlpha = 0;
    }
    combo.ResetCombo();
}

void CPlayerManager::AddFury(float amount) {
    // The combo goes up first, so GainFury works on a FuryCombo that already includes this hit.
    AddCombo();
    const FuryCombo::FuryChange change = combo.GainFury(playerStat, amount);
    if (CFuryBar* bar = FuryBar()) {
        bar->SetFuryBar(change.bWholeChanged);
    }
}

void CPlayerManager::ConsumeFury(float amount) {
    FuryCombo::ConsumeFury(playerStat, amount);
    if (CFuryBar* bar = FuryBar()) {
        bar->SetFuryBar(false);
    }
}

void CPlayerManager::Revive(bool bIsExtraLife) {
    CPlayerHealth* health = PlayerHealth();
    if (health == nullptr) {
        return;
    }
    // The list is empty until the sprites have been collected, so the front entry cannot be taken
    // for granted.
    if (!health->mySpriteList.empty()) {
        if (engine::SpriteRenderer* body = health->mySpriteList.front().Get()) {
            body->SetFlipX(false);
        }
    }
    // Healing by the whole maximum fills up from any level, as RestoreHealth caps the result. It
    // also repaints the bar.
    health->RestoreHealth(playerStat.nMaxHealth);
    health->ResetMat();
    core::CEffectManager::Instance(GetWorld()).GetEffect("FX_Revive", health->GetObject().Position());
    if (!bIsExtraLife) {
        // With this flag set, the next CPlayerHealth::Death without an extra life takes its final
        // branch instead of opening the offer.
        health->bIsRevive = true;
    }
}

}  // namespace run
