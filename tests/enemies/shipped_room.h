#pragma once
// The enemies as the game ships them: their templates, animators, clips and effects, read from the built
// data folder, in a world with physics, navigation, animation and particles on an open meshed floor, and a
// player character who counts the hits he takes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "attack_fixture.h"
#include "core/core_fixture.h"
#include "core/effect_manager.h"
#include "core/game_layers.h"
#include "enemies/enemy_ai.h"
#include "enemies/enemy_attack_collider.h"
#include "enemies/enemy_health.h"
#include "enemies/enemy_manager.h"
#include "enemies/enemy_sight.h"
#include "enemies/register.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/register.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register.h"
#include "engine/render/atlas.h"
#include "engine/render/recording_device.h"
#include "engine/render/register.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/tilemap/tilemap.h"
#include "run/register.h"

namespace testing_enemies {

using testing_attacks::CCountingHealth;

/// Outlives the world, whose renderer gives its textures back to it.
struct Screen {
    engine::RecordingDevice screen;
};

class ShippedRoom : protected Screen, public testing_game::CoreFixture {
protected:
    ShippedRoom() {
        registry.Register<engine::Animator>("Animator");
        registry.Register<engine::ParticleSystem>("ParticleSystem");
        engine::RegisterNavigationComponents(registry);
        engine::RegisterPhysicsComponents(registry);
        engine::RegisterRenderComponents(registry);
        run::RegisterRunComponents(registry);
        enemies::RegisterEnemyComponents(registry);
        core::DefineGameLayers(world.Layers());
        engine::AddSoundResources(shipped);
        engine::AddAnimationResources(shipped, registry);
        world.Install<engine::PhysicsWorld>(world);
        world.Install<engine::Navigation>(world);
        world.Install<engine::AnimationSystem>(world, registry);
        world.Install<engine::ParticleSystemManager>(world);
        auto& renderer = world.Install<engine::Renderer>(
            world, screen, engine::SortingLayers({"Background", "Floor", "Default", "Effect", "UI", "Popup"}));
        engine::RegisterRenderResources(shipped, screen, renderer.SharedLayers());
        world.SetTemplates(&shippedTemplates);
        world
            .Install<core::Game>(world, shipped, shippedTemplates, saves, services::Services{.device = &device},
                                 core::Settings{})
            .SetUserId("player");
        MakeFloor();
        Frames(1);
    }
    ~ShippedRoom() override { world.Shutdown(); }

    /// Open floor from (-6, -6) to (6, 6), meshed for the enemies to walk on.
    void MakeFloor() {
        engine::Object& floorObject = world.CreateObject("Floor");
        floorObject.SetPosition({-6, -6, 0});
        auto& floor = floorObject.Add<engine::Tilemap>();
        for (int x = 0; x < 12; ++x) {
            for (int y = 0; y < 12; ++y) {
                floor.Set({x, y}, 1);
            }
        }
        engine::Object& wallObject = world.CreateObject("Walls");
        wallObject.SetPosition({-6, -6, 0});
        auto& walls = wallObject.Add<engine::Tilemap>();
        ASSERT_TRUE(world.Find<engine::Navigation>()->Build({&floor, {&walls}}));
    }

    CCountingHealth& MakePlayer(glm::vec2 at, int colliders = 1) {
        return testing_attacks::MakeCountingPlayer(world, at, colliders);
    }
    /// An enemy out of its pool at the origin, scaled as a first-floor room scales it.
    engine::Object& Spawn(const std::string& name) {
        engine::Object* enemy = enemies::CEnemyManager::Instance(world).GetEnemyObject(name, {0, 0, 0});
        EXPECT_NE(enemy, nullptr) << name;
        enemy->Get<enemies::CBaseEnemyAI>()->SetStat(1, 1, 1, 1, 0);
        return *enemy;
    }
    /// Plays frames until `done` holds, at most `seconds`; whether it came.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            if (done()) {
                return true;
            }
            Frames(1);
        }
        return done();
    }
    double Now() { return world.GetTime().Scaled(); }
    int ShownEffects(const std::string& name) {
        int count = 0;
        for (engine::Object* child : core::CEffectManager::Instance(world).GetObject().Children()) {
            count += child->ActiveSelf() && child->Name() == name ? 1 : 0;
        }
        return count;
    }

    /// One solid body on "Enemy", on the root; a sight that cannot hurt; health before the brain; hit boxes
    /// off the root and closed; a bar point; and, for an enemy the stat table scales, hit points of its own
    /// in case the table lacks the row.
    void ExpectBuiltAsEnemiesAre(engine::Object& enemy, bool scaledByTable = true) {
        const int enemyLayer = world.Layers().Find("Enemy");
        const int attackLayer = world.Layers().Find("EnemyAtkObject");
        std::vector<engine::Object*> objects{&enemy};
        for (std::size_t i = 0; i < objects.size(); ++i) {
            for (engine::Object* child : objects[i]->Children()) {
                objects.push_back(child);
            }
        }
        int bodies = 0;
        for (engine::Object* object : objects) {
            for (const auto& component : object->Components()) {
                auto* collider = dynamic_cast<engine::Collider*>(component.get());
                if (collider == nullptr) {
                    continue;
                }
                if (object->Layer() == enemyLayer) {
                    ++bodies;
                    EXPECT_EQ(object, &enemy) << "the body sits on the root";
                }
                if (object->Get<enemies::CEnemySight>() != nullptr) {
                    EXPECT_NE(object->Layer(), enemyLayer);
                    EXPECT_NE(object->Layer(), attackLayer) << "being seen must not hurt";
                }
                if (object->Get<enemies::CEnemyAttackCollider>() != nullptr) {
                    EXPECT_NE(object, &enemy) << "a hit box never sits on the root";
                    EXPECT_EQ(object->Layer(), attackLayer);
                    EXPECT_FALSE(collider->Enabled()) << "hit boxes start closed";
                }
            }
        }
        EXPECT_EQ(bodies, 1);
        int healthAt = -1;
        int brainAt = -1;
        for (int i = 0; i < static_cast<int>(enemy.Components().size()); ++i) {
            const engine::Component* component = enemy.Components()[static_cast<std::size_t>(i)].get();
            healthAt = dynamic_cast<const enemies::CEnemyHealth*>(component) != nullptr ? i : healthAt;
            brainAt = dynamic_cast<const enemies::CBaseEnemyAI*>(component) != nullptr ? i : brainAt;
        }
        EXPECT_GE(healthAt, 0);
        EXPECT_LT(healthAt, brainAt) << "health before the brain";
        EXPECT_NE(enemy.Find("BarPoint"), nullptr);
        if (scaledByTable) {
            EXPECT_GT(enemy.Get<enemies::CBaseEnemyAI>()->nBaseHealth, 1);
        }
    }

    engine::Resources shipped{FURY_TEST_DATA_DIR};
    engine::Templates shippedTemplates{shipped, registry};
};

}  // namespace testing_enemies
