// The player character in a small world of its own: control, damage taken, heals, death and the revive.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "core/core_fixture.h"
#include "core/effect_manager.h"
#include "core/game_layers.h"
#include "core/game_manager.h"
#include "core/kdefine.h"
#include "enemies/enemy_health.h"
#include "enemies/register.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register.h"
#include "engine/render/register.h"
#include "engine/scene/object.h"
#include "equipment/equip_manager.h"
#include "run/movement.h"
#include "run/player_health.h"
#include "run/player_manager.h"
#include "run/register.h"
#include "run/revive.h"
#include "run/weapon.h"

namespace {

using run::CMovement;
using run::CPlayerHealth;
using run::CPlayerManager;

// gtest builds a new fixture for each test, so stats changed in one test do not reach the next.
// Frames run at 60 to the second, and the timing tests turn seconds into counts that way: 12
// frames are 0.2 s.
class PlayerTest : public testing_game::CoreFixture {
protected:
    // The component types are registered first because the JSON written below names them by type
    // string. The defeat popup carries the plain CInfoTextPopup, so tests here can tell that it
    // opened but not what a result screen would show.
    PlayerTest() {
        engine::RegisterPhysicsComponents(registry);
        engine::RegisterRenderComponents(registry);
        run::RegisterRunComponents(registry);
        enemies::RegisterEnemyComponents(registry);
        core::DefineGameLayers(world.Layers());
        world.Install<engine::PhysicsWorld>(world);
        WritePopup("RevivePopup", "CRevivePopup");
        WritePopup("GameOverPopup", "CInfoTextPopup");
        WritePopup("InfoTextPopup", "CInfoTextPopup");
        WriteAsset("Prefabs/Effects/FX_Revive.json",
                   R"({ "components": [ { "type": "CReviveEffect", "aura": "Aura" } ],
                        "children": [ { "name": "Aura", "components": [ { "type": "SpriteRenderer" } ] } ] })");
        WriteAsset("Prefabs/Effects/FX_Dash.json", R"({ "components": [ { "type": "CEffect", "myType": 1 } ] })");
        // The shipped tables, so that the managers the player reaches read what the game reads.
        for (const auto& table :
             std::filesystem::directory_iterator(std::filesystem::path(FURY_TEST_DATA_DIR) / "CSV")) {
            // Repeating this for each table is harmless, as it does nothing once the folder
            // exists. copy_file is stricter: it throws if the target is already there, so a table
            // of the same name must not be written before this loop.
            std::filesystem::create_directories(assets.Path() / "CSV");
            std::filesystem::copy_file(table.path(), assets.Path() / "CSV" / table.path().filename());
        }
        StartGame({.device = &device});
        Frames(1);
        // The expected numbers in the tests rest on these stats: 100 attack, no defence and 800
        // hit points. They are set before the player is made, and the first test asserts that he
        // starts at 800.
        CPlayerManager::Instance(world).playerStat.Init(100, 0, 800, 5);
        // The weapon is taken up once the items are loaded; these tests hold one of their own.
        equipment::CEquipManager::Instance(world).bIsLoadEnd = false;
        MakePlayer();
    }

    // Builds the player as a tagged, layered body with a small circle collider, then a pivot below
    // him and the weapon below the pivot. The pivot and weapon are linked to the movement
    // component by hand, before the frame at the end runs.
    void MakePlayer() {
        engine::Object& player = world.CreateObject("Player");
        player.SetTag("Player");
        player.SetLayer(world.Layers().Find("Player"));
        player.Add<engine::Body>();
        player.Add<engine::CircleCollider>().SetRadius(0.3f);
        health = &player.Add<CPlayerHealth>();
        movement = &player.Add<CMovement>();
        engine::Object& pivot = world.CreateObject("WeaponPivot", &player);
        movement->weaponPivot = &pivot;
        engine::Object& model = world.CreateObject("Weapon", &pivot);
        weapon = &model.Add<run::CWeapon>();
        weapon->range = 2.5f;
        movement->weapon = weapon;
        Frames(1);
    }

    /// A target with enemy health on the enemies' layer.
    enemies::CEnemyHealth& MakeEnemy(glm::vec2 at, int hp) {
        engine::Object& enemy = world.CreateObject("Enemy");
        enemy.SetLayer(world.Layers().Find("Enemy"));
        enemy.SetPosition({at.x, at.y, 0});
        enemy.Add<engine::CircleCollider>().SetRadius(0.3f);
        auto& life = enemy.Add<enemies::CEnemyHealth>();
        life.SetHP(hp, 0);
        return life;
    }

