// The four conditions a skill puts on an enemy, on the enemy templates of the enemy tests: what each does
// while it runs, that a second application restarts it instead of stacking, that its end gives the enemy
// back its speed, animation and footing, and that a pooled enemy hidden mid-condition comes back clean.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../enemies/enemy_fixture.h"
#include "core/effect.h"
#include "core/effect_manager.h"
#include "enemies/skill_book_monster_ai.h"
#include "engine/animation/animator.h"
#include "engine/navigation/nav_agent.h"
#include "engine/particles/particle_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/label.h"
#include "engine/ui/register.h"
#include "run/damage_floating.h"
#include "skills/register.h"
#include "skills/status_effect.h"

namespace {

using skills::CBindStatusEffect;
using skills::CBurnStatusEffect;
using skills::CSlowStatusEffect;
using skills::CStatusEffect;
using skills::CStunStatusEffect;
using testing_enemies::TestMeleeAI;

// Both names are given the same template in the constructor, so the trails differ by name alone.
// That is enough for the swap test, because Shown tells trails apart by name.
constexpr const char* kTrail = "FX_TestTrail";
constexpr const char* kOtherTrail = "FX_OtherTrail";
// The Grunt's pace in the fixture's stat table.
constexpr float kPace = 2.5f;

enum class Kind { burn, slow, stun, bind };

/// Every object of the world, shown or not.
template <class Fn>
void ForEachObject(engine::World& world, Fn&& fn) {
    // An explicit stack replaces recursion, and the roots of both lifetimes seed it so that an
    // object is found under either. fn runs before the object's children are read, so fn must not
    // destroy the object it is given.
    std::vector<engine::Object*> open;
    for (engine::Lifetime lifetime : {engine::Lifetime::Scene, engine::Lifetime::Surviving}) {
        open.insert(open.end(), world.Roots(lifetime).begin(), world.Roots(lifetime).end());
    }
    while (!open.empty()) {
        engine::Object* object = open.back();
        open.pop_back();
        fn(*object);
        open.insert(open.end(), object->Children().begin(), object->Children().end());
    }
}

std::string KindName(const ::testing::TestParamInfo<Kind>& info) {
    switch (info.param) {
        case Kind::burn:
            return "Burn";
        case Kind::slow:
            return "Slow";
        case Kind::stun:
            return "Stun";
        case Kind::bind:
            return "Bind";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler that
    // checks enum switches can point out a new kind that was not given a name.
    return "";
}

class StatusEffects : public testing_enemies::EnemyFixture {
protected:
    // The component types are registered before any test takes an object from a template, since
    // the JSON below names its components by these type strings.
    StatusEffects() {
        skills::RegisterSkillComponents(registry);
        engine::RegisterUiComponents(registry);
        registry.Register<engine::ParticleSystem>("ParticleSystem");
        registry.Register<engine::Animator>("Animator");
        world.Install<engine::TweenSystem>(world);
        world.Install<engine::ParticleSystemManager>(world);
        world.Install<engine::AnimationSystem>(world, registry);
        // These marks are bare objects without a CEffect, which is why Shown has to look for the
        // three condition marks by object name.
        for (const char* mark : {"FX_StunSpinEffect", "FX_BurnEffect", "FX_BindEffect", "FX_EnemyDeath"}) {
            WriteAsset(std::string("Prefabs/Effects/") + mark + ".json", R"({ "components": [] })");
        }
        const std::string trail = R"({ "components": [ { "type": "CEffect", "myType": 1 },
            { "type": "ParticleSystem", "loop": true, "duration": 1 } ] })";
        WriteAsset(std::string("Prefabs/Effects/") + kTrail + ".json", trail);
        WriteAsset(std::string("Prefabs/Effects/") + kOtherTrail + ".json", trail);
        // The number's text sits in a Label on a child object. Numbers reads it back through
        // DamageText(), so the template needs that child.
        WriteAsset("Prefabs/UI/Damage/DamageFloating.json", R"({
            "components": [ { "type": "CDamageFloating" } ],
            "children": [ { "name": "DamageText", "components": [ { "type": "RectTransform" }, { "type": "Label" } ] } ] })");
    }

    /// A Grunt out of its pool with the given maximum hit points.
    TestMeleeAI& Enemy(int maxHp = 500) {
        engine::Object& enemy = Take("Grunt");
        TestMeleeAI& ai = BrainOf(enemy);
        ai.SetStat(1, 1, 1, 1, 0);  // As a room's spawn scales it.
        // Set after SetStat, so the test's own maximum is the one in force. Apply works out the
        // burn amount from it.
        ai.GetObject().Get<enemies::CEnemyHealth>()->SetHP(maxHp, 0);
        return ai;
    }

    /// What a skill does: the kind's component, added on first use, given the skill's usual arguments.
    static void Apply(Kind kind, TestMeleeAI& ai, float seconds, const char* trail = kTrail, int grade = 1) {
        switch (kind) {
            case Kind::burn: {
                // One percent of the maximum per tick: 500 hit points give 5, while 99 give 0.99,
                // which a later test expects to cost nothing.
                const float amount = static_cast<float>(ai.GetObject().Get<enemies::CEnemyHealth>()->nMaxHp) * 0.01f;
                // The amount is hurt per tick and the 1.0f is the seconds between ticks. The trail
                // argument is not used here; only the slow takes one.
                skills::StatusEffectOf<CBurnStatusEffect>(ai).StatusEffectOn(seconds, amount, grade, 1.0f, ai);
                break;
            }
            case Kind::slow:
                // At 0.5 the share of speed kept equals the share taken away, so these tests
                // cannot tell which of the two the argument means. Check CSlowStatusEffect before
                // using another value.
                skills::StatusEffectOf<CSlowStatusEffect>(ai).StatusEffectOn(seconds, 0.5f, grade, ai, trail);
                break;
            case Kind::stun:
                skills::StatusEffectOf<CStunStatusEffect>(ai).StatusEffectOn(seconds, grade, ai);
                break;
            case Kind::bind:
                skills::StatusEffectOf<CBindStatusEffect>(ai).StatusEffectOn(seconds, grade, ai);
                break;
        }
    }

    // Null until the kind has first been applied, because StatusEffectOf is what adds the
    // component. Tests that dereference the result call Apply first.
    static CStatusEffect* Component(Kind kind, TestMeleeAI& ai) {
        engine::Object& enemy = ai.GetObject();
        switch (kind) {
            case Kind::burn:
                return enemy.Get<CBurnStatusEffect>();
            case Kind::slow:
                return enemy.Get<CSlowStatusEffect>();
            case Kind::stun:
                return enemy.Get<CStunStatusEffect>();
            case Kind::bind:
                return enemy.Get<CBindStatusEffect>();
        }
        return nullptr;
    }

    static int Count(Kind kind, TestMeleeAI& ai) {
        int count = 0;
        for (const auto& component : ai.GetObject().Components()) {
            auto* status = dynamic_cast<CStatusEffect*>(component.get());
            if (status != nullptr && Component(kind, ai) == status) {
                ++count;
            }
        }
        return count;
    }

    /// The shown copies of an effect-pool template.
    int Shown(const std::string& name) {
        // Trails are found through their CEffect and its name. Only active copies count, since
        // hidden ones stay in the world, and a copy under a hidden parent counts as hidden too.
        int shown = 0;
        for (const auto& component : AllOf<core::CEffect>()) {
            shown += component->GetObject().ActiveInHierarchy() && component->GetName() == name ? 1 : 0;
        }
        // These three templates carry no CEffect, so the loop above finds none of them. They are
        // matched by object name, which core::PoolName first reduces to the name of the pool.
        if (name == CStunStatusEffect::kSpinEffect || name == CBurnStatusEffect::kFlameEffect ||
            name == CBindStatusEffect::kHoldEffect) {
            ForEachObject(world, [&](engine::Object& object) {
                shown += core::PoolName(object.Name()) == name && object.ActiveInHierarchy() ? 1 : 0;
            });
        }
        return shown;
    }

    // Hidden objects are included, so callers filter by ActiveInHierarchy themselves. Get yields
    // one component per object, so a second of the same type on one object would not be listed.
    template <class T>
    std::vector<T*> AllOf() {
        std::vector<T*> found;
        ForEachObject(world, [&](engine::Object& object) {
            if (T* component = object.Get<T>()) {
                found.push_back(component);
            }
        });
        return found;
    }

    /// The shown damage numbers' texts.
    std::vector<std::string> Numbers() {
        // The texts come in the order of the world walk, not by age. The tests compare the list
        // only at moments when a single number is showing.
        std::vector<std::string> texts;
        for (run::CDamageFloating* number : AllOf<run::CDamageFloating>()) {
            if (number->GetObject().ActiveInHierarchy()) {
                texts.push_back(number->DamageText()->Text());
            }
        }
        return texts;
    }

    static int HitPoints(TestMeleeAI& ai) { return ai.GetObject().Get<enemies::CEnemyHealth>()->nCurrentHp; }

    /// Whether the kind's mark is on the enemy: hurt, slowed, stunned or held.
    bool Marked(Kind kind, TestMeleeAI& ai, int hpBefore) {
        // A burn counts as marked only after it has cost hit points, so ask after the first tick,
        // at one second or later. Each mark must be shown exactly once, so a duplicate fails as
        // well as a missing one.
        switch (kind) {
            case Kind::burn:
                return HitPoints(ai) < hpBefore && Shown(CBurnStatusEffect::kFlameEffect) == 1;
            case Kind::slow:
                return ai.bIsSlow && ai.fMoveSpeed == kPace * 0.5f && Shown(kTrail) == 1;
            case Kind::stun:
                return ai.bIsStun && Shown(CStunStatusEffect::kSpinEffect) == 1;
            case Kind::bind:
                return ai.fMoveSpeed == 0 && Shown(CBindStatusEffect::kHoldEffect) == 1;
        }
        return false;
    }

    /// Nothing of any condition is left on the enemy.
    void ExpectClean(Kind kind, TestMeleeAI& ai) {
        // The component is missing if the kind was never applied, and then only the enemy and the
        // marks are checked. Shown counts across the whole world, so a second enemy still under a
        // condition would make this fail.
        if (CStatusEffect* status = Component(kind, ai)) {
            EXPECT_FALSE(status->Enabled());
            EXPECT_EQ(status->fCurrentStatusEffectTime, 0);
            EXPECT_EQ(status->nCurrentGrade, 0);
        }
        EXPECT_FALSE(ai.bIsStun);
        EXPECT_FALSE(ai.bIsSlow);
        EXPECT_FLOAT_EQ(ai.fMoveSpeed, kPace);
        EXPECT_EQ(Shown(kTrail), 0);
        EXPECT_EQ(Shown(CStunStatusEffect::kSpinEffect), 0);
        EXPECT_EQ(Shown(CBurnStatusEffect::kFlameEffect), 0);
        EXPECT_EQ(Shown(CBindStatusEffect::kHoldEffect), 0);
    }
};

