// Chapter 1's melee enemies as the game ships them: their templates, animators, clips, hit boxes and the
// werewolf's claw slash, in a small clearing with a navigation mesh and a hero who writes down his wounds.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "attack_fixture.h"
#include "core/effect_manager.h"
#include "core/game_layers.h"
#include "core/game_manager.h"
#include "enemies/agent_script.h"
#include "enemies/bat_follow_ai.h"
#include "enemies/enemy_attack_collider.h"
#include "enemies/enemy_health.h"
#include "enemies/enemy_manager.h"
#include "enemies/enemy_sight.h"
#include "enemies/slime_ai.h"
#include "enemies/werewolf_ai.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/audio/audio.h"
#include "engine/log.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/register.h"
#include "engine/physics/collider.h"
#include "engine/physics/register.h"
#include "engine/render/atlas.h"
#include "engine/render/register.h"
#include "engine/scene/object.h"
#include "engine/tilemap/tilemap.h"
#include "engine/ui/register.h"
#include "engine/ui/ui_system.h"
#include "run/register.h"

namespace {

using testing_attacks::CCountingHealth;

/// Outlives the world, whose renderer gives its textures back to it.
struct Screen {
    engine::RecordingDevice device;
};

class ForestMelee : protected Screen, public testing_game::GameFixture {
protected:
    ForestMelee() {
        // Everything but what a test writes comes from the shipped data folder.
        resources.AddOverlay(FURY_TEST_DATA_DIR, {".json", ".csv", ".png", ".ogg", ".txt"});
        registry.Register<engine::Animator>("Animator");
        registry.Register<engine::ParticleSystem>("ParticleSystem");
        registry.Register<engine::Tilemap>("Tilemap");
        engine::RegisterNavigationComponents(registry);
        engine::RegisterPhysicsComponents(registry);
        engine::RegisterRenderComponents(registry);
        engine::RegisterUiComponents(registry);
        run::RegisterRunComponents(registry);
        enemies::RegisterEnemyComponents(registry);
        core::DefineGameLayers(world.Layers());
        engine::AddSoundResources(resources);
        engine::AddAnimationResources(resources, registry);
        StartGame().SetUserId("player");
        world.Install<engine::PhysicsWorld>(world);
        world.Install<engine::Navigation>(world);
        world.Install<engine::TweenSystem>(world);
        world.Install<engine::AudioSystem>(world, std::make_unique<engine::SilentOutput>());
        world.Install<engine::AnimationSystem>(world, registry);
        world.Install<engine::ParticleSystemManager>(world);
        auto& renderer = world.Install<engine::Renderer>(
            world, device, engine::SortingLayers({"Background", "Floor", "Default", "Effect", "UI", "Popup"}));
        engine::RegisterRenderResources(resources, device, renderer.SharedLayers());
        world.Install<engine::UiSystem>(world, &registry).SetWindowSize({720.0f, 1280.0f});
        MakeClearing();
        hero = &MakeHero({6.5f, 14.0f});
    }

    /// Open grass, 13 by 16 cells.
    void MakeClearing() {
        auto& floor = world.CreateObject("Floor").Add<engine::Tilemap>();
        for (int x = 0; x < 13; ++x) {
            for (int y = 0; y < 16; ++y) {
                floor.Set({x, y}, 1);
            }
        }
        ASSERT_TRUE(world.Get<engine::Navigation>().Build({&floor, {}}));
    }

    /// The hero as the enemies meet him: his solid foot circle and the taller trigger their blows find.
    CCountingHealth& MakeHero(glm::vec2 at) {
        engine::Object& player = world.CreateInactive("Player");
        player.SetTag("Player");
        player.SetLayer(world.Layers().Find("Player"));
        player.SetPosition({at.x, at.y, 0.0f});
        player.Add<engine::Body>();
        player.Add<engine::CircleCollider>().SetRadius(0.28f);
        engine::Object& hurtbox = world.CreateObject("Hurtbox", &player);
        hurtbox.SetTag("Player");
        hurtbox.SetLayer(world.Layers().Find("Player"));
        auto& trigger = hurtbox.Add<engine::CircleCollider>();
        trigger.SetRadius(0.34f);
        trigger.SetOffset({0.0f, 0.4f});
        trigger.SetTrigger(true);
        auto& health = player.Add<CCountingHealth>();
        health.bIsAlive = true;
        player.SetActive(true);
        return health;
    }
    void PutHero(glm::vec2 at) { hero->GetObject().SetPosition({at.x, at.y, 0.0f}); }

