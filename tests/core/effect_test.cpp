/*
 * Takes effects through whole uses: out of the manager's pools, through some frames, ended, and
 * out again. SetUp writes small templates whose numbers the tests compare against, and Take and
 * Pooled show both sides of a use, the live object and the count waiting in its pool. Time moves
 * only when a test runs frames, 60 to the second, so the frame counts are chosen to fall just
 * before or just after a deadline. The skill tests also need a player object with a movement
 * component, and the damage test puts its own recorder in place of the real damage.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/camera_shake.h"
#include "core/csv_reader.h"
#include "core/effect.h"
#include "core/effect_animation.h"
#include "core/effect_manager.h"
#include "core/popup_manager.h"
#include "core/sound.h"
#include "core/sound_manager.h"
#include "engine/audio/audio.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/tween/tween.h"
#include "game_fixture.h"
#include "skills/skill_manager.h"

using core::CEffect;
using core::CEffectManager;

namespace {

// Stand-ins for the run's player control and living entity: the effect finds the first by its type name
// and hands the second on to the damage.
class CMovement : public engine::Component {};
class CLivingEntity : public engine::Component {};

class Effects : public testing_game::GameFixture {
protected:
    // Types, systems and template files are all in place before StartGame, which comes last.
    void SetUp() override {
        registry.Register<engine::ParticleSystem>("ParticleSystem");
        world.Install<engine::AudioSystem>(world, std::make_unique<engine::SilentOutput>());
        engine::AddSoundResources(resources);
        // A silent clip registered under its path lets "Sound/SE_Hit" resolve without a sound
        // file.
        auto clip = std::make_shared<engine::AudioClip>();
        clip->path = "Sound/SE_Hit";
        clip->length = 1.0;
        resources.Put("sound", clip->path, clip);

        WriteAsset("Prefabs/Effects/FX_Burst.json",
                   R"({ "components": [ { "type": "ParticleSystem", "duration": 1.0 }, { "type": "CEffect" } ] })");
        // A spark and a variant of it: variants are requested under the name before the first space.
        const char* spark = R"({ "components": [ { "type": "ParticleSystem", "duration": 0.3 },
                                  { "type": "CEffect", "rotatingParticles": ["Glow", "Streak"] } ],
                                "children": [ { "name": "Glow", "components": [ { "type": "ParticleSystem" } ] },
                                              { "name": "Streak", "components": [ { "type": "ParticleSystem" } ] } ] })";
        WriteAsset("Prefabs/Effects/Spark.json", spark);
        WriteAsset("Prefabs/Effects/Spark Big.json", spark);
        WriteAsset("Prefabs/Effects/FX_Hit_Ice.json", spark);
        // The seven numbers all differ, so a field filled from the wrong one shows up in the
        // comparison.
        WriteAsset("Prefabs/Effects/FX_Skill.json",
                   R"({ "components": [ { "type": "CEffect", "myType": 1, "hitFX": "Prefabs/Effects/Spark Big",
                        "hitSound": "Sound/SE_Hit", "fRange": 2.5, "fDamageScale": 1.5, "fKnockbackPower": 3,
                        "fKnockbackTime": 0.2, "fFuryAmount": 4, "fDuration": 6, "fMotionTime": 0.7 } ] })");
        WriteAsset("Prefabs/Effects/FX_Anim.json", R"({ "components": [ { "type": "CEffectAnimation" } ] })");
        StartGame();
    }
    CEffectManager& Manager() { return CEffectManager::Instance(world); }
    // Without a parent the effect sits under the manager's object. With one it sits under that
    // parent, where AllPush leaves it alone.
    CEffect& Take(const char* name, engine::Object* parent = nullptr) {
        engine::Object* object = Manager().GetEffect(name, parent);
        EXPECT_NE(object, nullptr) << name;
        return *object->Get<CEffect>();
    }
    // Counts the effects waiting, not those in use. -1 means that no pool of this name exists yet,
    // while 0 means that all of its effects are out.
    int Pooled(const char* name) {
        const CEffectManager::PoolEntry* entry = Manager().FindPool(name);
        return entry == nullptr ? -1 : entry->pool.Count();
    }
};

TEST_F(Effects, AParticleEffectEndsAfterItsDurationAndWaitsOutAPause) {
    CEffect& burst = Take("FX_Burst");
    engine::Object& object = burst.GetObject();
    EXPECT_EQ(object.Name(), "FX_Burst") << "named after its template, as its pool";
    EXPECT_EQ(object.Parent(), &Manager().GetObject());
    // The template's duration of 1.0 s plus a margin of 0.05 s.
    EXPECT_FLOAT_EQ(burst.fEffectEndTime, 1.05f);

    Frames(30);
    // The 60 frames at scale 0 must not count toward the end time.
    world.GetTime().SetScale(0.0f);
    Frames(60);
    world.GetTime().SetScale(1.0f);
    // 30 + 32 frames are 1.033 s of game time, short of 1.05; two more make 1.067 s and end it.
    Frames(32);
    EXPECT_TRUE(object.ActiveSelf()) << "62 frames of game time: not yet";
    Frames(2);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(Pooled("FX_Burst"), 1);
    EXPECT_EQ(&Take("FX_Burst"), &burst) << "reused, not copied";
}

TEST_F(Effects, AnEffectEndedEarlyIsNotEndedByItsFirstTimer) {
    CEffect& burst = Take("FX_Burst");
    Frames(30);
    burst.PushEffect();
    EXPECT_FALSE(burst.GetObject().ActiveSelf());
    EXPECT_EQ(Pooled("FX_Burst"), 1);
    ASSERT_EQ(&Take("FX_Burst"), &burst);
    // 70 frames (1.167 s) after the first use began, but only 40 (0.667 s) into the second. A
    // timer left over from the first use would have ended the effect by now; 24 more frames bring
    // the second use to 1.067 s.
    Frames(40);
    EXPECT_TRUE(burst.GetObject().ActiveSelf()) << "the first use's 1.05 s are over, the second's are not";
    Frames(24);
    EXPECT_FALSE(burst.GetObject().ActiveSelf());
}

TEST_F(Effects, SetReadsTheSkillsNumbersAtItsLevelAndCodeZeroKeepsTheTemplates) {
    engine::Object& player = world.CreateObject("Player");
    auto& movement = player.Add<CMovement>();

    CEffect& kept = Take("FX_Skill");
    kept.Set(0);
    EXPECT_EQ(kept.playerMovement.Get(), &movement);
    EXPECT_EQ(std::vector<float>({kept.fRange, kept.fDamageScale, kept.fKnockbackPower, kept.fKnockbackTime,
                                  kept.fFuryAmount, kept.fDuration, kept.fMotionTime}),
              std::vector<float>({2.5f, 1.5f, 3.0f, 0.2f, 4.0f, 6.0f, 0.7f}));
    EXPECT_EQ(kept.element, 0);

    // No MOTION_TIME column and an empty KNOCKBACK_TIME: both read as 0.
    WriteAsset("CSV/SkillData.csv",
               "ID_NUM,RANGE,DAMAGE_SCALE,KNOCKBACK_POWER,KNOCKBACK_TIME,ADD_FURY,DURATION\n"
               "120,2.5,1/1.2/1.4/1.6/1.8/2,\"2,3,4,5,6,7\",,1/2/3,3\n");
    auto& skillManager = skills::CSkillManager::Instance(world);
    // The row is entered by hand under its ID_NUM. A skill code is that number followed by one
    // digit for the level, so 1203 is skill 120 at level 3.
    skillManager.csv[120] = core::CSVReader::Read(resources, "CSV/SkillData").Rows().at(0);
    struct Case {
        int code;
        float range, damageScale, knockbackPower, fury;
    };
    // Six parts, split by slashes or commas, give one value per level: at level 3 the damage scale
    // is 1.4 and the knockback 4, at level 6 they are 2 and 7. A single value such as the range
    // serves all levels.
    const Case cases[] = {
        {1203, 2.5f, 1.4f, 4.0f, 1.0f},  // three parts are not six: the first serves every level
        {1206, 2.5f, 2.0f, 7.0f, 1.0f},
    };
    for (const Case& c : cases) {
        CEffect& armed = Take("FX_Skill");
        armed.Set(c.code);
        EXPECT_FLOAT_EQ(armed.fRange, c.range) << c.code;
        EXPECT_FLOAT_EQ(armed.fDamageScale, c.damageScale) << c.code;
        EXPECT_FLOAT_EQ(armed.fKnockbackPower, c.knockbackPower) << c.code;
        EXPECT_FLOAT_EQ(armed.fFuryAmount, c.fury) << c.code;
        // A missing or empty number does not fall back on the template, whose values here are 0.2
        // and 0.7.
        EXPECT_EQ(armed.fKnockbackTime, 0.0f);
        EXPECT_EQ(armed.fMotionTime, 0.0f);
        EXPECT_FLOAT_EQ(armed.fDuration, 3.0f);
        EXPECT_EQ(armed.element, 2);
        // Given back so that the next round arms a used effect, which must take the new level's
        // numbers over the old ones.
        armed.PushEffect();
    }
}

TEST_F(Effects, PoolNamesAreTheNameBeforeTheFirstBracket) {
    // Created inactive so that the type is set before the component wakes; this object has no
    // particle system to time its end.
    engine::Object& loose = world.CreateInactive("Loose");
    loose.Add<CEffect>().myType = CEffect::Type::nonParticle;
    loose.SetActive(true);
    EXPECT_EQ(loose.Get<CEffect>()->GetName(), "Loose");
    loose.Get<CEffect>()->PushEffect();
    // The manager never handed this effect out, so giving it back is what creates its pool.
    EXPECT_EQ(Pooled("Loose"), 1);

    EXPECT_EQ(Take("FX_Skill").GetName(), "FX_Skill");
    EXPECT_EQ(Manager().FindPool("FX_Skill")->path, "Prefabs/Effects/FX_Skill");

    engine::Object* animated = Manager().GetEffect("FX_Anim");
    ASSERT_NE(animated, nullptr);
    EXPECT_EQ(animated->Name(), "FX_Anim");
    // This template has no CEffect; the animation component gives its object back by itself.
    animated->Get<core::CEffectAnimation>()->EffectEnd();
    EXPECT_FALSE(animated->ActiveSelf());
    EXPECT_EQ(Manager().GetEffect("FX_Anim"), animated) << "given back to the pool it came from";
}

TEST_F(Effects, TheHitSparkIsNamedBeforeTheFirstSpaceAndTurnedTowardTheHit) {
    engine::Object& target = world.CreateObject("Enemy");
    target.SetPosition({0.0f, 3.0f, 0.0f});
    struct Case {
        const char* hitFX;
        const char* pool;
    };
    for (const Case c :
         {Case{"Prefabs/Effects/Spark Big", "Spark"}, Case{"Prefabs/Effects/FX_Hit_Ice", "FX_Hit_Ice"}}) {
        CEffect& skill = Take("FX_Skill");
        skill.GetObject().SetPosition({0.0f, 0.0f, 0.0f});
        skill.hitFX.templ = templates.Load(c.hitFX);
        skill.CreateHitEffect(target);
        engine::Object* spark = Manager().GetObject().Find(c.pool);
        ASSERT_NE(spark, nullptr) << c.pool;
        EXPECT_TRUE(spark->ActiveSelf());
        EXPECT_EQ(spark->Position(), target.Position());
        for (const auto& handle : spark->Get<CEffect>()->rotatingParticles) {
            // The two values are the ends of the random range a particle's rotation is drawn from,
            // so equal ends leave one angle. The target is straight above the skill, which is 90
            // degrees, and the spark may stray 20 degrees to either side.
            const glm::vec2 rotation = handle.Get()->startRotation;
            EXPECT_EQ(rotation.x, rotation.y) << "one rotation for every particle of the system";
            EXPECT_GE(rotation.x, 70.0f);
            EXPECT_LE(rotation.x, 110.0f);
        }
    }
    // The full name must not get a pool of its own, or the variants would not share one.
    EXPECT_EQ(Manager().FindPool("Spark Big"), nullptr);
}

TEST_F(Effects, AllPushEndsTheManagersEffectsAndLeavesOthersToTheirOwners) {
    engine::Object& enemy = world.CreateObject("Enemy");
    CEffect& here = Take("FX_Burst");
    CEffect& onEnemy = Take("FX_Burst", &enemy);
    engine::Object* animated = Manager().GetEffect("FX_Anim");
    Manager().AllPush();
    EXPECT_FALSE(here.GetObject().ActiveSelf());
    EXPECT_FALSE(animated->ActiveSelf());
    EXPECT_TRUE(onEnemy.GetObject().ActiveSelf());
    EXPECT_EQ(Pooled("FX_Burst"), 1);
    EXPECT_EQ(Pooled("FX_Anim"), 1);

    // Hidden with its owner, an effect still goes back to its pool.
    enemy.SetActive(false);
    EXPECT_EQ(Pooled("FX_Burst"), 2);
    // One of the two waiting effects was last used under the enemy; whichever comes out must be
    // back under the manager.
    EXPECT_EQ(Take("FX_Burst").GetObject().Parent(), &Manager().GetObject());
}

TEST_F(Effects, AttackPlaysTheHitSoundDealsTheDamageAndShakesOnlyWhenAsked) {
    auto& shake = world.CreateObject("SceneManager").Add<core::CCameraShake>();
    auto& enemy = world.CreateObject("Enemy").Add<CLivingEntity>();
    struct Hit {
        engine::Component* target;
        float damageScale;
        bool skill;
        int element;
    };
    std::vector<Hit> hits;
    CEffect& skill = Take("FX_Skill");
    skill.element = 3;
    // Records each call instead of dealing damage, so the test sees exactly what the effect passes
    // on.
    Manager().skillDamage = [&hits](engine::Component& target, float scale, bool isSkill, int element) {
        hits.push_back({&target, scale, isSkill, element});
    };

    skill.Attack(enemy, false);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].target, &enemy);
    EXPECT_EQ(hits[0].damageScale, 1.5f);
    EXPECT_TRUE(hits[0].skill);
    EXPECT_EQ(hits[0].element, 3);
    const auto& voices = core::CSoundManager::Instance(world).EffectVoices("Sound/SE_Hit");
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_TRUE(voices[0].Get()->IsPlaying());
    EXPECT_FLOAT_EQ(voices[0].Get()->Volume(), 0.7f);
    EXPECT_EQ(shake.ShakeElapsedTime, 0.0f);

    skill.Attack(enemy, true);
    EXPECT_EQ(hits.size(), 2u);
    EXPECT_EQ(skill.Shaker(), &shake);
    // No frame runs between the attack and this check, so the shake time is still whole.
    EXPECT_EQ(shake.ShakeElapsedTime, 0.08f);
    EXPECT_EQ(shake.ShakeAmplitude, 1.2f);
    EXPECT_EQ(shake.ShakeFrequency, 2.0f);
}

}  // namespace

TEST_F(Effects, HidingAnEffectStopsWhatItSetGoingAndGivesBackTheTimeScale) {
    // The fixture may already have installed the tweens, and the system must not be put in twice.
    if (world.Find<engine::TweenSystem>() == nullptr) {
        world.Install<engine::TweenSystem>(world);
    }
    engine::Object& player = world.CreateObject("Player");
    player.Add<CMovement>();
    engine::Object& elsewhere = world.CreateObject("Marker");
    WriteAsset("Prefabs/UI/SafeArea.json", R"({ "components": [] })");
    // Both rounds start the same three actions and end the effect early. The second also holds a
    // pause, which must outlast the effect's own slow motion.
    for (const bool paused : {false, true}) {
        CEffect& effect = Take("FX_Skill");
        int fired = 0;
        effect.Invoke(0.5, [&fired] { ++fired; });
        // The tween moves another object, which stays active. Only its owner ties it to the
        // effect, so hiding the effect must stop it too.
        engine::Tween::MoveX(elsewhere, 5.0f, 0.5f).Owner(effect).OnComplete([&fired] { ++fired; });
        // The delay keeps the value callback from firing before the effect is ended.
        engine::Tween::Value(effect, 0.0f, 1.0f, 0.5f, [&fired](float) { ++fired; }).Delay(0.1);
        effect.SetTimeScale(0.001f);
        if (paused) {
            core::CPopupManager::Instance(world).StopQueueEnqueue();
        }
        // Ended by a room entry before any of it is due.
        Manager().AllPush();
        EXPECT_EQ(world.GetTime().Scale(), paused ? 0.0f : 1.0f) << "a pause holds; otherwise time runs again";
        if (paused) {
            core::CPopupManager::Instance(world).StopQueueDequeue();
        }
        // One second of game time, past the 0.5 s call, the 0.5 s move and the delayed value
        // tween, which would end at 0.6 s.
        Frames(60);
        EXPECT_EQ(fired, 0) << "nothing of the ended use fires";
        EXPECT_FLOAT_EQ(elsewhere.Position().x, 0.0f);
        EXPECT_EQ(world.GetTime().Scale(), 1.0f);
    }
}

TEST_F(Effects, ASkillArmedWhenTheHeroIsGoneEndsAtOnce) {
    CEffect& alone = Take("FX_Skill");
    // A false result also means that the effect has already been ended, so the caller must not go
    // on using it.
    EXPECT_FALSE(alone.ArmSkill(0)) << "no hero in the scene";
    EXPECT_FALSE(alone.GetObject().ActiveSelf());

    engine::Object& player = world.CreateObject("Player");
    player.Add<CMovement>();
    CEffect& armed = Take("FX_Skill");
    EXPECT_TRUE(armed.ArmSkill(0));
    EXPECT_TRUE(armed.GetObject().ActiveSelf());
    armed.PushEffect();
    // His final fall hides him; an effect armed after it (a late sub-effect) does not fly from his corpse.
    player.SetActive(false);
    CEffect& late = Take("FX_Skill");
    // The player object still exists, but a hidden hero counts as gone.
    EXPECT_FALSE(late.ArmSkill(0));
    EXPECT_FALSE(late.GetObject().ActiveSelf());
}
