/*
 * Connects the engine to the game's modules: it supplies the sorting layer names, passes layer
 * definition on to core, enters component types in the registry and has the modules read their
 * data tables. Apart from the constant list of names it keeps no state; what is registered or
 * defined goes into the object the caller passes in.
 */
#include "app/application.h"
#include "core/game_layers.h"
#include "core/game_manager.h"
#include "core/register.h"
#include "enemies/enemy_manager.h"
#include "enemies/register.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/navigation/register.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/register.h"
#include "engine/render/register.h"
#include "engine/tilemap/tilemap.h"
#include "engine/ui/register.h"
#include "equipment/equip_manager.h"
#include "lobby/register.h"
#include "playerdata/register.h"
#include "run/encounter_buff_table.h"
#include "run/register.h"
#include "sample_components.h"
#include "skills/register.h"
#include "skills/skill_manager.h"

namespace app {

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& SortingLayerNames() {
    static const std::vector<std::string> names = {"Background", "Floor", "Default", "Effect", "UI", "Popup"};
    return names;
}

void DefineLayers(engine::LayerTable& layers) {
    core::DefineGameLayers(layers);
}

// Four engine types are registered here under explicit names; the other types come from their
// modules' own functions, so a new type in one of those modules belongs in its function.
void RegisterComponents(engine::ComponentRegistry& registry) {
    registry.Register<engine::Voice>("Voice");
    registry.Register<engine::Tilemap>("Tilemap");
    registry.Register<engine::Animator>("Animator");
    registry.Register<engine::ParticleSystem>("ParticleSystem");
    engine::RegisterNavigationComponents(registry);
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterRenderComponents(registry);
    engine::RegisterUiComponents(registry);
    core::RegisterCoreComponents(registry);
    run::RegisterRunComponents(registry);
    enemies::RegisterEnemyComponents(registry);
    skills::RegisterSkillComponents(registry);
    playerdata::RegisterPlayerdataComponents(registry);
    lobby::RegisterLobbyComponents(registry);
    // The sample scene's own, until the game's intro takes its place.
    sample::RegisterSampleComponents(registry);
}

// Nothing is caught here: an exception from one reader reaches the caller, and the tables after it
// are not read.
void CheckTables(engine::Resources& resources) {
    core::CGameManager::ReadTables(resources);
    skills::CSkillManager::ReadTables(resources);
    equipment::CEquipManager::ReadTables(resources);
    run::ReadEncounterBuffs(resources);
    enemies::CEnemyManager::ReadTables(resources);
}

}  // namespace app
