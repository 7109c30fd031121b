// The wanderers that charge, bomb and pounce, as the game ships them: their templates, animators, clips and
// effects from the built data folder, in the shipped room's world.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "enemies/area_attack_effect.h"
#include "enemies/bat_body_crash_ai.h"
#include "enemies/enemy_attack_collider.h"
#include "enemies/enemy_health.h"
#include "enemies/enemy_pattern_manager.h"
#include "enemies/enemy_rush.h"
#include "enemies/enemy_sight.h"
#include "enemies/ghost_ai.h"
#include "enemies/ghost_boom_effect.h"
#include "enemies/kraken_boom_ink_effect.h"
#include "enemies/specter_e_ai.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "shipped_room.h"

using testing_attacks::CCountingHealth;
using testing_enemies::ShippedRoom;

namespace {

// Reads the Body without a null check, so the object passed in must carry one.
glm::vec2 VelocityOf(engine::Object& object) {
    return object.Get<engine::Body>()->Velocity();
}

// --- The horned bat that rams ----------------------------------------------------------------------------

class BatBodyCrash : public ShippedRoom {
protected:
    /// The bat out at the origin with the hero to its right, until its back-off has begun.
    enemies::CBatBodyCrashAI& UntilItBacksOff() {
        engine::Object& enemy = Spawn("BatBodyCrash");
        auto& bat = *enemy.Get<enemies::CBatBodyCrashAI>();
        // gtest's ASSERT macros return from the enclosing function without a value, so a helper
        // that returns a reference has to use EXPECT. After a timeout the caller's own checks go
        // on with a bat that has not begun its attack.
        EXPECT_TRUE(RunUntil([&] { return bat.bIsPullback; }, 4.0)) << "it attacks when its delay runs out";
        return bat;
    }
    engine::Object& HitBox(enemies::CBatBodyCrashAI& bat) { return bat.myAttackCollider->GetObject(); }
    // Both fields are called myAttackCollider: the first is the bat's attack component, the second
    // that component's physics collider, whose enabled state is what the tests mean by an open hit
    // box.
    bool HitBoxOpen(enemies::CBatBodyCrashAI& bat) { return bat.myAttackCollider->myAttackCollider->Enabled(); }
};

// Follows one attack through its two phases, told apart by bIsPullback and bIsAttack. The hero is
// moved between them, so a charge that kept the first aim would go right instead of up and fail.
TEST_F(BatBodyCrash, BacksOffSlowingWhileItAimsThenChargesAlongTheLastAimAndHitsOnce) {
    CCountingHealth& hero = MakePlayer({3.5f, 0.0f});
    auto& bat = UntilItBacksOff();
    engine::Object& self = bat.GetObject();
    EXPECT_NE(&HitBox(bat), &self) << "the hit box is a child with its own body";
    EXPECT_NE(HitBox(bat).Get<engine::Body>(), nullptr);
    EXPECT_FALSE(HitBoxOpen(bat));
    EXPECT_FALSE(bat.IsUseAttackDelay);

    // Backing off: away from the hero, from 1.5 u/s down, the dive pose turned on him (drawn pointing down).
    Frames(2);
    // Both vectors are made unit length before the dot product, so -1 is exactly opposite and the
    // -0.99 below allows about 8 degrees of error.
    const glm::vec2 toHero = glm::normalize(glm::vec2(hero.GetObject().Position() - self.Position()));
    const glm::vec2 start = VelocityOf(self);
    EXPECT_NEAR(glm::length(start), 1.5f, 0.06f);
    EXPECT_LT(glm::dot(glm::normalize(start), toHero), -0.99f) << "straight away from him";
    EXPECT_NEAR(bat.attackRotate, enemies::DirectionAngle(toHero) + 90.0f, 1.0f) << "the line to him + 90";
    // With the two frames above this makes 47 frames at 60 a second: 47/60 = 0.78 s have passed,
    // so the speed should be 1.5 - 0.78 = 0.72 u/s.
    Frames(45);
    EXPECT_NEAR(glm::length(VelocityOf(self)), 1.5f - 47.0f / 60.0f, 0.06f) << "slowing by 1 u/s each second";

    // The hero steps up: the bat follows him with its aim until the back-off ends.
    hero.GetObject().SetPosition(self.Position() + glm::vec3(0.0f, 3.5f, 0.0f));
    ASSERT_TRUE(RunUntil([&] { return !bat.bIsPullback; }, 1.0));
    const double chargedAt = Now();
    // Taking the length of the difference checks speed and direction at once: 15 u/s to the right
    // instead of up would be off by about 21.
    EXPECT_LT(glm::length(VelocityOf(self) - glm::vec2(0.0f, 15.0f)), 0.5f) << "charging up at him at 15 u/s";
    EXPECT_EQ(ShownEffects("FX_EnemyRush"), 1) << "its streak";
    EXPECT_TRUE(HitBoxOpen(bat));
    // 3.5 units at 15 u/s take about 0.23 s, so half a second leaves room for the contact.
    ASSERT_TRUE(RunUntil([&] { return !hero.hits.empty(); }, 0.5)) << "the body hits";
    EXPECT_EQ(hero.hits.front(), 36.0f) << "the table's attack";

    // The dive runs out: standing, streak gone, hit box shut, upright again; one hit in all.
    ASSERT_TRUE(RunUntil([&] { return !bat.bIsAttack; }, 1.0));
    // Half a second at 15 u/s is about 7.5 units, well past the hero, so the single hit counted at
    // the end also shows that flying through him does not hit twice.
    EXPECT_NEAR(Now() - chargedAt, 0.5, 0.05);
    EXPECT_EQ(ShownEffects("FX_EnemyRush"), 0);
    EXPECT_FALSE(HitBoxOpen(bat));
    EXPECT_EQ(bat.attackRotate, 0.0f);
    EXPECT_EQ(bat.sprite->LocalRotation(), 0.0f);
    EXPECT_EQ(hero.hits.size(), 1u);
}

// Calls the bat's methods directly instead of waiting for its own timing, so that an empty aim, a
// bind and a stun each meet the charge at a known moment.
TEST_F(BatBodyCrash, WithoutAnAimItChargesToItsRightAndABindOrAStunStopsTheCharge) {
    MakePlayer({3.5f, 0.0f});
    auto& bat = UntilItBacksOff();
    engine::Object& self = bat.GetObject();
    bat.PullStop();
    // No frame runs between clearing the line and Attack(), so no aiming step can fill it in
    // again. A zero line has no direction, and the charge then falls back on +x.
    bat.currentAttackLine = glm::vec3(0.0f);
    bat.Attack();
    EXPECT_EQ(VelocityOf(self), glm::vec2(15.0f, 0.0f));
    Frames(3);
    EXPECT_EQ(VelocityOf(self), glm::vec2(15.0f, 0.0f)) << "kept each frame";

    // Bound in mid-charge: it stops, still in its attack.
    bat.SetSpeed(0.0f, true);
    // The bind is tested 3 frames into the charge and lifted 2 frames later; with the 2 after that
    // it makes 7/60 s, about 0.12 s. The dive lasts half a second, so the standstill comes from
    // the bind and not from the dive's end.
    Frames(2);
    EXPECT_EQ(VelocityOf(self), glm::vec2(0.0f));
    EXPECT_TRUE(bat.bIsAttack);
    bat.SetOriginSpeed();
    Frames(2);
    EXPECT_EQ(VelocityOf(self), glm::vec2(15.0f, 0.0f));

    // Stunned: standing, no streak, no hit box, and it stays so while dizzy.
    bat.SetStun(true);
    // No frame has run since SetStun(true), so the streak and the hit box must be shut by that
    // call itself and not by a later update.
    EXPECT_EQ(ShownEffects("FX_EnemyRush"), 0);
    EXPECT_FALSE(HitBoxOpen(bat));
    Frames(20);
    EXPECT_EQ(VelocityOf(self), glm::vec2(0.0f));
    bat.SetStun(false);
    ASSERT_TRUE(RunUntil([&] { return bat.bIsPullback; }, 0.5)) << "the attack starts again from its back-off";
}

// The pool hands the same bat out again, so whatever a death in mid-charge leaves behind would
// show in its next life.
TEST_F(BatBodyCrash, KilledInItsChargeItHurtsNoMoreAndComesBackUpright) {
    CCountingHealth& hero = MakePlayer({3.5f, 0.0f});
    auto& bat = UntilItBacksOff();
    ASSERT_TRUE(RunUntil([&] { return HitBoxOpen(bat); }, 2.0));
    hero.GetObject().SetPosition({-20.0f, 0.0f, 0.0f});
    // Far more damage than the bat has health, so one blow kills it; the object must already be
    // inactive when Damaged() returns.
    bat.GetObject().Get<enemies::CEnemyHealth>()->Damaged(1.0e6f);
    EXPECT_FALSE(bat.GetObject().ActiveSelf());
    Frames(2);
    EXPECT_EQ(ShownEffects("FX_EnemyRush"), 0) << "the streak sees its bat gone";

    hero.GetObject().SetPosition({3.5f, 0.0f, 0.0f});
    engine::Object& again = Spawn("BatBodyCrash");
    // With a different copy the checks below would say nothing about old state being cleared, so
    // the test stops here if the pool returns another object.
    ASSERT_EQ(&again, &bat.GetObject());
    EXPECT_FALSE(bat.bIsAttack || bat.bIsPullback);
    EXPECT_FALSE(HitBoxOpen(bat));
    EXPECT_EQ(bat.sprite->LocalRotation(), 0.0f);
    EXPECT_EQ(again.Get<engine::Animator>()->StateName(), "Idle");
}

// --- The ghosts' bombs -----------------------------------------------------------------------------------

struct GhostKind {
    // Serves as the template to spawn and as the test's name suffix, so it may hold only letters,
    // digits and underscores.
    const char* name;
    enemies::CGhostAI::EAttackPattern pattern;
    bool red;
    const char* bomb;
    /// The table's attack + 1.
    int hit;
};

// gtest finds this overload through the argument's namespace and uses it in messages; without it a
// parameter is printed as raw bytes.
void PrintTo(const GhostKind& kind, std::ostream* out) {
    *out << kind.name;
}

class Ghosts : public ShippedRoom, public ::testing::WithParamInterface<GhostKind> {};

TEST_P(Ghosts, DropTheirBombWhereTheHeroStandsAndItBurstsOnHimOnceUnlessHeSteppedAway) {
    const GhostKind& kind = GetParam();
    CCountingHealth& hero = MakePlayer({2.5f, 1.0f});
    engine::Object& enemy = Spawn(kind.name);
    auto& ghost = *enemy.Get<enemies::CGhostAI>();
    EXPECT_EQ(ghost.myAttackPattern, kind.pattern);
    EXPECT_FALSE(ghost.IsUseAttackDelay);
    const auto& anim = *enemy.Get<engine::Animator>();
    // The animator's integer must equal the enum's numeric value, so renumbering EAttackPattern
    // means changing the animator as well.
    EXPECT_EQ(anim.GetInt("AttackState"), static_cast<int>(kind.pattern));
    EXPECT_EQ(anim.GetBool("IsRed"), kind.red);

    // The curse winds up before the bomb drops on his spot; it bursts 0.8 s later and hurts him once.
    ASSERT_TRUE(RunUntil([&] { return ghost.bIsAttack; }, 4.0));
    const double windUp = Now();
    ASSERT_TRUE(RunUntil([&] { return ShownEffects(kind.bomb) > 0; }, 1.0));
    EXPECT_GE(Now() - windUp, 0.5) << "a wind-up he can read";
    engine::Object* bomb = world.FindActive(kind.bomb);
    ASSERT_NE(bomb, nullptr);
    // The spot is the hero's, 2.5 right and 1 up, and not the ghost's own position at the origin.
    EXPECT_LT(glm::length(glm::vec2(bomb->Position()) - glm::vec2(2.5f, 1.0f)), 0.01f);
    const double dropped = Now();
    // The limit has to be longer than the 0.8 s fuse; 1.2 s lets a late burst show up as a wrong
    // time instead of a timeout.
    ASSERT_TRUE(RunUntil([&] { return !hero.hits.empty(); }, 1.2));
    EXPECT_NEAR(Now() - dropped, 0.8, 0.05) << "it hurts only at the burst";
    EXPECT_EQ(hero.hits.front(), static_cast<float>(kind.hit));
    if (kind.red) {
        engine::Object* patch = world.FindActive(enemies::CGhostBoomEffect::kArea);
        ASSERT_NE(patch, nullptr) << "the flame leaves its patch";
        EXPECT_EQ(patch->Get<enemies::CAreaAttackEffect>()->fAtk, static_cast<float>(kind.hit));
    }
    // Out of the patch's reach, so that only the bomb counts.
    hero.GetObject().SetPosition({-4.0f, -4.0f, 0.0f});
    // The red ghost's patch can make this 1 or 2, so the later checks compare with the recorded
    // count instead of a fixed number.
    const std::size_t afterBurst = hero.hits.size();
    EXPECT_LE(afterBurst, kind.red ? 2u : 1u) << "the bomb hits once; the patch may catch him in the same step";
    ASSERT_TRUE(RunUntil([&] { return ShownEffects(kind.bomb) == 0; }, 1.0)) << "the bomb ends by itself";
    EXPECT_EQ(hero.hits.size(), afterBurst);

    // Next time, clear of the first patch, he steps out from under the bomb before it bursts.
    hero.GetObject().SetPosition({-2.5f, 1.0f, 0.0f});
    // His new place is 5 units to the left of the first patch, so a further hit could not be
    // blamed on it.
    ASSERT_TRUE(RunUntil([&] { return ShownEffects(kind.bomb) > 0; }, 6.0));
    // Ten frames are about 0.17 s, which leaves some 0.6 s of the fuse. He then moves 4 units
    // down, so a bomb that followed him would still hit.
    Frames(10);
    hero.GetObject().SetPosition({-2.5f, -3.0f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return ShownEffects(kind.bomb) == 0; }, 2.0));
    EXPECT_EQ(hero.hits.size(), afterBurst) << "the bomb stayed where he stood";
}

