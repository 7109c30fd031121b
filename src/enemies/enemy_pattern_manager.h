#pragma once
// Where every enemy goes and aims: the common target (the player character, or the decoy while the decoy
// skill is out), the wall and obstacle masks, and the small geometry the brains and telegraphs share:
// the direction to the target, a long ray to the first wall or obstacle, the four-way attack direction and
// the turn of art drawn facing another way.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/singleton.h"
#include "engine/scene/handle.h"

namespace engine {
class Object;
}

namespace enemies {

/// The way an enemy's or a projectile's art is drawn.
enum class ESpriteDir { E_RIGHT = 0, E_LEFT = 1, E_BOTTOM = 2, E_TOP = 3 };
/// The quarter of the circle the target lies in.
enum class EAttackDir { E_UP = 1, E_LEFT = 2, E_DOWN = 3, E_RIGHT = 4 };

/// The turn, in degrees, that makes art drawn facing `spriteDir` face along +x: 180 for left, 90 for art
/// drawn facing down, -90 for art facing up, 0 otherwise.
float SpriteDirectionAngle(int spriteDir);
/// The angle of a direction in degrees, atan2(y, x).
float DirectionAngle(glm::vec2 dir);
/// The quarter a direction points into; a diagonal takes the earlier quarter (45 up, 135 up, 225 left,
/// 315 down).
EAttackDir AttackDirOf(glm::vec2 dir);

class CEnemyPatternManager : public core::CSingleton<CEnemyPatternManager> {
public:
    static constexpr const char* kName = "CEnemyPatternManager";

    /// Mask bits of the layers "Wall" and "Obstacle"; rays meet both.
    unsigned int wallLayer = 0;
    unsigned int obstacleLayer = 0;
    engine::Handle<engine::Object> scareCrow;
    bool bUseScareCrow = false;
    engine::Handle<engine::Object> target;

    /// The decoy while it is out, otherwise the player character; nullptr when neither is found.
    engine::Object* Target();
    void SetTarget(engine::Object* object) { target = object; }
    /// Points the target at the scene's player character.
    void SetTarget();
    /// The unit direction from `point` to the target; zero without one.
    glm::vec3 GetTargetDir(glm::vec3 point);
    /// The first wall or obstacle along `dir` from `point` within 1000 units; every component minus
    /// infinity when there is none.
    glm::vec3 GetRayPosition(glm::vec3 dir, glm::vec3 point) const;
    glm::vec3 GetRayPositionWallAndObstacle(glm::vec3 dir, glm::vec3 point) const { return GetRayPosition(dir, point); }
    int GetTargetAttackDir(glm::vec3 myPoint);
    float GetSpriteDirectionAngle(int spriteDir) const { return SpriteDirectionAngle(spriteDir); }
    /// The rotation, in degrees about the view axis, that turns art drawn facing `spriteDir` toward the target.
    float GetRotateTarget(int spriteDir, glm::vec3 point);
    /// The same toward a direction.
    float GetRotatedir(int spriteDir, glm::vec3 dir) const;
    /// Fires the eight-way spiral volley from `pos`: eight "SpiralObject" bullets of damage `atk`, one every
    /// 45 degrees, each bending its course as it flies.
    void SpiralBullet(glm::vec3 pos, int atk);

private:
    void OnCreate() override;
};

}  // namespace enemies
