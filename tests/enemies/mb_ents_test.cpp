// The elder ents, chapter 2's boss, as the game ships it (template, animator, clips and effects from the built
// data folder): its build and rules, the animator told the attack's kind, the star's and the fan's rows, the
// scattering's thorns with a template's zeros, a fight cut short in the middle of the star and its next life,
// the room's obstacles in every life, and every attack of its table played in one fight.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "core/effect_manager.h"
#include "enemies/enemy_health.h"
#include "enemies/enemy_pattern_manager.h"
#include "enemies/enemy_sight.h"
#include "enemies/ents_thorns.h"
#include "enemies/mb_ents_ai.h"
#include "engine/animation/animator.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "run/hp_bar.h"
#include "run/map.h"
#include "run/map_manager.h"
#include "shipped_room.h"

using enemies::CMBEntsAI;
using Kind = enemies::CMBEntsAI::EAttackPattern;
using testing_attacks::CCountingHealth;

namespace {

// Effects are seen only at frame boundaries, so the timing checks below allow one and a half of
// these, 0.025 s.
constexpr double kFrame = 1.0 / 60.0;

/// An effect of the pool as it was taken: when, where and, for a row, along what and how long.
struct Taken {
    // Read when Watch first sees the effect, so it can be later than the moment the effect was
    // taken from its pool.
    double at = 0;
    glm::vec2 position{0.0f};
    // This and the length stay zero unless the effect carries CLurkerEntsThornEffect.
    glm::vec2 direction{0.0f};
    float length = 0;
};

/// The angle of a direction in degrees, -180 to 180.
float Degrees(glm::vec2 v) {
    return glm::degrees(std::atan2(v.y, v.x));
}

// The signed turn from one direction to the other, counter-clockwise positive, brought back within
// -180 to 180. The wrap matters for the fan: with the hero at (-3, 1), or 161.565 degrees, a row
// 100 degrees further on measures -98.435. The plain difference is -260, and one added turn makes
// it 100.
float AngleBetween(glm::vec2 from, glm::vec2 to) {
    float d = Degrees(to) - Degrees(from);
    while (d > 180.0f) {
        d -= 360.0f;
    }
    while (d < -180.0f) {
        d += 360.0f;
    }
    return d;
}

// Adds two tools to the shipped room: a table narrowed to chosen attacks, and a log of pooled
// effects as they appear. The log lets the tests check counts, spacing in time and directions of
// rows and thorns that come and go while frames run.
class ElderEnts : public testing_enemies::ShippedRoom {
protected:
    CMBEntsAI& Boss(engine::Object& boss) { return *boss.Get<CMBEntsAI>(); }

    /// The boss playing only attacks of these kinds (weight 1 each).
    void OnlyAttacks(CMBEntsAI& boss, std::vector<Kind> kinds) {
        boss.patternWeight.clear();
        for (Kind kind : kinds) {
            boss.patternWeight.push_back({kind, 1});
        }
        // Has to equal the sum of the weights in the table. Each entry weighs 1 here, so the
        // number of entries is the sum; a test that changes a weight afterwards must set this
        // again.
        boss.allWeight = static_cast<int>(kinds.size());
    }

    /// Notes every effect of `name` shown since the last look (a pooled one again when it has been away).
    void Watch(const std::string& name, std::vector<Taken>& out) {
        // Effects sit under the effect manager's object, so looking through its children finds
        // both those showing and those put away.
        for (engine::Object* child : core::CEffectManager::Instance(world).GetObject().Children()) {
            if (child->Name() != name) {
                continue;
            }
            const bool shown = child->ActiveSelf();
            // An object not met before gets false here, so an effect already showing at the first
            // look counts as new.
            bool& was = seen_[child];
            // Only the change from hidden to shown is noted. An effect put away and taken again
            // between two looks would pass as one, so the looks should come every frame while
            // effects are being counted.
            if (shown && !was) {
                Taken taken{Now(), glm::vec2(child->Position())};
                if (const auto* row = child->Get<enemies::CLurkerEntsThornEffect>()) {
                    taken.direction = row->direction;
                    taken.length = row->fDistance;
                }
                out.push_back(taken);
            }
            // Written for hidden effects too; otherwise a pooled effect's second appearance would
            // never be noted.
            was = shown;
        }
    }
    /// Plays frames watching one kind of effect until `done`, at most `seconds`.
    bool WatchUntil(const std::string& name, std::vector<Taken>& out, const std::function<bool()>& done,
                    double seconds) {
        // The look comes before the question, so a condition that counts the list already includes
        // what appeared this frame. The result tells whether the condition held in time.
        return RunUntil(
            [&] {
                Watch(name, out);
                return done();
            },
            seconds);
    }

