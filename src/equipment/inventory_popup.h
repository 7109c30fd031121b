#pragma once
// The stone bag: how many reinforce stones of each kind the player holds, one entry per kind in category
// order (weapon, armour, shoes, helmet, necklace, ring). Kinds the player has none of are left out; with no
// stone at all a line says so. Opened from the equipment page; made once by the popup manager and shown
// again each time, filled anew at every showing.

#include <string>
#include <vector>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Label;
class Object;
class RectTransform;
}  // namespace engine

namespace equipment {

/// The amount an entry shows: "x" and the count.
std::string StoneAmountText(int count);

class CInventoryPopup : public engine::Component {
public:
    static void Describe(engine::Schema<CInventoryPopup>& schema);

    /// The close button: the closing sound, then the popup hides.
    void ClickExitButton();

    /// The grid whose children are the entries, one per stone kind in category order.
    engine::Handle<engine::Object> itemLayout;
    /// The amount text of each entry, in the same order.
    std::vector<engine::Handle<engine::Label>> itemAmounts;
    /// Shown instead of the grid while the player holds no stone at all.
    engine::Handle<engine::Object> emptyNotice;
    /// The panel, fitted to the rows of entries shown (or to the empty line): its height is `fChromeHeight`
    /// (title, margins) plus the rows' height, or plus `fEmptyHeight`. Left as it is when not set.
    engine::Handle<engine::RectTransform> panel;
    float fChromeHeight = 180.0f;
    float fEmptyHeight = 380.0f;

private:
    void OnEnable() override;
    void Fill();
    void FitPanel(int shown);
};

}  // namespace equipment
