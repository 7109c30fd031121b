/*
 * Runs the daily attendance grant and draws the day cells. Showing the calendar leads to Method,
 * which loads the save file, asks RunAttendanceRule which day is due, fills the cells, pays
 * through PayAttendanceDay and marks the day after that. The rule works on plain values, so
 * storage, payment and display stay outside it. State lies in two files: the attendance file holds
 * the flags and the last date, while the resources file holds the stamp that stops a second
 * payment. The granted cell then opens the result popup by a timer; with nothing to grant the
 * calendar closes itself.
 */
#include "lobby/attendance_check_popup.h"

#include "core/game.h"
#include "core/game_manager.h"
#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "core/resource_manager.h"
#include "core/sound_manager.h"
#include "engine/log.h"
#include "engine/scene/object.h"
#include "engine/storage/cached_save_file.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "playerdata/cloud_type.h"
#include "playerdata/firebase_manager.h"
#include "playerdata/player_resource_manager.h"

namespace lobby {

namespace {

constexpr float kItemSize = 100.0f;
constexpr float kIconSize = 80.0f;
constexpr float kLabelBoxWidth = 210.0f;
constexpr int kAmountFontSize = 20;
constexpr double kShowRewardsAfter = 0.5;
// A day cell fades in when the calendar shows, so the week appears as one sheet rather than popping.
constexpr float kCellFadeSeconds = 0.25f;

using Resources = playerdata::CPlayerResourceManager;

}  // namespace

// Built on the first call and kept, so the returned reference stays valid. The day texts must
// match std::to_string(index + 1), because Method looks the rewards up by that text.
const std::vector<std::pair<std::string, std::vector<AttendanceReward>>>& AttendanceRewardTable() {
    static const std::vector<std::pair<std::string, std::vector<AttendanceReward>>> table = {
        {"1", {{"GOLD", 3000}}},
        {"2", {{"UPGRADESTONE5", 3}, {"UPGRADESTONE6", 3}}},
        {"3", {{"GOLD", 4000}, {"CRYSTAL", 20}}},
        {"4", {{"UPGRADESTONE2", 3}, {"UPGRADESTONE3", 3}, {"UPGRADESTONE4", 3}}},
        {"5", {{"GOLD", 5000}}},
        {"6", {{"UPGRADESTONE1", 3}, {"CRYSTAL", 40}}},
        {"7", {{"GACHAKEY", 1}}},
    };
    return table;
}

// The flags come in by value, so the caller's copy stays as it was and the result carries the new
// ones. With days 1 and 2 received and a last visit yesterday, the loop stops at index 2: granted
// is 2, which is day 3. A second run on the same date returns the flags unchanged and -1.
AttendanceVisit RunAttendanceRule(AttendanceFlags flags, double lastLogin, double today) {
    AttendanceVisit visit;
    const bool newDay = lastLogin < today;
    // The whole week was received before: today starts the next week at day 1.
    if (newDay && flags[kAttendanceDays - 1]) {
        // With the flags cleared, the loop below finds index 0 free, so the visit that ends a full
        // week also grants day 1.
        CAttendanceCheckPopup::ReceiveReset(flags);
    }
    if (newDay) {
        for (int i = 0; i < kAttendanceDays; ++i) {
            // Stops at the first free flag, so one visit grants one day at most. A new day does
            // find one: either the last flag is still free or the reset has just cleared the week.
            if (!flags[static_cast<std::size_t>(i)]) {
                flags[static_cast<std::size_t>(i)] = true;
                visit.granted = i;
                break;
            }
        }
    }
    visit.flags = flags;
    return visit;
}

// Adds the amounts to the resources first and leaves the writing to the single stamped save at the
// end. The amounts and the stamp must stay in that one write, or a kill in between could pay the
// day twice or stamp it unpaid.
bool PayAttendanceDay(engine::World& world, const std::vector<AttendanceReward>& rewards, engine::UtcTime today) {
    Resources& resources = Resources::Instance(world);
    const engine::SaveFile file = core::Game::Of(world).UserFile("Resources.es3");
    // Exact equality works because both values are the midnight of a date, without a time of day.
    // A missing stamp or one of another day means the rewards are still due.
    if (const auto paid = file.Get<engine::UtcTime>(kAttendancePaidKey); paid && paid->seconds == today.seconds) {
        engine::log::Info("the day's attendance was paid before it was marked; marking it now");
        return false;
    }
    // Set when a key was added, and handed on to the save below.
    bool keys = false;
    for (const auto& [key, amount] : rewards) {
        if (key == "GOLD") {
            resources.AddResourcce(Resources::E_MONEY, amount, 0, false);
        } else if (key == "CRYSTAL") {
            // Category 0: free crystals, never the bought ones.
            resources.AddResourcce(Resources::E_CRYSTAL, amount, 0, false);
        } else if (key.find("UPGRADESTONE") != std::string::npos) {
            // The stone kind comes from the key itself: "UPGRADESTONE5" adds to kind 5. A key with
            // no digit after the word would give kind 0.
            resources.AddResourcce(Resources::E_REINFORCE_STONE, amount, RewardStoneKind(key), false);
        } else if (key == "GACHAKEY") {
            // One key on the gold box, whatever the amount says.
            resources.AddGachaKey("PG2", 1, false);
            keys = true;
        } else {
            // An unknown key is skipped without stopping the loop, so the day's other rewards are
            // still paid and the day is still stamped.
            engine::log::Warning("attendance reward \"{}\" has no rule: shown, not granted", key);
        }
    }
    // Also reached with an empty reward list, so a day without rewards is stamped like the others.
    resources.SaveResourcesStamped(kAttendancePaidKey, today, keys);
    return true;
}

// ---- One reward of a day ----

void CAttendanceItem::Describe(engine::Schema<CAttendanceItem>& schema) {
    schema.Field("bg", &CAttendanceItem::bg);
    schema.Field("itemImage", &CAttendanceItem::itemImage);
    schema.Field("checkImage", &CAttendanceItem::checkImage);
    schema.Field("amountText", &CAttendanceItem::amountText);
}

void CAttendanceItem::Set(bool /*isGray*/, const AttendanceReward& value) {
    engine::World& world = GetWorld();
    const auto& [key, amount] = value;
    if (engine::Label* label = amountText.Get()) {
        label->SetText("x" + std::to_string(amount));
    }
    // Stays null for a key without a rule, and the image is set all the same, so an item from the
    // pool does not keep the picture of an earlier reward.
    std::shared_ptr<const engine::Sprite> icon;
    core::CResourceManager& sprites = core::CResourceManager::Instance(world);
    if (key == "GOLD") {
        icon = sprites.GetSpriteForKey("Sprites/UI/Money");
    } else if (key == "CRYSTAL") {
        icon = sprites.GetSpriteForKey("Sprites/UI/Lobby/Crystal");
    } else if (key.find("UPGRADESTONE") != std::string::npos) {
        icon = core::CGameManager::Instance(world).StoneSprite(RewardStoneKind(key));
    } else if (key == "GACHAKEY") {
        icon = sprites.GetSpriteForKey("Sprites/UI/BoxKeyGold");
    }
    if (engine::UiImage* image = itemImage.Get()) {
        image->SetSprite(icon);
    }
}

// ---- One day ----

void CAttendanceButton::Describe(engine::Schema<CAttendanceButton>& schema) {
    schema.Field("itemListParent", &CAttendanceButton::itemListParent);
    schema.Field("titleText", &CAttendanceButton::titleText);
    schema.Field("checkImage", &CAttendanceButton::checkImage);
}

// Fades from the colour the image has now to opaque white. After a first showing that is the
// transparent white left by OnDisable. The tween is unscaled, so it also runs while game time
// stands still.
void CAttendanceButton::OnEnable() {
    if (auto* image = GetObject().Get<engine::UiImage>()) {
        engine::Tween::KillAll(*image);
        engine::UiTween::Color(*image, glm::vec4(1.0f), kCellFadeSeconds).Unscaled();
    }
}

// Stops a fade that is still running before setting alpha 0; otherwise the tween could write its
// own colour over the start value of the next showing.
void CAttendanceButton::OnDisable() {
    if (auto* image = GetObject().Get<engine::UiImage>()) {
        engine::Tween::KillAll(*image);
        image->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    }
}

// Called for the cell at each showing that reaches the drawing step, so it has to bear repetition:
// items and title are made once, and the mark is switched on when the day counts as received.
void CAttendanceButton::Init(const std::string& day, bool isGray, const std::vector<AttendanceReward>& value) {
    engine::World& world = GetWorld();
    core::CGameManager& game = core::CGameManager::Instance(world);
    // The scene may leave the field empty; then the parent is found by its name.
    if (!itemListParent) {
        itemListParent = GetObject().FindInSubtree("RewardItemList");
    }
    // The items are made once and stay with the day for as long as the calendar lives.
    if (itemList.empty() && itemListParent) {
        for (const AttendanceReward& reward : value) {
            // The pool is shared with the result popup, which sets items to 140 units, icons to
            // 100 and text to size 30. That is why scale, sizes and font are set again here
            // instead of being taken as they come.
            engine::Object* item = game.GetObject(CAttendanceResultPopup::kItemPool,
                                                  CAttendanceResultPopup::kItemTemplate, itemListParent.Get());
            if (item == nullptr) {
                continue;
            }
            item->SetLocalScale(glm::vec3(1.0f));
            if (auto* rect = item->Get<engine::RectTransform>()) {
                rect->SetSizeDelta({kItemSize, kItemSize});
            }
            // The result popup does not add this component to the items it uses, so a pooled item
            // may arrive without it.
            auto* component = item->Get<CAttendanceItem>();
            if (component == nullptr) {
                component = &item->Add<CAttendanceItem>();
            }
            // The lookups below rely on the order of the item's children: child 0 is the icon and
            // child 1 the label box.
            component->bg = item->Get<engine::UiImage>();
            if (engine::Object* icon = item->Child(0)) {
                component->itemImage = icon->Get<engine::UiImage>();
                if (auto* rect = icon->Get<engine::RectTransform>()) {
                    rect->SetSizeDelta({kIconSize, kIconSize});
                }
            }
            component->amountText = item->GetInChildren<engine::Label>(true);
            if (engine::Label* label = component->amountText.Get()) {
                label->SetFontSize(kAmountFontSize);
            }
            if (engine::Object* box = item->Child(1)) {
                if (auto* rect = box->Get<engine::RectTransform>()) {
                    rect->SetSizeDelta({kLabelBoxWidth, rect->SizeDelta().y});
                }
            }
            itemList.emplace_back(component);
            // Keeps the reward as two texts, the form the result popup takes: {"GOLD", 3000}
            // becomes "GOLD" and "3000", which it shows as "x3000".
            itemTupleList.emplace_back(reward.first, std::to_string(reward.second));
            component->Set(false, reward);
        }
    }
    // A title written in the scene stays; otherwise the day names itself once.
    if (!titleText) {
        if (engine::Object* title = GetObject().FindInSubtree("TitleText")) {
            titleText = title->Get<engine::Label>();
            if (engine::Label* label = titleText.Get()) {
                label->SetText(day + game.GetLocalize("ATTENDANCEDAY", true));
            }
        }
    }
    if (isGray) {
        SetGrayColor();
    }
}

// Starts the timer and pays nothing. If the timer does not get to fire, the display is lost but
// not the reward.
void CAttendanceButton::ReceiveItems() {
    Invoke(kShowRewardsAfter, &CAttendanceButton::ReceiveEnd);
}

void CAttendanceButton::ReceiveEnd() {
    engine::Object* popup = core::CPopupManager::Instance(GetWorld()).OpenPopup(core::KDefine::POPUP_ATTENDANCERESULT);
    if (auto* result = popup != nullptr ? popup->Get<CAttendanceResultPopup>() : nullptr) {
        result->ShowRewardItem(itemTupleList);
        // ShowRewardItem leaves the action alone and the popup is cached, so an action left by an
        // earlier user would otherwise run when this one is dismissed.
        result->action = nullptr;
    }
    // Stands outside the popup check, so the day gets its mark even when the result popup did not
    // open.
    SetGrayColor();
}

// Switches on the check mark; no colour is changed.
void CAttendanceButton::SetGrayColor() {
    if (engine::Object* mark = checkImage.Get()) {
        mark->SetActive(true);
    }
}

// ---- The calendar ----

void CAttendanceCheckPopup::Describe(engine::Schema<CAttendanceCheckPopup>& schema) {
    schema.Field("cycle", &CAttendanceCheckPopup::cycle);
    schema.Field("rewardList", &CAttendanceCheckPopup::rewardList);
    schema.Field("titleText", &CAttendanceCheckPopup::titleText);
    schema.Operation("ExitPopup", &CAttendanceCheckPopup::ExitPopup);
}

void CAttendanceCheckPopup::OnEnable() {
    if (engine::Label* title = titleText.Get()) {
        title->SetText(core::CGameManager::Instance(GetWorld()).GetLocalize("ATTENDANCE_TITLE", true));
    }
    if (cycle <= 0) {
        cycle = kAttendanceDays;
    }
    // Must be filled before Method runs, which reads the rewards from it. Content put in earlier
    // through SetRewardContent keeps the fixed table out.
    if (rewardContent.empty()) {
        for (const auto& [day, rewards] : AttendanceRewardTable()) {
            SetRewardContent(day, rewards);
        }
    }
    Method();
}

void CAttendanceCheckPopup::SetRewardContent(const std::string& day, const std::vector<AttendanceReward>& contentList) {
    rewardContent[day] = contentList;
}

// Clears the flags in memory. The file learns of it when Method saves the visit, after the new day
// 1 is paid.
void CAttendanceCheckPopup::ReceiveReset(AttendanceFlags& flags) {
    flags.fill(false);
}

void CAttendanceCheckPopup::ExitPopup() {
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_UI_POPUP_CLOSE);
    core::CPopupManager::Instance(GetWorld()).ExitPopup(core::KDefine::POPUP_ATTENDANCE);
}

