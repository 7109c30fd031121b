#pragma once
// The undead ghost: it drifts about the room like the ranged enemies and, each time its delay runs out,
// raises its arms and drops a bomb where the hero stands at that moment, so he can step out from under
// it: the pale ghost an ink bomb, the red ghost a ghost flame that leaves a lingering patch behind.

#include "enemies/marks_ai.h"

namespace enemies {

class CGhostAI : public CMarksMoveAI {
public:
    enum class EAttackPattern { E_NORMAL = 0, E_AREAATTACK = 1 };
    static void Describe(engine::Schema<CGhostAI>& schema);
    static constexpr const char* kInkBomb = "FX_BoomInk";
    static constexpr const char* kGhostBoom = "FX_GhostBoom";
    /// How far the bombs reach, for effects that ask.
    static constexpr float kBombReach = 5.0f;

    void Init() override;
    /// Called by the attack animation as the arms come down: the bomb of its kind.
    void Attack();
    /// The ink bomb on the target.
    void NormalShot();
    /// The ghost flame on the target.
    void AreaShot();

    EAttackPattern myAttackPattern = EAttackPattern::E_NORMAL;

protected:
    void OnCreate() override;

private:
    /// The bomb of that name on the target's spot, armed.
    void DropBomb(const char* bombName);
    /// The bomb's damage: one more than the attack, so that even a weakened ghost's bomb hurts.
    float BombDamage() const { return static_cast<float>(nAtk + 1); }
};

}  // namespace enemies
