#include "equipment/equipment_button.h"

#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "core/resource_manager.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "equipment/equip_manager.h"
#include "equipment/equip_popup.h"

namespace equipment {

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
    LookUp();
    if (engine::Object* lock = lockImage.Get()) {
        lock->SetActive(false);
    }
    SetLevelText();
}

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
}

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
    const char* path = bIsEquip ? core::KDefine::POPUP_EQUIPMENTEQUIP : core::KDefine::POPUP_EQUIPMENTNORMAL;
    engine::Object* popup = popups.GetPopup(path);
    auto* detail = popup != nullptr ? popup->Get<CEquipPopup>() : nullptr;
    if (detail == nullptr) {
        return;
    }
    detail->DynamicPopupSetting(*this, IsSound);
    popups.OpenPopup(path);
}

void CEquipmentButton::Show(const CEquipManager& manager, const CEquipment& item) {
    LookUp();
    equipment = item;
    SetNewMark(false);
    SetEquipmentSprite(manager, item.nAllId);
    SetLevelText();
    SetLockImage();
    const int grade = item.nRare;
    if (auto* frame = GetObject().Get<engine::UiImage>();
        frame != nullptr && grade >= 1 && grade <= static_cast<int>(frameSprites.size())) {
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
        auto sprite = path.empty() ? nullptr : core::CResourceManager::Instance(GetWorld()).GetSpriteForKey(path);
        picture->SetSprite(sprite);
        picture->GetObject().SetLocalRotation(manager.GetEquipmentSpriteAngle(item.catalogueId));
        if (sprite) {
            const std::string& name = path.substr(path.rfind('/') + 1);
            GetObject().SetName(name);
        }
    }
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

void CEquipmentButton::SetUpgradableObject() {
    // The arrow and its affordability test come with the upgrade; until then it never shows.
    if (engine::UiImage* arrow = upgradableObject.Get()) {
        arrow->GetObject().SetActive(false);
    }
}

}  // namespace equipment
