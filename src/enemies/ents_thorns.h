#pragma once
// The thorns that tree enemies raise out of the ground, pooled in the effect pools so that any tree (the
// lurker, the one-shot tree, the ents that rule the deep wood) can raise them:
// - CLurkerEntsThornEffect ("FX_LurkerParent"): a row of thorns that bursts out of the ground one after
//   another along a direction, starting a little way out from where the row is taken. The whole row hurts
//   the player character at most once, however many of its thorns he touches.
// - CLurkerEntsThorn ("FX_Lurker"): one thorn of a row. It hurts only once it has risen (CheckObstacle, at
//   its clip's rising frame) and withers at once where it grows into a wall or a rock.
// - CEntsThornEffect ("FX_Thorn"): a single great thorn under the player character, after a warning circle
//   has closed; its clip shows the thorn and opens its hit area at the strike.

#include <glm/vec2.hpp>

#include "enemies/base_enemy_effect.h"
#include "enemies/danger_effect.h"

namespace engine {
class Collider;
class Object;
}  // namespace engine

namespace enemies {

class CLurkerEntsThornEffect : public CBaseEnemyEffect {
public:
    static void Describe(engine::Schema<CLurkerEntsThornEffect>& schema);
    static constexpr const char* kPoolName = "FX_LurkerParent";
    static constexpr const char* kThornName = "FX_Lurker";
    /// How long a row is unless its caller says otherwise.
    static constexpr float kDefaultDistance = 5.0f;
    /// How far out from the row's position its first thorn grows.
    static constexpr float kFirstThornOffset = 0.4f;
    /// Seconds between one thorn and the next, from the third on.
    static constexpr double kThornInterval = 0.15;
    /// Seconds the row lingers after its last thorn before it goes back to its pool.
    static constexpr double kLinger = 0.65;

    /// Arms the row with its damage and length and starts it growing; `direction` must be set first.
    void SetDamage(float fDamage, float distance) override;

    /// Length of the row.
    float fDistance = kDefaultDistance;
    /// Which way the row grows; set by the caller before SetDamage.
    glm::vec2 direction{0.0f};

protected:
    void OnDisable() override;
    /// The row hurts through its thorns, never by itself.
    void OnTriggerEnter(engine::Collider& /*other*/) override {}

private:
    engine::Routine Grow();
    /// A thorn of this row at `at`, armed with the row's damage.
    engine::Object* RaiseThorn(glm::vec2 at);

    engine::RoutineId growRoutine_;
};

class CLurkerEntsThorn : public CBaseEnemyEffect {
public:
    static void Describe(engine::Schema<CLurkerEntsThorn>& schema);

    /// The thorn has risen: from now on it hurts. Called by its clip.
    void CheckObstacle();
    /// Back to the effect pool, unless it has already gone.
    void PushEffect() override;

    /// Risen and able to hurt.
    bool bIsObstacleCheck = false;

protected:
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

class CEntsThornEffect : public CDangerEffect {
public:
    static void Describe(engine::Schema<CEntsThornEffect>& schema);
    static constexpr const char* kPoolName = "FX_Thorn";

    /// The damage of its one hit; the distance is not used.
    void SetDamage(float fDamage, float distance) override;
    /// The thorn's sound at the strike; called by its clip.
    void PlayVineSound();

    /// The hit area, opened by the clip at the strike.
    engine::Handle<engine::Collider> warningCollider;
    /// The thorn's picture, shown by the clip at the strike.
    engine::Handle<engine::Object> thorn;

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace enemies
