#pragma once
// Animation clips and state machines, as loaded from their files (see docs/content.md).
//
// A clip keys properties of the animated object and its children by path: position, rotation, scale,
// the active flag of objects, the enabled flag of components, and properties that components declare
// (a sprite's colour or image). Numbers and vectors blend between keys; flags, whole numbers and
// resources step. Events call operations by name at set times.

#include <memory>
#include <string>
#include <vector>

#include "engine/content/schema.h"

namespace engine {

class Resources;

enum class TrackTarget { Position, PositionX, PositionY, Rotation, Scale, ScaleX, ScaleY, Active, Enabled, Property };

struct Keyframe {
    float time = 0.0f;
    AnimatedValue value;
};

struct Track {
    std::string path;       // "" is the animated object itself
    std::string component;  // for Enabled and Property tracks
    std::string property;
    TrackTarget target = TrackTarget::Position;
    std::vector<Keyframe> keys;
    /// The value at a time of the clip.
    AnimatedValue Sample(float time) const;
};

struct ClipEvent {
    float time = 0.0f;
    std::string component;  // may be empty: the first component of the object that has the operation
    std::string operation;
    OperationArgument argument;
};

struct Clip {
    std::string path;
    float length = 0.0f;
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<ClipEvent> events;  // by time
};

struct AnimatorParameter {
    enum class Kind { Bool, Int, Float };
    std::string name;
    Kind kind = Kind::Bool;
    float initial = 0.0f;  // all three kinds are kept as a float
};

struct Condition {
    enum class Op { Equal, NotEqual, Greater, Less, GreaterEqual, LessEqual };
    int parameter = 0;
    Op op = Op::Equal;
    float value = 0.0f;
};

struct AnimatorState {
    std::string name;
    /// One clip, or a choice by parameter: the choice whose threshold is nearest the parameter's value.
    std::shared_ptr<const Clip> clip;
    int choiceParameter = -1;
    std::vector<std::pair<float, std::shared_ptr<const Clip>>> choices;
    float speed = 1.0f;
    int speedParameter = -1;
};

struct AnimatorTransition {
    int from = -1;  // -1: from any state (but never into the state it is in)
    int to = 0;
    std::vector<Condition> when;
    bool atEnd = false;  // also waits for the clip to reach its end
};

struct AnimatorController {
    std::string path;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int start = 0;
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
};

/// Registers the "clip" (Clips/...) and "animator" (Animators/...) resource kinds.
void AddAnimationResources(Resources& resources, const ComponentRegistry& registry);

template <>
struct ResourceKindOf<Clip> {
    static const char* Kind() { return "clip"; }
};
template <>
struct ResourceKindOf<AnimatorController> {
    static const char* Kind() { return "animator"; }
};

}  // namespace engine
