/*
 * Lays a ring of loot round the hero, pulls it in after a wait and can then open the result
 * screen; a second component opens a reward popup with a fixed list. The loot sequence runs as one
 * routine started from OnStart, so each step waits for the one before it. It needs an active
 * object named "Player" before anything is placed. Language strings are loaded ahead of the drops
 * and the popup, as both show names.
 */
#include "sample_drops.h"

#include <cmath>
#include <vector>

#include "core/game.h"
#include "core/game_manager.h"
#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "equipment/equip_manager.h"
#include "lobby/attendance_result_popup.h"
#include "run/drop_kind.h"
#include "run/run_end.h"

namespace sample {

void CSampleDrops::Describe(engine::Schema<CSampleDrops>& schema) {
    schema.Field("pullSeconds", &CSampleDrops::pullSeconds);
    schema.Field("radius", &CSampleDrops::radius);
    schema.Field("resultSeconds", &CSampleDrops::resultSeconds);
}

void CSampleDrops::OnStart() {
    StartRoutine(Show());
}

engine::Routine CSampleDrops::Show() {
    engine::World& world = GetWorld();
    // The catalogue is read when the equipment manager is made; the hero must stand where he starts.
    co_await engine::Until([&world] { return world.FindActive("Player") != nullptr; });
    co_await engine::NextFrame{};
    using run::EDropItem;
    struct Drop {
        EDropItem kind;
        int num;
    };
    const std::vector<Drop> drops = {
        {EDropItem::E_MONEY, 35},       {EDropItem::E_HEART, 0},        {EDropItem::E_EQUIPMENT, 1},
        {EDropItem::E_EQUIPMENT, 2},    {EDropItem::E_SKILLCHIP, 0},    {EDropItem::E_UPGRADESTONE, 1},
        {EDropItem::E_UPGRADESTONE, 2}, {EDropItem::E_UPGRADESTONE, 3}, {EDropItem::E_UPGRADESTONE, 4},
        {EDropItem::E_UPGRADESTONE, 5}, {EDropItem::E_UPGRADESTONE, 6}, {EDropItem::E_MONEY, 20}};
    // The centre is read once, so the ring stays where the hero stood at this moment even if he
    // walks off before the pull.
    const glm::vec3 centre = world.FindActive("Player")->Position();
    core::CGameManager& game = core::CGameManager::Instance(world);
    // Nobody signs in here: the names are shown in the device's language.
    if (game.localizeString.empty()) {
        game.LoadLanguage();
    }
    for (std::size_t i = 0; i < drops.size(); ++i) {
        // The twelve drops sit 30 degrees apart. For i = 3 the angle is a quarter turn, so with a
        // radius of 2.9 the drop lies 0 across and 2.9 * 1.5 = 4.35 up: the ring is an ellipse,
        // taller than it is wide.
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(drops.size());
        const glm::vec3 at = centre + glm::vec3(std::cos(angle) * radius, std::sin(angle) * radius * 1.5f, 0.0f);
        game.CreateMonsterDropItem(drops[i].kind, at, drops[i].num);
    }
    co_await engine::Seconds(pullSeconds);
    game.PlayMagetic();
    // This wait starts at the pull: with 4 and 3 seconds the result opens 7 seconds after the loot
    // was laid. Zero or less ends the routine here.
    if (resultSeconds > 0) {
        co_await engine::Seconds(resultSeconds);
        // Nobody signs in here: the result keeps its records under a sample player of its own.
        if (core::Game::Of(world).UserId().empty()) {
            core::Game::Of(world).SetUserId("sample-player");
        }
        run::OpenRunResult(world, true);
    }
}

void CSampleRewards::Describe(engine::Schema<CSampleRewards>& /*schema*/) {}

void CSampleRewards::OnStart() {
    engine::World& world = GetWorld();
    core::CGameManager::Instance(world).LoadLanguage();
    engine::Object* popup = core::CPopupManager::Instance(world).OpenPopup(core::KDefine::POPUP_ATTENDANCERESULT);
    // A popup that did not open, or that lacks this component, is left without rewards.
    if (auto* rewards = popup != nullptr ? popup->Get<lobby::CAttendanceResultPopup>() : nullptr) {
        rewards->Init({{"CRYSTAL", "30"}, {"GOLD", "1500"}, {"RFStone4", "3"}, {"PG2", "1"}}, nullptr);
    }
}

}  // namespace sample
