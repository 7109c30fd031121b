/*
 * Turns each canvas quad into one for the draw list, moved by the shift. The list's clip stays in
 * force from quad to quad, so the sink remembers the last one it set and touches the list only
 * when the next quad needs another.
 */
#include "engine/ui/draw_list_sink.h"

namespace engine {

DrawListSink::~DrawListSink() {
    if (clipped_) {
        list_.SetClip(std::nullopt);  // What is drawn after the canvas is not clipped by it.
    }
}

void DrawListSink::Add(const UiQuad& quad) {
    if (quad.clip.Active()) {
        // Both sides are unshifted bounds; the shift never changes, so equal bounds mean an equal
        // clip.
        if (!clipped_ || clip_ != quad.clip.bounds) {
            const glm::vec4 b = quad.clip.bounds;
            list_.ClipToWorld(glm::vec2(b.x, b.y) + shift_, glm::vec2(b.z, b.w) + shift_);
            clipped_ = true;
            clip_ = b;
        }
    } else if (clipped_) {
        list_.SetClip(std::nullopt);
        clipped_ = false;
    }
    Quad out;
    const VertexColour colour = VertexColour::Premultiplied(quad.color);
    for (std::size_t i = 0; i < 4; ++i) {
        out.position[i] = glm::vec2(quad.corners[i]) + shift_;
        out.uv[i] = quad.uv[i];
        out.colour[i] = colour;
    }
    list_.Add(quad.texture != nullptr ? *quad.texture : list_.White(), out, quad.effect);
}

}  // namespace engine
