#pragma once
// The world: every object of one running application, its clocks, routines and engine systems, and the
// order in which a frame runs them.
//
// One frame: physics steps (hooks, simulation, contacts), input, frame hooks, routines and delayed calls,
// tweens, animation and its events, end-of-frame waits, deferred scene loads and removals, layout. Drawing
// is the application's, and only when asked for.

#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/time/delayed_calls.h"
#include "engine/time/random.h"
#include "engine/time/scheduler.h"
#include "engine/time/time.h"
#include "engine/time/wall_clock.h"

namespace engine {

class Templates;

/// An engine system run at fixed points of the frame. Systems are installed once, in frame order.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    /// After the components' physics-step hooks: simulate one step and deliver its contacts.
    virtual void PhysicsStep(float /*seconds*/) {}
    virtual void Input() {}
    virtual void Tweens() {}
    virtual void Animate() {}
    virtual void Layout() {}
    /// Before the world's objects go: drop every reference into them.
    virtual void Shutdown() {}
};

class World {
public:
    explicit World(std::uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Random& GetRandom() { return random_; }
    /// Chance that only changes looks: particles, sparkles.
    Random& CosmeticRandom() { return cosmetic_; }
    WallClock& Clock() { return clock_; }
    RoutineScheduler& Routines() { return routines_; }
    /// The templates copies are made from; the application sets them, tests may leave them unset.
    void SetTemplates(Templates* templates) { templates_ = templates; }
    Templates& GetTemplates() const;
    LayerTable& Layers() { return layers_; }
    const LayerTable& Layers() const { return layers_; }
    DelayedCalls& Calls() { return calls_; }

    /// A new active object, a root of the lifetime or the last child of `parent`.
    Object& CreateObject(std::string name, Object* parent = nullptr, Lifetime lifetime = Lifetime::Scene);
    /// The same, but inactive: fill it, then SetActive(true) runs its hooks.
    Object& CreateInactive(std::string name, Object* parent = nullptr, Lifetime lifetime = Lifetime::Scene);
    /// A root that reads as shown but has run no hooks yet: loaders build scenes of these, then hand them
    /// all to ActivateTogether.
    Object& CreateDormant(std::string name, Lifetime lifetime = Lifetime::Scene);
    /// An active object by name, searching the scene first, then what survives scene loads.
    Object* FindActive(std::string_view name) const;
    const std::vector<Object*>& Roots(Lifetime lifetime) const;
    /// Every active object's components of a type, in hierarchy order.
    template <class T>
    void FindAll(std::vector<T*>& out, bool includeInactive = false) const;

    /// Activates several subtrees as one: all are marked, then all are created, then all enabled.
    void ActivateTogether(std::span<Object* const> roots);

    // The frame.
    void Tick(double realSeconds);
    /// A frame in which the game stands still, as under a full-screen ad: input and layout only. Neither
    /// clock moves and no hook, routine or tween runs; only what the input reaches (a button) acts.
    void TickStill();
    /// Runs pending start hooks; done by Tick, also usable by tests.
    void RunPendingStarts();

    // Deferred requests, carried out at the end of the frame.
    using SceneBuilder = std::function<bool(World&, const std::string&)>;
    void SetSceneBuilder(SceneBuilder builder) { sceneBuilder_ = std::move(builder); }
    void RequestScene(std::string name) { pendingScene_ = std::move(name); }
    const std::string& SceneName() const { return sceneName_; }
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitAccepted_; }
    /// Takes a quit asked for since the last frame: the end of every frame does, and a frame that runs no tick
    /// (the game suspended, a full-screen ad) must too, or the game would not end until it ticks again.
    void AcceptPendingQuit() { quitAccepted_ = quitAccepted_ || quitRequested_; }

    // Application events.
    void Pause();
    void Resume();
    /// Runs quit hooks, then disable hooks while everything is still alive, then removes every object.
    void Shutdown();

    // Systems.
    template <class T, class... Args>
    T& Install(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        systemsByType_[std::type_index(typeid(T))] = system.get();
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* Find() const {
        auto it = systemsByType_.find(std::type_index(typeid(T)));
        return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T>
    T& Get() const {
        T* system = Find<T>();
        if (system == nullptr) {
            throw std::logic_error(std::string("engine system not installed: ") + typeid(T).name());
        }
        return *system;
    }

    /// How many frame hooks ran in the last frame; for the benchmark.
    int LiveComponentCount() const;

    // Used by objects and components.
    void Activate(Object& object);
    void Deactivate(Object& object);
    void SetLive(Component& component, bool live);
    void CreateComponent(Component& component);
    void Bury(std::unique_ptr<Object> object);
    std::vector<std::unique_ptr<Object>>& RootList(Lifetime lifetime);
    void RefreshRootView(Lifetime lifetime);
    bool IsShuttingDown() const { return shuttingDown_; }

private:
    std::vector<Handle<Object>>& ScratchList();
    void CollectActivated(Object& object, std::vector<Handle<Object>>& out);
    void CollectDeactivated(Object& object, std::vector<Handle<Object>>& out);
    void RunCreateHooks(const std::vector<Handle<Object>>& objects);
    void RunEnableHooks(const std::vector<Handle<Object>>& objects);
    template <class Fn>
    void ForEachLive(Fn&& fn);
    void CompactLive();
    void FinishFrame();
    void LoadPendingScene();
    void EmptyGraveyard();

    Time time_;
    Random random_;
    Random cosmetic_;
    WallClock clock_;
    RoutineScheduler routines_{time_};
    DelayedCalls calls_;
    LayerTable layers_;
    Templates* templates_ = nullptr;

    std::vector<std::unique_ptr<Object>> sceneRoots_;
    std::vector<std::unique_ptr<Object>> survivingRoots_;
    std::vector<Object*> sceneRootView_;
    std::vector<Object*> survivingRootView_;
    std::vector<std::unique_ptr<Object>> graveyard_;

    std::vector<Component*> live_;
    int iterating_ = 0;
    bool liveHasHoles_ = false;
    std::vector<Handle<Component>> pendingStarts_;
    std::deque<std::vector<Handle<Object>>> scratch_;
    std::size_t scratchDepth_ = 0;

    std::vector<std::unique_ptr<Subsystem>> systems_;
    std::unordered_map<std::type_index, Subsystem*> systemsByType_;

    SceneBuilder sceneBuilder_;
    std::string pendingScene_;
    std::string sceneName_;
    bool quitRequested_ = false;
    bool quitAccepted_ = false;
    bool shuttingDown_ = false;
};

template <class T>
void World::FindAll(std::vector<T*>& out, bool includeInactive) const {
    for (const Object* root : sceneRootView_) {
        root->GetAllInChildren<T>(out, includeInactive);
    }
    for (const Object* root : survivingRootView_) {
        root->GetAllInChildren<T>(out, includeInactive);
    }
}

}  // namespace engine