class EachStatusEffect : public StatusEffects, public ::testing::WithParamInterface<Kind> {};

// The tests count 60 frames to the second. At frame 66 the two-second condition is running and a
// burn has taken 500 hit points to 495; at frame 126 its time is over and everything must be
// undone.
TEST_P(EachStatusEffect, RunsForItsTimeThenLeavesTheEnemyAsItWas) {
    TestMeleeAI& ai = Enemy();
    const int hp = HitPoints(ai);
    Apply(GetParam(), ai, 2.0f);
    // An assert rather than an expect, because the lines below dereference the component.
    ASSERT_EQ(Count(GetParam(), ai), 1);
    EXPECT_TRUE(Component(GetParam(), ai)->Enabled());
    EXPECT_EQ(Component(GetParam(), ai)->nCurrentGrade, 1);
    Frames(66);  // 1.1 s: the burn has ticked once.
    EXPECT_TRUE(Marked(GetParam(), ai, hp));
    EXPECT_TRUE(Component(GetParam(), ai)->Enabled());
    Frames(60);  // 2.1 s
    ExpectClean(GetParam(), ai);
}

// The refresh at 1.25 s moves the end from 2 s to 3.25 s. So the condition must still run at frame
// 126 (2.1 s) and be gone at frame 216 (3.6 s).
TEST_P(EachStatusEffect, ASecondApplicationRestartsTheTimerAndNeverStacks) {
    TestMeleeAI& ai = Enemy();
    Apply(GetParam(), ai, 2.0f);
    Frames(75);  // 1.25 s
    Apply(GetParam(), ai, 2.0f);
    Apply(GetParam(), ai, 2.0f, kTrail, 0);  // A weaker grade changes nothing.
    EXPECT_EQ(Count(GetParam(), ai), 1);
    // fCurrentStatusEffectTime is the time left, not the time passed: it is back at the full 2 s
    // straight after the refresh, and ExpectClean wants 0 at the end.
    EXPECT_FLOAT_EQ(Component(GetParam(), ai)->fCurrentStatusEffectTime, 2.0f);
    EXPECT_EQ(Component(GetParam(), ai)->nCurrentGrade, 1);
    Frames(51);  // 2.1 s from the start: the first time would be over.
    EXPECT_TRUE(Component(GetParam(), ai)->Enabled());
    if (GetParam() == Kind::slow) {
        EXPECT_EQ(Shown(kTrail), 1);
    }
    Frames(90);
    ExpectClean(GetParam(), ai);
}

