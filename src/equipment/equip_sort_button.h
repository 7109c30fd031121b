#pragma once
// The bag's sort switch on the equipment page: each press turns the order between by category and by grade
// (from the highest), shows the order now in use, sorts the bag and remembers the choice for the player.

#include <string>
#include <vector>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "equipment/equip_manager.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace equipment {

class CEquipSortButton : public engine::Component {
public:
    static void Describe(engine::Schema<CEquipSortButton>& schema);

    /// The press: the other order, its caption, the bag sorted, the choice saved.
    void SortEquipment();
    /// Sorts by `state` without switching the order in use or saving it.
    void SortEquipment(EBtnState state);
    /// Sorts by the order in use: after an item is put on or taken off.
    void CurrentSortEquipment();
    /// The caption of the order in use.
    void TextSet();

    /// The button pressed; looked up on this object when not set.
    engine::Handle<engine::Button> myButton;
    engine::Handle<engine::Label> sortText;
    /// The caption keys of the two orders, index = the order (by category 0, by grade 1).
    std::vector<std::string> btnStringList;

private:
    void OnCreate() override;
    void Sort(EBtnState state);
};

}  // namespace equipment
