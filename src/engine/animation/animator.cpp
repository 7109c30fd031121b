/*
 * Runs each animator's state machine frame by frame. AnimationSystem::Animate calls Step, which
 * tries the condition transitions, advances the clip time, fires the events passed on the way,
 * tries the end transitions and last writes the sampled tracks. Enter is the way into a state and
 * fires and applies time 0 itself. Bind keeps for each track its target and the value found there,
 * and Reset writes these values back. Events call into other components, which may hide the object
 * or change the state, so Step and Enter check after firing that their state still stands.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/resources.h"
#include "engine/log.h"

namespace engine {

// The system.

void AnimationSystem::Add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) {
        animators_.push_back(&animator);
    }
}

// Leaves a null in the slot, since an event fired inside Animate may destroy an animator while the
// vector is being walked. Erasing would shift the later entries down and one of them would miss
// its step; Animate drops the nulls after its walk.
void AnimationSystem::Remove(Animator& animator) {
    auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it != animators_.end()) {
        *it = nullptr;
    }
}

// The size is read anew on each turn, so an animator that an event adds during the walk is stepped
// in the same frame.
void AnimationSystem::Animate() {
    const float scaled = world_.GetTime().Delta();
    const float real = world_.GetTime().RealDelta();
    // Events may create or remove animators: walk by index and tidy up afterwards.
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        if (Animator* animator = animators_[i]; animator != nullptr && animator->IsLive()) {
            animator->Step(scaled, real);
        }
    }
    std::erase(animators_, nullptr);
}

// The animator.

void Animator::Describe(Schema<Animator>& schema) {
    schema.Field("controller", &Animator::controller_);
    schema.Field("speed", &Animator::speed);
    schema.Field("unscaled", &Animator::unscaled);
}

// The system holds raw pointers, so the entry must go before the memory does. While the world
// shuts down System() gives null and the list is left alone.
Animator::~Animator() {
    if (registered_) {
        if (AnimationSystem* system = System()) {
            system->Remove(*this);
        }
    }
}

AnimationSystem* Animator::System() const {
    return HasObject() && !GetWorld().IsShuttingDown() ? GetWorld().Find<AnimationSystem>() : nullptr;
}

// The first Reset must run while the old controller is still held: bindings point into the tracks
// of its clips, and writing the originals back reads them. The second fills parameters_ from the
// new controller. A null controller enters state -1, which plays nothing.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    Reset();
    controller_ = std::move(controller);
    Reset();
    if (IsLive()) {
        Enter(controller_ ? controller_->start : -1);
    }
}

void Animator::OnCreate() {
    if (AnimationSystem* system = System()) {
        system->Add(*this);
        registered_ = true;
    }
    Reset();
}

void Animator::OnEnable() {
    // A state already entered is kept; start is entered only when none is set, as after Reset.
    if (controller_ && state_ < 0) {
        Enter(controller_->start);
    }
}

void Animator::OnDisable() {
    Reset();
}

bool Animator::Writable() const {
    return HasObject() && GetObject().ActiveInHierarchy() && IsCreated();
}

// The reverse order matters where tracks overlap without being the same property. Say "position"
// is bound at (1, 2) and moves the object to (5, 2), then "position.x" is bound and takes 5 as its
// original. Undoing writes x = 5 first and (1, 2) last; the other order would leave x at 5.
void Animator::Reset() {
    // Put back everything a clip changed, last bound first.
    for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it) {
        if (it->resolved) {
            WriteValue(*it, it->original);
        }
    }
    bindings_.clear();
    parameters_.clear();
    if (controller_) {
        for (const auto& parameter : controller_->parameters) {
            parameters_.push_back(parameter.initial);
        }
    }
    state_ = -1;
    time_ = 0.0f;
    playing_ = nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    SetFloat(name, value ? 1.0f : 0.0f);
}
// Every parameter is stored as a float, so whole numbers are exact up to 16,777,216 either way.
void Animator::SetInt(std::string_view name, int value) {
    SetFloat(name, static_cast<float>(value));
}

void Animator::SetFloat(std::string_view name, float value) {
    if (!controller_ || !Writable()) {
        return;
    }
    const int index = controller_->FindParameter(name);
    if (index >= 0) {
        parameters_[static_cast<std::size_t>(index)] = value;
    }
}

float Animator::GetFloat(std::string_view name) const {
    if (!controller_) {
        return 0.0f;
    }
    const int index = controller_->FindParameter(name);
    // The size check covers a controller that is set before Reset has filled parameters_; the
    // answer is then 0.
    return index >= 0 && static_cast<std::size_t>(index) < parameters_.size()
               ? parameters_[static_cast<std::size_t>(index)]
               : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    return GetFloat(name) != 0.0f;
}
int Animator::GetInt(std::string_view name) const {
    // The cast cuts toward zero: 2.9 reads as 2 and -2.9 as -2.
    return static_cast<int>(GetFloat(name));
}

// Naming the current state restarts it, and its events at time 0 fire again. An unknown name
// leaves the current state running.
void Animator::Play(std::string_view state) {
    if (!controller_ || !Writable()) {
        return;
    }
    const int index = controller_->FindState(state);
    if (index >= 0) {
        Enter(index);
    }
}

const std::string& Animator::StateName() const {
    // The return type is a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    return controller_ && state_ >= 0 ? controller_->states[static_cast<std::size_t>(state_)].name : none;
}

float Animator::NormalizedTime() const {
    const Clip* clip = playing_;
    return clip != nullptr && clip->length > 0.0f ? time_ / clip->length : 0.0f;
}

// A fixed clip wins; otherwise the choice whose value lies nearest to the parameter is taken. With
// choices at 0, 1 and 2, a parameter of 1.4 picks 1; on a tie, such as 0.5, the one listed first
// wins. LoadController refuses a choice without a known parameter, so the index is valid here.
const Clip* Animator::CurrentClip() const {
    if (state_ < 0) {
        return nullptr;
    }
    const AnimatorState& state = controller_->states[static_cast<std::size_t>(state_)];
    if (state.clip) {
        return state.clip.get();
    }
    if (state.choices.empty()) {
        return nullptr;
    }
    const float value = parameters_[static_cast<std::size_t>(state.choiceParameter)];
    const auto& best = *std::min_element(state.choices.begin(), state.choices.end(), [value](auto& a, auto& b) {
        return std::fabs(a.first - value) < std::fabs(b.first - value);
    });
    return best.second.get();
}

// state_, time_ and playing_ are set before the events fire, because FireEvents compares against
// them to notice a change. Bindings stay: a property keyed only by the previous state's clip is
// not put back here, only by Reset.
void Animator::Enter(int state) {
    state_ = state;
    time_ = 0.0f;
    playing_ = CurrentClip();
    if (playing_ != nullptr) {
        FireEvents(*playing_, 0.0f, 0.0f, true);
        // An event at time 0 may already have led to another state, whose own Enter has applied
        // its pose; writing this one would overwrite it.
        if (IsLive() && state_ == state && playing_ != nullptr) {
            Apply(*playing_, 0.0f);
        }
    }
}

// Comparison is exact. That suits flags (0 or 1) and whole numbers; a computed fraction is better
// tested with a range.
bool Animator::Holds(const Condition& condition) const {
    const float value = parameters_[static_cast<std::size_t>(condition.parameter)];
    switch (condition.op) {
        case Condition::Op::Equal:
            return value == condition.value;
        case Condition::Op::NotEqual:
            return value != condition.value;
        case Condition::Op::Greater:
            return value > condition.value;
        case Condition::Op::Less:
            return value < condition.value;
        case Condition::Op::GreaterEqual:
            return value >= condition.value;
        case Condition::Op::LessEqual:
            return value <= condition.value;
    }
    return false;
}

// The order in the controller is the priority: the first transition whose conditions all hold is
// taken. An empty condition list holds, which lets an atEnd transition fire on the clip's end
// alone.
bool Animator::TryTransitions(bool atEnd) {
    for (const AnimatorTransition& transition : controller_->transitions) {
        // A negative `from` means any state but the target itself. Without that exception a
        // condition that stays true would re-enter the state each frame and hold it at time 0. A
        // transition that names its own state as `from` may still restart it.
        const bool fromHere = transition.from == state_ || (transition.from < 0 && transition.to != state_);
        if (!fromHere || transition.atEnd != atEnd) {
            continue;
        }
        if (std::all_of(transition.when.begin(), transition.when.end(), [this](auto& c) { return Holds(c); })) {
            Enter(transition.to);
            return true;
        }
    }
    return false;
}

// Fires the events between two times of one pass, in the clip's time order.
void Animator::FireEvents(const Clip& clip, float from, float to, bool includeFrom) {
    const ComponentRegistry* registry = System() != nullptr ? &System()->Registry() : nullptr;
    if (registry == nullptr) {
        return;
    }
    const int state = state_;
    for (const ClipEvent& event : clip.events) {
        // The window leaves out its start unless includeFrom is set, so that neighbouring steps
        // share no event: with steps 0.1 to 0.2 and 0.2 to 0.3, an event at 0.2 fires in the first
        // only. includeFrom serves the start of a pass, where no earlier step could have fired
        // time 0.
        const bool due = (includeFrom ? event.time >= from : event.time > from) && event.time <= to;
        if (!due) {
            continue;
        }
        Component* target = nullptr;
        for (const auto& component : GetObject().Components()) {
            const TypeInfo* info = registry->FindFor(*component);
            if (info == nullptr || !component->IsAlive()) {
                continue;
            }
            // An event that names a component goes to the first one of that type; one without a
            // name goes to the first component whose type has the operation. Only the animator's
            // own object is searched, not its children.
            const bool named = !event.component.empty() && info->name == event.component;
            const bool provides = event.component.empty() && info->FindOperation(event.operation) != nullptr;
            if (named || provides) {
                target = component.get();
                break;
            }
        }
        if (target == nullptr) {
            log::Error("{}: event at {} s: no component on \"{}\" has the operation \"{}\"", clip.path, event.time,
                       GetObject().Name(), event.operation);
        } else {
            CallOperation(*registry, *target, event.operation, event.argument);
        }
        // An event may hide its own object or change the state: the rest of this pass is gone.
        if (!IsLive() || state_ != state || playing_ != &clip) {
            return;
        }
    }
}

void Animator::Step(float scaledDelta, float realDelta) {
    if (!controller_ || state_ < 0) {
        return;
    }
    // Condition transitions come before time moves. A state entered here has applied its time 0
    // already and advances from the next frame on.
    if (TryTransitions(false)) {
        return;
    }
    const AnimatorState& state = controller_->states[static_cast<std::size_t>(state_)];
    // The factors multiply: speed 1.5, state speed 2 and a parameter of 0.5 give 1.5 clip seconds
    // per second. A parameter of 0 freezes the clip.
    float rate = speed * state.speed;
    if (state.speedParameter >= 0) {
        rate *= parameters_[static_cast<std::size_t>(state.speedParameter)];
    }
    const float delta = (unscaled ? realDelta : scaledDelta) * rate;
    // The clip is chosen anew each frame, so a changed choice parameter swaps it within the state
    // while time_ runs on. A state without a clip has no end, so its atEnd transitions are not
    // tried.
    const Clip* clip = CurrentClip();
    if (clip == nullptr) {
        return;
    }
    playing_ = clip;
    const int entered = state_;
    bool reachedEnd = false;
    float from = time_;
    time_ += delta;
    // A looping clip of length 0 must not enter the while below, which would never finish; it
    // takes the other branch and is at its end at once.
    if (clip->loop && clip->length > 0.0f) {
        // One turn per wrap, so a long frame skips no events. With length 1, from 0.9 and a delta
        // of 0.3, time_ is 1.2: events in (0.9, 1] fire, time_ becomes 0.2, then those in [0, 0.2]
        // fire. `from` ends at 0.2, so the call after the loop repeats nothing.
        while (time_ >= clip->length) {
            FireEvents(*clip, from, clip->length, false);
            if (!IsLive() || state_ != entered) {
                return;
            }
            time_ -= clip->length;
            from = 0.0f;
            reachedEnd = true;
            // The next pass starts at its time 0.
            FireEvents(*clip, 0.0f, std::min(time_, clip->length), true);
            if (!IsLive() || state_ != entered) {
                return;
            }
            from = std::min(time_, clip->length);
        }
        FireEvents(*clip, from, time_, false);
    } else {
        const float to = std::min(time_, clip->length);
        if (to > from || (to == clip->length && from < clip->length)) {
            FireEvents(*clip, from, to, false);
        }
        // Time stays at the end, so a finished clip fires no more events but counts as ended in
        // each later step.
        time_ = to;
        reachedEnd = time_ >= clip->length;
    }
    if (!IsLive() || state_ != entered) {
        return;
    }
    // A clip that does not loop tries its end transitions each frame once it is finished, so a
    // condition that comes true later still works. A looping clip tries them only in a frame that
    // wraps.
    if (reachedEnd && TryTransitions(true)) {
        return;
    }
    Apply(*clip, time_);
}

void Animator::Apply(const Clip& clip, float time) {
    for (const Track& track : clip.tracks) {
        if (Binding* binding = Bind(track)) {
            WriteValue(*binding, track.Sample(time));
        }
    }
}

// Finds or makes the binding of a track, known by its address. A failed lookup is stored too, so
// it is not repeated each frame; a child that appears later is found only after Reset has cleared
// the list. The returned pointer holds until the next binding is added.
Animator::Binding* Animator::Bind(const Track& track) {
    for (Binding& binding : bindings_) {
        if (binding.track == &track) {
            return binding.resolved ? &binding : nullptr;
        }
    }
    // Bind by what the track targets, so that two clips keying the same property share one original.
    Object* object = track.path.empty() ? &GetObject() : GetObject().Find(track.path);
    Binding binding{&track, Handle<Object>(object), {}, nullptr, {}, false};
    if (object != nullptr) {
        binding.resolved = true;
        if (!track.component.empty()) {
            const ComponentRegistry& registry = System()->Registry();
            Component* found = nullptr;
            for (const auto& component : object->Components()) {
                const TypeInfo* info = registry.FindFor(*component);
                if (info != nullptr && info->name == track.component) {
                    found = component.get();
                    binding.property = info->FindProperty(track.property);
                    break;
                }
            }
            binding.component = Handle<Component>(found);
            binding.resolved = found != nullptr;
        }
    }
    if (binding.resolved) {
        // The original is the value before any clip touched it, also when another track keyed it first.
        for (const Binding& other : bindings_) {
            // Example: a walk clip keys scale.x from an original of 1 and leaves it at 1.2. When
            // an attack clip binds scale.x, reading the object would give 1.2; the copy keeps 1.
            if (other.resolved && other.object == binding.object && other.track->target == track.target &&
                other.track->property == track.property && other.track->component == track.component) {
                binding.original = other.original;
                bindings_.push_back(binding);
                return &bindings_.back();
            }
        }
        binding.original = ReadValue(binding);
    }
    bindings_.push_back(binding);
    return binding.resolved ? &bindings_.back() : nullptr;
}

// The kind returned must be the one WriteValue expects for the same target, since Reset passes it
// straight back: a pair for position and scale, a bool for the flags.
AnimatedValue Animator::ReadValue(const Binding& binding) const {
    Object* object = binding.object.Get();
    if (object == nullptr) {
        return 0.0f;
    }
    const glm::vec3 position = object->LocalPosition();
    const glm::vec3 scale = object->LocalScale();
    switch (binding.track->target) {
        case TrackTarget::Position:
            return glm::vec2(position);
        case TrackTarget::PositionX:
            return position.x;
        case TrackTarget::PositionY:
            return position.y;
        case TrackTarget::Rotation:
            return object->LocalRotation();
        case TrackTarget::Scale:
            return glm::vec2(scale);
        case TrackTarget::ScaleX:
            return scale.x;
        case TrackTarget::ScaleY:
            return scale.y;
        case TrackTarget::Active:
            return object->ActiveSelf();
        case TrackTarget::Enabled: {
            Component* component = binding.component.Get();
            return component != nullptr && component->Enabled();
        }
        case TrackTarget::Property: {
            Component* component = binding.component.Get();
            return component != nullptr && binding.property != nullptr ? binding.property->get(*component)
                                                                       : AnimatedValue(0.0f);
        }
    }
    return 0.0f;
}

// Handles yield null once their target is gone, and the write is then skipped. Position and scale
// keep their z, which the tracks do not key.
void Animator::WriteValue(Binding& binding, const AnimatedValue& value) {
    Object* object = binding.object.Get();
    if (object == nullptr) {
        return;
    }
    glm::vec3 position = object->LocalPosition();
    glm::vec3 scale = object->LocalScale();
    auto number = [&value] { return std::holds_alternative<float>(value) ? std::get<float>(value) : 0.0f; };
    auto pair = [&value] {
        return std::holds_alternative<glm::vec2>(value) ? std::get<glm::vec2>(value) : glm::vec2(0);
    };
    switch (binding.track->target) {
        case TrackTarget::Position:
            object->SetLocalPosition({pair().x, pair().y, position.z});
            break;
        case TrackTarget::PositionX:
            position.x = number();
            object->SetLocalPosition(position);
            break;
        case TrackTarget::PositionY:
            position.y = number();
            object->SetLocalPosition(position);
            break;
        case TrackTarget::Rotation:
            object->SetLocalRotation(number());
            break;
        case TrackTarget::Scale:
            object->SetLocalScale({pair().x, pair().y, scale.z});
            break;
        case TrackTarget::ScaleX:
            scale.x = number();
            object->SetLocalScale(scale);
            break;
        case TrackTarget::ScaleY:
            scale.y = number();
            object->SetLocalScale(scale);
            break;
        case TrackTarget::Active:
            // The animator's own object is left alone: hiding it would run OnDisable and so Reset,
            // clearing bindings_ while Apply or Reset is still working through them.
            if (object != &GetObject()) {
                object->SetActive(std::get<bool>(value));
            }
            break;
        case TrackTarget::Enabled:
            if (Component* component = binding.component.Get()) {
                component->SetEnabled(std::get<bool>(value));
            }
            break;
        case TrackTarget::Property:
            if (Component* component = binding.component.Get(); component != nullptr && binding.property != nullptr) {
                binding.property->set(*component, value);
            }
            break;
    }
}

}  // namespace engine
