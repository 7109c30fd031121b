/*
 * Advances tweens held in reusable records, addressed by a slot index and a generation that
 * changes when a tween ends. Each frame Tweens steps the records in creation order: a waiting one
 * goes through Begin once its delay is over, a running one has the result of ValueAt written to
 * its target, and the last value goes through Finish. Ended tweens are marked retired at once, but
 * their slots stay in order_ until Compact runs after the loop, because callbacks can create, kill
 * or complete tweens in the middle of it.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/object.h"

namespace engine {
namespace {

// Frame times add up in double precision; a tween that should end on a frame must not miss it by a rounding.
constexpr double kTimeSlack = 1e-9;

}  // namespace

TweenSystem::TweenSystem(World& world) : time_(world.GetTime()), random_(world.CosmeticRandom()) {}

TweenSystem::~TweenSystem() = default;

TweenId TweenSystem::Create(const Trackable& target, detail::TweenChannel channel, detail::TweenMotion motion) {
    std::uint32_t index;
    if (free_.empty()) {
        index = static_cast<std::uint32_t>(records_.size());
        records_.push_back(std::make_unique<Record>());
    } else {
        index = free_.back();
        free_.pop_back();
    }
    Record& record = *records_[index];
    const std::uint32_t generation = record.generation;
    record = Record{};
    // The reset above puts the generation back to 1, which would let old ids of this slot match
    // again, so the saved one is restored.
    record.generation = generation;
    record.state = Record::State::Waiting;
    record.channel = channel;
    record.motion = motion;
    record.target = &target;
    // Both clocks are stamped because Unscaled may be chosen after creation; StartTime then picks
    // the matching one.
    record.createdScaled = time_.Scaled();
    record.createdReal = time_.Real();
    order_.push_back(index);
    return TweenId{this, index, generation};
}

TweenSystem::Record* TweenSystem::Find(TweenId id) const {
    if (id.system.Get() != this || id.index >= records_.size()) {
        return nullptr;
    }
    Record* record = records_[id.index].get();
    return Live(*record, id.generation) ? record : nullptr;
}

detail::TweenRecord* TweenSystem::Pending(TweenId id) {
    Record* record = Find(id);
    return record != nullptr && record->state == Record::State::Waiting ? record : nullptr;
}

bool TweenSystem::IsRunning(TweenId id) const {
    const Record* record = Find(id);
    return record != nullptr && TargetsAlive(*record);
}

int TweenSystem::Count() const {
    int count = 0;
    for (const std::uint32_t index : order_) {
        const Record& record = *records_[index];
        count += record.state != Record::State::Retired && TargetsAlive(record) ? 1 : 0;
    }
    return count;
}

// hasOwner tells a tween that was never given an owner from one whose owner is gone; the handle is
// empty in both cases.
bool TweenSystem::TargetsAlive(const Record& record) const {
    return record.target && (!record.hasOwner || record.owner);
}

double TweenSystem::Now(const Record& record) const {
    return record.unscaled ? time_.Real() : time_.Scaled();
}

// Counted from creation, not from the frame that notices the end of the delay, so a late frame
// loses no time: created at 10.0 with a delay of 0.2 and first stepped at 10.25, a tween is
// already 0.05 seconds in.
double TweenSystem::StartTime(const Record& record) const {
    return (record.unscaled ? record.createdReal : record.createdScaled) + record.delay;
}

// The frame.

void TweenSystem::Tweens() {
    // Tweens made by callbacks during this loop join it at once, so a chain of tweens loses no frame.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        Step(order_[i]);
    }
    // Removing slots inside the loop would shift order_ under the index and skip tweens.
    Compact();
}

void TweenSystem::Step(std::uint32_t index) {
    Record& record = *records_[index];
    if (record.state != Record::State::Waiting && record.state != Record::State::Running) {
        return;
    }
    if (!TargetsAlive(record)) {
        Retire(record);
        return;
    }
    // Taken before callbacks run: a different number afterwards shows that the tween ended during
    // the call.
    const std::uint32_t generation = record.generation;
    const double now = Now(record);
    if (record.state == Record::State::Waiting) {
        if (now + kTimeSlack < StartTime(record)) {
            return;
        }
        Begin(record);
        if (record.onStart) {
            record.onStart();
        }
        // The start callback may have killed the tween, completed it or destroyed its target; in
        // each case there is nothing left to advance.
        if (!Live(record, generation) || record.state != Record::State::Running || !TargetsAlive(record)) {
            return;
        }
    }
    // The delay may end a rounding early: that moment is the start, not a little before it.
    Advance(record, std::max(now - StartTime(record), 0.0));
}

void TweenSystem::Begin(Record& record) {
    if (record.motion == detail::TweenMotion::Shake) {
        record.seed = (static_cast<std::uint64_t>(random_.Next()) << 32u) | random_.Next();
        record.swings = ShakeSwings(record.shake, record.duration);
    }
    // A start value given beforehand wins and the target isn't read. Otherwise the read happens
    // now, so changes made to the target during the delay count.
    if (!record.hasFrom) {
        record.from = Read(record);
        record.hasFrom = true;
    }
    record.state = Record::State::Running;
}

// Turns elapsed time into a share of the current loop. With a duration of 0.5, three yoyo loops
// and 0.7 elapsed, the total is 1.5, the loop is 1 and the share 0.4; loop 1 is odd, so progress
// becomes 0.6.
void TweenSystem::Advance(Record& record, double elapsed) {
    const double duration = record.duration;
    const double total = record.loops == kForever ? std::numeric_limits<double>::infinity() : duration * record.loops;
    if (elapsed + kTimeSlack >= total) {
        Finish(record);
        return;
    }
    float progress = 1.0f;
    // A zero duration gets this far only when looping forever, as a finite count has a total of
    // zero and finishes above. Progress then stays at 1.
    if (duration > 0.0) {
        const double loop = std::floor(elapsed / duration);
        progress = std::clamp(static_cast<float>((elapsed - loop * duration) / duration), 0.0f, 1.0f);
        if (record.loopMode == LoopMode::Yoyo && std::fmod(loop, 2.0) == 1.0) {
            progress = 1.0f - progress;
        }
    }
    const std::uint32_t generation = record.generation;
    Write(record, ValueAt(record, progress));
    if (Live(record, generation) && record.onUpdate) {
        record.onUpdate();
    }
}

// Writes the final value directly rather than through ValueAt. The Finishing state keeps a
// Complete call made by the setter or the update callback from entering here a second time.
void TweenSystem::Finish(Record& record) {
    const std::uint32_t generation = record.generation;
    record.state = Record::State::Finishing;
    // A yoyo that plays an even number of loops comes home to where it began; a shake always does.
    const bool home = record.motion == detail::TweenMotion::Shake ||
                      (record.loopMode == LoopMode::Yoyo && record.loops != kForever && record.loops % 2 == 0);
    Write(record, home ? record.from : record.to);
    if (Live(record, generation) && record.onUpdate) {
        record.onUpdate();
    }
    if (!Live(record, generation)) {
        return;  // Killed by its own update callback: nothing more fires.
    }
    // Retired first, so the completion callback already sees its own tween as over. The slot isn't
    // free yet, so a tween started there can't take over this record while its callback is
    // running.
    Retire(record);
    if (!TargetsAlive(record)) {
        return;  // The update callback destroyed the target.
    }
    if (record.onComplete) {
        record.onComplete();
    }
}

// The new generation makes outstanding ids stale at once. Zero is skipped on overflow because an
// id with generation 0 counts as empty.
void TweenSystem::Retire(Record& record) {
    record.state = Record::State::Retired;
    if (++record.generation == 0) {
        record.generation = 1;
    }
}

// Retired records keep their callbacks until this point, because one of them may be the very
// function that ended the tween, and a function must not be destroyed while it runs.
void TweenSystem::Compact() {
    std::erase_if(order_, [this](std::uint32_t index) {
        Record& record = *records_[index];
        if (record.state != Record::State::Retired) {
            return false;
        }
        // Let go of what the callbacks hold now, not when the record is next used.
        record.onStart = nullptr;
        record.onUpdate = nullptr;
        record.onComplete = nullptr;
        record.property = std::monostate{};
        record.state = Record::State::Free;
        free_.push_back(index);
        return true;
    });
}

// Killing and completing.

void TweenSystem::Kill(TweenId id) {
    if (Record* record = Find(id)) {
        Retire(*record);
    }
}

void TweenSystem::KillAll(const Trackable& target) {
    for (const std::uint32_t index : order_) {
        Record& record = *records_[index];
        if (record.state != Record::State::Retired && record.target.Get() == &target) {
            Retire(record);
        }
    }
}

void TweenSystem::KillOwned(const Trackable& owner) {
    for (const std::uint32_t index : order_) {
        Record& record = *records_[index];
        if (record.state != Record::State::Retired && record.hasOwner && record.owner.Get() == &owner) {
            Retire(record);
        }
    }
}

void TweenSystem::Complete(TweenId id) {
    Record* record = Find(id);
    if (record == nullptr || record->state == Record::State::Finishing) {
        return;
    }
    if (!TargetsAlive(*record)) {
        Retire(*record);
        return;
    }
    // Finish writes the start value for a shake or an even yoyo, so one must exist even if the
    // delay never ended.
    if (record->state == Record::State::Waiting) {
        Begin(*record);
    }
    Finish(*record);
}

void TweenSystem::CompleteAll(const Trackable& target) {
    // Only the tweens there are now: completion callbacks may start new ones on the same target.
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = order_[i];
        const Record& record = *records_[index];
        if (record.state != Record::State::Retired && record.target.Get() == &target) {
            Complete(TweenId{this, index, record.generation});
        }
    }
}

void TweenSystem::Shutdown() {
    order_.clear();
    free_.clear();
    records_.clear();
}

// Values.

glm::vec4 TweenSystem::Read(const Record& record) const {
    using detail::TweenChannel;
    if (record.channel == TweenChannel::Property) {
        return std::visit(
            [](const auto& accessor) -> glm::vec4 {
                if constexpr (std::is_same_v<std::decay_t<decltype(accessor)>, std::monostate>) {
                    return glm::vec4(0.0f);
                } else {
                    return accessor.get ? detail::Widen(accessor.get()) : glm::vec4(0.0f);
                }
            },
            record.property);
    }
    // The remaining channels need an Object as target; the cast is unchecked, so a component
    // created with one of them would be misread.
    const auto* object = static_cast<const Object*>(record.target.Get());
    switch (record.channel) {
        case TweenChannel::Position:
            return detail::Widen(object->Position());
        case TweenChannel::LocalPosition:
            return detail::Widen(object->LocalPosition());
        case TweenChannel::PositionAxis:
            return detail::Widen(object->Position()[record.axis]);
        case TweenChannel::LocalPositionAxis:
            return detail::Widen(object->LocalPosition()[record.axis]);
        case TweenChannel::LocalScale:
            return detail::Widen(object->LocalScale());
        case TweenChannel::Rotation:
            return detail::Widen(object->Rotation());
        case TweenChannel::LocalRotation:
            return detail::Widen(object->LocalRotation());
        case TweenChannel::Property:
            break;
    }
    return glm::vec4(0.0f);
}

void TweenSystem::Write(Record& record, glm::vec4 value) {
    using detail::TweenChannel;
    if (record.channel == TweenChannel::Property) {
        std::visit(
            [value](auto& accessor) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(accessor)>, std::monostate>) {
                    using T = std::decay_t<decltype(accessor.get())>;
                    if (accessor.set) {
                        accessor.set(detail::Narrow<T>(value));
                    }
                }
            },
            record.property);
        return;
    }
    auto* object = static_cast<Object*>(record.target.Get());
    switch (record.channel) {
        case TweenChannel::Position:
            object->SetPosition(glm::vec3(value));
            break;
        case TweenChannel::LocalPosition:
            object->SetLocalPosition(glm::vec3(value));
            break;
        case TweenChannel::PositionAxis: {
            // The other two axes are read afresh for each write, so separate tweens on x and y of
            // one object don't undo each other.
            glm::vec3 position = object->Position();
            position[record.axis] = value.x;
            object->SetPosition(position);
            break;
        }
        case TweenChannel::LocalPositionAxis: {
            glm::vec3 position = object->LocalPosition();
            position[record.axis] = value.x;
            object->SetLocalPosition(position);
            break;
        }
        case TweenChannel::LocalScale:
            object->SetLocalScale(glm::vec3(value));
            break;
        case TweenChannel::Rotation:
            object->SetRotation(value.x);
            break;
        case TweenChannel::LocalRotation:
            object->SetLocalRotation(value.x);
            break;
        case TweenChannel::Property:
            break;
    }
}

glm::vec4 TweenSystem::ValueAt(const Record& record, float progress) const {
    if (record.motion == detail::TweenMotion::Shake) {
        const bool oneAxis = record.strength.y == 0.0f;
        const glm::vec2 offset = ShakeOffset(record.seed, record.swings, record.shake, oneAxis, progress);
        return record.from + glm::vec4(offset.x * record.strength.x, offset.y * record.strength.y, 0.0f, 0.0f);
    }
    const float eased = ApplyEase(record.ease, progress);
    // Weighting both ends gives exactly the end value at an eased 1, which adding a scaled
    // difference could miss by a rounding.
    glm::vec4 value = record.from * (1.0f - eased) + record.to * eased;
    if (record.motion == detail::TweenMotion::Jump) {
        // The arcs follow time itself, so each hop is symmetric whatever the ease of the way along.
        const float hops = progress * static_cast<float>(record.jumps);
        // The factor 4 makes the parabola peak at 1 halfway through a hop. With two jumps and
        // progress 0.25, hops is 0.5 and the lift is the full height; at progress 1 it is zero.
        const float within = hops - std::floor(hops);
        value.y += record.height * 4.0f * within * (1.0f - within);
    }
    return value;
}

}  // namespace engine
