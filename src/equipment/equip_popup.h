#pragma once
// The detail popups of an item on the equipment page: its picture in its grade's frame, its name and level
// in the grade's colour, the grade and category, the flavour line, the stat and option lines, the stones and
// gold the next level costs with the upgrade button, the lock switch and a button that puts the item on or
// takes it off. A bag item opens the equip popup, a worn one the unequip popup; both are made once by the
// popup manager and filled by the item view that was touched.
//
// The popup works on the touched view's copy of the item and carries every change (a level, the lock, the
// new mark switched off) to the owned list and, for a worn item, to the manager's copy in the equipped set,
// so that what is saved, what is shown and what counts toward the hero's stats stay one item.

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "core/popup.h"
#include "engine/content/schema.h"
#include "engine/scene/handle.h"

namespace engine {
class Button;
class Label;
class Object;
class UiImage;
struct Sprite;
}  // namespace engine

namespace equipment {

class CEquipmentButton;

/// The packed value after the lock switch: the state digit goes from `oldState` to `newState` on a bag
/// item's positive value.
int LockedValue(int allId, int oldState, int newState);
/// The same on a worn item's negative value.
int LockedWornValue(int allId, int oldState, int newState);

class CEquipPopup : public core::CPopup {
public:
    static void Describe(engine::Schema<CEquipPopup>& schema);

    /// Fills the popup for an item view; with `IsSound` it plays the opening sound.
    virtual void DynamicPopupSetting(CEquipmentButton& eqip, bool IsSound);
    /// Locks the shown item, or unlocks it; nothing while no item is shown.
    virtual void ClickLockButton();
    /// Raises the shown item one level for gold and its category's stones.
    void UpgradeItem();
    /// The player holds the gold and the stones for the item's next level.
    bool IsUpgradeAble();
    /// The upgrade button can be pressed exactly while the upgrade can be paid.
    void UpgradeButtonChk();
    void CheckStatText(CEquipmentButton& eqip);
    void CheckOptionInfo();

    engine::Handle<engine::UiImage> iconImage;
    engine::Handle<engine::UiImage> iconEquipImage;
    /// The item's frame, by grade from `frameSprites`.
    engine::Handle<engine::UiImage> frameImage;
    std::vector<std::shared_ptr<const engine::Sprite>> frameSprites;
    /// The lock button's picture: [0] locked, [1] unlocked.
    std::vector<std::shared_ptr<const engine::Sprite>> lockImageList;
    engine::Handle<engine::Label> nameText;
    engine::Handle<engine::Label> statText;
    engine::Handle<engine::Label> etcStatText;
    engine::Handle<engine::Label> optionInfo1;
    engine::Handle<engine::Label> optionInfo2;
    engine::Handle<engine::Label> rareText;
    engine::Handle<engine::Label> catergoryText;
    engine::Handle<engine::Label> needRFText;
    engine::Handle<engine::Label> tmiText;
    engine::Handle<engine::Label> upgradeText;
    engine::Handle<engine::Label> upgradeMoneyText;
    /// Where the upgrade button stands: the action button's place once the item is at its last level.
    engine::Handle<engine::Object> buttonPoint;
    engine::Handle<engine::Object> texts;
    engine::Handle<engine::Button> upgradeBtn;
    engine::Handle<engine::Button> lockBtn;
    /// The view of the item shown; empty while the popup is hidden.
    engine::Handle<CEquipmentButton> currentEqip;
    /// Where the two option lines stand in the template.
    glm::vec2 option1Point{0.0f};
    glm::vec2 option2Point{0.0f};

protected:
    void OnCreate() override;
    void OnDisable() override;
    /// The packed value after the lock switch, for the kind of item this popup shows.
    virtual int SwitchedLockValue(int allId, int oldState, int newState) const;
    /// The equip or unequip button: its caption and its place, which moves to the upgrade button's at the
    /// item's last level.
    void PlaceActionButton(engine::Button* button, const char* key, glm::vec2& originPoint, bool& bIsFirst);

private:
    void SetLockSprite(bool locked);
    /// Hands a changed item to the owned list (found by its value before the change) and, when worn, to
    /// the equipped set.
    void Store(int previousAllId, bool cloud);
    /// A worn item's change reaches the equipped set's copy and the page's slot.
    void ReachWorn(int previousAllId);
};

/// The popup of an item in the bag: its button puts the item on.
class CEquipmentNormalPopup : public CEquipPopup {
public:
    static void Describe(engine::Schema<CEquipmentNormalPopup>& schema);

    void DynamicPopupSetting(CEquipmentButton& eqip, bool IsSound) override;
    void DisAppear() override;
    void EquipmentEquip();

    engine::Handle<engine::Button> eqipButton;
    glm::vec2 originPoint{0.0f};
    bool bIsFirst = false;

private:
    void OnEnable() override;
};

/// The popup of a worn item: its button takes the item off.
class CEquipmentEquipPopup : public CEquipPopup {
public:
    static void Describe(engine::Schema<CEquipmentEquipPopup>& schema);

    void DynamicPopupSetting(CEquipmentButton& eqip, bool IsSound) override;
    void DisAppear() override;
    void DisArm();

    engine::Handle<engine::Button> disArmButton;
    glm::vec2 originPoint{0.0f};
    bool bIsFirst = false;

protected:
    int SwitchedLockValue(int allId, int oldState, int newState) const override;

private:
    void OnEnable() override;
};

}  // namespace equipment
