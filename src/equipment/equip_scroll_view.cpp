/*
 * Runs the equipment page: the slots of worn items, the weapon picture and the three stat numbers
 * that count up or down. OnEnable starts SetWindow, which waits for the manager's data, takes the
 * slots from a pool and lets the manager lay out the items; DisableInit hands the slots back.
 * TextUpdate animates the numbers with routines that share bIsLock, bIsBreak and nBreakCount: a
 * new update cuts running counts short, and ChkBreak starts fresh ones once all three have ended.
 * OnDisable stops the routines and resets those flags, so the next showing does not wait for
 * counts that no longer run.
 */
#include "equipment/equip_scroll_view.h"

#include <algorithm>
#include <charconv>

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
#include "equipment/equip_sort_button.h"
#include "equipment/equipment_button.h"
#include "run/player_manager.h"

namespace equipment {

namespace {

constexpr const char* kSlotPool = "EquipScrollItem";
constexpr int kSlots = 6;
// The scrolling area's height in reference units on a 9:16 screen; taller screens get the extra height.
constexpr float kAreaHeight = 1160.0f;
constexpr float kReferenceWidth = 720.0f;

/// A label's number, or 0 when it holds none.
int ShownNumber(const engine::Label& label) {
    const std::string& text = label.Text();
    int value = 0;
    const char* begin = text.data();
    // std::from_chars does not accept a leading plus, so it is stepped over: "+12" reads as 12.
    // Text that does not start with a number leaves the value at 0.
    if (!text.empty() && (text[0] == '+')) {
        ++begin;
    }
    std::from_chars(begin, text.data() + text.size(), value);
    return value;
}

}  // namespace

int CountUpStep(int origin, int target) {
    // About a fortieth of the larger number, so big values do not take longer than small ones: 100
    // to 450 moves by 450 / 40 = 11 a frame and arrives in 32 frames. The step is at least 1; with
    // 0, CountUp would never reach its target.
    const int larger = target > origin ? target : origin;
    return larger < 40 ? 1 : larger / 40;
}

void CEquipScrollView::Describe(engine::Schema<CEquipScrollView>& schema) {
    schema.Field("categoryPoint", &CEquipScrollView::categoryPoint);
    schema.Field("equipments", &CEquipScrollView::equipments);
    schema.Field("weaponImage", &CEquipScrollView::weaponImage);
    schema.Field("atkText", &CEquipScrollView::atkText);
    schema.Field("hpText", &CEquipScrollView::hpText);
    schema.Field("defText", &CEquipScrollView::defText);
    schema.Field("deleteButton", &CEquipScrollView::deleteButton);
    schema.Field("sortButton", &CEquipScrollView::sortButton);
    schema.Field("statButton", &CEquipScrollView::statButton);
    schema.Operation("OnClickInventoryButton", &CEquipScrollView::OnClickInventoryButton);
    schema.Operation("OnNewEquipIcon", &CEquipScrollView::OnNewEquipIcon);
}

void CEquipScrollView::OnCreate() {
    engine::Object* character = GetObject().Find("Viewport/Content/Character/Character");
    auto find = [&](engine::Handle<engine::Button>& field, const char* name) {
        // A button already set is kept; the search by name only fills an empty field.
        if (!field && character != nullptr) {
            if (engine::Object* object = character->Find(name)) {
                field = object->Get<engine::Button>();
            }
        }
    };
    find(deleteButton, "DeleteBtn");
    find(sortButton, "SortBtn");
    find(statButton, "StatUpgradeBtn");
    // Raising the hero's own stats and evolving items are not in the game yet: both say so.
    for (engine::Button* button : {statButton.Get(), deleteButton.Get()}) {
        if (button != nullptr) {
            button->OnClick().Add(
                [this] { core::CPopupManager::Instance(GetWorld()).OpenPopup(core::KDefine::POPUP_PREPARE); }, this);
        }
    }
}

void CEquipScrollView::OnEnable() {
    // bIsEnable is true while SetWindow is under way, which keeps a second build from starting
    // beside it. SetWindow clears it when done, and OnDisable when the build is cut off.
    if (!bIsEnable) {
        bIsEnable = true;
        building_ = StartRoutine(SetWindow());
    }
    FitHeight();
}

void CEquipScrollView::OnDisable() {
    bIsBreak = false;
    bIsEnable = false;
    bIsLock = false;
    // Three is the number of running counts, one for each stat label. TextUpdate starts counts
    // directly only from this value.
    nBreakCount = 3;
    StopEverything();
}

void CEquipScrollView::StopEverything() {
    StopRoutine(building_);
    for (engine::RoutineId& id : counting_) {
        StopRoutine(id);
    }
    counting_.clear();
}

void CEquipScrollView::FitHeight() {
    engine::Object& self = GetObject();
    auto* own = self.Get<engine::RectTransform>();
    if (own == nullptr || self.Children().empty()) {
        return;
    }
    auto* area = self.Children().front()->Get<engine::RectTransform>();
    const glm::vec2 size = own->Rect().Size();
    if (area == nullptr || size.x <= 0 || size.y <= 0) {
        return;
    }
    // A screen at 9:16 or wider gets the base height. A taller one adds what exceeds 9:16,
    // converted to reference units: 1080 by 2400 has 2400 - 1920 = 480 extra, times 720 / 1080 is
    // 320, so the area is 1480 high.
    const float height = size.x / size.y > 0.5625f
                             ? kAreaHeight
                             : (size.y - size.x * 16.0f / 9.0f) * kReferenceWidth / size.x + kAreaHeight;
    area->SetSizeDelta({area->SizeDelta().x, height});
}

engine::Routine CEquipScrollView::SetWindow() {
    engine::World& world = GetWorld();
    CEquipManager& manager = CEquipManager::Instance(world);
    while (!manager.bIsLoadEnd) {
        co_await engine::NextFrame{};
    }
    // Set only once the data is loaded, so a DisableInit that comes during the wait finds nothing
    // to undo.
    bIsOpend = true;
    if (!manager.scrollView) {
        manager.scrollView = this;
    }
    // Slots left from an earlier opening go back to the pool first. The list must start empty,
    // because a slot's position in it stands for its category.
    EquipObjectPush();
    core::CGameManager& game = core::CGameManager::Instance(world);
    for (int i = 0; i < kSlots; ++i) {
        engine::Object* slot = game.GetObject(kSlotPool, core::KDefine::PREFAB_EQUIPSCROLLITEM);
        auto* button = slot != nullptr ? slot->Get<CEquipmentButton>() : nullptr;
        // A slot that could not be made is still added, as an empty handle, so the later ones keep
        // their positions. Until this list is filled, MoveEquipEquipment and DisArmSetting return
        // without doing anything.
        categoryButton.emplace_back(button);
        if (slot != nullptr) {
            slot->SetActive(false);
        }
    }
    if (!manager.equipmentsParent) {
        manager.equipmentsParent = equipments;
    }
    manager.EquipListViewSetting();
    // The sort button's caption is set only once the localized strings are there.
    while (game.localizeString.empty()) {
        co_await engine::NextFrame{};
    }
    if (auto* sort = SortButton()) {
        sort->TextSet();
    }
    TextUpdate();
    bIsEnable = false;
}

void CEquipScrollView::EquipObjectPush() {
    core::CGameManager& game = core::CGameManager::Instance(GetWorld());
    for (engine::Handle<CEquipmentButton>& slot : categoryButton) {
        if (CEquipmentButton* button = slot.Get()) {
            game.PushObject(kSlotPool, button->GetObject(), core::KDefine::PREFAB_EQUIPSCROLLITEM);
        }
    }
    categoryButton.clear();
}

void CEquipScrollView::DisableInit(bool erase) {
    if (!bIsOpend) {
        return;
    }
    // Clearing the flag makes a second call do nothing until SetWindow has opened the page again.
    bIsOpend = false;
    CEquipManager& manager = CEquipManager::Instance(GetWorld());
    if (erase) {
        manager.NewErase();
    }
    EquipObjectPush();
    if (engine::Object* bag = equipments.Get()) {
        manager.EquipListViewClear(*bag);
    }
}

void CEquipScrollView::MoveEquipEquipment(EEquipmentCategory category, const CEquipment& item) {
    // Category 1 is slot 0. A category without both a slot and a point is ignored.
    const int index = static_cast<int>(category) - 1;
    if (index < 0 || index >= static_cast<int>(categoryButton.size()) ||
        index >= static_cast<int>(categoryPoint.size())) {
        return;
    }
    CEquipmentButton* slot = categoryButton[static_cast<std::size_t>(index)].Get();
    engine::Object* point = categoryPoint[static_cast<std::size_t>(index)].Get();
    if (slot == nullptr || point == nullptr) {
        return;
    }
    engine::Object& object = slot->GetObject();
    slot->Show(CEquipManager::Instance(GetWorld()), item);
    slot->SetNewMark(item.nNewItem == ITEM_NEW);
    object.SetParent(point, false);
    if (auto* rect = object.Get<engine::RectTransform>()) {
        // The slot comes from a pool and is used again, so its position and scale are set anew
        // under the point.
        rect->SetAnchoredPosition({0, 0});
    }
    object.SetLocalScale({1, 1, 1});
    slot->bIsEquip = true;
    object.SetActive(true);
    slot->SetUpgradableObject();
}

void CEquipScrollView::DisArmSetting(EEquipmentCategory category) {
    const int index = static_cast<int>(category) - 1;
    if (index < 0 || index >= static_cast<int>(categoryButton.size())) {
        return;
    }
    if (CEquipmentButton* slot = categoryButton[static_cast<std::size_t>(index)].Get()) {
        // Taking an item off only hides the slot; it stays in the list for the next item of its
        // category.
        slot->bIsEquip = false;
        slot->GetObject().SetActive(false);
    }
}

void CEquipScrollView::TextUpdate() {
    const run::stPlayerStat& stat = run::CPlayerManager::Instance(GetWorld()).playerStat;
    // A hidden page gets the final numbers at once, without starting routines.
    if (!GetObject().ActiveInHierarchy()) {
        for (auto [label, value] : {std::pair{atkText.Get(), stat.nAtk}, std::pair{hpText.Get(), stat.nMaxHealth},
                                    std::pair{defText.Get(), stat.nDef}}) {
            if (label != nullptr) {
                label->SetText(std::to_string(value));
            }
        }
        return;
    }
    // Counts start directly only when none has run since the last reset. After a finished run
    // nBreakCount is 0, so the next update also goes through ChkBreak, which then finds nothing to
    // wait for and restarts at once.
    if (!bIsLock && nBreakCount == 3) {
        bIsLock = true;
        StartCountUps();
    } else {
        bIsBreak = true;
        counting_.push_back(StartRoutine(ChkBreak()));
    }
}

void CEquipScrollView::StartCountUps() {
    const run::stPlayerStat& stat = run::CPlayerManager::Instance(GetWorld()).playerStat;
    counting_.push_back(StartRoutine(CountUp(atkText, stat.nAtk)));
    counting_.push_back(StartRoutine(CountUp(hpText, stat.nMaxHealth)));
    counting_.push_back(StartRoutine(CountUp(defText, stat.nDef)));
}

engine::Routine CEquipScrollView::CountUp(engine::Handle<engine::Label> label, int target) {
    engine::Label* text = label.Get();
    // Counting begins at the number on the label, so a count that was cut short goes on from where
    // it stopped. Without a label the start equals the target and the loop is skipped.
    int shown = text != nullptr ? ShownNumber(*text) : target;
    const int origin = shown;
    const int direction = target > shown ? 1 : -1;
    const int step = CountUpStep(origin, target);
    while (shown != target && !bIsBreak) {
        shown += direction * step;
        // The last step may pass the target: 441 + 11 = 452 is set back to 450. Without this,
        // shown != target could stay true for good.
        if ((direction > 0 && shown > target) || (direction < 0 && shown < target)) {
            shown = target;
        }
        // The label is fetched again each round, because it may be gone after the wait.
        if (engine::Label* live = label.Get()) {
            live->SetText(std::to_string(shown));
        }
        co_await engine::EndOfFrame{};
    }
    // The first count to end already clears bIsLock, so the lock alone does not show that all have
    // ended; nBreakCount reaching 0 does.
    bIsLock = false;
    --nBreakCount;
}

engine::Routine CEquipScrollView::ChkBreak() {
    while (bIsLock || nBreakCount > 0) {
        co_await engine::EndOfFrame{};
    }
    // bIsBreak must be cleared before the new counts start, or they would end without moving.
    bIsBreak = false;
    bIsLock = true;
    nBreakCount = 3;
    StartCountUps();
}

void CEquipScrollView::CharacterEquipWeapon(const std::string& spritePath) {
    engine::UiImage* image = weaponImage.Get();
    if (image == nullptr) {
        return;
    }
    // Only the alpha changes, so the image keeps its tint; with no weapon it is made fully
    // transparent.
    glm::vec4 color = image->Color();
    if (spritePath.empty()) {
        image->SetSprite(nullptr);
        color.a = 0;
    } else {
        image->SetSprite(core::CResourceManager::Instance(GetWorld()).GetSpriteForKey(spritePath));
        color.a = 1;
    }
    image->SetColor(color);
}

void CEquipScrollView::EquipSort() {
    if (auto* sort = SortButton()) {
        sort->CurrentSortEquipment();
    } else {
        CEquipManager::Instance(GetWorld()).SortByCurrentState();
    }
}

CEquipSortButton* CEquipScrollView::SortButton() const {
    engine::Button* button = sortButton.Get();
    return button != nullptr ? button->GetObject().Get<CEquipSortButton>() : nullptr;
}

void CEquipScrollView::OnClickInventoryButton() {
    core::CPopupManager::Instance(GetWorld()).OpenPopup(core::KDefine::POPUP_INVENTORY);
}

void CEquipScrollView::SetAction(std::function<void()> act) {
    // The first callback stays; later ones are ignored.
    if (!action) {
        action = std::move(act);
    }
}

void CEquipScrollView::OnNewEquipIcon() {
    if (action) {
        action();
    }
}

}  // namespace equipment
