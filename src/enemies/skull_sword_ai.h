#pragma once
// The undead sword skeleton: once close it steps back with its sword raised high, then slashes up, down
// or to the side, whichever way the hero stands, sliding forward into the blow. From the first step back
// to the end of the slash no blow knocks it back. It hurts only with its slash.

#include <glm/vec3.hpp>

#include "enemies/enemy_pattern_manager.h"
#include "enemies/melee_ai.h"

namespace enemies {

class CSkullSwordAI : public CMeleeAI {
public:
    static void Describe(engine::Schema<CSkullSwordAI>& schema);
    /// How far from the skeleton its slash lands.
    static constexpr float kSlashReach = 0.74f;

    CSkullSwordAI() { bArtFacesLeft = true; }

    void Init() override;
    /// A stun also stops the step back and the slide.
    void SetStun(bool isStun) override;
    void Attack() override;
    void AttackEnd() override;

    /// Called by the animation as the wind-up starts: faces the hero and picks the slash's direction.
    void RotateSetting();
    /// The step back of the wind-up.
    void AttackReady();
    /// The wind-up is over: the slash follows.
    void AttackReadyEnd();
    /// The blow: the slash effect and the slide forward.
    void Slash();
    void SlashMoveEnd();

    EAttackDir attackDir = EAttackDir::E_LEFT;
    /// From the skeleton toward the hero, fixed as the wind-up starts.
    glm::vec3 backDirection{0.0f};
    engine::RoutineId backStepRoutine;
    engine::RoutineId slideRoutine;

protected:
    void DisableInit() override;

private:
    void OnEnable() override;
    void OnFrame() override;
    /// Sets the body's velocity every frame until stopped.
    engine::Routine Move(glm::vec3 velocity);
    void StopMoving();
};

}  // namespace enemies
