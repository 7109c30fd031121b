/*
 * Turns JSON files into clips and animator controllers, and samples tracks at a given time.
 * AddAnimationResources registers both loaders; LoadController in turn loads its clips through the
 * same Resources. Names are resolved while loading: components, properties and resources in
 * ClipReader, parameters and states to indices in LoadController, so that playback can index
 * without checking. The readers gather their errors and go on where they can, then the loader logs
 * them all and returns null, so a clip or controller with any recorded error is not handed out.
 */
#include "engine/animation/clip.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/resources.h"
#include "engine/content/json_source.h"
#include "engine/log.h"

namespace engine {

namespace {

// Works for numbers and vectors alike: from 2 to 6 at t = 0.25 gives 3.
template <class V>
V Lerp(const V& a, const V& b, float t) {
    return a + (b - a) * t;
}

// The case numbers are positions in the AnimatedValue variant, the same ones that ReadValue takes
// as `kind`. Keys of one track are read with one kind, so differing kinds are not expected; the
// earlier value then stands.
AnimatedValue Blend(const AnimatedValue& a, const AnimatedValue& b, float t) {
    if (a.index() != b.index()) {
        return a;
    }
    switch (a.index()) {
        case 0:
            return Lerp(std::get<float>(a), std::get<float>(b), t);
        case 1:
            return Lerp(std::get<glm::vec2>(a), std::get<glm::vec2>(b), t);
        case 2:
            return Lerp(std::get<glm::vec3>(a), std::get<glm::vec3>(b), t);
        case 3:
            return Lerp(std::get<glm::vec4>(a), std::get<glm::vec4>(b), t);
        default:
            return a;  // Flags, whole numbers and resources step.
    }
}

/// Reads one key value of the kind the track needs.
class ClipReader {
public:
    ClipReader(Resources& resources, const ComponentRegistry& registry, std::string file)
        : resources_(resources), registry_(registry), file_(std::move(file)) {}

    // Collects everything found wrong in the file, so one load reports all of it. Any entry makes
    // LoadClip refuse the clip.
    std::vector<std::string> errors;

    // `at` is the place inside the JSON, such as /tracks/0/keys/2/1 for the value of the third key
    // of the first track.
    void Fail(const std::string& at, const std::string& message) {
        errors.push_back(file_ + ": " + at + ": " + message);
    }

    // `kind` picks the alternative: 0 to 3 are one to four floats, 4 a flag, 5 a whole number,
    // anything above a resource of resourceKind. `out` is written only on success; on failure the
    // reason is already recorded.
    bool ReadValue(const Json& j, std::size_t kind, const std::string& resourceKind, AnimatedValue& out,
                   const std::string& at) {
        auto number = [&](const Json& n, float& f) {
            if (!n.is_number()) {
                Fail(at, "expected a number");
                return false;
            }
            f = n.get<float>();
            return true;
        };
        // A number, or a vector of one to four of them, read into the alternative `kind` names.
        auto numbers = [&](auto value) {
            // The argument only carries the type, and its size gives the count: a vec3 has 12
            // bytes, so 3 numbers. The branch has to be `if constexpr` because a plain float has
            // no x.
            constexpr std::size_t count = sizeof(value) / sizeof(float);
            if constexpr (count == 1) {
                if (!number(j, value)) {
                    return false;
                }
            } else {
                // The components of a glm vector lie one after another, so they can be filled
                // through a pointer to the first.
                float* values = &value.x;
                if (!j.is_array() || j.size() != count) {
                    Fail(at, "expected a list of " + std::to_string(count) + " numbers");
                    return false;
                }
                for (std::size_t i = 0; i < count; ++i) {
                    if (!number(j[i], values[i])) {
                        return false;
                    }
                }
            }
            out = value;
            return true;
        };
        switch (kind) {
            case 0:
                return numbers(0.0f);
            case 1:
                return numbers(glm::vec2(0.0f));
            case 2:
                return numbers(glm::vec3(0.0f));
            case 3:
                return numbers(glm::vec4(0.0f));
            case 4:
                if (!j.is_boolean()) {
                    Fail(at, "expected true or false");
                    return false;
                }
                out = j.get<bool>();
                return true;
            case 5:
                // A value written with a decimal point is refused, even 1.0, since JSON reads it
                // as a floating number.
                if (!j.is_number_integer()) {
                    Fail(at, "expected a whole number");
                    return false;
                }
                out = j.get<int>();
                return true;
            default: {
                if (!j.is_string()) {
                    Fail(at, "expected a " + resourceKind + " path");
                    return false;
                }
                // The resource is loaded together with the clip, so a wrong path shows at load and
                // not in the middle of play.
                auto resource = resources_.LoadAny(resourceKind, j.get<std::string>());
                if (!resource) {
                    Fail(at, "no " + resourceKind + " \"" + j.get<std::string>() + "\"");
                    return false;
                }
                out = resource;
                return true;
            }
        }
    }

