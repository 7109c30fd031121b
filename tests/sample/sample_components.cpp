/*
 * These components bring the sample scenes to life: a room built from a text drawing, a hero who
 * patrols or follows a stick, a wolf that chases by name, and an arena that equips the player. The
 * room fills two tilemaps and builds the navigation from them, which the agents of hero and wolf
 * depend on. The stick writes its direction into the hero's stick field, and the hero reads it at
 * the next physics step. The function at the end makes these types, and those of the other sample
 * headers, available by name.
 */
#include "sample_components.h"

#include "sample_boss_king.h"
#include "sample_drops.h"
#include "sample_hud.h"
#include "sample_status.h"
#include "sample_strikers.h"
#include "sample_top_bar.h"

#include <cmath>

#include "enemies/enemy_ai.h"
#include "engine/animation/animator.h"
#include "engine/log.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/body.h"
#include "engine/scene/world.h"
#include "engine/tilemap/tilemap.h"
#include "equipment/equip_manager.h"
#include "run/player_manager.h"

namespace sample {

// The room.

void CSampleRoom::Describe(engine::Schema<CSampleRoom>& schema) {
    schema.Field("rows", &CSampleRoom::rows);
    schema.Field("rocks", &CSampleRoom::rocks);
    schema.Field("tree", &CSampleRoom::tree);
    schema.Field("floor", &CSampleRoom::floor);
    schema.Field("obstacles", &CSampleRoom::obstacles);
}

void CSampleRoom::OnCreate() {
    engine::Tilemap* floorMap = floor.Get();
    engine::Tilemap* obstacleMap = obstacles.Get();
    // The rock list must not be empty, because its size is the divisor when a rock is picked
    // below.
    if (floorMap == nullptr || obstacleMap == nullptr || rocks.empty() || !tree) {
        engine::log::Error("the sample room needs its floor and obstacle layers and its rock and tree templates");
        return;
    }
    engine::World& world = GetWorld();
    // The top row of the drawing is the far end of the room.
    const int height = static_cast<int>(rows.size());
    for (int r = 0; r < height; ++r) {
        const std::string& row = rows[static_cast<std::size_t>(r)];
        // Tile rows count upwards while text rows count down: with 5 rows, text row 0 becomes y =
        // 4 and text row 4 becomes y = 0.
        const int y = height - 1 - r;
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            const char c = row[static_cast<std::size_t>(x)];
            // A space leaves a hole: neither floor nor obstacle is set there.
            if (c == ' ') {
                continue;
            }
            // Scattered detail: mostly plain grass, now and then a tuft or a flower.
            const int pick = (x * 7 + y * 13 + x * y) % 17;
            floorMap->Set({x, y}, pick < 11 ? 1 : 2 + pick % 4);
            const engine::TemplateRef* what = c == 'o' ? &rocks[static_cast<std::size_t>(x * 5 + y * 3) % rocks.size()]
                                              : c == '#' ? &tree
                                                         : nullptr;
            if (what == nullptr) {
                continue;
            }
            // The copied template is what is seen; this tile is what tells the navigation that the
            // cell is blocked. Floor lies under it as well.
            obstacleMap->Set({x, y}, 1);
            engine::CopyOptions options;
            options.parent = &GetObject();
            options.position = glm::vec3(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.3f, 0.0f);
            world.GetTemplates().Copy(world, *what->templ, options);
        }
    }
    // Built after the loop, when both layers are complete. A world without navigation still gets
    // its room.
    if (auto* navigation = world.Find<engine::Navigation>()) {
        navigation->Build({floorMap, {obstacleMap}});
    }
}

// The hero.

void CSampleHero::Describe(engine::Schema<CSampleHero>& schema) {
    schema.Field("fSpeed", &CSampleHero::fSpeed);
    schema.Field("waypoints", &CSampleHero::waypoints);
    schema.Field("dust", &CSampleHero::dust);
    schema.Field("figure", &CSampleHero::figure);
}

void CSampleHero::OnCreate() {
    body_ = GetObject().Get<engine::Body>();
    agent_ = GetObject().Get<engine::NavAgent>();
    animator_ = GetObject().Get<engine::Animator>();
}

