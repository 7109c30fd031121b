/*
 * Shows one reward or a row of them as pooled items that pop in, and hands the items back when the
 * popup is dismissed. MakeItem dresses an item and starts its delayed tween; finished tweens add
 * to tweenCount, and the last one clears bIsFirstTouch and brings up the tap prompt. DisAppear
 * reads that flag to decide between finishing the pop-in and closing. Because the calendar draws
 * on the same pool, background and rotation are put back before an item returns to it.
 */
#include "lobby/attendance_result_popup.h"

#include <algorithm>
#include <cctype>

#include "core/alpha_variation.h"
#include "core/game_manager.h"
#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "core/resource_manager.h"
#include "core/sound_manager.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "equipment/equip_manager.h"
#include "equipment/packed_item.h"

namespace lobby {

namespace {

constexpr float kItemSize = 140.0f;
constexpr float kIconSize = 100.0f;
constexpr float kLabelBoxWidth = 210.0f;
constexpr float kMaxRowWidth = 720.0f;
constexpr int kAmountFontSize = 30;
constexpr float kPopFrom = 5.0f;
constexpr float kPopSeconds = 0.2f;
constexpr double kPopStagger = 0.2;

// Reads a single digit, so "UPGRADESTONE12" would give 1. Past the end of the key, or on a
// character that is no digit, it gives 0. The cast is needed because std::isdigit is undefined for
// negative char values.
int DigitAt(const std::string& key, std::size_t at) {
    return at < key.size() && std::isdigit(static_cast<unsigned char>(key[at])) != 0 ? key[at] - '0' : 0;
}

}  // namespace

std::string RewardSpritePath(const std::string& key) {
    if (key == "PG0") {
        return "Sprites/UI/BoxKeySilver";
    }
    // Both names share the gold key, as the attendance payment books "GACHAKEY" on the box "PG2".
    if (key == "PG2" || key == "GACHAKEY") {
        return "Sprites/UI/BoxKeyGold";
    }
    if (key == "CRYSTAL") {
        return "Sprites/UI/Lobby/Crystal";
    }
    if (key == "ENERGY") {
        return "Sprites/Energy";
    }
    if (key == "GOLD" || key == "MONEY") {
        return "Sprites/UI/Lobby/Coin_UI";
    }
    return {};
}

// For "UPGRADESTONE5" the word is found at 0, so the character at 0 + 12 is read and the result is
// 5. "UPGRADESTONE" alone ends there and gives 0.
int RewardStoneKind(const std::string& key) {
    // The digit right after the word, wherever the word sits: "RFStone" is 7 letters, "UPGRADESTONE" 12.
    if (const auto at = key.find("RFStone"); at != std::string::npos) {
        return DigitAt(key, at + 7);
    }
    if (const auto at = key.find("UPGRADESTONE"); at != std::string::npos) {
        return DigitAt(key, at + 12);
    }
    return 0;
}

void CAttendanceResultPopup::Describe(engine::Schema<CAttendanceResultPopup>& schema) {
    schema.Field("content", &CAttendanceResultPopup::content);
    schema.Field("titleText", &CAttendanceResultPopup::titleText);
    schema.Field("tapTitle", &CAttendanceResultPopup::tapTitle);
    schema.Field("baseBGImage", &CAttendanceResultPopup::baseBGImage);
    schema.Operation("DisAppear", &CAttendanceResultPopup::DisAppear);
}

// Rewards have to be passed in after the popup is enabled, as the calendar does after OpenPopup;
// enabling it later would blank the title and set the flag again.
void CAttendanceResultPopup::OnEnable() {
    bIsFirstTouch = true;
    if (engine::Label* title = titleText.Get()) {
        title->SetText("");
    }
}

// Puts the cached popup back to its starting state for the next user: prompt hidden, pop-in
// pending, row one item wide.
void CAttendanceResultPopup::OnDisable() {
    if (engine::Object* tap = tapTitle.Get()) {
        tap->SetActive(false);
    }
    bIsFirstTouch = true;
    SetContentWidth(kItemSize);
}

// Replaces whatever action was stored, so an empty function also clears an old one.
void CAttendanceResultPopup::Init(const std::vector<RewardPair>& spriteAmountList, std::function<void()> act) {
    ShowRewardItem(spriteAmountList);
    action = std::move(act);
}

void CAttendanceResultPopup::Init(const RewardPair& obj, const std::string& text) {
    ShowRewardItem(obj, text);
}

void CAttendanceResultPopup::SetTitle(const std::string& key) {
    if (engine::Label* title = titleText.Get()) {
        title->SetText(core::CGameManager::Instance(GetWorld()).GetLocalize(key, true));
    }
}

void CAttendanceResultPopup::SetContentWidth(float width) {
    if (engine::Object* row = content.Get()) {
        if (auto* rect = row->Get<engine::RectTransform>()) {
            rect->SetSizeDelta({width, rect->SizeDelta().y});
        }
    }
}

// The counter must be zero before the first tween can finish. The items start 0.2 seconds apart:
// the third waits 0.4 seconds and is in after 0.6. With an empty list no tween runs, and the first
// tap brings up the prompt.
void CAttendanceResultPopup::ShowRewardItem(const std::vector<RewardPair>& spriteAmountList) {
    SetTitle("GET");
    tweenCount = 0;
    const int count = static_cast<int>(spriteAmountList.size());
    for (int i = 0; i < count; ++i) {
        MakeItem(spriteAmountList[static_cast<std::size_t>(i)], i * kPopStagger, true, count);
    }
    // Three rewards make the row 420 units wide; six would need 840 and are held at 720.
    SetContentWidth(std::min(static_cast<float>(count) * kItemSize, kMaxRowWidth));
}

// A single reward pops in after 0.2 seconds without a sound, and a count of 1 lets its own tween
// end the pop-in.
void CAttendanceResultPopup::ShowRewardItem(const RewardPair& tup, const std::string& titleKey) {
    tweenCount = 0;
    SetTitle(titleKey);
    MakeItem(tup, kPopStagger, false, 1);
    SetContentWidth(kItemSize);
}

// Returns null, with no tween started, when the row is not set or the pool gives no item. The
// count is the size of the whole batch, against which the finished tweens are compared.
engine::Object* CAttendanceResultPopup::MakeItem(const RewardPair& reward, double delay, bool sound, int count) {
    engine::World& world = GetWorld();
    engine::Object* row = content.Get();
    if (row == nullptr) {
        return nullptr;
    }
    engine::Object* item = core::CGameManager::Instance(world).GetObject(kItemPool, kItemTemplate, row);
    if (item == nullptr) {
        return nullptr;
    }
    item->SetLocalScale(glm::vec3(1.0f));
    if (auto* rect = item->Get<engine::RectTransform>()) {
        // The calendar uses the same pool with smaller items and text, so the sizes are set anew
        // for this row.
        rect->SetSizeDelta({kItemSize, kItemSize});
    }
    engine::Object* iconObject = item->Child(0);
    auto* icon = iconObject != nullptr ? iconObject->Get<engine::UiImage>() : nullptr;
    if (icon != nullptr) {
        if (auto* rect = iconObject->Get<engine::RectTransform>()) {
            rect->SetSizeDelta({kIconSize, kIconSize});
        }
    }
    engine::Label* amount = item->GetInChildren<engine::Label>(true);
    if (amount != nullptr) {
        amount->SetFontSize(kAmountFontSize);
        amount->SetText("x" + reward.second);
    }
    const std::string& key = reward.first;
    core::CGameManager& game = core::CGameManager::Instance(world);
    // Stones and equipment are matched by a word within the key, so that "UPGRADESTONE5" fits; the
    // keys left over go to the exact comparison in RewardSpritePath.
    if (key.find("RFStone") != std::string::npos || key.find("UPGRADESTONE") != std::string::npos) {
        if (icon != nullptr) {
            icon->SetSprite(game.StoneSprite(RewardStoneKind(key)));
        }
    } else if (key.find("Equip") != std::string::npos) {
        const equipment::CEquipManager& equip = equipment::CEquipManager::Instance(world);
        // For equipment the second text is a packed item number, not an amount. Decoded, it gives
        // the catalogue id and grade that choose picture, angle and background. Text that is no
        // number reads as 0.
        const int id = std::atoi(reward.second.c_str());
        const equipment::DecodedItem decoded = equipment::DecodeItem(id);
        if (icon != nullptr) {
            const std::string path = equip.GetEquipmetSpritePath(decoded.catalogueId, decoded.grade);
            icon->SetSprite(path.empty() ? nullptr : core::CResourceManager::Instance(world).GetSpriteForKey(path));
            iconObject->SetLocalRotation(equip.GetEquipmentSpriteAngle(decoded.catalogueId));
        }
        if (auto* background = item->Get<engine::UiImage>()) {
            // Changes the item's own background, which DisAppear has to put back before the item
            // returns to the pool.
            background->SetSprite(equip.GetSpriteByRare(decoded.catalogueId, decoded.grade));
        }
        if (amount != nullptr) {
            // The number shown here would be the packed item, so the label is left blank.
            amount->SetText("");
        }
    } else if (icon != nullptr) {
        const std::string path = RewardSpritePath(key);
        icon->SetSprite(path.empty() ? nullptr : core::CResourceManager::Instance(world).GetSpriteForKey(path));
    }
    if (engine::Object* box = item->Child(1)) {
        if (auto* rect = box->Get<engine::RectTransform>()) {
            rect->SetSizeDelta({kLabelBoxWidth, rect->SizeDelta().y});
        }
    }
    // Hidden until its delay is over; otherwise a waiting item would stand in the row at five
    // times its size.
    item->SetActive(false);
    engine::Tween::KillAll(*item);
    item->SetLocalScale(glm::vec3(kPopFrom));
    // The callback runs later, when the item may be gone, so it goes through a handle and checks
    // it.
    const engine::Handle<engine::Object> shown(item);
    engine::Tween::Scale(*item, 1.0f, kPopSeconds)
        .From(kPopFrom)
        .Delay(delay)
        .Unscaled()
        .Owner(*this)
        .OnStart([this, shown, sound] {
            if (engine::Object* target = shown.Get()) {
                target->SetActive(true);
            }
            if (sound) {
                core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_SE_RESULT, 1.0f);
            }
        })
        .OnComplete([this, count] {
            // The tween that brings the counter up to the batch size ends the pop-in, so the next
            // tap closes the popup.
            ++tweenCount;
            if (tweenCount >= count) {
                bIsFirstTouch = false;
                ShowTapPrompt();
            }
        });
    return item;
}

