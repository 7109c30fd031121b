/*
 * Passes a component's requests on to the world of its object: going live, routines and delayed
 * calls. The component is named as owner of what it starts, which lets the destructor and the
 * stop-all and cancel-all methods end everything by owner. Until Object::Attach sets the object
 * pointer, starting a routine or stopping anything does nothing, while GetWorld and Invoke need
 * the object to be there.
 */
#include "engine/scene/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/scene/world.h"

namespace engine {

Component::~Component() {
    if (object_ != nullptr) {
        World& world = object_->GetWorld();
        if (live_) {
            world.SetLive(*this, false);
        }
        world.Routines().StopAll(this);
        world.Calls().CancelAll(this);
    }
}

World& Component::GetWorld() const {
    return object_->GetWorld();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // On an inactive object or before creation only the flag changes; Object::Attach reads it when
    // it decides whether a new component goes live.
    if (object_ == nullptr || !object_->ActiveInHierarchy() || !created_ || !IsAlive()) {
        return;
    }
    GetWorld().SetLive(*this, enabled);
}

RoutineId Component::StartRoutine(Routine routine) {
    if (object_ == nullptr || !object_->ActiveInHierarchy() || !IsAlive()) {
        return {};
    }
    return GetWorld().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineId& id) {
    if (id && object_ != nullptr) {
        GetWorld().Routines().Stop(id);
    }
    id = {};
}

void Component::StopAllRoutines() {
    if (object_ != nullptr) {
        GetWorld().Routines().StopAll(this);
    }
}

bool Component::IsRunning(RoutineId id) const {
    return id && object_ != nullptr && GetWorld().Routines().IsRunning(id);
}

CallId Component::Invoke(double seconds, std::function<void()> action) {
    World& world = GetWorld();
    // The due time is absolute: a delay of 2 asked for at scaled time 10 falls due at 12.
    return world.Calls().Add(this, world.GetTime().Scaled() + seconds, std::move(action));
}

void Component::CancelInvoke(CallId& id) {
    if (id && object_ != nullptr) {
        GetWorld().Calls().Cancel(id);
    }
    id = {};
}

void Component::CancelAllInvokes() {
    if (object_ != nullptr) {
        GetWorld().Calls().CancelAll(this);
    }
}

std::string Component::TypeName() const {
    int status = 0;
    const char* mangled = typeid(*this).name();
    // __cxa_demangle allocates its result with malloc, so it must be given back with free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Keeps only what follows the last "::", so engine::TilemapRenderer becomes TilemapRenderer.
    if (const auto colons = name.rfind("::"); colons != std::string::npos) {
        name = name.substr(colons + 2);
    }
    return name;
}

}  // namespace engine
