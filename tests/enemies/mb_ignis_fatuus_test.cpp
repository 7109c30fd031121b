// The will-o'-wisp lord as the game ships it: its build and its armour, the call and its limit, the draw
// that turns a call into a crash or a spiral when the court is full, the crash's strip, length and time,
// floating over rocks but not through walls, every attack played, and what a disable mid-attack leaves for
// its next life.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "attack_fixture.h"
#include "enemies/danger_area.h"
#include "enemies/enemy_attack_collider.h"
#include "enemies/enemy_bullets.h"
#include "enemies/enemy_pattern_manager.h"
#include "enemies/ignis_fatuus.h"
#include "enemies/mb_ignis_fatuus.h"
#include "enemies/ranged_object_manager.h"
#include "engine/log.h"
#include "run/map.h"
#include "run/map_manager.h"
#include "shipped_room.h"

namespace {

using enemies::CMBIgnisFatuus;
using Pattern = CMBIgnisFatuus::EAttackPattern;
using testing_attacks::CCountingHealth;

// One simulation step in seconds. Timing checks allow two of these, about 0.033 s, because a
// change is only seen at the end of the frame it falls in.
constexpr double kFrame = 1.0 / 60.0;

// Fixture for the lord spawned from its shipped template. The helpers read live state from the
// managers' children and the lord's own components, so a test can check what is really in the room
// and not just the lord's flags.
class WispLord : public testing_enemies::ShippedRoom {
protected:
    // Each call spawns, so a test calls it once per life and keeps the result. After a death it
    // hands back the same pooled object, which still stands where it was unless the test moves it.
    CMBIgnisFatuus& Lord() {
        engine::Object& lord = Spawn("MBIgnisFatuus");
        return *lord.Get<CMBIgnisFatuus>();
    }
    /// Only this attack is ever drawn.
    static void Only(CMBIgnisFatuus& lord, Pattern pattern) {
        // Editing the weights in place keeps the entries and their order, so indices such as
        // kSummonIndex stay valid.
        for (auto& entry : lord.patternWeight) {
            entry.patternWeight = entry.myAttackPattern == pattern ? 1 : 0;
        }
        // The total is stored apart from the table, so whoever edits the weights must also set it
        // to their new sum. Here 1 is right because the attack asked for has exactly one entry.
        lord.allWeight = 1;
    }
    // Reads the collider's own switch, since the hit box opens and shuts while its object stays in
    // place.
    static bool HitBoxOpen(CMBIgnisFatuus& lord) {
        return lord.myAttackCollider->GetObject().Get<engine::Collider>()->Enabled();
    }
    static glm::vec2 Velocity(CMBIgnisFatuus& lord) { return lord.GetObject().Get<engine::Body>()->Velocity(); }
    // Counts by component among the enemy manager's active children. Fallen wisps waiting there
    // inactive are left out, and so is the lord, which makes this an independent check on
    // summonList.
    int LivingWisps() {
        int count = 0;
        for (engine::Object* object : enemies::CEnemyManager::Instance(world).GetObject().Children()) {
            if (object->ActiveSelf() && object->Get<enemies::CIgnisFatuus>() != nullptr) {
                ++count;
            }
        }
        return count;
    }
    // Returns the first active strip, or null when none shows, so it serves both as a wait
    // condition and as proof that a strip is gone.
    engine::Object* ShownStrip() {
        for (engine::Object* child : core::CEffectManager::Instance(world).GetObject().Children()) {
            if (child->ActiveSelf() && child->Name() == "FX_DangerArea") {
                return child;
            }
        }
        return nullptr;
    }
    /// A room object whose corners take in the whole floor, shown as the current room.
    void ShowRoom() {
        // Created inactive so that both corners are set before the room wakes; SetActive comes
        // last for that reason. The corners span 12 by 12 units around the origin.
        engine::Object& room = world.CreateInactive("Map");
        engine::Object& topLeft = world.CreateObject("TopLeft");
        topLeft.SetPosition({-6, 6, 0});
        engine::Object& bottomRight = world.CreateObject("BottomRight");
        bottomRight.SetPosition({6, -6, 0});
        auto& map = room.Add<run::CMap>();
        map.topLeft = &topLeft;
        map.bottomRight = &bottomRight;
        room.SetActive(true);
        room_ = &room;
    }
    /// A rock or a wall piece of the room shown, as rooms hold theirs.
    engine::Object& Block(const char* tag, glm::vec2 at, glm::vec2 size) {
        // Needs ShowRoom first, because the block is parented to room_. The tag doubles as the
        // layer name, so it must be one that names a layer too, such as "Obstacle" or "Wall".
        engine::Object& block = world.CreateObject(tag, room_);
        block.SetTag(tag);
        block.SetLayer(world.Layers().Find(tag));
        block.SetPosition({at.x, at.y, 0.0f});
        block.Add<engine::BoxCollider>().SetSize(size);
        return block;
    }
    // Null until ShowRoom runs.
    engine::Object* room_ = nullptr;
};

// A separate fixture because these tests write their own small templates instead of using the
// shipped one.
class WispLordTable : public testing_attacks::AttackRoom {};

TEST_F(WispLordTable, ATemplatesTableIsReadEntryByEntryAndAWrongEntryNamesItsFileAndCause) {
    struct Case {
        const char* entries;
        const char* expected;
    };
    const Case cases[] = {
        {R"({ "myAttackPattern": 5, "patternWeight": 1 })", "the attack is 0 (crash), 1 (spiral) or 2 (summon)"},
        {R"({ "myAttackPattern": 0, "weight": 3 })", "an attack entry has no field \"weight\""},
        {R"(3)", "expected an entry"},
        {R"({ "myAttackPattern": 1, "patternWeight": 1.5 })", "expected a whole number"},
    };
    int file = 0;
    for (const Case& c : cases) {
        // A fresh name for each case, BadLord0 to BadLord3, so the file name looked for in the log
        // can only belong to the case at hand.
        const std::string name = "Prefabs/Enemy/BadLord" + std::to_string(file++);
        WriteAsset(name + ".json", std::string(R"({ "components": [ { "type": "CMBIgnisFatuus", "patternWeight": [ )") +
                                       c.entries + " ] } ] }");
        // Made anew in each pass, so an error from an earlier case cannot satisfy this one.
        engine::log::Capture capture;
        // One bad entry refuses the whole template: the copy is null, not a lord with a shorter
        // table.
        EXPECT_EQ(templates.Copy(world, name), nullptr) << c.entries;
        EXPECT_TRUE(capture.Contains(name + ".json", engine::LogLevel::Error)) << "the file, for " << c.entries;
        EXPECT_TRUE(capture.Contains(c.expected, engine::LogLevel::Error)) << c.expected;
    }

    // Two entries, out of numeric order and the second without a weight, show that the table keeps
    // the file's order and that a missing weight reads as 0.
    WriteAsset("Prefabs/Enemy/GoodLord.json", R"({ "components": [ { "type": "CMBIgnisFatuus", "patternWeight": [
        { "myAttackPattern": 2, "patternWeight": 4 }, { "myAttackPattern": 0 } ] } ] })");
    StartGame();
    engine::Object* lord = templates.Copy(world, "Prefabs/Enemy/GoodLord");
    ASSERT_NE(lord, nullptr);
    const auto& table = lord->Get<CMBIgnisFatuus>()->patternWeight;
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].myAttackPattern, Pattern::E_SUMMON);
    EXPECT_EQ(table[0].patternWeight, 4);
    EXPECT_EQ(table[1].myAttackPattern, Pattern::E_BODYCRASH);
    EXPECT_EQ(table[1].patternWeight, 0) << "a weight left out is none";
}