// Expected hits of 41 and 37 stand for table attacks of 40 and 36. The last argument turns each
// template name into the test's suffix, as in Templates/Ghosts.<test>/GhostRed.
INSTANTIATE_TEST_SUITE_P(
    Templates, Ghosts,
    ::testing::Values(GhostKind{"Ghost", enemies::CGhostAI::EAttackPattern::E_NORMAL, false, "FX_BoomInk", 41},
                      GhostKind{"GhostRed", enemies::CGhostAI::EAttackPattern::E_AREAATTACK, true, "FX_GhostBoom", 37}),
    [](const ::testing::TestParamInfo<GhostKind>& param) { return std::string(param.param.name); });

TEST_F(ShippedRoom, AnInkBombGivenAnInkLayerSplashesTheScreenWhenItHitsAndOnlyThen) {
    MakePlayer({0.0f, 0.0f});
    engine::Object& layer = world.CreateObject("InkLayer");
    core::CEffectManager& effects = core::CEffectManager::Instance(world);
    // Counts active children by name, so a splash that has been switched off but still hangs under
    // the layer does not count.
    const auto splashes = [&layer] {
        int count = 0;
        for (engine::Object* child : layer.Children()) {
            count += child->ActiveSelf() && child->Name() == "FX_ScreenInk" ? 1 : 0;
        }
        return count;
    };

    // Far from him: no hit, no ink.
    engine::Object* missed = effects.GetEffect("FX_BoomInk", {4.0f, 4.0f, 0.0f});
    ASSERT_NE(missed, nullptr);
    missed->Get<enemies::CKrakenBoomInkEffect>()->SetDamage(20.0f, &layer);
    // One second outlasts the 0.8 s fuse measured in the ghosts' test, so the zero below belongs
    // to a bomb that has burst about 5.7 units from the hero, not to one still waiting.
    Frames(60);
    EXPECT_EQ(splashes(), 0);

    engine::Object* bomb = effects.GetEffect("FX_BoomInk", {0.0f, 0.0f, 0.0f});
    ASSERT_NE(bomb, nullptr);
    // The layer is handed over again with the damage, since this is a separate request for the
    // effect.
    bomb->Get<enemies::CKrakenBoomInkEffect>()->SetDamage(20.0f, &layer);
    ASSERT_TRUE(RunUntil([&] { return splashes() > 0; }, 1.0));
    EXPECT_EQ(splashes(), 1);
}

