#pragma once
// The beholder of the haunted woods and the deep: a floating eye on a fringe of eyestalks that wanders once
// it has seen the hero and, each time its attack delay runs out, stops, glares and sends a slow orb straight
// at him. Its art faces the viewer.

#include "enemies/marks_ai.h"

namespace enemies {

class CBeholderAI : public CMarksMoveAI {
public:
    static void Describe(engine::Schema<CBeholderAI>& schema);
    /// The orb's speed when the template gives none.
    static constexpr float kDefaultShotSpeed = 3.0f;

    /// Called by the attack animation at the glare's peak.
    void Attack();

    /// Units a second; 0 or less in the template means the default.
    float fShotObjectMoveSpeed = 0.0f;

protected:
    void OnCreate() override;

private:
    void Shot();
};

}  // namespace enemies