TEST_F(WispLord, ItIsBuiltAsEnemiesAreAndNothingStaggersStunsOrShovesIt) {
    CMBIgnisFatuus& lord = Lord();
    ExpectBuiltAsEnemiesAre(lord.GetObject());
    EXPECT_NE(lord.GetObject().Get<enemies::CBossEnemyHealth>(), nullptr) << "its hit points go to the boss bar";
    EXPECT_TRUE(lord.bIsSuperArmor);
    EXPECT_TRUE(lord.bIsStatusEffectImmune);
    EXPECT_FALSE(lord.IsUseAttackDelay);
    EXPECT_EQ(lord.nAtk, 75) << "the stat table's row";
    EXPECT_FLOAT_EQ(lord.fMoveSpeed, 8.0f);
    EXPECT_EQ(lord.myAttackCollider->nAttackStat, 75) << "the crash hurts with its attack";
    ASSERT_EQ(lord.patternWeight.size(), 3u);
    EXPECT_EQ(lord.patternWeight[CMBIgnisFatuus::kSummonIndex].myAttackPattern, Pattern::E_SUMMON);
    EXPECT_EQ(lord.allWeight, 8);
    EXPECT_FLOAT_EQ(lord.fOriginAttackDelay, 1.8f);

    lord.Knockback(8.0f, {1.0f, 0.0f}, 0.5f);
    lord.SetStun(true);
    EXPECT_FALSE(lord.bIsKnockBack);
    EXPECT_FALSE(lord.bIsStun);

    // The hero walks into it from below for a second and a half: it stays where it floats.
    Only(lord, Pattern::E_SPIRAL);
    // Both the running countdown and the value it restarts from are raised, so no attack begins
    // during the 1.5 s of pushing.
    lord.fOriginAttackDelay = 100.0f;
    lord.fCurrentDelay = 100.0f;
    CCountingHealth& hero = MakePlayer({0.0f, -1.5f});
    auto* heroBody = hero.GetObject().Get<engine::Body>();
    for (int frame = 0; frame < 90; ++frame) {
        // Set again every frame so he keeps pushing after contact. Unhindered he would cover 4.5
        // units and end at y = 3, so staying below 0.8 shows he was held.
        heroBody->SetVelocity({0.0f, 3.0f});
        Frames(1);
    }
    EXPECT_EQ(glm::vec2(lord.GetObject().Position()), glm::vec2(0.0f));
    EXPECT_LT(hero.GetObject().Position().y, 0.8f) << "its body stops him";
}