// StatusEffectOf still adds the component to an immune enemy, so it exists but stays disabled.
// Seventy frames go past the one-second mark, where a burn would have had its first tick.
TEST_P(EachStatusEffect, AnImmuneEnemyIgnoresIt) {
    TestMeleeAI& ai = Enemy();
    ai.bIsStatusEffectImmune = true;
    const int hp = HitPoints(ai);
    Apply(GetParam(), ai, 2.0f);
    Frames(70);
    EXPECT_FALSE(Component(GetParam(), ai)->Enabled());
    EXPECT_EQ(HitPoints(ai), hp);
    ExpectClean(GetParam(), ai);
}

// The enemy is hidden after 0.5 s of a 5 s condition. ExpectClean follows with no frame in
// between, so the cleanup has to happen within the push itself.
TEST_P(EachStatusEffect, APooledEnemyHiddenMidConditionComesBackFree) {
    TestMeleeAI& ai = Enemy();
    engine::Object& enemy = ai.GetObject();
    Apply(GetParam(), ai, 5.0f);
    Frames(30);
    Manager().PushEnemyObject("Grunt", enemy);
    EXPECT_FALSE(enemy.ActiveSelf());
    ExpectClean(GetParam(), ai);

    engine::Object& again = Take("Grunt");
    // The pool must hand back the same object; otherwise the checks below, which still use ai,
    // would be looking at an enemy that is not in play.
    ASSERT_EQ(&again, &enemy);
    // Read again because this enemy came through Take alone, without the SetHP call in Enemy. The
    // two seconds that follow lie within the 4.5 s the old condition had left, so a burn that
    // survived would show.
    const int hp = HitPoints(ai);
    Frames(120);
    EXPECT_EQ(HitPoints(ai), hp);
    ExpectClean(GetParam(), ai);
    // The component stays and serves the next application.
    Apply(GetParam(), ai, 0.5f);
    EXPECT_EQ(Count(GetParam(), ai), 1);
    EXPECT_TRUE(Component(GetParam(), ai)->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Kinds, EachStatusEffect, ::testing::Values(Kind::burn, Kind::slow, Kind::stun, Kind::bind),
                         KindName);

// The checks fall at 1.05, 2.05 and 3.05 s and expect 495, 490 and 485. The tick due exactly at
// the end of the 3 s still counts, and none comes after it.
TEST_F(StatusEffects, ABurnTicksOnePercentOfTheMaximumEverySecondAndShowsIt) {
    TestMeleeAI& ai = Enemy(500);
    Apply(Kind::burn, ai, 3.0f);
    Frames(57);  // 0.95 s: no tick before the first interval.
    EXPECT_EQ(HitPoints(ai), 500);
    EXPECT_TRUE(Numbers().empty());
    Frames(6);
    for (int tick = 1; tick <= 3; ++tick) {
        // Just after the tick; a number floats for half a second.
        EXPECT_EQ(HitPoints(ai), 500 - 5 * tick);
        EXPECT_EQ(Numbers(), std::vector<std::string>{"5"});
        Frames(60);
    }
    EXPECT_FALSE(ai.GetObject().Get<CBurnStatusEffect>()->Enabled());
    Frames(120);
    EXPECT_EQ(HitPoints(ai), 485);
}

TEST_F(StatusEffects, ARefreshedBurnKeepsItsRhythmAndRunsItsNewTimeFromTheRefresh) {
    TestMeleeAI& ai = Enemy(500);
    Apply(Kind::burn, ai, 3.0f);
    Frames(150);  // 2.5 s: two ticks.
    EXPECT_EQ(HitPoints(ai), 490);
    Apply(Kind::burn, ai, 3.0f);
    Frames(33);  // 3.05 s: the tick due at 3 s still comes.
    EXPECT_EQ(HitPoints(ai), 485);
    Frames(120);  // 5.05 s
    EXPECT_EQ(HitPoints(ai), 475);
    Frames(120);
    EXPECT_EQ(HitPoints(ai), 475);
}

// The single tick of 200 exceeds the 150 hit points, and the number shows the full amount rather
// than what was left. It must outlive the enemy, which is already hidden, while the burn stops
// with two seconds to go.
TEST_F(StatusEffects, ABurnThatKillsShowsTheLastNumberAndLeavesNoFlamesBehind) {
    TestMeleeAI& ai = Enemy(150);
    skills::StatusEffectOf<CBurnStatusEffect>(ai).StatusEffectOn(3.0f, 200.0f, 1, 1.0f, ai);
    Frames(63);
    EXPECT_FALSE(ai.GetObject().ActiveSelf());
    EXPECT_EQ(Numbers(), std::vector<std::string>{"200"});
    ExpectClean(Kind::burn, ai);
}

// The 0.99 per tick comes to no damage at all instead of being rounded up to 1. Two hundred frames
// are 3.3 s, past every tick of the burn.
TEST_F(StatusEffects, AnEnemyUnderAHundredHitPointsBurnsForNothing) {
    TestMeleeAI& ai = Enemy(99);
    Apply(Kind::burn, ai, 3.0f);
    Frames(200);
    EXPECT_EQ(HitPoints(ai), 99);
    EXPECT_TRUE(ai.GetObject().Get<enemies::CEnemyHealth>()->IsAlive());
}

// The slow runs from 0 to 3 s and the bind from 0.1 to 1.1 s. The speed is read at 0.6 s (zero),
// 1.2 s (half) and about 3.4 s (full), so the end of the bind must not cancel the slow.
TEST_F(StatusEffects, ASlowHalvesTheAnimationAndABindWinsWhileItLasts) {
    TestMeleeAI& ai = Enemy();
    auto& animator = ai.GetObject().Add<engine::Animator>();
    // The animator is added after the enemy has left its pool, so the brain is pointed at it by
    // hand.
    ai.animator = &animator;
    Apply(Kind::slow, ai, 3.0f);
    Frames(6);
    EXPECT_FLOAT_EQ(animator.speed, 0.5f);
    EXPECT_FLOAT_EQ(ai.fMoveSpeed, kPace * 0.5f);
    Apply(Kind::bind, ai, 1.0f);
    Frames(30);
    EXPECT_EQ(ai.fMoveSpeed, 0);
    Frames(36);  // The bind is over: full speed for a moment, then the slow takes it down again.
    EXPECT_FLOAT_EQ(ai.fMoveSpeed, kPace * 0.5f);
    Frames(130);
    EXPECT_FLOAT_EQ(ai.fMoveSpeed, kPace);
    EXPECT_FLOAT_EQ(animator.speed, 1.0f);
}

TEST_F(StatusEffects, ASlowKeepsItsTrailAndSwapsItForAnotherSkillsTrail) {
    TestMeleeAI& ai = Enemy();
    ai.GetObject().SetPosition({3, 4, 0});
    Apply(Kind::slow, ai, 3.0f);
    Frames(2);
    engine::Object* first = ai.GetObject().Get<CSlowStatusEffect>()->particleEffect.Get();
    ASSERT_NE(first, nullptr);
    // The trail sits half a unit below the enemy's position: 4 becomes 3.5.
    EXPECT_FLOAT_EQ(first->Position().y, 3.5f);
    Apply(Kind::slow, ai, 3.0f);
    // The same trail name keeps the very same object, while another name replaces it and hides the
    // old one. After the swap the first pointer is only compared, never dereferenced.
    EXPECT_EQ(ai.GetObject().Get<CSlowStatusEffect>()->particleEffect.Get(), first);
    Apply(Kind::slow, ai, 3.0f, kOtherTrail);
    EXPECT_NE(ai.GetObject().Get<CSlowStatusEffect>()->particleEffect.Get(), first);
    EXPECT_EQ(Shown(kTrail), 0);
    EXPECT_EQ(Shown(kOtherTrail), 1);
}

// Stun immunity, unlike bIsStatusEffectImmune, lets the effect run and show its mark for the full
// second; only bIsStun stays false.
TEST_F(StatusEffects, AStunImmuneEnemyShowsTheStarsButKeepsActing) {
    TestMeleeAI& ai = Enemy();
    ai.bIsStunImmune = true;
    Apply(Kind::stun, ai, 1.0f);
    Frames(10);
    EXPECT_FALSE(ai.bIsStun);
    EXPECT_EQ(Shown(CStunStatusEffect::kSpinEffect), 1);
    Frames(55);
    EXPECT_EQ(Shown(CStunStatusEffect::kSpinEffect), 0);
}

TEST_F(StatusEffects, AnEnemyKilledWhileStunnedGivesTheStarsBackAtOnce) {
    TestMeleeAI& ai = Enemy(100);
    Apply(Kind::stun, ai, 5.0f);
    Frames(3);
    ASSERT_EQ(Shown(CStunStatusEffect::kSpinEffect), 1);
    ai.GetObject().Get<enemies::CEnemyHealth>()->Damaged(1000);
    // No frame passes between the blow and this check, so the stars must go away within the
    // Damaged call, not at the next update.
    EXPECT_EQ(Shown(CStunStatusEffect::kSpinEffect), 0);
}

TEST_F(StatusEffects, ABrainWithoutAnimatorOrBodyCopes) {
    engine::Object& bare = world.CreateObject("Bare");
    auto& ai = bare.Add<TestMeleeAI>();
    // No stat table fills this brain, so both speeds are set by hand. ExpectClean later wants
    // kPace back.
    ai.fMoveSpeed = ai.fOriginMoveSpeed = kPace;
    // The burn is left out because Apply reads the maximum from a CEnemyHealth, and none is added
    // to this object.
    for (Kind kind : {Kind::slow, Kind::stun, Kind::bind}) {
        Apply(kind, ai, 0.5f);
    }
    Frames(6);
    EXPECT_TRUE(ai.bIsStun);
    EXPECT_EQ(ai.fMoveSpeed, 0);
    Frames(40);
    for (Kind kind : {Kind::slow, Kind::stun, Kind::bind}) {
        ExpectClean(kind, ai);
    }
}

}  // namespace