void CSampleHero::OnPhysicsStep() {
    if (body_ == nullptr || agent_ == nullptr) {
        return;
    }
    // A finger on the stick steers him; left alone he makes his rounds, finding his way round the rocks.
    glm::vec2 velocity{0.0f};
    // Dividing by this length makes the speed independent of how far the stick is pushed: with
    // stick (0.3, 0.4) the length is 0.5, and at speed 2 the velocity becomes (1.2, 1.6), whose
    // length is 2.
    const float held = std::sqrt(stick.x * stick.x + stick.y * stick.y);
    if (held > 0.0f) {
        // The agent is off while a finger steers, so that its path does not compete with the
        // body's velocity.
        agent_->SetEnabled(false);
        velocity = stick * (fSpeed / held);
    } else if (!waypoints.empty()) {
        agent_->SetEnabled(true);
        agent_->SetSpeed(fSpeed);
        // Close is near enough: the wolf or a rock may keep him from the very point.
        const bool there = agent_->HasArrived() || (agent_->HasPath() && agent_->RemainingDistance() < 0.4f);
        if (!agent_->HasPath() || there) {
            // The counter moves on only after an arrival; a missing path asks for the same
            // waypoint again. It keeps growing and the modulo wraps it, so with 3 waypoints the
            // value 3 means the first one.
            next_ = there ? next_ + 1 : next_;
            agent_->SetDestination(waypoints[next_ % waypoints.size()]);
        }
        velocity = agent_->DesiredVelocity();
    }
    // The body is driven only by the stick. On his rounds its velocity is held at zero, and the
    // agent's desired velocity serves just for the animation, the dust and the facing.
    body_->SetVelocity(held > 0.0f ? velocity : glm::vec2(0.0f));
    const bool moving = velocity != glm::vec2(0.0f);
    if (animator_ != nullptr) {
        animator_->SetBool("Move", moving);
    }
    if (engine::ParticleSystem* puff = dust.Get()) {
        // Play and Stop are called on a change only, so dust that is already running is not
        // restarted at each step.
        if (moving && !puff->IsPlaying()) {
            puff->Play();
        } else if (!moving && puff->IsPlaying()) {
            puff->Stop();
        }
    }
    // Moving straight up or down, or standing still, keeps the last facing.
    if (velocity.x != 0.0f) {
        Face(velocity.x);
    }
}

void CSampleHero::Face(float x) {
    // The drawing faces right; a negative x scale on the figure mirrors every piece.
    if (engine::Object* drawn = figure.Get()) {
        glm::vec3 scale = drawn->LocalScale();
        // The sign is set from the absolute value rather than flipped, so repeated calls give the
        // same result and the size of the figure is kept.
        scale.x = x < 0.0f ? -std::fabs(scale.x) : std::fabs(scale.x);
        drawn->SetLocalScale(scale);
    }
}

// The wolf.

void CSampleWolf::Describe(engine::Schema<CSampleWolf>& schema) {
    schema.Field("targetName", &CSampleWolf::targetName);
    schema.Field("figure", &CSampleWolf::figure);
}

void CSampleWolf::OnCreate() {
    agent_ = GetObject().Get<engine::NavAgent>();
    animator_ = GetObject().Get<engine::Animator>();
}

void CSampleWolf::OnEnable() {
    StartRoutine(Chase());
}

engine::Routine CSampleWolf::Chase() {
    for (;;) {
        // The target is looked up again in each round, ten times a second, so no pointer is kept
        // across the wait and a target that appears late or goes away is handled.
        engine::Object* target = GetWorld().FindActive(targetName);
        if (target != nullptr && agent_ != nullptr) {
            agent_->SetDestination(target->Position());
        }
        co_await engine::Seconds(0.1);
    }
}

void CSampleWolf::OnFrame() {
    if (agent_ == nullptr) {
        return;
    }
    const glm::vec2 heading = agent_->DesiredVelocity();
    if (animator_ != nullptr) {
        animator_->SetBool("Move", heading != glm::vec2(0.0f));
    }
    engine::Object* drawn = figure.Get();
    if (drawn != nullptr && heading.x != 0.0f) {
        glm::vec3 scale = drawn->LocalScale();
        scale.x = heading.x < 0.0f ? -std::fabs(scale.x) : std::fabs(scale.x);
        drawn->SetLocalScale(scale);
    }
}

// The stick.

