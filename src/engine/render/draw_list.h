#pragma once
// The quads of one camera's frame, in drawing order, packed into as few draw calls as they allow.
//
// The renderer sorts everything a camera sees and asks each drawable, in that order, to add its quads here.
// A run of quads (one draw call) reads a colour texture and a glyph page together, with one blend and one clip
// rectangle. A quad joins the earliest run that is drawn after everything it overlaps and that reads its
// texture, or still has the place for its kind of texture free: sprites of one atlas share a draw call even
// when pictures of other atlases sort between them, and a label's icons and letters, and the next label's over
// them, stay one draw call. Only where pictures overlap does the order of draw calls matter. Overlaps are
// judged on a coarse grid over the camera's view, which errs towards more draw calls, never a wrong picture.
//
// Every buffer is kept from frame to frame, so a steady frame allocates nothing.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <vector>

#include "engine/render/graphics_device.h"
#include "engine/render/material.h"
#include "engine/scene/affine.h"

namespace engine {

class Texture;

/// A colour with its alpha multiplied in, as the vertices carry it.
struct VertexColour {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    static VertexColour Premultiplied(glm::vec4 colour);
};

/// A quad in world space: corners bottom-left, bottom-right, top-right, top-left (as drawn, so a mirrored
/// placement may turn them round), with texture coordinates and colours.
struct Quad {
    glm::vec2 position[4];
    glm::vec2 uv[4];
    VertexColour colour[4];
};

/// A rectangle of a drawable's own space with the texture coordinates at its bottom-left and top-right corners.
struct LocalQuad {
    glm::vec2 lo{0.0f};
    glm::vec2 hi{0.0f};
    glm::vec2 uvLo{0.0f};
    glm::vec2 uvHi{0.0f};
};

class DrawList {
public:
    static constexpr int kGrid = 32;

    DrawList();

    // What the camera of this pass sees.
    glm::vec2 ViewMin() const { return viewMin_; }
    glm::vec2 ViewMax() const { return viewMax_; }
    const ScreenRect& CameraPixels() const { return pixels_; }
    /// A world position as a pixel of the window, from the bottom-left.
    glm::vec2 WorldToScreen(glm::vec2 world) const;
    /// One opaque white pixel, for lines and plain colours.
    const Texture& White() const { return *white_; }

    /// Clips the quads added from now on to a rectangle of window pixels (scroll views); nullopt stops it.
    void SetClip(const std::optional<ScreenRect>& clip);
    /// The same for a rectangle of the world, as this camera shows it.
    void ClipToWorld(glm::vec2 lo, glm::vec2 hi);

    void Add(const Texture& texture, const Quad& quad, const VertexEffect& effect,
             BlendMode blend = BlendMode::Premultiplied);
    /// Adds a local rectangle placed by `world`, in one colour.
    void AddLocal(const Texture& texture, const Affine& world, const LocalQuad& local, VertexColour colour,
                  const VertexEffect& effect);
    /// A buffer for building local rectangles before adding them; emptied by the caller, kept by the list.
    std::vector<LocalQuad>& Scratch() { return scratch_; }

    // Used by the renderer.
    void Begin(glm::vec2 viewMin, glm::vec2 viewMax, const ScreenRect& pixels, const Texture& white);
    /// Orders the vertices by draw call; then Vertices() and Batches() describe the pass.
    void Finish();
    struct Batch {
        DrawTextures textures;
        BlendMode blend = BlendMode::Premultiplied;
        int clip = -1;
        int quadCount = 0;
        int firstQuad = 0;
    };
    const std::vector<Vertex>& Vertices() const { return ordered_; }
    const std::vector<Batch>& Batches() const { return batches_; }
    /// The clip rectangle of a batch, already limited to the camera.
    std::optional<ScreenRect> Clip(int clip) const;
    int QuadCount() const { return static_cast<int>(quads_.size()); }
    int CulledCount() const { return culled_; }

private:
    struct Stored {
        Vertex vertices[4];
        int batch;
    };
    int BatchFor(TextureId texture, bool coverage, BlendMode blend, int dependency);

    glm::vec2 viewMin_{0.0f};
    glm::vec2 viewMax_{1.0f};
    glm::vec2 cellScale_{1.0f};
    ScreenRect pixels_;
    const Texture* white_ = nullptr;
    int clip_ = -1;
    int culled_ = 0;

    std::vector<Stored> quads_;
    std::vector<Batch> batches_;
    std::vector<int> grid_;
    std::vector<ScreenRect> clips_;
    std::vector<int> cursor_;
    std::vector<Vertex> ordered_;
    std::vector<LocalQuad> scratch_;
};

}  // namespace engine
