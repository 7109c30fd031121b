/*
 * Fills the stone popup each time it is enabled: Fill reads the count of each kind, shows or hides
 * its entry, and hands the number shown to FitPanel, which sizes the panel to the rows they take.
 */
#include "equipment/inventory_popup.h"

#include <algorithm>
#include <string>

#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "core/sound_manager.h"
#include "engine/scene/object.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "playerdata/player_resource_manager.h"

namespace equipment {

std::string StoneAmountText(int count) {
    return "x" + std::to_string(count);
}

void CInventoryPopup::Describe(engine::Schema<CInventoryPopup>& schema) {
    schema.Field("itemLayout", &CInventoryPopup::itemLayout);
    schema.Field("itemAmounts", &CInventoryPopup::itemAmounts);
    schema.Field("emptyNotice", &CInventoryPopup::emptyNotice);
    schema.Field("panel", &CInventoryPopup::panel);
    schema.Field("fChromeHeight", &CInventoryPopup::fChromeHeight);
    schema.Field("fEmptyHeight", &CInventoryPopup::fEmptyHeight);
    schema.Operation("ClickExitButton", &CInventoryPopup::ClickExitButton);
}

void CInventoryPopup::OnEnable() {
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_UI_TOUCH);
    Fill();
}

void CInventoryPopup::Fill() {
    auto& resources = playerdata::CPlayerResourceManager::Instance(GetWorld());
    engine::Object* layout = itemLayout.Get();
    int shown = 0;
    for (std::size_t i = 0; i < itemAmounts.size(); ++i) {
        engine::Label* amount = itemAmounts[i].Get();
        // A missing label skips its kind without shifting the others, because the index i still
        // stands for stone kind i + 1.
        if (amount == nullptr) {
            continue;
        }
        // Stone kinds are the categories, 1 to 6.
        const int count =
            resources.GetResources(playerdata::CPlayerResourceManager::E_REINFORCE_STONE, static_cast<int>(i) + 1);
        // The entry to hide is the grid's child at this index, else the label's parent, else the
        // label's own object.
        engine::Object* entry = layout != nullptr ? layout->Child(static_cast<int>(i)) : nullptr;
        if (entry == nullptr) {
            entry = amount->GetObject().Parent();
        }
        if (entry == nullptr) {
            entry = &amount->GetObject();
        }
        if (count <= 0) {
            entry->SetActive(false);
            continue;
        }
        amount->SetText(StoneAmountText(count));
        // The popup is reused, so an entry hidden at an earlier showing has to be switched on
        // again.
        entry->SetActive(true);
        ++shown;
    }
    if (engine::Object* notice = emptyNotice.Get()) {
        notice->SetActive(shown == 0);
    }
    FitPanel(shown);
}

void CInventoryPopup::FitPanel(int shown) {
    engine::RectTransform* frame = panel.Get();
    const engine::Object* layout = itemLayout.Get();
    const auto* grid = layout != nullptr ? layout->Get<engine::GridLayout>() : nullptr;
    if (frame == nullptr || grid == nullptr) {
        return;
    }
    // With nothing shown the row formula would give rows = 0 and a negative spacing term, so the
    // fixed height is used instead.
    float content = fEmptyHeight;
    if (shown > 0) {
        // At least one column, so the division below never divides by zero.
        const int columns = std::max(1, grid->Columns());
        // Rounds up: 4 entries in 3 columns give (4 + 2) / 3 = 2 rows. With cells 100 high and
        // spacing 10, the content is 2 × 100 + 10 = 210.
        const int rows = (shown + columns - 1) / columns;
        content = static_cast<float>(rows) * grid->CellSize().y + static_cast<float>(rows - 1) * grid->Spacing().y;
    }
    frame->SetSizeDelta({frame->SizeDelta().x, fChromeHeight + content});
}

void CInventoryPopup::ClickExitButton() {
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_UI_POPUP_CLOSE);
    core::CPopupManager::Instance(GetWorld()).ExitPopup(core::KDefine::POPUP_INVENTORY);
}

}  // namespace equipment
