/*
 * Runs the shrine from the player's touch to the blessing's effect. A touch leads to Offer, which
 * draws the kinds and hands them to the popup together with the shrine itself, so that the choice
 * can come back through Apply. ApplyTo then computes the change as a value and writes it to the
 * player manager, the health and the movement. The flag bIsUsable ties this together: showing the
 * shrine sets it, and an applied blessing or an empty offer clears it.
 */
#include "run/encounter_buff.h"

#include <fmt/format.h>

#include "core/game.h"
#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "run/chance.h"
#include "run/encounter_popup.h"
#include "run/movement.h"
#include "run/player_health.h"
#include "run/player_manager.h"

namespace run {
namespace {

constexpr const char* kPlayerName = "Player";

}  // namespace

void CEncounterBuff::Describe(engine::Schema<CEncounterBuff>& schema) {
    schema.Base<CEncounterTrigger>();
    schema.Field("aura", &CEncounterBuff::aura);
    schema.Operation("Apply", &CEncounterBuff::Apply);
    schema.Operation("Offer", &CEncounterBuff::Offer);
}

void CEncounterBuff::CreateBuffMap() {
    try {
        buffMap = ReadEncounterBuffs(core::Game::Of(GetWorld()).Resources());
    } catch (const std::exception& error) {
        // The start-up check refuses such a table; one edited since cannot bless, but leaves the room open.
        engine::log::Error("{}", fmt::format("the shrine has no blessings: {}", error.what()));
        // A failed read leaves the earlier rows in place, so they are cleared here to keep a
        // refused table from being half trusted.
        buffMap.clear();
    }
}

const std::vector<EncounterBuffRow>& CEncounterBuff::BuffMap() {
    // An empty table counts as not read yet, so after a failed read every call tries again and
    // logs again.
    if (buffMap.empty()) {
        CreateBuffMap();
    }
    return buffMap;
}

void CEncounterBuff::OnEnable() {
    bIsUsable = true;
    BuffMap();
    if (engine::ParticleSystem* glow = aura.Get()) {
        glow->Play();
    }
}

void CEncounterBuff::OnTriggerEnter(engine::Collider& other) {
    if (!bIsUsable || other.GetObject().Tag() != core::KDefine::TAG_PLAYER) {
        return;
    }
    // The hero's body and his touch ring both step on it; one roulette is enough.
    if (core::CPopupManager::Instance(GetWorld()).GetPopupActive(core::KDefine::POPUP_ENCOUNTER)) {
        return;
    }
    Offer();
}

void CEncounterBuff::Offer() {
    engine::World& world = GetWorld();
    const std::vector<EncounterBuffRow>& rows = BuffMap();
    RandomChance chance(world.GetRandom());
    // The run's buff list decides which kinds are used up. A table that could not be read has no
    // rows and so gives an empty offer, which takes the same way out below.
    buffSelection = DrawBuffOffer(rows, CPlayerManager::Instance(world).buffList, chance);
    if (engine::ParticleSystem* glow = aura.Get()) {
        glow->Stop();
    }
    if (buffSelection.empty()) {
        // Every blessing is taken as often as it may be: nothing to choose, and the room must still clear.
        engine::log::Info("the shrine has no three blessings left to offer and counts as used");
        bIsUsable = false;
        return;
    }
    engine::Object* popup = core::CPopupManager::Instance(world).OpenPopup(core::KDefine::POPUP_ENCOUNTER);
    // If the popup does not open or has no roulette, bIsUsable stays true and the shrine can be
    // touched again.
    if (auto* roulette = popup != nullptr ? popup->Get<CEncounterPopup>() : nullptr) {
        roulette->Set(rows, buffSelection, *this);
    }
}

void CEncounterBuff::Apply(int kind) {
    ApplyTo(GetWorld(), BuffMap(), kind);
    // The shrine is used up even when ApplyTo turned the kind down.
    bIsUsable = false;
}

void CEncounterBuff::ApplyTo(engine::World& world, const std::vector<EncounterBuffRow>& rows, int kind) {
    // The kind is also the row's index, so it must be checked before the lookup below.
    if (kind < 0 || kind >= static_cast<int>(rows.size())) {
        engine::log::Error("{}", fmt::format("there is no blessing of kind {}; nothing was given", kind));
        return;
    }
    CPlayerManager& manager = CPlayerManager::Instance(world);
    engine::Object* character = world.FindActive(kPlayerName);
    CMovement* movement = character != nullptr ? character->Get<CMovement>() : nullptr;
    CPlayerHealth* health = character != nullptr ? character->Get<CPlayerHealth>() : nullptr;
    // With no active character the record's move speed stands in. The record and the buff list are
    // still updated then, but the heal, the extra life and the speed changes are left out.
    const float baseSpeed = movement != nullptr ? movement->fBaseSpeed : manager.playerStat.fMoveSpeed;
    const BuffApplied applied = ApplyEncounterBuff(static_cast<BUFF>(kind), rows[static_cast<std::size_t>(kind)].amount,
                                                   manager.playerStat, manager.CalculateStat(), baseSpeed);
    // The restoring blessing is not recorded, so taking it does not count against its row's limit.
    if (applied.bRecorded) {
        manager.AddBuff(kind);
    }
    // The record is written before the heal and the speed sync, so a raised maximum or attack
    // speed is already in place when they run.
    manager.playerStat = applied.stat;
    if (health != nullptr) {
        if (applied.nHeal > 0) {
            health->RestoreHealth(applied.nHeal);
        }
        if (applied.bExtraLife) {
            health->extraLife = true;
        }
    }
    if (movement != nullptr) {
        // The movement bonus goes onto the component alone; the stat record's fMoveSpeed is not
        // changed by it.
        movement->fSpeed += applied.fMoveSpeedAdd;
        if (applied.bSyncAtkSpeed) {
            movement->SyncAtkSpeed();
        }
    }
}

}  // namespace run
