#pragma once
// The rectangles that draw a sprite: whole at its own size, nine-sliced to a size (corners kept, edges and
// centre stretched), or tiled over a size (corners kept, edges and centre repeated at their own size, the
// last repeat cut short).

#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

namespace engine {

enum class DrawMode : std::uint8_t { Simple, Tiled, Sliced };

/// More repeats than this in one piece of a tiled sprite stretch instead, so a wild size cannot flood a frame.
constexpr int kMaxTilesPerPiece = 4096;

/// Appends the rectangles for `sprite` in its own space: the pivot at the origin, y up, in world units.
/// Simple ignores `size`; the other modes take its absolute value (mirroring a negative size is the caller's).
/// Borders wider than the size shrink in proportion.
void BuildSpriteQuads(const Sprite& sprite, DrawMode mode, glm::vec2 size, std::vector<LocalQuad>& out);

}  // namespace engine
