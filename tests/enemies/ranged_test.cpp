// The ranged wanderers as the game ships them. The will-o'-wisps: each kind's attack clip calls its brain
// in the order the kind needs (line, bolt or crash, end), and the bolts fly where the line pointed, drawn
// pointing along their flight, and hurt the hero once. The beholder's slow orb. The skeleton gunner's
// aim, its one or two bullets and what cuts an aim short. The ink octopus's ink and the blot it leaves on the
// screen. The sea lamia's thrown spear.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <glm/geometric.hpp>

#include "enemies/agent_script.h"
#include "enemies/beholder_ai.h"
#include "enemies/danger_line.h"
#include "enemies/enemy_attack_collider.h"
#include "enemies/enemy_attack_object.h"
#include "enemies/ignis_fatuus.h"
#include "enemies/octopus_ai.h"
#include "enemies/octopus_ink.h"
#include "enemies/ranged_lamia_ai.h"
#include "enemies/ranged_object_manager.h"
#include "enemies/ranged_shot.h"
#include "enemies/skull_gun_ai.h"
#include "engine/navigation/nav_agent.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "shipped_room.h"

namespace {

using enemies::CIgnisFatuus;
using Pattern = CIgnisFatuus::EAttackPattern;
using testing_attacks::CCountingHealth;

// One row of the parameter table. A row without a bolt must also give zero shots, because the
// search for bolts is skipped when the name is null.
struct WispKind {
    const char* name;
    Pattern pattern;
    /// The bolt it fires, or none for the crash.
    const char* bolt;
    // Checked as an exact count. Zero for the crash, which is still expected to hurt the hero
    // once.
    int shots;
    // Serves twice: whether a line must be seen at some point in the attack, and whether the bolts
    // are measured against that line or against the hero.
    bool drawsLine;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// WispKind. Without it a failing row would be printed as raw bytes.
void PrintTo(const WispKind& kind, std::ostream* out) {
    *out << kind.name;
}

/// A bolt seen in the frame it was fired.
struct Shot {
    // Copied at first sight, because the bolt itself goes back to its pool before the checks are
    // made.
    glm::vec2 velocity;
    float rotation;
    // Whether the wisp's line was still up in that same frame, which tells the kind that holds its
    // line from those that clear it.
    bool lineShown;
};

// Base of every fixture here, mostly for Bolts(). The fixtures derived from it run under TEST_F,
// where GetParam() has no row to return, so the helpers must not call it.
class Wisps : public testing_enemies::ShippedRoom, public ::testing::WithParamInterface<WispKind> {
protected:
    /// A wisp that has seen the hero standing 3 units to its lower right.
    CIgnisFatuus& Seen(const std::string& name, CCountingHealth*& hero) {
        // The distance follows from 2.4 * 2.4 + 1.8 * 1.8 = 9, whose root is 3. The caller's
        // pointer is set through the reference, so both the brain and the hero come back from one
        // call.
        hero = &MakePlayer({2.4f, -1.8f});
        engine::Object& wisp = Spawn(name);
        auto& brain = *wisp.Get<CIgnisFatuus>();
        // Held where it is, so that he stays in reach of its crash.
        brain.fMoveSpeed = 0.0f;
        Frames(2);
        // An EXPECT, since GoogleTest's ASSERT macros return without a value and cannot be used in
        // a function that returns a reference.
        EXPECT_TRUE(brain.GetEnemySight()->IsInSight()) << "he stands in its sight ring";
        return brain;
    }
    // A line counts as shown when its renderer holds points; an emptied point list is a hidden
    // line. A reference that is not set reads as no line.
    bool LineShown(CIgnisFatuus& brain) {
        const enemies::CDangerLine* line = brain.dangerLine.Get();
        return line != nullptr && line->dangerLine && !line->dangerLine->Points().empty();
    }
    // Answers false for a wisp that has no crash hit box, so the frame loop can ask it of every
    // kind.
    static bool HitBoxOpen(const CIgnisFatuus& brain) {
        const enemies::CEnemyAttackCollider* hitBox = brain.crashHitBox.Get();
        return hitBox != nullptr && hitBox->myAttackCollider && hitBox->myAttackCollider->Enabled();
    }
    /// The bolts in flight under the projectile manager.
    std::vector<engine::Object*> Bolts(const std::string& name) {
        std::vector<engine::Object*> shown;
        for (engine::Object* child : enemies::CRangedObjectManager::Instance(world).GetObject().Children()) {
            // Bolts at rest stay children of the manager but are inactive, so only active ones
            // count as in flight. The name is compared exactly, which keeps the red bolts apart
            // from the others.
            if (child->ActiveSelf() && child->Name() == name) {
                shown.push_back(child);
            }
        }
        return shown;
    }
};

// Follows one whole attack frame by frame, notes what it sees, and judges the notes once the
// attack is over. Checking afterwards lets one body serve all four kinds.
TEST_P(Wisps, EachKindAttacksInItsOwnWayAndGoesBackToWandering) {
    const WispKind kind = GetParam();
    CCountingHealth* hero = nullptr;
    CIgnisFatuus& brain = Seen(kind.name, hero);
    EXPECT_EQ(brain.myAttackPattern, kind.pattern);
    EXPECT_FALSE(brain.IsUseAttackDelay);
    engine::Animator& animator = *brain.animator.Get();
    // The animator's integer must carry the same value as the brain's pattern enum.
    EXPECT_EQ(animator.GetInt("AttackState"), static_cast<int>(kind.pattern));
    EXPECT_EQ(animator.GetBool("IsRed"), kind.pattern == Pattern::E_DOUBLESHOT);

    // It wanders until its delay runs out, then stops and attacks.
    ASSERT_TRUE(RunUntil([&] { return brain.bIsAttack; }, brain.fOriginAttackDelay + 0.5));
    // Start of the three second limit on the frame loop below.
    const double attackStart = Now();
    // The flag on the brain goes up before the animator has reached its attack state, so the state
    // gets a short time of its own.
    ASSERT_TRUE(RunUntil([&] { return animator.IsInState("Attack"); }, 0.2));

    std::vector<Shot> shots;
    // A bolt is in flight for many frames; remembering its address makes it count once.
    std::set<engine::Object*> seen;
    bool lineEverShown = false;
    glm::vec3 aimed{0.0f};
    glm::vec2 crashVelocity{0.0f};
    bool hitBoxOpened = false;
    // Ends with the attack, or after three seconds, so an attack that never finishes fails the
    // next check and does not hang the run.
    while (brain.bIsAttack && Now() - attackStart < 3.0) {
        Frames(1);
        lineEverShown = lineEverShown || LineShown(brain);
        // Keeps the last direction that was not zero, so the aim is still known if the brain
        // clears it before the loop ends.
        if (brain.currentAttackLine != glm::vec3(0.0f)) {
            aimed = brain.currentAttackLine;
        }
        if (kind.bolt != nullptr) {
            for (engine::Object* bolt : Bolts(kind.bolt)) {
                // The second member is true only when the address is new, so each bolt is recorded
                // in the first frame it is seen.
                if (seen.insert(bolt).second) {
                    shots.push_back({bolt->Get<engine::Body>()->Velocity(), bolt->Rotation(), LineShown(brain)});
                }
            }
        }
        // The velocity is overwritten in each frame with the box open, so the last such frame is
        // the one judged.
        if (HitBoxOpen(brain)) {
            hitBoxOpened = true;
            crashVelocity = brain.GetObject().Get<engine::Body>()->Velocity();
        }
    }
    EXPECT_FALSE(brain.bIsAttack) << "the clip ends the attack";
    EXPECT_TRUE(brain.bIsMoving);
    EXPECT_EQ(lineEverShown, kind.drawsLine);
    EXPECT_FALSE(LineShown(brain)) << "no line outlives the attack";
    // An ASSERT, because with a wrong count the checks of the single shots below would mean
    // little.
    ASSERT_EQ(static_cast<int>(shots.size()), kind.shots);

    // Measured from the pivot the bolts leave from, not from the wisp's centre. Taking it after
    // the attack is fine for the kinds that shoot, as they are held still; the crash moves its
    // wisp but has no shots to compare.
    const glm::vec3 toHero = glm::normalize(hero->GetObject().Position() - brain.attackPivot->Position());
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const Shot& shot = shots[i];
        // Direction and speed are checked apart, so a failure tells which of them is off.
        const glm::vec2 flight = glm::normalize(shot.velocity);
        EXPECT_NEAR(glm::length(shot.velocity), brain.fShotObjectMoveSpeed, 1e-3f);
        // Down the line drawn at the wind-up, or straight at the hero when there was none.
        const glm::vec3 expected = kind.drawsLine ? aimed : toHero;
        EXPECT_NEAR(flight.x, expected.x, 0.03f) << "shot " << i;
        EXPECT_NEAR(flight.y, expected.y, 0.03f) << "shot " << i;
        // Drawn flying down: its local down points along its flight.
        const float radians = shot.rotation * 3.14159265f / 180.0f;
        // Turning local down, (0, -1), by an angle a gives (sin a, -cos a). A flight of (0.8,
        // -0.6) therefore needs a sine of 0.8 and a cosine of 0.6, a turn of about 53 degrees.
        EXPECT_NEAR(std::sin(radians), flight.x, 1e-3f);
        EXPECT_NEAR(-std::cos(radians), flight.y, 1e-3f);
        // The red one keeps its line up through both bolts and lets it go only at the end; the others clear
        // it as they fire.
        EXPECT_EQ(shot.lineShown, kind.pattern == Pattern::E_DOUBLESHOT) << "shot " << i;
    }
    if (kind.pattern == Pattern::E_BODYCRASH) {
        EXPECT_TRUE(hitBoxOpened);
        // The aim is a direction and the speed a constant, so their product is the whole velocity.
        // The tolerance is wider than for bolts.
        EXPECT_NEAR(crashVelocity.x, aimed.x * CIgnisFatuus::kCrashSpeed, 0.2f);
        EXPECT_NEAR(crashVelocity.y, aimed.y * CIgnisFatuus::kCrashSpeed, 0.2f);
        EXPECT_FALSE(HitBoxOpen(brain)) << "closed when the crash is over";
    }
    // Bolts fly 3 units in well under a second at their speed; each hurts him once with the wisp's attack,
    // the crash with the hit box's own damage.
    const std::string burst = kind.pattern == Pattern::E_DOUBLESHOT ? "FX_IgnisFatuusRedHit" : "FX_IgnisFatuusHit";
    bool burstShown = false;
    // At 60 frames a second this is 0.75 seconds. The burst is noted as it passes, since it may be
    // gone again by the last frame.
    for (int frame = 0; frame < 45; ++frame) {
        Frames(1);
        burstShown = burstShown || ShownEffects(burst) > 0;
    }
    // The crash hurts through its hit box, which has an attack value of its own, so the wisp's own
    // attack is the wrong measure there.
    const float each = kind.pattern == Pattern::E_BODYCRASH ? static_cast<float>(brain.crashHitBox->nAttackStat)
                                                            : static_cast<float>(brain.nAtk);
    // Comparing the whole list checks both the number of hits and their size: two equal entries
    // for the red kind, one for the others. The maximum turns the crash's zero shots into its one
    // hit.
    EXPECT_EQ(hero->hits, std::vector<float>(static_cast<std::size_t>(std::max(kind.shots, 1)), each));
    if (kind.bolt != nullptr) {
        EXPECT_TRUE(Bolts(kind.bolt).empty()) << "every bolt went back to its pool";
        EXPECT_TRUE(burstShown) << "a bolt bursts where it hits";
    }
}

// Each row's name is both what gets spawned and the suffix of the test's name, so it must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Templates, Wisps,
    ::testing::Values(WispKind{"IgnisFatuus", Pattern::E_DANGERLINE, "IgnisFatuusAtkObject", 1, true},
                      WispKind{"IgnisFatuusShot", Pattern::E_NOTDANGERLINE_BULLET, "IgnisFatuusAtkObject", 1, false},
                      WispKind{"IgnisFatuusCrash", Pattern::E_BODYCRASH, nullptr, 0, true},
                      WispKind{"IgnisFatuusRed", Pattern::E_DOUBLESHOT, "IgnisFatuusRedAtkObject", 2, true}),
    [](const auto& row) { return std::string(row.param.name); });

