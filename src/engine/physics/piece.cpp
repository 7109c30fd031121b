/*
 * Builds world-space pieces, tests them against each other, against points and against segments,
 * and turns them into Box2D shapes. The factory functions settle the form that the later code
 * relies on: polygon corners run counter-clockwise, radii are not negative, and a capsule's ends
 * lie apart. From that winding, the polygon tests take the outward normal of an edge as (edge.y,
 * -edge.x) without checking. A capsule ray is put together from the polygon and circle ray tests,
 * each limited by the best hit so far.
 */
#include "engine/physics/piece.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

namespace engine::physics {
namespace {

// Besides radii, this is the distance within which the two ends of a capsule count as one point.
constexpr float kEmptyRadius = 1e-6f;
constexpr float kEmptyArea = 1e-10f;

// Shoelace sum, positive for counter-clockwise corners. The square (0,0), (1,0), (1,1), (0,1) sums
// to 2 and gives 1; in the reverse order it gives -1. With a count of zero the loop never runs, so
// the modulo is not reached.
float SignedArea(const b2Vec2* p, int count) {
    float area = 0.0f;
    for (int i = 0; i < count; ++i) {
        area += b2Cross(p[i], p[(i + 1) % count]);
    }
    return 0.5f * area;
}

float DistanceSquaredToSegment(b2Vec2 p, b2Vec2 a, b2Vec2 b) {
    const b2Vec2 ab = b - a;
    // This is the squared length, which is what the projection below divides by. If both ends
    // coincide, t stays 0 and the distance is measured to a.
    const float length = b2Dot(ab, ab);
    float t = length > 0.0f ? b2Dot(p - a, ab) / length : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return b2DistanceSquared(p, a + t * ab);
}

// Segment against a circle, as Box2D does it: the smallest non-negative root.
bool RayCircle(b2Vec2 centre, float radius, b2Vec2 from, b2Vec2 to, float maxFraction, RayResult& out) {
    // Solves for the crossing with everything scaled by rr, so that the division waits until a hit
    // is certain. Radius 1 at the origin, from (-3,0) to (1,0): b = 8, c = -12, rr = 16, sigma =
    // 16, a = 8. The fraction is 0.5, the point (-1,0) and the normal (-1,0).
    const b2Vec2 s = from - centre;
    const float b = b2Dot(s, s) - radius * radius;
    const b2Vec2 r = to - from;
    const float c = b2Dot(s, r);
    const float rr = b2Dot(r, r);
    const float sigma = c * c - rr * b;
    if (sigma < 0.0f || rr < b2_epsilon) {
        return false;
    }
    // The nearer of the two roots, times rr. It is negative when the segment starts inside the
    // circle, so such a start reports no hit.
    const float a = -(c + std::sqrt(sigma));
    if (a < 0.0f || a > maxFraction * rr) {
        return false;
    }
    out.fraction = a / rr;
    out.normal = s + out.fraction * r;
    out.normal.Normalize();
    return true;
}

// Segment against a convex polygon with outward edge normals: clip the segment by each edge.
bool RayPolygon(const b2Vec2* v, int count, b2Vec2 from, b2Vec2 to, float maxFraction, RayResult& out) {
    const b2Vec2 d = to - from;
    // The part of the segment still inside the edges seen so far runs from lower to upper. Edges
    // the segment crosses inwards raise lower, edges it crosses outwards reduce upper, and once
    // the two pass each other the segment misses.
    float lower = 0.0f;
    float upper = maxFraction;
    int entered = -1;
    for (int i = 0; i < count; ++i) {
        const b2Vec2 edge = v[(i + 1) % count] - v[i];
        b2Vec2 normal(edge.y, -edge.x);
        normal.Normalize();
        // Negative when the start lies outside this edge. A segment parallel to the edge can then
        // never get in, which is the early return below.
        const float numerator = b2Dot(normal, v[i] - from);
        const float denominator = b2Dot(normal, d);
        if (denominator == 0.0f) {
            if (numerator < 0.0f) {
                return false;
            }
        } else if (denominator < 0.0f && numerator < lower * denominator) {
            lower = numerator / denominator;
            entered = i;
        } else if (denominator > 0.0f && numerator < upper * denominator) {
            upper = numerator / denominator;
        }
        if (upper < lower) {
            return false;
        }
    }
    // No edge raised lower above zero, so the segment starts inside or on the outline and has no
    // entry point.
    if (entered < 0) {
        return false;
    }
    const b2Vec2 edge = v[(entered + 1) % count] - v[entered];
    out.fraction = lower;
    out.normal.Set(edge.y, -edge.x);
    out.normal.Normalize();
    return true;
}

// The rectangle between a capsule's two end circles.
void CapsuleSides(const Piece& capsule, b2Vec2 quad[4]) {
    // The corners come out counter-clockwise, as RayPolygon needs: for an axis along +x, side
    // points to +y and the order is bottom left, bottom right, top right, top left. The ends must
    // differ, or the axis has no direction; Piece::Capsule sees to that.
    b2Vec2 axis = capsule.points[1] - capsule.points[0];
    axis.Normalize();
    const b2Vec2 side = capsule.radius * b2Vec2(-axis.y, axis.x);
    quad[0] = capsule.points[0] - side;
    quad[1] = capsule.points[1] - side;
    quad[2] = capsule.points[1] + side;
    quad[3] = capsule.points[0] + side;
}

}  // namespace

Piece Piece::Circle(b2Vec2 centre, float radius) {
    Piece piece;
    piece.kind = Kind::Circle;
    piece.count = 1;
    piece.points[0] = centre;
    piece.radius = std::max(radius, 0.0f);
    return piece;
}

Piece Piece::Polygon(const b2Vec2* corners, int count) {
    Piece piece;
    piece.kind = Kind::Polygon;
    // Corners beyond the fourth are dropped, since points has room for four.
    piece.count = std::clamp(count, 0, 4);
    std::copy(corners, corners + piece.count, piece.points);
    // Contains, RayPolygon and FixtureShape would take inside for outside with clockwise corners.
    if (SignedArea(piece.points, piece.count) < 0.0f) {
        std::reverse(piece.points, piece.points + piece.count);
    }
    return piece;
}

Piece Piece::Capsule(b2Vec2 a, b2Vec2 b, float radius) {
    // Ends this close give no dependable axis, so the capsule becomes a circle at their midpoint.
    // Callers must therefore not assume that the kind they asked for is the kind they get.
    if (b2DistanceSquared(a, b) <= kEmptyRadius * kEmptyRadius) {
        return Circle(0.5f * (a + b), radius);
    }
    Piece piece;
    piece.kind = Kind::Capsule;
    piece.count = 2;
    piece.points[0] = a;
    piece.points[1] = b;
    piece.radius = std::max(radius, 0.0f);
    return piece;
}

// A capsule with zero radius counts as empty however long it is, though Overlap can still use it
// as a probe. The area needs no absolute value because Polygon has already made it non-negative.
bool Piece::IsEmpty() const {
    if (kind == Kind::Polygon) {
        return count < 3 || SignedArea(points, count) <= kEmptyArea;
    }
    return radius <= kEmptyRadius;
}

b2AABB Piece::Bounds() const {
    b2AABB box;
    box.lowerBound = box.upperBound = points[0];
    for (int i = 1; i < count; ++i) {
        box.lowerBound = b2Min(box.lowerBound, points[i]);
        box.upperBound = b2Max(box.upperBound, points[i]);
    }
    const b2Vec2 grow(radius, radius);
    box.lowerBound -= grow;
    box.upperBound += grow;
    return box;
}

// The mean of the points, not weighted by area. It needs a count of at least one.
b2Vec2 Piece::Centre() const {
    b2Vec2 sum(0.0f, 0.0f);
    for (int i = 0; i < count; ++i) {
        sum += points[i];
    }
    return (1.0f / static_cast<float>(count)) * sum;
}

Piece Piece::Moved(b2Vec2 by) const {
    Piece moved = *this;
    for (int i = 0; i < count; ++i) {
        moved.points[i] += by;
    }
    return moved;
}

// Points are compared by position in the array, and the tolerance applies to each axis separately.
// The same polygon stored from a different first corner, or a capsule with its ends swapped, is
// not equal.
bool Piece::NearlyEquals(const Piece& other, float tolerance) const {
    if (kind != other.kind || count != other.count || std::abs(radius - other.radius) > tolerance) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const b2Vec2 d = points[i] - other.points[i];
        if (std::abs(d.x) > tolerance || std::abs(d.y) > tolerance) {
            return false;
        }
    }
    return true;
}

