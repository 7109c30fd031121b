// The ice spear and the ice spin on small templates of the test's own: what the whole-game skill test
// cannot see. A spear flies through a line of enemies, hitting each once in the order it meets them, and
// shatters on the wall behind them; a spear left without a speed flies at the slow default; an enemy that
// stays against a shard is hit once, and again only after it has left and touched a shard anew.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "../enemies/enemy_fixture.h"
#include "core/effect_manager.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/register.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "run/living_entity.h"
#include "run/movement.h"
#include "run/player_health.h"
#include "skills/effects/ice_spear.h"
#include "skills/effects/ice_spin.h"
#include "skills/register.h"
#include "skills/status_effect.h"

namespace {

using skills::CIceSpear;
using skills::CIceSpin;

// A target standing still, its one collider on its root like the game's enemies.
constexpr const char* kTarget = R"({ "layer": "Enemy", "components": [
    { "type": "Body", "bodyType": "Kinematic" },
    { "type": "CircleCollider", "radius": 0.4 },
    { "type": "TestMeleeAI", "fMoveSpeed": 0, "nBaseHealth": 50, "nBaseAtk": 7 },
    { "type": "CEnemyHealth", "nMaxHp": 1000, "bIsUseHpBar": false } ],
  "children": [ { "name": "BarPoint" } ] })";

class IceSkills : public testing_enemies::EnemyFixture {
protected:
    IceSkills() {
        skills::RegisterSkillComponents(registry);
        engine::RegisterRenderComponents(registry);
        registry.Register<engine::ParticleSystem>("ParticleSystem");
        world.Install<engine::ParticleSystemManager>(world);
        world.Install<engine::TweenSystem>(world);
        world.Layers().Define("PlayerBullet");
        WriteAsset("Prefabs/Enemy/Target.json", kTarget);
        for (const char* name : {"FX_Hit_Ice", "FX_Spark", "FX_Trail"}) {
            WriteAsset(std::string("Prefabs/Effects/") + name + ".json",
                       R"({ "components": [ { "type": "CEffect", "myType": 1 } ] })");
        }
        // Stats as a skill code of 0 leaves them: the template's. No knockback, so targets stay put.
        WriteSpear("12");
        WriteAsset("Prefabs/Effects/FX_IceSpin.json", R"({ "layer": "PlayerBullet", "components": [
            { "type": "Body", "bodyType": "Kinematic" },
            { "type": "CIceSpin", "fSpinSpeed": 0, "fRadius": 2, "fSlowTime": 2, "fDuration": 10,
              "slowEffect": "Prefabs/Effects/FX_Trail", "fDamageScale": 1 },
            { "type": "ParticleSystem", "duration": 1, "loop": true, "playOnShow": false } ],
          "children": [
            { "name": "S1", "layer": "PlayerBullet", "components": [ { "type": "CircleCollider", "radius": 0.3, "trigger": true } ] },
            { "name": "S2", "layer": "PlayerBullet", "components": [ { "type": "CircleCollider", "radius": 0.3, "trigger": true } ] } ] })");

        engine::Object& player = world.CreateObject("Player");
        player.Add<engine::Body>();
        player.Add<run::CPlayerHealth>().nCurrentHp = 100;
        movement = &player.Add<run::CMovement>();
        core::CEffectManager::Instance(world).skillDamage = [this](engine::Component& target, float, bool, int) {
            hits.push_back(&target.GetObject());
        };
        Frames(2);
    }

    /// The spear's template, flying at `speed`.
    void WriteSpear(const std::string& speed) {
        WriteAsset("Prefabs/Effects/FX_IceSpear.json", R"({ "layer": "PlayerBullet", "components": [
            { "type": "Body", "bodyType": "Kinematic" },
            { "type": "CapsuleCollider", "size": [0.3, 1.2], "trigger": true },
            { "type": "CIceSpear", "hitFX": "Prefabs/Effects/FX_Spark", "fMoveSpeed": )" +
                                                           speed + R"(, "fSlowTime": 2,
              "slowEffect": "Prefabs/Effects/FX_Trail", "fRange": 20, "fDamageScale": 1 },
            { "type": "ParticleSystem", "duration": 3, "playOnShow": false },
            { "type": "SpriteRenderer" } ],
          "children": [ { "name": "A" }, { "name": "B" }, { "name": "C" }, { "name": "D" }, { "name": "E" },
                        { "name": "F" } ] })");
    }

    engine::Object& Target(glm::vec3 at) {
        engine::Object& target = Take("Target", at);
        BrainOf(target).SetStat(1, 1, 1, 1, 0);
        return target;
    }

    engine::Object& Cast(const char* effect) {
        engine::Object* object =
            core::CEffectManager::Instance(world).GetEffect(effect, movement->GetObject().Position());
        EXPECT_NE(object, nullptr);
        object->Get<core::CEffect>()->Set(0);
        return *object;
    }

    run::CMovement* movement = nullptr;
    std::vector<engine::Object*> hits;
};

