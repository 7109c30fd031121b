/*
 * Sets up the lobby and takes the player through what is due on entering it. OnCreate starts the
 * sign-in and the music, OnStart resets the hero's stats, and Check locks the play button and
 * starts CheckPopups. That routine waits for sign-in, name and data in turn, then goes through the
 * attendance calendar, the monthly pack, the ended run's loot, the unfinished run and the stored
 * experience, and unlocks the button last. The first two wait for their popup to close, so they
 * never overlap.
 */
#include "lobby/lobby_scene.h"

#include "core/game.h"
#include "core/game_manager.h"
#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "core/sound_manager.h"
#include "engine/log.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/storage/save_folder.h"
#include "engine/ui/button.h"
#include "lobby/attendance_result_popup.h"
#include "lobby/main_window.h"
#include "playerdata/equip_and_skill_load.h"
#include "playerdata/game_manager_data_load.h"
#include "playerdata/player_resource_manager.h"
#include "playerdata/section_loads.h"
#include "run/player_manager.h"

namespace lobby {
namespace {

using Resources = playerdata::CPlayerResourceManager;
constexpr double kDaySeconds = 86400.0;

// An empty handle counts as hidden, so a popup that did not open, or is gone, cannot hold up the
// waits in CheckPopups.
bool Hidden(const engine::Handle<engine::Object>& popup) {
    return !popup || !popup->ActiveInHierarchy();
}

}  // namespace

// Pays on the day's first visit while the pack runs and today is not yet paid.
bool MonthlyPackPays(const engine::UtcTime* stamp, const engine::UtcTime* lastPaid, double todayMidnight,
                     bool firstInDay) {
    if (stamp == nullptr || !firstInDay) {
        return false;
    }
    // Counted in days of 86400 seconds and compared strictly. A stamp from noon of day D still
    // pays at the midnight of day D + kMonthlyPackDays, as half a day is left over, but not at the
    // one after.
    if (!(stamp->seconds + kMonthlyPackDays * kDaySeconds > todayMidnight)) {
        return false;
    }
    // CheckPopups stores today's midnight when it pays, so a second check on the same day compares
    // equal and pays nothing; yesterday's midnight is smaller and pays.
    return lastPaid == nullptr || lastPaid->seconds < todayMidnight;
}

void CLobbyScene::Describe(engine::Schema<CLobbyScene>& schema) {
    schema.Field("mainWindow", &CLobbyScene::mainWindow);
    schema.Operation("Check", &CLobbyScene::Check);
}

void CLobbyScene::OnCreate() {
    engine::World& world = GetWorld();
    // The window linked in content wins; the search by name is the fallback when none is set.
    if (!mainWindow) {
        if (engine::Object* window = world.FindActive("MainWindow")) {
            mainWindow = window->Get<CMainWindow>();
        }
    }
    CSceneManager::OnCreate();
    auto& manager = core::CGameManager::Instance(world);
    // Sign-in is started only if it has not been done yet, as on a return to the lobby;
    // CheckPopups waits for its result.
    if (!manager.CheckIdLoad()) {
        manager.IdCheckStart();
    }
    core::CSoundManager::Instance(world).PlayBackgroundSound(core::KDefine::SFP_BGM_LOBBY, true);
}

void CLobbyScene::OnStart() {
    engine::World& world = GetWorld();
    // Every run from the lobby starts from the hero's equipment alone: no fury, no blessings.
    auto& player = run::CPlayerManager::Instance(world);
    player.playerStat.Init(0, 0, 800, 5);
    player.ClearBuff();
    // Calculated after the buffs are cleared, and the result replaces the values Init has just
    // set.
    player.playerStat = player.CalculateStat();
    Check();
    // Once, at the next local midnight: a new day's calendar and pack while the lobby stays open.
    Invoke(world.Clock().SecondsToLocalMidnight(), &CLobbyScene::Check);
}

void CLobbyScene::Check() {
    // Locked before the routine starts, so no run can begin while the checks are still waiting;
    // CheckPopups unlocks it as its last step.
    SetPlayButton(false);
    StartRoutine(CheckPopups());
}

void CLobbyScene::SetPlayButton(bool on) {
    if (CMainWindow* window = mainWindow.Get()) {
        if (engine::Button* button = window->playBtn.Get()) {
            button->SetInteractable(on);
        }
    }
}

engine::Routine CLobbyScene::CheckPopups() {
    engine::World& world = GetWorld();
    auto& manager = core::CGameManager::Instance(world);
    core::Game& game = core::Game::Of(world);
    co_await engine::Until([&manager] { return manager.SignedIn(); });
    co_await engine::Until([&manager] { return manager.idLoad != nullptr; });
    co_await engine::Until([&manager] { return manager.idLoad->bIsNameCreate; });

    engine::WallClock& clock = world.Clock();
    bool firstInDay = true;
    {
        engine::SaveFile attendance = game.UserFile("Attendance.es3");
        engine::ReadResult<engine::UtcTime> last = attendance.Get<engine::UtcTime>("LastLogin");
        if (last) {
            // Calendar dates are compared, not elapsed time: a login at 23:50 and a visit at 00:10
            // fall on different days.
            firstInDay = clock.LocalDateOf(last->seconds) != clock.LocalDate();
        } else {
            // With no date stored, yesterday's is written, so today still compares as a new day
            // until LastLogin is written again. firstInDay stays true.
            attendance.Set("LastLogin", engine::UtcTime{clock.LocalMidnight(clock.LocalDate().AddDays(-1))});
        }
    }

    co_await engine::Until([&manager] { return manager.allDataLoad != nullptr; });
    engine::Handle<engine::Object> popup;
    if (firstInDay) {
        popup = manager.allDataLoad->attendanceLoad.OpenAttendance();
        co_await engine::Until([&popup] { return Hidden(popup); });
    }

    auto& resources = Resources::Instance(world);
    // The purchases and the stored experience below are read from the manager, so they have to be
    // loaded first.
    co_await engine::Until([&resources] { return resources.resourceLoaded; });

    // Lets go of the calendar, so that the wait further down concerns the pack's popup alone and
    // ends at once when nothing was paid.
    popup = nullptr;
    {
        const double today = clock.LocalMidnight(clock.LocalDate());
        engine::SaveFile file = game.UserFile("Resources.es3");
        const engine::ReadResult<engine::UtcTime> paid = file.Get<engine::UtcTime>(kMonthlyPackPaidKey);
        const auto stamp = resources.purchaseDict.find(kMonthlyPackKey);
        if (MonthlyPackPays(stamp == resources.purchaseDict.end() ? nullptr : &stamp->second, paid ? &*paid : nullptr,
                            today, firstInDay)) {
            // Noted first, so that a failing popup or a quit cannot make the day pay twice.
            file.Set(kMonthlyPackPaidKey, engine::UtcTime{today});
            resources.AddResourcce(Resources::E_CRYSTAL, kMonthlyPackCrystals, 0, true);
            if (engine::Object* opened =
                    core::CPopupManager::Instance(world).OpenPopup(core::KDefine::POPUP_ATTENDANCERESULT)) {
                if (auto* result = opened->Get<CAttendanceResultPopup>()) {
                    result->Init(RewardPair{"CRYSTAL", std::to_string(kMonthlyPackCrystals)}, "MONTHLY_PACK_GET");
                }
                popup = opened;
            }
        }
    }
    co_await engine::Until([&popup] { return Hidden(popup); });

    core::CGameManager::Instance(world).PayEndedRunLoot();
    if (game.UserFile("GameInfo.es3").Has("ProgressData")) {
        // Not waited for, unlike the two popups before: the play button is unlocked while this one
        // may still be up.
        core::CPopupManager::Instance(world).OpenPopup(kLoadGamePopup);
    }

    if (resources.expStored > 0) {
        const int exp = resources.expStored;
        // Cleared before the experience is added, so that the stored amount cannot be granted a
        // second time: a stored 40 is copied, set to 0, then added once.
        resources.expStored = 0;
        resources.AddPlayerExp(exp);
    }
    SetPlayButton(true);
}

}  // namespace lobby