    void Wall(glm::vec2 at, glm::vec2 size, const char* layer = "Obstacle") {
        engine::Object& wall = world.CreateObject("Wall");
        wall.SetLayer(world.Layers().Find(layer));
        wall.SetPosition({at.x, at.y, 0});
        wall.Add<engine::BoxCollider>().SetSize(size);
    }

    /// The revive burst's animation reaches its aura frame, and the aura fades.
    void FinishRevive() {
        // Effects in use are children of the effect manager's object. The search skips empty
        // slots, inactive effects and effects of other kinds, so it does nothing when no revive is
        // playing.
        engine::Object& pool = core::CEffectManager::Instance(world).GetObject();
        for (int i = 0; i < pool.ChildCount(); ++i) {
            engine::Object* effect = pool.Child(i);
            if (effect != nullptr && effect->ActiveSelf() && effect->Get<run::CReviveEffect>() != nullptr) {
                effect->Get<run::CReviveEffect>()->SetAura();
            }
        }
        // Seventy frames are about 1.17 s, enough for the aura to fade and the immunity to end.
        // Without this wait a following Damaged call would cost the player nothing.
        Frames(70);
    }

    // Returns a reference, so a test that assigns to a field changes the live stats that the next
    // hit, heal or attack reads.
    run::stPlayerStat& Stat() { return CPlayerManager::Instance(world).playerStat; }
    // Returns a copy of the count. Tests store it before a hit and compare afterwards.
    int DamageCount() { return core::CGameManager::Instance(world).nDamageCount; }

    // These point at components owned by the player's objects in the world and are not to be
    // deleted here. A defeated player is switched off rather than destroyed, so tests can still
    // read his state through them.
    CPlayerHealth* health = nullptr;
    CMovement* movement = nullptr;
    run::CWeapon* weapon = nullptr;
};

