/*
 * Draws one item in a reusable view and routes its touch to the matching detail popup. Show copies
 * the decoded item into `equipment`; the level text, lock mark and arrow are then worked out from
 * that copy, so they follow a new item only after it is stored. SetUpgradableObject is a separate
 * step after Show, because it also weighs the player's gold and stones. OnDisable takes back the
 * tick, the texts and the arrow, so that a reused view does not carry them over to its next item.
 */
#include "equipment/equipment_button.h"

#include "core/game_manager.h"
#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "core/resource_manager.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "equipment/equip_manager.h"
#include "equipment/equip_popup.h"
#include "playerdata/player_resource_manager.h"

namespace equipment {

namespace {

// The arrow rests over the item's upper right corner and rises from there as it fades, once a second.
constexpr glm::vec2 kArrowRest{45.0f, 45.0f};
constexpr float kArrowRise = 65.0f;
constexpr float kArrowSeconds = 1.0f;

}  // namespace

bool IsArrowShown(const CEquipment& item, int gold, int stones, int needGold, int needStones) {
    // The sign of the packed value decides this, not the view's `bIsEquip`.
    const bool worn = item.nAllId < 0;
    // A capped item has no next level; a level the cost table lacks (costs of -1) has none either.
    const bool belowCap = item.nLevel < item.nRare * 10 && needGold >= 0 && needStones >= 0;
    // Holding exactly the cost is enough. A cost of -1 would pass these comparisons even with
    // nothing in hand, which is why belowCap rules it out first. A grade 3 item can still show the
    // arrow at level 29, but not at 30.
    return worn && belowCap && gold >= needGold && stones >= needStones;
}

std::string LevelText(int level) {
    return level <= 0 ? std::string(" ") : "+" + std::to_string(level);
}

void CEquipmentButton::Describe(engine::Schema<CEquipmentButton>& schema) {
    schema.Field("bIsEquip", &CEquipmentButton::bIsEquip);
    schema.Field("chkBox", &CEquipmentButton::chkBox);
    schema.Field("equipmentImage", &CEquipmentButton::equipmentImage);
    schema.Field("gradeImage", &CEquipmentButton::gradeImage);
    schema.Field("equipmentEquipText", &CEquipmentButton::equipmentEquipText);
    schema.Field("lockImage", &CEquipmentButton::lockImage);
    schema.Field("lvText", &CEquipmentButton::lvText);
    schema.Field("myButton", &CEquipmentButton::myButton);
    schema.Field("frameSprites", &CEquipmentButton::frameSprites);
    schema.Field("upgradableObject", &CEquipmentButton::upgradableObject);
    schema.Operation("OpenPopup", &CEquipmentButton::OpenPopup);
}

void CEquipmentButton::OnCreate() {
    // The handles must be filled first, since the lock and the level label are used right below.
    // The item is still the default one here, so the label goes blank.
    LookUp();
    if (engine::Object* lock = lockImage.Get()) {
        lock->SetActive(false);
    }
    SetLevelText();
}

// `equipment` keeps the old item; the lock, new mark and picture are left too, because Show sets
// them again.
void CEquipmentButton::OnDisable() {
    if (bIsCheck) {
        SetChkButton(false);
    }
    if (engine::Label* label = lvText.Get()) {
        label->SetText(" ");
    }
    if (engine::Object* text = equipmentEquipText.Get()) {
        text->SetActive(false);
    }
    StopArrow();
}

// Fills only the handles that are still unset, so references given beforehand win and repeated
// calls from Show cost little.
void CEquipmentButton::LookUp() {
    engine::Object& self = GetObject();
    if (!equipmentImage) {
        if (engine::Object* picture = self.FindInSubtree("EquipSprite")) {
            equipmentImage = picture->Get<engine::UiImage>();
        }
    }
    if (!lockImage) {
        lockImage = self.FindInSubtree("LockImage");
    }
    if (!lvText) {
        lvText = self.GetInChildren<engine::Label>(true);
    }
}

engine::Button* CEquipmentButton::MyButton() {
    if (!myButton) {
        myButton = GetObject().Get<engine::Button>();
    }
    return myButton.Get();
}

namespace {
// A popup whose handle yields no object counts as not shown, so touches go through to the details.
bool Shown(const engine::Handle<engine::Object>& popup) {
    const engine::Object* object = popup.Get();
    return object != nullptr && object->ActiveSelf();
}
}  // namespace

void CEquipmentButton::OpenPopup(bool IsSound) {
    const CEquipManager& manager = CEquipManager::Instance(GetWorld());
    // The disassembly and evolution lists tick or take the items touched while they are up.
    if (Shown(manager.destroyPopup) || Shown(manager.evolutionPopup)) {
        return;
    }
    OpenEquipPopup(IsSound);
}

void CEquipmentButton::OpenEquipPopup(bool IsSound) {
    core::CPopupManager& popups = core::CPopupManager::Instance(GetWorld());
    // The choice rests on `bIsEquip`, which Show can clear but never sets; whoever shows a worn
    // item has to set it.
    const char* path = bIsEquip ? core::KDefine::POPUP_EQUIPMENTEQUIP : core::KDefine::POPUP_EQUIPMENTNORMAL;
    engine::Object* popup = popups.GetPopup(path);
    auto* detail = popup != nullptr ? popup->Get<CEquipPopup>() : nullptr;
    if (detail == nullptr) {
        return;
    }
    // The popup is filled before it is opened, so it does not appear with the previous item's
    // details.
    detail->DynamicPopupSetting(*this, IsSound);
    popups.OpenPopup(path);
}

void CEquipmentButton::Show(const CEquipManager& manager, const CEquipment& item) {
    LookUp();
    // Must come before SetLevelText and SetLockImage, which read this copy and would otherwise
    // show the previous item.
    equipment = item;
    // Each showing starts without the dot, so a caller that wants it calls SetNewMark after Show.
    SetNewMark(false);
    SetEquipmentSprite(manager, item.nAllId);
    SetLevelText();
    SetLockImage();
    const int grade = item.nRare;
    if (auto* frame = GetObject().Get<engine::UiImage>();
        frame != nullptr && grade >= 1 && grade <= static_cast<int>(frameSprites.size())) {
        // Grade 1 uses index 0. A grade with no frame in the list leaves the frame sprite as it
        // was.
        frame->SetSprite(frameSprites[static_cast<std::size_t>(grade - 1)]);
    }
    if (engine::UiImage* background = gradeImage.Get()) {
        background->SetSprite(manager.GetSpriteByRare(item.nEquipid, grade));
    }
}

void CEquipmentButton::SetEquipmentSprite(const CEquipManager& manager, int id) {
    const DecodedItem item = DecodeItem(id);
    engine::UiImage* picture = equipmentImage.Get();
    if (picture != nullptr) {
        const std::string path = manager.GetEquipmetSpritePath(item.catalogueId, item.grade);
        // An empty path gives a null sprite, which replaces the picture left by the previous item.
        auto sprite = path.empty() ? nullptr : core::CResourceManager::Instance(GetWorld()).GetSpriteForKey(path);
        picture->SetSprite(sprite);
        picture->GetObject().SetLocalRotation(manager.GetEquipmentSpriteAngle(item.catalogueId));
        if (sprite) {
            // The name is what follows the last slash: "a/b/c" gives "c". With no slash, rfind
            // returns npos, adding 1 wraps to 0 and the whole path is used.
            const std::string& name = path.substr(path.rfind('/') + 1);
            GetObject().SetName(name);
        }
    }
    // A positive value is a bag item. A negative one leaves the flag as the caller set it.
    if (id > 0) {
        bIsEquip = false;
    }
}

void CEquipmentButton::SetLevelText() {
    if (engine::Label* label = lvText.Get()) {
        label->SetText(LevelText(equipment.nLevel));
    }
}

void CEquipmentButton::SetLockImage() {
    // Decoding works on the magnitude, so a worn item ending in state digit 2 shows its lock as a
    // bag item does.
    const int state = DecodeItem(equipment.nAllId).state;
    if (engine::Object* lock = lockImage.Get()) {
        lock->SetActive(state == ITEM_LOCKED);
    }
}

void CEquipmentButton::SetNewMark(bool shown) {
    if (engine::Object* alarm = GetObject().Find("NewAlarm")) {
        alarm->SetActive(shown);
    }
}

// `rgb` runs from 0 to 255: 255 restores the full colours and 127.5 gives half brightness, with
// alpha kept at 1. Neither Show nor OnDisable undoes the tint or the button state.
void CEquipmentButton::SetInteractable(float rgb, bool interact) {
    if (engine::Button* button = MyButton()) {
        button->SetInteractable(interact);
    }
    const glm::vec4 grey(rgb / 255.0f, rgb / 255.0f, rgb / 255.0f, 1.0f);
    if (engine::UiImage* picture = equipmentImage.Get()) {
        picture->SetColor(grey);
    }
    if (auto* frame = GetObject().Get<engine::UiImage>()) {
        frame->SetColor(grey);
    }
}

void CEquipmentButton::SetChkButton(bool flag) {
    bIsCheck = flag;
    if (engine::Object* box = chkBox.Get()) {
        box->SetActive(flag);
        if (engine::Object* tick = box->Child(0)) {
            tick->SetActive(flag);
        }
    }
}

void CEquipmentButton::StopArrow() {
    engine::UiImage* arrow = upgradableObject.Get();
    if (arrow == nullptr) {
        return;
    }
    // The rise runs on the rect and the fade on the image, so both are stopped. This comes before
    // the reset, as a loop still running would move or fade the arrow again.
    engine::Tween::KillAll(*arrow);
    if (auto* rect = arrow->GetObject().Get<engine::RectTransform>()) {
        engine::Tween::KillAll(*rect);
        rect->SetAnchoredPosition(kArrowRest);
    }
    arrow->SetColor(glm::vec4(1.0f));
    arrow->GetObject().SetActive(false);
}

void CEquipmentButton::SetUpgradableObject() {
    engine::UiImage* arrow = upgradableObject.Get();
    if (arrow == nullptr) {
        return;
    }
    // Clears the loops of an earlier call, so that they do not pile up and the new rise starts
    // from the rest position. It also leaves the arrow hidden when the item does not qualify.
    StopArrow();
    engine::World& world = GetWorld();
    const core::CGameManager& game = core::CGameManager::Instance(world);
    auto& resources = playerdata::CPlayerResourceManager::Instance(world);
    const int category = static_cast<int>(equipment.myCategory);
    const bool shown =
        IsArrowShown(equipment, resources.GetResources(playerdata::CPlayerResourceManager::E_MONEY, 0),
                     resources.GetResources(playerdata::CPlayerResourceManager::E_REINFORCE_STONE, category),
                     game.GetNeedRFMoney(equipment.nLevel, equipment.nRare, category),
                     game.GetNeedRFStone(equipment.nLevel, equipment.nRare, category));
    if (!shown) {
        return;
    }
    arrow->GetObject().SetActive(true);
    if (auto* rect = arrow->GetObject().Get<engine::RectTransform>()) {
        engine::UiTween::AnchorY(*rect, kArrowRise, kArrowSeconds)
            .Ease(engine::Ease::Linear)
            .Loops(engine::kForever, engine::LoopMode::Restart);
    }
    // Same length and loop mode as the rise, so the arrow regains its opacity as it jumps back to
    // its start.
    engine::UiTween::Fade(*arrow, 0.0f, kArrowSeconds)
        .Ease(engine::Ease::Linear)
        .Loops(engine::kForever, engine::LoopMode::Restart);
}

}  // namespace equipment