// --- The stalker specter ---------------------------------------------------------------------------------

class SpecterE : public ShippedRoom {
protected:
    /// A solid block on the layer "Wall", centred at `at`.
    void MakeWall(glm::vec2 at, glm::vec2 size) {
        // The block needs its layer as well as its name: the layer is looked up by name in the
        // world's table and is set before the collider is added.
        engine::Object& wall = world.CreateObject("Wall");
        wall.SetTag("Wall");
        wall.SetLayer(world.Layers().Find("Wall"));
        wall.SetPosition({at.x, at.y, 0.0f});
        wall.Add<engine::BoxCollider>().SetSize(size);
    }
    bool HitBoxOpen(enemies::CSpecterEAI& specter) { return specter.myAttackCollider->myAttackCollider->Enabled(); }
    // Despite its name, myImmortalCollider being enabled means that the specter can be hit;
    // vanishing switches it off.
    bool Touchable(enemies::CSpecterEAI& specter) { return specter.myImmortalCollider->Enabled(); }
};

struct PounceCase {
    const char* what;
    glm::vec2 from;
    /// Walls as centre and size.
    std::vector<std::pair<glm::vec2, glm::vec2>> walls;
    // Where the specter's centre should end up, with the target standing at the origin.
    glm::vec2 lands;
};