    enemies::CEnemyManager& Manager() { return enemies::CEnemyManager::Instance(world); }
    /// An enemy out of its pool, scaled as the first floor's stat pass scales it.
    engine::Object& Spawn(const std::string& name, glm::vec2 at) {
        engine::Object* enemy = Manager().GetEnemyObject(name, {at.x, at.y, 0.0f});
        EXPECT_NE(enemy, nullptr) << name;
        enemy->Get<engine::NavAgent>()->SetEnabled(true);
        Manager().CalculateStat(1, 1, 1, 1, 0);
        return *enemy;
    }
    static enemies::CMeleeAI& Brain(engine::Object& enemy) { return *enemy.Get<enemies::CMeleeAI>(); }
    static enemies::CEnemyAttackCollider* HitBox(engine::Object& enemy) { return Brain(enemy).myAttackCollider.Get(); }
    static bool HitBoxOpen(engine::Object& enemy) {
        enemies::CEnemyAttackCollider* box = HitBox(enemy);
        return box != nullptr && box->myAttackCollider->Enabled();
    }
    int Atk(const std::string& name) { return Manager().GetEnemyStatus(name)->nAtk; }

    /// Runs frames until `done` holds, at most `seconds`; false when it never did.
    bool RunUntil(double seconds, const std::function<bool()>& done) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            if (done()) {
                return true;
            }
            Frames(1);
        }
        return done();
    }
    bool Wounded(std::size_t beyond, double seconds) {
        return RunUntil(seconds, [&] { return hero->hits.size() > beyond; });
    }
    /// The striker is in its swing; the bat, which only flies, counts as striking once it has seen the hero.
    static bool Striking(engine::Object& enemy) {
        enemies::CMeleeAI& brain = Brain(enemy);
        return dynamic_cast<enemies::CBatFollowAI*>(&brain) != nullptr ? brain.bIsMoving : brain.bIsAttack;
    }

    /// What a life starts from, to hold a second life against the first.
    struct Start {
        bool moving, attack, knockback, stun, range, flip, inSight, sightOn, hitBoxOn;
        glm::vec3 spriteAt, scale;
        float spriteTurn, rootTurn;
        std::string state;
        int hp;
        glm::vec2 velocity;
        bool operator==(const Start&) const = default;
    };
    Start StartOf(engine::Object& enemy) {
        enemies::CMeleeAI& brain = Brain(enemy);
        const enemies::CEnemySight& sight = *brain.GetEnemySight();
        return {brain.bIsMoving,
                brain.bIsAttack,
                brain.bIsKnockBack,
                brain.bIsStun,
                brain.bIsAttackRange,
                brain.bIsFlip,
                sight.IsInSight(),
                sight.myCollider->Enabled(),
                HitBoxOpen(enemy),
                brain.sprite->LocalPosition(),
                enemy.LocalScale(),
                brain.sprite->LocalRotation(),
                enemy.LocalRotation(),
                enemy.Get<engine::Animator>()->StateName(),
                enemy.Get<enemies::CEnemyHealth>()->nCurrentHp,
                enemy.Get<engine::Body>()->Velocity()};
    }

    void TearDown() override {
        for (const auto& line : log.Lines()) {
            EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
        }
    }

    /// Whatever the templates, clips and enemies report; none of it may be an error.
    engine::log::Capture log;
    CCountingHealth* hero = nullptr;
};

/// One of chapter 1's melee enemies, and how it hurts.
struct Enemy {
    const char* name;
    /// It strikes with a hit box of its own (the werewolf throws its claw slash instead).
    bool hitBox;
};

