#pragma once
// Tweens: a value changing smoothly over time.
//
//     Tween::Scale(badge, 1.0f, 0.2f).From(5.0f).Delay(index * 0.2).Unscaled().OnStart([this] { Ding(); });
//     Tween::Value(*this, 0.0f, 100.0f, 1.0f, [this](float v) { SetShown(v); }).Ease(Ease::Linear);
//     Tween::KillAll(badge);
//
// A tween waits out its delay, then takes its start value (the target's value at that moment, or the one
// given with From) and fires its start callback, changes the value every frame with an update callback, and
// lands exactly on its end value with a completion callback. It goes on while its target is hidden and ends
// silently once the target is destroyed. Options are set right after creation; an option given to a tween
// that has already started is ignored. Callbacks may start, kill and complete tweens, their own included.
// Facilities add one-line targets of their own on top of Property (a sprite's alpha, a material's float).

#include <concepts>
#include <functional>
#include <optional>
#include <type_traits>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tween/tween_system.h"

namespace engine {

/// What a tween acts on or belongs to: an object or a component. Its destruction ends the tween silently.
class TweenTarget {
public:
    TweenTarget(Object& object);        // NOLINT(google-explicit-constructor): call sites pass objects.
    TweenTarget(Component& component);  // NOLINT(google-explicit-constructor): and components.
    World& GetWorld() const { return *world_; }
    const Trackable& Get() const { return *target_; }
    TweenSystem& System() const;

private:
    World* world_;
    const Trackable* target_;
};

template <class T>
concept TweenValue =
    std::same_as<T, float> || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3> || std::same_as<T, glm::vec4>;
template <class T>
concept ShakeValue = std::same_as<T, float> || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3>;

class Tween {
public:
    // Transforms. Positions move in a straight line; rotations turn through the plain difference in degrees.
    static Tween Move(Object& target, glm::vec3 to, float seconds);
    static Tween MoveLocal(Object& target, glm::vec3 to, float seconds);
    static Tween MoveX(Object& target, float to, float seconds) { return MoveAxis(target, 0, false, to, seconds); }
    static Tween MoveY(Object& target, float to, float seconds) { return MoveAxis(target, 1, false, to, seconds); }
    static Tween MoveZ(Object& target, float to, float seconds) { return MoveAxis(target, 2, false, to, seconds); }
    static Tween MoveLocalX(Object& target, float to, float seconds) { return MoveAxis(target, 0, true, to, seconds); }
    static Tween MoveLocalY(Object& target, float to, float seconds) { return MoveAxis(target, 1, true, to, seconds); }
    static Tween MoveLocalZ(Object& target, float to, float seconds) { return MoveAxis(target, 2, true, to, seconds); }
    /// The local scale; a single number scales all three axes.
    static Tween Scale(Object& target, glm::vec3 to, float seconds);
    static Tween Scale(Object& target, float to, float seconds) { return Scale(target, glm::vec3(to), seconds); }
    static Tween Rotate(Object& target, float degrees, float seconds);
    static Tween RotateLocal(Object& target, float degrees, float seconds);
    /// Moves to a world position in `jumps` hops, each rising `height` above the straight path.
    static Tween Jump(Object& target, glm::vec3 to, float height, int jumps, float seconds);
    /// Shakes the local position by up to `strength` in x and y, settling back where it was.
    static Tween ShakePosition(Object& target, float seconds, float strength, ShakeStyle style = {});
    /// Shakes the local rotation by up to `degrees`, settling back where it was.
    static Tween ShakeRotation(Object& target, float seconds, float degrees, ShakeStyle style = {});

