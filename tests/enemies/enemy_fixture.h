/*
 * Builds a small game world in which enemy brains can be tested without the shipped data. The
 * fixture's constructor registers the components, defines the layers, installs physics, writes
 * stat tables and JSON templates as assets, and then starts the game. Tests draw enemies through
 * the manager, as the game does, so pooling and stat lookup are exercised too. The brain classes
 * add little to the real ones beyond access to protected parts.
 */
#pragma once
// A chapter's worth of enemy machinery without a chapter scene: the enemy components, physics with walls,
// a stat table and small enemy templates ("Grunt", a melee enemy, "Wanderer", a ranged wanderer, and
// "SkillBookMonster", the skill book, which has no navigation agent).

#include <string>

#include "core/game_fixture.h"
#include "core/game_manager.h"
#include "enemies/attack_range.h"
#include "enemies/enemy_health.h"
#include "enemies/enemy_manager.h"
#include "enemies/enemy_sight.h"
#include "enemies/marks_ai.h"
#include "enemies/melee_ai.h"
#include "enemies/register.h"
#include "engine/physics/body.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register.h"
#include "engine/scene/object.h"
#include "engine/storage/cached_save_file.h"
#include "run/register.h"

namespace testing_enemies {

/// A melee brain as the room's enemies write theirs, with the protected helpers in reach.
class TestMeleeAI : public enemies::CMeleeAI {
public:
    // The schema inherits the base class's fields, which is how template values such as fMoveSpeed
    // reach this brain.
    static void Describe(engine::Schema<TestMeleeAI>& schema) { schema.Base<enemies::CMeleeAI>(); }
    using CBaseEnemyAI::SummonEnemy;
    /// The shared melee frame, stagger counted, as the room's melee enemies run it each frame.
    void Step() { MeleeStep(true); }
};

/// A brain whose death opens the skill offer, as the skill-book monster's does.
class TestBookAI : public TestMeleeAI {
public:
    static void Describe(engine::Schema<TestBookAI>& schema) { schema.Base<TestMeleeAI>(); }
    // The one difference from TestMeleeAI, so a test can compare deaths with and without the
    // offer.
    bool OpensSkillOfferOnDeath() const override { return true; }
};

class TestWandererAI : public enemies::CMarksMoveAI {
public:
    static void Describe(engine::Schema<TestWandererAI>& schema) { schema.Base<enemies::CMarksMoveAI>(); }
};

class EnemyFixture : public testing_game::GameFixture {
protected:
    // The order matters: component types and layers must be known before templates that name them
    // are used, and the tables must be written before StartGame() runs.
    EnemyFixture() {
        engine::RegisterPhysicsComponents(registry);
        run::RegisterRunComponents(registry);
        enemies::RegisterEnemyComponents(registry);
        registry.Register<TestMeleeAI>("TestMeleeAI");
        registry.Register<TestBookAI>("TestBookAI");
        registry.Register<TestWandererAI>("TestWandererAI");
        world.Layers().Define("Enemy");
        world.Layers().Define("Wall");
        world.Layers().Define("Obstacle");
        world.Install<engine::PhysicsWorld>(world);
        // "Stray" and "Wanderer" have no row here although they have templates; the test of the
        // missing stat row relies on that for "Stray".
        WriteAsset("CSV/EnemyStat.csv",
                   "NAME,ELEMENT,MAXHP,ATK,MOVESPEED\n"
                   "Grunt,3,100,20,2.5\n"
                   "Book,4,10,1,3\n"
                   "SkillBookMonster,4,60,1,3\n");
        // The file name is the key that tests pass to Take(), and the argument names the
        // registered brain type.
        WriteAsset("Prefabs/Enemy/Grunt.json", EnemyTemplate("TestMeleeAI"));
        WriteAsset("Prefabs/Enemy/Book.json", EnemyTemplate("TestBookAI"));
        WriteAsset("Prefabs/Enemy/Stray.json", EnemyTemplate("TestMeleeAI"));
        // The numbers here are the ones the wanderer tests count on: speed 2, rays 2 long, 3 s
        // between attacks and a sight radius of 4.
        WriteAsset("Prefabs/Enemy/Wanderer.json", R"({ "layer": "Enemy", "components": [
            { "type": "Body" },
            { "type": "TestWandererAI", "fMoveSpeed": 2, "fMoveRayDistance": 2, "fOriginAttackDelay": 3 },
            { "type": "CEnemyHealth", "nMaxHp": 40, "bIsUseHpBar": false } ],
          "children": [ { "name": "RangeCollider", "components": [
              { "type": "CircleCollider", "trigger": true, "radius": 4 }, { "type": "CEnemySight" } ] } ] })");
        // Has its own body collider, unlike the templates built by EnemyTemplate().
        WriteAsset("Prefabs/Enemy/SkillBookMonster.json", R"({ "layer": "Enemy", "components": [
            { "type": "Body" }, { "type": "CircleCollider", "radius": 0.3 },
            { "type": "CEnemyHealth", "nMaxHp": 40, "bIsUseHpBar": false },
            { "type": "CSkillBookMonsterAI", "fMoveSpeed": 3, "fMoveRayDistance": 1.5, "fOriginAttackDelay": 2,
              "fOriginKnockbackTimer": 0.3, "nBaseHealth": 40, "nBaseAtk": 1 } ],
          "children": [
            { "name": "RangeCollider", "components": [
                { "type": "CircleCollider", "trigger": true, "radius": 4 }, { "type": "CEnemySight" } ] },
            { "name": "BarPoint" } ] })");
        // The game manager's tables, with a chapter whose drops never roll.
        WriteAsset("CSV/EquipReinforce.csv", "LV,GOLD,RFSTONE\nREWARD0,0,0\n");
        WriteAsset("CSV/LocalizeTable.csv", "KEY,_EN\nOK,OK\n");
        WriteAsset("CSV/AchieveTable.csv", "KEY\nKILL_NORMALMONSTER\n");
        WriteAsset("CSV/DailyQuest.csv", "KEY\nPLAY_CHAPTER\n");
        // One chapter with factors and growths of 1, so the chapter does not change an enemy's
        // health or attack.
        WriteAsset("CSV/Chapter.csv", "NUM,BASE_HP,SQUARE_HP,BASE_ATK,SQUARE_ATK\n1,1,1,1,1\n");
        // Gold and item rates are 0, so a kill in a test leaves no random drops.
        WriteAsset("CSV/Drop.csv",
                   "CHAPTER,GOLD_DROPRATE,ITEM_DROPRATE,GOLD_AMOUNT,CHIP,RFSTONE,COMMON_WEIGHT,UNCOMMON_WEIGHT\n"
                   "1,0,0,0,0,0,1,0\n");
        // Comes last because the game manager's tables above have to be in place when the game
        // starts.
        StartGame().SetUserId("player");
    }

    // Puts the brain's type name into a shared melee template. Its speed of 4, health of 50 and
    // attack of 7 differ from the "Grunt" row, so a test can tell which source a value came from.
    // CEnemySight and CEnemyAttackRange share one trigger on the child.
    static std::string EnemyTemplate(const std::string& brain) {
        return R"({ "layer": "Enemy", "components": [
            { "type": "Body" },
            { "type": ")" +
               brain + R"(", "fMoveSpeed": 4, "nBaseHealth": 50, "nBaseAtk": 7 },
            { "type": "CEnemyHealth", "nMaxHp": 30, "bIsUseHpBar": false } ],
          "children": [
            { "name": "RangeCollider", "components": [
                { "type": "CircleCollider", "trigger": true, "radius": 3 },
                { "type": "CEnemySight" }, { "type": "CEnemyAttackRange" } ] },
            { "name": "BarPoint" } ] })";
    }

    enemies::CEnemyManager& Manager() { return enemies::CEnemyManager::Instance(world); }
    // Goes through the pool, so after a return the same object may come back. The name is added to
    // the failure message to show which template was not found.
    engine::Object& Take(const std::string& name, glm::vec3 at = {0, 0, 0}) {
        engine::Object* enemy = Manager().GetEnemyObject(name, at);
        EXPECT_NE(enemy, nullptr) << name;
        return *enemy;
    }
    // Defaults to the melee brain, as "Grunt" and "Stray" use it; for "Wanderer" the type has to
    // be given.
    template <class Brain = TestMeleeAI>
    Brain& BrainOf(engine::Object& enemy) {
        return *enemy.Get<Brain>();
    }
    // Reads the achievement save, where the key may not exist before the first kill; that counts
    // as 0.
    int KillCount() { return core::CGameManager::Instance(world).GetES3AchieveFile().GetOr("KILL_NORMALMONSTER", 0); }
};

}  // namespace testing_enemies
