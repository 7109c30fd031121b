#pragma once
// A small room for the enemies' attack pieces: physics, particles, tweens and drawing (on a recording
// device), the layers the game uses, the enemies' components, and a player character that counts the
// damage he takes.

#include <memory>
#include <string>
#include <vector>

#include "core/effect_manager.h"
#include "core/game_fixture.h"
#include "enemies/register.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register.h"
#include "engine/render/recording_device.h"
#include "engine/render/register.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/register.h"
#include "run/living_entity.h"

namespace testing_attacks {

/// The player character's health as the attacks see it: every hit is written down with the game time.
class CCountingHealth : public run::CLivingEntity {
public:
    void Damaged(float damage) override {
        hits.push_back(damage);
        times.push_back(GetWorld().GetTime().Scaled());
    }
    std::vector<float> hits;
    std::vector<double> times;
};

/// The player character at `at`: "Player", tagged and on his layer, a body with one solid circle, or two
/// overlapping ones (his feet and his body) that a hit box touches in the same step.
inline CCountingHealth& MakeCountingPlayer(engine::World& world, glm::vec2 at, int colliders = 1) {
    engine::Object& player = world.CreateInactive("Player");
    player.SetTag("Player");
    player.SetLayer(world.Layers().Find("Player"));
    player.SetPosition({at.x, at.y, 0.0f});
    player.Add<engine::Body>();
    for (int i = 0; i < colliders; ++i) {
        auto& circle = player.Add<engine::CircleCollider>();
        circle.SetRadius(0.3f);
        circle.SetOffset({0.0f, 0.15f * static_cast<float>(i)});
    }
    auto& health = player.Add<CCountingHealth>();
    health.bIsAlive = true;
    player.SetActive(true);
    return health;
}

/// Outlives the world, whose renderer gives its textures back to it.
struct RecordingScreen {
    engine::RecordingDevice device;
};

class AttackRoom : protected RecordingScreen, public testing_game::GameFixture {
protected:
    AttackRoom() {
        engine::RegisterPhysicsComponents(registry);
        engine::RegisterRenderComponents(registry);
        engine::RegisterUiComponents(registry);
        registry.Register<engine::ParticleSystem>("ParticleSystem");
        enemies::RegisterEnemyComponents(registry);
        for (const char* layer : {"Player", "Enemy", "EnemyAtkObject", "Obstacle", "Wall", "Effect", "UI"}) {
            world.Layers().Define(layer);
        }
        world.Install<engine::PhysicsWorld>(world);
        world.Install<engine::TweenSystem>(world);
        world.Install<engine::ParticleSystemManager>(world);
        world.Install<engine::Renderer>(world, device,
                                        engine::SortingLayers({"Background", "Floor", "Default", "Effect", "UI"}));
    }

    /// The player character at `at` (MakeCountingPlayer).
    CCountingHealth& MakePlayer(glm::vec2 at, int colliders = 1) { return MakeCountingPlayer(world, at, colliders); }
    /// A solid box tagged as what it is: "Wall", "Obstacle" or "GuardSkill".
    engine::Object& MakeBlock(const char* tag, glm::vec2 at, glm::vec2 size = {1.0f, 6.0f}) {
        engine::Object& block = world.CreateObject(tag);
        block.SetTag(tag);
        const int layer = world.Layers().Find(tag);
        block.SetLayer(layer >= 0 ? layer : 0);
        block.SetPosition({at.x, at.y, 0.0f});
        block.Add<engine::BoxCollider>().SetSize(size);
        return block;
    }
    /// Shown effects under the effect manager with that name.
    int ShownEffects(const std::string& name) {
        int count = 0;
        for (engine::Object* child : core::CEffectManager::Instance(world).GetObject().Children()) {
            count += child->ActiveSelf() && child->Name() == name ? 1 : 0;
        }
        return count;
    }
    int PooledEffects(const char* name) {
        const auto* entry = core::CEffectManager::Instance(world).FindPool(name);
        return entry == nullptr ? 0 : entry->pool.Count();
    }
    double Now() { return world.GetTime().Scaled(); }
};

}  // namespace testing_attacks
