// The stone strike's growth and the flame shock's flight and burst, in a small world: what the whole-game
// casts cannot see (the growth tint frame by frame, the speeds a template leaves at 0, the orb that flies
// until it touches something and the timing of its burst).
#include <gtest/gtest.h>

#include <filesystem>

#include <glm/geometric.hpp>

#include "core/effect_manager.h"
#include "core/game_fixture.h"
#include "core/game_layers.h"
#include "core/game_manager.h"
#include "enemies/register.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register.h"
#include "engine/render/register.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "run/movement.h"
#include "run/player_health.h"
#include "run/register.h"
#include "skills/effects/flame_shock.h"
#include "skills/effects/stone_strike.h"
#include "skills/register.h"

namespace {

using skills::CFlameShock;
using skills::CStoneStrike;

// These tests build a small physics world with the real CSV tables and two cut-down effect
// prefabs, then step it frame by frame and read the skill components' public fields. The
// constructor does all the setup in order: component types and layers, asset files, game start,
// then a player facing +x. Cast spawns an effect where the player stands and starts it, and Wall
// gives it something to hit. Nothing here creates an enemy, so both shots follow the player's
// facing.
class StoneAndFlameTest : public testing_game::GameFixture {
protected:
    StoneAndFlameTest() {
        // Prefab files name their components by type string, so the types are registered before
        // anything loads a prefab.
        engine::RegisterPhysicsComponents(registry);
        engine::RegisterRenderComponents(registry);
        run::RegisterRunComponents(registry);
        enemies::RegisterEnemyComponents(registry);
        skills::RegisterSkillComponents(registry);
        registry.Register<engine::ParticleSystem>("ParticleSystem");
        core::DefineGameLayers(world.Layers());
        world.Install<engine::PhysicsWorld>(world);
        // copy_file creates no folders, so the target has to exist before the loop. It also throws
        // when a file of the same name is already there.
        std::filesystem::create_directories(assets.Path() / "CSV");
        for (const auto& table :
             std::filesystem::directory_iterator(std::filesystem::path(FURY_TEST_DATA_DIR) / "CSV")) {
            std::filesystem::copy_file(table.path(), assets.Path() / "CSV" / table.path().filename());
        }
        // Both leave their speeds (and the stone its growth) at 0, for the built-in defaults.
        WriteAsset("Prefabs/Effects/FX_StoneStrike.json", R"({ "layer": "PlayerBullet", "components": [
            { "type": "Body", "bodyType": "Kinematic" },
            { "type": "CircleCollider", "radius": 0.5, "trigger": true },
            { "type": "CircleCollider", "key": "burst", "radius": 1.7, "trigger": true },
            { "type": "CircleCollider", "key": "wall", "radius": 0.15, "trigger": true },
            { "type": "CStoneStrike", "fStunTime": 1, "mainStone": "Stone", "trail": "Trail", "hitCollider": "",
              "attackRangeCollider": "#1", "detectWallCollider": "#2" },
            { "type": "ParticleSystem", "duration": 2, "playOnShow": false } ],
          "children": [ { "name": "Stone", "components": [ { "type": "SpriteRenderer" } ] }, { "name": "Trail" } ] })");
        // A "#n" reference counts the colliders in the order listed, from 0. Here #1 is the wall
        // probe and #2 the burst, the other way round from the stone's prefab, so reordering
        // colliders means renumbering the references.
        WriteAsset("Prefabs/Effects/FX_FlameShock.json", R"({ "layer": "PlayerBullet", "components": [
            { "type": "Body", "bodyType": "Kinematic" },
            { "type": "CircleCollider", "radius": 0.3, "trigger": true },
            { "type": "CircleCollider", "key": "wall", "radius": 0.1, "trigger": true },
            { "type": "CircleCollider", "key": "boom", "radius": 1.8, "trigger": true },
            { "type": "CFlameShock", "myType": 1, "orb": "Orb", "boom": "Boom", "hitCollider": "",
              "detectWallCollider": "#1", "boomCollider": "#2" } ],
          "children": [
            { "name": "Orb", "components": [ { "type": "SpriteRenderer" },
                { "type": "ParticleSystem", "loop": true, "playOnShow": false } ] },
            { "name": "Boom", "components": [ { "type": "ParticleSystem", "duration": 0.6, "playOnShow": false } ] } ] })");
        StartGame();
        Frames(2);
        // No position is set, and the distance worked out in the flame test counts on the player
        // standing at the origin.
        engine::Object& player = world.CreateObject("Player");
        player.Add<engine::Body>();
        player.Add<run::CPlayerHealth>().nCurrentHp = 100;
        movement = &player.Add<run::CMovement>();
        movement->SetDirection({1, 0, 0});
    }

    // No frame runs between the spawn and the return, so a test can check the state that Set
    // leaves before any time passes. T has to sit on the prefab's root object, not on a child.
    template <class T>
    T& Cast(const char* name) {
        engine::Object* object =
            core::CEffectManager::Instance(world).GetEffect(name, movement->GetObject().Position());
        EXPECT_NE(object, nullptr);
        T& effect = *object->Get<T>();
        effect.Set(0);
        return effect;
    }
    // The radius puts the near side half a unit before the given point: a wall at x = 6 begins at
    // x = 5.5.
    engine::Object& Wall(glm::vec3 at) {
        engine::Object& wall = world.CreateObject("Wall");
        wall.SetLayer(world.Layers().Find("Wall"));
        wall.SetPosition(at);
        wall.Add<engine::Body>().SetType(engine::BodyType::Static);
        wall.Add<engine::CircleCollider>().SetRadius(0.5f);
        return wall;
    }

    // Points into the player object, which owns the component. Cast reads the spawn position
    // through it.
    run::CMovement* movement = nullptr;
};