void PrintTo(const PounceCase& pounce, std::ostream* out) {
    *out << pounce.what;
}

class SpecterPounce : public SpecterE, public ::testing::WithParamInterface<PounceCase> {};

// Calls Pounce() directly, without the attack delay or the vanishing, so the landing point depends
// on the start side and the walls alone.
TEST_P(SpecterPounce, LandsJustBeyondTheTargetOnTheFirstFreeSide) {
    const PounceCase& pounce = GetParam();
    MakePlayer({0.0f, 0.0f});
    for (const auto& [at, size] : pounce.walls) {
        MakeWall(at, size);
    }
    engine::Object& enemy = Spawn("SpecterE");
    enemy.SetPosition({pounce.from.x, pounce.from.y, 0.0f});
    // Lets the world take a step with the new walls and the moved specter before Pounce() looks
    // for a free side.
    Frames(1);
    auto& specter = *enemy.Get<enemies::CSpecterEAI>();
    specter.Pounce();
    EXPECT_LT(glm::length(glm::vec2(enemy.Position()) - pounce.lands), 0.01f)
        << enemy.Position().x << ", " << enemy.Position().y;
}

// A landing point lies 0.7 from the target. Turned by 30 degrees it becomes (0.7 x 0.866, 0.7 x
// 0.5) = (0.61, 0.35).
const float kCos30 = std::cos(glm::radians(30.0f));
// In the first two cases the start is off the target's height, yet the landing is level with it:
// the side comes from x alone. The single wall covers x 0.5 to 0.9 and y -0.2 to 0.2, so (0.7, 0)
// is blocked and (0.61, 0.35) is free. In the last case the walls cover right, above and left but
// not (0, -0.7); the specter still ends on the target, so its turning does not reach straight
// below.
INSTANTIATE_TEST_SUITE_P(Sides, SpecterPounce,
                         ::testing::Values(PounceCase{"FromTheLeftToTheRight", {-2.0f, 0.5f}, {}, {0.7f, 0.0f}},
                                           PounceCase{"FromTheRightToTheLeft", {2.0f, -0.5f}, {}, {-0.7f, 0.0f}},
                                           PounceCase{"AWallOnTheRightTurnsItThirtyDegrees",
                                                      {-2.0f, 0.0f},
                                                      {{{0.7f, 0.0f}, {0.4f, 0.4f}}},
                                                      {0.7f * kCos30, 0.35f}},
                                           PounceCase{"WallsAllRoundTheFarSideLeaveItOnTheTarget",
                                                      {-2.0f, 0.0f},
                                                      {{{0.0f, 0.75f}, {2.4f, 0.9f}},
                                                       {{0.85f, 0.0f}, {0.7f, 0.6f}},
                                                       {{-0.85f, 0.0f}, {0.7f, 0.6f}}},
                                                      {0.0f, 0.0f}}),
                         [](const ::testing::TestParamInfo<PounceCase>& param) {
                             // The case names are single words because gtest accepts only letters,
                             // digits and underscores here.
                             return std::string(param.param.what);
                         });

