#pragma once
// The forest bat: once it has seen the hero it flies at a point a little beyond him, so it sweeps through
// him and turns back, picking a new aim point six times a second. It has no attack of its own: its body's
// touch hit box hurts him at most once per its delay while they touch. Its art faces left.

#include "enemies/melee_ai.h"

namespace enemies {

class CBatFollowAI : public CMeleeAI {
public:
    static void Describe(engine::Schema<CBatFollowAI>& schema);
    /// How far beyond the target the bat aims, so that it flies through him.
    static constexpr float kOvershoot = 1.3f;

    void Init() override;
    void ChkFlip() override;
    /// A dizzy bat's touch stays off: its repeat-hit count would open it again after each delay.
    void SetStun(bool isStun) override;
    void AttackOn() { AttackColliderOn(); }
    void AttackOff() { AttackColliderOff(); }

    /// How often the bat picks a new aim point.
    float fRetargetTime = 1.0f / 6.0f;
    /// Time left until the next aim point; 0 until the bat is out.
    float fCurrentRetargetTime = 0.0f;

protected:
    void OnEnable() override;
    void OnFrame() override;
    void DisableInit() override;

private:
    /// Aims the chase through the target.
    void Retarget();
};

}  // namespace enemies
