#pragma once
// An item view: one owned or dropped item shown in its grade's frame, with its picture, level and lock
// mark, pooled by name ("EquipmentItem") and reused by every list that shows items. The view keeps its own
// decoded copy of the item; what is worn never depends on it.
//
// Touching it opens the item's details: the equip popup for a bag item, the unequip popup for a worn one.
// The result screen shows items with the button switched off.

#include <memory>
#include <vector>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "equipment/equipment.h"

namespace engine {
class Button;
class Label;
class UiImage;
struct Sprite;
}  // namespace engine

namespace equipment {

class CEquipManager;

/// Whether a worn item's upgrade arrow shows: the item is worn, below its level cap, and the player holds the
/// gold and the stones of its category that its next level costs.
bool IsArrowShown(const CEquipment& item, int gold, int stones, int needGold, int needStones);

/// The level as an item shows it: "+" and the level, or a blank for level 0 or less.
std::string LevelText(int level);

class CEquipmentButton : public engine::Component {
public:
    static void Describe(engine::Schema<CEquipmentButton>& schema);

    /// Shows an item decoded by the equipment manager.
    void Show(const CEquipManager& manager, const CEquipment& item);
    /// The picture of a packed item, turned as the catalogue says; the view takes the sprite's name.
    void SetEquipmentSprite(const CEquipManager& manager, int id);
    void SetLevelText();
    void SetLockImage();
    /// The red dot of an item the player has not looked at yet; only the equipment page shows it.
    void SetNewMark(bool shown);
    /// Enables the button or not, tinting the picture and frame with the grey rgb/255.
    void SetInteractable(float rgb, bool interact);
    void SetChkButton(bool flag);
    /// The arrow over a worn item below its level cap whose next level the player can pay: it rises and
    /// fades once a second, over and over. Hidden on any other item.
    void SetUpgradableObject();

    /// The button itself, looked up on the object when not set.
    engine::Button* MyButton();

    /// The touch: opens the item's detail popup, or, while the disassembly or evolution list is up, leaves
    /// the item to that list's choice. The upgrade calls it again without the sound to refill the popup.
    virtual void OpenPopup(bool IsSound);
    /// Fills the worn or the bag item's detail popup for this item and shows it.
    void OpenEquipPopup(bool IsSound);

    bool bIsEquip = false;
    CEquipment equipment;
    bool bIsCheck = false;
    engine::Handle<engine::Object> chkBox;
    engine::Handle<engine::UiImage> equipmentImage;
    engine::Handle<engine::UiImage> gradeImage;
    engine::Handle<engine::Object> equipmentEquipText;
    engine::Handle<engine::Object> lockImage;
    engine::Handle<engine::Label> lvText;
    engine::Handle<engine::Button> myButton;
    /// The upgrade arrow, set in the template; hidden until the item is worn and its next level affordable.
    engine::Handle<engine::UiImage> upgradableObject;
    /// The frames of grades 1 to 6.
    std::vector<std::shared_ptr<const engine::Sprite>> frameSprites;

private:
    void OnCreate() override;
    void OnDisable() override;
    void LookUp();
    /// Stops the arrow's rise and fade, puts it back in place and hides it.
    void StopArrow();
};

}  // namespace equipment