bool Overlap(const Piece& a, const Piece& b) {
    if (a.kind == Piece::Kind::Circle && b.kind == Piece::Kind::Circle) {
        // Compared as squares to save a root. Radii 1 and 2 with centres 3 apart give 9 <= 9,
        // which is an overlap.
        const float reach = a.radius + b.radius;
        return b2DistanceSquared(a.points[0], b.points[0]) <= reach * reach;
    }
    // The distance between the two outlines, radii included, as Box2D's own overlap test measures it.
    b2DistanceInput input;
    // The proxies point into the pieces rather than copying them, so both pieces must outlive the
    // call. Their points are already in world space, hence the identity transforms.
    input.proxyA.Set(a.points, a.count, a.radius);
    input.proxyB.Set(b.points, b.count, b.radius);
    input.transformA.SetIdentity();
    input.transformB.SetIdentity();
    input.useRadii = true;
    b2SimplexCache cache;
    // Must be set before b2Distance, which would otherwise read a starting simplex from
    // uninitialised memory.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output.distance < 10.0f * b2_epsilon;
}

bool Contains(const Piece& piece, b2Vec2 point) {
    switch (piece.kind) {
        case Piece::Kind::Circle:
            return b2DistanceSquared(point, piece.points[0]) <= piece.radius * piece.radius;
        case Piece::Kind::Capsule:
            return DistanceSquaredToSegment(point, piece.points[0], piece.points[1]) <= piece.radius * piece.radius;
        case Piece::Kind::Polygon:
            for (int i = 0; i < piece.count; ++i) {
                // The point must not lie to the right of any edge. A cross product of zero is on
                // the edge's line and passes, so the outline belongs to the polygon.
                if (b2Cross(piece.points[(i + 1) % piece.count] - piece.points[i], point - piece.points[i]) < 0.0f) {
                    return false;
                }
            }
            return true;
    }
    return false;
}

