/*
 * Brings a room's enemies out over several frames and reports when they are all dead. AllSpawn
 * starts a routine that visits the boxes in turn; each box draws a template, gets the enemy from
 * CEnemyManager and keeps a handle to its living entity. ClearEnemy reads those handles and Init
 * drops them. The boxes need their candidates before AllSpawn, and until bIsSpawn is set
 * ClearEnemy speaks just for the boxes reached so far.
 */
#include "enemies/enemy_spawner.h"

#include "enemies/enemy_manager.h"
#include "engine/navigation/nav_agent.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "run/living_entity.h"
#include "run/map_maker.h"
#include "run/map_manager.h"

namespace enemies {

void CSpawnBox::Describe(engine::Schema<CSpawnBox>& schema) {
    schema.Field("enemies", &CSpawnBox::enemies);
}

void CSpawnBox::Init() {
    enemyAI.Reset();
    if (!mySprite) {
        mySprite = GetObject().Get<engine::SpriteRenderer>();
    }
    if (engine::SpriteRenderer* marker = mySprite.Get()) {
        marker->SetEnabled(false);
    }
}

void CSpawnBox::Spawn() {
    if (enemies.empty()) {
        return;
    }
    const int index = GetWorld().GetRandom().Range(0, static_cast<int>(enemies.size()));
    const engine::TemplateRef& candidate = enemies[static_cast<std::size_t>(index)];
    if (!candidate) {
        return;
    }
    engine::Object* enemy =
        CEnemyManager::Instance(GetWorld()).GetEnemyObject(candidate.Name(), GetObject().Position());
    if (enemy == nullptr) {
        return;
    }
    // An enemy that has no navigation agent, such as a rooted tree, passes through here unchanged.
    if (auto* agent = enemy->Get<engine::NavAgent>()) {
        agent->SetEnabled(true);
    }
    enemyAI = enemy->Get<run::CLivingEntity>();
}

void CEnemySpawner::Describe(engine::Schema<CEnemySpawner>& /*schema*/) {}

const std::vector<engine::Handle<CSpawnBox>>& CEnemySpawner::MySpawnBoxes() {
    if (!bCollected_) {
        std::vector<CSpawnBox*> boxes;
        GetObject().GetAllInChildren(boxes, true);
        for (CSpawnBox* box : boxes) {
            mySpawnBox.emplace_back(box);
        }
        // A flag of its own, not a test for an empty list, keeps a spawner without boxes from
        // searching again at each call. Boxes added after this point are not picked up.
        bCollected_ = true;
    }
    return mySpawnBox;
}

void CEnemySpawner::AllSpawn() {
    // A second call while the boxes are still coming out would bring every enemy out twice.
    if (bIsSpawn || IsRunning(spawnRoutine_)) {
        return;
    }
    spawnRoutine_ = StartRoutine(SpawnRoutine());
}

engine::Routine CEnemySpawner::SpawnRoutine() {
    // One box a frame, empty boxes too, so a full room never lands in a single frame.
    const std::size_t count = MySpawnBoxes().size();
    for (std::size_t i = 0; i < count; ++i) {
        // The handle is resolved anew on each pass, as a box may have gone while the routine was
        // waiting.
        CSpawnBox* box = MySpawnBoxes()[i].Get();
        if (box != nullptr && box->GetRandomCount() > 0) {
            box->Spawn();
        }
        co_await engine::EndOfFrame{};
    }
    // The scaling has to wait until the last box has had its turn, or later enemies would miss it.
    // Without a chapter it is skipped, yet the visit still counts as spawned.
    if (run::CMapMaker* chapter = run::CMapManager::Instance(GetWorld()).ChapterScene()) {
        chapter->CalculateStat();
    }
    // Set last: up to here the running routine turns a second AllSpawn away, from here on the flag
    // does.
    bIsSpawn = true;
}

void CEnemySpawner::Init() {
    // A room left while its boxes are still coming out must not go on spawning into the next one.
    StopRoutine(spawnRoutine_);
    bIsSpawn = false;
    for (auto& handle : MySpawnBoxes()) {
        if (CSpawnBox* box = handle.Get(); box != nullptr && box->enemyAI) {
            box->Init();
        }
    }
}

bool CEnemySpawner::ClearEnemy() {
    for (auto& handle : MySpawnBoxes()) {
        const CSpawnBox* box = handle.Get();
        const run::CLivingEntity* enemy = box != nullptr ? box->enemyAI.Get() : nullptr;
        // A box that brought nothing out, or whose enemy object is gone, counts as cleared, so a
        // spawner without boxes returns true.
        if (enemy != nullptr && enemy->IsAlive()) {
            return false;
        }
    }
    return true;
}

void CEnemySpawner::OnDisable() {
    if (GetObject().ActiveInHierarchy() && IsRunning(spawnRoutine_)) {
        StopRoutine(spawnRoutine_);
    }
}

}  // namespace enemies