    /// A free value handed to `set` each frame; `owner` is what the setter belongs to.
    template <TweenValue T>
    static Tween Value(TweenTarget owner, T from, T to, float seconds,
                       std::type_identity_t<std::function<void(T)>> set) {
        Tween tween = Make(owner, detail::TweenChannel::Property, detail::TweenMotion::Lerp, seconds);
        tween.Fill(detail::TweenAccessor<T>{nullptr, std::move(set)}, detail::kSize<T>, detail::Widen(from),
                   detail::Widen(to));
        return tween;
    }
    /// A property of `target` read with `get` when the tween starts and written with `set`.
    template <TweenValue T>
    static Tween Property(TweenTarget target, std::type_identity_t<std::function<T()>> get,
                          std::type_identity_t<std::function<void(T)>> set, T to, float seconds) {
        Tween tween = Make(target, detail::TweenChannel::Property, detail::TweenMotion::Lerp, seconds);
        tween.Fill(detail::TweenAccessor<T>{std::move(get), std::move(set)}, detail::kSize<T>, std::nullopt,
                   detail::Widen(to));
        return tween;
    }
    /// Shakes a property (a UI element's anchored position, say) by up to `strength` along x and y.
    template <ShakeValue T>
    static Tween Shake(TweenTarget target, std::type_identity_t<std::function<T()>> get,
                       std::type_identity_t<std::function<void(T)>> set, float seconds, float strength,
                       ShakeStyle style = {}) {
        Tween tween = Make(target, detail::TweenChannel::Property, detail::TweenMotion::Shake, seconds);
        tween.Fill(detail::TweenAccessor<T>{std::move(get), std::move(set)}, detail::kSize<T>, std::nullopt,
                   glm::vec4(0.0f));
        const float across = std::is_same_v<T, float> ? 0.0f : strength;
        tween.SetShake(glm::vec4(strength, across, 0.0f, 0.0f), style);
        return tween;
    }

    /// Stops a tween where it is; nothing fires. A stale or empty id does nothing.
    static void Kill(TweenId id);
    static void KillAll(TweenTarget target);
    /// Stops every tween made with this owner, whatever it acts on (a child's fade, a material's glow).
    static void KillOwnedBy(TweenTarget owner);
    /// Lands a tween on its end value at once, also during its delay; its update and completion callbacks
    /// fire once. During the delay its start callback never fires.
    static void Complete(TweenId id);
    static void CompleteAll(TweenTarget target);
    /// Waiting for its delay or running.
    static bool IsRunning(TweenId id);

    // Options.
    /// Seconds before the tween takes its start value and begins; on the tween's own clock.
    Tween& Delay(double seconds);
    Tween& Ease(engine::Ease ease);
    /// Runs on real time: it goes on while the game is paused or slowed.
    Tween& Unscaled(bool unscaled = true);
    /// Plays `count` times in all (kForever: until killed). Completing a tween that loops forever lands on
    /// the end value.
    Tween& Loops(int count, LoopMode mode = LoopMode::Restart);
    /// Starts from this value instead of the target's value when the delay ends. A single number for a
    /// scale means all three axes.
    Tween& From(float value);
    Tween& From(glm::vec2 value);
    Tween& From(glm::vec3 value);
    Tween& From(glm::vec4 value);
    /// Also ends silently when `owner` is destroyed: the component whose callbacks these are.
    Tween& Owner(TweenTarget owner);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    TweenId Id() const { return id_; }
    operator TweenId() const { return id_; }  // NOLINT(google-explicit-constructor): a tween is its id.

private:
    explicit Tween(TweenId id) : id_(id) {}
    static Tween Make(TweenTarget target, detail::TweenChannel channel, detail::TweenMotion motion, float seconds);
    static Tween MoveAxis(Object& target, int axis, bool local, float to, float seconds);
    detail::TweenRecord* Pending() const;
    void Fill(detail::TweenProperty property, int size, std::optional<glm::vec4> from, glm::vec4 to);
    void SetShake(glm::vec4 strength, const ShakeStyle& style);
    Tween& SetFrom(glm::vec4 value, int size);

    TweenId id_;
};

}  // namespace engine