namespace {

TEST_F(StatusEffects, TheSkillBookFliesSlowerAndStopsWhenStunnedWithoutANavigationAgent) {
    engine::Object& player = world.CreateObject("Player");
    player.SetPosition({0, 30, 0});
    engine::Object& book = Take("SkillBookMonster");
    ASSERT_EQ(book.Get<engine::NavAgent>(), nullptr);
    auto& ai = BrainOf<enemies::CSkillBookMonsterAI>(book);
    Frames(1);
    ai.GetEnemySight()->InSightPlayer();
    // Without a navigation agent the pace shows only in the body's velocity. Its length is taken
    // because a wandering book may head in any direction.
    const auto speed = [&book] {
        const glm::vec2 velocity = book.Get<engine::Body>()->Velocity();
        return std::hypot(velocity.x, velocity.y);
    };
    Frames(3);
    EXPECT_NEAR(speed(), 3.0f, 1e-4f);

    // The effects are called directly from here on, because Apply takes a TestMeleeAI and this
    // brain is of another type.
    skills::StatusEffectOf<CSlowStatusEffect>(ai).StatusEffectOn(1.0f, 0.5f, 1, ai, kTrail);
    Frames(3);
    EXPECT_NEAR(speed(), 1.5f, 1e-4f);
    Frames(60);
    EXPECT_NEAR(speed(), 3.0f, 1e-4f) << "its own pace again";

    skills::StatusEffectOf<CStunStatusEffect>(ai).StatusEffectOn(0.5f, 1, ai);
    Frames(3);
    EXPECT_TRUE(ai.bIsStun);
    EXPECT_EQ(speed(), 0.0f);
    Frames(30);
    EXPECT_FALSE(ai.bIsStun);
    // The stun has ended by frame 33, or 0.55 s, but the book gets two more frames to set itself
    // moving before its speed is read.
    Frames(2);
    EXPECT_NEAR(speed(), 3.0f, 1e-4f) << "wandering again";

    skills::StatusEffectOf<CBindStatusEffect>(ai).StatusEffectOn(0.5f, 1, ai);
    Frames(3);
    EXPECT_EQ(speed(), 0.0f);
    Frames(30);
    EXPECT_NEAR(speed(), 3.0f, 1e-4f);
}

}  // namespace
