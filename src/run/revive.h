#pragma once
// Coming back to life: the burst that keeps the revived player character hidden and still for half a
// second and out of harm's way until its aura has faded, and the offer made at the first death of a run:
// five seconds to watch an ad or pay 30 crystals, else the run ends.

#include <glm/vec4.hpp>

#include "core/effect.h"
#include "core/popup.h"
#include "engine/content/schema.h"
#include "engine/scene/handle.h"
#include "engine/tween/tween.h"

namespace engine {
class Animator;
class Label;
class SpriteRenderer;
}  // namespace engine

namespace run {

class CMovement;

class CReviveEffect : public core::CEffect {
public:
    static void Describe(engine::Schema<CReviveEffect>& schema);

    /// The animation's frame where the aura starts to fade; once it has, the player can be hurt again.
    void SetAura();

    engine::Handle<engine::SpriteRenderer> aura;
    glm::vec4 originColor{1, 1, 1, 1};
    engine::Handle<engine::Animator> animator;
    engine::Handle<CMovement> player;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;

private:
    engine::Routine Appear();
    /// The player character visible, in control and mortal again.
    void Release();
    engine::RoutineId appearRoutine;
    engine::TweenId fade;
    bool bHolding = false;
};

class CRevivePopup : public core::CPopup {
public:
    static void Describe(engine::Schema<CRevivePopup>& schema);

    void ShowADButton();
    void AdReward();
    void CashReviveButton();
    void ExitButton();
    void DisAppear() override;

    engine::Handle<engine::Object> adButton;
    engine::Handle<engine::Object> cashButon;
    engine::Handle<engine::Object> exitButton;
    engine::Handle<engine::Label> countText;
    int count = 5;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine CountDown();
    void ShowCount();
    engine::RoutineId countRoutine;
};

}  // namespace run
