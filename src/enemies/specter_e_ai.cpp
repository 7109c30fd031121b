/*
 * Carries out the specter's smoke strike as small steps that the attack animation calls by name.
 * RotateSetting arms the specter and switches its own collider off, Attack moves it past the
 * target, and further calls switch the hit box, the collider and the armour until AttackEnd. The
 * steps share bIsSuperArmor, attackDir and the two collider handles. A strike can stop between two
 * steps, so Knockback, SetStun and DisableInit each undo part of that state.
 */
#include "enemies/specter_e_ai.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "core/kdefine.h"
#include "enemies/agent_script.h"
#include "enemies/enemy_attack_collider.h"
#include "engine/animation/animator.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace enemies {
namespace {

constexpr const char* kFigure = "Figure";

// Turns v counter-clockwise and keeps its length: (1, 0) turned by 15 degrees becomes about
// (0.966, 0.259).
glm::vec2 Turned(glm::vec2 v, float degrees) {
    const float r = glm::radians(degrees);
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

}  // namespace

void CSpecterEAI::Describe(engine::Schema<CSpecterEAI>& schema) {
    schema.Base<CMarksMoveAI>();
    schema.Operation("RotateSetting", &CSpecterEAI::RotateSetting);
    schema.Operation("Attack", &CSpecterEAI::Attack);
    schema.Operation("OnImmortal", &CSpecterEAI::OnImmortal);
    schema.Operation("OffImmortal", &CSpecterEAI::OffImmortal);
    schema.Operation("AttackColliderOn", &CSpecterEAI::AttackColliderOn);
    schema.Operation("AttackColliderOff", &CSpecterEAI::AttackColliderOff);
    schema.Operation("SuperArmorEnd", &CSpecterEAI::SuperArmorEnd);
    schema.Operation("AttackEnd", &CSpecterEAI::AttackEnd);
}

void CSpecterEAI::OnEnable() {
    CMarksMoveAI::OnEnable();
    myImmortalCollider = GetObject().Get<engine::Collider>();
    AttackColliderOff();
    if (const engine::Object* art = sprite.Get()) {
        spriteLocalPoint = art->LocalPosition();
    }
}

void CSpecterEAI::Init() {
    // The cut-out figure fades and moves as a whole.
    if (!sprite) {
        sprite = GetObject().Find(kFigure);
    }
    CMarksMoveAI::Init();
    if (!myAttackCollider) {
        myAttackCollider = GetObject().GetInChildren<CEnemyAttackCollider>(true);
    }
}

void CSpecterEAI::SetStat(float fBasePercent, float fPercentAmount, float fAtkPercent, float fBaseAtkPercent,
                          int powerUpCount) {
    CMarksMoveAI::SetStat(fBasePercent, fPercentAmount, fAtkPercent, fBaseAtkPercent, powerUpCount);
    // Looked up here as well as in Init, so the attack value reaches the hit box whichever of the
    // two runs first.
    if (!myAttackCollider) {
        myAttackCollider = GetObject().GetInChildren<CEnemyAttackCollider>(true);
    }
    if (CEnemyAttackCollider* hitBox = myAttackCollider.Get()) {
        hitBox->nAttackStat = nAtk;
    }
}

void CSpecterEAI::DisableInit() {
    CMarksMoveAI::DisableInit();
    WhiteSprite();
    AttackColliderOff();
    // Killed in its attack, the next life can be hit and knocked back from its start.
    if (engine::Collider* own = myImmortalCollider.Get()) {
        own->SetEnabled(true);
    }
    bIsSuperArmor = false;
    attackDir = EAttackDir::E_LEFT;
}

void CSpecterEAI::Step() {
    CMarksMoveAI::Step();
    // The figure goes back to the place OnEnable recorded, after the base step, so a local shift
    // made before this point does not last.
    if (engine::Object* art = sprite.Get()) {
        art->SetLocalPosition(spriteLocalPoint);
    }
}

void CSpecterEAI::Knockback(float power, glm::vec2 knockDir, float timer) {
    CMarksEnemyAI::Knockback(power, knockDir, timer);
    if (!bIsSuperArmor) {
        WhiteSprite();
    }
    AttackColliderOff();
}

// The same clean-up runs whether the stun begins or ends, and super armour is not consulted.
void CSpecterEAI::SetStun(bool isStun) {
    CBaseEnemyAI::SetStun(isStun);
    WhiteSprite();
    AttackColliderOff();
}

void CSpecterEAI::WhiteSprite() {
    engine::Object* art = sprite.Get();
    if (art == nullptr) {
        return;
    }
    // The list grows while it is walked, so the loop goes by index: push_back may move the storage
    // and would invalidate an iterator. Children join the end until the whole tree under the
    // figure is done.
    std::vector<engine::Object*> objects{art};
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (auto* renderer = objects[i]->Get<engine::SpriteRenderer>()) {
            renderer->SetColor(glm::vec4(1.0f));
        }
        for (engine::Object* child : objects[i]->Children()) {
            objects.push_back(child);
        }
    }
}

