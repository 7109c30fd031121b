#pragma once
// Runs the tweens of one world: a popup popping in, a number counting up, a fade, a white flash.
//
// The application installs one TweenSystem into its World, which calls Tweens() once a frame after routines
// and delayed calls. Game code makes tweens through engine::Tween (tween.h). The system keeps them in
// records that it reuses once they finish, so a running tween allocates nothing.
//
// A tween acts on a target (an object, or the component that owns a property) and ends silently, with no
// callback, once the target or its optional owner is destroyed; it goes on while they are hidden.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/world.h"
#include "engine/tween/ease.h"
#include "engine/tween/shake.h"

namespace engine {

class TweenSystem;

/// Restart plays each loop from the start value again; Yoyo plays every second loop backwards.
enum class LoopMode { Restart, Yoyo };
inline constexpr int kForever = -1;

/// Identifies a tween; killing or completing a stale one does nothing, also after its world is gone.
struct TweenId {
    Handle<TweenSystem> system;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
};

namespace detail {

// What a tween writes.
enum class TweenChannel : std::uint8_t {
    Position,
    LocalPosition,
    PositionAxis,
    LocalPositionAxis,
    LocalScale,
    Rotation,
    LocalRotation,
    Property,
};

// How it moves between its start and end values.
enum class TweenMotion : std::uint8_t { Lerp, Jump, Shake };

template <class T>
struct TweenAccessor {
    std::function<T()> get;  // Empty for a free value, which always has a start value.
    std::function<void(T)> set;
};
/// How many numbers a value has; values of any kind are kept in four floats, a float in x.
template <class T>
inline constexpr int kSize = sizeof(T) / sizeof(float);

template <class T>
glm::vec4 Widen(T value) {
    if constexpr (std::is_same_v<T, float>) {
        return glm::vec4(value, 0.0f, 0.0f, 0.0f);
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        return glm::vec4(value, 0.0f, 0.0f);
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        return glm::vec4(value, 0.0f);
    } else {
        return value;
    }
}

template <class T>
T Narrow(glm::vec4 value) {
    if constexpr (std::is_same_v<T, float>) {
        return value.x;
    } else {
        return T(value);
    }
}

using TweenProperty = std::variant<std::monostate, TweenAccessor<float>, TweenAccessor<glm::vec2>,
                                   TweenAccessor<glm::vec3>, TweenAccessor<glm::vec4>>;

struct TweenRecord {
    enum class State : std::uint8_t { Free, Waiting, Running, Finishing, Retired };

    std::uint32_t generation = 1;
    State state = State::Free;
    TweenChannel channel = TweenChannel::Property;
    TweenMotion motion = TweenMotion::Lerp;
    int axis = 0;
    Handle<Trackable> target;
    Handle<Trackable> owner;
    bool hasOwner = false;
    TweenProperty property;

    int size = 1;  // Numbers in the value: 1 for a float, 3 for a position.
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    bool hasFrom = false;

    float height = 0.0f;  // Jump: the top of each arc above the straight path.
    int jumps = 1;
    glm::vec4 strength{0.0f};  // Shake: the largest swing along each axis.
    ShakeStyle shake;
    int swings = 2;
    std::uint64_t seed = 0;

    float duration = 0.0f;
    double delay = 0.0;
    Ease ease = Ease::QuadOut;
    int loops = 1;
    LoopMode loopMode = LoopMode::Restart;
    bool unscaled = false;
    double createdScaled = 0.0;
    double createdReal = 0.0;

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
};

}  // namespace detail

class TweenSystem final : public Subsystem, public Trackable {
public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;

    /// Stops a tween where it is; nothing fires.
    void Kill(TweenId id);
    /// Stops every tween of the target where it is; nothing fires.
    void KillAll(const Trackable& target);
    /// Stops every tween given this owner (`Tween::Owner`) where it is; nothing fires.
    void KillOwned(const Trackable& owner);
    /// Puts a tween on its end value at once, also during its delay, and fires its update and completion
    /// callbacks once (not its start callback when the delay had not ended).
    void Complete(TweenId id);
    void CompleteAll(const Trackable& target);
    /// Waiting for its delay or running.
    bool IsRunning(TweenId id) const;
    /// How many tweens are waiting or running.
    int Count() const;

    // Used by engine::Tween.
    TweenId Create(const Trackable& target, detail::TweenChannel channel, detail::TweenMotion motion);
    /// The record of a tween that has not started yet, for setting its options; nullptr otherwise.
    detail::TweenRecord* Pending(TweenId id);

    void Tweens() override;
    void Shutdown() override;

private:
    using Record = detail::TweenRecord;

    Record* Find(TweenId id) const;
    bool TargetsAlive(const Record& record) const;
    static bool Live(const Record& record, std::uint32_t generation) { return record.generation == generation; }
    double Now(const Record& record) const;
    double StartTime(const Record& record) const;
    void Step(std::uint32_t index);
    void Begin(Record& record);
    void Advance(Record& record, double elapsed);
    void Finish(Record& record);
    void Retire(Record& record);
    glm::vec4 Read(const Record& record) const;
    void Write(Record& record, glm::vec4 value);
    glm::vec4 ValueAt(const Record& record, float progress) const;
    void Compact();

    Time& time_;
    Random& random_;
    std::vector<std::unique_ptr<Record>> records_;  // Records stay put while callbacks add more.
    std::vector<std::uint32_t> order_;              // Live and retired records, in the order they were made.
    std::vector<std::uint32_t> free_;
};

}  // namespace engine
