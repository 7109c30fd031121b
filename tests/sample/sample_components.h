#pragma once
// The sample scene shown until the game's own intro exists: the hero walks among rocks, a wolf chases him
// round them, dust rises, and a popup of the UI kit shows a scrolling list in Korean and Thai.

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/content/template.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

namespace engine {
class NavAgent;
class Body;
class Animator;
class ParticleSystem;
class Tilemap;
}  // namespace engine

namespace sample {

/// Builds the room from a character drawing: '.' floor, 'o' a rock, '#' a tree; then its navigation mesh.
class CSampleRoom : public engine::Component {
public:
    static void Describe(engine::Schema<CSampleRoom>& schema);

    std::vector<std::string> rows;
    /// The rocks to scatter, picked by cell so that neighbours differ.
    std::vector<engine::TemplateRef> rocks;
    engine::TemplateRef tree;
    engine::Handle<engine::Tilemap> floor;
    engine::Handle<engine::Tilemap> obstacles;

private:
    void OnCreate() override;
};

/// Walks the hero: by the stick when a finger holds it, otherwise along waypoints round the rocks.
class CSampleHero : public engine::Component {
public:
    static void Describe(engine::Schema<CSampleHero>& schema);

    float fSpeed = 3.0f;
    std::vector<glm::vec2> waypoints;
    engine::Handle<engine::ParticleSystem> dust;
    /// The drawing, mirrored to face where he walks.
    engine::Handle<engine::Object> figure;
    /// The direction a stick or keys give; zero at rest.
    glm::vec2 stick{0.0f};

private:
    void OnCreate() override;
    void OnPhysicsStep() override;
    void Face(float x);

    engine::Body* body_ = nullptr;
    engine::NavAgent* agent_ = nullptr;
    engine::Animator* animator_ = nullptr;
    std::size_t next_ = 0;
};

/// Chases the hero with its navigation agent, re-pathing ten times a second, and faces where it runs.
class CSampleWolf : public engine::Component {
public:
    static void Describe(engine::Schema<CSampleWolf>& schema);
    std::string targetName = "Hero";
    engine::Handle<engine::Object> figure;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    engine::Routine Chase();

    engine::NavAgent* agent_ = nullptr;
    engine::Animator* animator_ = nullptr;
};

/// The stick: a finger (or the keys standing in for one) dragged from the middle steers the hero.
class CSampleStick : public engine::Component,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler,
                     public engine::DragHandler {
public:
    static void Describe(engine::Schema<CSampleStick>& schema);
    engine::Handle<engine::Object> knob;
    std::string heroName = "Hero";
    /// How far the knob travels, in canvas units.
    float fRadius = 90.0f;

    void OnPointerDown(engine::PointerEvent& event) override;
    void OnPointerUp(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    bool DragsAtOnce() const override { return true; }

private:
    void Steer(glm::vec2 offset);
};

/// The arena's set-up: the hero takes up the starting sword at once, without the sign-in and loading of a
/// real start, and hits with the attack of a starting character.
class CSampleArena : public engine::Component {
public:
    static void Describe(engine::Schema<CSampleArena>& schema);
    int nAtk = 40;
    /// The weapon he holds, as a packed item; 0 holds the starting great sword.
    int nWeapon = 0;

private:
    void OnCreate() override;
    void OnEnable() override;
    /// The equipment's own start-up sets the hero's numbers from what he wears: arm him again after it.
    engine::Routine KeepArmed();
    void Arm();
    /// The enemies of the arena fight at their first floor's strength, as a room's stat pass makes them.
    void OnStart() override;
};

void RegisterSampleComponents(engine::ComponentRegistry& registry);

}  // namespace sample