// For wisp tests that pick their own kind and need no row from the table.
class Wisp : public Wisps {};

// Cuts the attack between the line and the shot, the stretch in which a bolt is still owed.
TEST_F(Wisp, AKnockbackInTheWindUpTakesTheLineAwayAndTheBoltNeverComes) {
    CCountingHealth* hero = nullptr;
    CIgnisFatuus& brain = Seen("IgnisFatuus", hero);
    ASSERT_TRUE(RunUntil([&] { return LineShown(brain); }, brain.fOriginAttackDelay + 1.0));
    brain.Knockback(6, {-1, 0}, 0.3f);
    // Read before any frame has run, so the knockback call itself has to clear the line.
    EXPECT_FALSE(LineShown(brain));
    Frames(2);
    EXPECT_FALSE(brain.bIsAttack) << "the stagger ends the attack";
    // Two thirds of a second, well past the 0.3 seconds of stagger, so a shot that was merely put
    // off would show up here.
    Frames(40);
    EXPECT_TRUE(Bolts("IgnisFatuusAtkObject").empty());
    EXPECT_TRUE(hero->hits.empty());
}

// Guards against a chase that holds the attack back for as long as it fails to arrive.
TEST_F(Wisp, AChaseThatGetsNowhereGivesWayToTheNextBoltWhenTheDelayRunsOut) {
    CCountingHealth* hero = nullptr;
    CIgnisFatuus& brain = Seen("IgnisFatuus", hero);
    ASSERT_TRUE(RunUntil([&] { return brain.bIsAttack; }, brain.fOriginAttackDelay + 0.5));
    // The first attack must be over before the ring shrinks, so that the wait further down sees a
    // new one.
    ASSERT_TRUE(RunUntil([&] { return !brain.bIsAttack; }, 3.0));
    // He now stands outside its ring, so it chases him; but its way is blocked and it cannot close in.
    brain.GetEnemySight()->fDistance = 1.0f;
    // Speed zero stands in for a blocked way: the chase is on, but the distance never shrinks.
    brain.moveAI->SetSpeed(0.0f);
    ASSERT_TRUE(RunUntil([&] { return brain.moveAI->Agent()->Enabled(); }, 0.5)) << "it sets off after him";
    ASSERT_TRUE(RunUntil([&] { return brain.bIsAttack; }, brain.fOriginAttackDelay + 0.5))
        << "the next bolt comes when the delay runs out, chase or not";
    // The attack must switch the navigation agent off, or the chase would run on beneath it.
    EXPECT_FALSE(brain.moveAI->Agent()->Enabled());
    // Two hits in all: one from the first attack and one from the bolt fired out of the chase.
    ASSERT_TRUE(RunUntil([&] { return hero->hits.size() == 2; }, 4.0)) << "and reaches him";
}

