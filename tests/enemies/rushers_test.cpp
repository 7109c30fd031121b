// The melee enemies that rush and dash, as the game ships them: the wolves and the wolf's phantom, with
// their templates, clips and trails, against a player character who counts the hits he takes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "core/motion_trail.h"
#include "enemies/danger_area.h"
#include "enemies/enemy_attack_collider.h"
#include "enemies/enemy_health.h"
#include "enemies/enemy_pattern_manager.h"
#include "enemies/enemy_sight.h"
#include "enemies/melee_lamia_ai.h"
#include "enemies/specter_ai.h"
#include "enemies/wolf_ai.h"
#include "enemies/wolf_avatar.h"
#include "engine/animation/animator.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "shipped_room.h"

using testing_attacks::CCountingHealth;
using testing_enemies::ShippedRoom;

namespace {

// --- The wolves: one, two and three rushes -----------------------------------------------------------

struct Wolf {
    const char* name;
    // Also the value the animator's AttackState must hold, so the number of rushes and the clip
    // that plays them cannot drift apart.
    int rushes;
    // Written as a plain number and compared with the damage the hero takes, so a change to the
    // template's attack shows up here.
    int atk;
};

// Found by GoogleTest through argument-dependent lookup; it names the wolf in a failure message
// where raw bytes would otherwise stand.
void PrintTo(const Wolf& wolf, std::ostream* out) {
    *out << wolf.name;
}

// Only the table-driven test uses this; the other wolf tests pick their wolf themselves and run on
// ShippedRoom.
class Wolves : public ShippedRoom, public ::testing::WithParamInterface<Wolf> {};

// Takes one wolf through a full life: delay, rushes, the delay again, death in a rush, and a
// second life from the pool.
TEST_P(Wolves, ChaseOutTheirDelayThenRushTheirCountEachAimedAfreshAndComeBackAsNew) {
    const Wolf& wolf = GetParam();
    CCountingHealth& hero = MakePlayer({1.6f, 0.0f});
    engine::Object& enemy = Spawn(wolf.name);
    auto& brain = *enemy.Get<enemies::CWolfAI>();
    ExpectBuiltAsEnemiesAre(enemy);
    EXPECT_TRUE(brain.IsUseAttackDelay);
    EXPECT_EQ(enemy.Get<engine::Animator>()->GetInt("AttackState"), wolf.rushes);
    EXPECT_NE(enemy.Find("Figure")->Get<enemies::CEnemyAttackCollider>(), nullptr) << "the body is the hit box";

    // Within reach from the start, it still chases out its whole delay before it strikes.
    ASSERT_TRUE(RunUntil([&] { return brain.GetEnemySight()->IsInSight(); }, 0.5));
    // The clock starts when he is first seen, because that is when the delay begins to count.
    const double seen = Now();
    ASSERT_TRUE(RunUntil([&] { return brain.bIsAttack; }, 3.0));
    // The allowance of 0.02 seconds is a little more than one frame, so noticing the sight a frame
    // late does not fail the check.
    EXPECT_GE(Now() - seen, brain.fOriginAttackDelay - 0.02);

    // Each rush starts with super armour and its trail, faces him afresh and carries the wolf toward him.
    int rushes = 0;
    // Last frame's armour. Comparing it with the present one finds the frame in which a rush
    // starts or ends.
    bool rushing = false;
    glm::vec3 rushFrom{0.0f};
    // The condition doubles as an observer: it runs its checks as the attack goes on and stops the
    // wait when the attack flag falls.
    ASSERT_TRUE(RunUntil(
        [&] {
            // Armour now but not a frame ago marks the start of a rush, so each rush is counted
            // once however long it lasts.
            if (brain.bIsSuperArmor && !rushing) {
                ++rushes;
                rushFrom = enemy.Position();
                EXPECT_EQ(ShownEffects("FX_EnemyRush"), 1) << "rush " << rushes;
                const glm::vec3 toHero = glm::normalize(hero.GetObject().Position() - enemy.Position());
                // A product above 0.9 keeps the aim within about 26 degrees of him. As he is moved
                // after each rush, a direction kept from the last one would fail.
                EXPECT_GT(glm::dot(brain.attackDir, toHero), 0.9f) << "aimed at him, rush " << rushes;
            }
            // The reverse edge: armour a frame ago and none now, so the rush has just ended.
            if (!brain.bIsSuperArmor && rushing) {
                EXPECT_GT(glm::length(enemy.Position() - rushFrom), 1.5f) << "rush " << rushes << " covers ground";
                EXPECT_EQ(ShownEffects("FX_EnemyRush"), 0) << "its trail goes back with the rush";
                EXPECT_EQ(enemy.Get<engine::Body>()->Velocity(), glm::vec2(0.0f));
                // Between rushes the hero steps round it; the next rush must find him again.
                hero.GetObject().SetPosition(enemy.Position() + glm::vec3(rushes % 2 == 1 ? -1.4f : 1.4f, 0.5f, 0));
            }
            // Has to come after both edge checks, which need the old value. The end of the attack
            // is tested later still, so a last rush that ends in the same frame is still checked.
            rushing = brain.bIsSuperArmor;
            return !brain.bIsAttack;
        },
        5.0));
    EXPECT_EQ(rushes, wolf.rushes);
    // An ASSERT, because the next line reads the first element.
    ASSERT_FALSE(hero.hits.empty());
    EXPECT_EQ(hero.hits.front(), static_cast<float>(wolf.atk));
    EXPECT_LE(static_cast<int>(hero.hits.size()), wolf.rushes) << "one hit a rush at most";
    EXPECT_FLOAT_EQ(brain.fCurrentDelay, brain.fOriginAttackDelay) << "the attack's end restarts the delay";
    // A hit box left open after the attack would hurt him on mere contact.
    EXPECT_FALSE(brain.myAttackCollider->myAttackCollider->Enabled());

    // Killed in mid-rush it leaves no trail, and its next life is its first again.
    ASSERT_TRUE(RunUntil([&] { return brain.bIsSuperArmor; }, 4.0));
    // Far more than any wolf's health, so one blow kills it in mid-rush, with trail, armour and
    // speed all still on.
    enemy.Get<enemies::CEnemyHealth>()->Damaged(1.0e6f);
    Frames(2);
    EXPECT_EQ(ShownEffects("FX_EnemyRush"), 0);
    engine::Object& again = Spawn(wolf.name);
    // The pool must hand back the very same object. That keeps the references taken above valid,
    // and it makes the checks below a test of the reset.
    EXPECT_EQ(&again, &enemy);
    EXPECT_FALSE(brain.bIsAttack || brain.bIsSuperArmor || brain.bIsMoving);
    EXPECT_EQ(brain.attackDir, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(brain.fCurrentDelay, brain.fOriginAttackDelay);
    EXPECT_EQ(enemy.Get<engine::Animator>()->GetInt("AttackState"), wolf.rushes);
    // The figure's turn has to be undone too, or the new wolf would appear tilted from its last
    // rush.
    EXPECT_EQ(enemy.Find("Figure")->LocalRotation(), 0.0f);
}

// Templates with one, two and three rushes. The lambda puts the wolf's name into the test's name,
// which has to be unique.
INSTANTIATE_TEST_SUITE_P(Templates, Wolves,
                         ::testing::Values(Wolf{"Wolf01", 1, 30}, Wolf{"Wolf02", 2, 34}, Wolf{"Wolf03", 3, 38}),
                         [](const ::testing::TestParamInfo<Wolf>& param) { return std::string(param.param.name); });

// Sets the two answers to a blow side by side, then shows that a stun gets through where a blow
// does not.
TEST_F(ShippedRoom, AWolfShrugsOffBlowsInARushButStaggersWhileChasingWithoutItsDelayRunning) {
    MakePlayer({1.6f, 0.0f});
    engine::Object& enemy = Spawn("Wolf01");
    auto& wolf = *enemy.Get<enemies::CWolfAI>();

    // Chasing, a blow staggers it: every frame of the stagger clears the attack and the delay stands still.
    ASSERT_TRUE(RunUntil([&] { return wolf.GetEnemySight()->IsInSight(); }, 0.5));
    // A third of a second of chasing, so the delay is partly used up when the blow comes and a
    // restart would be seen as a change.
    Frames(20);
    wolf.Knockback(4.0f, {-1.0f, 0.0f}, 0.5f);
    ASSERT_TRUE(wolf.bIsKnockBack);
    const float delay = wolf.fCurrentDelay;
    // 25 frames are about 0.42 seconds, which stays inside the 0.5 seconds of stagger.
    for (int frame = 0; frame < 25; ++frame) {
        Frames(1);
        EXPECT_FALSE(wolf.bIsAttack) << "frame " << frame;
        EXPECT_FALSE(enemy.Get<engine::Animator>()->GetBool("Attack"));
        EXPECT_FLOAT_EQ(wolf.fCurrentDelay, delay) << "frame " << frame;
    }

    // In a rush, it has super armour: the blow changes nothing and the rush goes on.
    ASSERT_TRUE(RunUntil([&] { return wolf.bIsSuperArmor; }, 4.0));
    Frames(3);
    // Copied before the blow, to be compared after one more frame.
    const glm::vec2 rushing = enemy.Get<engine::Body>()->Velocity();
    wolf.Knockback(6.0f, {-1.0f, 0.0f}, 0.4f);
    EXPECT_FALSE(wolf.bIsKnockBack);
    EXPECT_EQ(ShownEffects("FX_EnemyRush"), 1);
    Frames(1);
    // Exact equality: a rush holds one steady velocity, and the blow may not add even a little to
    // it.
    EXPECT_EQ(enemy.Get<engine::Body>()->Velocity(), rushing);

    // A stun stops the rush where it is, takes the trail and ends the attack; the delay starts again.
    wolf.SetStun(true);
    // This and the next three checks come before any frame runs, so SetStun must do all of it at
    // once.
    EXPECT_FALSE(wolf.bIsAttack);
    EXPECT_FALSE(wolf.bIsSuperArmor);
    EXPECT_EQ(enemy.Get<engine::Body>()->Velocity(), glm::vec2(0.0f));
    EXPECT_FALSE(wolf.myAttackCollider->myAttackCollider->Enabled());
    // The trail is looked for only after two frames, unlike the flags and the speed, which have to
    // change inside the call.
    Frames(2);
    EXPECT_EQ(ShownEffects("FX_EnemyRush"), 0);
    const glm::vec3 stunnedAt = enemy.Position();
    // A full second in the stun, long enough for any leftover speed or running delay to show.
    Frames(60);
    EXPECT_LT(glm::length(enemy.Position() - stunnedAt), 0.05f);
    EXPECT_FLOAT_EQ(wolf.fCurrentDelay, wolf.fOriginAttackDelay) << "no delay runs down in a stun";
    wolf.SetStun(false);
    ASSERT_TRUE(RunUntil([&] { return wolf.bIsAttack; }, 3.0)) << "after a fresh delay it strikes again";
}

// Being bound takes away the movement but not the attack, so the clip must still go through all
// three rushes.
TEST_F(ShippedRoom, ABoundWolfPlaysItsRushOutWhereItStands) {
    CCountingHealth& hero = MakePlayer({1.6f, 0.0f});
    engine::Object& enemy = Spawn("Wolf03");
    auto& wolf = *enemy.Get<enemies::CWolfAI>();
    ASSERT_TRUE(RunUntil([&] { return wolf.bIsAttack; }, 3.0));
    // Bound only once the attack has begun; a wolf bound earlier would be a different case.
    wolf.SetSpeed(0.0f, true);
    const glm::vec3 boundAt = enemy.Position();
    int rushes = 0;
    bool rushing = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Adds one only in the first frame of armour, so a rush that lasts many frames still
            // counts as one.
            rushes += wolf.bIsSuperArmor && !rushing ? 1 : 0;
            rushing = wolf.bIsSuperArmor;
            return !wolf.bIsAttack;
        },
        5.0));
    EXPECT_EQ(rushes, 3) << "the attack runs its course";
    EXPECT_LT(glm::length(enemy.Position() - boundAt), 0.05f) << "but never moves";
    // He stands 1.6 units away and the wolf never leaves its place, so no rush can reach him.
    EXPECT_TRUE(hero.hits.empty());
}

