/*
 * Collects the quads of one camera pass and groups them into batches while keeping overlapping
 * quads in order. Begin resets the pass; Add then culls each quad, looks up the latest batch
 * beneath it on a grid, and files it in that batch or a later one. Quads stay in arrival order
 * until Finish lays the batches end to end, so Vertices() and each firstQuad are valid only after
 * it.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/render/texture.h"

namespace engine {

namespace {

// The clamp keeps the cast within a byte, and adding 0.5 rounds to the nearest: 0.5 gives 127.5 +
// 0.5 = 128.
std::uint8_t Byte(float unit) {
    return static_cast<std::uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

VertexColour VertexColour::Premultiplied(glm::vec4 c) {
    // Clamped before it multiplies, so an alpha above 1 cannot brighten the colour. (1, 0.5, 0,
    // 0.5) becomes 128, 64, 0, 128.
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    return {Byte(c.r * a), Byte(c.g * a), Byte(c.b * a), Byte(a)};
}

ScreenRect ScreenRect::Intersect(const ScreenRect& other) const {
    const int x0 = std::max(x, other.x);
    const int y0 = std::max(y, other.y);
    const int x1 = std::min(x + width, other.x + other.width);
    const int y1 = std::min(y + height, other.y + other.height);
    // Rectangles that do not meet give a negative difference, held at 0 so that Empty() is true: x
    // 0 to 10 against x 20 to 25 gives 10 - 20, so width 0.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// -1 marks a cell that no batch has touched yet.
DrawList::DrawList() : grid_(kGrid * kGrid, -1) {}

void DrawList::Begin(glm::vec2 viewMin, glm::vec2 viewMax, const ScreenRect& pixels, const Texture& white) {
    viewMin_ = viewMin;
    viewMax_ = viewMax;
    // The floor avoids dividing by zero for a view without size. A view 16 units wide gets a scale
    // of 2 cells per unit.
    const glm::vec2 extent = glm::max(viewMax - viewMin, glm::vec2(1e-6f));
    cellScale_ = glm::vec2(static_cast<float>(kGrid)) / extent;
    pixels_ = pixels;
    white_ = &white;
    clip_ = -1;
    culled_ = 0;
    quads_.clear();
    batches_.clear();
    clips_.clear();
    ordered_.clear();
    // The cells hold indices into batches_, which was just emptied, so old values would point at
    // batches that no longer exist.
    std::fill(grid_.begin(), grid_.end(), -1);
}

glm::vec2 DrawList::WorldToScreen(glm::vec2 world) const {
    const glm::vec2 unit = (world - viewMin_) / glm::max(viewMax_ - viewMin_, glm::vec2(1e-6f));
    return glm::vec2(pixels_.x, pixels_.y) + unit * glm::vec2(pixels_.width, pixels_.height);
}

void DrawList::SetClip(const std::optional<ScreenRect>& clip) {
    if (!clip) {
        clip_ = -1;
        return;
    }
    if (clip_ >= 0 && clips_[static_cast<std::size_t>(clip_)] == *clip) {
        return;
    }
    // BatchFor compares clip indices, not rectangles, so an equal rectangle must get its old index
    // back or its quads could not rejoin earlier batches.
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i] == *clip) {
            clip_ = static_cast<int>(i);
            return;
        }
    }
    clips_.push_back(*clip);
    clip_ = static_cast<int>(clips_.size()) - 1;
}

// Takes the corners in either order. Edges are rounded before the size is taken, so two rectangles
// that share a world edge also share the pixel edge, without a gap or overlap.
void DrawList::ClipToWorld(glm::vec2 lo, glm::vec2 hi) {
    const glm::vec2 a = WorldToScreen(glm::min(lo, hi));
    const glm::vec2 b = WorldToScreen(glm::max(lo, hi));
    const int x0 = static_cast<int>(std::lround(a.x));
    const int y0 = static_cast<int>(std::lround(a.y));
    const int x1 = static_cast<int>(std::lround(b.x));
    const int y1 = static_cast<int>(std::lround(b.y));
    SetClip(ScreenRect{x0, y0, x1 - x0, y1 - y0});
}

std::optional<ScreenRect> DrawList::Clip(int clip) const {
    if (clip < 0 || clip >= static_cast<int>(clips_.size())) {
        return std::nullopt;
    }
    return clips_[static_cast<std::size_t>(clip)].Intersect(pixels_);
}

int DrawList::BatchFor(TextureId texture, bool coverage, BlendMode blend, int dependency) {
    // Every run from the last one this quad overlaps on is drawn after what lies beneath it. The earliest that
    // reads this texture, or still has its place for this kind of texture free, keeps what comes later free to
    // join early runs too.
    const int count = static_cast<int>(batches_.size());
    // The dependency's own batch is allowed, since quads within a batch keep their arrival order.
    // With dependency 2 and four batches, 2 and 3 are tried, then a new batch 4 is made; -1 starts
    // the search at 0.
    for (int index = std::max(dependency, 0); index < count; ++index) {
        Batch& batch = batches_[static_cast<std::size_t>(index)];
        if (batch.blend != blend || batch.clip != clip_) {
            continue;
        }
        TextureId& place = coverage ? batch.textures.coverage : batch.textures.colour;
        // Claiming a free place lets a batch begun with a colour texture take in a glyph page
        // later, and the other way round.
        if (place == texture || !place) {
            place = texture;
            return index;
        }
    }
    Batch& batch = batches_.emplace_back();
    batch.blend = blend;
    batch.clip = clip_;
    (coverage ? batch.textures.coverage : batch.textures.colour) = texture;
    return count;
}

void DrawList::Add(const Texture& texture, const Quad& quad, const VertexEffect& effect, BlendMode blend) {
    glm::vec2 lo = quad.position[0];
    glm::vec2 hi = quad.position[0];
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, quad.position[i]);
        hi = glm::max(hi, quad.position[i]);
    }
    // Comparisons with NaN are false, so the negated tests are the ones that catch a NaN bound. A
    // quad that just touches the view's edge is kept.
    if (hi.x < viewMin_.x || hi.y < viewMin_.y || lo.x > viewMax_.x || lo.y > viewMax_.y || !(lo.x <= hi.x) ||
        !(lo.y <= hi.y)) {
        culled_++;  // Out of view, or not a number.
        return;
    }
    const TextureId textureId = texture.Id();
    if (!textureId) {
        return;  // A picture that could not be read draws nothing (its error is in the log).
    }
    // Clamping before the cast keeps far-off coordinates within the grid: a quad ending exactly on
    // the view's edge computes cell 32 and is counted in 31.
    const glm::vec2 cellLo = glm::clamp((lo - viewMin_) * cellScale_, glm::vec2(0.0f), glm::vec2(kGrid - 1));
    const glm::vec2 cellHi = glm::clamp((hi - viewMin_) * cellScale_, glm::vec2(0.0f), glm::vec2(kGrid - 1));
    const int x0 = static_cast<int>(cellLo.x);
    const int y0 = static_cast<int>(cellLo.y);
    const int x1 = static_cast<int>(cellHi.x);
    const int y1 = static_cast<int>(cellHi.y);
    int dependency = -1;
    for (int y = y0; y <= y1; ++y) {
        const int* row = &grid_[static_cast<std::size_t>(y * kGrid)];
        for (int x = x0; x <= x1; ++x) {
            // The highest batch in the covered cells must not be drawn after this quad. Quads that
            // share a cell without touching count as overlapping too.
            dependency = std::max(dependency, row[x]);
        }
    }
    const bool coverage = texture.Format() == PixelFormat::Alpha8;
    const int batch = BatchFor(textureId, coverage, blend, dependency);
    for (int y = y0; y <= y1; ++y) {
        int* row = &grid_[static_cast<std::size_t>(y * kGrid)];
        for (int x = x0; x <= x1; ++x) {
            // The search began at the highest value in these cells, so `batch` is never below them
            // and cell values only rise during a pass.
            row[x] = std::max(row[x], batch);
        }
    }
    batches_[static_cast<std::size_t>(batch)].quadCount++;
    Stored& stored = quads_.emplace_back();
    stored.batch = batch;
    for (int i = 0; i < 4; ++i) {
        Vertex& v = stored.vertices[i];
        v.x = quad.position[i].x;
        v.y = quad.position[i].y;
        v.u = quad.uv[i].x;
        v.v = quad.uv[i].y;
        v.colour[0] = quad.colour[i].r;
        v.colour[1] = quad.colour[i].g;
        v.colour[2] = quad.colour[i].b;
        v.colour[3] = quad.colour[i].a;
        std::copy(std::begin(effect.effect), std::end(effect.effect), v.effect);
        std::copy(std::begin(effect.glow), std::end(effect.glow), v.glow);
        v.coverage = coverage ? 255 : 0;
    }
}

void DrawList::AddLocal(const Texture& texture, const Affine& world, const LocalQuad& local, VertexColour colour,
                        const VertexEffect& effect) {
    Quad quad;
    // Corners and texture coordinates are listed in the same order, bottom-left first and then
    // round, so index i pairs them.
    const glm::vec2 corners[4] = {local.lo, {local.hi.x, local.lo.y}, local.hi, {local.lo.x, local.hi.y}};
    const glm::vec2 uvs[4] = {local.uvLo, {local.uvHi.x, local.uvLo.y}, local.uvHi, {local.uvLo.x, local.uvHi.y}};
    for (int i = 0; i < 4; ++i) {
        quad.position[i] = world.ApplyVector(corners[i]) + glm::vec2(world.t);
        quad.uv[i] = uvs[i];
        quad.colour[i] = colour;
    }
    Add(texture, quad, effect);
}

// A counting sort by batch. Counts of 2, 3 and 1 give first quads 0, 2 and 5; the second loop then
// copies each quad to its batch's cursor. Walking quads_ in arrival order keeps later quads on top
// within a batch.
void DrawList::Finish() {
    cursor_.resize(batches_.size());
    int first = 0;
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        batches_[i].firstQuad = first;
        cursor_[i] = first;
        first += batches_[i].quadCount;
    }
    ordered_.resize(quads_.size() * 4);
    for (const Stored& stored : quads_) {
        const int at = cursor_[static_cast<std::size_t>(stored.batch)]++;
        std::copy(std::begin(stored.vertices), std::end(stored.vertices),
                  ordered_.begin() + static_cast<std::ptrdiff_t>(at) * 4);
    }
}

}  // namespace engine