TEST_F(IceSkills, SpearPiercesALineOfEnemiesOnceEachAndShattersOnTheWallBehind) {
    engine::Object& near = Target({0, 3, 0});
    engine::Object& middle = Target({0, 5, 0});
    engine::Object& far = Target({0, 7, 0});
    engine::Object& wall = world.CreateObject("Wall");
    wall.SetLayer(world.Layers().Find("Wall"));
    wall.SetPosition({0, 10, 0});
    wall.Add<engine::Body>().SetType(engine::BodyType::Static);
    wall.Add<engine::BoxCollider>().SetSize({8, 1});
    Frames(2);

    engine::Object& spear = Cast("FX_IceSpear");
    auto& ice = *spear.Get<CIceSpear>();
    EXPECT_EQ(ice.target.Get(), near.Get<run::CLivingEntity>()) << "the nearest enemy is the aim";
    EXPECT_NEAR(spear.Rotation(), 0.0f, 1e-3f) << "art drawn pointing up, aimed up";
    Frames(30);
    EXPECT_EQ(world.FindActive("FX_Hit_Ice"), nullptr) << "no shatter before the wall";
    Frames(30);

    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0], &near);
    EXPECT_EQ(hits[1], &middle);
    EXPECT_EQ(hits[2], &far);
    for (engine::Object* enemy : {&near, &middle, &far}) {
        const auto* slow = enemy->Get<skills::CSlowStatusEffect>();
        EXPECT_TRUE(slow != nullptr && slow->IsRunning()) << "slowed";
    }
    // Shattered at the wall: still there, unseen and harmless, until its trail's time is up.
    EXPECT_TRUE(spear.ActiveSelf());
    EXPECT_LT(spear.Position().y, 10.0f);
    EXPECT_GT(spear.Position().y, 8.0f);
    EXPECT_FALSE(spear.Get<engine::SpriteRenderer>()->Enabled());
    EXPECT_FALSE(ice.myCollider->Enabled());
    for (engine::Object* child : spear.Children()) {
        EXPECT_FALSE(child->ActiveSelf()) << child->Name();
    }
    EXPECT_NE(world.FindActive("FX_Hit_Ice"), nullptr) << "the shatter where it broke";
    EXPECT_NEAR(glm::length(glm::vec2(spear.Get<engine::Body>()->Velocity())), 0.0f, 1e-4f);

    Frames(3 * 60);
    EXPECT_FALSE(spear.ActiveSelf()) << "its timer gives it back";
    // The next cast shows the spear's picture again, but for the sixth child.
    engine::Object& again = Cast("FX_IceSpear");
    EXPECT_EQ(&again, &spear);
    EXPECT_TRUE(spear.Get<engine::SpriteRenderer>()->Enabled());
    for (std::size_t i = 0; i < spear.Children().size(); ++i) {
        EXPECT_EQ(spear.Children()[i]->ActiveSelf(), i < 5) << i;
    }
}

class SlowIceSpear : public IceSkills {
protected:
    SlowIceSpear() { WriteSpear("0"); }
};

TEST_F(SlowIceSpear, ASpearWithoutASpeedFliesAtTheDefault) {
    engine::Object& spear = Cast("FX_IceSpear");
    Frames(20);  // Past the wind-up.
    EXPECT_FLOAT_EQ(spear.Get<CIceSpear>()->fMoveSpeed, CIceSpear::kDefaultSpeed);
    EXPECT_NEAR(glm::length(glm::vec2(spear.Get<engine::Body>()->Velocity())), 3.0f, 1e-4f);
}

TEST_F(IceSkills, AnEnemyAgainstAShardIsHitOnceUntilItTouchesAShardAnew) {
    // Two shards, half a turn apart; the circle stands still.
    engine::Object& spin = Cast("FX_IceSpin");
    Frames(3);
    ASSERT_EQ(spin.Get<CIceSpin>()->childs.size(), 2u);
    EXPECT_NEAR(spin.Children()[0]->Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(spin.Children()[1]->Position().x, -2.0f, 1e-4f);

    engine::Object& enemy = Target({2, 0, 0});
    Frames(60);
    EXPECT_EQ(hits.size(), 1u) << "standing against a shard";
    EXPECT_TRUE(enemy.Get<skills::CSlowStatusEffect>()->IsRunning());

    enemy.SetPosition({0, 5, 0});
    Frames(5);
    enemy.SetPosition({-2, 0, 0});
    Frames(30);
    EXPECT_EQ(hits.size(), 2u) << "touching the other shard after leaving";

    Frames(10 * 60);
    EXPECT_FALSE(spin.ActiveSelf()) << "the circle ends after its duration";
}

}  // namespace
