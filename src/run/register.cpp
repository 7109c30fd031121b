/*
 * Ties the text names of the run's components, and of the equipment screens' ones, to their C++
 * classes in the registry handed in. Each call pairs a class, given as the template argument, with
 * the string that stands for it. The function keeps no state of its own, so its whole effect is
 * what the registry holds afterwards.
 */
#include "run/register.h"

#include "engine/content/schema.h"
#include "equipment/equip_popup.h"
#include "equipment/equip_scroll_view.h"
#include "equipment/equip_sort_button.h"
#include "equipment/equipment_button.h"
#include "equipment/inventory_popup.h"
#include "run/buff_icon.h"
#include "run/chest.h"
#include "run/damage_floating.h"
#include "run/encounter_buff.h"
#include "run/encounter_popup.h"
#include "run/encounter_trigger.h"
#include "run/fury_bar.h"
#include "run/gameover_popup.h"
#include "run/gold_view.h"
#include "run/hp_bar.h"
#include "run/living_entity.h"
#include "run/magnetic.h"
#include "run/map.h"
#include "run/map_maker.h"
#include "run/move_map_popup.h"
#include "run/movement.h"
#include "run/pause_popup.h"
#include "run/player_health.h"
#include "run/revive.h"
#include "run/tile_change.h"
#include "run/tutorial.h"
#include "run/tutorial_scarecrow.h"
#include "run/virtual_joypad.h"
#include "run/weapon.h"

namespace run {

// The strings are written out by hand and are what content files refer to. A class renamed in C++
// can therefore keep its old string; a changed string has to be changed in the content as well. A
// new component needs its header included above and a line here.
void RegisterRunComponents(engine::ComponentRegistry& registry) {
    registry.Register<CLivingEntity>("CLivingEntity");
    registry.Register<CEnemyHPBar>("CEnemyHPBar");
    registry.Register<CBossHPBar>("CBossHPBar");
    registry.Register<CPlayerHPBar>("CPlayerHPBar");
    registry.Register<CDamageFloating>("CDamageFloating");
    registry.Register<CFuryBar>("CFuryBar");
    registry.Register<CNumberFont>("CNumberFont");
    registry.Register<CPauseButton>("CPauseButton");
    registry.Register<CPausePopup>("CPausePopup");
    registry.Register<CBuffIcon>("CBuffIcon");
    registry.Register<CLobbyReturnPopup>("CLobbyReturnPopup");
    registry.Register<CMap>("CMap");
    registry.Register<CMapMaker>("CMapMaker");
    registry.Register<CPlayerHealth>("CPlayerHealth");
    registry.Register<CMovement>("CMovement");
    registry.Register<CVirtualJoyPad>("CVirtualJoyPad");
    registry.Register<CDashButton>("CDashButton");
    registry.Register<CWeapon>("CWeapon");
    registry.Register<CWeaponAttack>("CWeaponAttack");
    registry.Register<CReviveEffect>("CReviveEffect");
    registry.Register<CRevivePopup>("CRevivePopup");
    registry.Register<CMoveMapPopup>("CMoveMapPopup");
    registry.Register<CTileChange>("CTileChange");
    registry.Register<CEncounterTrigger>("CEncounterTrigger");
    registry.Register<CEncounterBuff>("CEncounterBuff");
    registry.Register<CEncounterPopup>("CEncounterPopup");
    registry.Register<CEncounterBuffIcon>("CEncounterBuffIcon");
    registry.Register<CChest>("CChest");
    registry.Register<CChestAdPopup>("CChestAdPopup");
    registry.Register<CMagnetic>("CMagnetic");
    registry.Register<CGoldView>("CGoldView");
    registry.Register<CGameoverPopup>("CGameoverPopup");
    registry.Register<CTutorial>("CTutorial");
    registry.Register<CTutorialSign>("CTutorialSign");
    registry.Register<CTutorialScareCrow>("CTutorialScareCrow");
    // These classes live in the equipment namespace, yet their strings carry no prefix: run and
    // equipment components share one flat set of names. Two classes of the same name in the two
    // namespaces would compile, but would ask for the same string here.
    registry.Register<equipment::CEquipmentButton>("CEquipmentButton");
    registry.Register<equipment::CEquipmentNormalPopup>("CEquipmentNormalPopup");
    registry.Register<equipment::CEquipmentEquipPopup>("CEquipmentEquipPopup");
    registry.Register<equipment::CEquipScrollView>("CEquipScrollView");
    registry.Register<equipment::CEquipSortButton>("CEquipSortButton");
    registry.Register<equipment::CInventoryPopup>("CInventoryPopup");
}

}  // namespace run