// Unlike the gunner, a stunned wisp keeps its attack and begins it again from the wind-up.
TEST_F(Wisp, AStunInTheCrashShutsItsHitBoxAndTheCrashStartsOverWhenItEnds) {
    CCountingHealth* hero = nullptr;
    CIgnisFatuus& brain = Seen("IgnisFatuusCrash", hero);
    // The hero stands well off the crash's path, so that only the stun decides.
    hero->GetObject().SetPosition({-2.5f, 2.0f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return HitBoxOpen(brain); }, brain.fOriginAttackDelay + 2.0));
    brain.SetStun(true);
    // This and the next two checks run with no frame in between, so the box, the line and the
    // speed must all be dealt with inside SetStun.
    EXPECT_FALSE(HitBoxOpen(brain));
    EXPECT_FALSE(LineShown(brain));
    EXPECT_EQ(brain.GetObject().Get<engine::Body>()->Velocity(), glm::vec2(0, 0));
    // Half a second with the stun still on, to show that time alone does not end the attack.
    Frames(30);
    EXPECT_TRUE(brain.bIsAttack) << "the attack waits out the stun";
    brain.SetStun(false);
    // Waiting for the line first and the hit box second proves the order: the crash does not
    // resume halfway.
    ASSERT_TRUE(RunUntil([&] { return LineShown(brain); }, 0.5)) << "from its wind-up again";
    ASSERT_TRUE(RunUntil([&] { return HitBoxOpen(brain); }, 1.0));
}

