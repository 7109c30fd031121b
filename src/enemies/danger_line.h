#pragma once
// The aim line of an enemy that shoots or charges: a thin line on the floor from the enemy toward the
// target, up to the first wall or obstacle (or to the target when nothing is in between), or along a given
// direction. It can flash red and white to say the shot is coming. The line belongs to its enemy: the
// brain calls Init once, then one of the SetLine operations and EndLine for each attack, and EndLine
// (DisableInit) when it is knocked back or hidden.

#include <glm/vec3.hpp>

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace engine {
class LineRenderer;
}

namespace enemies {

class CDangerLine : public engine::Component {
public:
    static void Describe(engine::Schema<CDangerLine>& schema);

    /// Finds the line below this component, puts it on the floor under the figures and applies defaults.
    void Init();
    glm::vec3 GetLinePosition() const;
    /// From the line to the first wall toward the target (or to the target); the unit direction to it.
    glm::vec3 SetLine();
    /// The same drawn from `point`; the ray still starts at the line.
    glm::vec3 SetLine(glm::vec3 point);
    /// From `point` along `dir` to the first wall (or to the target); the unit direction from the line to
    /// the target.
    glm::vec3 SetLine(glm::vec3 point, glm::vec3 dir);
    /// Straight to the target, flashing; the unit direction to it.
    glm::vec3 SetLineToPlayer();
    /// `distance` along `direction` from the line, flashing.
    void SetLineToDirection(float distance, glm::vec3 direction);
    /// `distance` along `direction` from `point`, flashing.
    void SetLineToDirection(float distance, glm::vec3 direction, glm::vec3 point);
    void FlashDangerLineMethod();
    /// No points: nothing shows.
    void EndLine();
    void DisableInit() { EndLine(); }

    engine::Handle<engine::LineRenderer> dangerLine;
    /// Flashes; 0 or less means 2.
    int nFlashCount = 2;
    /// Frames each colour of a flash shows; 0 or less means 5.
    int nFlashFrameWaitCount = 5;
    engine::RoutineId flashRoutine;

private:
    glm::vec3 TargetPosition() const;
    glm::vec3 TargetDirFromLine() const;
    /// The first wall or obstacle along `dir` from `from`, or the target's position when there is none.
    glm::vec3 WallOrTarget(glm::vec3 from, glm::vec3 dir) const;
    void Draw(glm::vec3 from, glm::vec3 to);
    void SetColour(bool white);
    engine::Routine Flash();
};

}  // namespace enemies
