/*
 * Turns the attack clip's call into a bomb on the spot where the target stands at that moment. The
 * pattern selects both the animation, in Init, and the bomb, in Attack, so it has to be set before
 * Init for the two to agree. Both kinds end in DropBomb, which does nothing without a target.
 */
#include "enemies/ghost_ai.h"

#include "core/effect_manager.h"
#include "enemies/base_enemy_effect.h"
#include "enemies/enemy_pattern_manager.h"
#include "engine/animation/animator.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace enemies {

void CGhostAI::Describe(engine::Schema<CGhostAI>& schema) {
    schema.Base<CMarksMoveAI>();
    schema.Field("myAttackPattern", &CGhostAI::myAttackPattern);
    schema.Operation("Attack", &CGhostAI::Attack);
}

void CGhostAI::OnCreate() {
    CMarksMoveAI::OnCreate();
    SetRayList();
}

void CGhostAI::Init() {
    CMarksMoveAI::Init();
    if (engine::Animator* anim = animator.Get()) {
        // The enum's numbers go straight to the animator, so renumbering its values would change
        // the state that is selected.
        anim->SetInt("AttackState", static_cast<int>(myAttackPattern));
        if (myAttackPattern == EAttackPattern::E_AREAATTACK) {
            anim->SetBool("IsRed", true);
        }
    }
}

void CGhostAI::Attack() {
    if (myAttackPattern == EAttackPattern::E_AREAATTACK) {
        AreaShot();
    } else {
        NormalShot();
    }
}

void CGhostAI::NormalShot() {
    DropBomb(kInkBomb);
}

void CGhostAI::AreaShot() {
    DropBomb(kGhostBoom);
}

void CGhostAI::DropBomb(const char* bombName) {
    const engine::Object* target = CEnemyPatternManager::Instance(GetWorld()).Target();
    if (target == nullptr) {
        return;
    }
    engine::Object* bomb = core::CEffectManager::Instance(GetWorld()).GetEffect(bombName, target->Position());
    // The damage is set only if the pool gave an object that carries an enemy effect; an nAtk of 3
    // arms it with 4.
    if (auto* effect = bomb != nullptr ? bomb->Get<CBaseEnemyEffect>() : nullptr) {
        effect->SetDamage(BombDamage(), kBombReach);
    }
}

}  // namespace enemies