class Beholder : public Wisps {};

TEST_F(Beholder, ItGlaresAndSendsASlowOrbStraightAtTheHeroAtTheDefaultPace) {
    CCountingHealth& hero = MakePlayer({0.0f, -2.5f});
    engine::Object& beholder = Spawn("Beholder");
    auto& brain = *beholder.Get<enemies::CBeholderAI>();
    brain.fMoveSpeed = 0.0f;
    // A speed of zero would leave the orb hanging at its start, so the brain has to replace it.
    EXPECT_FLOAT_EQ(brain.fShotObjectMoveSpeed, enemies::CBeholderAI::kDefaultShotSpeed) << "its template gives 0";
    EXPECT_FALSE(brain.IsUseAttackDelay);
    Frames(2);
    ASSERT_TRUE(brain.GetEnemySight()->IsInSight());
    ASSERT_TRUE(RunUntil([&] { return !Bolts("BeholderAttackObject").empty(); }, brain.fOriginAttackDelay + 1.5));
    engine::Object* orb = Bolts("BeholderAttackObject").front();
    const glm::vec2 velocity = orb->Get<engine::Body>()->Velocity();
    const glm::vec3 toHero = glm::normalize(hero.GetObject().Position() - brain.attackPivot->Position());
    // The speed is written out as 3 here, which also pins the value of the default constant.
    EXPECT_NEAR(velocity.x, toHero.x * 3.0f, 1e-3f);
    EXPECT_NEAR(velocity.y, toHero.y * 3.0f, 1e-3f);
    EXPECT_FLOAT_EQ(orb->Rotation(), 0.0f) << "a round orb keeps the pool's turn";
    const glm::vec3 start = orb->Position() - brain.attackPivot->Position();
    // The tolerance leaves room for one frame of flight, as 3 units a second make 0.05 units in a
    // sixtieth of a second.
    EXPECT_NEAR(glm::length(glm::vec2(start)), enemies::kShotStartOffset, 0.06f) << "a little in front of the eye";
    EXPECT_TRUE(brain.bIsAttack) << "the glare goes on after the orb has left";
    // About 2.3 units at 3 a second.
    ASSERT_TRUE(RunUntil([&] { return !hero.hits.empty(); }, 1.2));
    // One entry in the list means the orb hurt him once and not again while it was being put away.
    EXPECT_EQ(hero.hits, std::vector<float>{static_cast<float>(brain.nAtk)});
    EXPECT_TRUE(Bolts("BeholderAttackObject").empty());
    EXPECT_FALSE(brain.bIsAttack);
}