TEST_F(StoneAndFlameTest, TheStoneGrowsWhiteUntilHalfSizeThenFadesAndFliesAtTheDefaultSpeed) {
    CStoneStrike& stone = Cast<CStoneStrike>("FX_StoneStrike");
    engine::SpriteRenderer& picture = *stone.mainStone.Get();
    engine::Body& body = *stone.myRigidbody.Get();
    EXPECT_FLOAT_EQ(stone.fScaleUpSpeed, 2.0f) << "a growth of 0 becomes 2";
    float scale = picture.GetObject().LocalScale().x;
    int frames = 0;
    // The cap ends the loop if the stone never reaches full size; the frame count checked below
    // then fails instead of the test hanging.
    while (scale < 1.0f && frames < 60) {
        // The white drops in a step at half size: at 0.25 it is 1, at 0.5 it is 0.5, at 0.75 it is
        // 0.25.
        EXPECT_NEAR(picture.WhitePower(), scale < 0.5f ? 1.0f : 1.0f - scale, 1e-5f) << "at size " << scale;
        EXPECT_EQ(glm::length(body.Velocity()), 0.0f) << "still forming";
        EXPECT_FALSE(stone.trail.Get()->ActiveSelf()) << "no wake while forming";
        Frames(1);
        scale = picture.GetObject().LocalScale().x;
        ++frames;
    }
    // Growing by 2 a second from nothing to 1 takes 0.5 s, or 30 frames at 60 a second. The one
    // frame of slack absorbs rounding in the summed steps.
    EXPECT_NEAR(frames, 30, 1) << "full size after half a second";
    EXPECT_FLOAT_EQ(picture.WhitePower(), 0.0f);
    // The loop ends on the frame that completes the growth; the launch is looked for one frame
    // later.
    Frames(1);
    EXPECT_FLOAT_EQ(stone.fMoveSpeed, 9.0f);
    EXPECT_NEAR(body.Velocity().x, 9.0f, 1e-4f) << "no enemy: along the hero's facing";
    EXPECT_NEAR(body.Velocity().y, 0.0f, 1e-4f);
    EXPECT_TRUE(stone.trail.Get()->ActiveSelf());
    EXPECT_NEAR(stone.trail.Get()->Rotation(), 90.0f, 1e-3f) << "the wake streams back from a stone flying right";
}

TEST_F(StoneAndFlameTest, TheOrbFliesUntilItTouchesSomethingThenBurstsAndIsGoneHalfASecondLater) {
    Wall({6, 0, 0});
    CFlameShock& shock = Cast<CFlameShock>("FX_FlameShock");
    engine::Body& body = *shock.myRigidbody.Get();
    EXPECT_FLOAT_EQ(shock.fMoveSpeed, 15.0f) << "a speed of 0 becomes 15";
    // Read before any frame has run: unlike the stone, the orb has its full speed as soon as Set
    // returns.
    EXPECT_NEAR(body.Velocity().x, 15.0f, 1e-4f);
    EXPECT_TRUE(shock.orb.Get()->GetObject().Get<engine::SpriteRenderer>()->Enabled());
    int frames = 0;
    while (!shock.boom.Get()->IsPlaying() && frames < 60) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(shock.boom.Get()->IsPlaying()) << "the wall stops the orb";
    // The gap is 6 less the wall's 0.5 and the orb's 0.3, so 5.2 units, 0.347 s or 20.8 frames.
    // Measured to the 0.1 wall probe it would be 5.4 units and 21.6 frames, which the slack also
    // admits.
    EXPECT_NEAR(frames, 21, 2) << "5.2 units at 15 a second";
    EXPECT_EQ(glm::length(body.Velocity()), 0.0f);
    EXPECT_FALSE(shock.orb.Get()->GetObject().Get<engine::SpriteRenderer>()->Enabled()) << "the orb is spent";
    // The burst is already visible here but its collider is still off. The steps below land just
    // past each change, counted from the touch: 10 frames are 0.167 s.
    EXPECT_FALSE(shock.boomCollider.Get()->Enabled());
    Frames(10);
    EXPECT_TRUE(shock.boomCollider.Get()->Enabled()) << "the burst hurts from 0.15 s";
    // 16 frames in all, 0.267 s, just past the collider's end at 0.25 s.
    Frames(6);
    EXPECT_FALSE(shock.boomCollider.Get()->Enabled()) << "for a tenth of a second";
    // 28 frames, 0.467 s: still active.
    Frames(12);
    EXPECT_TRUE(shock.GetObject().ActiveSelf());
    // 31 frames, 0.517 s. The prefab's burst particles last 0.6 s, so the effect's end does not
    // wait for them. The object is switched off rather than destroyed, which is why the reference
    // can still be read.
    Frames(3);
    EXPECT_FALSE(shock.GetObject().ActiveSelf()) << "half a second after the touch";
}

}  // namespace
