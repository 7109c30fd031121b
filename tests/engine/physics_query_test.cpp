/*
 * Puts overlap probes and rays to the physics world and compares the colliders, distances and
 * normals with values worked out from the shapes' geometry. Many queries run with no step after
 * the objects are made or changed, since a query has to see the present transforms, shapes and
 * tiles by itself. Further tests feed cell lists straight to the tile merging and outline tracing
 * functions, and read a body type through the component registry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/log.h"
#include "engine/physics/register.h"
#include "engine/physics/tile_outline.h"
#include "physics_fixture.h"

using namespace engine;
using physics_test::Scene;
using Names = std::vector<std::string>;

namespace {

TEST(Overlaps, TestTheShapeItselfNotItsBounds) {
    Scene s;
    Object& crate = s.Make("Crate", {0, 0});
    crate.SetLocalRotation(45.0f);
    s.Box(crate, {2, 2});
    Object& pill = s.Make("Pill", {10, 0});
    s.Shape<CapsuleCollider>(pill).SetSize({1, 3});  // Round ends at y = +-1 with radius 0.5.
    std::vector<Collider*> found;
    // The turned box reaches sqrt(2) along the axes but not into the corners of its bounds.
    EXPECT_EQ(s.physics.OverlapCircle({1.3f, 0}, 0.05f, kAllLayers, found), 1);
    // Turned by 45 degrees, the box has its faces at distance 1 from the centre. The point (1, 1)
    // is 1.414 away along the diagonal, so 0.414 outside the face and beyond the probe's 0.2,
    // though the bounds contain it.
    EXPECT_EQ(s.physics.OverlapCircle({1.0f, 1.0f}, 0.2f, kAllLayers, found), 0);
    // A long thin probe there reaches the box only when turned toward it.
    EXPECT_EQ(s.physics.OverlapBox({1.0f, 1.0f}, {2.0f, 0.1f}, 45.0f, kAllLayers, found), 1);
    // At 45 degrees the probe's half length of 1 brings its inner end to 0.414 from the centre,
    // well inside the face. At -45 it lies parallel to the face, and its near side stays at 1.364.
    EXPECT_EQ(s.physics.OverlapBox({1.0f, 1.0f}, {2.0f, 0.1f}, -45.0f, kAllLayers, found), 0);
    // The capsule's rounded end misses the corner of its bounding box.
    EXPECT_EQ(s.physics.OverlapCircle({10.45f, 1.45f}, 0.05f, kAllLayers, found), 0);
    // Measured from the round end's centre (10, 1), this probe is 0.45 away and inside the radius
    // of 0.5; the corner one is about 0.636 away, which leaves a gap of 0.136.
    EXPECT_EQ(s.physics.OverlapCircle({10.0f, 1.45f}, 0.05f, kAllLayers, found), 1);
    // Scaled wide, it lies along x.
    pill.SetLocalScale({3, 0.25f, 1});
    // The size of 1 by 3 becomes 3 by 0.75, so the ends reach x = 8.5 and 11.5 and the half height
    // is 0.375, short of the second probe at y = 0.5.
    EXPECT_EQ(s.physics.OverlapCircle({11.2f, 0}, 0.05f, kAllLayers, found), 1);
    EXPECT_EQ(s.physics.OverlapCircle({10.0f, 0.5f}, 0.05f, kAllLayers, found), 0);
    // A zero-sized probe finds what holds its point.
    EXPECT_EQ(s.physics.OverlapCircle({10.0f, 0.0f}, 0.0f, kAllLayers, found), 1);
    EXPECT_EQ(s.physics.OverlapBox({0.0f, 0.0f}, {0, 0}, 0.0f, kAllLayers, found), 1);
}

TEST(Overlaps, FindTriggersOnTheMaskInCreationOrderEachOnceWithACap) {
    Scene s;
    const int enemy = s.physics.Layers().Define("Enemy");
    const int wall = s.physics.Layers().Define("Wall");
    // Made in a scrambled spatial order, so that the tree's order differs from the creation order.
    const float xs[] = {3, -2, 0.5f, -0.5f, 2, 1, -3, 0};
    for (int i = 0; i < 8; ++i) {
        Object& object = s.Make("E" + std::to_string(i), {xs[i], 0});
        object.SetLayer(enemy);
        // Every second circle is a trigger, so the full list below proves that queries return
        // triggers and solid shapes alike.
        s.Circle(object, 0.3f, i % 2 == 0);
    }
    Object& rock = s.Make("Rock", {0, 0});
    rock.SetLayer(wall);
    s.Box(rock, {1, 1});
    Object& room = s.Make("Room", {-5, -1});
    room.SetLayer(enemy);
    s.Tiles(room, {"##########"});  // Two cells meet the circle: still found once.

    std::vector<Collider*> found;
    const LayerMask enemies = LayerTable::Bit(enemy);
    ASSERT_EQ(s.physics.OverlapCircle({0, 0}, 10.0f, enemies, found), 9);
    EXPECT_EQ(s.Names(found), (Names{"E0", "E1", "E2", "E3", "E4", "E5", "E6", "E7", "Room"}));
    // The cap must keep the earliest created, not the first ones met in the search. The list still
    // held nine entries, so the names also show that a query replaces its contents.
    EXPECT_EQ(s.physics.OverlapCircle({0, 0}, 10.0f, enemies, found, 3), 3);
    EXPECT_EQ(s.Names(found), (Names{"E0", "E1", "E2"}));
    EXPECT_EQ(s.physics.OverlapCircle({0, 0}, 0.2f, LayerTable::Bit(wall), found), 1);
    EXPECT_EQ(s.physics.OverlapCircle({0, 0}, 10.0f, 0, found), 0);
    s.Step();
    for (Object* object : s.world.Roots(Lifetime::Scene)) {
        object->SetPosition(object->Position() + glm::vec3(0.01f, 0, 0));
    }
    s.physics.OverlapCircle({0, 0}, 10.0f, enemies, found, 3);
    EXPECT_EQ(s.Names(found), (Names{"E0", "E1", "E2"})) << "the order does not change as things move";
}

TEST(Rays, HitTheNearestShapeOnTheMask) {
    Scene s;
    const int obstacle = s.physics.Layers().Define("Obstacle");
    Object& near = s.Make("Near", {3, 0});
    s.Circle(near, 0.5f);
    Object& far = s.Make("Far", {6, 0});
    far.SetLayer(obstacle);
    s.Box(far, {1, 4});
    Object& pill = s.Make("Pill", {0, 5});
    s.Shape<CapsuleCollider>(pill).SetSize({1, 3});

    // The distance is in world units, not in multiples of the direction: the circle's near side is
    // at 3 - 0.5 = 2.5, while counting in lengths of 2 would give 1.25.
    auto hit = s.physics.Raycast({0, 0}, {2, 0}, 100.0f);  // Any length of direction.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetObject().Name(), "Near");
    EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit->point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);

    hit = s.physics.Raycast({0, 0}, {1, 0}, std::numeric_limits<float>::infinity(), LayerTable::Bit(obstacle));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetObject().Name(), "Far");
    EXPECT_NEAR(hit->distance, 5.5f, 1e-4f);
    EXPECT_FALSE(s.physics.Raycast({0, 0}, {1, 0}, 5.0f, LayerTable::Bit(obstacle))) << "too short";

    hit = s.physics.Raycast({0, 0}, {0, 1}, 10.0f);  // Up into the capsule's round end at y = 3.5.
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 3.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, -1.0f, 1e-4f);
    hit = s.physics.Raycast({0.45f, 0}, {0, 1}, 10.0f);  // Near its edge, the round end is further up.
    ASSERT_TRUE(hit);
    // The round end is centred at y = 4; at x = 0.45 its surface is sqrt(0.25 - 0.2025), about
    // 0.218, below that, so the ray meets it at about 3.782.
    EXPECT_NEAR(hit->distance, 5.0f - 1.0f - std::sqrt(0.25f - 0.45f * 0.45f), 1e-3f);
}

TEST(Rays, StartingInsideHitAtOnceAndAZeroDirectionIsSafe) {
    Scene s;
    Object& room = s.Make("Room", {0, 0});
    s.Tiles(room, {"###", "###"});
    Object& mine = s.Make("Mine", {10, 0});
    s.Circle(mine, 1.0f, true);

    auto hit = s.physics.Raycast({1.5f, 1.2f}, {1, 0}, 5.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetObject().Name(), "Room");
    EXPECT_EQ(hit->distance, 0.0f);
    EXPECT_EQ(hit->point, glm::vec2(1.5f, 1.2f));
    // With no surface crossed, the normal is the reversed ray direction, and the hit point is the
    // start itself.
    EXPECT_EQ(hit->normal, glm::vec2(-1, 0));

    hit = s.physics.Raycast({10.2f, 0}, {0, 0}, 5.0f);
    ASSERT_TRUE(hit) << "triggers are hit too";
    EXPECT_EQ(hit->collider->GetObject().Name(), "Mine");
    // There is no direction to reverse, so the normal is zero and the ray acts as a test of its
    // starting point; from (5, 0), which lies in no shape, it finds nothing.
    EXPECT_EQ(hit->normal, glm::vec2(0, 0));
    EXPECT_FALSE(s.physics.Raycast({5, 0}, {0, 0}, 5.0f));
    // Mine's edge is only 4 away in this direction, so it is the NaN reach alone that makes the
    // query return nothing.
    EXPECT_FALSE(s.physics.Raycast({5, 0}, {1, 0}, std::nanf("")));
    // Runs exactly along the seam between the two tile rows and must still stop at the outer
    // border, x = 0.
    hit = s.physics.Raycast({-3, 1}, {1, 0}, 5.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 3.0f, 1e-4f);
}

TEST(TileMaps, ShapesAreBuiltAgainWhenTheCellsChange) {
    Scene s;
    Object& room = s.Make("Room", {0, 0});
    auto& collider = s.Tiles(room, {"##"});
    auto& map = *room.Get<Tilemap>();
    std::vector<Collider*> found;
    EXPECT_EQ(s.physics.OverlapCircle({5.5f, 0.5f}, 0.1f, kAllLayers, found), 0);
    map.Set({5, 0}, 1);
    EXPECT_EQ(s.physics.OverlapCircle({5.5f, 0.5f}, 0.1f, kAllLayers, found), 1) << "seen by the next query";
    map.Clear({0, 0});
    EXPECT_EQ(s.physics.OverlapCircle({0.5f, 0.5f}, 0.1f, kAllLayers, found), 0);

    // A body standing on a cell that appears under it is lifted out.
    Object& hero = s.Make("Hero", {3.5f, 0.3f});
    s.MakeBody(hero);
    s.Circle(hero, 0.3f);
    s.Step();
    map.Set({3, 0}, 1);
    s.Step(20);
    // The hero's centre is 0.3 above the cell's bottom and 0.5 from either side, so the shortest
    // way out is down, to y = -0.3 for a radius of 0.3.
    EXPECT_LT(hero.Position().y, -0.29f);
    EXPECT_EQ(collider.Outlines().size(), 3u) << "cells 1, 3 and 5 of the row";

    // Without a tile map beside it, the collider says so and blocks nothing.
    log::Capture capture;
    Object& stray = s.Make("Stray", {0, 0});
    s.Shape<TilemapCollider>(stray);
    s.Step();
    EXPECT_TRUE(capture.Contains("\"Stray\": a tile map collider needs a Tilemap", LogLevel::Error));
}

TEST(TileOutlines, MergeRowsIntoRectanglesAndTraceSeamlessBorders) {
    using physics::CellRect;
    // A ring of walls around a floor, with a pillar touching the ring's inner corner only diagonally.
    //   #####
    //   #...#
    //   #.#.#
    //   #...#
    //   #####
    std::vector<Cell> cells;
    for (int i = 0; i < 5; ++i) {
        cells.insert(cells.end(), {{i, 0}, {i, 4}});
    }
    for (int j = 1; j < 4; ++j) {
        cells.insert(cells.end(), {{0, j}, {4, j}});
    }
    cells.push_back({2, 2});
    const auto rects = physics::MergeCells(cells);
    // The upper corner is exclusive: {0, 1, 1, 4} is column 0 over rows 1 to 3.
    EXPECT_EQ(rects, (std::vector<CellRect>{{0, 0, 5, 1}, {0, 1, 1, 4}, {4, 1, 5, 4}, {2, 2, 3, 3}, {0, 4, 5, 5}}));

    const auto outlines = physics::TraceOutlines(cells);
    ASSERT_EQ(outlines.size(), 3u);  // Outside of the ring, inside of the ring, the pillar.
    const auto area = [](const std::vector<Cell>& loop) {
        int twice = 0;
        for (std::size_t i = 0; i < loop.size(); ++i) {
            const Cell a = loop[i];
            const Cell b = loop[(i + 1) % loop.size()];
            // Shoelace sum, twice the signed area: the corners (0,0), (1,0), (1,1), (0,1) give 0 +
            // 1 + 1 + 0 = 2, so area 1, and the opposite order gives -1.
            twice += a.x * b.y - a.y * b.x;
        }
        return twice / 2;
    };
    std::vector<int> areas;
    for (const auto& loop : outlines) {
        EXPECT_EQ(loop.size(), 4u) << "straight runs are one edge";
        areas.push_back(area(loop));
    }
    std::sort(areas.begin(), areas.end());
    // The 5 by 5 outside, the 3 by 3 hole and the pillar: 25 - 9 + 1 = 17, the number of cells.
    EXPECT_EQ(areas, (std::vector<int>{-9, 1, 25})) << "holes run clockwise, solid areas counter-clockwise";

    // Cells that touch only at a corner keep outlines of their own.
    EXPECT_EQ(physics::TraceOutlines({{0, 0}, {1, 1}}).size(), 2u);
    EXPECT_EQ(physics::TraceOutlines({{1, 0}, {0, 1}}).size(), 2u);
    EXPECT_TRUE(physics::TraceOutlines({}).empty());
}

// A content value for one field.
class Value : public FieldSource {
public:
    explicit Value(std::string text) : text_(std::move(text)) {}
    bool IsNumber() const override { return false; }
    bool IsInteger() const override { return false; }
    bool IsText() const override { return true; }
    bool IsBool() const override { return false; }
    bool IsList() const override { return false; }
    bool IsRecord() const override { return false; }
    bool IsNull() const override { return false; }
    double Number() const override { return 0; }
    std::string Text() const override { return text_; }
    bool Bool() const override { return false; }
    std::size_t Size() const override { return 0; }
    const FieldSource& At(std::size_t) const override { return *this; }
    const FieldSource* Member(std::string_view) const override { return nullptr; }
    std::vector<std::string> MemberNames() const override { return {}; }
    std::string Place() const override { return "Prefabs/Wolf.json: /components/Body/type"; }

private:
    std::string text_;
};

// Collects errors with their place in front, so a test can compare the full text. Object
// references are dropped and resources are null, so it suits only fields that need neither.
class Errors : public LoadContext {
public:
    std::vector<std::string> messages;
    void Error(const FieldSource& at, std::string message) override { messages.push_back(at.Place() + ": " + message); }
    void ResolveObject(const FieldSource&, std::function<void(Object*)>) override {}
    std::shared_ptr<const void> Resource(const FieldSource&, std::string_view, std::string_view) override {
        return nullptr;
    }
};

TEST(PhysicsContent, ComponentsAreRegisteredByNameAndAWrongBodyTypeNamesItsPlace) {
    ComponentRegistry registry;
    RegisterPhysicsComponents(registry);
    const TypeInfo* body = registry.Find("Body");
    ASSERT_NE(body, nullptr);
    for (const char* name : {"CircleCollider", "BoxCollider", "CapsuleCollider", "TilemapCollider"}) {
        const TypeInfo* info = registry.Find(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_NE(info->FindField("trigger"), nullptr) << name;
        EXPECT_NE(info->FindField("offset"), nullptr) << name;
    }
    auto made = body->make();
    Errors errors;
    body->FindField("bodyType")->read(*made, Value("Kinematic"), errors);
    EXPECT_EQ(static_cast<Body&>(*made).Type(), BodyType::Kinematic);
    // Kinematic was read first so that the rejected text can be seen to leave the earlier value in
    // place.
    body->FindField("bodyType")->read(*made, Value("Floaty"), errors);
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(errors.messages[0],
              "Prefabs/Wolf.json: /components/Body/type: unknown body type \"Floaty\": use \"Dynamic\", "
              "\"Kinematic\" or \"Static\"");
    EXPECT_EQ(static_cast<Body&>(*made).Type(), BodyType::Kinematic);
}

}  // namespace