// Takes bIsSuperArmor as the start of the attack and bIsAttack turning false as its end, and
// checks the order in between: untouchable, moved, touchable, strike.
TEST_F(SpecterE, VanishesUntouchableStrikesFromBehindOnceAndShowsAgainBeforeTheStrike) {
    CCountingHealth& hero = MakePlayer({2.0f, 0.5f});
    engine::Object& enemy = Spawn("SpecterE");
    auto& specter = *enemy.Get<enemies::CSpecterEAI>();
    const auto& anim = *enemy.Get<engine::Animator>();
    EXPECT_FALSE(specter.IsUseAttackDelay);
    EXPECT_TRUE(Touchable(specter));
    EXPECT_FALSE(HitBoxOpen(specter));

    ASSERT_TRUE(RunUntil([&] { return specter.bIsSuperArmor; }, 5.0)) << "it vanishes when its delay runs out";
    const double vanished = Now();
    // Negative while the specter is on the hero's left, positive on his right; kept for comparison
    // with the side after the jump.
    const float sideBefore = enemy.Position().x - hero.GetObject().Position().x;
    EXPECT_FALSE(Touchable(specter)) << "untouchable while it vanishes";
    EXPECT_NE(anim.GetInt("AttackDir"), 0);
    // On his right, a scale of 1 faces him, so the sprite is drawn looking left and -1 mirrors it
    // to the right.
    EXPECT_EQ(enemy.LocalScale().x, sideBefore > 0.0f ? 1.0f : -1.0f) << "facing him";

    // Behind him, on his far side, facing him again; touchable as soon as it shows, and its rake lands later.
    ASSERT_TRUE(RunUntil([&] { return std::abs(enemy.Position().x - hero.GetObject().Position().x) < 0.75f; }, 1.0));
    EXPECT_NEAR(Now() - vanished, 0.5, 0.05);
    const float sideAfter = enemy.Position().x - hero.GetObject().Position().x;
    // Offsets of opposite sign multiply to a negative number: from -2 to 0.7 gives -1.4.
    EXPECT_LT(sideBefore * sideAfter, 0.0f) << "on his far side";
    EXPECT_EQ(enemy.LocalScale().x, sideAfter > 0.0f ? 1.0f : -1.0f);
    ASSERT_TRUE(RunUntil([&] { return Touchable(specter); }, 0.5));
    const double shown = Now();
    ASSERT_TRUE(RunUntil([&] { return !hero.hits.empty(); }, 1.0)) << "the rake lands";
    EXPECT_GE(Now() - shown, 0.25) << "it shows before it strikes";
    EXPECT_EQ(hero.hits.front(), 48.0f);
    // The armour outlasts the hit and goes only when the attack ends, though the specter has been
    // touchable since it showed.
    EXPECT_TRUE(specter.bIsSuperArmor);
    ASSERT_TRUE(RunUntil([&] { return !specter.bIsAttack; }, 1.0));
    EXPECT_FALSE(specter.bIsSuperArmor);
    EXPECT_FALSE(HitBoxOpen(specter));
    EXPECT_EQ(anim.GetInt("AttackDir"), 0);
    EXPECT_EQ(hero.hits.size(), 1u);
}

