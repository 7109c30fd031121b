/*
 * Fills and drives the detail popup of one equipment item. DynamicPopupSetting points currentEqip
 * at the touched view and writes pictures, texts and costs from its item; the button handlers then
 * work through that same handle and change nothing while it is empty. A new level or lock state is
 * written to the view's item first, then Store takes it to the owned list and ReachWorn to the
 * worn copy and the page's slot. Both look the item up by its packed value from before the change,
 * so a handler must keep the old nAllId before writing a new one. A negative packed value marks a
 * worn item.
 */
#include "equipment/equip_popup.h"

#include <string>

#include "core/function.h"
#include "core/game_manager.h"
#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "core/resource_manager.h"
#include "core/sound_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "equipment/equip_manager.h"
#include "equipment/equip_scroll_view.h"
#include "equipment/equipment_button.h"
#include "playerdata/player_resource_manager.h"

namespace equipment {

namespace {

using Resources = playerdata::CPlayerResourceManager;
// The picture stands in a square of this size; the template scales the square to the frame.
constexpr float kPictureSize = 100.0f;
constexpr const char* kShortOf = "<#ff3d3d>";
constexpr const char* kEnoughStones = "<#7cacfd>";
constexpr const char* kDailyUpgrade = "UPGRADE_EQUIPMENT";

// The closing tag is added here, so only the number is coloured; text joined before or after it,
// such as the "x" ahead of the gold, keeps the label's own colour.
std::string Coloured(const char* tag, int value) {
    return std::string(tag) + std::to_string(value) + "</color>";
}

void SetText(engine::Handle<engine::Label>& label, const std::string& text) {
    if (engine::Label* shown = label.Get()) {
        shown->SetText(text);
    }
}

// A null component and an object without a RectTransform both give null. AnchoredOf then answers
// (0, 0) and PlaceAt does nothing, so callers can pass a handle's Get() result without checking
// it.
engine::RectTransform* RectOf(engine::Component* component) {
    return component == nullptr ? nullptr : component->GetObject().Get<engine::RectTransform>();
}

glm::vec2 AnchoredOf(engine::Component* component) {
    engine::RectTransform* rect = RectOf(component);
    return rect == nullptr ? glm::vec2(0.0f) : rect->AnchoredPosition();
}

void PlaceAt(engine::Component* component, glm::vec2 at) {
    if (engine::RectTransform* rect = RectOf(component)) {
        rect->SetAnchoredPosition(at);
    }
}

// A missing label counts as empty, so CheckOptionInfo treats a template without the line like an
// item without the text.
bool IsEmpty(const engine::Handle<engine::Label>& label) {
    const engine::Label* shown = label.Get();
    return shown == nullptr || shown->Text().empty();
}

/// A line shows its text, or is hidden and empty when the item has none.
void ShowLine(engine::Handle<engine::Label>& label, const std::string& text) {
    engine::Label* shown = label.Get();
    if (shown == nullptr) {
        return;
    }
    // The text is written even when it is empty, because IsEmpty judges a line by its text and not
    // by whether its object is active.
    shown->SetText(text);
    shown->GetObject().SetActive(!text.empty());
}

}  // namespace

// The state is added to the value as its lowest part: 1230 going from state 0 to 2 gives 1230 - 0
// + 2 = 1232. `oldState` must be the state `allId` really holds, or the digits above it change as
// well.
int LockedValue(int allId, int oldState, int newState) {
    return allId - oldState + newState;
}

// The signs are swapped so that the magnitude moves as it does for a bag item: -1230 going from
// state 0 to 2 gives -1230 + 0 - 2 = -1232. LockedValue would give -1228, whose digits name
// something else.
int LockedWornValue(int allId, int oldState, int newState) {
    return allId + oldState - newState;
}

// ---- The shared popup ----

void CEquipPopup::Describe(engine::Schema<CEquipPopup>& schema) {
    // currentEqip, option1Point and option2Point have no entry here: OnCreate and
    // DynamicPopupSetting fill them at run time. The quoted names are separate from the members,
    // so renaming a member does not rename its key.
    schema.Base<core::CPopup>();
    schema.Field("iconImage", &CEquipPopup::iconImage);
    schema.Field("iconEquipImage", &CEquipPopup::iconEquipImage);
    schema.Field("frameImage", &CEquipPopup::frameImage);
    schema.Field("frameSprites", &CEquipPopup::frameSprites);
    schema.Field("lockImageList", &CEquipPopup::lockImageList);
    schema.Field("nameText", &CEquipPopup::nameText);
    schema.Field("statText", &CEquipPopup::statText);
    schema.Field("etcStatText", &CEquipPopup::etcStatText);
    schema.Field("optionInfo1", &CEquipPopup::optionInfo1);
    schema.Field("optionInfo2", &CEquipPopup::optionInfo2);
    schema.Field("rareText", &CEquipPopup::rareText);
    schema.Field("catergoryText", &CEquipPopup::catergoryText);
    schema.Field("needRFText", &CEquipPopup::needRFText);
    schema.Field("tmiText", &CEquipPopup::tmiText);
    schema.Field("upgradeText", &CEquipPopup::upgradeText);
    schema.Field("upgradeMoneyText", &CEquipPopup::upgradeMoneyText);
    schema.Field("buttonPoint", &CEquipPopup::buttonPoint);
    schema.Field("texts", &CEquipPopup::texts);
    schema.Field("upgradeBtn", &CEquipPopup::upgradeBtn);
    schema.Field("lockBtn", &CEquipPopup::lockBtn);
    schema.Operation("ClickLockButton", &CEquipPopup::ClickLockButton);
    schema.Operation("UpgradeItem", &CEquipPopup::UpgradeItem);
}

void CEquipPopup::OnCreate() {
    // The places are read before CheckOptionInfo first moves the lines. Read later, they could be
    // a shifted place, and the option lines would not find their way back for an item with both
    // stat lines.
    option1Point = AnchoredOf(optionInfo1.Get());
    option2Point = AnchoredOf(optionInfo2.Get());
}

void CEquipPopup::OnDisable() {
    SetText(statText, "");
    SetText(etcStatText, "");
    if (engine::UiImage* background = iconImage.Get()) {
        background->SetSprite(nullptr);
    }
    // With the handle empty, a lock, equip or unequip call that comes after hiding returns at once
    // instead of changing the item shown last.
    currentEqip = {};
}

void CEquipPopup::DynamicPopupSetting(CEquipmentButton& eqip, bool IsSound) {
    engine::World& world = GetWorld();
    core::CGameManager& game = core::CGameManager::Instance(world);
    CEquipManager& manager = CEquipManager::Instance(world);
    Resources& resources = Resources::Instance(world);
    if (IsSound) {
        core::CSoundManager::Instance(world).PlayEffectSound(core::KDefine::SFP_UI_POPUP_OPEN_01);
    }
    // Set before anything is filled in, because CheckOptionInfo, UpgradeButtonChk and ReachWorn
    // take the item from this handle and not from a parameter.
    currentEqip = &eqip;
    CEquipment& item = eqip.equipment;
    const int id = item.GetCSVId();
    const int grade = item.nRare;
    const int level = item.nLevel;
    const int category = static_cast<int>(item.myCategory);
    // The texts and costs below are written only when the template has this background image. The
    // upgrade button, the new mark and the lock picture are handled after the block and do not
    // depend on it.
    if (engine::UiImage* background = iconImage.Get()) {
        if (engine::UiImage* picture = iconEquipImage.Get()) {
            const std::string path = manager.GetEquipmetSpritePath(id, grade);
            picture->SetSprite(path.empty() ? nullptr : core::CResourceManager::Instance(world).GetSpriteForKey(path));
            picture->GetObject().SetLocalRotation(manager.GetEquipmentSpriteAngle(id));
            if (engine::RectTransform* rect = RectOf(picture)) {
                rect->SetSizeDelta({kPictureSize, kPictureSize});
            }
        }
        // Grades count from 1 and the frame list from 0, so grade 3 takes frameSprites[2]. A grade
        // outside the list leaves the frame as it was.
        background->SetSprite(manager.GetSpriteByRare(item.nEquipid, grade));
        if (engine::UiImage* frame = frameImage.Get();
            frame != nullptr && grade >= 1 && grade <= static_cast<int>(frameSprites.size())) {
            frame->SetSprite(frameSprites[static_cast<std::size_t>(grade - 1)]);
        }
        // A negative stone cost means there is no next level to price, and the line then shows the
        // MAXUPGRADE text in place of an amount.
        const int needStone = game.GetNeedRFStone(level, grade, category);
        const int haveStone = resources.GetResources(Resources::E_REINFORCE_STONE, category);
        const int needGold = game.GetNeedRFMoney(level, grade, category);
        // For gold the price itself is coloured, and only when the player holds too little:
        // holding 300 against a price of 500 colours the 500. For stones the held amount is
        // coloured in either case: 3 held of 5 needed shows 3/5 with the 3 in kShortOf.
        const std::string gold = resources.GetResources(Resources::E_MONEY, 0) < needGold
                                     ? "x" + Coloured(kShortOf, needGold)
                                     : "x" + std::to_string(needGold);
        const std::string stones = Coloured(haveStone < needStone ? kShortOf : kEnoughStones, haveStone);
        SetText(catergoryText, manager.GetCategoryText(id));
        SetText(tmiText, manager.GetTMI(id));
        const std::string gradeWord =
            grade >= 1 && grade <= static_cast<int>(manager.gradeList.size())
                ? game.GetLocalize(manager.gradeList[static_cast<std::size_t>(grade - 1)], true)
                : std::string();
        const std::string rare =
            core::Function::GetIncludedHexColorString(core::Function::GetColorToRare(grade), gradeWord);
        SetText(rareText, rare);
        // The stone's inline sprite is picked by category, shifted by 2: category 1 uses sprite 3.
        // The gold line below uses sprite 1.
        SetText(needRFText, needStone < 0 ? game.GetLocalize("MAXUPGRADE", true)
                                          : " <sprite=" + std::to_string(category + 2) + "> " +
                                                game.GetLocalize("REINFORCE", true) + " : " + stones + "/" +
                                                std::to_string(needStone));
        // The level takes the grade's colour with the name.
        const std::string name = manager.GetEquipName(id) + (level > 0 ? " +" + std::to_string(level) : "");
        SetText(nameText, core::Function::GetHexColorInString(rare, name));
        SetText(upgradeText, game.GetLocalize("UPGRADE", true));
        SetText(upgradeMoneyText, "<sprite=1>" + gold);
        CheckStatText(eqip);
    }
    if (engine::Button* upgrade = upgradeBtn.Get()) {
        // At the last level the button is hidden, so its state is not worked out; below it,
        // UpgradeButtonChk decides whether it can be pressed.
        const bool below = level < item.nMaxLevel;
        upgrade->GetObject().SetActive(below);
        if (below) {
            UpgradeButtonChk();
        }
    }
    // AlarmOff may change the packed value, so the old one is kept: ReachWorn needs it to find the
    // worn copy and the slot that still hold it. The lock picture is set last, from the state
    // AlarmOff leaves behind.
    const int previous = item.nAllId;
    item.AlarmOff(manager);
    eqip.SetNewMark(false);
    if (item.nAllId != previous) {
        ReachWorn(previous);
    }
    SetLockSprite(item.nNewItem == ITEM_LOCKED);
}

void CEquipPopup::CheckStatText(CEquipmentButton& eqip) {
    // Both stat lines must be written before CheckOptionInfo, which tests them for emptiness to
    // decide how far the options move up.
    ShowLine(statText, eqip.equipment.oStatStr);
    ShowLine(etcStatText, eqip.equipment.oEtcStatStr);
    CheckOptionInfo();
}

// An accessory has one stat line: its options move up a place.
void CEquipPopup::CheckOptionInfo() {
    const CEquipmentButton* view = currentEqip.Get();
    if (view == nullptr) {
        return;
    }
    ShowLine(optionInfo1, view->equipment.oOptionInfo1);
    if (!view->equipment.oOptionInfo1.empty()) {
        // The first option takes the highest free place. With a main stat but no second one it
        // stands at etcStatText's place, and the second option then takes option1Point; with both
        // stat lines filled, both options stand at their template places. The saved points are
        // used, not the labels' current positions, so repeated fills do not drift.
        const glm::vec2 at = IsEmpty(statText)      ? AnchoredOf(statText.Get())
                             : IsEmpty(etcStatText) ? AnchoredOf(etcStatText.Get())
                                                    : option1Point;
        PlaceAt(optionInfo1.Get(), at);
    }
    ShowLine(optionInfo2, view->equipment.oOptionInfo2);
    if (!view->equipment.oOptionInfo2.empty()) {
        PlaceAt(optionInfo2.Get(), IsEmpty(etcStatText) ? option1Point : option2Point);
    }
}

void CEquipPopup::SetLockSprite(bool locked) {
    engine::Button* button = lockBtn.Get();
    // The picture is the image on the lock button's own object. When it is missing or the list is
    // too short, the current picture stays.
    auto* picture = button != nullptr ? button->GetObject().Get<engine::UiImage>() : nullptr;
    const std::size_t index = locked ? 0 : 1;
    if (picture != nullptr && index < lockImageList.size()) {
        picture->SetSprite(lockImageList[index]);
    }
}

int CEquipPopup::SwitchedLockValue(int allId, int oldState, int newState) const {
    // ClickLockButton calls this virtually; the worn item's popup overrides it because its values
    // are negative.
    return LockedValue(allId, oldState, newState);
}

void CEquipPopup::Store(int previousAllId, bool cloud) {
    const CEquipmentButton* view = currentEqip.Get();
    if (view == nullptr) {
        return;
    }
    CEquipManager& manager = CEquipManager::Instance(GetWorld());
    // The list still holds the value from before the change, so the search uses that one. When it
    // is not found nothing is written to the list, but the worn copies are still brought up to
    // date.
    const int index = manager.FindEquipId(previousAllId);
    if (index >= 0) {
        manager.ChangeId(index, view->equipment.nAllId, cloud);
    }
    ReachWorn(previousAllId);
}

void CEquipPopup::ReachWorn(int previousAllId) {
    const CEquipmentButton* view = currentEqip.Get();
    if (view == nullptr) {
        return;
    }
    CEquipManager& manager = CEquipManager::Instance(GetWorld());
    manager.UpdateWornItem(previousAllId, view->equipment);
    // A worn item opened from another view than its slot: the slot shows the change too.
    CEquipScrollView* page = manager.scrollView.Get();
    // Categories count from 1 and slots from 0. A value of 0 or more is a bag item, which has no
    // slot on the page, so the work ends there.
    const int slotIndex = static_cast<int>(view->equipment.myCategory) - 1;
    if (view->equipment.nAllId >= 0 || page == nullptr || slotIndex < 0 ||
        slotIndex >= static_cast<int>(page->categoryButton.size())) {
        return;
    }
    CEquipmentButton* slot = page->categoryButton[static_cast<std::size_t>(slotIndex)].Get();
    // The slot is compared with the old value because it has not been refreshed yet. When the slot
    // is itself the shown view, it already carries the change and is skipped.
    if (slot != nullptr && slot != view && slot->GetObject().ActiveSelf() && slot->equipment.nAllId == previousAllId) {
        slot->Show(manager, view->equipment);
        slot->bIsEquip = true;
    }
}

void CEquipPopup::ClickLockButton() {
    CEquipmentButton* view = currentEqip.Get();
    if (view == nullptr) {
        return;
    }
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_UI_TOUCH);
    CEquipment& item = view->equipment;
    // The old value and the old state are both read before the item is written: the new value is
    // worked out from them, and Store searches by the old value.
    const int previous = item.nAllId;
    const int oldState = item.nNewItem;
    // Any state other than locked turns into locked, a new item's included. Unlocking always gives
    // ITEM_PLAIN, so the new mark does not come back.
    const int newState = oldState == ITEM_LOCKED ? ITEM_PLAIN : ITEM_LOCKED;
    SetLockSprite(newState == ITEM_LOCKED);
    // The state is held twice, in nNewItem and inside nAllId, and the two must change together.
    // The list is saved only after Store has put the new value into it.
    item.nNewItem = newState;
    item.nAllId = SwitchedLockValue(previous, oldState, newState);
    view->SetLockImage();
    Store(previous, true);
    CEquipManager::Instance(GetWorld()).SaveIdList();
}