// The steeper axis decides: {2, 1} is about 27 degrees above the x axis and faces right, while {1,
// 2} is about 63 degrees and faces up. The diagonals are the edges, and a change from an inclusive
// to an exclusive comparison would show there first.
TEST(Facing, TheFourFacingsAndTheirEdges) {
    struct Case {
        glm::vec2 dir;
        int facing;
    };
    // 0 left, 1 right, 2 down, 3 up; exactly 45 or 135 degrees is up or down.
    const Case cases[] = {{{1, 0}, 1}, {{-1, 0.1f}, 0}, {{0, 1}, 3},  {{1, 2}, 3},   {{1, -2}, 2},
                          {{2, 1}, 1}, {{1, 1}, 3},     {{-1, 1}, 3}, {{-1, -1}, 2}, {{0, -1}, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(run::DirectionToInt(c.dir), c.facing) << c.dir.x << "," << c.dir.y;
    }
}

TEST_F(PlayerTest, DefenceCutsAHitAndEveryHitTakenBreaksTheComboAndCounts) {
    ASSERT_EQ(health->nCurrentHp, 800);
    auto& manager = CPlayerManager::Instance(world);
    // A combo of 1 is needed first, or the check for 0 after the hit would prove nothing.
    manager.AddCombo();
    Stat().nDef = 200;
    const int before = DamageCount();
    // Defence counts in thousandths: 200 takes off 20 percent, so a hit of 100 costs 80 and 800
    // becomes 720.
    health->Damaged(100);
    EXPECT_EQ(health->nCurrentHp, 720);
    EXPECT_EQ(manager.combo.nCurrentCombo, 0);
    EXPECT_EQ(DamageCount(), before + 1);
    // Defence past 1000 blocks the whole hit and never heals.
    Stat().nDef = 1500;
    health->Damaged(100);
    EXPECT_EQ(health->nCurrentHp, 720);
    EXPECT_EQ(DamageCount(), before + 2);
    // Less than a whole point costs nothing but still flashes.
    Stat().nDef = 0;
    health->Damaged(0.9f);
    EXPECT_EQ(health->nCurrentHp, 720);
}

TEST_F(PlayerTest, AnEvadedHitCostsNothingKeepsTheComboButCounts) {
    auto& manager = CPlayerManager::Instance(world);
    manager.AddCombo();
    // A rate of 100 makes evasion certain, so the test does not depend on the random draw. The hit
    // still raises the damage count, which therefore counts hits received and not hit points lost.
    Stat().fEvasionRate = 100;
    const int before = DamageCount();
    health->Damaged(300);
    EXPECT_EQ(health->nCurrentHp, 800);
    EXPECT_EQ(manager.combo.nCurrentCombo, 1);
    EXPECT_EQ(DamageCount(), before + 1);
}

TEST_F(PlayerTest, HealsAddTheRecoveryBonusUpToTheMaximum) {
    // The bonus applies to the heal before the cap: 100 at 0.2 recovery gives 120, and 790 + 120 =
    // 910 is cut to 800. From 300 the same heal stays under the maximum and gives 420.
    health->nCurrentHp = 790;
    Stat().fRecovery = 0.2f;
    health->RestoreHealth(100);
    EXPECT_EQ(health->nCurrentHp, 800);
    health->nCurrentHp = 300;
    health->RestoreHealth(100);
    EXPECT_EQ(health->nCurrentHp, 420);
}

// Walks through three deaths in order: the extra life is used first, then the offer is shown, then
// defeat is final. The steps build on each other's state, so their order matters.
TEST_F(PlayerTest, AnExtraLifeRevivesAtOnceThenTheOfferThenDefeat) {
    health->extraLife = true;
    health->Damaged(5000);
    EXPECT_FALSE(health->extraLife);
    EXPECT_EQ(health->nCurrentHp, 800) << "revived at once with full hit points";
    // The extra life does not use up the one revive from the offer. Were this flag set here, the
    // next death would go straight to defeat.
    EXPECT_FALSE(health->bIsRevive);
    EXPECT_FALSE(Popups().GetPopupActive(core::KDefine::POPUP_REVIVE));

    // Ends the immunity that follows a revive; otherwise the next 5000 damage would be ignored.
    FinishRevive();
    health->Damaged(5000);
    EXPECT_EQ(health->nCurrentHp, 0);
    EXPECT_TRUE(Popups().GetPopupActive(core::KDefine::POPUP_REVIVE));
    EXPECT_TRUE(health->GetObject().ActiveSelf()) << "he waits at 0 hit points while the offer is shown";
    const int counted = DamageCount();
    health->Damaged(100);
    EXPECT_EQ(DamageCount(), counted) << "a hit at 0 hit points is ignored";

    // Revived from the offer: the next death is final.
    Popups().GetPopup(core::KDefine::POPUP_REVIVE)->Get<run::CRevivePopup>()->AdReward();
    EXPECT_TRUE(health->bIsRevive);
    EXPECT_FALSE(Popups().GetPopupActive(core::KDefine::POPUP_REVIVE));
    FinishRevive();
    health->Damaged(5000);
    EXPECT_FALSE(health->GetObject().ActiveSelf());
    EXPECT_TRUE(Popups().GetPopupActive(core::KDefine::POPUP_GAMEOVER));
}

TEST_F(PlayerTest, TheOfferCountsFiveToZeroInRealTimeAndClosesAsDeclinedAtSix) {
    health->Damaged(5000);
    auto* offer = Popups().GetPopup(core::KDefine::POPUP_REVIVE)->Get<run::CRevivePopup>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->count, 5);
    // The pause shows in the time scale after a frame has run. As the scale is then 0, the
    // countdown has to use real time, or it would never move.
    Frames(1);
    EXPECT_EQ(Scale(), 0.0f) << "the offer pauses play";
    // With the frame above this makes 185 frames, about 3.08 s: three whole seconds have gone and
    // 5 has become 2. The next 180 bring the total to 365, about 6.08 s, just past the sixth
    // second, when the offer closes.
    Frames(60 * 3 + 4);
    EXPECT_EQ(offer->count, 2);
    Frames(60 * 3);
    EXPECT_FALSE(Popups().GetPopupActive(core::KDefine::POPUP_REVIVE));
    EXPECT_TRUE(Popups().GetPopupActive(core::KDefine::POPUP_GAMEOVER));
    // A reward that arrives after the offer closed revives nothing.
    offer->AdReward();
    EXPECT_EQ(health->nCurrentHp, 0);
    EXPECT_FALSE(health->bIsRevive);
}

TEST_F(PlayerTest, ARevivedPlayerIsHiddenStillAndUnhurtUntilTheAuraFades) {
    // Two periods start together and end apart. Movement returns after half a second, while
    // immunity lasts until the aura has faded, which needs FinishRevive here because nothing else
    // triggers the aura.
    CPlayerManager::Instance(world).Revive(false);
    EXPECT_TRUE(health->GetImmotal());
    EXPECT_FALSE(movement->IsActionable());
    Frames(36);  // past the half second
    EXPECT_TRUE(movement->IsActionable());
    EXPECT_TRUE(health->GetImmotal()) << "unhurt until the aura has faded";
    const int hp = health->nCurrentHp;
    health->Damaged(100);
    EXPECT_EQ(health->nCurrentHp, hp);
    FinishRevive();
    EXPECT_FALSE(health->GetImmotal());
}