TEST_F(WispLord, TheCallKeepsAtMostThreeWispsAliveAndReplacesOnlyTheFallen) {
    MakePlayer({2.0f, -3.0f});
    CMBIgnisFatuus& lord = Lord();
    EXPECT_EQ(lord.nMaxSummonCnt, 2) << "the template's court";
    // A limit of three with two wisps to a call lets a call be cut short: the second one has room
    // for only one.
    lord.nMaxSummonCnt = 3;
    // killFirst wisps are felled before the call; court is the expected length of summonList after
    // it, and living the wisps then active in the room.
    struct Step {
        const char* what;
        int killFirst;
        int court;
        int living;
    };
    // The steps share one lord and run in order, each starting from the court the last one left:
    // 2, then 3, and from there every call must end at 3 again.
    const Step steps[] = {
        {"an empty court: two come", 0, 2, 2},
        {"two alive: one more", 0, 3, 3},
        {"three alive: none", 0, 3, 3},
        {"one of three fallen: it is replaced, and no second comes", 1, 3, 3},
        {"two of three fallen: both are replaced", 2, 3, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        for (int i = 0; i < step.killFirst; ++i) {
            lord.summonList[static_cast<std::size_t>(i)]->Damaged(1.0e6f);
        }
        // A kill alone counts as room here, whatever the list's length: the fallen wisp's place
        // may be taken even if its entry is still listed.
        EXPECT_EQ(lord.IsSummonAble(), step.killFirst > 0 || lord.summonList.size() < 3u);
        lord.CreateSummons();
        // Checked along with the living count, because a call that added wisps without reusing the
        // places of the fallen would grow the list to 4 or 5.
        EXPECT_EQ(static_cast<int>(lord.summonList.size()), step.court);
        EXPECT_EQ(LivingWisps(), step.living);
    }
    for (const auto& summon : lord.summonList) {
        auto* wisp = summon->GetObject().Get<enemies::CIgnisFatuus>();
        EXPECT_TRUE(wisp->GetEnemySight()->IsInSight()) << "each sees the hero at once";
        EXPECT_TRUE(summon->GetObject().Get<enemies::CEnemyHealth>()->bIsSummonEnenmy) << "and drops nothing";
    }
    EXPECT_FALSE(lord.IsSummonAble());
}

TEST_F(WispLord, ADrawnCallWithAFullCourtBecomesACrashOrASpiralByTheirWeights) {
    MakePlayer({2.0f, -3.0f});
    CMBIgnisFatuus& lord = Lord();
    lord.patternWeight[0].patternWeight = 1;
    lord.patternWeight[1].patternWeight = 3;
    // The call takes 96 of 100 so that, once the court is full, nearly every draw has to be turned
    // into something else.
    lord.patternWeight[2].patternWeight = 96;
    lord.allWeight = 100;
    lord.SelectPattern();
    EXPECT_EQ(lord.nPatternIndex, CMBIgnisFatuus::kSummonIndex) << "with room in the court the call stands";

    lord.nMaxSummonCnt = 3;
    // Two calls fill the court: two wisps, then the one that still fits.
    lord.CreateSummons();
    lord.CreateSummons();
    ASSERT_FALSE(lord.IsSummonAble());
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 4000; ++i) {
        lord.SelectPattern();
        // A draw that picks nothing leaves -1, which must not reach the array below as an index.
        ASSERT_GE(lord.nPatternIndex, 0);
        ++seen[lord.nPatternIndex];
    }
    EXPECT_EQ(seen[2], 0) << "never a call with a full court";
    // With the call out, 1 and 3 share the draws: 4000 / 4 = 1000 crashes and 3000 spirals.
    // Splitting the calls evenly between the two would give about 1960 and 2040, far outside the
    // margin of 120, while chance alone strays by only about 27.
    EXPECT_NEAR(seen[0], 1000, 120) << "one in four a crash";
    EXPECT_NEAR(seen[1], 3000, 120) << "three in four a spiral";
}

