#include "engine/render/sprite_geometry.h"

#include <cmath>
#include <glm/common.hpp>

namespace engine {

namespace {

// Along one axis: the three spans of a nine-slice (start border, middle, end border) in world units and in
// texture coordinates.
struct Axis {
    float pos[4];
    float tex[4];
};

Axis SliceAxis(float length, float pivotFraction, float startBorder, float endBorder, float texStart, float texEnd,
               float texPerPixel, float pixelsPerUnit) {
    Axis axis;
    float start = startBorder / pixelsPerUnit;
    float end = endBorder / pixelsPerUnit;
    if (start + end > length && start + end > 0.0f) {
        const float shrink = length / (start + end);
        start *= shrink;
        end *= shrink;
    }
    axis.pos[0] = -pivotFraction * length;
    axis.pos[1] = axis.pos[0] + start;
    axis.pos[3] = axis.pos[0] + length;
    axis.pos[2] = axis.pos[3] - end;
    axis.tex[0] = texStart;
    axis.tex[1] = texStart + startBorder * texPerPixel;
    axis.tex[2] = texEnd - endBorder * texPerPixel;
    axis.tex[3] = texEnd;
    return axis;
}

// Repeats the texture span [t0, t1] of world length `step` over [p0, p1]; the last repeat is cut short.
template <class Emit>
void Repeat(float p0, float p1, float t0, float t1, float step, bool tile, Emit&& emit) {
    const float length = p1 - p0;
    if (length <= 0.0f) {
        return;
    }
    if (!tile || step <= 0.0f || length / step > static_cast<float>(kMaxTilesPerPiece)) {
        emit(p0, p1, t0, t1);
        return;
    }
    for (float at = p0; at < p1 - step * 1e-4f; at += step) {
        const float next = std::min(at + step, p1);
        emit(at, next, t0, t0 + (t1 - t0) * (next - at) / step);
    }
}

}  // namespace

void BuildSpriteQuads(const Sprite& sprite, DrawMode mode, glm::vec2 size, std::vector<LocalQuad>& out) {
    if (sprite.width <= 0 || sprite.height <= 0 || sprite.pixelsPerUnit <= 0.0f) {
        return;
    }
    const glm::vec4 uv = sprite.UvRect();  // Top-left, then bottom-right.
    const float ppu = sprite.pixelsPerUnit;
    const float w = static_cast<float>(sprite.width);
    const float h = static_cast<float>(sprite.height);
    const float pivotX = sprite.pivot.x / w;
    const float pivotY = (h - sprite.pivot.y) / h;  // From the bottom.
    if (mode == DrawMode::Simple) {
        const glm::vec2 natural = sprite.Size();
        const glm::vec2 lo{-pivotX * natural.x, -pivotY * natural.y};
        out.push_back({lo, lo + natural, {uv.x, uv.w}, {uv.z, uv.y}});
        return;
    }
    size = glm::abs(size);
    const float texPerPixelU = (uv.z - uv.x) / w;
    const float texPerPixelV = (uv.w - uv.y) / h;
    // In y the texture runs from the top down, so the bottom border starts at the bottom row.
    const Axis ax = SliceAxis(size.x, pivotX, sprite.border.x, sprite.border.z, uv.x, uv.z, texPerPixelU, ppu);
    const Axis ay = SliceAxis(size.y, pivotY, sprite.border.w, sprite.border.y, uv.w, uv.y, -texPerPixelV, ppu);
    const bool tile = mode == DrawMode::Tiled;
    // The world length of one repeat of each span: its own size in the atlas.
    const float stepX[3] = {(ax.pos[1] - ax.pos[0]), (w - sprite.border.x - sprite.border.z) / ppu,
                            (ax.pos[3] - ax.pos[2])};
    const float stepY[3] = {(ay.pos[1] - ay.pos[0]), (h - sprite.border.w - sprite.border.y) / ppu,
                            (ay.pos[3] - ay.pos[2])};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            Repeat(ay.pos[j], ay.pos[j + 1], ay.tex[j], ay.tex[j + 1], stepY[j], tile && j == 1,
                   [&](float y0, float y1, float v0, float v1) {
                       Repeat(ax.pos[i], ax.pos[i + 1], ax.tex[i], ax.tex[i + 1], stepX[i], tile && i == 1,
                              [&](float x0, float x1, float u0, float u1) {
                                  out.push_back({{x0, y0}, {x1, y1}, {u0, v0}, {u1, v1}});
                              });
                   });
        }
    }
}

}  // namespace engine
