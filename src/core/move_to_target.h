#pragma once
// The reward sparkles that fly to the lobby's gold or crystal counter: thirty particles of the first
// child's system, each leaving half a second after Set and 0.03 s after the one before, flying for 0.7 s
// in real time to the counter, then parked out of view. After the last one lands the effect hides itself.
//
// The counters are found by name below the lobby's top bar ("UpperUI"): `goldTargetName` and
// `crystalTargetName`.

#include <array>
#include <memory>
#include <string>

#include "engine/content/schema.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {
class ParticleSystem;
class ParticleRenderer;
}  // namespace engine

namespace core {

class CMoveToTarget : public engine::Component {
public:
    static void Describe(engine::Schema<CMoveToTarget>& schema);

    static constexpr int kSparkles = 30;

    /// Type 0 flies to the gold counter, 1 to the crystal counter; `order` is the sparkles' sorting order.
    void Set(int type, int order);

    std::shared_ptr<const engine::Material> matGold;
    std::shared_ptr<const engine::Material> matCrystal;
    engine::Handle<engine::Object> target;
    engine::Handle<engine::Object> goldTarget;
    engine::Handle<engine::Object> crystalTarget;
    std::string goldTargetName = "Gold";
    std::string crystalTargetName = "Crystal";
    engine::Handle<engine::ParticleSystem> particle;
    engine::Handle<engine::ParticleRenderer> myRenderer;
    std::array<glm::vec3, kSparkles> pos{};

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fly(int index);
    glm::vec3 SparkleAt(int index) const;
    void MoveSparkle(int index, glm::vec3 position);
};

}  // namespace core