TEST_F(WispLord, ATableThatDrawsNothingNeverAttacks) {
    CCountingHealth& hero = MakePlayer({0.0f, -3.0f});
    CMBIgnisFatuus& lord = Lord();
    for (auto& entry : lord.patternWeight) {
        entry.patternWeight = 0;
    }
    lord.allWeight = 0;
    // Five seconds outlast the 1.8 s delay more than twice, so the lord has had its chances to
    // attack.
    Frames(60 * 5);
    // The hero has been seen, so the lack of an attack comes from the empty draw and not from an
    // idle lord that noticed nobody.
    EXPECT_TRUE(lord.GetEnemySight()->IsInSight());
    EXPECT_FALSE(lord.bIsAttack);
    EXPECT_EQ(ShownStrip(), nullptr);
    EXPECT_TRUE(hero.hits.empty());
    EXPECT_EQ(lord.GetObject().Get<engine::Animator>()->StateName(), "Idle");
}

TEST_F(WispLord, ACrashOfTenUnitsAtFiveASecondLastsTwoSecondsWithItsHitBoxOpenThroughout) {
    MakePlayer({-4.0f, 4.0f});
    CMBIgnisFatuus& lord = Lord();
    // Keeps the lord's own timer from starting a second attack during the crash driven by hand
    // below.
    lord.fOriginAttackDelay = 100.0f;
    lord.fCurrentDelay = 100.0f;
    // 10 units at 5 a second give the 2 s expected. From x = -5 the flight ends at x = 5, with the
    // hero well off its line.
    lord.fBodyCrashDistance = 10;
    lord.fMoveSpeed = 5.0f;
    lord.GetObject().SetPosition({-5.0f, -2.0f, 0.0f});
    Frames(1);
    // BodyCrash is called directly, without the draw and the strip, so the direction, the chosen
    // index and the attack flag that lead up to a crash are set here by hand.
    lord.currentAttackLine = {1.0f, 0.0f, 0.0f};
    lord.nPatternIndex = 0;
    lord.bIsAttack = true;
    const double start = Now();
    lord.BodyCrash();
    Frames(1);
    EXPECT_TRUE(HitBoxOpen(lord));
    EXPECT_EQ(ShownEffects("FX_EnemyRush"), 1) << "a rush trail follows it";
    ASSERT_TRUE(RunUntil([&] { return !lord.IsCrashing(); }, 3.0));
    EXPECT_NEAR(Now() - start, 2.0, 2 * kFrame);
    // The margin of 0.2 covers two frames of flight at this speed, about 0.17 units.
    EXPECT_NEAR(lord.GetObject().Position().x, 5.0f, 0.2f) << "ten units";
    EXPECT_NEAR(lord.GetObject().Position().y, -2.0f, 0.05f);
    EXPECT_FALSE(HitBoxOpen(lord));
    EXPECT_EQ(Velocity(lord), glm::vec2(0.0f));
    EXPECT_FALSE(lord.bIsAttack) << "the crash ends the attack";
}