bool CEquipPopup::IsUpgradeAble() {
    CEquipmentButton* view = currentEqip.Get();
    if (view == nullptr) {
        return false;
    }
    engine::World& world = GetWorld();
    const core::CGameManager& game = core::CGameManager::Instance(world);
    Resources& resources = Resources::Instance(world);
    const CEquipment& item = view->equipment;
    const int category = static_cast<int>(item.myCategory);
    const int needGold = game.GetNeedRFMoney(item.nLevel, item.nRare, category);
    const int needStone = game.GetNeedRFStone(item.nLevel, item.nRare, category);
    // A level the cost table does not price cannot be paid for.
    const bool able = needGold >= 0 && needStone >= 0 && resources.GetResources(Resources::E_MONEY, 0) >= needGold &&
                      resources.GetResources(Resources::E_REINFORCE_STONE, category) >= needStone;
    if (!able) {
        // A failed check also refreshes the view's upgrade mark, so calling this is more than a
        // question.
        view->SetUpgradableObject();
    }
    return able;
}

void CEquipPopup::UpgradeButtonChk() {
    if (engine::Button* upgrade = upgradeBtn.Get()) {
        upgrade->SetInteractable(IsUpgradeAble());
    }
}

void CEquipPopup::UpgradeItem() {
    engine::World& world = GetWorld();
    core::CSoundManager& sound = core::CSoundManager::Instance(world);
    CEquipmentButton* view = currentEqip.Get();
    // The button is only pressable while the upgrade can be paid; a press that slips through pays nothing.
    if (view == nullptr || view->equipment.nLevel >= view->equipment.nMaxLevel || !IsUpgradeAble()) {
        sound.PlayEffectSound(core::KDefine::SFP_UI_TOUCHFAIL);
        UpgradeButtonChk();
        return;
    }
    sound.PlayUniqueEffectSound(core::KDefine::SFP_UI_ENHANCE);
    core::CGameManager& game = core::CGameManager::Instance(world);
    CEquipManager& manager = CEquipManager::Instance(world);
    CEquipment& item = view->equipment;
    const int previous = item.nAllId;
    const int index = manager.FindEquipId(previous);
    if (index >= 0) {
        // The sign comes from the owned list's entry, negative for a worn item, and is handed to
        // EquipUpgrade along with the costs.
        const int sign = manager.GetOwnedId(index) < 0 ? -1 : 1;
        const int category = static_cast<int>(item.myCategory);
        // Both costs are looked up before EquipUpgrade, because they depend on the current level:
        // going from level 4 to 5 costs what the table gives for level 4.
        const int money = game.GetNeedRFMoney(item.nLevel, item.nRare, category);
        const int stones = game.GetNeedRFStone(item.nLevel, item.nRare, category);
        item.EquipUpgrade(sign, money, stones, category, Resources::Instance(world), game);
        view->SetLevelText();
        view->SetLockImage();
    }
    // The order matters from here: the item's stats are rebuilt for its new level, Store passes
    // that item on to the worn copy, the hero's totals are recalculated, and only then does
    // TextUpdate read them.
    item.InitStatus(manager.tables, manager.Texts());
    Store(previous, true);
    manager.RecalculateStat();
    CEquipScrollView* page = manager.scrollView.Get();
    if (page != nullptr) {
        page->TextUpdate();
    }
    manager.SaveIdList();
    view->OpenPopup(false);
    game.AddDailyQuestKeyAmount(kDailyUpgrade, 1, true);
    // The gold and stones left may no longer pay for the other worn items' next levels.
    if (page != nullptr) {
        for (engine::Handle<CEquipmentButton>& slot : page->categoryButton) {
            if (CEquipmentButton* worn = slot.Get(); worn != nullptr && worn->GetObject().ActiveSelf()) {
                worn->SetUpgradableObject();
            }
        }
    }
    UpgradeButtonChk();
}