void CAttendanceResultPopup::ShowTapPrompt() {
    // Both the last tween and the first tap can lead here; the check keeps the pulse from starting
    // over when the prompt is already up.
    if (engine::Object* tap = tapTitle.Get(); tap != nullptr && !tap->ActiveSelf()) {
        tap->SetActive(true);
        if (auto* pulse = tap->Get<core::CAlphaVariation>()) {
            pulse->TextAlphaStart(true);
        }
    }
}

// Works in two steps. During the pop-in a tap finishes the tweens, shows the prompt and returns. A
// tap after that returns the items, runs the action and closes the popup.
void CAttendanceResultPopup::DisAppear() {
    engine::Object* row = content.Get();
    if (bIsFirstTouch) {
        bIsFirstTouch = false;
        if (row != nullptr) {
            for (engine::Object* item : std::vector<engine::Object*>(row->Children())) {
                engine::Tween::CompleteAll(*item);
                // An item still waiting for its delay is inactive, so it is switched on here to be
                // seen.
                item->SetActive(true);
            }
        }
        ShowTapPrompt();
        return;
    }
    core::CGameManager& game = core::CGameManager::Instance(GetWorld());
    if (row != nullptr) {
        // Walks a copy of the child list, since handing an item to the pool may take it out of the
        // row during the loop.
        for (engine::Object* item : std::vector<engine::Object*>(row->Children())) {
            if (auto* background = item->Get<engine::UiImage>();
                background != nullptr && baseBGImage && background->GetSprite() != baseBGImage) {
                background->SetSprite(baseBGImage);
            }
            if (engine::Object* icon = item->Child(0)) {
                // Equipment icons are turned to their own angle; the next user of the item expects
                // an upright one.
                icon->SetLocalRotation(0.0f);
            }
            engine::Tween::KillAll(*item);
            game.PushObject(kItemPool, *item, kItemTemplate);
        }
    }
    if (action) {
        // Moved out and cleared before it runs, so the action runs once and may store a new one
        // without having it wiped afterwards.
        auto run = std::move(action);
        action = nullptr;
        run();
    }
    if (engine::Object* tap = tapTitle.Get()) {
        tap->SetActive(false);
    }
    core::CPopupManager::Instance(GetWorld()).ExitPopup(core::KDefine::POPUP_ATTENDANCERESULT);
}

}  // namespace lobby