TEST_F(WispLord, TheStripShowsForSevenTenthsThenTheCrashFliesDownItAndHitsTheHeroOnce) {
    CCountingHealth& hero = MakePlayer({0.0f, -4.0f});
    CMBIgnisFatuus& lord = Lord();
    Only(lord, Pattern::E_BODYCRASH);
    engine::Object* strip = nullptr;
    // The condition also stores the strip it finds, so the checks below look at the very one that
    // ended the wait.
    ASSERT_TRUE(RunUntil([&] { return (strip = ShownStrip()) != nullptr; }, lord.fOriginAttackDelay + 1.0));
    const double shown = Now();
    EXPECT_EQ(lord.GetObject().Get<engine::Animator>()->StateName(), "CrashWindup");
    EXPECT_FLOAT_EQ(strip->Get<enemies::CDangerArea>()->length, 8.0f);
    // The absolute value is taken because 180 and -180 degrees are the same heading.
    EXPECT_NEAR(std::abs(strip->Rotation()), 180.0f, 1e-3) << "its up along the line, down toward the hero";
    EXPECT_EQ(glm::vec2(strip->Position()), glm::vec2(0.0f)) << "from the lord's feet";
    EXPECT_FALSE(lord.IsCrashing());
    ASSERT_TRUE(RunUntil([&] { return lord.IsCrashing(); }, 1.0));
    EXPECT_NEAR(Now() - shown, 0.7, 2 * kFrame) << "the crash comes as the strip fades";
    EXPECT_NEAR(Velocity(lord).y, -8.0f, 1e-3);
    EXPECT_TRUE(hero.hits.empty()) << "nothing hurts before the crash";
    ASSERT_TRUE(RunUntil([&] { return !lord.IsCrashing(); }, 2.0));
    // The hero stands 4 units down an 8-unit path, so the lord flies right through him with its
    // hit box open and may still hurt him only once.
    ASSERT_EQ(hero.hits.size(), 1u);
    EXPECT_FLOAT_EQ(hero.hits[0], 75.0f);
    Frames(10);
    EXPECT_EQ(lord.GetObject().Get<engine::Animator>()->StateName(), "Idle");
}