TEST_F(PlayerTest, ARoomEntryCuttingTheReviveShortGivesTheHeroBack) {
    CPlayerManager::Instance(world).Revive(false);
    // Five frames are well inside the half second, so both the movement lock and the immunity are
    // still running when the effects are put away. AllPush must end both at once, as no later
    // effect event will do it.
    Frames(5);
    core::CEffectManager::Instance(world).AllPush();
    EXPECT_FALSE(health->GetImmotal());
    EXPECT_TRUE(movement->IsActionable());
    health->Damaged(100);
    EXPECT_EQ(health->nCurrentHp, 700);
}

TEST_F(PlayerTest, TooFewCrystalsKeepTheOfferOpen) {
    health->Damaged(5000);
    auto* offer = Popups().GetPopup(core::KDefine::POPUP_REVIVE)->Get<run::CRevivePopup>();
    // The test gives the player no crystals, so the purchase cannot go through. The offer must
    // stay up and the player must stay at 0, leaving the other choices open.
    offer->CashReviveButton();
    EXPECT_TRUE(Popups().GetPopupActive(core::KDefine::POPUP_REVIVE));
    EXPECT_EQ(health->nCurrentHp, 0);
}

TEST_F(PlayerTest, ADashIsIgnoredDuringItsCooldownAndGoesWhereHeFaces) {
    movement->SetDirection({1, 0, 0});
    const float start = health->GetObject().Position().x;
    movement->Dash();
    EXPECT_FALSE(movement->IsActionable());
    // The second dash below falls inside the cooldown and must not restart it. Frames 12 + 10 make
    // 22, about 0.37 s after the first dash, so the third is allowed; counted from the ignored
    // one, only about 0.17 s would have passed.
    Frames(12);  // 0.2 s: the dash is over, its cooldown is not
    EXPECT_TRUE(movement->IsActionable());
    const float after = health->GetObject().Position().x;
    // About 20.8 units a second for 0.17 s, in whole physics steps.
    EXPECT_NEAR(after - start, 3.54f, 0.25f);
    movement->Dash();
    EXPECT_TRUE(movement->IsActionable()) << "the second dash within 0.35 s is ignored";
    Frames(10);
    movement->Dash();
    EXPECT_FALSE(movement->IsActionable());
}

TEST_F(PlayerTest, AContactStunsAndPushesUnlessImmortalOrFullyResistant) {
    engine::Object& spike = world.CreateObject("Spike");
    spike.SetLayer(world.Layers().Find("EnemyAtkObject"));
    // The circles overlap: the centres are 0.4 apart and the radii add up to 0.5. The spike is
    // switched off before a frame runs, so each later SetActive(true) begins a new contact at a
    // chosen moment.
    spike.SetPosition({0.4f, 0, 0});
    spike.Add<engine::CircleCollider>().SetRadius(0.2f);
    spike.Get<engine::CircleCollider>()->SetTrigger(true);
    spike.SetActive(false);

    health->SetImmotal(true);
    spike.SetActive(true);
    Frames(2);
    EXPECT_TRUE(movement->IsActionable()) << "no stun while immortal";
    spike.SetActive(false);
    health->SetImmotal(false);
    Frames(2);

    // A value of 1 cancels the push but not the stun, hence the two separate checks on movement
    // and position.
    Stat().fReduceStiffening = 1;
    const glm::vec3 before = health->GetObject().Position();
    spike.SetActive(true);
    Frames(2);
    EXPECT_FALSE(movement->IsActionable());
    EXPECT_NEAR(health->GetObject().Position().x, before.x, 1e-3f) << "stunned without a push";
    // Together with the 2 frames above this is 16 frames, about 0.27 s, past the 0.2 s stun.
    Frames(14);
    EXPECT_TRUE(movement->IsActionable()) << "the stun lasts 0.2 s";
}

TEST_F(PlayerTest, AnEnemyCloseBehindAnObstacleIsTargetedAFartherOneIsNot) {
    // The wall stands between the player at the origin and the enemy at x = 2, and a second one
    // between him and the enemy at x = -1. Finding the near enemy also turns him towards it, so
    // the direction's x becomes negative.
    Wall({0.5f, 0}, {0.2f, 3});
    MakeEnemy({2, 0}, 100);
    Frames(1);
    EXPECT_FALSE(movement->FindTarget()) << "2 units away behind an obstacle";
    MakeEnemy({-1, 0}, 100);
    Wall({-0.5f, 0}, {0.2f, 3});
    Frames(1);
    EXPECT_TRUE(movement->FindTarget()) << "1 unit away counts even behind an obstacle";
    EXPECT_LT(movement->GetDirection().x, 0.0f);
}

