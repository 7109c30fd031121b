/*
 * Drives the frame and carries objects and components through creation, enabling, disabling and
 * removal. Activation first marks a whole subtree, then runs hooks from a list of handles, because
 * a hook may hide or destroy objects still waiting in it. SetLive keeps the flat list of live
 * components that ForEachLive walks for the per-frame hooks. Scene loads, removals and quits asked
 * for during a tick wait for FinishFrame, which runs after the end-of-frame routines and before
 * layout.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/log.h"

namespace engine {

// The generators keep separate state, so cosmetic draws leave the sequence of random_ untouched.
// The XOR gives them different seeds from one number.
World::World(std::uint64_t seed) : random_(seed), cosmetic_(seed ^ 0x9e3779b97f4a7c15ULL) {}

World::~World() {
    Shutdown();
}

Templates& World::GetTemplates() const {
    if (templates_ == nullptr) {
        throw std::logic_error("this world has no templates to copy from");
    }
    return *templates_;
}

Object& World::CreateObject(std::string name, Object* parent, Lifetime lifetime) {
    Object& object = CreateInactive(std::move(name), parent, lifetime);
    object.SetActive(true);
    return object;
}

// The lifetime argument counts only without a parent. activeSelf_ starts out true in a new object,
// so it is cleared before the object joins the hierarchy; a later SetActive(true) is then a real
// change.
Object& World::CreateInactive(std::string name, Object* parent, Lifetime lifetime) {
    auto owned = std::make_unique<Object>(*this, std::move(name));
    Object& object = *owned;
    object.activeSelf_ = false;
    if (parent != nullptr) {
        parent->AdoptChild(std::move(owned));
    } else {
        object.lifetime_ = lifetime;
        RootList(lifetime).push_back(std::move(owned));
        RefreshRootView(lifetime);
    }
    return object;
}

// Sets activeSelf_ while activeInHierarchy_ stays false, which is the state CollectActivated looks
// for. ActivateTogether can therefore pick the object up without a SetActive call.
Object& World::CreateDormant(std::string name, Lifetime lifetime) {
    Object& object = CreateInactive(std::move(name), nullptr, lifetime);
    object.activeSelf_ = true;
    return object;
}

std::vector<std::unique_ptr<Object>>& World::RootList(Lifetime lifetime) {
    return lifetime == Lifetime::Scene ? sceneRoots_ : survivingRoots_;
}

const std::vector<Object*>& World::Roots(Lifetime lifetime) const {
    return lifetime == Lifetime::Scene ? sceneRootView_ : survivingRootView_;
}

// The view holds plain pointers copied from the owning list, so it must be rebuilt after each
// change to that list; FindActive and FindAll read only the views.
void World::RefreshRootView(Lifetime lifetime) {
    auto& view = lifetime == Lifetime::Scene ? sceneRootView_ : survivingRootView_;
    view.clear();
    for (auto& root : RootList(lifetime)) {
        view.push_back(root.get());
    }
}

Object* World::FindActive(std::string_view name) const {
    for (const auto* roots : {&sceneRootView_, &survivingRootView_}) {
        for (Object* root : *roots) {
            if (Object* found = root->FindInSubtree(name, false)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Activation.

void World::CollectActivated(Object& object, std::vector<Handle<Object>>& out) {
    // An object with activeSelf_ off cuts off its whole subtree: for A with children B (off) and
    // C, the list becomes A, C. Stopping at objects already active also keeps an object from being
    // listed twice when the given roots overlap.
    if (!object.activeSelf_ || object.activeInHierarchy_ || object.destroyed_) {
        return;
    }
    object.activeInHierarchy_ = true;
    out.emplace_back(&object);
    for (Object* child : object.childView_) {
        CollectActivated(*child, out);
    }
}

void World::CollectDeactivated(Object& object, std::vector<Handle<Object>>& out) {
    if (!object.activeInHierarchy_) {
        return;
    }
    object.activeInHierarchy_ = false;
    out.emplace_back(&object);
    for (Object* child : object.childView_) {
        CollectDeactivated(*child, out);
    }
}

void World::RunCreateHooks(const std::vector<Handle<Object>>& objects) {
    for (const auto& handle : objects) {
        Object* object = handle.Get();
        // An earlier hook in this pass may have destroyed the object or hidden it again; a hidden
        // one is left for its next activation.
        if (object != nullptr && object->activeInHierarchy_) {
            object->RunCreate();
        }
    }
}

void World::RunEnableHooks(const std::vector<Handle<Object>>& objects) {
    for (const auto& handle : objects) {
        Object* object = handle.Get();
        if (object == nullptr) {
            continue;
        }
        // Components added by an enable hook are enabled by Attach; index so that they are not missed.
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            // Checked again for each component, since the enable hook of the one before may have
            // hidden the object.
            if (!object->activeInHierarchy_) {
                break;
            }
            // Fetched anew on each turn: an added component can move the vector's storage, but not
            // the component itself.
            Component& component = *object->components_[i];
            if (component.enabled_ && component.created_ && !component.live_ && component.IsAlive()) {
                SetLive(component, true);
            }
        }
    }
}

std::vector<Handle<Object>>& World::ScratchList() {
    // Hooks show and hide objects inside showing and hiding: each depth keeps a list of its own, and a deque
    // keeps the outer ones where they are while a new depth is added.
    if (scratchDepth_ == scratch_.size()) {
        scratch_.emplace_back();
    }
    std::vector<Handle<Object>>& list = scratch_[scratchDepth_++];
    list.clear();
    return list;
}

void World::Activate(Object& object) {
    Object* root = &object;
    ActivateTogether(std::span<Object* const>(&root, 1));
}

void World::ActivateTogether(std::span<Object* const> roots) {
    std::vector<Handle<Object>>& activated = ScratchList();
    for (Object* root : roots) {
        // A root under an inactive parent is skipped; it is collected when that parent is
        // activated.
        const bool parentActive = root->parent_ == nullptr || root->parent_->activeInHierarchy_;
        if (parentActive) {
            CollectActivated(*root, activated);
        }
    }
    // Creation finishes for the whole batch before the first enable hook, so an enable hook can
    // rely on objects later in the list having been through their creation pass.
    RunCreateHooks(activated);
    RunEnableHooks(activated);
    // Gives the list back for reuse. Each ScratchList call needs this matching decrement,
    // innermost first, or the depth drifts and the deque keeps growing.
    scratchDepth_--;
}

void World::Deactivate(Object& object) {
    std::vector<Handle<Object>>& deactivated = ScratchList();
    CollectDeactivated(object, deactivated);
    for (const auto& handle : deactivated) {
        Object* at = handle.Get();
        if (at == nullptr) {
            continue;
        }
        for (std::size_t i = 0; i < at->components_.size(); ++i) {
            if (at->activeInHierarchy_) {
                break;  // A disable hook showed it again.
            }
            Component& component = *at->components_[i];
            // Routines are stopped for components that are not live too, and before the disable
            // hook of the same component runs.
            routines_.StopAll(&component);
            if (component.live_) {
                SetLive(component, false);
            }
        }
    }
    scratchDepth_--;
}

void World::CreateComponent(Component& component) {
    if (component.created_) {
        return;
    }
    // Set before the hook, so a nested call for the same component returns early instead of
    // creating it twice.
    component.created_ = true;
    component.OnCreate();
}

void World::SetLive(Component& component, bool live) {
    if (component.live_ == live) {
        return;
    }
    // The flag and the list entry are updated before the hook runs, so a component that switches
    // itself off inside OnEnable finds a consistent state to undo.
    component.live_ = live;
    if (live) {
        component.liveIndex_ = static_cast<int>(live_.size());
        live_.push_back(&component);
        if (!component.started_) {
            pendingStarts_.emplace_back(&component);
        }
        component.OnEnable();
    } else {
        if (component.liveIndex_ >= 0) {
            // The slot is emptied rather than erased, because erasing would shift entries under a
            // running ForEachLive. With A, B, C live, dropping B leaves A, null, C until
            // CompactLive moves C from index 2 to 1.
            live_[static_cast<std::size_t>(component.liveIndex_)] = nullptr;
            liveHasHoles_ = true;
        }
        component.liveIndex_ = -1;
        if (!shuttingDown_ || component.IsAlive()) {
            component.OnDisable();
        }
    }
    if (iterating_ == 0) {
        CompactLive();
    }
}

void World::CompactLive() {
    if (!liveHasHoles_) {
        return;
    }
    std::erase(live_, nullptr);
    for (std::size_t i = 0; i < live_.size(); ++i) {
        live_[i]->liveIndex_ = static_cast<int>(i);
    }
    liveHasHoles_ = false;
}

template <class Fn>
void World::ForEachLive(Fn&& fn) {
    iterating_++;
    // The count is taken up front: components that go live during the pass are appended behind it
    // and get their first call in the next pass. Entries are read by index because appending may
    // move the storage.
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = live_[i];
        if (component != nullptr && component->live_) {
            fn(*component);
        }
    }
    iterating_--;
    // Passes can nest, and only the outermost one may close the holes.
    if (iterating_ == 0) {
        CompactLive();
    }
}

int World::LiveComponentCount() const {
    return static_cast<int>(std::count_if(live_.begin(), live_.end(), [](auto* c) { return c != nullptr; }));
}

void World::RunPendingStarts() {
    // The size is read on every turn, so components enabled by a start hook are started in this
    // same pass.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* component = pendingStarts_[i].Get();
        if (component != nullptr && component->live_ && !component->started_) {
            component->started_ = true;
            component->OnStart();
        }
    }
    // Those not live yet start when they first are.
    std::erase_if(pendingStarts_, [](const Handle<Component>& h) {
        const Component* c = h.Get();
        return c == nullptr || c->started_ || !c->live_;
    });
}

// The frame.

void World::Tick(double realSeconds) {
    const int steps = time_.BeginFrame(realSeconds);
    RunPendingStarts();
    // With two steps the order is hooks, systems, hooks, systems, so the second round of hooks
    // sees the result of the first simulation.
    for (int step = 0; step < steps; ++step) {
        time_.BeginPhysicsStep();
        ForEachLive([](Component& c) { c.OnPhysicsStep(); });
        for (auto& system : systems_) {
            system->PhysicsStep(Time::kPhysicsStep);
        }
        time_.EndPhysicsStep();
    }
    for (auto& system : systems_) {
        system->Input();
    }
    // Physics hooks and input may have enabled more components; this second pass gives them
    // OnStart before their first OnFrame.
    RunPendingStarts();
    ForEachLive([](Component& c) { c.OnFrame(); });
    routines_.ResumeFrame();
    calls_.FireDue(time_.Scaled());
    for (auto& system : systems_) {
        system->Tweens();
    }
    for (auto& system : systems_) {
        system->Animate();
    }
    routines_.ResumeEndOfFrame();
    FinishFrame();
    for (auto& system : systems_) {
        system->Layout();
    }
}

// FinishFrame is not called here, so a requested scene stays pending until the next Tick and a
// quit until AcceptPendingQuit is called. Objects destroyed by input are still removed before
// layout.
void World::TickStill() {
    for (auto& system : systems_) {
        system->Input();
    }
    EmptyGraveyard();
    for (auto& system : systems_) {
        system->Layout();
    }
}

void World::FinishFrame() {
    LoadPendingScene();
    EmptyGraveyard();
    AcceptPendingQuit();
}

void World::LoadPendingScene() {
    if (pendingScene_.empty()) {
        return;
    }
    // The request is taken out before any hook or the builder runs, so a scene they request is
    // kept for the next FinishFrame instead of being wiped.
    const std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    // The old scene's objects go first; what survives scene loads stays as it is.
    while (!sceneRoots_.empty()) {
        sceneRoots_.back()->Destroy();
    }
    // Frees the old scene before the builder creates the new one, so the two do not exist side by
    // side.
    EmptyGraveyard();
    if (!sceneBuilder_) {
        log::Error("no scene builder to load scene \"{}\"", name);
        return;
    }
    // Set before building, so code run by the builder already reads the new name; it stays set
    // even if the builder fails.
    sceneName_ = name;
    if (!sceneBuilder_(*this, name)) {
        log::Error("scene \"{}\" could not be loaded", name);
    }
}

void World::Bury(std::unique_ptr<Object> object) {
    graveyard_.push_back(std::move(object));
}

void World::EmptyGraveyard() {
    // Removing an object may bury more (a destroy hook destroying another): repeat until empty.
    while (!graveyard_.empty()) {
        // Moved to a local list so that destructors which bury more objects append to graveyard_,
        // not to the vector being cleared.
        auto buried = std::move(graveyard_);
        graveyard_.clear();
        buried.clear();
    }
}

void World::Pause() {
    ForEachLive([](Component& c) { c.OnApplicationPause(); });
}

void World::Resume() {
    ForEachLive([](Component& c) { c.OnApplicationResume(); });
}

void World::Shutdown() {
    if (shuttingDown_) {
        return;
    }
    ForEachLive([](Component& c) { c.OnApplicationQuit(); });
    // Disable hooks run while every manager is still alive; then the objects go without further hooks.
    for (Lifetime lifetime : {Lifetime::Scene, Lifetime::Surviving}) {
        // Indexed with a fresh size each time, because disable hooks may add or remove roots.
        for (std::size_t i = 0; i < RootList(lifetime).size(); ++i) {
            RootList(lifetime)[i]->SetActive(false);
        }
    }
    // Raised only after the disable pass: from here on SetLive skips OnDisable for components that
    // are no longer alive.
    shuttingDown_ = true;
    for (auto& system : systems_) {
        system->Shutdown();
    }
    for (Lifetime lifetime : {Lifetime::Scene, Lifetime::Surviving}) {
        // The loop ends only if Destroy takes the root off its list, so that must hold during
        // shutdown as well.
        while (!RootList(lifetime).empty()) {
            RootList(lifetime).back()->Destroy();
        }
    }
    EmptyGraveyard();
    routines_.Clear();
    calls_.Clear();
    live_.clear();
    pendingStarts_.clear();
    // The systems are told to let go of objects earlier, but are themselves destroyed only now, so
    // destructors of objects can still reach them.
    systems_.clear();
    systemsByType_.clear();
}

}  // namespace engine