void PrintTo(const Enemy& enemy, std::ostream* out) {
    *out << enemy.name;
}

class EachForestEnemy : public ForestMelee, public ::testing::WithParamInterface<Enemy> {
protected:
    const char* Name() const { return GetParam().name; }
};

INSTANTIATE_TEST_SUITE_P(Chapter1, EachForestEnemy,
                         ::testing::Values(Enemy{"Slime", true}, Enemy{"Bat", true}, Enemy{"Werewolf01", false}),
                         [](const ::testing::TestParamInfo<Enemy>& param) { return std::string(param.param.name); });

TEST_P(EachForestEnemy, TheTemplateKeepsTheRulesOfAnEnemy) {
    engine::Object& enemy = Spawn(Name(), {6.5f, 4.0f});
    std::vector<engine::Collider*> colliders;
    enemy.GetAllInChildren(colliders, true);
    const int enemyLayer = world.Layers().Find("Enemy");
    int onEnemyLayer = 0;
    for (engine::Collider* collider : colliders) {
        if (collider->GetObject().Layer() == enemyLayer) {
            ++onEnemyLayer;
            EXPECT_EQ(&collider->GetObject(), &enemy) << "only the root stands on the enemies' layer";
        }
        EXPECT_NE(collider->GetObject().Layer(), world.Layers().Find("MarksEnemy"));
    }
    EXPECT_EQ(onEnemyLayer, 1);
    EXPECT_EQ(Brain(enemy).trRange->Layer(), world.Layers().Find("Sight")) << "being seen never hurts";
    int health = -1;
    int brain = -1;
    for (std::size_t i = 0; i < enemy.Components().size(); ++i) {
        health = dynamic_cast<enemies::CEnemyHealth*>(enemy.Components()[i].get()) != nullptr ? int(i) : health;
        brain = dynamic_cast<enemies::CMeleeAI*>(enemy.Components()[i].get()) != nullptr ? int(i) : brain;
    }
    EXPECT_LT(health, brain) << "the health is set up before the brain";
    EXPECT_NE(enemy.Find("BarPoint"), nullptr);
    EXPECT_EQ(Brain(enemy).sprite.Get(), enemy.Find("Figure")) << "the clips move the whole figure";
    EXPECT_FALSE(Brain(enemy).IsUseAttackDelay);
    EXPECT_EQ(HitBox(enemy) != nullptr, GetParam().hitBox);
    if (HitBox(enemy) != nullptr) {
        EXPECT_NE(&HitBox(enemy)->GetObject(), &enemy) << "a hit box never sits on the root";
        EXPECT_FALSE(HitBoxOpen(enemy)) << "closed until a blow";
        EXPECT_EQ(HitBox(enemy)->nAttackStat, Atk(Name()));
    }
    EXPECT_EQ(Brain(enemy).nAtk, Atk(Name())) << "the stat row is found under the template's name";
    EXPECT_EQ(enemy.Get<enemies::CEnemyHealth>()->nMaxHp, Manager().GetEnemyStatus(Name())->nMaxHp);
}

TEST_P(EachForestEnemy, ItWaitsUnseenThenComesForTheHeroAndHurtsHim) {
    // Off the clearing: the forest's enemies see across a whole room.
    PutHero({6.5f, 30.0f});
    engine::Object& enemy = Spawn(Name(), {6.5f, 3.0f});
    const glm::vec3 start = enemy.Position();
    Frames(60);
    EXPECT_TRUE(hero->hits.empty());
    EXPECT_LT(glm::length(enemy.Position() - start), 0.01f) << "it has not seen him";

    PutHero({6.5f, 6.5f});
    ASSERT_TRUE(Wounded(0, 6.0)) << "it reaches him and strikes";
    EXPECT_EQ(hero->hits.front(), static_cast<float>(Atk(Name())));
    EXPECT_TRUE(Wounded(1, 6.0)) << "and strikes again";
}

