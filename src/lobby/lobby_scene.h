#pragma once
// The lobby's root: the bootstrap, the nickname check once per application run, the lobby music, and the
// chain of checks that keeps the play button off until the player has a nickname, has seen the day's
// attendance calendar, has been paid the monthly pack's crystals, has been offered to continue a stored
// run and has had the last run's experience applied. The chain runs when the lobby starts and again at the
// next local midnight (counted in scaled time, so a pausing popup postpones it).
//
// The monthly pack pays once a calendar day: the day it last paid is kept in the player's "Resources.es3" as
// "MonthlyPackPaid", so that later lobby entries of the same day (after a run, or after midnight passed in
// the lobby without the calendar reopening) do not pay again.

#include "core/scene_manager.h"
#include "engine/content/schema.h"
#include "engine/scene/handle.h"
#include "engine/storage/save_value.h"
#include "engine/time/routine.h"

namespace lobby {

class CMainWindow;

constexpr int kMonthlyPackCrystals = 40;
constexpr int kMonthlyPackDays = 30;
constexpr const char* kMonthlyPackKey = "MONTHLY_PACK";
constexpr const char* kMonthlyPackPaidKey = "MonthlyPackPaid";
constexpr const char* kLoadGamePopup = "Prefabs/Popup/LoadGamePopup";

/// Whether the monthly pack pays today: bought (stamped at a day's 00:00) less than 30 days before today's
/// 00:00, on the first visit of the day, and not yet paid today. Times are UTC seconds.
bool MonthlyPackPays(const engine::UtcTime* stamp, const engine::UtcTime* lastPaid, double todayMidnight,
                     bool firstInDay);

class CLobbyScene : public core::CSceneManager {
public:
    static void Describe(engine::Schema<CLobbyScene>& schema);

    /// Switches the play button off and runs the chain of checks.
    void Check();

    engine::Handle<CMainWindow> mainWindow;

private:
    void OnCreate() override;
    void OnStart() override;
    engine::Routine CheckPopups();
    void SetPlayButton(bool on);
};

}  // namespace lobby
