#pragma once
// Steers an enemy with its navigation agent toward the common target (the player character, or the decoy
// while it is out), re-pathing ten times a second while the chase runs. Sits beside the agent on the
// enemy's root; the brain starts and stops the chase.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class NavAgent;
}

namespace enemies {

class AgentScript : public engine::Component {
public:
    static void Describe(engine::Schema<AgentScript>& schema);
    /// A walker with no brain beside it keeps this pace.
    static constexpr float kDefaultSpeed = 3.5f;

    /// The navigation agent, fetched and kept on first use.
    engine::NavAgent* Agent();
    void SetSpeed(float speed);
    /// Starts the chase, unless it runs already.
    void SetTarget();
    /// Ends the chase and leaves the enemy to physics.
    void StopMove();
    void SetOffset(glm::vec2 point) { offset = glm::vec3(point, 0.0f); }
    /// Back to the start of a life: no offset, no chase, the unslowed speed.
    void Init();

    engine::Handle<engine::Object> target;
    engine::Handle<engine::NavAgent> agent;
    bool bIsChkStart = false;
    float fMoveSpeed = kDefaultSpeed;
    float fOriginMoveSpeed = kDefaultSpeed;
    /// Added to the target's position, so several chasers need not aim at one point.
    glm::vec3 offset{0.0f};

private:
    void OnCreate() override;
    engine::Routine Repath();

    engine::RoutineId repathRoutine_;
};

}  // namespace enemies
