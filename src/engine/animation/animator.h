#pragma once
// The animator: plays an animation state machine on its object and the object's children.
//
// Game code sets parameters ("IsWalking", "AtkIdx"); transitions pick the state; the state's clip keys
// properties and calls operations at set times. Deactivation resets parameters, state and every property
// the animator has keyed, so a pooled object comes back as its template made it. Writes while the object
// is hidden are dropped; writes from an enable hook hold.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/scene/world.h"

namespace engine {

class Animator;

/// Steps every animator once a frame, after tweens.
class AnimationSystem : public Subsystem {
public:
    AnimationSystem(World& world, const ComponentRegistry& registry) : world_(world), registry_(registry) {}
    void Animate() override;
    void Shutdown() override { animators_.clear(); }
    const ComponentRegistry& Registry() const { return registry_; }
    void Add(Animator& animator);
    void Remove(Animator& animator);

private:
    World& world_;
    const ComponentRegistry& registry_;
    std::vector<Animator*> animators_;
};

class Animator : public Component {
public:
    static void Describe(Schema<Animator>& schema);
    ~Animator() override;

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

    // Parameters. Setting an unknown one does nothing.
    void SetBool(std::string_view name, bool value);
    void SetInt(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    bool GetBool(std::string_view name) const;
    int GetInt(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    /// Jumps to a state now, from its start.
    void Play(std::string_view state);
    const std::string& StateName() const;
    bool IsInState(std::string_view state) const { return StateName() == state; }
    /// Time in the current state's clip, 0 to 1 for one pass.
    float NormalizedTime() const;

    float speed = 1.0f;
    /// Runs on real time, also while play is paused or slowed.
    bool unscaled = false;

    // Used by the animation system.
    void Step(float scaledDelta, float realDelta);

private:
    struct Binding {
        const Track* track;
        Handle<Object> object;
        Handle<Component> component;
        const PropertyInfo* property = nullptr;
        AnimatedValue original;
        bool resolved = false;
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    bool Writable() const;
    void Reset();
    void Enter(int state);
    const Clip* CurrentClip() const;
    bool Holds(const Condition& condition) const;
    bool TryTransitions(bool atEnd);
    void FireEvents(const Clip& clip, float from, float to, bool includeFrom);
    void Apply(const Clip& clip, float time);
    Binding* Bind(const Track& track);
    void WriteValue(Binding& binding, const AnimatedValue& value);
    AnimatedValue ReadValue(const Binding& binding) const;
    AnimationSystem* System() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> parameters_;
    int state_ = -1;
    float time_ = 0.0f;
    const Clip* playing_ = nullptr;
    std::uint64_t passes_ = 0;
    std::vector<Binding> bindings_;
    bool registered_ = false;
};

}  // namespace engine