// --- The wolf's phantom --------------------------------------------------------------------------------

TEST_F(ShippedRoom, ThePhantomLungesOnceThenDashesAsideLeavingAfterimagesAndWaitsOutItsDelayAgain) {
    CCountingHealth& hero = MakePlayer({1.6f, 0.0f});
    engine::Object& enemy = Spawn("WolfAvatar");
    auto& phantom = *enemy.Get<enemies::CWolfAvatar>();
    ExpectBuiltAsEnemiesAre(enemy);
    // An ASSERT, because the trail is read through this reference in the lines that follow.
    ASSERT_NE(phantom.trail.Get(), nullptr) << "the afterimages hang on the figure";
    EXPECT_EQ(phantom.trail->createPoint.Get(), enemy.Find("Figure"));

    ASSERT_TRUE(RunUntil([&] { return phantom.GetEnemySight()->IsInSight(); }, 0.5));
    const double seen = Now();
    ASSERT_TRUE(RunUntil([&] { return phantom.bIsAttack; }, 3.0));
    EXPECT_GE(Now() - seen, phantom.fOriginAttackDelay - 0.02);
    // The lunge leaves this direction at zero, so the first value other than zero marks the start
    // of the dash.
    ASSERT_TRUE(RunUntil([&] { return phantom.currentAttackLine != glm::vec3(0.0f); }, 2.0)) << "it dashes";
    // Checked at the start of the dash, when the lunge is already over, so the count is final for
    // this attack.
    ASSERT_EQ(hero.hits.size(), 1u) << "the lunge lands once";
    EXPECT_EQ(hero.hits[0], 36.0f);
    // A tenth of a second into the dash, so the trail and the animator state have had time to
    // change.
    Frames(6);
    EXPECT_TRUE(phantom.trail->bIsMotionTrailStart);
    EXPECT_EQ(enemy.Get<engine::Animator>()->StateName(), "Dash");
    EXPECT_FALSE(phantom.myAttackCollider->myAttackCollider->Enabled()) << "the dash does not hurt";
    ASSERT_TRUE(RunUntil([&] { return !phantom.bIsAttack; }, 1.0));
    EXPECT_FALSE(phantom.trail->bIsMotionTrailStart);
    EXPECT_FALSE(enemy.Get<engine::Animator>()->GetBool("Avatar"));
    EXPECT_FLOAT_EQ(phantom.fCurrentDelay, phantom.fOriginAttackDelay);
    const glm::vec3 stoppedAt = enemy.Position();
    Frames(3);
    // A dash that went on at 12 units a second would cover 0.6 units in three frames, three times
    // what is allowed.
    EXPECT_LT(glm::length(enemy.Position() - stoppedAt), 0.2f) << "the dash is over";
}

