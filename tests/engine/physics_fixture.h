/*
 * Lets a test build colliders and bodies in short calls, run the world by whole physics steps and
 * compare contact callbacks as plain text. Scene owns the one journal that the ContactLog
 * components made by its Log method append to, so lines of different objects stand in the order
 * their hooks ran. A test makes objects first, attaches shapes, bodies and logs, calls Step, and
 * then reads the journal.
 */
#pragma once
// A world with physics and shorthands for putting shapes in it, shared by the physics tests.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/tilemap_collider.h"
#include "engine/scene/world.h"
#include "engine/tilemap/tilemap.h"

namespace physics_test {

using namespace engine;

/// Writes every contact it hears into a journal as "<own object> <what> <other object>", and can act on one.
class ContactLog : public Component {
public:
    explicit ContactLog(std::vector<std::string>* journal) : journal_(journal) {}
    std::function<void(ContactLog&, Collider& other, const std::string& what)> onContact;

private:
    void Note(const char* what, Collider& other) {
        journal_->push_back(GetObject().Name() + " " + what + " " + other.GetObject().Name());
        // The line is already in the journal when the callback runs, so a handler that hides or
        // disables its own object does not lose it.
        if (onContact) {
            onContact(*this, other, what);
        }
    }
    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerStay(Collider& other) override { Note("stay", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
    void OnCollisionEnter(Collider& other) override { Note("hit", other); }
    void OnCollisionExit(Collider& other) override { Note("part", other); }

    std::vector<std::string>* journal_;
};

struct Scene {
    std::vector<std::string> journal;  // Outlives the world, whose shutdown still runs hooks.
    World world;
    // Declared after the world because members are initialised in order and this one installs into
    // it.
    PhysicsWorld& physics = world.Install<PhysicsWorld>(world);

    /// One frame that holds exactly one physics step.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            world.Tick(Time::kPhysicsStep);
        }
    }
    Object& Make(const std::string& name, glm::vec2 position, Object* parent = nullptr) {
        Object& object = world.CreateObject(name, parent);
        // The position is in world space even under a parent: an object made at x = 11 under one
        // at x = 10 sits one unit from it.
        object.SetPosition({position.x, position.y, 0.0f});
        return object;
    }
    ContactLog& Log(Object& object) { return object.Add<ContactLog>(&journal); }
    template <class T>
    T& Shape(Object& object, bool trigger = false) {
        T& collider = object.Add<T>();
        collider.SetTrigger(trigger);
        return collider;
    }
    CircleCollider& Circle(Object& object, float radius, bool trigger = false) {
        auto& circle = Shape<CircleCollider>(object, trigger);
        circle.SetRadius(radius);
        return circle;
    }
    BoxCollider& Box(Object& object, glm::vec2 size, bool trigger = false) {
        auto& box = Shape<BoxCollider>(object, trigger);
        box.SetSize(size);
        return box;
    }
    Body& MakeBody(Object& object, BodyType type = BodyType::Dynamic) {
        Body& body = object.Add<Body>();
        body.SetType(type);
        return body;
    }
    /// A tile map of the given cells ('#' filled) with its bottom-left cell at the object's origin.
    TilemapCollider& Tiles(Object& object, const std::vector<std::string>& rows, bool trigger = false) {
        auto& map = object.Add<Tilemap>();
        const int height = static_cast<int>(rows.size());
        for (int r = 0; r < height; ++r) {
            for (int c = 0; c < static_cast<int>(rows[static_cast<std::size_t>(r)].size()); ++c) {
                if (rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '#') {
                    // The first string is the top row: with two rows, r = 0 lands in cell row 1
                    // and r = 1 in cell row 0.
                    map.Set({c, height - 1 - r}, 1);
                }
            }
        }
        return Shape<TilemapCollider>(object, trigger);
    }
    // Keeps order and repeats, so a comparison also catches a wrong order or a collider found
    // twice.
    std::vector<std::string> Names(const std::vector<Collider*>& colliders) const {
        std::vector<std::string> names;
        for (const Collider* c : colliders) {
            names.push_back(c->GetObject().Name());
        }
        return names;
    }
    // Counts whole lines that match exactly, whatever their place in the journal.
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), line));
    }
};

}  // namespace physics_test