TEST_F(PlayerTest, AHitOnSomethingWithoutEnemyHealthDoesNothingAndAKillDrains) {
    auto& manager = CPlayerManager::Instance(world);
    engine::Object& crate = world.CreateObject("Crate");
    // A living entity that is not an enemy. Attack has to leave its hit points alone instead of
    // assuming that each target has enemy health.
    auto& plain = crate.Add<run::CLivingEntity>();
    plain.nCurrentHp = 50;
    manager.Attack(1, plain, false, 0);
    EXPECT_EQ(plain.nCurrentHp, 50);

    // Starting at 400 leaves room below the maximum, so the drain of 40 is seen in full and is not
    // cut by the cap.
    health->nCurrentHp = 400;
    Stat().fDrain = 5;
    // Each attack deals 150: 250 falls to 100, and the second attack kills.
    auto& enemy = MakeEnemy({3, 3}, 250);
    manager.Attack(1.5f, enemy, false, 0);
    EXPECT_EQ(enemy.nCurrentHp, 100) << "100 attack at scale 1.5";
    EXPECT_EQ(health->nCurrentHp, 400) << "no drain while it lives";
    manager.Attack(1.5f, enemy, false, 0);
    EXPECT_FALSE(enemy.IsAlive());
    EXPECT_EQ(health->nCurrentHp, 440) << "a kill drains 5 percent of 800";
}

}  // namespace

namespace {

// The weapon made by the base fixture has no swing effect. This adds one whose hitbox lies one
// unit below its origin, where the tests place the enemy.
class SwingTest : public PlayerTest {
protected:
    SwingTest() {
        WriteAsset("Prefabs/Effects/TestSwing.json", R"({ "layer": "PlayerAttack",
            "components": [ { "type": "Body", "bodyType": "Kinematic" },
                            { "type": "CWeaponAttack", "fDamageScales": [1, 1, 2], "fAddFuryAmount": [0, 0, 0.5],
                              "fFuryAmount": 0.25 } ],
            "children": [ { "name": "Hitbox", "layer": "PlayerAttack", "position": [0, -1],
                            "components": [ { "type": "BoxCollider", "size": [2, 1.5], "trigger": true } ] } ] })");
        // The file has to be written before it is loaded, and the weapon exists by now because the
        // base constructor has already run.
        weapon->effect.templ = templates.Load("Prefabs/Effects/TestSwing");
    }
};

TEST_F(SwingTest, SwingsRunOneTwoThreeOneAndEachLandedSwingHitsAndFeedsFury) {
    auto& manager = CPlayerManager::Instance(world);
    // 1000 hit points keep the enemy alive through all four swings, which take 500, so the last
    // swing still has something to hit.
    auto& enemy = MakeEnemy({0, -1}, 1000);
    Frames(1);
    movement->ManualAttack();
    EXPECT_TRUE(movement->bIsAttaking);
    int seen[4] = {};
    for (int& swing : seen) {
        movement->Attack();
        swing = movement->attackIdx;
        // The hit comes from the hitbox's trigger overlapping the enemy, not from the Attack call
        // itself, so frames have to pass before the next swing.
        Frames(3);
    }
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[1], 2);
    EXPECT_EQ(seen[2], 3);
    EXPECT_EQ(seen[3], 1);
    // Swings 1, 2 and 3 took 100, 100 and 200; swing 1 again another 100.
    EXPECT_EQ(enemy.nCurrentHp, 1000 - 500);
    EXPECT_EQ(manager.combo.nCurrentCombo, 4);
    // Swings 1, 2 and 1 again give 0.25 each, and swing 3 gives 0.25 + 0.5 = 0.75, which makes
    // 1.5. The small margin allows for float rounding.
    EXPECT_GT(Stat().fcurrentFury, 0.25f * 3 + 0.75f - 0.01f);
}

TEST_F(SwingTest, ASwingThatTouchesNoEnemyAddsNoFury) {
    Frames(1);
    movement->ManualAttack();
    movement->Attack();
    Frames(3);
    // Fury and combo are earned by landing a swing, not by starting it.
    EXPECT_EQ(Stat().fcurrentFury, 0.0f);
    EXPECT_EQ(CPlayerManager::Instance(world).combo.nCurrentCombo, 0);
}

}  // namespace
