#pragma once
// The base of everything that gives an object behaviour.
//
// Hooks are private virtuals that the world calls: creation (once, at first activation), enable, start
// (once, before the first frame step), frame, physics step, disable, destroy, contacts, and the
// application's pause, resume and quit. Components may be called while inactive or before creation, so set
// defaults in the constructor or in member initialisers.

#include <functional>
#include <string>

#include "engine/scene/handle.h"
#include "engine/time/routine.h"

namespace engine {

class Object;
class World;
class Collider;

/// Identifies a delayed call; cancelling a stale one does nothing.
struct CallId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

class Component : public Trackable {
public:
    Component() = default;
    ~Component() override;

    Object& GetObject() const { return *object_; }
    World& GetWorld() const;
    bool HasObject() const { return object_ != nullptr; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled on an active object: its frame hooks run.
    bool IsLive() const { return live_; }
    bool IsCreated() const { return created_; }

    /// Starts a routine; on an inactive object it does nothing and gives an empty id.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId& id);
    void StopAllRoutines();
    bool IsRunning(RoutineId id) const;

    /// Calls `action` after `seconds` of scaled time. Delayed calls stack, still fire while the object is
    /// hidden, and die with it.
    CallId Invoke(double seconds, std::function<void()> action);
    template <class T>
    CallId Invoke(double seconds, void (T::*method)()) {
        T* self = static_cast<T*>(this);
        return Invoke(seconds, [self, method] { (self->*method)(); });
    }
    void CancelInvoke(CallId& id);
    void CancelAllInvokes();

    /// The registered type name, for messages and the content files.
    std::string TypeName() const;

private:
    friend class World;
    friend class Object;
    friend struct ComponentHooks;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collider& /*other*/) {}
    virtual void OnCollisionExit(Collider& /*other*/) {}
    virtual void OnApplicationPause() {}
    virtual void OnApplicationResume() {}
    virtual void OnApplicationQuit() {}
    /// Called at once whenever code writes the placement of this object or a parent, for components that
    /// ask for it with WatchPlacement(): bodies and colliders teleport.
    virtual void OnPlacementWritten() {}

protected:
    /// Asks for OnPlacementWritten; call it from the constructor.
    void WatchPlacement() { watchesPlacement_ = true; }

private:
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool started_ = false;
    bool watchesPlacement_ = false;
    int liveIndex_ = -1;
};

/// Lets engine systems call the private hooks.
struct ComponentHooks {
    static void TriggerEnter(Component& c, Collider& other) { c.OnTriggerEnter(other); }
    static void TriggerStay(Component& c, Collider& other) { c.OnTriggerStay(other); }
    static void TriggerExit(Component& c, Collider& other) { c.OnTriggerExit(other); }
    static void CollisionEnter(Component& c, Collider& other) { c.OnCollisionEnter(other); }
    static void CollisionExit(Component& c, Collider& other) { c.OnCollisionExit(other); }
};

}  // namespace engine