TEST_P(EachForestEnemy, AStunOrAKnockbackInMidStrikeOnlyDelaysTheNextBlow) {
    engine::Object& enemy = Spawn(Name(), {6.5f, 3.0f});
    enemies::CMeleeAI& brain = Brain(enemy);
    PutHero({6.5f, 4.2f});
    // The blow in the air: the hit box open (the bat's over him), or the werewolf rearing back. He is out of
    // reach of harm meanwhile, so that a landed blow does not close the window first.
    const bool bat = dynamic_cast<enemies::CBatFollowAI*>(&brain) != nullptr;
    const auto inTheAir = [&] {
        const float apart = glm::length(enemy.Position() - hero->GetObject().Position());
        return HitBox(enemy) == nullptr ? brain.bIsAttack : HitBoxOpen(enemy) && (!bat || apart < 0.4f);
    };
    hero->bIsAlive = false;
    ASSERT_TRUE(RunUntil(4.0, inTheAir));
    brain.SetStun(true);
    EXPECT_FALSE(HitBoxOpen(enemy)) << "a stunned enemy does not hurt";
    hero->bIsAlive = true;
    std::size_t wounds = hero->hits.size();
    Frames(90);
    EXPECT_EQ(hero->hits.size(), wounds) << "nothing lands while it is dizzy";
    EXPECT_EQ(enemy.Get<engine::Animator>()->StateName(), "Stun");
    brain.SetStun(false);
    ASSERT_TRUE(Wounded(wounds, 4.0)) << "the blow comes again from its wind-up";

    hero->bIsAlive = false;
    ASSERT_TRUE(RunUntil(4.0, inTheAir));
    brain.Knockback(6.0f, {0.0f, -1.0f}, 0.3f);
    if (dynamic_cast<enemies::CSlimeAI*>(&brain) != nullptr) {
        EXPECT_FALSE(HitBoxOpen(enemy)) << "struck first, it does not slam him in the same moment";
    }
    EXPECT_EQ(brain.bIsKnockBack, !brain.bIsSuperArmor);
    hero->bIsAlive = true;
    wounds = hero->hits.size();
    ASSERT_TRUE(Wounded(wounds, 5.0)) << "it comes back and strikes";
}

TEST_P(EachForestEnemy, KilledInMidStrikeItComesBackAsNew) {
    engine::Object& enemy = Spawn(Name(), {6.5f, 3.0f});
    const Start first = StartOf(enemy);
    PutHero({6.5f, 4.2f});
    // The slime with its body's hit box open, the bat on the wing with its touch open, the werewolf rearing.
    ASSERT_TRUE(RunUntil(3.0, [&] { return Striking(enemy) && (!GetParam().hitBox || HitBoxOpen(enemy)); }));
    enemy.Get<enemies::CEnemyHealth>()->Damaged(100000.0f);
    EXPECT_FALSE(enemy.ActiveSelf());
    EXPECT_TRUE(Manager().enemyDict.at(Name()).pool.Contains(enemy));
    EXPECT_FALSE(HitBoxOpen(enemy));

    PutHero({6.5f, 14.0f});
    const std::size_t wounds = hero->hits.size();
    engine::Object& again = Spawn(Name(), {6.5f, 3.0f});
    ASSERT_EQ(&again, &enemy) << "the pool gives back the same enemy";
    EXPECT_EQ(StartOf(again), first);
    Frames(60);
    EXPECT_EQ(hero->hits.size(), wounds) << "unseen, it does nothing";
    PutHero({6.5f, 6.5f});
    EXPECT_TRUE(Wounded(wounds, 6.0)) << "and then fights as the first time";
}

