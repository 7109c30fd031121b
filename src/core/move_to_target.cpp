/*
 * Flies the particles of a pooled effect to a counter, one tween for each index. OnEnable looks
 * the counters up, so it has to run before Set, which picks the counter and material, plays the
 * system and starts the tweens. Each tween reads its start through SparkleAt and writes through
 * MoveSparkle. The last one to finish hands the object back to the effect pool.
 */
#include "core/move_to_target.h"

#include "core/effect_manager.h"

#include "engine/particles/particle_system.h"
#include "engine/render/particle_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"

namespace core {
namespace {
constexpr double kWait = 0.5;
constexpr double kStagger = 0.03;
constexpr float kFlight = 0.7f;
const glm::vec3 kParked{10.0f, 10.0f, 0.0f};
}  // namespace

void CMoveToTarget::Describe(engine::Schema<CMoveToTarget>& schema) {
    schema.Field("matGold", &CMoveToTarget::matGold);
    schema.Field("matCrystal", &CMoveToTarget::matCrystal);
    schema.Field("goldTargetName", &CMoveToTarget::goldTargetName);
    schema.Field("crystalTargetName", &CMoveToTarget::crystalTargetName);
}

void CMoveToTarget::OnCreate() {
    engine::Object& self = GetObject();
    if (engine::Object* first = self.Child(0)) {
        particle = first->Get<engine::ParticleSystem>();
        myRenderer = first->Get<engine::ParticleRenderer>();
    }
    // Named after its template, as its pool is.
    const std::string& name = self.Name();
    // A name such as "Reward(Clone)" becomes "Reward"; PushEffect is later given this shortened
    // name.
    if (std::size_t cut = name.find('('); cut != std::string::npos) {
        self.SetName(name.substr(0, cut));
    }
}

void CMoveToTarget::OnEnable() {
    engine::Object* bar = GetWorld().FindActive("UpperUI");
    goldTarget = bar == nullptr ? nullptr : bar->FindInSubtree(goldTargetName, false);
    crystalTarget = bar == nullptr ? nullptr : bar->FindInSubtree(crystalTargetName, false);
}

void CMoveToTarget::OnDisable() {
    target.Reset();
    // The object is reused, so the order given to Set must not carry over to the next showing.
    if (myRenderer) {
        myRenderer->SetSortingOrder(0);
    }
}

void CMoveToTarget::Set(int type, int order) {
    // Any type other than 0 takes the crystal counter, and the material below follows the same
    // rule.
    target = type == 0 ? goldTarget : crystalTarget;
    if (myRenderer) {
        myRenderer->material = type == 0 ? matGold : matCrystal;
        myRenderer->SetSortingOrder(order);
    }
    if (particle) {
        particle->Play();
    }
    for (int i = 0; i < kSparkles; ++i) {
        Fly(i);
    }
}

glm::vec3 CMoveToTarget::SparkleAt(int index) const {
    const auto& sparkles = particle->Particles();
    // The system may hold fewer particles than kSparkles; an index beyond them reads as parked
    // instead of running past the end.
    return index < static_cast<int>(sparkles.size()) ? sparkles[static_cast<std::size_t>(index)].position : kParked;
}

void CMoveToTarget::MoveSparkle(int index, glm::vec3 position) {
    // Stored even without a particle system, because the tween's getter falls back to this array
    // then.
    pos[static_cast<std::size_t>(index)] = position;
    if (!particle) {
        return;
    }
    auto& sparkles = particle->Particles();
    if (index < static_cast<int>(sparkles.size())) {
        sparkles[static_cast<std::size_t>(index)].position = position;
    }
}

void CMoveToTarget::Fly(int index) {
    // The counter's place relative to this effect, a little short of its middle, where the number is.
    const engine::Object* goal = target.Get();
    // With the counter at x 4 and the effect at x 1, the goal is 4 - 1 - 0.5 = 2.5.
    const glm::vec3 to = goal == nullptr ? GetObject().Position()
                                         : goal->Position() - GetObject().Position() - glm::vec3(0.5f, 0.0f, 0.0f);
    engine::Tween tween = engine::Tween::Property<glm::vec3>(
        *this, [this, index] { return particle ? SparkleAt(index) : pos[static_cast<std::size_t>(index)]; },
        [this, index](glm::vec3 p) { MoveSparkle(index, p); }, to, kFlight);
    // Index 0 leaves at 0.5 s; index 29 leaves at 0.5 + 0.87 = 1.37 s and lands at 2.07 s.
    tween.Delay(kWait + kStagger * index).Unscaled().Ease(engine::Ease::Linear);
    tween.OnComplete([this, index] {
        MoveSparkle(index, kParked);
        // All flights last equally long and start in index order, so the highest index lands last
        // and the effect is pushed once per Set.
        if (index == kSparkles - 1) {
            // Back to the effect pool under its name, for the next reward.
            CEffectManager::Instance(GetWorld()).PushEffect(GetObject(), GetObject().Name());
        }
    });
}

}  // namespace core