    // Reads one track and stops at its first fault; LoadClip still goes on to the next track. The
    // target and the kind of value are settled first because the keys cannot be read without them.
    bool ReadTrack(const Json& j, Track& track, const std::string& at) {
        if (!j.is_object() || !j.contains("property") || !j["property"].is_string() || !j.contains("keys") ||
            !j["keys"].is_array()) {
            Fail(at, "a track is { \"path\", \"property\", \"keys\": [[time, value], ...] }");
            return false;
        }
        track.path = j.value("path", "");
        track.component = j.value("component", "");
        track.property = j["property"].get<std::string>();
        std::size_t kind = 0;
        std::string resourceKind;
        // Each name maps to its target and to the kind of its values: "position" takes pairs (1),
        // "rotation" a number (0), "active" a flag (4).
        static const std::vector<std::pair<std::string, std::pair<TrackTarget, std::size_t>>> builtIn = {
            {"position", {TrackTarget::Position, 1}},    {"position.x", {TrackTarget::PositionX, 0}},
            {"position.y", {TrackTarget::PositionY, 0}}, {"rotation", {TrackTarget::Rotation, 0}},
            {"scale", {TrackTarget::Scale, 1}},          {"scale.x", {TrackTarget::ScaleX, 0}},
            {"scale.y", {TrackTarget::ScaleY, 0}},       {"active", {TrackTarget::Active, 4}}};
        auto found = std::find_if(builtIn.begin(), builtIn.end(), [&](auto& e) { return e.first == track.property; });
        // The table counts only when no component is named. With one, even "position" is looked up
        // among that component's own properties.
        if (track.component.empty()) {
            if (found == builtIn.end()) {
                Fail(at + "/property", "\"" + track.property +
                                           "\" is not a transform property or \"active\"; name a component for others");
                return false;
            }
            track.target = found->second.first;
            kind = found->second.second;
        } else {
            const TypeInfo* info = registry_.Find(track.component);
            if (info == nullptr) {
                Fail(at + "/component", "unknown component \"" + track.component + "\"");
                return false;
            }
            // Handled before the property lookup, so "enabled" works for each registered component
            // without being declared in its schema.
            if (track.property == "enabled") {
                track.target = TrackTarget::Enabled;
                kind = 4;
            } else {
                const PropertyInfo* property = info->FindProperty(track.property);
                if (property == nullptr) {
                    Fail(at + "/property", track.component + " has no animated property \"" + track.property + "\"");
                    return false;
                }
                track.target = TrackTarget::Property;
                kind = property->valueIndex;
                resourceKind = property->resourceKind;
            }
        }
        const Json& keys = j["keys"];
        // Starts below zero so that a first key at time 0 passes the order check.
        float last = -1.0f;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string keyAt = at + "/keys/" + std::to_string(i);
            if (!keys[i].is_array() || keys[i].size() != 2 || !keys[i][0].is_number()) {
                Fail(keyAt, "a key is [time, value]");
                return false;
            }
            Keyframe key;
            key.time = keys[i][0].get<float>();
            // Equal times are allowed and make a jump. With keys (0, a), (1, b), (1, c) and (2,
            // d), Sample blends from a to b before time 1 and starts from c at 1. Sample's binary
            // search relies on this order.
            if (key.time < last) {
                Fail(keyAt, "keys must be in time order");
                return false;
            }
            last = key.time;
            if (!ReadValue(keys[i][1], kind, resourceKind, key.value, keyAt + "/1")) {
                return false;
            }
            track.keys.push_back(std::move(key));
        }
        // Sample reads the first key without asking whether there is one.
        if (track.keys.empty()) {
            Fail(at + "/keys", "a track needs at least one key");
            return false;
        }
        return true;
    }

