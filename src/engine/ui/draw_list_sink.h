#pragma once
// Takes a canvas's quads into a camera's draw list: plain colours on the white pixel, clips as the camera
// shows them, colours premultiplied, materials in the vertices.

#include <glm/vec2.hpp>

#include "engine/render/draw_list.h"
#include "engine/ui/draw.h"

namespace engine {

class DrawListSink final : public QuadSink {
public:
    /// `shift` moves every quad: where the canvas shows now against where layout placed it.
    DrawListSink(DrawList& list, glm::vec2 shift) : list_(list), shift_(shift) {}
    ~DrawListSink() override;
    void Add(const UiQuad& quad) override;

private:
    DrawList& list_;
    glm::vec2 shift_;
    bool clipped_ = false;
    glm::vec4 clip_{0.0f};
};

}  // namespace engine
