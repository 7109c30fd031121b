#pragma once
// The convex pieces that colliders are made of, placed in the world, and the exact tests on them that
// triggers, overlap queries and rays share.
//
// A piece is a circle, a polygon of three or four corners in counter-clockwise order, or a capsule (a
// segment with a radius). Touching counts as overlapping. Box2D sees the same pieces as fixtures, with the
// thin skin it wants around polygons; the tests here use the exact outline.

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

class b2CircleShape;
class b2PolygonShape;
class b2Shape;

namespace engine::physics {

struct Piece {
    enum class Kind : unsigned char { Circle, Polygon, Capsule };

    Kind kind = Kind::Circle;
    int count = 1;  // Circle: the centre; polygon: its corners; capsule: the two ends.
    b2Vec2 points[4] = {};
    float radius = 0.0f;

    static Piece Circle(b2Vec2 centre, float radius);
    /// Corners in either winding; they are stored counter-clockwise.
    static Piece Polygon(const b2Vec2* corners, int count);
    static Piece Capsule(b2Vec2 a, b2Vec2 b, float radius);

    /// No area: a zero radius, a flat polygon. Empty pieces take part in nothing.
    bool IsEmpty() const;
    b2AABB Bounds() const;
    b2Vec2 Centre() const;
    Piece Moved(b2Vec2 by) const;
    bool NearlyEquals(const Piece& other, float tolerance) const;
};

bool Overlap(const Piece& a, const Piece& b);
bool Contains(const Piece& piece, b2Vec2 point);

struct RayResult {
    float fraction = 0.0f;  // Of the way from `from` to `to`.
    b2Vec2 normal{0.0f, 0.0f};
};
/// Where the segment from `from` to `to` enters the piece, no further than `maxFraction`. A segment that
/// starts inside does not enter: test Contains first.
bool RayCast(const Piece& piece, b2Vec2 from, b2Vec2 to, float maxFraction, RayResult& out);

/// The Box2D shape for a fixture of this piece; `circle` or `polygon` holds it.
const b2Shape* FixtureShape(const Piece& piece, b2CircleShape& circle, b2PolygonShape& polygon);

}  // namespace engine::physics
