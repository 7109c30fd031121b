// The equipment manager's part in the run's drops and in item views.

#include <fmt/format.h>

#include "core/function.h"
#include "core/game_manager.h"
#include "core/resource_manager.h"
#include "engine/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/ui/label.h"
#include "equipment/equip_manager.h"
#include "equipment/equipment_button.h"
#include "run/magnetic.h"

namespace equipment {

namespace {

/// Weapons are drawn on the diagonal with the grip at the lower left: nudged so the blade sits in the middle.
constexpr glm::vec2 kWeaponPictureOffset{0.1f, -0.1f};
constexpr float kEquipmentArrival = 0.3f;

}  // namespace

engine::Object* CEquipManager::DropCreateEquipment(glm::vec3 position, int grade) {
    const int catalogueId = grade >= 1 ? PickCatalogueId() : -1;
    if (catalogueId < 0 || !IsKnownGrade(grade)) {
        engine::log::Warning(
            "{}", fmt::format("no equipment drop of grade {} from {} catalogue rows", grade, tables.catalogue.size()));
        return nullptr;
    }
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
    magnet->equipId = id;
    magnet->fInVisibleDistance = kEquipmentArrival;
    if (engine::SpriteRenderer* picture = magnet->dropSprite.Get()) {
        const std::string path = GetEquipmetSpritePath(catalogueId, grade);
        picture->SetSprite(path.empty() ? nullptr : core::CResourceManager::Instance(GetWorld()).GetSpriteForKey(path));
        engine::Object& art = picture->GetObject();
        art.SetLocalRotation(GetEquipmentSpriteAngle(catalogueId));
        const bool weapon = DecodeItem(id).category == static_cast<int>(EEquipmentCategory::E_WEAPON);
        const glm::vec2 offset = weapon ? kWeaponPictureOffset : glm::vec2(0.0f);
        art.SetLocalPosition({offset.x, offset.y, art.LocalPosition().z});
    }
    if (engine::Label* label = magnet->label.Get()) {
        const std::string gradeName = game.GetLocalize(gradeList[static_cast<std::size_t>(grade - 1)], true);
        label->SetColor({1, 1, 1, 1});
        label->SetText(core::Function::GetIncludedHexColorString(core::Function::GetColorToRare(grade),
                                                                 gradeName + " " + GetEquipName(catalogueId)));
        label->GetObject().Parent()->SetActive(true);
    }
    return drop;
}

void CEquipManager::SplitIdAndSetting(int id, CEquipmentButton& view, const std::string& /*kind*/) {
    view.Show(*this, MakeEquipment(id));
}

}  // namespace equipment