void CEquipPopup::PlaceActionButton(engine::Button* button, const char* key, glm::vec2& originPoint, bool& bIsFirst) {
    if (button == nullptr) {
        return;
    }
    // Despite its name, bIsFirst is true once the original place has been recorded. It must be
    // taken before the PlaceAt below first moves the button, or the moved place would be
    // remembered as the original one.
    if (!bIsFirst) {
        originPoint = AnchoredOf(button);
        bIsFirst = true;
    }
    if (auto* caption = button->GetObject().GetInChildren<engine::Label>(true)) {
        caption->SetText(core::CGameManager::Instance(GetWorld()).GetLocalize(key, true));
    }
    const CEquipmentButton* view = currentEqip.Get();
    const bool below = view != nullptr && view->equipment.nLevel < view->equipment.nMaxLevel;
    engine::Object* place = buttonPoint.Get();
    auto* placeRect = place != nullptr ? place->Get<engine::RectTransform>() : nullptr;
    // Below the last level the button stands at its own place. At the last level, or with no item
    // shown, it moves to buttonPoint, unless the template has none.
    PlaceAt(button, below || placeRect == nullptr ? originPoint : placeRect->AnchoredPosition());
}

// ---- The bag item's popup ----

void CEquipmentNormalPopup::Describe(engine::Schema<CEquipmentNormalPopup>& schema) {
    schema.Base<CEquipPopup>();
    schema.Field("eqipButton", &CEquipmentNormalPopup::eqipButton);
    schema.Operation("EquipmentEquip", &CEquipmentNormalPopup::EquipmentEquip);
}

