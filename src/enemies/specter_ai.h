#pragma once
// The specter, an undead wraith drawn facing left: once the hero is within reach it turns to him, marks a
// strip on the floor toward him ("FX_DangerArea", `fDistance` long, 0.65 s) and, when the strip has faded,
// rushes along it at `fBodyAttackSpeed` with its body as the hit box (on its figure), armoured from the
// strip to the end of the rush. Its clip calls RotateSetting and MakeDangerLine, holds until the brain
// raises "RushEnd", then calls AttackOff and AttackEnd.

#include <glm/vec2.hpp>

#include "enemies/enemy_pattern_manager.h"
#include "enemies/melee_ai.h"

namespace enemies {

class CSpecterAI : public CMeleeAI {
public:
    static void Describe(engine::Schema<CSpecterAI>& schema);
    static constexpr float kDefaultSpeed = 5.0f;
    static constexpr float kDefaultDistance = 8.0f;
    static constexpr float kStripSeconds = 0.65f;
    static constexpr float kStripScale = 2.0f;

    CSpecterAI() { bArtFacesLeft = true; }

    void Init() override;
    void AttackEnd() override;
    /// A blow that staggers it, or a stun, drops the strip's rush: the attack starts again from its wind-up.
    void Knockback(float power, glm::vec2 knockDir, float timer) override;
    void SetStun(bool isStun) override;

    /// Faces the hero and fixes the rush's direction.
    void RotateSetting();
    /// The strip toward him; the rush follows when it has faded.
    void MakeDangerLine();
    void Rush();
    /// The rush is over: no armour, the hit box closed.
    void AttackOff();

    engine::RoutineId rushRoutine;
    /// Unit direction of the rush; zero when idle.
    glm::vec2 dir{0.0f};
    EAttackDir attackDir = EAttackDir::E_LEFT;
    float fBodyAttackSpeed = 0.0f;
    float fDistance = 0.0f;
    /// Counts the strips marked; a strip rushes only while it is still the attack's latest.
    int nStrip = 0;

protected:
    void OnEnable() override;
    void OnFrame() override;
    void DisableInit() override;

private:
    engine::Routine RushRoutine();
    /// A zero direction becomes the quarter the hero stands in.
    void FallBackToAttackDir();
    /// Forgets the strip still fading and stops a rush under way, so that neither runs into the next
    /// attack: a late rush would raise "RushEnd" in the middle of the next wind-up and cut its rush short.
    void DropRush();
};

/// The unit vector of a quarter: up, left, down or right.
glm::vec2 AttackDirVector(EAttackDir dir);

}  // namespace enemies