    // Reads one event. With a component named, the operation is checked here; without one,
    // Animator::FireEvents looks for a component that has it when the event comes due.
    bool ReadEvent(const Json& j, ClipEvent& event, const std::string& at) {
        if (!j.is_object() || !j.contains("time") || !j["time"].is_number() || !j.contains("operation") ||
            !j["operation"].is_string()) {
            Fail(at, "an event is { \"time\", \"operation\" [, \"component\", \"argument\"] }");
            return false;
        }
        event.time = j["time"].get<float>();
        event.operation = j["operation"].get<std::string>();
        event.component = j.value("component", "");
        if (auto argument = j.find("argument"); argument != j.end()) {
            // The order of these tests matters: is_number is also true for whole numbers, so those
            // must be caught first to stay integers.
            if (argument->is_boolean()) {
                event.argument = argument->get<bool>();
            } else if (argument->is_number_integer()) {
                event.argument = argument->get<int>();
            } else if (argument->is_number()) {
                event.argument = argument->get<float>();
            } else if (argument->is_string()) {
                event.argument = argument->get<std::string>();
            }
        }
        if (!event.component.empty()) {
            const TypeInfo* info = registry_.Find(event.component);
            if (info == nullptr) {
                Fail(at + "/component", "unknown component \"" + event.component + "\"");
                return false;
            }
            const OperationInfo* op = info->FindOperation(event.operation);
            if (op == nullptr) {
                Fail(at + "/operation", event.component + " has no operation \"" + event.operation + "\"");
                return false;
            }
            // Lets a file write 3 for an operation that takes a float: the argument was read as
            // the integer 3 and is stored as 3.0.
            if (op->argumentIndex == 2 && event.argument.index() == 1) {
                event.argument = static_cast<float>(std::get<int>(event.argument));
            }
        }
        return true;
    }

private:
    Resources& resources_;
    const ComponentRegistry& registry_;
    std::string file_;
};

// Returns null without a message when there is no such file, leaving the report to the caller, as
// LoadController does with its "no clip" error. A file that fails to parse or has faulty contents
// is logged here.
std::shared_ptr<const Clip> LoadClip(Resources& resources, const ComponentRegistry& registry, const std::string& path) {
    auto file = resources.FindFile(path, {".json"});
    if (!file) {
        return nullptr;
    }
    std::string error;
    auto json = ParseJsonFile(*file, path + ".json", error);
    if (!json) {
        log::Error("{}", error);
        return nullptr;
    }
    ClipReader reader(resources, registry, path + ".json");
    auto clip = std::make_shared<Clip>();
    clip->path = path;
    // Without a length nothing further is read; the recorded error alone makes the load fail
    // below.
    if (!json->is_object() || !json->contains("length") || !(*json)["length"].is_number()) {
        reader.Fail("/length", "a clip has a length in seconds");
    } else {
        clip->length = (*json)["length"].get<float>();
        clip->loop = json->value("loop", false);
        // The conditional yields a temporary, either a copy of the list or an empty array, and the
        // const reference keeps it alive to the end of the block. A clip without tracks or events
        // is valid.
        const Json& tracks = json->contains("tracks") ? (*json)["tracks"] : Json::array();
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            Track track;
            if (reader.ReadTrack(tracks[i], track, "/tracks/" + std::to_string(i))) {
                clip->tracks.push_back(std::move(track));
            }
        }
        const Json& events = json->contains("events") ? (*json)["events"] : Json::array();
        for (std::size_t i = 0; i < events.size(); ++i) {
            ClipEvent event;
            if (reader.ReadEvent(events[i], event, "/events/" + std::to_string(i))) {
                clip->events.push_back(std::move(event));
            }
        }
        // FireEvents walks the list front to back, so it must be in time order whatever the file's
        // order. The sort is stable: two events at 0.5 fire in the order they were written.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    if (!reader.errors.empty()) {
        for (const auto& message : reader.errors) {
            log::Error("{}", message);
        }
        return nullptr;
    }
    // From here on the clip is const. Animator's bindings tell tracks apart by address and keep
    // pointers to them, so the track list must not change after loading.
    return clip;
}