// Opens the hit box through a real attack, then interrupts it twice, by a blow and by a stun, with
// no frame run in between, so the calls themselves must do the shutting.
TEST_F(SpecterE, AStunInItsRakeShutsTheHitBoxAndBringsItsColoursBack) {
    CCountingHealth& hero = MakePlayer({2.0f, 0.5f});
    engine::Object& enemy = Spawn("SpecterE");
    auto& specter = *enemy.Get<enemies::CSpecterEAI>();
    ASSERT_TRUE(RunUntil([&] { return HitBoxOpen(specter); }, 6.0));
    hero.GetObject().SetPosition({-20.0f, 0.0f, 0.0f});
    specter.Knockback(6.0f, {1.0f, 0.0f}, 0.3f);
    EXPECT_FALSE(HitBoxOpen(specter)) << "a blow shuts it, armour or not";
    EXPECT_FALSE(specter.bIsKnockBack) << "but does not stagger it";
    // The blow has already shut the hit box; it is opened again so that the stun has something to
    // shut.
    specter.AttackColliderOn();
    specter.SetStun(true);
    EXPECT_FALSE(HitBoxOpen(specter));
    // White at full alpha is the untinted colour, so this catches a piece left faded by the
    // vanishing. The sprite's children are checked because they carry their own renderers.
    for (engine::Object* piece : specter.sprite->Children()) {
        EXPECT_EQ(piece->Get<engine::SpriteRenderer>()->Color(), glm::vec4(1.0f)) << piece->Name();
    }

    // Killed while untouchable, its next life can be hit from the start.
    hero.GetObject().SetPosition({2.0f, 0.5f, 0.0f});
    specter.SetStun(false);
    ASSERT_TRUE(RunUntil([&] { return !Touchable(specter); }, 6.0)) << "the attack starts again with its vanishing";
    // Damaged() is called directly and does not pass through the collider, so it can kill the
    // specter while that is switched off. Its next life reuses the object and must have the
    // collider on again.
    enemy.Get<enemies::CEnemyHealth>()->Damaged(1.0e6f);
    engine::Object& again = Spawn("SpecterE");
    ASSERT_EQ(&again, &enemy);
    EXPECT_TRUE(Touchable(specter));
    EXPECT_FALSE(specter.bIsSuperArmor);
}

}  // namespace