TEST_F(WispLord, ItsCrashFloatsOverRocksInEveryLifeButTheWallStopsIt) {
    ShowRoom();
    // The rock fills y from -3 to -2 across the lord's path, so ending below -4 means it has
    // passed clean over.
    Block("Obstacle", {0.0f, -2.5f}, {3.0f, 1.0f});
    CCountingHealth& hero = MakePlayer({0.0f, -5.0f});
    // The crash may shove him; he stands where he stood for each of the lord's next crashes.
    auto standBack = [&] {
        hero.GetObject().SetPosition({0.0f, -5.0f, 0.0f});
        hero.GetObject().Get<engine::Body>()->SetVelocity({0.0f, 0.0f});
    };
    CMBIgnisFatuus* lord = &Lord();
    Only(*lord, Pattern::E_BODYCRASH);
    ASSERT_TRUE(RunUntil([&] { return lord->IsCrashing(); }, lord->fOriginAttackDelay + 2.0));
    ASSERT_TRUE(RunUntil([&] { return !lord->IsCrashing(); }, 2.0));
    EXPECT_LT(lord->GetObject().Position().y, -4.0f) << "over the rock";

    // Put away, then met again after a new rock has come: it floats over that one too.
    lord->GetObject().Get<enemies::CEnemyHealth>()->Damaged(1.0e7f);
    Frames(2);
    // Placed while the lord is put away. If rocks were only let through once, in the first life,
    // this one would stop the second life's crash.
    Block("Obstacle", {0.0f, -2.5f}, {3.0f, 1.0f});
    standBack();
    lord = &Lord();
    lord->GetObject().SetPosition({0.0f, 0.0f, 0.0f});
    Only(*lord, Pattern::E_BODYCRASH);
    ASSERT_TRUE(RunUntil([&] { return lord->IsCrashing(); }, lord->fOriginAttackDelay + 2.0));
    ASSERT_TRUE(RunUntil([&] { return !lord->IsCrashing(); }, 2.0));
    EXPECT_LT(lord->GetObject().Position().y, -4.0f) << "over the new rock";

    // A wall is no rock.
    lord->GetObject().SetPosition({0.0f, 0.0f, 0.0f});
    standBack();
    Block("Wall", {0.0f, -2.5f}, {3.0f, 1.0f});
    ASSERT_TRUE(RunUntil([&] { return lord->IsCrashing(); }, lord->fOriginAttackDelay + 2.0));
    ASSERT_TRUE(RunUntil([&] { return !lord->IsCrashing(); }, 2.0));
    EXPECT_GT(lord->GetObject().Position().y, -2.5f) << "stopped at the wall";
}

TEST_F(WispLord, ItPlaysEveryAttackOfItsTable) {
    MakePlayer({2.5f, -3.5f});
    CMBIgnisFatuus& lord = Lord();
    std::set<std::string> states;
    int mostBolts = 0;
    int charges = 0;
    auto& shots = enemies::CRangedObjectManager::Instance(world);
    // Attacks are drawn at random, so the loop allows up to two minutes and leaves as soon as all
    // three have been seen.
    for (int frame = 0; frame < 60 * 120; ++frame) {
        Frames(1);
        states.insert(lord.GetObject().Get<engine::Animator>()->StateName());
        // Charges and bolts come and go, so the highest count seen in a single frame is kept.
        charges = std::max(charges, ShownEffects("FX_DarkCharging"));
        int bolts = 0;
        for (engine::Object* child : shots.GetObject().Children()) {
            bolts += child->ActiveSelf() && child->Name() == "SpiralObject" ? 1 : 0;
        }
        mostBolts = std::max(mostBolts, bolts);
        if (states.count("CrashFly") > 0 && states.count("Spiral") > 0 && !lord.summonList.empty()) {
            break;
        }
    }
    EXPECT_EQ(states.count("CrashWindup"), 1u);
    EXPECT_EQ(states.count("CrashFly"), 1u) << "the crash";
    EXPECT_EQ(states.count("Spiral"), 1u) << "the spiral";
    EXPECT_EQ(states.count("Summon"), 1u) << "the call";
    EXPECT_EQ(charges, 1) << "the spiral's dark charge";
    EXPECT_GE(mostBolts, 8) << "the eight-way volley";
    EXPECT_GE(LivingWisps(), 1) << "the wisps it called";
}