void CEquipmentNormalPopup::OnEnable() {
    // Records the button's place if the popup is enabled before its first fill; otherwise
    // PlaceActionButton does it. The shared flag lets only the first of the two count.
    if (!bIsFirst && eqipButton) {
        originPoint = AnchoredOf(eqipButton.Get());
        bIsFirst = true;
    }
}

void CEquipmentNormalPopup::DynamicPopupSetting(CEquipmentButton& eqip, bool IsSound) {
    // The base call comes first because it sets currentEqip, from which PlaceActionButton reads
    // the level.
    CEquipPopup::DynamicPopupSetting(eqip, IsSound);
    PlaceActionButton(eqipButton.Get(), "EQUIP", originPoint, bIsFirst);
}

void CEquipmentNormalPopup::DisAppear() {
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_UI_POPUP_CLOSE);
    core::CPopupManager::Instance(GetWorld()).ExitPopup(core::KDefine::POPUP_EQUIPMENTNORMAL);
}

void CEquipmentNormalPopup::EquipmentEquip() {
    CEquipmentButton* view = currentEqip.Get();
    if (view == nullptr) {
        return;
    }
    CEquipManager& manager = CEquipManager::Instance(GetWorld());
    view->bIsEquip = true;
    manager.Equip(view->equipment.nAllId, true);
    manager.SaveIdList();
    // Closing comes last, after the change is saved, since hiding the popup empties currentEqip.
    DisAppear();
}

