#pragma once
// A line through points, of one width, its colour blending from the start colour to the end colour along
// its length (aim lines, telegraphs of charges). Corners are mitred, and cut off where they would spike.
//
// Template fields: "points" (a list of positions), "worldSpace" (points in the world rather than in the
// object's own space; true by default), "width", "startColor", "endColor", "material", "sortingLayer",
// "sortingOrder". Clips may key "width", "startColor" and "endColor".

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/material.h"

namespace engine {

class LineRenderer : public Drawable {
public:
    static void Describe(Schema<LineRenderer>& schema);

    const std::vector<glm::vec3>& Points() const { return points_; }
    void SetPoints(const std::vector<glm::vec3>& points) { points_ = points; }
    int PointCount() const { return static_cast<int>(points_.size()); }
    /// Sets one point, growing the line when `index` is past its end.
    void SetPoint(int index, glm::vec3 point);
    void SetPointCount(int count) { points_.resize(static_cast<std::size_t>(count < 0 ? 0 : count)); }
    bool WorldSpace() const { return worldSpace_; }
    void SetWorldSpace(bool world) { worldSpace_ = world; }
    float Width() const { return width_; }
    void SetWidth(float width) { width_ = width; }
    glm::vec4 StartColor() const { return startColour_; }
    void SetStartColor(glm::vec4 colour) { startColour_ = colour; }
    glm::vec4 EndColor() const { return endColour_; }
    void SetEndColor(glm::vec4 colour) { endColour_ = colour; }
    const Material& GetMaterial() const { return material_ ? *material_ : Material::Normal(); }
    void SetMaterial(std::shared_ptr<const Material> material) { material_ = std::move(material); }

    void Draw(DrawList& list, const Affine& placement) override;

private:
    std::vector<glm::vec3> points_;
    bool worldSpace_ = true;
    float width_ = 0.1f;
    glm::vec4 startColour_{1.0f};
    glm::vec4 endColour_{1.0f};
    std::shared_ptr<const Material> material_;
    std::vector<glm::vec2> drawn_;  // The points in the world, kept between frames.
};

}  // namespace engine
