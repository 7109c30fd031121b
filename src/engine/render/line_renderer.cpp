/*
 * Builds a ribbon out of a list of points: one quad per step between neighbouring points that
 * differ. Draw first flattens the points into drawn_, then measures the whole length, then walks
 * the steps while carrying the edge offset and colour of the last point forward. Neighbouring
 * quads therefore share their corners exactly, and the colour follows distance travelled rather
 * than point number.
 */
#include "engine/render/line_renderer.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/render/codecs.h"

namespace engine {

namespace {

glm::vec2 Perpendicular(glm::vec2 v) {
    return {-v.y, v.x};
}

// Coincident points give a zero vector instead of a division by zero.
glm::vec2 Direction(glm::vec2 from, glm::vec2 to) {
    const glm::vec2 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    return length > 0.0f ? d / length : glm::vec2(0.0f);
}

}  // namespace

void LineRenderer::Describe(Schema<LineRenderer>& schema) {
    schema.Base<Drawable>();
    schema.Field("points", &LineRenderer::points_);
    schema.Field("worldSpace", &LineRenderer::worldSpace_);
    schema.Field("width", &LineRenderer::width_);
    schema.Field("startColor", &LineRenderer::startColour_);
    schema.Field("endColor", &LineRenderer::endColour_);
    schema.Field("material", &LineRenderer::material_);
    schema.Property("width", &LineRenderer::Width, &LineRenderer::SetWidth);
    schema.Property("startColor", &LineRenderer::StartColor, &LineRenderer::SetStartColor);
    schema.Property("endColor", &LineRenderer::EndColor, &LineRenderer::SetEndColor);
}

// A negative index is ignored. Growing fills the gap with points at the origin: on a line of two
// points, setting index 4 makes five, with 2 and 3 at zero until they are set.
void LineRenderer::SetPoint(int index, glm::vec3 point) {
    if (index < 0) {
        return;
    }
    if (static_cast<std::size_t>(index) >= points_.size()) {
        points_.resize(static_cast<std::size_t>(index) + 1);
    }
    points_[static_cast<std::size_t>(index)] = point;
}

void LineRenderer::Draw(DrawList& list, const Affine& placement) {
    // The points as drawn, with repeats dropped: a zero-length step has no direction to widen along.
    drawn_.clear();
    for (const glm::vec3& point : points_) {
        // For world points, taking the object's position off the placement leaves the draw offset
        // that Renderer::Gather added, so the line shifts with that offset but does not follow the
        // object.
        const glm::vec2 at = worldSpace_ ? glm::vec2(point) + glm::vec2(placement.t) - glm::vec2(GetObject().Position())
                                         : glm::vec2(placement.Apply(point));
        if (drawn_.empty() || at != drawn_.back()) {
            drawn_.push_back(at);
        }
    }
    // Written as a negated test so that a width that is not a number also draws nothing.
    if (drawn_.size() < 2 || !(width_ > 0.0f)) {
        return;
    }
    float total = 0.0f;
    for (std::size_t i = 1; i < drawn_.size(); ++i) {
        total += std::sqrt(glm::dot(drawn_[i] - drawn_[i - 1], drawn_[i] - drawn_[i - 1]));
    }
    const float half = width_ * 0.5f;
    const VertexEffect effect = GetMaterial().Resolve({});
    // The offset from the centre line to one edge at point i: along the mean of the two normals, lengthened
    // to keep the width at a corner, but never beyond twice the half width.
    auto edge = [&](std::size_t i) {
        // The ends have one neighbour, so both directions come from the same step and the end is
        // cut square.
        const glm::vec2 in = i > 0 ? Direction(drawn_[i - 1], drawn_[i]) : Direction(drawn_[i], drawn_[i + 1]);
        const glm::vec2 out = i + 1 < drawn_.size() ? Direction(drawn_[i], drawn_[i + 1]) : in;
        glm::vec2 normal = Perpendicular(in) + Perpendicular(out);
        const float length = std::sqrt(glm::dot(normal, normal));
        // When the line doubles straight back the two normals cancel, and the incoming one is used
        // alone.
        normal = length > 1e-6f ? normal / length : Perpendicular(in);
        const float cosine = glm::dot(normal, Perpendicular(in));
        // With half at 0.1, a right-angle corner has a cosine of 0.707 and an offset of 0.141. The
        // limit of 0.2 takes over once the cosine falls below 0.5, a turn of more than 120
        // degrees.
        return normal * std::min(half / std::max(cosine, 1e-3f), half * 2.0f);
    };
    auto colourAt = [&](float travelled) {
        const float t = total > 0.0f ? travelled / total : 0.0f;
        return VertexColour::Premultiplied(startColour_ + (endColour_ - startColour_) * t);
    };
    float travelled = 0.0f;
    glm::vec2 previousEdge = edge(0);
    VertexColour previousColour = colourAt(0.0f);
    for (std::size_t i = 1; i < drawn_.size(); ++i) {
        travelled += std::sqrt(glm::dot(drawn_[i] - drawn_[i - 1], drawn_[i] - drawn_[i - 1]));
        const glm::vec2 nextEdge = edge(i);
        const VertexColour nextColour = colourAt(travelled);
        Quad quad;
        quad.position[0] = drawn_[i - 1] - previousEdge;
        quad.position[1] = drawn_[i] - nextEdge;
        quad.position[2] = drawn_[i] + nextEdge;
        quad.position[3] = drawn_[i - 1] + previousEdge;
        quad.colour[0] = quad.colour[3] = previousColour;
        quad.colour[1] = quad.colour[2] = nextColour;
        for (glm::vec2& uv : quad.uv) {
            uv = glm::vec2(0.5f);
        }
        list.Add(list.White(), quad, effect);
        previousEdge = nextEdge;
        previousColour = nextColour;
    }
}

}  // namespace engine