void CSpecterEAI::FaceTarget() {
    const engine::Object* target = CEnemyPatternManager::Instance(GetWorld()).Target();
    if (target == nullptr) {
        return;
    }
    // With the specter at x = 3 and the target at 5, dx is -2, so bIsFlip is set and the art is
    // mirrored. An equal x counts as a target on the right.
    const float dx = GetObject().Position().x - target->Position().x;
    bIsFlip = dx <= 0.0f;
    // Drawn facing left: a target on its right shows it mirrored.
    GetObject().SetLocalScale(dx > 0.0f ? glm::vec3(1.0f) : glm::vec3(-1.0f, 1.0f, 1.0f));
}

void CSpecterEAI::ChkFlipAI() {
    if (bIsAttack || bIsKnockBack) {
        return;
    }
    const AgentScript* agent = moveAI.Get();
    const engine::NavAgent* nav = agent != nullptr ? agent->agent.Get() : nullptr;
    bIsFlip = nav != nullptr && nav->DesiredVelocity().x < 0.0f;
    FaceLeft(!bIsFlip);
}

void CSpecterEAI::RotateSetting() {
    bIsSuperArmor = true;
    FaceTarget();
    attackDir =
        static_cast<EAttackDir>(CEnemyPatternManager::Instance(GetWorld()).GetTargetAttackDir(GetObject().Position()));
    if (engine::Animator* anim = animator.Get()) {
        anim->SetInt("AttackDir", static_cast<int>(attackDir));
    }
    OnImmortal();
}

// Pounce comes first because it can carry the specter across the target, which changes the side it
// has to face.
void CSpecterEAI::Attack() {
    Pounce();
    FaceTarget();
}

// The way tried first runs along the specter's own x axis, pointed from its side through the
// target. Unrotated at x = 2 with the target at 5, side is (1, 0) and it lands at 5.7; coming from
// x = 8 it lands at 4.3.
void CSpecterEAI::Pounce() {
    CEnemyPatternManager& targeting = CEnemyPatternManager::Instance(GetWorld());
    const engine::Object* target = targeting.Target();
    if (target == nullptr) {
        return;
    }
    engine::Object& self = GetObject();
    const glm::vec3 at = target->Position();
    const float radians = glm::radians(self.Rotation());
    glm::vec2 side{std::cos(radians), std::sin(radians)};
    if (self.Position().x > at.x) {
        side = -side;
    }
    // Standing on the target is the fallback: without a physics world, or with no free way found,
    // the specter stays at this spot.
    self.SetPosition(at);
    auto* physics = GetWorld().Find<engine::PhysicsWorld>();
    if (physics == nullptr) {
        return;
    }
    const engine::LayerTable& layers = GetWorld().Layers();
    const engine::LayerMask blocking = engine::LayerTable::Bit(layers.Find(core::KDefine::LAYER_WALL)) |
                                       engine::LayerTable::Bit(layers.Find(core::KDefine::LAYER_OBSTACLE)) |
                                       engine::LayerTable::Bit(layers.Find(core::KDefine::LAYER_WATER));
    const glm::vec2 from{at.x, at.y};
    bool blocked = physics->Raycast(from, side, kClearance, blocking).has_value();
    // Twelve further turns of 15 degrees sweep 180 degrees counter-clockwise, from the far side
    // round to the side it came from. The ray is 1.0 long and the landing 0.7 away, which leaves
    // 0.3 to spare.
    for (int turn = 0; blocked && turn < kExtraTurns; ++turn) {
        // Normalizing again keeps rounding from building up over the repeated turns, so the
        // landing distance stays true.
        side = glm::normalize(Turned(side, kTurnStep));
        blocked = physics->Raycast(from, side, kClearance, blocking).has_value();
    }
    if (!blocked) {
        self.SetPosition(at + glm::vec3(side * kBehind, 0.0f));
    }
}

void CSpecterEAI::OnImmortal() {
    if (engine::Collider* own = myImmortalCollider.Get()) {
        own->SetEnabled(false);
    }
}

void CSpecterEAI::OffImmortal() {
    if (engine::Collider* own = myImmortalCollider.Get()) {
        own->SetEnabled(true);
    }
}

void CSpecterEAI::AttackColliderOn() {
    if (CEnemyAttackCollider* hitBox = myAttackCollider.Get()) {
        hitBox->AttackOn();
    }
}

void CSpecterEAI::AttackColliderOff() {
    if (CEnemyAttackCollider* hitBox = myAttackCollider.Get()) {
        hitBox->AttackOff();
    }
}

void CSpecterEAI::SuperArmorEnd() {
    bIsSuperArmor = false;
}

void CSpecterEAI::AttackEnd() {
    CMarksMoveAI::AttackEnd();
    if (engine::Animator* anim = animator.Get()) {
        anim->SetInt("AttackDir", 0);
    }
}

}  // namespace enemies
