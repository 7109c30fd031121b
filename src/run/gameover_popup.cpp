/*
 * Works out a finished run's result, stores it, and plays it out on a popup that pauses the game.
 * Set is the entry: it ends the stored run, saves progress or the tutorial mark, picks the
 * pictures and starts FillGauge. That coroutine lists and pays the loot, raises the gauge in real
 * time and at its end activates closeText, which doubles as the permission to leave.
 * TouchLobbyReturn then closes the popup, returns the list items to their pools, starts the scene
 * fade and schedules ReturnLobby. The free functions hold the arithmetic and touch no game state.
 */
#include "run/gameover_popup.h"

#include <fmt/format.h>

#include "core/alpha_variation.h"
#include "core/function.h"
#include "core/game.h"
#include "core/game_manager.h"
#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "core/resource_manager.h"
#include "core/sound_manager.h"
#include "enemies/enemy_manager.h"
#include "enemies/ranged_object_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_fader.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "equipment/equip_manager.h"
#include "equipment/equipment_button.h"
#include "playerdata/cloud_type.h"
#include "playerdata/firebase_manager.h"
#include "playerdata/player_resource_manager.h"
#include "run/hp_bar.h"
#include "run/map_maker.h"
#include "run/map_manager.h"

namespace run {

using core::KDefine;

namespace {

constexpr const char* kGameInfoFile = "GameInfo.es3";
constexpr const char* kRewardItem = "Prefabs/Drop/RewardAmountItem";
constexpr float kDefaultFillSpeed = 1.2f;
// Shorter than the scene fade below, so ReturnLobby is scheduled to come before the fade's 1.5 s
// are over.
constexpr double kReturnLobbyDelay = 1.0;
constexpr float kSceneFadeSeconds = 1.5f;

// One line of the loot list that shows a total. The name serves as pool key, as object name and as
// the mark by which a line already on show is recognised, so it must be unique in the table. The
// stone kind tells the six upgrade stones apart; the icon choice ignores it for money and chips.
struct AmountLine {
    const char* name;
    EDropItem kind;
    int stoneKind;
};
constexpr AmountLine kAmountLines[] = {
    {"RewardMoney", EDropItem::E_MONEY, 0},
    {"RewardSkillPowder", EDropItem::E_SKILLCHIP, 0},
    {"RewardWeaponRFStone", EDropItem::E_UPGRADESTONE, 1},
    {"RewardArmorRFStone", EDropItem::E_UPGRADESTONE, 2},
    {"RewardShoesRFStone", EDropItem::E_UPGRADESTONE, 3},
    {"RewardHelemtRFStone", EDropItem::E_UPGRADESTONE, 4},
    {"RewardNecklessRFStone", EDropItem::E_UPGRADESTONE, 5},
    {"RewardRingRFStone", EDropItem::E_UPGRADESTONE, 6},
};

}  // namespace

// Victory is answered first, so the room counts do not matter for it. Otherwise, with 6 route
// entries, 10 rooms a floor, floor 2 of 3: 5 / 10 = 0.5 floors here plus 1 floor before gives 1.5,
// and 1.5 / 3 = 0.5.
float ClearRate(bool allClear, int routeCount, int roomPerFloor, int floor, int maxFloor) {
    if (allClear) {
        return 1.0f;
    }
    // Both values are divisors below; a map without them counts as no progress.
    if (roomPerFloor <= 0 || maxFloor <= 0) {
        return 0.0f;
    }
    // An empty route or a floor number of 0 would give -1 here; both are held at 0.
    const float rooms = static_cast<float>(std::max(routeCount - 1, 0)) / static_cast<float>(roomPerFloor);
    return (rooms + static_cast<float>(std::max(floor - 1, 0))) / static_cast<float>(maxFloor);
}

int ChapterProgress(int chapter, float rate) {
    // The percent is cut, not rounded. Chapter 2 at 0.5 gives 250. A full clear of chapter 2 gives
    // 300, the same number as chapter 3 at 0, so a run that fails at the very start of the next
    // chapter does not raise the stored value.
    return chapter * 100 + static_cast<int>(rate * 100.0f);
}

std::vector<std::string> ProgressEvents(int old, int progress) {
    std::vector<std::string> events;
    if (old >= progress) {
        return events;
    }
    // Progress is turned into a running count of thirds. Adding 1 lets a cut percent reach its
    // third: 133 gives 134 × 0.03 = 4.02, so 4, where 133 alone would give 3.99. From 250 to 300
    // the range is 7 to 9, which yields "Chapter2_2" and "Chapter2_3".
    const int start = static_cast<int>(static_cast<float>(old + 1) * 0.01f * 3.0f);
    const int end = static_cast<int>(static_cast<float>(progress + 1) * 0.01f * 3.0f);
    for (int i = start; i < end; ++i) {
        events.push_back(fmt::format("Chapter{}_{}", i / 3, i % 3 + 1));
    }
    return events;
}

int RunExperience(float rate, int chapter) {
    // A full clear of chapter 2 is worth 2 × 10 + 30 = 50; half of it brings 25. Fractions are
    // dropped.
    return static_cast<int>(rate * static_cast<float>(chapter * 10 + 30));
}

void CGameoverPopup::Describe(engine::Schema<CGameoverPopup>& schema) {
    schema.Base<core::CPopup>();
    schema.Field("fillGauge", &CGameoverPopup::fillGauge);
    schema.Field("title", &CGameoverPopup::title);
    schema.Field("closeText", &CGameoverPopup::closeText);
    schema.Field("progressText", &CGameoverPopup::progressText);
    schema.Field("dropRewardText", &CGameoverPopup::dropRewardText);
    schema.Field("fillText", &CGameoverPopup::fillText);
    schema.Field("dropScrollView", &CGameoverPopup::dropScrollView);
    schema.Field("dropRewardContent", &CGameoverPopup::dropRewardContent);
    schema.Field("emptyText", &CGameoverPopup::emptyText);
    schema.Field("changeImageList", &CGameoverPopup::changeImageList);
    schema.Field("spriteList", &CGameoverPopup::spriteList);
    schema.Field("fFillSpeed", &CGameoverPopup::fFillSpeed);
    schema.Field("bg", &CGameoverPopup::bg);
    schema.Operation("TouchLobbyReturn", &CGameoverPopup::TouchLobbyReturn);
    schema.Operation("ReturnLobby", &CGameoverPopup::ReturnLobby);
}

void CGameoverPopup::OnCreate() {
    engine::Object& self = GetObject();
    // Cuts the name at its first bracket, so "Popup(Clone)" becomes "Popup".
    if (const auto cut = self.Name().find('('); cut != std::string::npos) {
        self.SetName(self.Name().substr(0, cut));
    }
    // With a speed of 0 or less the gauge would never reach its rate, FillGauge would not end and
    // the player could not leave.
    if (fFillSpeed <= 0.0f) {
        fFillSpeed = kDefaultFillSpeed;
    }
    // Falls back to the first child of the scroll view's first child when the layout does not name
    // the row itself.
    if (!dropRewardContent && dropScrollView) {
        if (engine::Object* viewport = dropScrollView->Child(0)) {
            dropRewardContent = viewport->Child(0);
        }
    }
    // CanLeave reads this object's active state, so it has to start inactive.
    if (engine::Object* close = closeText.Get()) {
        close->SetActive(false);
    }
}

void CGameoverPopup::OnEnable() {
    // Play is paused first; then enemies, health bars and ranged objects are put away so none
    // stand behind the result.
    PauseWhileShown();
    engine::World& world = GetWorld();
    enemies::CEnemyManager::Instance(world).AllPush();
    CHPBarManager::Instance(world).AllPush();
    enemies::CRangedObjectManager::Instance(world).AllPush();
}

void CGameoverPopup::OnDisable() {
    ResumeOnHide();
    // FillGauge counts up from whatever the gauge shows, so it is emptied here for the next run.
    if (engine::UiImage* gauge = fillGauge.Get()) {
        gauge->SetFillAmount(0.0f);
    }
    if (engine::Label* text = fillText.Get()) {
        text->SetText("");
    }
}

float CGameoverPopup::Rate(bool allClear) const {
    const CMapMaker* chapter = CMapManager::Instance(GetWorld()).ChapterScene();
    // With no chapter scene there are no rooms to count: a victory is still full, anything else is
    // 0.
    if (chapter == nullptr) {
        return allClear ? 1.0f : 0.0f;
    }
    return ClearRate(allClear, static_cast<int>(chapter->route.size()), chapter->roomPerFloor,
                     chapter->nCurrentFloorNum, chapter->nMaxFloorNum);
}

void CGameoverPopup::Localize(engine::Label* label, const std::string& key) {
    if (label != nullptr) {
        label->SetText(core::CGameManager::Instance(GetWorld()).GetLocalize(key, true));
    }
}

void CGameoverPopup::Set(bool allClear) {
    engine::World& world = GetWorld();
    CMapMaker* run = CMapManager::Instance(world).ChapterScene();
    // The flag alone is not enough, since the popup is reused: a different chapter scene counts as
    // a new run even if the flag is still set. TouchLobbyReturn clears both.
    if (bResultSet && resultRun.Get() == run) {
        return;  // The run has its result already: a death behind the victory changes nothing.
    }
    bResultSet = true;
    resultRun = run;
    core::CGameManager& game = core::CGameManager::Instance(world);
    // Before anything of the result is stored: a run whose result has begun is never taken back.
    game.EndStoredRun();
    const bool tutorialDone = core::Game::Of(world).UserFile(kGameInfoFile).Has("DoneTutorial");
    // Read before StoreProgress, which may move the current chapter on by one; the progress title
    // below must name the chapter just played.
    const int chapter = CMapManager::Instance(world).GetCurrentChapterNum();
    // The damage count has to be judged before it is set to 0 further down.
    if (allClear && game.nDamageCount < 1 && tutorialDone) {
        game.SetAchieveData(KDefine::ACHIEVE_CLEAR_NODAMGE, 1);
        game.ES3ToFirebase();
    }
    // A run that ends before the tutorial mark exists stores neither progress nor experience; it
    // sets the mark and, if the online service is there, saves that to the cloud. Its loot is
    // still listed and paid by FillGauge.
    if (tutorialDone) {
        StoreProgress(allClear, Rate(allClear), chapter);
    } else {
        core::Game::Of(world).UserFile(kGameInfoFile).Set("DoneTutorial", true);
        if (auto* online = playerdata::CFirebaseManager::Existing(world)) {
            online->SaveCloud(KDefine::CLOUD_ALLGAMEINFO, playerdata::ECloudType::E_ALLGAMEINFO);
        }
    }
    ShowPictures(allClear);
    game.AddDailyQuestKeyAmount("USE_SKILL", 0, true);
    game.AddDailyQuestKeyAmount("CHANGE_SKILL", 0, true);
    // A gauge routine from an earlier result must not go on beside the new one.
    StopRoutine(gauge_);
    gauge_ = StartRoutine(FillGauge(allClear));
    // The search includes inactive children, because closeText is still hidden at this point.
    Localize(closeText ? closeText->GetInChildren<engine::Label>(true) : nullptr, "TABEXIT");
    Localize(title.Get(), "GAMEEND");
    Localize(dropRewardText.Get(), "DROPREWARD");
    Localize(progressText.Get(), fmt::format("CHAPTER{}PROGRESS", chapter));
    game.nDamageCount = 0;
    if (run != nullptr) {
        run->StopMove();
    }
}

void CGameoverPopup::StoreProgress(bool allClear, float rate, int chapter) {
    engine::World& world = GetWorld();
    core::CGameManager& game = core::CGameManager::Instance(world);
    const int progress = ChapterProgress(chapter, rate);
    // Stored progress only rises. Repeating an easier chapter or falling earlier leaves it, its
    // events and its achievement untouched.
    if (game.nProcessivity < progress) {
        if (auto* online = playerdata::CFirebaseManager::Existing(world)) {
            // The events need the old value, so they are sent before it is overwritten.
            for (const std::string& event : ProgressEvents(game.nProcessivity, progress)) {
                online->SendFirebaseEventOnlyName(event);
            }
        }
        game.nProcessivity = progress;
        game.SetAchieveData(KDefine::ACHIEVE_CLEAR_PROCESSIVITY, progress);
        game.ES3ToFirebase();
    }
    const CMapMaker* run = CMapManager::Instance(world).ChapterScene();
    // Experience goes by the chapter the run was built for, and by the current chapter number when
    // there is no run. It is added for a repeated chapter too.
    const int runChapter = run != nullptr ? run->nChapterNumber : chapter;
    // Kept in memory until the lobby adds it to the account.
    playerdata::CPlayerResourceManager::Instance(world).expStored += RunExperience(rate, runChapter);
    // Only the first clear of the next uncleared chapter unlocks more: with chapter 3 cleared, a
    // victory in 4 stores 4 and selects 5, while one in 2 changes nothing.
    if (allClear && chapter == game.GetClearChapter() + 1) {
        game.SaveClearChapter(chapter);
        // Through the chapter keeper, so that what it holds in memory and the stored choice agree.
        CMapManager::Instance(world).SetCurrentChapterNum(chapter + 1);
    }
}

void CGameoverPopup::ShowPictures(bool allClear) {
    // Entry i is the sprite index for changeImageList[i]. The first two entries are equal because
    // both wings share one picture, so five images need four sprites.
    static constexpr int kDefeat[] = {0, 0, 1, 2, 3};
    static constexpr int kVictory[] = {4, 4, 5, 6, 7};
    const int* pick = allClear ? kVictory : kDefeat;
    for (std::size_t i = 0; i < changeImageList.size() && i < 5; ++i) {
        engine::UiImage* image = changeImageList[i].Get();
        const auto index = static_cast<std::size_t>(pick[i]);
        if (image != nullptr && index < spriteList.size()) {
            image->SetSprite(spriteList[index]);
        }
    }
    if (allClear) {
        core::CSoundManager::Instance(GetWorld()).PlayEffectSound(KDefine::SFP_UI_STAGE_CLEAR, 1.0f);
    }
    for (std::size_t i = 0; i < 2 && i < changeImageList.size(); ++i) {
        engine::UiImage* image = changeImageList[i].Get();
        if (image == nullptr) {
            continue;
        }
        engine::Object& wing = image->GetObject();
        const float side = i == 0 ? 1.0f : -1.0f;
        // Tweens left from an earlier showing would pull the scale against the new ones.
        engine::Tween::KillAll(wing);
        wing.SetLocalScale({0.5f * side, 0.5f, 1.0f});
        // The wings grow from 0.5 to 1.2 in 0.3 s, then settle at 1 after a further 0.3 s delay.
        // The negative x scale mirrors the second wing throughout. Unscaled time is needed because
        // the popup pauses play.
        engine::Tween::Scale(wing, glm::vec3(1.2f * side, 1.2f, 1.0f), 0.3f).Unscaled().OnComplete([&wing, side] {
            engine::Tween::Scale(wing, glm::vec3(side, 1.0f, 1.0f), 0.2f).Delay(0.3).Unscaled();
        });
    }
}

engine::Routine CGameoverPopup::FillGauge(bool allClear) {
    const float rate = Rate(allClear);
    fClearRate = rate;
    // Comes ahead of the first wait, so the loot is paid before the gauge starts to move.
    ShowDropItemList();
    engine::UiImage* gauge = fillGauge.Get();
    while (gauge != nullptr && gauge->FillAmount() < rate) {
        // Real time, since play is paused. At a speed of 1.2 a full gauge takes about 0.83 s, a
        // half one about 0.42 s.
        gauge->SetFillAmount(gauge->FillAmount() + GetWorld().GetTime().RealDelta() * fFillSpeed);
        co_await engine::NextFrame{};
        // Fetched again after the wait: the image may be gone by then, and the loop ends on null.
        gauge = fillGauge.Get();
    }
    if (gauge != nullptr) {
        // The last step usually overshoots; this puts the gauge on the exact rate.
        gauge->SetFillAmount(rate);
    }
    if (engine::Label* text = fillText.Get()) {
        text->SetText(std::to_string(static_cast<int>(rate * 100.0f)) + "%");
    }
    ScrollViewActive(true);
    if (engine::Object* close = closeText.Get()) {
        // From here on CanLeave can answer true. This runs even without a gauge image, so the
        // player is not held on the screen.
        close->SetActive(true);
        if (auto* pulse = close->Get<core::CAlphaVariation>()) {
            pulse->TextAlphaStart(true);
        }
    }
}

void CGameoverPopup::ShowDropItemList() {
    engine::World& world = GetWorld();
    core::CGameManager& game = core::CGameManager::Instance(world);
    for (const auto& item : game.runLoot.dropItemList) {
        DropItem(item);
    }
    if (engine::Object* list = dropRewardContent.Get()) {
        for (const AmountLine& line : kAmountLines) {
            DropAmountItemCheck(*list, line.name, line.kind, line.stoneKind);
        }
    }
    // Paid once, and the stored run with its loot gone: taking the run back can never pay it again.
    game.PayRunLoot();
}

void CGameoverPopup::DropItem(const std::pair<int, EDropItem>& item) {
    engine::Object* list = dropRewardContent.Get();
    // The drop list holds other kinds as well; those are shown as totals by DropAmountItemCheck.
    if (item.second != EDropItem::E_EQUIPMENT || list == nullptr) {
        return;
    }
    engine::World& world = GetWorld();
    engine::Object* view =
        core::CGameManager::Instance(world).GetObject(KDefine::ITEM_EQUIPMENT, KDefine::PREFAB_EQUIPMENTITEM, list);
    auto* button = view != nullptr ? view->Get<equipment::CEquipmentButton>() : nullptr;
    if (button == nullptr) {
        return;
    }
    equipment::CEquipManager::Instance(world).SplitIdAndSetting(item.first, *button, KDefine::ITEM_EQUIPMENT);
    if (engine::Button* press = button->MyButton()) {
        // The item is here to be looked at, not opened. The view comes from a pool, so ShowEnd
        // must switch the button on again.
        press->SetEnabled(false);
    }
    view->SetLocalScale(glm::vec3(1.0f));
    const glm::vec3 at = view->LocalPosition();
    // Keeps the x and y the view has and flattens its depth to 0 in the list.
    view->SetLocalPosition({at.x, at.y, 0.0f});
}

// Puts one total on show; the payment itself is made by PayRunLoot after the lines are built. A
// total of 0 or less gets no line.
void CGameoverPopup::DropAmountItemCheck(engine::Object& list, const std::string& name, EDropItem kind, int stoneKind) {
    engine::World& world = GetWorld();
    core::CGameManager& game = core::CGameManager::Instance(world);
    const int amount = game.GetDropAmount(kind, stoneKind);
    if (amount <= 0) {
        return;
    }
    for (const engine::Object* child : list.Children()) {
        // Inactive children do not count: one with the same name may still hang in the list
        // without being shown.
        if (child->ActiveSelf() && child->Name() == name) {
            return;
        }
    }
    // The lines share one prefab but are pooled under their own names.
    engine::Object* item = game.GetObject(name, kRewardItem, &list);
    if (item == nullptr) {
        return;
    }
    std::shared_ptr<const engine::Sprite> icon;
    switch (kind) {
        case EDropItem::E_MONEY:
            icon = game.MoneySprite();
            break;
        case EDropItem::E_SKILLCHIP:
            icon = core::CResourceManager::Instance(world).GetSpriteForKey("Sprites/UI/SkillChip");
            break;
        default:
            icon = game.StoneSprite(stoneKind);
            break;
    }
    if (engine::Object* image = item->Find("ItemImage")) {
        if (auto* picture = image->Get<engine::UiImage>()) {
            picture->SetSprite(icon);
        }
    }
    // ShowEnd reads the name back as the pool key, so it must be exactly the one the item was
    // fetched with.
    item->SetName(name);
    item->SetLocalScale(glm::vec3(1.0f));
    const glm::vec3 at = item->LocalPosition();
    item->SetLocalPosition({at.x, at.y, 0.0f});
    if (auto* label = item->GetInChildren<engine::Label>(true)) {
        label->SetText("x" + std::to_string(amount));
    }
}

void CGameoverPopup::ScrollViewActive(bool active) {
    if (engine::Object* view = dropScrollView.Get()) {
        view->SetActive(active);
    }
    if (engine::Object* empty = emptyText.Get()) {
        // Without a list row there is nothing to show either, so the empty text appears in that
        // case too.
        bool nothing = true;
        if (const engine::Object* list = dropRewardContent.Get()) {
            for (const engine::Object* item : list->Children()) {
                nothing = nothing && !item->ActiveSelf();
            }
        }
        empty->SetActive(active && nothing);
    }
}

// The active closeText is the sign that the gauge has finished; it is set by FillGauge and cleared
// by DisAppear.
bool CGameoverPopup::CanLeave() const {
    const engine::Object* close = closeText.Get();
    return close != nullptr && close->ActiveSelf() && GetObject().ActiveInHierarchy();
}

void CGameoverPopup::TouchLobbyReturn() {
    if (!CanLeave()) {
        return;
    }
    engine::World& world = GetWorld();
    // Turns closeText off, so further touches during the fade stop at the check above.
    DisAppear();
    if (auto* fader = world.Find<engine::SceneFader>()) {
        fader->FadeTo("LobbyScene", {0.0f, 0.0f, 0.0f, 1.0f}, kSceneFadeSeconds);
    }
    core::CGameManager::Instance(world).InitTempStorage();
    // Opens the popup for the next run's result.
    bResultSet = false;
    resultRun = nullptr;
    core::Function::LateCall(
        world,
        [&world] {
            // The call runs a second later, so it looks the popup up again instead of keeping a
            // pointer to this one.
            if (auto* popup = core::CPopupManager::Instance(world).GetPopup(KDefine::POPUP_GAMEOVER)) {
                if (auto* result = popup->Get<CGameoverPopup>()) {
                    result->ReturnLobby();
                }
            }
        },
        kReturnLobbyDelay);
}

void CGameoverPopup::DisAppear() {
    // Also guards closeText, which is used below without a test of its own.
    if (!CanLeave()) {
        return;
    }
    engine::World& world = GetWorld();
    equipment::CEquipManager::Instance(world).SaveIdListInDB();
    closeText->SetActive(false);
    core::CPopupManager::Instance(world).ExitPopup(KDefine::POPUP_GAMEOVER);
    ShowEnd();
}

void CGameoverPopup::ShowEnd() {
    engine::Object* list = dropRewardContent.Get();
    if (list != nullptr) {
        core::CGameManager& game = core::CGameManager::Instance(GetWorld());
        // Give back walks a copy: each item leaves the list as it goes.
        const std::vector<engine::Object*> items = list->Children();
        for (engine::Object* item : items) {
            // An inactive child is not on show, so it is not pushed to a pool from here.
            if (!item->ActiveSelf()) {
                continue;
            }
            // The component tells the two kinds of item apart, and with them the pool key:
            // equipment has one common key, an amount line goes by its name.
            if (auto* button = item->Get<equipment::CEquipmentButton>()) {
                if (engine::Button* press = button->MyButton()) {
                    press->SetEnabled(true);
                }
                game.PushObject(KDefine::ITEM_EQUIPMENT, *item, KDefine::PREFAB_EQUIPMENTITEM);
            } else {
                game.PushObject(item->Name(), *item, kRewardItem);
            }
        }
    }
    // Hides the empty text along with the scroll view.
    ScrollViewActive(false);
}

void CGameoverPopup::ReturnLobby() {
    core::CGameManager& game = core::CGameManager::Instance(GetWorld());
    // The stored data is sent off before the drop list is cleared and the manager goes back to the
    // lobby.
    game.ES3ToFirebase();
    game.ClearDropList();
    game.ReturnLobby();
}

}  // namespace run
