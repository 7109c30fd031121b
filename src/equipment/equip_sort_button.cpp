/*
 * Keeps the bag's order, its caption and the saved choice in step. The order in use is not held
 * here but in the equipment manager's currentState, which a press changes and the caption reads.
 * Both SortEquipment overloads end in Sort, which turns a state into the manager's sort key and
 * direction.
 */
#include "equipment/equip_sort_button.h"

#include "core/game.h"
#include "core/game_manager.h"
#include "core/kdefine.h"
#include "core/sound_manager.h"
#include "engine/scene/object.h"
#include "engine/storage/save_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace equipment {

namespace {
constexpr const char* kSortSettingKey = "SortSetting";
}  // namespace

void CEquipSortButton::Describe(engine::Schema<CEquipSortButton>& schema) {
    schema.Field("myButton", &CEquipSortButton::myButton);
    schema.Field("sortText", &CEquipSortButton::sortText);
    schema.Field("btnStringList", &CEquipSortButton::btnStringList);
}

void CEquipSortButton::OnCreate() {
    if (!myButton) {
        myButton = GetObject().Get<engine::Button>();
    }
    if (engine::Button* button = myButton.Get()) {
        button->OnClick().Add([this] { SortEquipment(); }, this);
    }
}

void CEquipSortButton::SortEquipment() {
    engine::World& world = GetWorld();
    core::CSoundManager::Instance(world).PlayEffectSound(core::KDefine::SFP_UI_TOUCH);
    CEquipManager& manager = CEquipManager::Instance(world);
    // The switch comes before TextSet, which reads currentState; the other way round the caption
    // would name the order just left.
    manager.currentState = manager.currentState == EBTNSTATE_CATEGORY ? EBTNSTATE_RARE : EBTNSTATE_CATEGORY;
    TextSet();
    Sort(manager.currentState);
    core::Game::Of(world).UserFile("Setting.es3").Set(kSortSettingKey, static_cast<int>(manager.currentState));
}

void CEquipSortButton::SortEquipment(EBtnState state) {
    // The caption follows currentState, not `state`, so the two differ if a caller passes another
    // order.
    TextSet();
    Sort(state);
}

void CEquipSortButton::CurrentSortEquipment() {
    SortEquipment(CEquipManager::Instance(GetWorld()).currentState);
}

void CEquipSortButton::Sort(EBtnState state) {
    CEquipManager& manager = CEquipManager::Instance(GetWorld());
    if (state == EBTNSTATE_CATEGORY) {
        manager.SortedEquipment(CEquipManager::E_CATEGORYID, 1);
    } else {
        manager.SortedEquipment(CEquipManager::E_RARE, -1);
    }
}

void CEquipSortButton::TextSet() {
    engine::Label* label = sortText.Get();
    // A negative state turns into a huge size_t, so the single range check below covers both ends;
    // out of range, the caption stays as it was.
    const auto state = static_cast<std::size_t>(CEquipManager::Instance(GetWorld()).currentState);
    if (label != nullptr && state < btnStringList.size()) {
        label->SetText(core::CGameManager::Instance(GetWorld()).GetLocalize(btnStringList[state], true));
    }
}

}  // namespace equipment