// For tests that start the dash by hand and set walls around it to steer the choice of direction.
class PhantomDash : public ShippedRoom {
protected:
    /// A solid wall block at `at`.
    void Block(glm::vec2 at, glm::vec2 size = {0.6f, 0.6f}) {
        engine::Object& block = world.CreateObject("Wall");
        // Tag and layer are both set, so the block passes for a wall whichever of the two a search
        // goes by.
        block.SetTag("Wall");
        block.SetLayer(world.Layers().Find("Wall"));
        block.SetPosition({at.x, at.y, 0.0f});
        block.Add<engine::BoxCollider>().SetSize(size);
    }
};

// The dash tries directions in turn and takes the first that is not blocked. The table covers the
// first try, the second one, and a target on the other side.
TEST_F(PhantomDash, TakesTheFirstFreeProbeTurnedAwayFromTheTargetAndFacesTheWayItGoes) {
    struct Case {
        const char* what;
        glm::vec2 target;
        std::vector<glm::vec2> blocks;
        // Counted counterclockwise from the right, so negative angles point below the horizontal.
        float degrees;  // of the dash
        bool facesLeft;
    };
    // The turn is always taken from the direction to the target: 0 - 30 = -30 for one on the
    // right, 180 - 30 = 150 for one on the left. The rock at (2, -1) covers the path at -30
    // degrees and leaves the one at -60 free.
    const std::vector<Case> cases{
        {"target right, open floor: 30 degrees below it", {6.0f, 0.0f}, {}, -30.0f, false},
        {"target right, a rock on the first probe: 60 degrees", {6.0f, 0.0f}, {{2.0f, -1.0f}}, -60.0f, false},
        {"target left: the same turn, toward the upper left", {-6.0f, 0.0f}, {}, 150.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Object& player = MakePlayer(c.target).GetObject();
        // Each pass has a new hero, so the manager is pointed at him and cannot keep the one from
        // the pass before.
        enemies::CEnemyPatternManager::Instance(world).SetTarget(&player);
        std::vector<engine::Object*> made;
        for (glm::vec2 at : c.blocks) {
            Block(at);
            made.push_back(world.FindActive("Wall"));
        }
        Frames(1);
        engine::Object& enemy = Spawn("WolfAvatar");
        auto& phantom = *enemy.Get<enemies::CWolfAvatar>();
        // Called directly, without the lunge before it, so that the target's place alone sets the
        // direction.
        phantom.MovePosition();
        const glm::vec3 line = phantom.currentAttackLine;
        const float radians = c.degrees * 0.017453292f;
        EXPECT_NEAR(line.x, std::cos(radians), 1e-4f);
        EXPECT_NEAR(line.y, std::sin(radians), 1e-4f);
        EXPECT_EQ(enemy.LocalScale().x < 0.0f, c.facesLeft);
        // Two frames to get going, so the stretch measured next is all dash at full speed.
        Frames(2);
        const glm::vec3 from = enemy.Position();
        Frames(12);
        const glm::vec3 moved = enemy.Position() - from;
        // Twelve frames are 0.2 seconds, and at 12 units a second that makes 2.4 units.
        EXPECT_NEAR(glm::length(moved), 12.0f * 12.0f / 60.0f, 0.02f) << "12 units a second";
        EXPECT_GT(glm::dot(glm::normalize(moved), line), 0.99f);
        // Clears the pass away: the phantom goes back to its pool, and the hero and blocks are
        // hidden, so none of them can stand in a later probe's way.
        enemy.Get<enemies::CEnemyHealth>()->Damaged(1.0e6f);
        player.SetActive(false);
        player.SetName("Gone");
        for (engine::Object* block : made) {
            block->SetActive(false);
        }
        Frames(1);
    }
}

// With every probe blocked there is no direction to take, and the attack has to end by itself or
// the phantom would stay stuck in it.
TEST_F(PhantomDash, HemmedInOnEverySideItGivesUpTheDashAndEndsItsAttack) {
    MakePlayer({6.0f, 0.0f});
    // Four slabs form a closed box. Each reaches 1.8 units either way from its middle, past the
    // 1.7 where its neighbour ends, so the corners have no gap.
    Block({0.0f, 1.5f}, {3.6f, 0.4f});
    Block({0.0f, -1.5f}, {3.6f, 0.4f});
    Block({1.5f, 0.0f}, {0.4f, 3.6f});
    Block({-1.5f, 0.0f}, {0.4f, 3.6f});
    Frames(1);
    engine::Object& enemy = Spawn("WolfAvatar");
    auto& phantom = *enemy.Get<enemies::CWolfAvatar>();
    phantom.MovePosition();
    EXPECT_FALSE(phantom.bIsAttack);
    EXPECT_FALSE(enemy.Get<engine::Animator>()->GetBool("Avatar"));
    const glm::vec3 from = enemy.Position();
    // A third of a second, in which a dash at full speed would cover 4 units.
    Frames(20);
    EXPECT_LT(glm::length(enemy.Position() - from), 0.05f);
    EXPECT_FALSE(phantom.trail->bIsMotionTrailStart);
}

// Both interruptions are tried on the same phantom, one after the other, so the second pass also
// shows that it can dash again after a stun.
TEST_F(PhantomDash, AStunOrABlowInTheDashStopsIt) {
    MakePlayer({6.0f, 0.0f});
    engine::Object& enemy = Spawn("WolfAvatar");
    auto& phantom = *enemy.Get<enemies::CWolfAvatar>();
    for (bool stun : {true, false}) {
        SCOPED_TRACE(stun ? "stun" : "knockback");
        phantom.MovePosition();
        Frames(5);
        if (stun) {
            phantom.SetStun(true);
        } else {
            // The force is tiny, so the blow itself hardly moves the phantom and any distance
            // measured later would come from the dash.
            phantom.Knockback(0.01f, {0.0f, 1.0f}, 0.5f);
        }
        // Lets the interruption settle before the place is noted. A dash still running would cover
        // a full unit in the five frames after that.
        Frames(10);
        const glm::vec3 held = enemy.Position();
        Frames(5);
        EXPECT_LT(glm::length(enemy.Position() - held), 0.05f);
        EXPECT_FALSE(phantom.trail->bIsMotionTrailStart);
        phantom.SetStun(false);
        // Half a second, enough for the stagger to run out before the next pass.
        Frames(30);
    }
}

// --- The specter ------------------------------------------------------------------------------------------

TEST_F(ShippedRoom, TheSpecterMarksItsStripThenRushesItsLengthArmouredAndUnsetTimingsTakeTheirDefaults) {
    // He stands on the left, the way the specter is drawn, so no mirroring is involved.
    CCountingHealth& hero = MakePlayer({-3.0f, 0.0f});
    engine::Object& enemy = Spawn("Specter");
    auto& specter = *enemy.Get<enemies::CSpecterAI>();
    ExpectBuiltAsEnemiesAre(enemy);
    EXPECT_EQ(specter.myAttackCollider.Get(), enemy.Find("Figure")->Get<enemies::CEnemyAttackCollider>());
    // A template that leaves the rush unset gets 5 units a second over 8 units.
    specter.fBodyAttackSpeed = 0.0f;
    specter.fDistance = 0.0f;
    // Switched off and on and given its stats again, as a fresh spawn would be; the zeros set
    // above have to be replaced on the way.
    enemy.SetActive(false);
    enemy.SetActive(true);
    specter.SetStat(1, 1, 1, 1, 0);
    EXPECT_FLOAT_EQ(specter.fBodyAttackSpeed, 5.0f);
    // These two give the time of the rush, 8 / 5 = 1.6 seconds, which is measured below.
    EXPECT_FLOAT_EQ(specter.fDistance, 8.0f);

    // The marked strip is the first visible step of the attack, so the timing starts from it.
    ASSERT_TRUE(RunUntil([&] { return ShownEffects("FX_DangerArea") > 0; }, 3.0));
    const double marked = Now();
    auto* strip = world.FindActive("FX_DangerArea")->Get<enemies::CDangerArea>();
    EXPECT_FLOAT_EQ(strip->length, 8.0f);
    EXPECT_FLOAT_EQ(strip->duration, 0.65f);
    EXPECT_FLOAT_EQ(strip->scale, 2.0f);
    EXPECT_TRUE(specter.bIsSuperArmor);
    // The brain's direction and the animator's number are checked apart, so a change to only one
    // of them is caught.
    EXPECT_EQ(specter.attackDir, enemies::EAttackDir::E_LEFT);
    EXPECT_EQ(enemy.Get<engine::Animator>()->GetInt("AttackDir"), 2);
    EXPECT_GT(enemy.LocalScale().x, 0.0f) << "drawn facing left, it looks left as drawn";
    const glm::vec3 from = enemy.Position();
    // Either sign will do: the hit box seen open, or a hit already counted if he was struck before
    // the box could be seen.
    ASSERT_TRUE(
        RunUntil([&] { return specter.myAttackCollider->myAttackCollider->Enabled() || !hero.hits.empty(); }, 1.0));
    // Two and a half frames of tolerance, about 0.04 seconds, as each event is only noticed at the
    // end of a frame.
    EXPECT_NEAR(Now() - marked, 0.65, 2.5 / 60.0) << "it rushes when the strip has faded";
    const double rushed = Now();
    hero.GetObject().SetPosition({-9.0f, 3.0f, 0.0f});  // out of the way, so that the rush runs its length
    ASSERT_TRUE(RunUntil([&] { return enemy.Get<engine::Animator>()->GetBool("RushEnd"); }, 3.0));
    // The end of the rush is read from the animator's flag, 1.6 seconds after it began.
    EXPECT_NEAR(Now() - rushed, 1.6, 2.5 / 60.0);
    // It runs to the left, so the start minus the end is positive.
    EXPECT_NEAR(from.x - enemy.Position().x, 8.0f, 0.3f) << "the rush covers the strip";
    ASSERT_TRUE(RunUntil([&] { return !specter.bIsAttack; }, 1.0));
    EXPECT_FALSE(specter.bIsSuperArmor);
    // The flag has to be cleared with the attack, or the next rush would be taken as finished at
    // its start.
    EXPECT_FALSE(enemy.Get<engine::Animator>()->GetBool("RushEnd"));
}

// Covers the two ways a rush can be broken off: a stun while it runs, and the specter being hidden
// while its strip is still counting down.
TEST_F(ShippedRoom, AStunStopsTheSpectersRushAndAStripThatOutlivesItStartsNothing) {
    MakePlayer({-3.0f, 0.0f});
    engine::Object& enemy = Spawn("Specter");
    auto& specter = *enemy.Get<enemies::CSpecterAI>();
    auto& body = *enemy.Get<engine::Body>();
    ASSERT_TRUE(RunUntil([&] { return specter.myAttackCollider->myAttackCollider->Enabled(); }, 4.0));
    Frames(3);
    specter.SetStun(true);
    EXPECT_EQ(body.Velocity(), glm::vec2(0.0f));
    EXPECT_FALSE(specter.myAttackCollider->myAttackCollider->Enabled());
    const glm::vec3 held = enemy.Position();
    // Half a second, in which a rush at 5 units a second would cover 2.5 units.
    Frames(30);
    EXPECT_LT(glm::length(enemy.Position() - held), 0.05f);
    specter.SetStun(false);

    // Hidden while its strip still shows (the room left), it never rushes out of its pool.
    ASSERT_TRUE(RunUntil([&] { return !specter.bIsAttack; }, 4.0));
    ASSERT_TRUE(RunUntil([&] { return ShownEffects("FX_DangerArea") > 0; }, 4.0));
    enemy.SetActive(false);
    // One second is longer than the strip's 0.65, so its end falls within the wait and would have
    // started a rush.
    Frames(60);
    // Asks for the routine itself as well as the speed, so a rush that has started but not yet
    // moved is caught too.
    EXPECT_FALSE(specter.IsRunning(specter.rushRoutine));
    EXPECT_EQ(body.Velocity(), glm::vec2(0.0f));
}

// --- The melee lamia -------------------------------------------------------------------------------------

TEST_F(ShippedRoom, TheLamiaAimsMarksLungesThrustsAndStaysInHerAttackUntilHerPauseIsOver) {
    // Follows her attack step by step and times each one: strip, lunge, thrust, and a pause that
    // still belongs to the attack.
    CCountingHealth& hero = MakePlayer({-2.0f, 0.0f});
    engine::Object& enemy = Spawn("MeleeLamia");
    auto& lamia = *enemy.Get<enemies::CMeleeLamiaAI>();
    ExpectBuiltAsEnemiesAre(enemy);
    engine::Object& pivot = *enemy.Find("WeaponPivot");
    EXPECT_FALSE(pivot.ActiveSelf()) << "the spear is put away at rest";
    // Her hit box sits on the spear, under the pivot that is hidden at rest, and not on the figure
    // as with the wolves and the specter.
    EXPECT_EQ(lamia.myAttackCollider.Get(), pivot.Find("Weapon")->Get<enemies::CEnemyAttackCollider>());

    // She carries a strip of her own, so the test watches that object and does not count pooled
    // effects.
    ASSERT_TRUE(RunUntil([&] { return lamia.dangerArea->GetObject().ActiveSelf(); }, 3.0));
    const double marked = Now();
    EXPECT_TRUE(pivot.ActiveSelf());
    EXPECT_TRUE(lamia.bIsSuperArmor);
    EXPECT_FLOAT_EQ(lamia.dangerArea->length, 3.0f);
    EXPECT_FLOAT_EQ(lamia.dangerArea->duration, 0.5f);
    // The spear is drawn pointing up; turned, it points from her hand at him.
    const float turn = pivot.LocalRotation() * 0.017453292f;
    const glm::vec3 toHero = glm::normalize(hero.GetObject().Position() - pivot.Position());
    // Turning local up by an angle a gives (-sin a, cos a). With him on the left the turn is near
    // 90 degrees, and 0.999 allows less than 3 degrees of error.
    EXPECT_GT(glm::dot(glm::vec3(-std::sin(turn), std::cos(turn), 0.0f), toHero), 0.999f);
    ASSERT_TRUE(
        RunUntil([&] { return lamia.myAttackCollider->myAttackCollider->Enabled() || !hero.hits.empty(); }, 1.0));
    EXPECT_NEAR(Now() - marked, 0.5, 2.5 / 60.0);
    const double rushed = Now();
    ASSERT_TRUE(RunUntil([&] { return lamia.spearEffect->GetBool("Start"); }, 1.0));
    // The strip is 3 units long and she runs 5 units a second, which makes 0.6 seconds.
    EXPECT_NEAR(Now() - rushed, 3.0 / 5.0, 2.5 / 60.0) << "the thrust comes when the strip's length is run";
    EXPECT_TRUE(lamia.spearEffect->GetObject().ActiveInHierarchy()) << "her lunge's clip shows the thrust";
    const double thrust = Now();
    ASSERT_TRUE(RunUntil([&] { return !lamia.bIsSuperArmor; }, 1.0));
    // Her armour lasts through the thrust and drops with it, well before the attack itself ends.
    EXPECT_NEAR(Now() - thrust, 0.36, 2.5 / 60.0);
    EXPECT_EQ(hero.hits.size(), 1u);
    EXPECT_FALSE(pivot.ActiveSelf());
    EXPECT_EQ(enemy.Get<engine::Animator>()->GetBool("Attack"), false);
    EXPECT_TRUE(lamia.bIsAttack) << "still in her attack through the pause";
    ASSERT_TRUE(RunUntil([&] { return !lamia.bIsAttack; }, 1.0));
    // Later than the 0.36 seconds of the thrust by a clear margin, which is what proves there is a
    // pause.
    EXPECT_GT(Now() - thrust, 0.7);
}

// Breaks her attack off twice, by a stun and by a blow. The strip must go both times, and the way
// back to normal must lead through the pause.
TEST_F(ShippedRoom, EveryWayOutOfTheLamiasAttackPassesHerPauseAndAStunTakesHerStripAndRush) {
    MakePlayer({-2.0f, 0.0f});
    engine::Object& enemy = Spawn("MeleeLamia");
    auto& lamia = *enemy.Get<enemies::CMeleeLamiaAI>();

    // A stun while her strip shows hides it: no rush comes of it.
    ASSERT_TRUE(RunUntil([&] { return lamia.dangerArea->GetObject().ActiveSelf(); }, 3.0));
    lamia.SetStun(true);
    EXPECT_FALSE(lamia.dangerArea->GetObject().ActiveSelf());
    EXPECT_FALSE(lamia.bIsSuperArmor);
    EXPECT_FALSE(enemy.Find("WeaponPivot")->ActiveSelf());
    // 40 frames are about 0.67 seconds, longer than the strip's 0.5, so a rush waiting on its end
    // would have begun.
    Frames(40);
    EXPECT_FALSE(lamia.IsRunning(lamia.rushRoutine));
    EXPECT_EQ(enemy.Get<engine::Body>()->Velocity(), glm::vec2(0.0f));
    lamia.SetStun(false);
    ASSERT_TRUE(RunUntil([&] { return lamia.dangerArea->GetObject().ActiveSelf(); }, 2.0))
        << "her attack starts again from its aim";
    // This attack is allowed to finish, so that the blow below meets a new one in its early part.
    ASSERT_TRUE(RunUntil([&] { return !lamia.bIsAttack; }, 3.0));

    // A blow as she aims (before her armour) cuts the attack, yet she waits out her pause after the stagger.
    ASSERT_TRUE(RunUntil([&] { return lamia.bIsAttack && !lamia.bIsSuperArmor; }, 3.0));
    // She has no armour yet at this point; once the strip is up she is armoured.
    lamia.Knockback(3.0f, {1.0f, 0.0f}, 0.3f);
    ASSERT_TRUE(lamia.bIsKnockBack);
    const double hit = Now();
    ASSERT_TRUE(RunUntil([&] { return !lamia.bIsKnockBack; }, 1.0));
    // The stagger is over but the attack flag still stands, which is how she holds herself back
    // through the pause.
    EXPECT_TRUE(lamia.bIsAttack);
    EXPECT_FALSE(lamia.dangerArea->GetObject().ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return !lamia.bIsAttack; }, 1.0));
    EXPECT_EQ(
        enemy.Get<engine::Animator>()->StateName() == "Idle" || enemy.Get<engine::Animator>()->StateName() == "Walk",
        true);
    // The 0.3 seconds of stagger and at least 0.5 of pause have to follow one another; run side by
    // side they would end too soon.
    EXPECT_GT(Now() - hit, 0.3 + 0.5);
}