void CSampleStick::Describe(engine::Schema<CSampleStick>& schema) {
    schema.Field("knob", &CSampleStick::knob);
    schema.Field("heroName", &CSampleStick::heroName);
    schema.Field("fRadius", &CSampleStick::fRadius);
}

void CSampleStick::OnPointerDown(engine::PointerEvent& event) {
    // A press counts as a drag, so the hero reacts to the first touch and not just to a later
    // movement.
    OnDrag(event);
}

void CSampleStick::OnDrag(engine::PointerEvent& event) {
    const glm::vec3 local = GetObject().InverseTransformPoint(event.world);
    Steer({local.x, local.y});
}

void CSampleStick::OnPointerUp(engine::PointerEvent& /*event*/) {
    Steer({0.0f, 0.0f});
}

void CSampleStick::Steer(glm::vec2 offset) {
    const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    // Keeps the knob within its ring: with a radius of 50, an offset of (60, 80) has length 100
    // and is scaled to (30, 40).
    const glm::vec2 direction = length > fRadius ? offset * (fRadius / length) : offset;
    if (engine::Object* drawn = knob.Get()) {
        drawn->SetLocalPosition({direction.x, direction.y, 0.0f});
    }
    if (engine::Object* hero = GetWorld().FindActive(heroName)) {
        if (auto* walker = hero->Get<CSampleHero>()) {
            // Any push off the middle walks at full speed; only the direction counts.
            walker->stick = length > 8.0f ? direction / fRadius : glm::vec2(0.0f);
        }
    }
}

void CSampleArena::Describe(engine::Schema<CSampleArena>& schema) {
    schema.Field("nAtk", &CSampleArena::nAtk);
    schema.Field("nWeapon", &CSampleArena::nWeapon);
}

void CSampleArena::OnCreate() {
    equipment::CEquipManager::Instance(GetWorld()).bIsLoadEnd = true;
    Arm();
}

void CSampleArena::OnEnable() {
    StartRoutine(KeepArmed());
}

engine::Routine CSampleArena::KeepArmed() {
    // The player is armed once on creation and again when the flag goes up, so that the sample's
    // weapon and attack are in force after that load.
    auto& equip = equipment::CEquipManager::Instance(GetWorld());
    co_await engine::Until([&equip] { return equip.bIsTestLoadEnd; });
    Arm();
}

void CSampleArena::Arm() {
    auto& equip = equipment::CEquipManager::Instance(GetWorld());
    if (nWeapon != 0) {
        equip.currentEquipments.weaponEquipment = equip.MakeEquipment(nWeapon);
    }
    auto& player = run::CPlayerManager::Instance(GetWorld());
    // The order matters: the weapon is in place before the stats are calculated, and the attack is
    // written last because this line replaces the whole stat block. With nWeapon at 0 the current
    // weapon stays.
    player.playerStat = player.CalculateStat();
    player.playerStat.nAtk = nAtk;
}

void CSampleArena::OnStart() {
    // The enemies are searched for from the parent downwards, so this object must sit beside them
    // under a common parent. At the top level it does nothing.
    engine::Object* arena = GetObject().Parent();
    if (arena == nullptr) {
        return;
    }
    std::vector<enemies::CBaseEnemyAI*> brains;
    arena->GetAllInChildren(brains, true);
    for (enemies::CBaseEnemyAI* brain : brains) {
        brain->SetStat(1, 1, 1, 1, 0);
    }
}

void RegisterSampleComponents(engine::ComponentRegistry& registry) {
    // The string is the type name under which templates ask for a component, so it must stay in
    // step with the scene files.
    registry.Register<CSampleRoom>("CSampleRoom");
    registry.Register<CSampleHero>("CSampleHero");
    registry.Register<CSampleWolf>("CSampleWolf");
    registry.Register<CSampleStick>("CSampleStick");
    registry.Register<CSampleArena>("CSampleArena");
    registry.Register<CSampleHud>("CSampleHud");
    registry.Register<CSampleStrikeStand>("CSampleStrikeStand");
    registry.Register<CSampleStatusStand>("CSampleStatusStand");
    registry.Register<CSampleDrops>("CSampleDrops");
    registry.Register<CSampleRewards>("CSampleRewards");
    registry.Register<CSampleTopBar>("CSampleTopBar");
    registry.Register<CSampleKingPatterns>("CSampleKingPatterns");
}

}  // namespace sample