// Adds a gunner's setup to the shared bolt search. LineShown() takes a wisp, so the gunner needs
// its own version.
class SkullGun : public Wisps {
protected:
    // The caller chooses where the hero stands, since the side he is on decides how the gunner
    // turns. He must be inside the sight ring.
    enemies::CSkullGunAI& Gunner(const std::string& name, glm::vec2 heroAt, CCountingHealth*& hero) {
        hero = &MakePlayer(heroAt);
        engine::Object& gunner = Spawn(name);
        auto& brain = *gunner.Get<enemies::CSkullGunAI>();
        brain.fMoveSpeed = 0.0f;
        Frames(2);
        EXPECT_TRUE(brain.GetEnemySight()->IsInSight());
        return brain;
    }
    bool GunLineShown(enemies::CSkullGunAI& brain) {
        const enemies::CDangerLine* line = brain.dangerLine.Get();
        return line != nullptr && line->dangerLine && !line->dangerLine->Points().empty();
    }
};

// One place for the hero with the facing it must lead to. Direction and mirroring are listed apart
// because they do not follow from each other.
struct Aim {
    glm::vec2 hero;
    enemies::EAttackDir dir;
    /// Drawn facing left: mirrored when he stands on its right.
    bool mirrored;
};

// Calls the aiming step directly, without waiting for the clip, so that four places can be tried
// on one gunner.
TEST_F(SkullGun, ItFacesTheHeroAndItsMusketAndLinePointAtHimWhereverHeStands) {
    // The larger offset goes with the direction and the sign of x with the mirroring. The last
    // row, 1.5 across and 3 down, is thus E_DOWN and yet mirrored.
    const Aim aims[] = {{{-3.0f, 0.2f}, enemies::EAttackDir::E_LEFT, false},
                        {{3.0f, -0.4f}, enemies::EAttackDir::E_RIGHT, true},
                        {{-1.0f, 3.0f}, enemies::EAttackDir::E_UP, false},
                        {{1.5f, -3.0f}, enemies::EAttackDir::E_DOWN, true}};
    CCountingHealth* hero = nullptr;
    enemies::CSkullGunAI& brain = Gunner("Skull_Gun", {-3.0f, 0.2f}, hero);
    EXPECT_FALSE(brain.weaponParentTransf->ActiveSelf()) << "the musket is away while it does not aim";
    for (const Aim& aim : aims) {
        // No frame runs between the move and the checks, so MakeDangerLine has to settle
        // everything by itself. As the gunner is reused, the third place also proves that the
        // mirroring of the second is undone.
        hero->GetObject().SetPosition({aim.hero.x, aim.hero.y, 0.0f});
        brain.MakeDangerLine();
        engine::Object& self = brain.GetObject();
        EXPECT_EQ(self.LocalScale().x < 0.0f, aim.mirrored) << aim.hero.x << "," << aim.hero.y;
        EXPECT_EQ(brain.bIsFlip, aim.mirrored);
        EXPECT_EQ(brain.attackDir, aim.dir);
        EXPECT_EQ(brain.animator->GetInt("AttackState"), static_cast<int>(aim.dir));
        EXPECT_TRUE(brain.weaponParentTransf->ActiveSelf());
        ASSERT_TRUE(GunLineShown(brain));
        // The musket, drawn pointing left, points from its grip to its muzzle at him.
        const glm::vec3 grip = brain.weaponParentTransf->Position();
        // Taken from world positions, so the mirrored root is already accounted for and no sign
        // has to be turned by hand.
        const glm::vec3 barrel = enemies::FlatUnit(brain.weaponAttackPivot->Position() - grip);
        const glm::vec3 toHero = enemies::FlatUnit(hero->GetObject().Position() - self.Position());
        // The tolerance is loose because the barrel is compared with the direction from the
        // gunner's own position, while the musket turns about its grip, a little way off.
        EXPECT_NEAR(barrel.x, toHero.x, 0.08f) << aim.hero.x << "," << aim.hero.y;
        EXPECT_NEAR(barrel.y, toHero.y, 0.08f) << aim.hero.x << "," << aim.hero.y;
        // The line starts at the muzzle and the bullet follows it.
        EXPECT_EQ(brain.dangerLine->dangerLine->Points().front(), brain.weaponAttackPivot->Position());
        // It must have length one, as the bullet's velocity is this direction times the shot
        // speed.
        EXPECT_NEAR(glm::length(brain.currentAttackLine), 1.0f, 1e-4f);
    }
}