// A mirrored body also mirrors the turns of its children, so the spear and the strip are checked
// on both sides and from below.
TEST_F(ShippedRoom, TheLamiasSpearAndStripPointAtTheHeroWhicheverWaySheFaces) {
    struct Case {
        const char* what;
        glm::vec2 hero;
        bool facesRight;
        int attackState;
    };
    // The last case has him above but slightly to the right: she attacks upward and is still
    // mirrored, so the two choices are made separately.
    for (const Case& c : std::vector<Case>{{"left and a little below", {-2.0f, -0.3f}, false, 2},
                                           {"right", {2.0f, 0.2f}, true, 4},
                                           {"above, a little right", {0.6f, 2.5f}, true, 1}}) {
        SCOPED_TRACE(c.what);
        engine::Object& player = MakePlayer(c.hero).GetObject();
        enemies::CEnemyPatternManager::Instance(world).SetTarget(&player);
        engine::Object& enemy = Spawn("MeleeLamia");
        auto& lamia = *enemy.Get<enemies::CMeleeLamiaAI>();
        // Her armour goes up together with the strip, so from here on spear and strip can both be
        // measured.
        ASSERT_TRUE(RunUntil([&] { return lamia.bIsSuperArmor; }, 3.0));
        EXPECT_TRUE(lamia.dangerArea->GetObject().ActiveInHierarchy());
        EXPECT_EQ(enemy.LocalScale().x < 0.0f, c.facesRight) << "drawn facing left, mirrored to face right";
        EXPECT_EQ(enemy.Get<engine::Animator>()->GetInt("AttackState"), c.attackState);
        const engine::Object& pivot = *enemy.Find("WeaponPivot");
        const glm::vec3 toHero = glm::normalize(player.Position() - pivot.Position());
        const engine::Object* strip = &lamia.dangerArea->GetObject();
        // Both hang under her root and must undo its mirroring in the same way, so they go through
        // the same check.
        for (const engine::Object* turned : {&pivot, strip}) {
            // The factor turns degrees into radians, as it is pi divided by 180.
            const float turn = turned->LocalRotation() * 0.017453292f;
            // A mirrored root shows its children's turns mirrored.
            const glm::vec3 up{-std::sin(turn) * (c.facesRight ? -1.0f : 1.0f), std::cos(turn), 0.0f};
            EXPECT_GT(glm::dot(up, toHero), 0.99f) << turned->Name();
        }
        enemy.Get<enemies::CEnemyHealth>()->Damaged(1.0e6f);
        // Read straight after the killing blow, with no frame between, so her death itself has to
        // hide the strip.
        EXPECT_FALSE(lamia.dangerArea->GetObject().ActiveSelf()) << "her strip goes with her";
        // Hidden and renamed, so that the next case starts with only its own hero in play.
        player.SetActive(false);
        player.SetName("Gone");
        Frames(1);
    }
}

}  // namespace
