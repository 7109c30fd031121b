#pragma once
// A scene object: a named node of the hierarchy with a transform and components.
//
// Objects are owned by their parent, or by their lifetime when they have none: the current scene's, which
// ends with the next scene load, or the surviving one that managers and pools live in. Code that keeps an
// object past the current call keeps a Handle<Object>.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/affine.h"
#include "engine/scene/handle.h"

namespace engine {

class Component;
class World;

enum class Lifetime { Scene, Surviving };

class Object final : public Trackable {
public:
    Object(World& world, std::string name);
    ~Object() override;

    World& GetWorld() const { return *world_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string_view name) { name_ = name; }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string_view tag) { tag_ = tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    Lifetime GetLifetime() const { return lifetime_; }

    // Activation. Changing the state runs creation and enable hooks (or disable hooks) of the whole subtree
    // before returning; setting the present state runs nothing.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsCreated() const { return created_; }
    /// Marks the object for removal at the end of the frame; its handles read as empty at once.
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }

    // Hierarchy.
    Object* Parent() const { return parent_; }
    const std::vector<Object*>& Children() const { return childView_; }
    int ChildCount() const { return static_cast<int>(childView_.size()); }
    Object* Child(int index) const;
    /// A direct child by name, or a path of names separated by '/'; inactive children are found too.
    Object* Find(std::string_view path) const;
    /// The first object of this subtree (depth first, this one included) with the given name.
    Object* FindInSubtree(std::string_view name, bool includeInactive = true);
    /// Appends this object as the last child of `parent` (nullptr: a root of its lifetime).
    void SetParent(Object* parent, bool keepWorldPlacement = true);
    /// Moves this object, when it is a root, into the given lifetime.
    void SetLifetime(Lifetime lifetime);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsDescendantOf(const Object* ancestor) const;

    // Components.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    Component& Attach(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    template <class T>
    T* Get() const;
    template <class T>
    T* GetInParent(bool includeInactive = false) const;
    template <class T>
    T* GetInChildren(bool includeInactive = false) const;
    template <class T>
    void GetAllInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    // Transform. Positions keep z, which physics and clipping ignore; rotation is about z, in degrees;
    // scale may be zero or negative, and a negative x mirrors the subtree.
    glm::vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(glm::vec3 position);
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 scale);
    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    /// World rotation; under a mirrored parent it reads and writes as "mirrored, then turned".
    float Rotation() const;
    void SetRotation(float degrees);
    glm::vec3 LossyScale() const;
    const Affine& WorldMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    /// Where drawing shows this subtree relative to its true placement: bodies set it to blend between
    /// physics steps, so motion is smooth at any frame rate. Never read by game rules or physics.
    glm::vec3 DrawOffset() const { return drawOffset_; }
    void SetDrawOffset(glm::vec3 offset) { drawOffset_ = offset; }
    /// Bumped on every change of this object's world placement, also through a parent.
    std::uint32_t PlacementVersion() const { return placementVersion_; }

    // Used by the world only.
    void SetWorldInternals(Lifetime lifetime) { lifetime_ = lifetime; }
    void RunCreate();
    void ReleaseChildren(std::vector<std::unique_ptr<Object>>& out);
    std::unique_ptr<Object> DetachChild(Object* child);
    void AdoptChild(std::unique_ptr<Object> child, int index = -1);

private:
    friend class World;
    template <class T>
    static T* FindComponent(const Object& object);
    /// The component as a T, or nullptr.
    template <class T>
    static T* As(Component* component);
    template <class T>
    void CollectBelow(std::vector<T*>& out, bool includeInactive) const;
    void MarkPlacementDirty();
    void RefreshChildView();
    void SetLocalFromWorld(const Affine& world);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    Lifetime lifetime_ = Lifetime::Scene;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool created_ = false;
    bool destroyed_ = false;

    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<Object*> childView_;
    std::vector<std::unique_ptr<Component>> components_;

    glm::vec3 localPosition_{0.0f};
    float localRotation_ = 0.0f;
    glm::vec3 localScale_{1.0f};
    mutable Affine world_matrix_;
    mutable bool worldDirty_ = true;
    std::uint32_t placementVersion_ = 1;
    glm::vec3 drawOffset_{0.0f};
};

}  // namespace engine

#include "engine/scene/component.h"

namespace engine {

template <class T>
T* Object::As(Component* component) {
    if constexpr (std::is_final_v<T>) {
        // A final type has no subclasses: comparing the exact type costs far less than a dynamic_cast, and
        // layout and drawing ask every UI object for its rectangle every frame.
        return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

template <class T>
T* Object::FindComponent(const Object& object) {
    for (const auto& component : object.components_) {
        if (auto* match = As<T>(component.get()); match != nullptr && component->IsAlive()) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
T* Object::Get() const {
    return FindComponent<T>(*this);
}

template <class T>
T* Object::GetInParent(bool includeInactive) const {
    for (const Object* at = this; at != nullptr; at = at->parent_) {
        if (!includeInactive && !at->activeInHierarchy_) {
            continue;
        }
        if (T* found = FindComponent<T>(*at)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
void Object::CollectBelow(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return;
    }
    for (const auto& component : components_) {
        if (auto* match = As<T>(component.get()); match != nullptr && component->IsAlive()) {
            out.push_back(match);
        }
    }
    for (const auto& child : children_) {
        child->CollectBelow(out, includeInactive);
    }
}

template <class T>
T* Object::GetInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (T* found = FindComponent<T>(*this)) {
        return found;
    }
    for (const auto& child : children_) {
        if (T* found = child->GetInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
void Object::GetAllInChildren(std::vector<T*>& out, bool includeInactive) const {
    CollectBelow(out, includeInactive);
}

}  // namespace engine
