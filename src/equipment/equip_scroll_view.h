#pragma once
// The equipment page of the lobby: the hero with the weapon he holds, six slots (weapon, armour, shoes, helmet,
// necklace, ring) showing what is worn, the bag below them, and the attack, HP and defence labels, which count
// step by step to their new values whenever what is worn changes. The page only shows: the owned list and
// the equipped set are the equipment manager's, which calls the slot operations as it equips and unequips.
//
// Every time the page is shown it builds its slots and the bag afresh once the owned list has loaded; the
// lobby's pager closes it when another page is shown, which gives the slot and bag views back to their pools.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "equipment/packed_item.h"

namespace engine {
class Button;
class Label;
class Object;
class UiImage;
}  // namespace engine

namespace equipment {

class CEquipment;
class CEquipmentButton;
class CEquipSortButton;

/// One step of a stat label's count toward its target: max(1, the larger of target and origin / 40), so
/// that any change between non-negative values takes at most 79 frames.
int CountUpStep(int origin, int target);

class CEquipScrollView : public engine::Component {
public:
    static void Describe(engine::Schema<CEquipScrollView>& schema);

    /// Builds the slots and the bag once the owned list and the language are known.
    engine::Routine SetWindow();
    /// Closes the page: with `erase` the owned items lose their new marks; the slot views go back.
    void DisableInit(bool erase);
    void EquipObjectPush();
    /// Shows an equipped item in the slot of its category.
    void MoveEquipEquipment(EEquipmentCategory category, const CEquipment& item);
    /// Hides the slot of a category (1 to 6; others are ignored).
    void DisArmSetting(EEquipmentCategory category);
    /// The attack, HP and defence labels toward the hero's current stats: at once while the page is
    /// hidden, else counted up (a run already counting stops at its next step and starts again).
    void TextUpdate();
    /// The hero holds the weapon drawn at `spritePath`, or none for an empty path.
    void CharacterEquipWeapon(const std::string& spritePath);
    /// Re-sorts and rebuilds the bag in the current sort order.
    void EquipSort();
    void OnClickInventoryButton();
    /// Keeps the first callback only; the new-item badge of the lobby's tab bar.
    void SetAction(std::function<void()> act);
    void OnNewEquipIcon();

    /// The slot views, index = category - 1; empty until the page is built.
    std::vector<engine::Handle<CEquipmentButton>> categoryButton;
    /// Where each category's slot sits.
    std::vector<engine::Handle<engine::Object>> categoryPoint;
    /// The bag's content: its item views are its children.
    engine::Handle<engine::Object> equipments;
    engine::Handle<engine::UiImage> weaponImage;
    engine::Handle<engine::Label> atkText;
    engine::Handle<engine::Label> hpText;
    engine::Handle<engine::Label> defText;
    bool bIsOpend = false;
    engine::Handle<engine::Button> deleteButton;
    engine::Handle<engine::Button> sortButton;
    engine::Handle<engine::Button> statButton;
    bool bIsLock = false;
    int nBreakCount = 3;
    bool bIsBreak = false;
    bool bIsEnable = false;
    std::function<void()> action;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void FitHeight();
    /// The sort switch on the sort button, if the page has one.
    CEquipSortButton* SortButton() const;
    engine::Routine CountUp(engine::Handle<engine::Label> label, int target);
    engine::Routine ChkBreak();
    void StartCountUps();
    void StopEverything();

    engine::RoutineId building_;
    std::vector<engine::RoutineId> counting_;
};

}  // namespace equipment
