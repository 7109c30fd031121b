#pragma once
// The placement of an object in the plane, with z carried along: a 2x2 linear part and a translation.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Affine {
    // Columns of the linear part: x axis (a, b) and y axis (c, d).
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    glm::vec3 t{0.0f};
    float zScale = 1.0f;

    static Affine Compose(glm::vec3 position, float rotationDegrees, glm::vec3 scale);
    Affine operator*(const Affine& local) const;
    glm::vec3 Apply(glm::vec3 point) const;
    glm::vec2 ApplyVector(glm::vec2 vector) const;
    Affine Inverse() const;
    float Determinant() const { return a * d - b * c; }
    bool Mirrored() const { return Determinant() < 0.0f; }
    /// Rotation in degrees, read as "mirrored in x, then turned" when the determinant is negative.
    float Rotation() const;
    /// Signed scale matching Rotation(): x is negative when mirrored.
    glm::vec3 Scale() const;
};

/// Degrees to radians and back, in single precision as the game's formulas expect.
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

}  // namespace engine