    // Lives as long as the test, across all its watches. Clearing a list of Taken therefore does
    // not bring back effects that are still showing; only new appearances enter the emptied list.
    std::map<engine::Object*, bool> seen_;
};

// Spawns the boss once and reads its fields before any attack has been waited for, so these are
// the values its setup leaves.
TEST_F(ElderEnts, IsBuiltAsABossArmouredRootedAndWithTheScatteringsDefaultsForATemplatesZeros) {
    MakePlayer({0.0f, 3.0f});
    engine::Object& boss = Spawn("MBEnts");
    ExpectBuiltAsEnemiesAre(boss);
    CMBEntsAI& brain = Boss(boss);
    EXPECT_NE(boss.Get<enemies::CBossEnemyHealth>(), nullptr) << "its hit points are the boss bar";
    EXPECT_TRUE(brain.bIsSuperArmor);
    EXPECT_TRUE(brain.bIsStatusEffectImmune);
    EXPECT_FALSE(brain.IsUseAttackDelay);
    EXPECT_EQ(brain.nAtk, 55) << "the stat table's row";
    // The template leaves the scattering at 0.
    EXPECT_EQ(brain.nRangedAttackCount, 36);
    EXPECT_FLOAT_EQ(brain.fRangedAttackDelay, 0.5f);
    EXPECT_FLOAT_EQ(brain.fRangedAttackDistanceRange, 4.0f);
    EXPECT_EQ(brain.nPlayerRangedFollowCount, 6);
    EXPECT_FLOAT_EQ(brain.fEntsThronDistance, 8.0f);
    // The directions lie at 0, 45, 90 and 135 degrees. Together with their opposites they give the
    // eight directions, 45 degrees apart, that a volley of the star covers.
    EXPECT_EQ(brain.dirList, (std::vector<glm::vec2>{{1, 0}, {1, 1}, {0, 1}, {-1, 1}}));
    EXPECT_EQ(brain.allWeight, 9);
    EXPECT_NE(boss.Find("AttackPivot"), nullptr);
}

// The hero pushes from below for a second and a half. Unhindered he would cover 4.5 units and end
// near y = 3.1, so staying under -0.2 shows that he was stopped, and the boss has to be at exactly
// zero afterwards.
TEST_F(ElderEnts, NeitherWalkingIntoItNorABlowMovesIt) {
    engine::Object& boss = Spawn("MBEnts");
    CCountingHealth& hero = MakePlayer({0.0f, -1.4f});
    auto* body = hero.GetObject().Get<engine::Body>();
    for (int frame = 0; frame < 90; ++frame) {
        // Set anew each frame, because contact with the trunk would otherwise take his speed away
        // and end the push.
        body->SetVelocity({0.0f, 3.0f});
        Frames(1);
    }
    EXPECT_LT(hero.GetObject().Position().y, -0.2f) << "the trunk stops him";
    EXPECT_EQ(glm::vec2(boss.Position()), glm::vec2(0.0f));
    // The push would last 0.4 s, about 24 frames, so the 30 frames that follow outlast it and
    // would show any drift.
    Boss(boss).Knockback(8.0f, {1.0f, 0.0f}, 0.4f);
    EXPECT_FALSE(Boss(boss).bIsKnockBack);
    Frames(30);
    EXPECT_EQ(glm::vec2(boss.Position()), glm::vec2(0.0f));
}

struct KindCase {
    const char* name;
    std::vector<Kind> table;
    // The value expected in the animator's AttackPattern, which is the attack's kind and not its
    // index in the table.
    int kind;
    const char* state;
};

void PrintTo(const KindCase& c, std::ostream* out) {
    *out << c.name;
}

class AttackKinds : public ElderEnts, public ::testing::WithParamInterface<KindCase> {};

// Each table has two entries and the first is given weight 0, so the draw must land on index 1.
// The expected kinds 2 and 0 differ from that index, which is how a mix-up of place and kind would
// show.
TEST_P(AttackKinds, TheAnimatorIsToldTheKindOfTheAttackDrawnNotItsPlaceInTheTable) {
    const KindCase& c = GetParam();
    MakePlayer({0.0f, 3.0f});
    engine::Object& boss = Spawn("MBEnts");
    CMBEntsAI& brain = Boss(boss);
    OnlyAttacks(brain, c.table);
    brain.patternWeight[0].patternWeight = 0;  // only the last entry can be drawn
    brain.allWeight = static_cast<int>(c.table.size()) - 1;
    ASSERT_TRUE(RunUntil([&] { return brain.bIsAttack; }, 3.0));
    EXPECT_EQ(brain.nPatternIndex, static_cast<int>(c.table.size()) - 1);
    auto* animator = boss.Get<engine::Animator>();
    EXPECT_EQ(animator->GetInt("AttackPattern"), c.kind);
    // The parameter is read as soon as the attack begins, but the animator gets two frames to move
    // into the state it selects.
    Frames(2);
    EXPECT_EQ(animator->StateName(), c.state);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, AttackKinds,
    ::testing::Values(
        KindCase{"ScatteringAfterAZeroStar", {Kind::E_LURKER8DIR, Kind::E_RANGEDATTACK}, 2, "ScatterStart"},
        KindCase{"AimedRowAfterAZeroScattering", {Kind::E_RANGEDATTACK, Kind::E_NORMALLURKER}, 1, "Aim"},
        KindCase{"StarAfterAZeroAimedRow", {Kind::E_NORMALLURKER, Kind::E_LURKER8DIR}, 0, "Star"}),
    [](const ::testing::TestParamInfo<KindCase>& row) { return std::string(row.param.name); });

// The counterpart of the cases above: here the second entry has weight 0, so index 0 is drawn
// while the kind must still be 2.
TEST_F(ElderEnts, AScatteringTableAtIndexZeroSetsTheKindTwo) {
    MakePlayer({0.0f, 3.0f});
    engine::Object& boss = Spawn("MBEnts");
    CMBEntsAI& brain = Boss(boss);
    OnlyAttacks(brain, {Kind::E_RANGEDATTACK, Kind::E_NORMALLURKER});
    brain.patternWeight[1].patternWeight = 0;
    brain.allWeight = 1;
    ASSERT_TRUE(RunUntil([&] { return brain.bIsAttack; }, 3.0));
    EXPECT_EQ(brain.nPatternIndex, 0);
    EXPECT_EQ(boss.Get<engine::Animator>()->GetInt("AttackPattern"), 2);
}

/// Checks a whole star: four volleys of eight rows `starLength` long, each turned 15 degrees further, then
/// twelve rows 8 long from -65 to +100 degrees of the hero's direction, 3.8 s after the first volley's strips.
void ExpectWholeStar(const std::vector<Taken>& rows, float starLength, glm::vec2 toHero) {
    // Four volleys of eight and a fan of twelve make 44. This must be an assertion that stops the
    // helper, since the loops below index the list up to 43.
    ASSERT_EQ(rows.size(), 44u);
    for (int volley = 0; volley < 4; ++volley) {
        std::vector<float> angles;
        for (int i = 0; i < 8; ++i) {
            const Taken& row = rows[static_cast<std::size_t>(volley * 8 + i)];
            EXPECT_FLOAT_EQ(row.length, starLength) << "volley " << volley;
            // The volleys are due 0, 0.75, 1.5 and 2.25 s after the first.
            EXPECT_NEAR(row.at - rows[0].at, 0.75 * volley, 1.5 * kFrame) << "volley " << volley;
            angles.push_back(Degrees(row.direction));
        }
        // Eight directions 45 degrees apart, the first of them turned 15 degrees more each volley.
        const float turn = 15.0f * static_cast<float>(volley + 1);
        for (int k = 0; k < 8; ++k) {
            // Brings the wanted angle into the range Degrees uses: in the last volley the turn is
            // 60, and k = 7 gives 375, which becomes 15.
            const float want = std::remainder(turn + 45.0f * static_cast<float>(k), 360.0f);
            bool found = false;
            // The order of rows inside a volley is left free, so each wanted direction is looked
            // for among all eight. The difference is wrapped as well, because a row at 180 degrees
            // may measure as -180.
            for (float a : angles) {
                found = found || std::abs(std::remainder(a - want, 360.0f)) < 0.05f;
            }
            EXPECT_TRUE(found) << "volley " << volley << " lacks " << want;
        }
    }
    // Unlike the star's rows, the fan's are checked in order: row 0 at -65 degrees and row 11 at
    // -65 + 165 = 100, so the fan reaches further to one side of the hero than to the other.
    for (int i = 0; i < 12; ++i) {
        const Taken& row = rows[static_cast<std::size_t>(32 + i)];
        EXPECT_FLOAT_EQ(row.length, 8.0f) << "fan row " << i;
        EXPECT_NEAR(AngleBetween(toHero, row.direction), -65.0f + 15.0f * static_cast<float>(i), 0.05f)
            << "fan row " << i;
        // The first volley's rows come as its strips fade, half a second after them.
        EXPECT_NEAR(row.at - rows[0].at, 3.8 - 0.5, 1.5 * kFrame);
    }
}

TEST_F(ElderEnts, TheStarSendsFourVolleysOfEightRowsThenTheFanTwelveLopsidedToTheHero) {
    MakePlayer({2.0f, 3.0f});
    engine::Object& boss = Spawn("MBEnts");
    CMBEntsAI& brain = Boss(boss);
    OnlyAttacks(brain, {Kind::E_LURKER8DIR});
    // With both lengths at 8 the check could not tell which rows take their length from this
    // field; at 6 it shows that the star follows it while the fan keeps its own.
    brain.fEntsThronDistance = 6.0f;  // apart from the fan's 8
    std::vector<Taken> rows;
    ASSERT_TRUE(WatchUntil(
        "FX_LurkerParent", rows, [&] { return rows.size() >= 44; }, 10.0));
    ExpectWholeStar(rows, 6.0f, glm::normalize(glm::vec2(2.0f, 3.0f)));
    // The last row appears before the attack is over, so the resting values below are read only
    // once the boss has left the attack.
    ASSERT_TRUE(RunUntil([&] { return !brain.bIsAttack; }, 2.0)) << "the clip ends the attack";
    EXPECT_EQ(brain.countIndex, 0);
    EXPECT_EQ(brain.all8Dir, glm::vec3(0.0f));
    EXPECT_EQ(brain.dirList, (std::vector<glm::vec2>{{1, 0}, {1, 1}, {0, 1}, {-1, 1}})) << "the star back at rest";
}

// Covers both halves of a cut-off star: what was already under way must come to nothing, and no
// count, turn or direction may leak into the next life.
TEST_F(ElderEnts, ABossPutAwayInTheMiddleOfTheStarFightsItsNextLifeAsItsFirst) {
    CCountingHealth& hero = MakePlayer({2.0f, 3.0f});
    engine::Object& boss = Spawn("MBEnts");
    CMBEntsAI& brain = Boss(boss);
    OnlyAttacks(brain, {Kind::E_LURKER8DIR});
    // Killed with the second volley's strips showing: their ends still come, on a boss no longer there.
    std::vector<Taken> rows;
    ASSERT_TRUE(WatchUntil(
        "FX_LurkerParent", rows, [&] { return rows.size() >= 8; }, 10.0));
    // A volley's strips precede its rows by 0.5 s and the volleys are 0.75 s apart, so the second
    // volley's strips appear about 0.25 s after the first rows. Twenty frames, 0.33 s, land while
    // they show and before their rows are due.
    Frames(20);
    ASSERT_GT(ShownEffects("FX_DangerArea"), 0);
    boss.Get<enemies::CEnemyHealth>()->Damaged(1.0e7f);
    ASSERT_FALSE(boss.ActiveSelf());
    rows.clear();
    ASSERT_TRUE(WatchUntil(
        "FX_LurkerParent", rows, [&] { return ShownEffects("FX_DangerArea") == 0; }, 2.0));
    Frames(120);
    Watch("FX_LurkerParent", rows);
    EXPECT_TRUE(rows.empty()) << "a strip of a boss that has gone sends nothing";
    EXPECT_EQ(brain.countIndex, 0);

    // Moved to another side, so that a fan aimed by the first life's direction would fail the
    // second check.
    hero.GetObject().SetPosition({-3.0f, 1.0f, 0.0f});
    engine::Object& again = Spawn("MBEnts");
    ASSERT_EQ(&again, &boss) << "the pooled boss comes back";
    OnlyAttacks(brain, {Kind::E_LURKER8DIR});
    EXPECT_EQ(brain.dirList, (std::vector<glm::vec2>{{1, 0}, {1, 1}, {0, 1}, {-1, 1}}));
    // No attack has been drawn yet in this life.
    EXPECT_EQ(brain.nPatternIndex, -1);
    EXPECT_EQ(again.Get<engine::Animator>()->StateName(), "Idle");
    ASSERT_TRUE(WatchUntil(
        "FX_LurkerParent", rows, [&] { return rows.size() >= 44; }, 10.0));
    // The length is left as shipped this time, so star and fan rows are both 8 long.
    ExpectWholeStar(rows, 8.0f, glm::normalize(glm::vec2(-3.0f, 1.0f)));
}

TEST_F(ElderEnts, TheAimedRowFollowsItsStripAndAStripOfAFallenBossRaisesNothing) {
    CCountingHealth& hero = MakePlayer({0.0f, -4.0f});
    engine::Object& boss = Spawn("MBEnts");
    CMBEntsAI& brain = Boss(boss);
    OnlyAttacks(brain, {Kind::E_NORMALLURKER});
    ASSERT_TRUE(RunUntil([&] { return ShownEffects("FX_DangerArea") > 0; }, 4.0));
    const double marked = Now();
    // The hero stands straight below the boss, so the line of attack must point straight down.
    EXPECT_NEAR(brain.currentAttackLine.y, -1.0f, 1e-4);
    std::vector<Taken> rows;
    ASSERT_TRUE(WatchUntil(
        "FX_LurkerParent", rows, [&] { return !rows.empty(); }, 2.0));
    // The aimed row comes 0.8 s after its strip, later than the star's rows, which follow theirs
    // by half a second.
    EXPECT_NEAR(rows[0].at - marked, 0.8, 1.5 * kFrame);
    EXPECT_FLOAT_EQ(rows[0].length, 8.0f);
    EXPECT_NEAR(rows[0].direction.y, -1.0f, 1e-4);
    ASSERT_TRUE(RunUntil([&] { return !hero.hits.empty(); }, 2.0)) << "the row reaches him 4 units out";
    EXPECT_FLOAT_EQ(hero.hits[0], 55.0f);

    ASSERT_TRUE(RunUntil([&] { return ShownEffects("FX_DangerArea") > 0; }, 6.0)) << "the next aimed row";
    boss.Get<enemies::CEnemyHealth>()->Damaged(1.0e7f);
    rows.clear();
    // The condition never holds, so this simply plays and watches 1.5 s, well past the 0.8 s after
    // which the row would have come.
    WatchUntil(
        "FX_LurkerParent", rows, [] { return false; }, 1.5);
    EXPECT_TRUE(rows.empty()) << "its strip ends on nothing";
}

// Follows one whole scattering from its first thorn to the flag that ends it, checking the rhythm,
// the places and the closing wait.
TEST_F(ElderEnts, TheScatteringPlantsThirtySixThornsHalfASecondApartEverySixthUnderTheHero) {
    MakePlayer({1.0f, 2.0f});
    engine::Object& boss = Spawn("MBEnts");
    CMBEntsAI& brain = Boss(boss);
    OnlyAttacks(brain, {Kind::E_RANGEDATTACK});
    auto* animator = boss.Get<engine::Animator>();
    std::vector<Taken> thorns;
    // From the first thorn to the last takes 35 x 0.5 = 17.5 s, and the flag follows 0.7 s later,
    // so 25 s leaves room for the draw and the wind-up.
    ASSERT_TRUE(WatchUntil(
        "FX_Thorn", thorns, [&] { return animator->GetBool("RangedAttackEnd"); }, 25.0));
    const double ended = Now();
    ASSERT_EQ(thorns.size(), 36u);
    float farthest = 0.0f;
    for (std::size_t i = 0; i < thorns.size(); ++i) {
        EXPECT_NEAR(thorns[i].at - thorns[0].at, 0.5 * static_cast<double>(i), 1.5 * kFrame) << "thorn " << i;
        const glm::vec2 at = thorns[i].position;
        // Indices 0, 6, 12, 18, 24 and 30 fall under the hero: the first thorn and then every
        // sixth one after it.
        if (i % 6 == 0) {
            EXPECT_EQ(at, glm::vec2(1.0f, 2.0f)) << "thorn " << i << " under the hero";
        } else {
            EXPECT_NE(at, glm::vec2(1.0f, 2.0f)) << "thorn " << i;
            // (x, y) x r, each of x and y from -1 to 1 and r from 4 to 5: a square round the boss.
            EXPECT_LE(std::max(std::abs(at.x), std::abs(at.y)), 5.0f + 1e-4f) << "thorn " << i;
            // A single thorn may land close to the boss when its x and y are both small, so no
            // minimum is asked of each; only the farthest of the thirty scattered ones has to pass
            // 3.
            farthest = std::max(farthest, std::max(std::abs(at.x), std::abs(at.y)));
        }
    }
    EXPECT_GT(farthest, 3.0f) << "the distance is 4 to 5, not a template's 0";
    EXPECT_NEAR(ended - thorns[35].at, 0.5 + 0.2, 1.5 * kFrame) << "after the last thorn's wait and 0.2 s more";
    ASSERT_TRUE(RunUntil([&] { return !brain.bIsAttack; }, 2.0)) << "the clip then ends the attack";
    // Left standing, the flag would carry over into the next scattering.
    EXPECT_FALSE(animator->GetBool("RangedAttackEnd"));
}

TEST_F(ElderEnts, AScatteringCutShortStopsWithItsBossAndTheNextLifeScattersAfresh) {
    CCountingHealth& hero = MakePlayer({1.0f, 2.0f});
    engine::Object& boss = Spawn("MBEnts");
    CMBEntsAI& brain = Boss(boss);
    OnlyAttacks(brain, {Kind::E_RANGEDATTACK});
    std::vector<Taken> thorns;
    ASSERT_TRUE(WatchUntil(
        "FX_Thorn", thorns, [&] { return thorns.size() >= 5; }, 6.0));
    boss.Get<enemies::CEnemyHealth>()->Damaged(1.0e7f);
    thorns.clear();
    // Three seconds would hold about six more thorns at their half-second spacing, so a scattering
    // still running would be noticed.
    WatchUntil(
        "FX_Thorn", thorns, [] { return false; }, 3.0);
    EXPECT_TRUE(thorns.empty()) << "no thorn after its boss has gone";

    hero.GetObject().SetPosition({-2.0f, 1.0f, 0.0f});
    ASSERT_EQ(&Spawn("MBEnts"), &boss);
    auto* animator = boss.Get<engine::Animator>();
    // The cut came before the flag was due, and the watch below stops at this flag, so it has to
    // start out false for the count of 36 to mean a full scattering.
    EXPECT_FALSE(animator->GetBool("RangedAttackEnd"));
    EXPECT_EQ(animator->StateName(), "Idle");
    ASSERT_TRUE(WatchUntil(
        "FX_Thorn", thorns, [&] { return animator->GetBool("RangedAttackEnd"); }, 25.0));
    ASSERT_EQ(thorns.size(), 36u) << "a whole scattering again";
    EXPECT_EQ(thorns[0].position, glm::vec2(-2.0f, 1.0f)) << "its first thorn under the hero";
}

// Ignoring collisions holds for a pair of colliders, so the trunk's pair with the first room's
// rock says nothing about the second's. The same pooled boss must set it up again each time it is
// spawned.
TEST_F(ElderEnts, ItPassesOverTheObstaclesOfWhateverRoomItStandsInInEveryLife) {
    auto& physics = *world.Find<engine::PhysicsWorld>();
    // Makes a room the current map and gives it one rock on the obstacle layer and with the
    // obstacle tag. It has to run before the boss is spawned, since the pair is checked straight
    // after the spawn.
    const auto makeRoom = [&](const char* name) -> engine::Collider& {
        engine::Object& room = world.CreateObject(name);
        run::CMapManager::Instance(world).SetCurrentMap(&room.Add<run::CMap>());
        engine::Object& rock = world.CreateObject("Obstacles", &room);
        rock.SetLayer(world.Layers().Find("Obstacle"));
        rock.SetTag("Obstacle");
        rock.SetPosition({0.6f, 0.3f, 0.0f});
        return rock.Add<engine::BoxCollider>();
    };
    engine::Collider& first = makeRoom("Room1");
    engine::Object& boss = Spawn("MBEnts");
    auto* trunk = boss.Get<engine::CircleCollider>();
    ASSERT_NE(trunk, nullptr);
    EXPECT_TRUE(physics.IsIgnored(*trunk, first));
    boss.Get<enemies::CEnemyHealth>()->Damaged(1.0e7f);

    engine::Collider& second = makeRoom("Room2");
    ASSERT_EQ(&Spawn("MBEnts"), &boss);
    EXPECT_TRUE(physics.IsIgnored(*trunk, second)) << "the room it is met in again";
}

TEST_F(ElderEnts, ItsHitPointsShowOnTheHudsBossBarWhichTheRoomKeepsHiddenUntilItComes) {
    engine::Object& canvas = world.CreateObject("Canvas_UI");
    canvas.Add<engine::RectTransform>();
    world.CreateObject("BarPoint", &canvas).Add<engine::RectTransform>();
    engine::CopyOptions options;
    options.parent = &canvas;
    engine::Object* barObject = shippedTemplates.Copy(world, "Prefabs/UI/HUD/BossHPBar", options);
    ASSERT_NE(barObject, nullptr);
    // Hidden by hand as the room would keep it, so that its showing after the spawn can only come
    // from the boss.
    barObject->SetActive(false);
    auto& bar = *barObject->Get<run::CBossHPBar>();

    MakePlayer({0.0f, 3.0f});
    engine::Object& boss = Spawn("MBEnts");
    EXPECT_TRUE(barObject->ActiveSelf()) << "the bar shows with its boss";
    EXPECT_TRUE(bar.bar->Enabled());
    EXPECT_FLOAT_EQ(bar.FillAmount(), 1.0f);
    auto& health = *boss.Get<enemies::CBossEnemyHealth>();
    // A quarter of the full hit points taken away leaves the bar at 0.75; the tolerance leaves
    // room for rounding.
    health.Damaged(static_cast<float>(health.nMaxHp) / 4.0f);
    EXPECT_NEAR(bar.FillAmount(), 0.75f, 1e-3);
    health.Damaged(1.0e7f);
    EXPECT_FALSE(boss.ActiveSelf());
    EXPECT_FALSE(bar.bar->Enabled()) << "and goes with it";
}

// The three entries are wrong in three ways: a kind outside 0 to 2, a misspelt field, and a bare
// number where an entry belongs. One copy must be refused and still report them all.
TEST_F(ElderEnts, ATableEntryOfAnUnknownAttackOrFieldIsRefusedNamingTheFileAndThePlace) {
    WriteAsset("Prefabs/Enemy/BadEnts.json", R"({ "components": [ { "type": "CMBEntsAI", "patternWeight": [
        { "myAttackPattern": 5, "patternWeight": 1 }, { "myAttackPatern": 1, "patternWeight": 2 }, 3 ] } ] })");
    EXPECT_EQ(templates.Copy(world, "Prefabs/Enemy/BadEnts"), nullptr);
    std::string errors;
    // Joined into one text, so each message can be looked for whatever its order, and the whole
    // text is printed when one is absent.
    for (const std::string& error : templates.Errors()) {
        errors += error + "\n";
    }
    EXPECT_NE(errors.find("Prefabs/Enemy/BadEnts.json"), std::string::npos) << errors;
    EXPECT_NE(errors.find("attacks 0 to 2, not 5"), std::string::npos) << errors;
    EXPECT_NE(errors.find("no field \"myAttackPatern\""), std::string::npos) << errors;
    EXPECT_NE(errors.find("expected an attack and its weight"), std::string::npos) << errors;
}

TEST_F(ElderEnts, AFightWithTheShippedTableSeesEveryAttack) {
    MakePlayer({1.5f, 3.0f});
    engine::Object& boss = Spawn("MBEnts");
    CMBEntsAI& brain = Boss(boss);
    std::set<int> kinds;
    bool wasAttacking = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Reads the kind once at the start of each attack, when the animator has just been
            // told it. Between attacks the parameter is not looked at.
            if (brain.bIsAttack && !wasAttacking) {
                kinds.insert(boss.Get<engine::Animator>()->GetInt("AttackPattern"));
            }
            wasAttacking = brain.bIsAttack;
            // A set keeps each kind once, so repeated draws do not count and three entries mean
            // that every attack has been played.
            return kinds.size() == 3;
        },
        240.0))
        << kinds.size() << " kinds seen";
}

}  // namespace