// Turns the three parts into a parameter index, an operator and a float. `error` holds only the
// reason; the caller adds the place. On failure `out` may be half filled and must not be used.
bool ReadCondition(const AnimatorController& controller, const Json& j, Condition& out, std::string& error) {
    // ["IsWalking", "==", true]
    static const std::vector<std::pair<std::string, Condition::Op>> ops = {
        {"==", Condition::Op::Equal}, {"!=", Condition::Op::NotEqual},     {">", Condition::Op::Greater},
        {"<", Condition::Op::Less},   {">=", Condition::Op::GreaterEqual}, {"<=", Condition::Op::LessEqual}};
    if (!j.is_array() || j.size() != 3 || !j[0].is_string() || !j[1].is_string()) {
        error = "a condition is [parameter, operator, value]";
        return false;
    }
    out.parameter = controller.FindParameter(j[0].get<std::string>());
    if (out.parameter < 0) {
        error = "no parameter \"" + j[0].get<std::string>() + "\"";
        return false;
    }
    auto op = std::find_if(ops.begin(), ops.end(), [&](auto& e) { return e.first == j[1].get<std::string>(); });
    if (op == ops.end()) {
        error = "unknown operator \"" + j[1].get<std::string>() + "\"";
        return false;
    }
    out.op = op->second;
    // Flags become 1 or 0, the same numbers SetBool stores, so comparing with true means comparing
    // with 1.
    if (j[2].is_boolean()) {
        out.value = j[2].get<bool>() ? 1.0f : 0.0f;
    } else if (j[2].is_number()) {
        out.value = j[2].get<float>();
    } else {
        error = "a condition compares with a number or a flag";
        return false;
    }
    return true;
}

// Reads parameters, then states, then transitions. The order is needed: states look up parameters,
// and transitions look up both, each storing the index it finds.
std::shared_ptr<const AnimatorController> LoadController(Resources& resources, const std::string& path) {
    auto file = resources.FindFile(path, {".json"});
    if (!file) {
        return nullptr;
    }
    std::string error;
    auto json = ParseJsonFile(*file, path + ".json", error);
    if (!json) {
        log::Error("{}", error);
        return nullptr;
    }
    auto controller = std::make_shared<AnimatorController>();
    controller->path = path;
    std::vector<std::string> errors;
    auto fail = [&](const std::string& at, const std::string& why) {
        errors.push_back(path + ".json: " + at + ": " + why);
    };
    const Json& root = *json;
    if (root.contains("parameters")) {
        for (auto it = root["parameters"].begin(); it != root["parameters"].end(); ++it) {
            AnimatorParameter parameter;
            parameter.name = it.key();
            if (it->is_boolean()) {
                parameter.kind = AnimatorParameter::Kind::Bool;
                parameter.initial = it->get<bool>() ? 1.0f : 0.0f;
            } else if (it->is_number_integer()) {
                parameter.kind = AnimatorParameter::Kind::Int;
                parameter.initial = it->get<float>();
            } else if (it->is_number()) {
                parameter.kind = AnimatorParameter::Kind::Float;
                parameter.initial = it->get<float>();
            } else {
                fail("/parameters/" + it.key(),
                     "a parameter's initial value is true/false, a whole number or a number");
            }
            // A parameter with a bad initial value is added all the same, so that states and
            // conditions naming it do not report a second, misleading "no parameter".
            controller->parameters.push_back(parameter);
        }
    }
    const Json& states = root.contains("states") ? root["states"] : Json::array();
    for (std::size_t i = 0; i < states.size(); ++i) {
        const Json& s = states[i];
        const std::string at = "/states/" + std::to_string(i);
        AnimatorState state;
        state.name = s.value("name", "");
        if (state.name.empty()) {
            fail(at, "a state needs a name");
            continue;
        }
        // Gives null after recording the reason. The state is still added with that null, which
        // does no harm because the controller is refused in the end.
        auto clipAt = [&](const Json& clipPath, const std::string& where) -> std::shared_ptr<const Clip> {
            if (!clipPath.is_string()) {
                fail(where, "expected a clip path");
                return nullptr;
            }
            auto clip = resources.Load<Clip>("clip", clipPath.get<std::string>());
            if (!clip) {
                fail(where, "no clip \"" + clipPath.get<std::string>() + "\"");
            }
            return clip;
        };
        // If a state has both "clip" and "choose", the clip is used and the choice is not read.
        if (s.contains("clip")) {
            state.clip = clipAt(s["clip"], at + "/clip");
        } else if (s.contains("choose")) {
            const Json& choose = s["choose"];
            // Step and CurrentClip use these indices straight on the parameter list, so an unknown
            // name has to fail here.
            state.choiceParameter = controller->FindParameter(choose.value("parameter", ""));
            if (state.choiceParameter < 0) {
                fail(at + "/choose/parameter", "no such parameter");
            }
            const Json& clips = choose.contains("clips") ? choose["clips"] : Json::array();
            for (std::size_t c = 0; c < clips.size(); ++c) {
                if (!clips[c].is_array() || clips[c].size() != 2 || !clips[c][0].is_number()) {
                    fail(at + "/choose/clips/" + std::to_string(c), "a choice is [value, clip]");
                    continue;
                }
                // The choices keep the file's order, which settles ties in Animator::CurrentClip.
                state.choices.emplace_back(clips[c][0].get<float>(),
                                           clipAt(clips[c][1], at + "/choose/clips/" + std::to_string(c)));
            }
        } else {
            fail(at, "a state plays a \"clip\" or chooses one (\"choose\")");
        }
        state.speed = s.value("speed", 1.0f);
        if (s.contains("speedParameter")) {
            state.speedParameter = controller->FindParameter(s["speedParameter"].get<std::string>());
            if (state.speedParameter < 0) {
                fail(at + "/speedParameter", "no such parameter");
            }
        }
        controller->states.push_back(std::move(state));
    }
    if (controller->states.empty()) {
        fail("/states", "an animator needs at least one state");
    }
    // Without "start" the first state listed is the one to begin with.
    controller->start =
        controller->FindState(root.value("start", controller->states.empty() ? "" : controller->states[0].name));
    if (controller->start < 0) {
        fail("/start", "no such state");
        controller->start = 0;
    }
    const Json& transitions = root.contains("transitions") ? root["transitions"] : Json::array();
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const Json& t = transitions[i];
        const std::string at = "/transitions/" + std::to_string(i);
        AnimatorTransition transition;
        // A transition that leaves out "from" counts as "*", from any state.
        const std::string from = t.value("from", "*");
        transition.from = from == "*" ? -1 : controller->FindState(from);
        transition.to = controller->FindState(t.value("to", ""));
        // -1 stands both for "any state" and for "not found", so the text decides which one it is.
        // The target has no such wildcard.
        if ((from != "*" && transition.from < 0) || transition.to < 0) {
            fail(at, "\"from\" and \"to\" name states (\"*\" is any state)");
            continue;
        }
        transition.atEnd = t.value("atEnd", false);
        const Json& when = t.contains("when") ? t["when"] : Json::array();
        for (std::size_t c = 0; c < when.size(); ++c) {
            Condition condition;
            std::string why;
            if (!ReadCondition(*controller, when[c], condition, why)) {
                fail(at + "/when/" + std::to_string(c), why);
                continue;
            }
            transition.when.push_back(condition);
        }
        // A transition with neither would hold at once, since an empty condition list is true, and
        // the state would be left on its first step.
        if (transition.when.empty() && !transition.atEnd) {
            fail(at, "a transition needs conditions or \"atEnd\"");
        }
        controller->transitions.push_back(std::move(transition));
    }
    // One error anywhere refuses the whole controller, which is why the steps above may carry on
    // with placeholder values.
    if (!errors.empty()) {
        for (const auto& message : errors) {
            log::Error("{}", message);
        }
        return nullptr;
    }
    return controller;
}

}  // namespace