TEST_F(SkullGun, ItAimsFiresAlongTheLineAndPutsTheMusketAwayKeepingItsCount) {
    CCountingHealth* hero = nullptr;
    enemies::CSkullGunAI& brain = Gunner("Skull_Gun", {-2.5f, -1.5f}, hero);
    ASSERT_TRUE(RunUntil([&] { return GunLineShown(brain); }, brain.fOriginAttackDelay + 1.0));
    // Copied while the line is up; the bullet is later held to this aim and not to a fresh one.
    const glm::vec3 aimed = brain.currentAttackLine;
    ASSERT_TRUE(RunUntil([&] { return !Bolts("SkullGunBullet").empty(); }, 1.5));
    EXPECT_FALSE(GunLineShown(brain)) << "the line goes as it fires";
    engine::Object* bullet = Bolts("SkullGunBullet").front();
    const glm::vec2 velocity = bullet->Get<engine::Body>()->Velocity();
    EXPECT_NEAR(velocity.x, aimed.x * brain.fShotObjectMoveSpeed, 1e-3f);
    EXPECT_NEAR(velocity.y, aimed.y * brain.fShotObjectMoveSpeed, 1e-3f);
    // Drawn flying right: its local right is its flight.
    const float radians = bullet->Rotation() * 3.14159265f / 180.0f;
    // Turning local right, (1, 0), by an angle a gives (cos a, sin a). An aim of (-0.8, -0.6)
    // means a turn of about -143 degrees, a different rule from the wisps' bolts.
    EXPECT_NEAR(std::cos(radians), aimed.x, 1e-3f);
    EXPECT_NEAR(std::sin(radians), aimed.y, 1e-3f);
    EXPECT_EQ(brain.nShotCount, 1);
    ASSERT_TRUE(RunUntil([&] { return !brain.bIsAttack; }, 1.0));
    EXPECT_FALSE(brain.weaponParentTransf->ActiveSelf());
    EXPECT_EQ(brain.animator->GetInt("AttackState"), 0);
    // This differs from the double shot, whose own end sets the count back to zero.
    EXPECT_EQ(brain.nShotCount, 1) << "a single shot's end keeps the count";
    ASSERT_TRUE(RunUntil([&] { return !hero->hits.empty(); }, 1.0));
    EXPECT_EQ(hero->hits, std::vector<float>{static_cast<float>(brain.nAtk)});
}

// First calls the end too early by hand, then lets the clip run the full order of two aims and two
// shots.
TEST_F(SkullGun, TheDoubleShotEndsOnlyAfterItsSecondBullet) {
    CCountingHealth* hero = nullptr;
    enemies::CSkullGunAI& brain = Gunner("Skull_GunDouble", {-2.5f, 1.0f}, hero);
    // Called out of turn with one bullet fired, the end does nothing.
    brain.bIsAttack = true;
    // The same order the clip uses: the line gives the direction, then Attack fires along it and
    // raises the count to one.
    brain.MakeDangerLine();
    brain.Attack();
    brain.DoubleShotEnd();
    EXPECT_TRUE(brain.bIsAttack);
    EXPECT_EQ(brain.nShotCount, 1);
    brain.AttackEnd();
    // AttackEnd leaves the count as it is, so it is cleared by hand; otherwise the wait for one
    // shot below would be met at once.
    brain.nShotCount = 0;
    // Its own clip: aim, fire, aim again, fire, end.
    ASSERT_TRUE(RunUntil([&] { return brain.nShotCount == 1; }, brain.fOriginAttackDelay + 2.0));
    EXPECT_TRUE(brain.bIsAttack);
    // The line went with the first bullet, so seeing it again means a second aim and not a
    // leftover.
    ASSERT_TRUE(RunUntil([&] { return GunLineShown(brain); }, 0.5)) << "it aims again";
    ASSERT_TRUE(RunUntil([&] { return brain.nShotCount == 2; }, 0.5));
    ASSERT_TRUE(RunUntil([&] { return !brain.bIsAttack; }, 0.6));
    // Back at zero, so the next attack counts its two bullets from the start.
    EXPECT_EQ(brain.nShotCount, 0);
    EXPECT_FALSE(brain.weaponParentTransf->ActiveSelf());
}

TEST_F(SkullGun, AStunOrABlowInTheAimTakesTheLineAwayAndStartsTheCountAgain) {
    CCountingHealth* hero = nullptr;
    enemies::CSkullGunAI& brain = Gunner("Skull_GunDouble", {-2.5f, 1.0f}, hero);
    // Waits for the first of two bullets, so the count stands at one and the reset to zero can be
    // seen.
    ASSERT_TRUE(RunUntil([&] { return brain.nShotCount == 1; }, brain.fOriginAttackDelay + 2.0));
    brain.SetStun(true);
    EXPECT_FALSE(GunLineShown(brain));
    EXPECT_FALSE(brain.bIsAttack) << "a stun ends the attack";
    EXPECT_FALSE(brain.weaponParentTransf->ActiveSelf());
    EXPECT_EQ(brain.nShotCount, 0);
    brain.SetStun(false);
    ASSERT_TRUE(RunUntil([&] { return GunLineShown(brain); }, brain.fOriginAttackDelay + 2.0));
    // This blow lands in the first aim of a new attack, so it tests the line and the musket's
    // wind-up, with no bullet fired yet.
    brain.Knockback(6, {1, 0}, 0.3f);
    EXPECT_FALSE(GunLineShown(brain));
    EXPECT_EQ(brain.nShotCount, 0);
    // The line goes within the call, while the attack flag is given two frames to follow.
    Frames(2);
    EXPECT_FALSE(brain.bIsAttack);
}