TEST_F(WispLord, PutAwayMidAttackItStopsTakesItsCourtAndStartsItsNextLifeAsItsFirst) {
    CCountingHealth& hero = MakePlayer({3.0f, 4.0f});
    CMBIgnisFatuus* lord = &Lord();
    engine::Object& object = lord->GetObject();
    const float delay = lord->fOriginAttackDelay;
    lord->CreateSummons();
    ASSERT_EQ(LivingWisps(), 2) << "its whole court";
    // Copied out beforehand because the lord's death empties summonList, and the wisps must still
    // be asked afterwards whether they live.
    std::vector<run::CLivingEntity*> court;
    for (const auto& summon : lord->summonList) {
        court.push_back(summon.Get());
    }

    // Mid-crash: stopped, hit box shut, the court killed with it.
    Only(*lord, Pattern::E_BODYCRASH);
    hero.GetObject().SetPosition({0.0f, -4.0f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return lord->IsCrashing(); }, delay + 2.0));
    // Ten frames at 8 units a second is about 1.3 units, so the lord is struck down well inside
    // its flight.
    Frames(10);
    ASSERT_TRUE(HitBoxOpen(*lord));
    // No frame runs between this blow and the checks below: stopping, shutting the hit box and
    // killing the court must all happen within the call.
    object.Get<enemies::CEnemyHealth>()->Damaged(1.0e7f);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_FALSE(lord->IsCrashing());
    EXPECT_FALSE(HitBoxOpen(*lord));
    EXPECT_EQ(Velocity(*lord), glm::vec2(0.0f));
    EXPECT_TRUE(lord->summonList.empty());
    for (run::CLivingEntity* summon : court) {
        EXPECT_FALSE(summon->IsAlive());
    }
    EXPECT_EQ(LivingWisps(), 0);

    // Mid-telegraph: the strip goes without striking, in this life or the next.
    for (int life = 0; life < 2; ++life) {
        SCOPED_TRACE(life == 0 ? "second life" : "third life");
        // Cleared so that the single hit expected at the end can only come from this life.
        hero.hits.clear();
        lord = &Lord();
        EXPECT_EQ(&lord->GetObject(), &object) << "the pooled lord comes back";
        object.SetPosition({0.0f, 0.0f, 0.0f});
        EXPECT_FALSE(lord->bIsAttack);
        EXPECT_FALSE(lord->IsCrashing());
        EXPECT_FALSE(HitBoxOpen(*lord));
        EXPECT_EQ(lord->nPatternIndex, -1);
        EXPECT_EQ(lord->currentAttackLine, glm::vec3(0.0f));
        EXPECT_TRUE(lord->summonList.empty());
        EXPECT_FLOAT_EQ(lord->fCurrentDelay, delay);
        EXPECT_TRUE(lord->bIsStatusEffectImmune);
        lord->SetStun(true);
        EXPECT_FALSE(lord->bIsStun) << "no stun takes hold in a later life either";
        EXPECT_EQ(object.Get<engine::Animator>()->StateName(), "Idle");
        Only(*lord, Pattern::E_BODYCRASH);
        ASSERT_TRUE(RunUntil([&] { return ShownStrip() != nullptr; }, delay + 1.0));
        // About 0.2 s into the strip's 0.7 s, so some 0.5 s of it is still to run when the first
        // pass kills the lord.
        Frames(12);
        if (life == 0) {
            object.Get<enemies::CEnemyHealth>()->Damaged(1.0e7f);
            EXPECT_EQ(ShownStrip(), nullptr) << "its strip goes with it";
            lord = &Lord();
            object.SetPosition({0.0f, 0.0f, 0.0f});
            // About 0.67 s: longer than the old strip had left, yet shorter than the 1.8 s before
            // this life's first attack. A crash in this window could only come from the last life.
            Frames(40);
            EXPECT_FALSE(lord->IsCrashing()) << "no crash from the last life's strip";
            // Puts the lord away again, so the next pass begins with a spawn from the pool as this
            // one did.
            object.Get<enemies::CEnemyHealth>()->Damaged(1.0e7f);
        } else {
            ASSERT_TRUE(RunUntil([&] { return lord->IsCrashing(); }, 1.0)) << "its own strip strikes as the first";
            ASSERT_TRUE(RunUntil([&] { return !lord->IsCrashing(); }, 2.0));
            EXPECT_EQ(hero.hits.size(), 1u);
        }
    }
}

}  // namespace
