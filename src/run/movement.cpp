/*
 * Runs the player character as a small state machine advanced by the physics step. While
 * bActionable is true the step steers and feeds the combo; a dash, a cast or a contact stun clears
 * it, and the step then only carries the dash and counts the stun down. An attack input merely
 * sets bIsAttaking, atkTimer and animator flags; the swing itself happens when the animation calls
 * Attack and later AttackEnd, which reads atkTimer to continue or stop. Dash and cast end through
 * one shared delayed call, and WeaponSet must have supplied a weapon before the step moves
 * anything.
 */
#include "run/movement.h"

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "core/camera_shake.h"
#include "core/effect_manager.h"
#include "core/function.h"
#include "core/kdefine.h"
#include "core/resource_manager.h"
#include "core/sound_manager.h"
#include "enemies/enemy_rush.h"
#include "engine/animation/animator.h"
#include "engine/log.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "equipment/equip_manager.h"
#include "run/player_health.h"
#include "run/player_manager.h"
#include "run/virtual_joypad.h"
#include "run/weapon.h"

namespace run {
namespace {

constexpr float kRadToDeg = 57.29578f;
// The starting great sword, held when nothing is equipped.
constexpr int kDefaultWeaponId = 110000100;
// These two choose only the picture of the default weapon; its template comes from the id above.
constexpr int kDefaultWeaponCatalogueId = 100;
constexpr int kDefaultWeaponGrade = 1;
// Cap on the colliders taken from one circle query in FindTarget.
constexpr int kMaxTargets = 30;
// Enemies this close (squared distance) are targeted even behind an obstacle.
constexpr float kCloseTargetSquared = 1.2f;
// Starting distance of the search in FindTarget; a best still at this value means that nothing was
// picked.
constexpr float kNoTarget = 1000.0f;
// Seconds for which one attack input stays queued.
constexpr float kAttackWindow = 0.2f;
// Shorter than kAttackWindow, so automatic attacks renew the queued input before it lapses and the
// combo keeps going.
constexpr float kAutoAttackDelay = 0.1f;
// Counted from the start of the dash. Control returns after 0.12 + 0.05 = 0.17 seconds, so about
// 0.18 seconds remain before the next one.
constexpr float kDashCooldown = 0.35f;
// The dash covers this much ground over its duration.
constexpr float kDashDistance = 2.5f;
constexpr float kDashEndPad = 0.05f;
// Distance of the push at a stiffening reduction of 0; OnTriggerEnter scales it down.
constexpr float kContactPush = 0.2f;
constexpr float kContactStun = 0.2f;
constexpr const char* kCanvasUi = "Canvas_UI";
constexpr const char* kSceneManager = "SceneManager";

bool IsZero(glm::vec2 v) {
    return v.x == 0.0f && v.y == 0.0f;
}

// A zero vector stays zero where a plain division would give NaN. Any other length becomes 1, so a
// half-pushed stick moves him as fast as a full one.
glm::vec2 Normalised(glm::vec2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 0.0f ? v / length : glm::vec2(0.0f);
}

}  // namespace

int DirectionToInt(glm::vec2 dir) {
    // The absolute value folds the lower half onto the upper one, so left and right need one
    // comparison each and the sign of y settles the rest. (1, 1) gives 45, which is not below 45,
    // and so 3; (0, -1) gives 90 and so 2. A zero vector gives 0 degrees and counts as right.
    const float a = std::fabs(std::atan2(dir.y, dir.x) * kRadToDeg);
    if (a > 135.0f) {
        return 0;
    }
    if (a < 45.0f) {
        return 1;
    }
    return dir.y > 0.0f ? 3 : 2;
}

// The three operations can be called by name, so renaming one here breaks the animation frames
// that refer to it.
void CMovement::Describe(engine::Schema<CMovement>& schema) {
    schema.Field("fBaseSpeed", &CMovement::fBaseSpeed);
    schema.Field("weaponPivot", &CMovement::weaponPivot);
    schema.Field("fForwardDistance", &CMovement::fForwardDistance);
    schema.Field("directionPointer", &CMovement::directionPointer);
    schema.Operation("Attack", &CMovement::Attack);
    schema.Operation("AttackEnd", &CMovement::AttackEnd);
    schema.Operation("EndUsingSkill", &CMovement::EndUsingSkill);
}

void CMovement::OnCreate() {
    engine::Object& self = GetObject();
    health = self.Get<CPlayerHealth>();
    myRigidbody = self.Get<engine::Body>();
    myAnimator = self.Get<engine::Animator>();
    // Looked up once. If the canvas is not active at this moment the handle stays empty and Stick
    // reports a stick at rest.
    if (engine::Object* canvas = GetWorld().FindActive(kCanvasUi)) {
        virtualJoyPad = canvas->GetInChildren<CVirtualJoyPad>(true);
    }
    if (engine::Object* root = GetWorld().FindActive(kSceneManager)) {
        shaker = root->Get<core::CCameraShake>();
    }
    direction = {0, -1};
    if (engine::Object* pivot = weaponPivot.Get()) {
        // The template's pivot position is the base that SetWeaponPivot mirrors, so it must be
        // read before that method first moves the pivot.
        basePivotPos = pivot->LocalPosition();
    }
    // Replaces the field's default with the player's stat. The value is copied, so a later change
    // of the stat does not reach fSpeed from here.
    fSpeed = CPlayerManager::Instance(GetWorld()).playerStat.fMoveSpeed;
}

// Gives control back in case he was disabled in the middle of a dash, cast or stun.
void CMovement::OnEnable() {
    bActionable = true;
    attackIdx = 0;
}

// Ends a dash in progress and undoes a mirrored body sprite, so neither carries over to the next
// enabling.
void CMovement::OnDisable() {
    bDoDash = false;
    if (auto* player = health.Get(); player != nullptr && !player->mySpriteList.empty()) {
        if (engine::SpriteRenderer* body = player->mySpriteList.front().Get()) {
            body->SetFlipX(false);
        }
    }
}

glm::vec2 CMovement::Stick() const {
    const CVirtualJoyPad* pad = virtualJoyPad.Get();
    return pad != nullptr ? pad->MoveDirVector() : glm::vec2(0.0f);
}

void CMovement::SetVelocity(glm::vec2 velocity) {
    if (engine::Body* body = myRigidbody.Get()) {
        body->SetVelocity(velocity);
    }
}

glm::vec2 CMovement::Velocity() const {
    const engine::Body* body = myRigidbody.Get();
    return body != nullptr ? body->Velocity() : glm::vec2(0.0f);
}

void CMovement::ShowWeaponPivot(bool show) {
    if (engine::Object* pivot = weaponPivot.Get()) {
        pivot->SetActive(show);
    }
}

// The order matters: timers first, then facing and movement, and the animator last, so that it
// sees the state this step has settled on.
void CMovement::OnPhysicsStep() {
    const float dt = GetWorld().GetTime().Delta();
    engine::Animator* animator = myAnimator.Get();

    // 1. Cooldowns.
    lastDashTime = std::max(0.0f, lastDashTime - dt);
    // Time left on the queued attack input. It is set to exactly 0 on expiry because AttackEnd
    // compares it with 0.
    if (atkTimer > 0) {
        atkTimer -= dt;
        if (atkTimer <= 0) {
            atkTimer = 0;
            if (animator != nullptr) {
                animator->SetBool("NextAtk", false);
            }
        }
    }
    const glm::vec2 stick = Stick();
    // 2. The arrow of the stick's direction.
    if (engine::SpriteRenderer* pointer = directionPointer.Get()) {
        const bool atRest = IsZero(stick);
        pointer->GetObject().SetActive(!atRest);
        if (!atRest) {
            // Places the arrow on a circle of radius 0.5 whatever the push: a stick at (3, 4) puts
            // it at (0.3, 0.4).
            const glm::vec2 at = Normalised(stick) * 0.5f;
            pointer->GetObject().SetLocalPosition({at.x, at.y, 0});
        }
    }
    // 3. Nothing moves until the weapon is in hand.
    if (!weapon) {
        return;
    }
    CWeapon* held = weapon.Get();
    if (bActionable) {
        // A weapon put away by HideWeapon comes back on the first step in which he can act again.
        if (bHideWeapon) {
            ShowWeaponPivot(true);
            bHideWeapon = false;
        }
        // FindTarget also turns him, and ManualAttack is called only when there is someone to hit.
        // The delay does not start without a target, so the search repeats each step until one
        // appears.
        if (autoAttack) {
            if (autoDelay > 0) {
                autoDelay = std::max(0.0f, autoDelay - dt);
            } else if (FindTarget()) {
                ManualAttack();
                autoDelay = kAutoAttackDelay;
            }
        }
        // Comes after the automatic attack, so a pushed stick overrides the facing toward the
        // target, while a stick at rest keeps it.
        const glm::vec2 steer = Normalised(stick);
        if (!IsZero(steer)) {
            direction = steer;
        }
        // A manual combo roots him until it ends; with automatic attack on he can walk out of it.
        if (!bIsAttaking || autoAttack) {
            const glm::vec2 velocity = steer * fSpeed;
            SetVelocity(velocity);
            if (!IsZero(velocity)) {
                // Walking breaks off an automatic swing, including one begun earlier in this same
                // step.
                if (bIsAttaking) {
                    CancelCombo();
                }
                ShowWeaponPivot(true);
                SetWeaponPivot();
            }
            if ((held == nullptr || !held->IsAttacking()) && !bIsAttaking) {
                ShowWeaponPivot(true);
            }
        } else {
            // Between swings he keeps turning toward the nearest enemy, with the weapon back in his hand
            // for the next wind-up once the last swing has ended.
            FindTarget();
            if (held != nullptr && !held->IsAttacking()) {
                ShowWeaponPivot(true);
            }
        }
        // Outside a combo the count returns to 0, so the next one opens with swing 1.
        if (!bIsAttaking) {
            attackIdx = 0;
        }
    } else {
        // Repeated on each step without control, so a swing cannot survive into a dash, cast or
        // stun.
        if (held != nullptr) {
            held->StopAttack();
        }
        bIsAttaking = false;
        attackIdx = 0;
        if (bDoDash) {
            if (engine::Body* body = myRigidbody.Get()) {
                // The dash advances by position, not velocity. With a step of 0.02 and a duration
                // of 0.12 that is 0.02 * 2.5 / 0.12, about 0.42 units.
                const glm::vec2 step = Normalised(direction) * (dt * kDashDistance) / dashDuration;
                body->MoveTo(body->Position() + step);
            }
        }
        // Counts down the contact stun. Dash and cast leave this at 0 and are ended by the delayed
        // EndUsingSkill.
        if (actionCount > 0) {
            actionCount -= dt;
            if (actionCount <= 0) {
                actionCount = 0;
                bActionable = true;
                attackIdx = 0;
                if (animator != nullptr) {
                    animator->SetBool("IsStun", false);
                }
            }
        }
    }
    // The animator's facing is held still during a swing, even though FindTarget may turn him;
    // Attack passes on the new facing when the next swing begins.
    if (!bIsAttaking) {
        if (animator != nullptr) {
            animator->SetFloat("FDirection", static_cast<float>(GetDirectionToInt()));
        }
        if (engine::SpriteRenderer* sprite = weaponSprite.Get()) {
            sprite->SetSortingOrder(GetDirectionToInt() == 3 ? 1 : -1);
        }
    }
    if (animator != nullptr) {
        // Taken from the body's velocity and not the stick, so movement steered by a skill counts
        // as walking too.
        animator->SetBool("IsWalking", !IsZero(Velocity()));
        animator->SetBool("IsAttacking", bIsAttaking);
    }
}

engine::Body* CMovement::Rigidbody() const {
    return myRigidbody.Get();
}

int CMovement::GetDirectionToInt() const {
    return DirectionToInt(direction);
}

// Lays the weapon out for the current facing. Does nothing until weaponSprite is set.
void CMovement::SetWeaponPivot() {
    if (!weaponSprite) {
        return;
    }
    engine::Object* pivot = weaponPivot.Get();
    if (pivot == nullptr) {
        return;
    }
    glm::vec3 at = basePivotPos;
    const bool up = GetDirectionToInt() == 3;
    // The weapon sits at positive x when facing up and at negative x otherwise, whichever sign the
    // template used: a base x of -0.3 becomes 0.3 facing up and stays -0.3 facing down.
    if ((up && at.x < 0) || (!up && at.x > 0)) {
        at.x = -at.x;
    }
    pivot->SetLocalPosition(at);
    // Clears any rotation left on the pivot; the scale below mirrors it by setting x to -1 or 1
    // and keeps y and z.
    pivot->SetLocalRotation(0);
    const glm::vec3 scale = pivot->LocalScale();
    pivot->SetLocalScale({up ? -1.0f : 1.0f, scale.y, scale.z});
}

// Gathers enemies within the weapon's range and keeps the nearest one that is close or in clear
// sight. On success it changes targetPos and direction; on failure both keep their old values.
bool CMovement::FindTarget() {
    CWeapon* held = weapon.Get();
    auto* physics = GetWorld().Find<engine::PhysicsWorld>();
    if (held == nullptr || physics == nullptr) {
        return false;
    }
    const engine::LayerTable& layers = GetWorld().Layers();
    const auto enemyMask = engine::LayerTable::Bit(layers.Find(core::KDefine::LAYER_ENEMY));
    const auto obstacleMask = engine::LayerTable::Bit(layers.Find(core::KDefine::LAYER_OBSTACLE));
    const glm::vec3 own3 = GetObject().Position();
    const glm::vec2 own{own3.x, own3.y};
    std::vector<engine::Collider*> found;
    physics->OverlapCircle(own, held->range, enemyMask, found, kMaxTargets);
    float best = kNoTarget;
    for (engine::Collider* collider : found) {
        if (collider == nullptr) {
            break;
        }
        const glm::vec3 at = collider->GetObject().Position();
        const glm::vec2 v{at.x - own.x, at.y - own.y};
        const float squared = v.x * v.x + v.y * v.y;
        const float length = std::sqrt(squared);
        // Compared as a squared distance, so 1.2 means roughly 1.1 units.
        bool candidate = squared < kCloseTargetSquared;
        if (!candidate) {
            // Farther enemies need a ray that meets no obstacle on the way to them.
            candidate = length <= 0.0f || !physics->Raycast(own, v / length, length, obstacleMask);
        }
        // best holds a plain distance and is squared for the comparison. After an enemy at
        // distance 3, one with a squared distance of 4 passes 4 < 9 and best becomes 2.
        if (candidate && squared < best * best) {
            targetPos = at;
            best = length;
        }
    }
    if (best >= kNoTarget) {
        return false;
    }
    const glm::vec2 to{targetPos.x - own.x, targetPos.y - own.y};
    // An enemy exactly on his position gives no direction, so the old facing stays and the search
    // still succeeds. The vector is stored at full length, which is why users of direction
    // normalise it.
    if (!IsZero(to)) {
        direction = to;
    }
    return true;
}

void CMovement::ManualAttack() {
    engine::Animator* animator = myAnimator.Get();
    // During a combo an input only renews the window. Pressing again restarts the 0.2 seconds and
    // does not stack swings.
    if (bIsAttaking) {
        atkTimer = kAttackWindow;
        if (animator != nullptr) {
            animator->SetBool("NextAtk", true);
        }
        return;
    }
    // The result is ignored on purpose of the flow: without a target the swing goes toward the
    // current facing.
    FindTarget();
    SetVelocity({0, 0});
    atkTimer = kAttackWindow;
    bIsAttaking = true;
    if (animator != nullptr) {
        animator->SetBool("DoIdle", false);
        animator->SetBool("IsWalking", false);
        animator->SetBool("NextAtk", true);
        // Facing and state together, so the swing starts this frame toward the target.
        animator->SetFloat("FDirection", static_cast<float>(GetDirectionToInt()));
        animator->SetBool("IsAttacking", true);
    }
}

// Turns one animation frame into a hit: it refreshes the facing, steps forward, then starts the
// weapon's swing from the new place.
void CMovement::Attack() {
    if (!weapon) {
        weapon = GetObject().GetInChildren<CWeapon>(true);
    }
    if (engine::Animator* animator = myAnimator.Get()) {
        animator->SetFloat("FDirection", static_cast<float>(GetDirectionToInt()));
    }
    GoFoward();
    // Runs 1, 2, 3 and back to 1; the 0 left by a reset also leads to 1.
    attackIdx = attackIdx < 3 ? attackIdx + 1 : 1;
    if (CWeapon* held = weapon.Get()) {
        held->Attack(GetDirection(), attackIdx);
    }
}

// Shifts the body by fForwardDistance along the facing, 0.15 units by default.
void CMovement::GoFoward() {
    if (engine::Body* body = myRigidbody.Get()) {
        body->MoveTo(body->Position() + Normalised(direction) * fForwardDistance);
    }
    if (CWeapon* held = weapon.Get(); held != nullptr && held->IsAttacking()) {
        held->OnPlayer();
    }
}

void CMovement::AttackEnd() {
    // An input 0.15 seconds before this frame leaves about 0.05 on the timer, so the combo goes
    // on; one 0.3 seconds earlier has run out and the combo ends here.
    if (atkTimer != 0) {
        return;  // the next swing is queued
    }
    attackIdx = 0;
    bIsAttaking = false;
    if (engine::Animator* animator = myAnimator.Get()) {
        animator->SetBool("NextAtk", false);
    }
    ShowWeaponPivot(true);
}

// Leaves atkTimer running; the countdown in the physics step expires it and clears NextAtk.
void CMovement::CancelCombo() {
    if (CWeapon* held = weapon.Get()) {
        held->StopAttack();
    }
    bIsAttaking = false;
    attackIdx = 0;
}

glm::vec3 CMovement::GetDirection() const {
    const glm::vec2 d = Normalised(direction);
    return {d.x, d.y, 0};
}

void CMovement::SetDirection(glm::vec3 newDirection) {
    // A zero vector keeps the current facing, and z is ignored.
    if (newDirection.x != 0.0f || newDirection.y != 0.0f) {
        direction = {newDirection.x, newDirection.y};
    }
    if (engine::Animator* animator = myAnimator.Get()) {
        animator->SetFloat("FDirection", static_cast<float>(GetDirectionToInt()));
    }
}

void CMovement::Dash() {
    // Refused during the cooldown and while another action holds control, so a dash cannot
    // interrupt a cast or a stun.
    if (lastDashTime > 0 || !bActionable) {
        return;
    }
    bDoDash = true;
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound("Sound/SE_Dash", 1.5f);
    SetVelocity({0, 0});
    bActionable = false;
    if (engine::Animator* animator = myAnimator.Get()) {
        animator->SetBool("IsUsingSkill", true);
        animator->SetInt("SkillMotion", 0);
    }
    CancelCombo();
    // Dash and cast share this call. Cancelling the pending one keeps an earlier end from cutting
    // the new action short.
    CancelInvoke(endSkillCall);
    endSkillCall = Invoke(dashDuration + kDashEndPad, &CMovement::EndUsingSkill);
    lastDashTime = kDashCooldown;
    const glm::vec2 stick = Stick();
    // The stick decides the dash direction at the start; at rest he dashes the way he faces. This
    // has to precede the trail, which is given the same direction.
    if (!IsZero(stick)) {
        direction = Normalised(stick);
    }
    // The trail follows him along the dash.
    if (engine::Object* trail =
            core::CEffectManager::Instance(GetWorld()).GetEffect("FX_Dash", GetObject().Position())) {
        if (auto* rush = trail->Get<enemies::CEnemyRush>()) {
            rush->Set(&GetObject(), direction, dashDuration, 1.0f);
        }
    }
}

void CMovement::UsingSkillAnimation(float time, int index) {
    // A skill without a pose time leaves movement and combo untouched.
    if (time <= 0) {
        return;
    }
    SetVelocity({0, 0});
    core::CEffectManager::Instance(GetWorld()).GetEffect("FX_Cast", GetObject().Position());
    bActionable = false;
    if (engine::Animator* animator = myAnimator.Get()) {
        animator->SetBool("IsUsingSkill", true);
        animator->SetInt("SkillMotion", index);
    }
    CancelCombo();
    CancelInvoke(endSkillCall);
    endSkillCall = Invoke(time, &CMovement::EndUsingSkill);
}

// Common end of dash and cast: control returns and the dash movement in the physics step stops.
void CMovement::EndUsingSkill() {
    if (engine::Animator* animator = myAnimator.Get()) {
        animator->SetBool("IsUsingSkill", false);
    }
    attackIdx = 0;
    bActionable = true;
    bDoDash = false;
}

// The flag makes the physics step show the weapon again once he can act, so the caller need not
// restore it.
void CMovement::HideWeapon() {
    ShowWeaponPivot(false);
    bHideWeapon = true;
}

// Sets the velocity once from the stick. It suits times when bActionable is false, since the step
// otherwise sets the velocity itself outside a manual combo.
void CMovement::PlayerMovePadControl() {
    SetVelocity(Normalised(Stick()) * fSpeed);
}

// dir is not normalised, so its length scales the speed: (0, 2) at speed 3 moves at 6.
void CMovement::PlayerMoveDirectionControl(glm::vec3 dir, float speed) {
    SetVelocity(glm::vec2(dir.x, dir.y) * speed);
}

// The animator holds its own copy of the attack speed, so this has to be called again after the
// stat changes.
void CMovement::SyncAtkSpeed() {
    if (engine::Animator* animator = myAnimator.Get()) {
        animator->SetFloat("AtkSpeed", CPlayerManager::Instance(GetWorld()).playerStat.fAtkSpeed);
    }
}

void CMovement::WeaponSet() {
    auto& equip = equipment::CEquipManager::Instance(GetWorld());
    int itemId = kDefaultWeaponId;
    std::string spritePath;
    if (const auto& held = equip.currentEquipments.weaponEquipment) {
        itemId = held->nAllId;
        spritePath = equip.GetEquipmetSpritePath(held->nId, held->nRare);
    } else {
        spritePath = equip.GetEquipmetSpritePath(kDefaultWeaponCatalogueId, kDefaultWeaponGrade);
    }
    const std::string templatePath = equip.GetPrefabPath(itemId);
    engine::log::Info("the player character takes up the weapon \"{}\"", templatePath);
    engine::Object* pivot = weaponPivot.Get();
    auto& resources = core::CResourceManager::Instance(GetWorld());
    const auto templ = resources.GetObjectForKey(templatePath);
    // Nothing has been changed up to here, so on failure the handles to the earlier weapon stay as
    // they were.
    if (templ == nullptr || pivot == nullptr) {
        engine::log::Error("the weapon \"{}\" cannot be held: {}", templatePath,
                           templ == nullptr ? "no such template" : "the player character has no weapon pivot");
        return;
    }
    // The clone must exist under the pivot before the search below can find its CWeapon.
    core::Function::CreateCloneObject(GetWorld(), core::PoolName(templ->Name()), *templ, *pivot);
    weapon = GetObject().GetInChildren<CWeapon>(true);
    CWeapon* model = weapon.Get();
    if (model == nullptr) {
        engine::log::Error("the weapon \"{}\" has no CWeapon", templatePath);
        return;
    }
    weaponSprite = model->Sprite();
    if (engine::SpriteRenderer* sprite = weaponSprite.Get()) {
        // Without a picture for the path, the sprite that came with the template stays.
        if (auto picture = resources.GetSpriteForKey(spritePath)) {
            sprite->SetSprite(picture);
        }
    }
    if (engine::Animator* animator = myAnimator.Get()) {
        animator->SetInt("WeaponState", model->weaponState);
    }
    SyncAtkSpeed();
    // Comes last because it returns early while weaponSprite is empty.
    SetWeaponPivot();
}

// Handles only the push, stun and camera shake of a contact; no health is changed here.
void CMovement::OnTriggerEnter(engine::Collider& other) {
    const engine::LayerTable& layers = GetWorld().Layers();
    const int layer = other.GetObject().Layer();
    if (layer != layers.Find(core::KDefine::LAYER_ENEMYATTACK) && layer != layers.Find(core::KDefine::LAYER_ENEMY)) {
        return;
    }
    CPlayerHealth* player = health.Get();
    // Contacts during a dash, a cast or a running stun are ignored, so touching several enemies
    // does not prolong the stun.
    if (!bActionable || (player != nullptr && player->GetImmotal())) {
        return;
    }
    SetVelocity({0, 0});
    CancelCombo();
    if (engine::Animator* animator = myAnimator.Get()) {
        animator->SetBool("IsStun", true);
    }
    ShowWeaponPivot(true);
    const float reduce = CPlayerManager::Instance(GetWorld()).playerStat.fReduceStiffening;
    const glm::vec3 own = GetObject().Position();
    const glm::vec3 from = other.GetObject().Position();
    // A reduction of 0.25 gives a push of 0.75 * 0.2 = 0.15 units, and 1 gives none. If both
    // positions coincide the direction is zero and he stays in place.
    const glm::vec2 away = Normalised({own.x - from.x, own.y - from.y}) * ((1.0f - reduce) * kContactPush);
    if (engine::Body* body = myRigidbody.Get()) {
        body->MoveTo(body->Position() + away);
    }
    // Control stays off until the physics step has counted actionCount down, which also clears
    // IsStun.
    bActionable = false;
    actionCount = kContactStun;
    if (core::CCameraShake* shake = shaker.Get()) {
        shake->StartingShake(0.1f, 2.0f, 2.0f);
    }
}

}  // namespace run