TEST_F(ForestMelee, TheSlimeTipsTowardTheHeroWhicheverWayItFaces) {
    struct Case {
        float facing;    // 1 right, -1 left
        glm::vec2 hero;  // from the slime
        float heading;   // where its art's forward then points on screen, degrees
    };
    const Case cases[] = {
        {1, {2, 1}, 26.565f},     // ahead and up: straight at him
        {-1, {-2, 1}, 153.435f},  // the same, facing left
        {1, {0, -1}, -40.0f},     // straight below: tipped as far as a slime tips
        {-1, {0, 1}, 140.0f},     // straight above, facing left
        {1, {-2, 1}, 26.565f},    // behind it: tipped up by his height, not over backward
    };
    for (const Case& c : cases) {
        engine::Object& slime = Spawn("Slime", {6.5f, 6.0f});
        auto& brain = *slime.Get<enemies::CSlimeAI>();
        PutHero(glm::vec2(6.5f, 6.0f) + c.hero);
        brain.RotateToPlayer();  // Not yet set: it stands upright.
        EXPECT_EQ(brain.sprite->LocalRotation(), 0.0f);
        slime.SetLocalScale({c.facing, 1.0f, 1.0f});
        brain.RotateSetting();
        brain.RotateToPlayer();
        const glm::vec3 forward = brain.sprite->TransformPoint({1, 0, 0}) - brain.sprite->Position();
        EXPECT_NEAR(std::atan2(forward.y, forward.x) * 57.29578f, c.heading, 1e-3f) << c.hero.x << "," << c.hero.y;

        brain.Knockback(4.0f, {0, -1}, 0.2f);
        Frames(1);
        EXPECT_EQ(brain.sprite->LocalRotation(), 0.0f) << "a staggered slime straightens up";
        slime.Get<enemies::CEnemyHealth>()->Damaged(100000.0f);
    }
}

TEST_F(ForestMelee, TheWerewolfThrowsItsClawAtTheHeroFromItsDistanceOrTwoUnits) {
    engine::Object& wolf = Spawn("Werewolf01", {6.5f, 6.0f});
    auto& brain = *wolf.Get<enemies::CWerewolfAI>();
    EXPECT_EQ(brain.fAttackCreateDistance, 1.0f) << "the template's";
    PutHero({6.5f, 8.0f});  // Straight above, two units off.
    brain.fAttackCreateDistance = 0.0f;
    wolf.SetActive(false);
    wolf.SetActive(true);
    EXPECT_EQ(brain.fAttackCreateDistance, 2.0f) << "none given: two units";
    brain.RotateSetting();
    EXPECT_NEAR(brain.attackDir.y, 1.0f, 1e-5f);
    EXPECT_NEAR(brain.attackRotate, 90.0f, 1e-3f);
    brain.AttackObjectCreate();
    engine::Object* claw = nullptr;
    for (engine::Object* child : core::CEffectManager::Instance(world).GetObject().Children()) {
        claw = child->ActiveSelf() && child->Name() == "FX_Werewolf" ? child : claw;
    }
    ASSERT_NE(claw, nullptr);
    EXPECT_NEAR(claw->Position().x, 6.5f, 1e-4f);
    EXPECT_NEAR(claw->Position().y, 8.0f, 1e-4f);
    EXPECT_EQ(claw->LocalRotation(), 90.0f);
    Frames(2);
    EXPECT_EQ(hero->hits, std::vector<float>({static_cast<float>(Atk("Werewolf01"))})) << "the hero stood in it";
    brain.SetStun(true);  // No second swing to take the slash from its pool again.
    Frames(60);
    EXPECT_FALSE(claw->ActiveSelf()) << "over, it goes back to its pool";
    brain.AttackEnd();
    EXPECT_EQ(brain.attackDir, glm::vec2(0.0f));
}

TEST_F(ForestMelee, TheBatAimsBeyondTheHeroASixthOfASecondAfterSeeingHim) {
    engine::Object& bat = Spawn("Bat", {6.5f, 3.0f});
    auto& brain = *bat.Get<enemies::CBatFollowAI>();
    auto& agent = *bat.Get<enemies::AgentScript>();
    PutHero({6.5f, 8.0f});  // 5 units above, at the edge of its sight.
    brain.GetEnemySight()->InSightPlayer();
    Frames(9);
    EXPECT_FALSE(agent.bIsChkStart) << "not before a sixth of a second";
    Frames(2);
    EXPECT_TRUE(agent.bIsChkStart);
    EXPECT_NEAR(agent.offset.x, 0.0f, 1e-4f);
    EXPECT_NEAR(agent.offset.y, enemies::CBatFollowAI::kOvershoot, 1e-4f);
}

}  // namespace
