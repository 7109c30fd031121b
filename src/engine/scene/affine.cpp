/*
 * Builds, combines and inverts placements, and reads rotation and scale back out of them. Compose
 * scales first, then turns, then moves; the product applies its right operand first, so a world
 * placement is parent * local. The turn leaves z alone, which has only its own scale and offset.
 */
#include "engine/scene/affine.h"

#include <cmath>

namespace engine {

Affine Affine::Compose(glm::vec3 position, float rotationDegrees, glm::vec3 scale) {
    Affine m;
    const float radians = rotationDegrees * kDegToRad;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    m.a = cs * scale.x;
    m.b = sn * scale.x;
    m.c = -sn * scale.y;
    m.d = cs * scale.y;
    m.t = position;
    m.zScale = scale.z;
    return m;
}

Affine Affine::operator*(const Affine& local) const {
    Affine m;
    m.a = a * local.a + c * local.b;
    m.b = b * local.a + d * local.b;
    m.c = a * local.c + c * local.d;
    m.d = b * local.c + d * local.d;
    m.t = Apply(local.t);
    m.zScale = zScale * local.zScale;
    return m;
}

glm::vec3 Affine::Apply(glm::vec3 p) const {
    return {a * p.x + c * p.y + t.x, b * p.x + d * p.y + t.y, p.z * zScale + t.z};
}

glm::vec2 Affine::ApplyVector(glm::vec2 v) const {
    return {a * v.x + c * v.y, b * v.x + d * v.y};
}

Affine Affine::Inverse() const {
    Affine m;
    const float det = Determinant();
    if (det == 0.0f) {
        // A zero scale cannot be undone; keep the translation so that points at least land somewhere sane.
        m.t = -t;
        return m;
    }
    const float inv = 1.0f / det;
    m.a = d * inv;
    m.b = -b * inv;
    m.c = -c * inv;
    m.d = a * inv;
    m.zScale = zScale == 0.0f ? 0.0f : 1.0f / zScale;
    // m.t is still zero here, so this applies the inverted linear part alone. Scale 2 with
    // translation (6, 0) inverts to scale 0.5 and translation (-3, 0).
    const glm::vec3 moved = m.Apply(t);
    m.t = {-moved.x, -moved.y, -t.z * m.zScale};
    return m;
}

float Affine::Rotation() const {
    if (Mirrored()) {
        // Negating the x axis takes the mirror out before the angle is read: a scale of -1 without
        // a turn has a = -1 and gives 0 degrees, not 180.
        return std::atan2(-b, -a) * kRadToDeg;
    }
    if (a == 0.0f && b == 0.0f) {
        // An x scale of zero leaves no direction in the x axis, so the y axis gives the angle.
        return std::atan2(-c, d) * kRadToDeg;
    }
    return std::atan2(b, a) * kRadToDeg;
}

glm::vec3 Affine::Scale() const {
    const float sx = std::sqrt(a * a + b * b);
    const float sy = std::sqrt(c * c + d * d);
    return {Mirrored() ? -sx : sx, sy, zScale};
}

}  // namespace engine