bool RayCast(const Piece& piece, b2Vec2 from, b2Vec2 to, float maxFraction, RayResult& out) {
    switch (piece.kind) {
        case Piece::Kind::Circle:
            return RayCircle(piece.points[0], piece.radius, from, to, maxFraction, out);
        case Piece::Kind::Polygon:
            return RayPolygon(piece.points, piece.count, from, to, maxFraction, out);
        case Piece::Kind::Capsule: {
            // The nearest hit among the rectangle and the two end circles is the capsule's. Ends
            // (0,0) and (4,0), radius 1, ray from (-3,0) to (7,0): the rectangle gives 0.3, the
            // first circle improves it to 0.2, and the second, at 0.6, is beyond that limit. A
            // start within an end circle could strike the rectangle's hidden short side, which is
            // why callers test Contains first.
            bool hit = false;
            RayResult best;
            best.fraction = maxFraction;
            RayResult probe;
            b2Vec2 quad[4];
            CapsuleSides(piece, quad);
            if (RayPolygon(quad, 4, from, to, best.fraction, probe)) {
                best = probe;
                hit = true;
            }
            for (int end = 0; end < 2; ++end) {
                if (RayCircle(piece.points[end], piece.radius, from, to, best.fraction, probe) &&
                    (!hit || probe.fraction < best.fraction)) {
                    best = probe;
                    hit = true;
                }
            }
            if (hit) {
                out = best;
            }
            return hit;
        }
    }
    return false;
}

// The result points at one of the caller's two shapes, so it lives no longer than they do. The
// polygon is filled in field by field, and its vertices, normals, centroid and radius have to
// agree with each other.
const b2Shape* FixtureShape(const Piece& piece, b2CircleShape& circle, b2PolygonShape& polygon) {
    if (piece.kind == Piece::Kind::Circle) {
        circle.m_p = piece.points[0];
        circle.m_radius = piece.radius;
        return &circle;
    }
    b2Vec2 corners[4];
    int count = piece.count;
    float skin = b2_polygonRadius;
    if (piece.kind == Piece::Kind::Capsule) {
        // A thin box whose rounded skin is the capsule's radius: Box2D has no capsule of its own.
        b2Vec2 axis = piece.points[1] - piece.points[0];
        axis.Normalize();
        // The half thickness and the skin add up to the radius, so the long sides lie exactly
        // where the piece has them. With a slop of 0.005 and a radius of 0.5 the box is 0.005 to
        // each side and the skin 0.495. Halving the radius keeps the skin positive for very thin
        // capsules. The rounded ends fall short by half.
        const float half = std::min(b2_linearSlop, 0.5f * piece.radius);
        const b2Vec2 side = half * b2Vec2(-axis.y, axis.x);
        corners[0] = piece.points[0] - side;
        corners[1] = piece.points[1] - side;
        corners[2] = piece.points[1] + side;
        corners[3] = piece.points[0] + side;
        count = 4;
        skin = piece.radius - half;
    } else {
        std::copy(piece.points, piece.points + count, corners);
    }
    polygon.m_count = count;
    b2Vec2 centroid(0.0f, 0.0f);
    for (int i = 0; i < count; ++i) {
        polygon.m_vertices[i] = corners[i];
        const b2Vec2 edge = corners[(i + 1) % count] - corners[i];
        polygon.m_normals[i].Set(edge.y, -edge.x);
        polygon.m_normals[i].Normalize();
        centroid += corners[i];
    }
    // The mean of the corners, which equals the area centroid for triangles and parallelograms.
    polygon.m_centroid = (1.0f / static_cast<float>(count)) * centroid;
    polygon.m_radius = skin;
    return &polygon;
}

}  // namespace engine::physics
