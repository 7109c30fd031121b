#pragma once
// The equipment page as the lobby lays it out, in a game with the small equipment tables: six slots, the bag,
// the three stat labels, the sort switch and the hero's weapon, with the shipped item templates and stand-in
// sprites (every sprite path loads as a sprite of that name). Tweens run, so that the views' motion shows.

#include <string>
#include <utility>
#include <vector>

#include "../lobby/shipped.h"
#include "core/game_manager.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register.h"
#include "equip_fixture.h"
#include "equipment/equip_scroll_view.h"
#include "equipment/equip_sort_button.h"
#include "equipment/equipment_button.h"
#include "run/player_manager.h"
#include "run/register.h"

namespace testing_game {

class EquipPage : public EquipFixture {
protected:
    using CEquipManager = equipment::CEquipManager;
    using CEquipScrollView = equipment::CEquipScrollView;
    using EEquipmentCategory = equipment::EEquipmentCategory;

    EquipPage() {
        world.Install<engine::TweenSystem>(world);
        engine::RegisterUiComponents(registry);
        run::RegisterRunComponents(registry);
        // Every sprite path loads as a stand-in sprite of that name.
        resources.AddKind<engine::Sprite>("sprite", [](engine::Resources&, const std::string& path) {
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->path = path;
            return std::shared_ptr<const engine::Sprite>(sprite);
        });
        for (const char* path : {"Prefabs/Equipments/EquipmentItem.json", "Prefabs/Equipments/EquipScrollItem.json"}) {
            WriteAsset(path, testing_game::Shipped(path));
        }
    }

    /// The page as the lobby lays it out, shown: slots, the bag, the three labels and the hero's weapon.
    CEquipScrollView& ShowPage() {
        // Laid out under a hidden holder, then shown, as a page of the lobby is.
        engine::Object& holder = world.CreateObject("Screens");
        holder.SetActive(false);
        engine::Object& page = world.CreateObject("EquipmentPage", &holder);
        page.Add<engine::RectTransform>().SetSizeDelta({720, 1280});
        engine::Object& area = world.CreateObject("Viewport", &page);
        area.Add<engine::RectTransform>();
        auto& view = page.Add<CEquipScrollView>();
        for (int i = 0; i < 6; ++i) {
            engine::Object& point = world.CreateObject("Slot" + std::to_string(i + 1), &page);
            point.Add<engine::RectTransform>();
            view.categoryPoint.emplace_back(&point);
        }
        engine::Object& bag = world.CreateObject("EquipMentsInScrollView", &area);
        bag.Add<engine::RectTransform>().SetSizeDelta({600, 0});
        auto& grid = bag.Add<engine::GridLayout>();
        grid.SetColumns(5);
        grid.SetCellSize({100, 100});
        view.equipments = &bag;
        for (auto* field : {&view.atkText, &view.hpText, &view.defText}) {
            engine::Object& text = world.CreateObject("Stat", &page);
            text.Add<engine::RectTransform>();
            auto& label = text.Add<engine::Label>();
            label.SetText("0");
            *field = &label;
        }
        engine::Object& sortObject = world.CreateObject("SortBtn", &page);
        sortObject.Add<engine::RectTransform>();
        view.sortButton = &sortObject.Add<engine::Button>();
        auto& sort = sortObject.Add<equipment::CEquipSortButton>();
        sort.btnStringList = {"SORT_CATEGORY", "SORT_GRADE"};
        sort.sortText = &sortObject.Add<engine::Label>();
        sortSwitch = &sort;
        engine::Object& weapon = world.CreateObject("Weapon", &page);
        weapon.Add<engine::RectTransform>();
        view.weaponImage = &weapon.Add<engine::UiImage>();
        holder.SetActive(true);
        Frames(2);
        return view;
    }
    /// The bag's shown item views, by their items.
    std::vector<int> Bag(const CEquipScrollView& view) {
        std::vector<int> items;
        for (engine::Object* child : view.equipments->Children()) {
            if (child->ActiveSelf()) {
                items.push_back(child->Get<equipment::CEquipmentButton>()->equipment.nAllId);
            }
        }
        return items;
    }
    /// The item a slot shows, or 0 when the slot is hidden.
    int Slot(const CEquipScrollView& view, EEquipmentCategory category) {
        const auto* button = view.categoryButton.at(static_cast<std::size_t>(category) - 1).Get();
        return button != nullptr && button->GetObject().ActiveSelf() ? button->equipment.nAllId : 0;
    }
    std::string Label(const engine::Handle<engine::Label>& label) { return label->Text(); }
    equipment::CEquipSortButton* sortSwitch = nullptr;
    run::stPlayerStat& Stats() { return run::CPlayerManager::Instance(world).playerStat; }
    /// The game started with these items owned, once the manager has loaded its own list.
    CEquipManager& Owning(std::vector<int> items, const std::string& localize = "") {
        WriteGameTables();
        WriteEquipTables();
        if (!localize.empty()) {
            WriteAsset("CSV/LocalizeTable.csv", localize);
        }
        StartGame().SetUserId("user1");
        core::CGameManager::Instance(world).localizeString = "_EN";
        CEquipManager& manager = CEquipManager::Instance(world);
        manager.LoadES3IdList();
        Frames(2);
        EXPECT_TRUE(manager.bIsTestLoadEnd);
        manager.ownedIdList = std::move(items);
        return manager;
    }
};

}  // namespace testing_game