// Before the first key and after the last the track holds that key's value, so a clip may run
// longer than its keys.
AnimatedValue Track::Sample(float time) const {
    if (keys.size() == 1 || time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // Finds the first key later than `time`. The two returns above ensure that it is neither the
    // first key nor past the last, so the key before it exists.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    auto previous = next - 1;
    const float span = next->time - previous->time;
    // The share of the way between the two keys: with keys at 1 and 3, time 1.5 gives 0.5 / 2 =
    // 0.25.
    const float t = span <= 0.0f ? 1.0f : (time - previous->time) / span;
    return Blend(previous->value, next->value, t);
}

// Gives the position in the list, which conditions and states store in place of the name, or -1.
// If a name occurs twice the first one counts.
int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The index is what the animator keeps as its current state; -1 means there is no such state, and
// a name used twice finds the first.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Must run before a clip or controller is requested. The clip loader keeps a reference to the
// registry, so the registry has to outlive its use by `resources`, and component types must be
// registered before a clip that names them is loaded.
void AddAnimationResources(Resources& resources, const ComponentRegistry& registry) {
    resources.AddKind<Clip>("clip",
                            [&registry](Resources& r, const std::string& path) { return LoadClip(r, registry, path); });
    resources.AddKind<AnimatorController>(
        "animator", [](Resources& r, const std::string& path) { return LoadController(r, path); });
}

}  // namespace engine
