// The equipment manager's part in the run's drops and in item views.

#include <fmt/format.h>

#include "core/function.h"
#include "core/game_manager.h"
#include "core/kdefine.h"
#include "core/resource_manager.h"
#include "engine/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "equipment/equip_manager.h"
#include "equipment/equip_scroll_view.h"
#include "equipment/equipment_button.h"
#include "run/magnetic.h"

namespace equipment {

namespace {

/// Weapons are drawn on the diagonal with the grip at the lower left: nudged so the blade sits in the middle.
constexpr glm::vec2 kWeaponPictureOffset{0.1f, -0.1f};
constexpr float kEquipmentArrival = 0.3f;
// The bag's content is never shorter than this, and the page scrolls this much further below it.
constexpr float kBagLeastHeight = 300.0f;
constexpr float kPageBelowBag = 800.0f;

}  // namespace

engine::Object* CEquipManager::DropCreateEquipment(glm::vec3 position, int grade) {
    // A grade below 1 skips the pick and so uses up no random number. Grades that are too high are
    // caught by the next check.
    const int catalogueId = grade >= 1 ? PickCatalogueId() : -1;
    if (catalogueId < 0 || !IsKnownGrade(grade)) {
        engine::log::Warning(
            "{}", fmt::format("no equipment drop of grade {} from {} catalogue rows", grade, tables.catalogue.size()));
        return nullptr;
    }
    // Drawn in separate statements so that the first draw is surely the first option's.
    const int roll1 = GetStatistic();
    const int roll2 = GetStatistic();
    const int id = MakeNewItem(grade, catalogueId, roll1, roll2);
    core::CGameManager& game = core::CGameManager::Instance(GetWorld());
    engine::Object* drop = game.GetObject("DropItem", run::CMagnetic::PoolPath(run::EDropItem::E_EQUIPMENT));
    if (drop == nullptr) {
        return nullptr;
    }
    drop->SetName("DropItem");
    drop->SetPosition(position);
    auto* magnet = drop->Get<run::CMagnetic>();
    if (magnet == nullptr) {
        return drop;
    }
    magnet->type = run::EDropItem::E_EQUIPMENT;
    // The drop carries the packed item; nothing is added to the owned list here, so an item whose
    // drop cannot be made is simply gone.
    magnet->equipId = id;
    magnet->fInVisibleDistance = kEquipmentArrival;
    if (engine::SpriteRenderer* picture = magnet->dropSprite.Get()) {
        const std::string path = GetEquipmetSpritePath(catalogueId, grade);
        // An item without a path clears the picture, so a drop from the pool does not keep the one
        // it showed before.
        picture->SetSprite(path.empty() ? nullptr : core::CResourceManager::Instance(GetWorld()).GetSpriteForKey(path));
        engine::Object& art = picture->GetObject();
        art.SetLocalRotation(GetEquipmentSpriteAngle(catalogueId));
        const bool weapon = DecodeItem(id).category == static_cast<int>(EEquipmentCategory::E_WEAPON);
        const glm::vec2 offset = weapon ? kWeaponPictureOffset : glm::vec2(0.0f);
        // The offset is written for other items too, as zero, because the pooled object may still
        // have a weapon's nudge. The depth is kept as it was.
        art.SetLocalPosition({offset.x, offset.y, art.LocalPosition().z});
    }
    if (engine::Label* label = magnet->label.Get()) {
        // Grade 1 reads index 0; the check at the top has already turned away grades that would
        // fall outside.
        const std::string gradeName = game.GetLocalize(gradeList[static_cast<std::size_t>(grade - 1)], true);
        // The grade's colour goes into the text itself, so the label's own colour is set back to
        // white.
        label->SetColor({1, 1, 1, 1});
        label->SetText(core::Function::GetIncludedHexColorString(core::Function::GetColorToRare(grade),
                                                                 gradeName + " " + GetEquipName(catalogueId)));
        label->GetObject().Parent()->SetActive(true);
    }
    return drop;
}

// The kind is ignored: every view is filled the same way.
void CEquipManager::SplitIdAndSetting(int id, CEquipmentButton& view, const std::string& /*kind*/) {
    view.Show(*this, MakeEquipment(id));
}

void CEquipManager::SortedEquipment(int type, int descending) {
    if (ownedIdList.empty()) {
        return;
    }
    IdListSort(type, descending);
    SetEquipmentListSort();
}

void CEquipManager::SortByCurrentState() {
    if (currentState == EBTNSTATE_CATEGORY) {
        SortedEquipment(E_CATEGORYID, 1);
    } else {
        // -1 puts the highest grade first, while categories run upwards with 1.
        SortedEquipment(E_RARE, -1);
    }
}

// Slots and bag are both emptied first, since AddEquip only fills and would otherwise show bag
// items twice.
void CEquipManager::EquipListViewSetting() {
    currentEquipments.CurrentEquipmentClear();
    if (engine::Object* bag = equipmentsParent.Get()) {
        EquipListViewClear(*bag);
    }
    if (currentState == EBTNSTATE_CATEGORY) {
        IdListSort(E_CATEGORYID, 1);
    } else {
        IdListSort(E_RARE, -1);
    }
    // Walks a copy, so the loop holds even if the list changes while items are being shown.
    for (const int id : std::vector<int>(ownedIdList)) {
        AddEquip(id);
    }
    // Once after the loop, because AddEquip changes slots without touching the stats.
    RecalculateStat();
    if (CEquipScrollView* view = scrollView.Get()) {
        const auto& weapon = currentEquipments.weaponEquipment;
        view->CharacterEquipWeapon(weapon ? GetEquipmetSpritePath(weapon->GetCSVId(), weapon->nRare) : "");
    }
}

engine::Object* CEquipManager::TakeBagView(int id) {
    engine::Object* bag = equipmentsParent.Get();
    if (bag == nullptr) {
        return nullptr;
    }
    engine::Object* view = core::CGameManager::Instance(GetWorld())
                               .GetObject(core::KDefine::ITEM_EQUIPMENT, core::KDefine::PREFAB_EQUIPMENTITEM, bag);
    auto* button = view != nullptr ? view->Get<CEquipmentButton>() : nullptr;
    if (button == nullptr) {
        // A view without the button component is returned as the pool gave it, with no item on it.
        return view;
    }
    view->SetLocalScale({1, 1, 1});
    // The result screen shows the same views with their buttons off: in the bag every item can be opened.
    button->SetInteractable(255.0f, true);
    // Set for each view taken, since a pooled one may come back with its former state.
    button->bIsEquip = false;
    SplitIdAndSetting(id, *button, core::KDefine::ITEM_EQUIPMENT);
    // Must follow SplitIdAndSetting, because it reads the item that call has just put on the view.
    button->SetNewMark(button->equipment.nNewItem == ITEM_NEW);
    return view;
}

// Shows an item and adds nothing to the owned list, so a new item has to be in the list already
// for the height below to count it.
void CEquipManager::AddEquip(int id) {
    if (!IsKnownItem(id)) {
        // Kept in the list, so nothing is lost, but it can neither be shown nor worn.
        engine::log::Warning("Owned equipment {} is not in the catalogue; not shown", id);
        return;
    }
    if (id < 0) {
        const int category = DecodeItem(id).category;
        std::optional<CEquipment>& slot = *currentEquipments.Slot(category);
        slot = MakeEquipment(id);
        if (CEquipScrollView* view = scrollView.Get()) {
            view->MoveEquipEquipment(static_cast<EEquipmentCategory>(category), *slot);
        }
    } else {
        TakeBagView(id);
    }
    engine::Object* bag = equipmentsParent.Get();
    auto* content = bag != nullptr ? bag->Get<engine::RectTransform>() : nullptr;
    if (content == nullptr) {
        return;
    }
    // Sized by the whole list, worn items included, so the content can be taller than the bag's
    // views need.
    core::Function::SetContentHeight(*content, static_cast<int>(ownedIdList.size()), kBagLeastHeight);
    if (engine::Object* page = bag->Parent()) {
        if (auto* rect = page->Get<engine::RectTransform>()) {
            // The page follows the content's new height: a bag at the least height of 300 gives a
            // page of 1100. The width stays.
            rect->SetSizeDelta({rect->SizeDelta().x, content->SizeDelta().y + kPageBelowBag});
        }
    }
}

void CEquipManager::EquipListViewClear(engine::Object& parent) {
    core::CGameManager& game = core::CGameManager::Instance(GetWorld());
    // A copy of the children, so that giving one back to the pool may change the parent's own list
    // during the loop.
    const std::vector<engine::Object*> children = parent.Children();
    for (engine::Object* child : children) {
        // Children that are switched off or are not item views are left where they are.
        if (child->ActiveSelf() && child->Get<CEquipmentButton>() != nullptr) {
            game.PushObject(core::KDefine::ITEM_EQUIPMENT, *child, core::KDefine::PREFAB_EQUIPMENTITEM);
        }
    }
}

void CEquipManager::SetEquipmentListSort() {
    engine::Object* bag = equipmentsParent.Get();
    if (bag == nullptr) {
        return;
    }
    EquipListViewClear(*bag);
    for (const int id : ownedIdList) {
        // Unknown items are passed over silently here; AddEquip warns about them. The content
        // height is left alone, as a sort does not change the number of items.
        if (id >= 0 && IsKnownItem(id)) {
            TakeBagView(id);
        }
    }
}

}  // namespace equipment
