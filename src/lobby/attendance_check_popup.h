#pragma once
// The seven-day attendance calendar. The first lobby visit of a calendar day grants the next day of the
// cycle that has not been received yet, whatever days were missed in between; after the seventh the next
// visit starts again at day 1. The rewards are granted at once, the day is marked, and the reward-result
// popup shows them half a second later.
//
// "Attendance.es3" under the user's folder keeps "LastLogin" (the local midnight of the last visit that ran
// the rule) and "ReceiveCheckList" (seven flags, one per received day of the current cycle). The lobby asks
// the attendance loader whether to open the calendar; showing it runs the daily rule.

#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/storage/save_value.h"
#include "lobby/attendance_result_popup.h"

namespace engine {
class Label;
class UiImage;
}  // namespace engine

namespace lobby {

/// A day's reward: its key ("GOLD", "CRYSTAL", "UPGRADESTONE" + stone kind, "GACHAKEY") and amount.
using AttendanceReward = std::pair<std::string, int>;

constexpr int kAttendanceDays = 7;
using AttendanceFlags = std::array<bool, kAttendanceDays>;

/// The fixed rewards of days "1" to "7", day 1 first.
const std::vector<std::pair<std::string, std::vector<AttendanceReward>>>& AttendanceRewardTable();

/// What one showing of the calendar does: the flags to show and keep, and the day index granted (-1 when
/// the rule already ran today, or the stored date lies after today because the device clock went back).
struct AttendanceVisit {
    AttendanceFlags flags{};
    int granted = -1;
};
/// The daily rule on plain values: dates are local midnights in seconds.
AttendanceVisit RunAttendanceRule(AttendanceFlags flags, double lastLogin, double today);

/// The key of "Resources.es3" that holds the local midnight of the day whose attendance was last paid.
constexpr const char* kAttendancePaidKey = "AttendancePaid";
/// Pays a day's rewards into the resources in one write that also stamps `today` as paid; false, paying
/// nothing, when that stamp already says today (paid before a kill kept the day from being marked).
bool PayAttendanceDay(engine::World& world, const std::vector<AttendanceReward>& rewards, engine::UtcTime today);

/// One reward of a day cell, on a pooled "AttendanceAmountItem": what it shows.
class CAttendanceItem : public engine::Component {
public:
    static void Describe(engine::Schema<CAttendanceItem>& schema);

    void Set(bool isGray, const AttendanceReward& value);

    engine::Handle<engine::UiImage> bg;
    engine::Handle<engine::UiImage> itemImage;
    engine::Handle<engine::UiImage> checkImage;
    engine::Handle<engine::Label> amountText;
};

/// One day of the calendar: its title, its rewards and the received mark.
class CAttendanceButton : public engine::Component {
public:
    static void Describe(engine::Schema<CAttendanceButton>& schema);

    void Init(const std::string& day, bool isGray, const std::vector<AttendanceReward>& value);
    /// Shows the day's rewards, already paid, half a second later.
    void ReceiveItems();
    void ReceiveEnd();
    void SetGrayColor();

    std::vector<engine::Handle<CAttendanceItem>> itemList;
    std::vector<RewardPair> itemTupleList;
    engine::Handle<engine::Object> itemListParent;
    engine::Handle<engine::Label> titleText;
    engine::Handle<engine::Object> checkImage;

private:
    void OnEnable() override;
    void OnDisable() override;
};

class CAttendanceCheckPopup : public engine::Component {
public:
    static constexpr const char* kFileName = "Attendance.es3";

    static void Describe(engine::Schema<CAttendanceCheckPopup>& schema);

    /// The daily rule; runs each time the popup is shown.
    void Method();
    void SetRewardContent(const std::string& day, const std::vector<AttendanceReward>& contentList);
    static void ReceiveReset(AttendanceFlags& flags);
    /// The close button.
    void ExitPopup();

    int cycle = 7;
    std::vector<engine::Handle<CAttendanceButton>> rewardList;
    engine::Handle<engine::Label> titleText;
    std::map<std::string, std::vector<AttendanceReward>> rewardContent;

private:
    void OnEnable() override;
};

}  // namespace lobby