class InkOctopus : public Wisps {};

// The ink has two separate aims: its flight follows the old line, its starting point the hero's
// present place. Moving him between the two tells them apart.
TEST_F(InkOctopus, ItsInkFliesDownTheLineDrawnBeforeEvenWhenTheHeroHasMovedAndSmearsHisScreen) {
    // Made under the name the ink class gives for its canvas, before the hit, since the blot is
    // later looked for among its children.
    engine::Object& canvas = world.CreateObject(enemies::COctopusInk::kCanvas);
    canvas.Add<engine::RectTransform>();
    canvas.Add<engine::Canvas>();
    CCountingHealth& hero = MakePlayer({-1.0f, -3.0f});
    engine::Object& octopus = Spawn("InkOctopus");
    auto& brain = *octopus.Get<enemies::COctopusAI>();
    brain.fMoveSpeed = 0.0f;
    Frames(2);
    ASSERT_TRUE(RunUntil([&] { return brain.currentAttackLine != glm::vec3(0.0f); }, brain.fOriginAttackDelay + 1.0));
    // Copied before he moves, so a brain that aimed again would be caught.
    const glm::vec3 line = brain.currentAttackLine;
    // He steps aside before the spit; the ink keeps to the line but starts toward where he is now.
    hero.GetObject().SetPosition({1.0f, -3.0f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return !Bolts("FxT_Ink").empty(); }, 1.0));
    engine::Object* ink = Bolts("FxT_Ink").front();
    const glm::vec2 velocity = ink->Get<engine::Body>()->Velocity();
    EXPECT_NEAR(velocity.x, line.x * brain.fShotObjectMoveSpeed, 1e-3f);
    EXPECT_NEAR(velocity.y, line.y * brain.fShotObjectMoveSpeed, 1e-3f);
    EXPECT_FLOAT_EQ(ink->LocalScale().x, enemies::COctopusAI::kInkScale);
    const glm::vec3 pivot = brain.attackPivot->Position();
    const glm::vec3 toHeroNow = enemies::FlatUnit(hero.GetObject().Position() - pivot);
    // Seen in the frame it is spat, before it has flown.
    const glm::vec3 start = ink->Position();
    // With a pivot at the origin, the hero at (1, -3) puts the start near x = 0.13, and his old
    // place at (-1, -3) near x = -0.13. The tolerance of 0.02 cannot confuse them.
    EXPECT_NEAR(start.x, pivot.x + 0.4f * toHeroNow.x, 0.02f);
    EXPECT_NEAR(start.y, pivot.y + 0.4f * toHeroNow.y, 0.02f);
    // Drawn flying down.
    const float radians = ink->Rotation() * 3.14159265f / 180.0f;
    EXPECT_NEAR(std::sin(radians), line.x, 1e-3f);
    EXPECT_NEAR(-std::cos(radians), line.y, 1e-3f);

    // Put him in its way: it hurts once, splashes and leaves a blot on his screen.
    hero.GetObject().SetPosition(ink->Position() + glm::vec3(velocity, 0.0f) * 0.2f);
    ASSERT_TRUE(RunUntil([&] { return !hero.hits.empty(); }, 1.0));
    EXPECT_EQ(hero.hits, std::vector<float>{static_cast<float>(brain.nAtk)});
    EXPECT_TRUE(Bolts("FxT_Ink").empty());
    EXPECT_EQ(ShownEffects("FX_InkSplash"), 1);
    // An ASSERT, because taking the front of an empty list is undefined behaviour.
    ASSERT_FALSE(canvas.Children().empty());
    engine::Object* blot = canvas.Children().front();
    EXPECT_EQ(blot->Name(), "FX_ScreenInk") << "behind the rest of the screen";
    const glm::vec2 at = blot->Get<engine::RectTransform>()->AnchoredPosition();
    // The limits allow 720 whole steps across and 1000 up, with zero in range and the upper end
    // one short of the full half.
    EXPECT_GE(at.x, -360.0f);
    EXPECT_LE(at.x, 359.0f);
    EXPECT_GE(at.y, -500.0f);
    EXPECT_LE(at.y, 499.0f);
    // Rounding must change nothing, so the place is in whole units.
    EXPECT_EQ(at, glm::vec2(std::round(at.x), std::round(at.y)));
    // Place and size may differ from run to run, so both are checked as ranges and not as fixed
    // values.
    EXPECT_GE(blot->LocalScale().x, 0.9f);
    EXPECT_LE(blot->LocalScale().x, 1.4f);
}

