#pragma once
// Ice spin: shards of ice circling the hero for the skill's duration. Each shard is a child with a trigger
// of its own; every enemy a shard touches is pushed away from the hero, slowed and hurt. An enemy that
// stays against a shard is hit once; it is hit again when it touches a shard anew.

#include <vector>

#include "core/effect.h"
#include "engine/content/schema.h"
#include "engine/scene/handle.h"

namespace engine {
class Object;
}

namespace skills {

class CIceSpin : public core::CEffect {
public:
    static void Describe(engine::Schema<CIceSpin>& schema);

    void Set(int skillcode) override;
    /// Puts the shards round the circle at `angle` radians: shard i of n a whole-degree share (360 div n)
    /// further on.
    void PlaceShards(float angle);

    // Template settings.
    /// Radians a second.
    float fSpinSpeed = 0.0f;
    float fRadius = 0.0f;
    float fSlowTime = 0.0f;
    /// The frost the slow shows under each enemy hit.
    engine::TemplateRef slowEffect;

    /// The shards, in child order.
    std::vector<engine::Handle<engine::Object>> childs;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine IceSpin();
};

}  // namespace skills