// ---- The worn item's popup ----

void CEquipmentEquipPopup::Describe(engine::Schema<CEquipmentEquipPopup>& schema) {
    schema.Base<CEquipPopup>();
    schema.Field("disArmButton", &CEquipmentEquipPopup::disArmButton);
    schema.Operation("DisArm", &CEquipmentEquipPopup::DisArm);
}

void CEquipmentEquipPopup::OnEnable() {
    if (!bIsFirst && disArmButton) {
        originPoint = AnchoredOf(disArmButton.Get());
        bIsFirst = true;
    }
}

void CEquipmentEquipPopup::DynamicPopupSetting(CEquipmentButton& eqip, bool IsSound) {
    // As in the bag item's popup, the base must fill currentEqip before the button is placed.
    CEquipPopup::DynamicPopupSetting(eqip, IsSound);
    PlaceActionButton(disArmButton.Get(), "DISARM", originPoint, bIsFirst);
}

// A worn item's value is negative: its state digit counts the other way.
int CEquipmentEquipPopup::SwitchedLockValue(int allId, int oldState, int newState) const {
    return LockedWornValue(allId, oldState, newState);
}

void CEquipmentEquipPopup::DisAppear() {
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_UI_POPUP_CLOSE);
    core::CPopupManager::Instance(GetWorld()).ExitPopup(core::KDefine::POPUP_EQUIPMENTEQUIP);
}

void CEquipmentEquipPopup::DisArm() {
    CEquipmentButton* view = currentEqip.Get();
    if (view == nullptr) {
        return;
    }
    CEquipManager& manager = CEquipManager::Instance(GetWorld());
    view->bIsEquip = false;
    // The item is named by its category and not by its packed value, as the page has one slot for
    // each category.
    manager.DisArm(view->equipment.myCategory, true);
    manager.SaveIdList();
    DisAppear();
}

}  // namespace equipment
