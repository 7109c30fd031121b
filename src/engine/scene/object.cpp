/*
 * Keeps the tree of objects: a parent owns its children, the world's root lists own the objects
 * without a parent, and each object owns its components. Destroy, SetParent and SetLifetime move
 * the owning pointer from one holder to another, and the raw pointer views are refreshed after
 * such a move. Changes of activity go through the world's Activate and Deactivate. Only the local
 * placement is stored as set; the world matrix is worked out from the parent chain on demand and
 * cached until MarkPlacementDirty reaches the object.
 */
#include "engine/scene/object.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace engine {

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Object::~Object() {
    // Children and components go first, while this object is still whole.
    children_.clear();
    // Component destructors call GetWorld on this object, so they must run before its members go.
    components_.clear();
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) {
        return;
    }
    activeSelf_ = active;
    const bool parentActive = parent_ == nullptr || parent_->activeInHierarchy_;
    // Under a hidden parent the object stays hidden either way, so only its own flag is recorded.
    if (!parentActive) {
        return;
    }
    if (active) {
        world_->Activate(*this);
    } else {
        world_->Deactivate(*this);
    }
}

void Object::RunCreate() {
    // Every showing, not only the first: a component added while the object was hidden after its first
    // showing has not been created yet. Creating is once per component.
    created_ = true;
    // Goes by index and reads the size afresh, because a creation hook may attach another
    // component and make the list reallocate.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        world_->CreateComponent(*components_[i]);
    }
}

// Works in passes over the subtree: hide it, run the OnDestroy hooks from the top down, then stop
// routines and calls and empty the handles, and last hand the owning pointer to the world.
// Emptying handles in a separate pass lets a hook still reach the other objects being destroyed
// with it.
void Object::Destroy() {
    if (destroyed_) {
        return;
    }
    if (activeInHierarchy_) {
        activeSelf_ = false;
        world_->Deactivate(*this);
    }
    // Set before the OnDestroy hooks, so that a hook calling Destroy on this object again returns
    // at once.
    destroyed_ = true;
    // Destroy hooks, then every handle into the subtree reads as empty.
    std::vector<Object*> subtree{this};
    // The list grows while it is walked, which visits parents before their children without
    // recursion.
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        Object* at = subtree[i];
        at->destroyed_ = true;
        for (auto& component : at->components_) {
            // A component that was never created gets no OnDestroy, so the two hooks stay paired.
            if (component->created_ && component->IsAlive()) {
                component->OnDestroy();
            }
        }
        for (auto& child : at->children_) {
            subtree.push_back(child.get());
        }
    }
    for (Object* at : subtree) {
        for (auto& component : at->components_) {
            component->StopAllRoutines();
            component->CancelAllInvokes();
            component->Untrack();
        }
        at->Untrack();
    }
    // Holds the object while it leaves its list; erasing an entry that still owned it would free
    // it in the middle of this method. Descendants stay owned by their parents and go along.
    std::unique_ptr<Object> self;
    if (parent_ != nullptr) {
        self = parent_->DetachChild(this);
    } else {
        auto& roots = world_->RootList(lifetime_);
        auto it = std::find_if(roots.begin(), roots.end(), [this](const auto& p) { return p.get() == this; });
        if (it != roots.end()) {
            self = std::move(*it);
            roots.erase(it);
            world_->RefreshRootView(lifetime_);
        }
    }
    if (self) {
        world_->Bury(std::move(self));
    }
}

Object* Object::Child(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return childView_[static_cast<std::size_t>(index)];
}