// Ink straight from the pool has had no octopus set it up, and in that state it must not act on
// what it touches.
TEST_F(InkOctopus, InkThatWasNeverArmedPassesThroughTheHeroAndWalls) {
    CCountingHealth& hero = MakePlayer({0.0f, 0.0f});
    engine::Object* ink = enemies::CRangedObjectManager::Instance(world).GetRangedObject("FxT_Ink");
    ASSERT_NE(ink, nullptr);
    ink->SetPosition({0.0f, 1.5f, 0.0f});
    // Starting 1.5 units above him at 6 units a second, it covers 3 units in 30 frames and ends
    // about 1.5 below, having crossed his place.
    ink->Get<engine::Body>()->SetVelocity({0.0f, -6.0f});
    Frames(30);
    EXPECT_TRUE(hero.hits.empty());
    EXPECT_TRUE(ink->ActiveSelf()) << "it neither hurts nor lands";
    EXPECT_EQ(ShownEffects("FX_InkSplash"), 0);
}

class RangedLamia : public Wisps {};

// Runs a whole throw once from each side, since a mirrored body could turn the spear the wrong
// way.
TEST_F(RangedLamia, HerSpearFliesPointFirstAtTheHeroWhicheverWaySheFaces) {
    struct Side {
        glm::vec2 hero;
        bool mirrored;
    };
    // Each pass makes its own hero and lamia, so nothing from the first throw carries over to the
    // mirrored one.
    for (const Side side : {Side{{-3.0f, -1.0f}, false}, Side{{3.0f, -1.5f}, true}}) {
        CCountingHealth& hero = MakePlayer(side.hero);
        engine::Object& lamia = Spawn("RangedLamia");
        auto& brain = *lamia.Get<enemies::CRangedLamiaAI>();
        brain.fMoveSpeed = 0.0f;
        Frames(2);
        EXPECT_FALSE(brain.weaponParentTransf->ActiveSelf()) << "the spear shows only while she aims";
        ASSERT_TRUE(RunUntil([&] { return brain.weaponParentTransf->ActiveSelf(); }, brain.fOriginAttackDelay + 1.0));
        EXPECT_EQ(brain.bIsFlip, side.mirrored);
        EXPECT_EQ(lamia.LocalScale().x < 0.0f, side.mirrored);
        // Taken while she aims. It serves for the held spear and for the thrown one, so both must
        // agree with the same direction.
        const glm::vec3 aim = enemies::FlatUnit(hero.GetObject().Position() - brain.weaponParentTransf->Position());
        // The held spear, drawn pointing up, points at him.
        const glm::vec3 tip = enemies::FlatUnit(brain.dangerPoint->Position() - brain.weaponParentTransf->Position());
        EXPECT_NEAR(tip.x, aim.x, 1e-3f);
        EXPECT_NEAR(tip.y, aim.y, 1e-3f);
        EXPECT_EQ(brain.dangerLine->dangerLine->Points().front(), brain.dangerPoint->Position());
        ASSERT_TRUE(RunUntil([&] { return !Bolts("LamiaThrowSpear").empty(); }, 1.0));
        EXPECT_FALSE(brain.weaponParentTransf->ActiveSelf()) << "thrown, it leaves her hand";
        engine::Object* spear = Bolts("LamiaThrowSpear").front();
        const float radians = spear->Rotation() * 3.14159265f / 180.0f;
        // Turning local up, (0, 1), by an angle a gives (-sin a, cos a). An aim straight left,
        // (-1, 0), is a turn of 90 degrees.
        EXPECT_NEAR(-std::sin(radians), aim.x, 1e-3f) << "its up is the aim";
        EXPECT_NEAR(std::cos(radians), aim.y, 1e-3f);
        const glm::vec2 velocity = spear->Get<engine::Body>()->Velocity();
        EXPECT_NEAR(velocity.x, aim.x * brain.fShotObjectMoveSpeed, 1e-3f);
        EXPECT_NEAR(velocity.y, aim.y * brain.fShotObjectMoveSpeed, 1e-3f);
        ASSERT_TRUE(RunUntil([&] { return !hero.hits.empty(); }, 1.0));
        EXPECT_EQ(hero.hits, std::vector<float>{static_cast<float>(brain.nAtk)});
        ASSERT_TRUE(RunUntil([&] { return !brain.bIsAttack; }, 1.0));
        // The weapon's turn has to be back at zero, so that the next aim does not start from this
        // one.
        EXPECT_EQ(brain.weaponParentTransf->LocalRotation(), 0.0f);
        EXPECT_EQ(brain.animator->GetInt("AttackState"), 0);
        // Puts the first pair out of play: both are hidden, the hero loses his name, and the
        // pattern manager forgets him as its target before the next pass.
        lamia.SetActive(false);
        hero.GetObject().SetActive(false);
        hero.GetObject().SetName("Gone");
        enemies::CEnemyPatternManager::Instance(world).target = nullptr;
    }
}

}  // namespace