// The order matters: load, fill in missing values, apply the rule, draw the cells, pay, mark, and
// then show the reward and save to the cloud. Marking before paying would lose the reward if the
// game were killed in between.
void CAttendanceCheckPopup::Method() {
    engine::World& world = GetWorld();
    engine::WallClock& clock = world.Clock();
    // Cut to midnight, so two visits on one date compare as equal whatever the hour.
    const engine::UtcTime today{clock.LocalMidnight(clock.LocalDate())};
    engine::CachedSaveFile file(core::Game::Of(world).UserFile(kFileName));
    // A file that does not exist yet is the normal first visit and goes on with empty flags. Other
    // load failures end here, with nothing granted or written.
    if (const engine::StoreResult& loaded = file.Loaded(); !loaded && loaded.Status() != engine::StoreStatus::NoFile) {
        // A damaged file is left for the player's record; granting from it would hand out a day every visit.
        engine::log::Error("attendance not run: {}", loaded.Message());
        core::CPopupManager::Instance(world).ExitPopup(core::KDefine::POPUP_ATTENDANCE);
        return;
    }
    AttendanceFlags flags{};
    if (auto stored = file.Get<AttendanceFlags>("ReceiveCheckList")) {
        flags = *stored;
    } else {
        if (!stored.Missing()) {
            engine::log::Warning("{}: the received days cannot be read ({}); the week starts again", kFileName,
                                 stored.Message());
        }
        file.Set("ReceiveCheckList", flags);
        file.Save();
    }
    if (!file.Has("LastLogin")) {
        // A first visit is dated yesterday, so that the rule sees a new day and grants day 1 at
        // once. With today at 172800 the stored value is 86400, and 86400 < 172800 holds.
        file.Set("LastLogin", engine::UtcTime{clock.LocalMidnight(clock.LocalDate().AddDays(-1))});
        file.Save();
    }
    // The fallback is today, so where it is used the rule sees no new day and grants nothing.
    const engine::UtcTime last = file.GetOr("LastLogin", today);
    const AttendanceVisit visit = RunAttendanceRule(flags, last.seconds, today.seconds);
    // Draws the flags as they stand after the rule, so the day granted now already appears as
    // received. The shorter of the two lists sets the end.
    for (std::size_t i = 0; i < rewardList.size() && i < visit.flags.size(); ++i) {
        if (CAttendanceButton* cell = rewardList[i].Get()) {
            const std::string day = std::to_string(i + 1);
            const auto rewards = rewardContent.find(day);
            cell->Init(day, visit.flags[i],
                       rewards != rewardContent.end() ? rewards->second : std::vector<AttendanceReward>{});
        }
    }
    if (visit.granted >= 0) {
        // Paid before the day is marked, and stamped in the same write as the payment: a kill between the two
        // leaves the day unmarked, and the next start marks it without paying it again.
        const auto rewards = rewardContent.find(std::to_string(visit.granted + 1));
        // The result is not looked at: whether the day was paid now or before a kill, it has to be
        // marked below.
        PayAttendanceDay(world, rewards != rewardContent.end() ? rewards->second : std::vector<AttendanceReward>{},
                         today);
        file.Set("LastLogin", today);
        file.Set("ReceiveCheckList", visit.flags);
        // Date and flags go out in one save, so the file does not hold a new date with the old
        // flags.
        file.Save();
        if (static_cast<std::size_t>(visit.granted) < rewardList.size()) {
            if (CAttendanceButton* cell = rewardList[static_cast<std::size_t>(visit.granted)].Get()) {
                cell->ReceiveItems();
            }
        }
        // Comes after the local saves, when both the payment and the mark are on the device.
        playerdata::CFirebaseManager::Instance(world).SaveCloud(core::KDefine::CLOUD_ALLGAMEINFO,
                                                                playerdata::ECloudType::E_ALLGAMEINFO);
    } else {
        core::CPopupManager::Instance(world).ExitPopup(core::KDefine::POPUP_ATTENDANCE);
    }
    // Reached with and without a grant. If the clock was set back, the later stored date is
    // replaced by today's, so the next grant comes tomorrow instead of after that later date.
    file.Set("LastLogin", today);
    file.Save();
}

}  // namespace lobby
