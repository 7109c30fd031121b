#pragma once
// A stack of inactive copies of one template, so that objects shown during play (drops, list entries,
// effects, enemies) are reused rather than made and destroyed. The pool does not know its template: the
// caller passes the template's resource path each time it takes an object, and the pool copies it only
// when the stack is empty. Its owner (a manager) keeps it for the life of the game.

#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "engine/scene/handle.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace core {

class CObjectPool {
public:
    /// The top of the stack, shown and then moved under `parent`; a new copy of the template at `path`
    /// under `parent` when the stack is empty. nullptr (and an error naming the path) when no template is
    /// there to copy.
    engine::Object* VisibleObject(engine::World& world, std::string_view path, engine::Object* parent);
    /// The same, but the object is moved under `parent` and to `position` before it is shown, so that its
    /// enable hooks see it at its new place.
    engine::Object* VisibleObjectFirstSetPosition(engine::World& world, std::string_view path, engine::Object* parent,
                                                  glm::vec3 position);
    /// Gives an object back: no world rotation, hidden, on the stack. An object already in the pool is
    /// left as it is, so that two later takes never hand out the same object.
    void InVisbileObject(engine::Object& object);

    /// Objects waiting in the pool (ones destroyed meanwhile not counted).
    int Count() const;
    bool Contains(const engine::Object& object) const;

private:
    /// The top object that still exists, taken off the stack; nullptr when there is none.
    engine::Object* Pop();

    std::vector<engine::Handle<engine::Object>> objectPool;
};

}  // namespace core
