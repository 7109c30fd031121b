/*
 * Builds tweens as records held by the world's TweenSystem and changes them through a chain of
 * options. Each factory has Make create the record and set its duration, then Fill gives it an end
 * value and the count of numbers it animates. The options look the record up again through the
 * tween's id and return the same tween, doing nothing when the record can't be had. Stopping and
 * completing are passed on to the system by id, target or owner.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <stdexcept>

#include "engine/log.h"

namespace engine {

using detail::TweenChannel;
using detail::TweenMotion;

TweenTarget::TweenTarget(Object& object) : world_(&object.GetWorld()), target_(&object) {}

// The world is left null at first because it is asked for only once the component is known to be
// on an object; otherwise the constructor throws.
TweenTarget::TweenTarget(Component& component) : world_(nullptr), target_(&component) {
    if (!component.HasObject()) {
        throw std::logic_error("a tween's component must be on an object: " + component.TypeName());
    }
    world_ = &component.GetWorld();
}

TweenSystem& TweenTarget::System() const {
    return world_->Get<TweenSystem>();
}

// Making tweens.

Tween Tween::Make(TweenTarget target, TweenChannel channel, TweenMotion motion, float seconds) {
    // The record is made at once, so the factories can go on to fill it in through Pending.
    TweenSystem& system = target.System();
    Tween tween(system.Create(target.Get(), channel, motion));
    // A negative duration becomes 0.
    tween.Pending()->duration = std::max(seconds, 0.0f);
    return tween;
}

// The size must match the target's channel, 3 for a position or scale and 1 for an angle or single
// axis, since SetFrom later checks start values against it. Without a start value, hasFrom is left
// as it was.
void Tween::Fill(detail::TweenProperty property, int size, std::optional<glm::vec4> from, glm::vec4 to) {
    detail::TweenRecord& record = *Pending();
    record.property = std::move(property);
    record.size = size;
    record.to = to;
    if (from) {
        record.from = *from;
        record.hasFrom = true;
    }
}

void Tween::SetShake(glm::vec4 strength, const ShakeStyle& style) {
    detail::TweenRecord& record = *Pending();
    record.strength = strength;
    record.shake = style;
}

Tween Tween::Move(Object& target, glm::vec3 to, float seconds) {
    Tween tween = Make(target, TweenChannel::Position, TweenMotion::Lerp, seconds);
    tween.Fill(std::monostate{}, 3, std::nullopt, detail::Widen(to));
    return tween;
}

Tween Tween::MoveLocal(Object& target, glm::vec3 to, float seconds) {
    Tween tween = Make(target, TweenChannel::LocalPosition, TweenMotion::Lerp, seconds);
    tween.Fill(std::monostate{}, 3, std::nullopt, detail::Widen(to));
    return tween;
}

Tween Tween::MoveAxis(Object& target, int axis, bool local, float to, float seconds) {
    // Only the channel tells world from local; the axis itself is stored after Fill, as Fill
    // doesn't take it.
    const auto channel = local ? TweenChannel::LocalPositionAxis : TweenChannel::PositionAxis;
    Tween tween = Make(target, channel, TweenMotion::Lerp, seconds);
    tween.Fill(std::monostate{}, 1, std::nullopt, detail::Widen(to));
    tween.Pending()->axis = axis;
    return tween;
}

Tween Tween::Scale(Object& target, glm::vec3 to, float seconds) {
    Tween tween = Make(target, TweenChannel::LocalScale, TweenMotion::Lerp, seconds);
    tween.Fill(std::monostate{}, 3, std::nullopt, detail::Widen(to));
    return tween;
}

Tween Tween::Rotate(Object& target, float degrees, float seconds) {
    Tween tween = Make(target, TweenChannel::Rotation, TweenMotion::Lerp, seconds);
    tween.Fill(std::monostate{}, 1, std::nullopt, detail::Widen(degrees));
    return tween;
}

Tween Tween::RotateLocal(Object& target, float degrees, float seconds) {
    Tween tween = Make(target, TweenChannel::LocalRotation, TweenMotion::Lerp, seconds);
    tween.Fill(std::monostate{}, 1, std::nullopt, detail::Widen(degrees));
    return tween;
}

Tween Tween::Jump(Object& target, glm::vec3 to, float height, int jumps, float seconds) {
    Tween tween = Make(target, TweenChannel::Position, TweenMotion::Jump, seconds);
    tween.Fill(std::monostate{}, 3, std::nullopt, detail::Widen(to));
    tween.Pending()->height = height;
    // At least one jump, so a count of 0 or less acts as 1.
    tween.Pending()->jumps = std::max(jumps, 1);
    return tween;
}

Tween Tween::ShakePosition(Object& target, float seconds, float strength, ShakeStyle style) {
    Tween tween = Make(target, TweenChannel::LocalPosition, TweenMotion::Shake, seconds);
    // A shake has no end value to reach, so zeros are stored; the size of 3 still describes the
    // local position it moves.
    tween.Fill(std::monostate{}, 3, std::nullopt, glm::vec4(0.0f));
    // The strength applies to x and y only; z gets none.
    tween.SetShake(glm::vec4(strength, strength, 0.0f, 0.0f), style);
    return tween;
}

Tween Tween::ShakeRotation(Object& target, float seconds, float degrees, ShakeStyle style) {
    Tween tween = Make(target, TweenChannel::LocalRotation, TweenMotion::Shake, seconds);
    tween.Fill(std::monostate{}, 1, std::nullopt, glm::vec4(0.0f));
    // An angle has one number, so the strength sits in x alone.
    tween.SetShake(glm::vec4(degrees, 0.0f, 0.0f, 0.0f), style);
    return tween;
}

// Stopping.

void Tween::Kill(TweenId id) {
    // The id carries a handle to its system, so no world is needed here, and an id whose system is
    // gone is ignored.
    if (TweenSystem* system = id.system.Get()) {
        system->Kill(id);
    }
}

void Tween::KillAll(TweenTarget target) {
    // Uses Find and checks the result, so a world without a tween system simply has nothing to
    // kill.
    if (TweenSystem* system = target.GetWorld().Find<TweenSystem>()) {
        system->KillAll(target.Get());
    }
}

void Tween::KillOwnedBy(TweenTarget owner) {
    if (TweenSystem* system = owner.GetWorld().Find<TweenSystem>()) {
        // Matches the owner given through Owner, not the thing being moved, which is what KillAll
        // goes by.
        system->KillOwned(owner.Get());
    }
}

void Tween::Complete(TweenId id) {
    if (TweenSystem* system = id.system.Get()) {
        system->Complete(id);
    }
}

void Tween::CompleteAll(TweenTarget target) {
    if (TweenSystem* system = target.GetWorld().Find<TweenSystem>()) {
        system->CompleteAll(target.Get());
    }
}

bool Tween::IsRunning(TweenId id) {
    const TweenSystem* system = id.system.Get();
    // False as well when the system itself is gone.
    return system != nullptr && system->IsRunning(id);
}

// Options.

detail::TweenRecord* Tween::Pending() const {
    TweenSystem* system = id_.system.Get();
    // Null when the system is gone or hands back no record for this id. Options must test for
    // that; the factories use the result directly because they have just created the record.
    return system == nullptr ? nullptr : system->Pending(id_);
}

Tween& Tween::Delay(double seconds) {
    if (auto* record = Pending()) {
        record->delay = std::max(seconds, 0.0);
    }
    return *this;
}

// The type is written engine::Ease because, inside Tween, plain Ease names this method.
Tween& Tween::Ease(engine::Ease ease) {
    if (auto* record = Pending()) {
        record->ease = ease;
    }
    return *this;
}

Tween& Tween::Unscaled(bool unscaled) {
    if (auto* record = Pending()) {
        record->unscaled = unscaled;
    }
    return *this;
}

Tween& Tween::Loops(int count, LoopMode mode) {
    if (auto* record = Pending()) {
        // Any negative count means forever, and 0 is raised to 1: -5 gives kForever, 0 gives 1 and
        // 3 gives 3.
        record->loops = count < 0 ? kForever : std::max(count, 1);
        record->loopMode = mode;
    }
    return *this;
}

Tween& Tween::SetFrom(glm::vec4 value, int size) {
    auto* record = Pending();
    if (record == nullptr) {
        return *this;
    }
    // A single number is accepted for a scale and spread evenly: From(0.5f) on a Scale tween
    // starts at 0.5 on x, y and z.
    if (size == 1 && record->size == 3 && record->channel == TweenChannel::LocalScale) {
        value = glm::vec4(value.x, value.x, value.x, 0.0f);
        size = 3;
    }
    // Must follow the widening above, or a single number for a scale would be refused. A
    // two-number start for Move is 2 against 3: it is logged and the record stays unchanged.
    if (size != record->size) {
        log::Error("a tween of {} numbers was given a start value of {}; it starts where its target is", record->size,
                   size);
        return *this;
    }
    record->from = value;
    record->hasFrom = true;
    return *this;
}

Tween& Tween::From(float value) {
    return SetFrom(detail::Widen(value), 1);
}

Tween& Tween::From(glm::vec2 value) {
    return SetFrom(detail::Widen(value), 2);
}

Tween& Tween::From(glm::vec3 value) {
    return SetFrom(detail::Widen(value), 3);
}

Tween& Tween::From(glm::vec4 value) {
    return SetFrom(value, 4);
}

Tween& Tween::Owner(TweenTarget owner) {
    if (auto* record = Pending()) {
        // Keeps the owner's address and notes in hasOwner that one was given; a second call
        // replaces the first.
        record->owner = &owner.Get();
        record->hasOwner = true;
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (auto* record = Pending()) {
        // Assigned, not added: one callback is kept for each event, and a later call replaces it.
        // OnUpdate and OnComplete work the same way.
        record->onStart = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto* record = Pending()) {
        record->onUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* record = Pending()) {
        record->onComplete = std::move(callback);
    }
    return *this;
}

}  // namespace engine