// Follows a path such as "a/b" one name at a time, hidden children included. At each level the
// first child of that name is taken, with no turning back if the rest of the path fails beneath
// it. An empty path gives null, not this object.
Object* Object::Find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at != nullptr) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (const Object* child : at->childView_) {
            if (child->name_ == part) {
                next = child;
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(at == this ? nullptr : at);
}

// Searches depth first, starting with this object itself. Unless inactive objects are included, a
// hidden object closes off its whole branch.
Object* Object::FindInSubtree(std::string_view name, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (name_ == name) {
        return this;
    }
    for (auto& child : children_) {
        if (Object* found = child->FindInSubtree(name, includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

bool Object::IsDescendantOf(const Object* ancestor) const {
    for (const Object* at = parent_; at != nullptr; at = at->parent_) {
        if (at == ancestor) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<Object> Object::DetachChild(Object* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [child](const auto& p) { return p.get() == child; });
    if (it == children_.end()) {
        return nullptr;
    }
    std::unique_ptr<Object> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    RefreshChildView();
    return owned;
}

void Object::AdoptChild(std::unique_ptr<Object> child, int index) {
    child->parent_ = this;
    // Only the child itself takes the new lifetime here; SetParent carries it down to the
    // descendants.
    child->lifetime_ = lifetime_;
    // An index below zero or past the end appends.
    if (index < 0 || index > static_cast<int>(children_.size())) {
        children_.push_back(std::move(child));
    } else {
        children_.insert(children_.begin() + index, std::move(child));
    }
    RefreshChildView();
}

void Object::RefreshChildView() {
    childView_.clear();
    for (auto& child : children_) {
        childView_.push_back(child.get());
    }
}

void Object::ReleaseChildren(std::vector<std::unique_ptr<Object>>& out) {
    for (auto& child : children_) {
        child->parent_ = nullptr;
        out.push_back(std::move(child));
    }
    // The moved-from entries are null by now, so both lists are emptied together.
    children_.clear();
    childView_.clear();
}

void Object::SetParent(Object* parent, bool keepWorldPlacement) {
    // A parent from the object's own subtree is refused, since the two would then own each other
    // and hang from no root.
    if (destroyed_ || parent == this || (parent != nullptr && parent->IsDescendantOf(this))) {
        return;
    }
    // Read before detaching, because the world matrix depends on the parent that is about to
    // change.
    const Affine world = WorldMatrix();
    const bool wasActive = activeInHierarchy_;

    std::unique_ptr<Object> self;
    if (parent_ != nullptr) {
        self = parent_->DetachChild(this);
    } else {
        auto& roots = world_->RootList(lifetime_);
        auto it = std::find_if(roots.begin(), roots.end(), [this](const auto& p) { return p.get() == this; });
        if (it == roots.end()) {
            return;
        }
        self = std::move(*it);
        roots.erase(it);
        world_->RefreshRootView(lifetime_);
    }
    if (parent != nullptr) {
        parent->AdoptChild(std::move(self));
        // The subtree now lives as long as its new parent.
        std::vector<Object*> subtree{this};
        for (std::size_t i = 0; i < subtree.size(); ++i) {
            subtree[i]->lifetime_ = parent->lifetime_;
            for (auto& child : subtree[i]->children_) {
                subtree.push_back(child.get());
            }
        }
    } else {
        // A root given a null parent also passes through here and ends up last among the roots.
        world_->RootList(lifetime_).push_back(std::move(self));
        world_->RefreshRootView(lifetime_);
    }
    if (keepWorldPlacement) {
        SetLocalFromWorld(world);
    } else {
        MarkPlacementDirty();
    }

    // Activity is compared only after the move and the new placement are done, so hooks that run
    // on showing or hiding find both in place.
    const bool nowActive = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    if (nowActive && !wasActive) {
        world_->Activate(*this);
    } else if (!nowActive && wasActive) {
        world_->Deactivate(*this);
    }
}

void Object::SetLifetime(Lifetime lifetime) {
    // A child shares the lifetime of its parent, so only a root can change its own.
    if (parent_ != nullptr || lifetime == lifetime_) {
        return;
    }
    auto& from = world_->RootList(lifetime_);
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    if (it == from.end()) {
        return;
    }
    std::unique_ptr<Object> self = std::move(*it);
    from.erase(it);
    world_->RefreshRootView(lifetime_);
    std::vector<Object*> subtree{this};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        subtree[i]->lifetime_ = lifetime;
        for (auto& child : subtree[i]->children_) {
            subtree.push_back(child.get());
        }
    }
    world_->RootList(lifetime).push_back(std::move(self));
    world_->RefreshRootView(lifetime);
}

int Object::SiblingIndex() const {
    const auto& siblings = parent_ != nullptr ? parent_->childView_ : world_->Roots(lifetime_);
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    // An object found in neither view gives -1.
    return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

void Object::SetSiblingIndex(int index) {
    auto& list = parent_ != nullptr ? parent_->children_ : world_->RootList(lifetime_);
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end()) {
        return;
    }
    std::unique_ptr<Object> self = std::move(*it);
    list.erase(it);
    // The index counts places after the object has been taken out: with A, B, C, moving A to 2
    // gives B, C, A, and a larger index gives the same.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
    if (parent_ != nullptr) {
        parent_->RefreshChildView();
    } else {
        world_->RefreshRootView(lifetime_);
    }
}

// On an object already created and showing, the component is created and made live at once;
// otherwise that waits until the object is shown. The returned reference survives growth of the
// list, which holds only pointers.
Component& Object::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.object_ = this;
    components_.push_back(std::move(component));
    if (created_ && activeInHierarchy_) {
        world_->CreateComponent(ref);
        // The creation hook may have disabled the component, hidden the object or destroyed it, so
        // all three are checked again.
        if (ref.enabled_ && activeInHierarchy_ && ref.IsAlive()) {
            world_->SetLive(ref, true);
        }
    }
    return ref;
}

// Transform.

void Object::MarkPlacementDirty() {
    // Called for every transform write, many a frame: walk the subtree without allocating.
    worldDirty_ = true;
    placementVersion_++;
    // The matrix is already marked, so a hook that reads this object's placement gets the new one.
    // Going by index allows a hook to attach a component.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        if (component.watchesPlacement_ && component.IsAlive()) {
            component.OnPlacementWritten();
        }
    }
    // Children already marked are not skipped: their version must rise and their hooks must run
    // for each write.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->MarkPlacementDirty();
    }
}

const Affine& Object::WorldMatrix() const {
    // A write to an ancestor marks this object too, so its own flag is enough to tell whether the
    // cached matrix holds.
    if (worldDirty_) {
        const Affine local = Affine::Compose(localPosition_, localRotation_, localScale_);
        world_matrix_ = parent_ != nullptr ? parent_->WorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_matrix_;
}

void Object::SetLocalPosition(glm::vec3 position) {
    localPosition_ = position;
    MarkPlacementDirty();
}

void Object::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    MarkPlacementDirty();
}

void Object::SetLocalScale(glm::vec3 scale) {
    localScale_ = scale;
    MarkPlacementDirty();
}

glm::vec3 Object::Position() const {
    return WorldMatrix().t;
}

void Object::SetPosition(glm::vec3 position) {
    // Under a parent at (10, 0) with scale 2, the world position (14, 0) becomes the local
    // position (2, 0).
    localPosition_ = parent_ != nullptr ? parent_->WorldMatrix().Inverse().Apply(position) : position;
    MarkPlacementDirty();
}

float Object::Rotation() const {
    return WorldMatrix().Rotation();
}

void Object::SetRotation(float degrees) {
    // The wanted world matrix: our own mirroring and scale, then turned by `degrees`.
    const glm::vec3 worldScale = WorldMatrix().Scale();
    // Scale gives a mirror as a negative x, which Compose puts back, so turning a mirrored object
    // keeps it mirrored.
    Affine wanted = Affine::Compose(Position(), degrees, worldScale);
    SetLocalFromWorld(wanted);
}

glm::vec3 Object::LossyScale() const {
    // These are the lengths of the axes, so the shear of a turned child under an unevenly scaled
    // parent does not show in them.
    return WorldMatrix().Scale();
}

glm::vec3 Object::TransformPoint(glm::vec3 local) const {
    return WorldMatrix().Apply(local);
}

glm::vec3 Object::InverseTransformPoint(glm::vec3 world) const {
    return WorldMatrix().Inverse().Apply(world);
}

void Object::SetLocalFromWorld(const Affine& world) {
    // Takes the parent's part out of the wanted placement: a world rotation of 90 under a parent
    // turned by 30 leaves a local rotation of 60.
    const Affine local = parent_ != nullptr ? parent_->WorldMatrix().Inverse() * world : world;
    localPosition_ = local.t;
    localRotation_ = local.Rotation();
    const glm::vec3 scale = local.Scale();
    // Keep the sign convention of what was set: a local x mirror stays on x.
    localScale_ = {scale.x, scale.y, localScale_.z};
    MarkPlacementDirty();
}

}  // namespace engine
