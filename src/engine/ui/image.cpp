/*
 * Draws a sprite or a flat colour as quads over the object's rectangle. Draw gathers what the
 * quads share in a Painter, then the image type picks the routine that cuts the rectangle into
 * pieces: one quad, up to nine, a shortened one, or up to four round the centre. Each piece leaves
 * through Painter::Emit, which takes it to world space, drops it if it is clipped away or
 * see-through, and otherwise hands it to the sink.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <limits>

#include "engine/scene/object.h"
#include "engine/ui/enum_names.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

const EnumName<UiImage::Type> kTypes[] = {
    {UiImage::Type::Simple, "Simple"}, {UiImage::Type::Sliced, "Sliced"}, {UiImage::Type::Filled, "Filled"}};
const EnumName<UiImage::FillMethod> kFillMethods[] = {{UiImage::FillMethod::Horizontal, "Horizontal"},
                                                      {UiImage::FillMethod::Vertical, "Vertical"},
                                                      {UiImage::FillMethod::Radial, "Radial"}};

// A quarter turn in the direction of filling.
glm::vec2 Turn(glm::vec2 v, bool clockwise) {
    // With y up, clockwise takes the bottom (0, -1) to the left (-1, 0); the other way takes it to
    // the right (1, 0).
    return clockwise ? glm::vec2(v.y, -v.x) : glm::vec2(-v.y, v.x);
}

}  // namespace

void FieldCodec<UiImage::Type>::Read(UiImage::Type& out, const FieldSource& in, LoadContext& context) {
    ReadEnumName(out, in, context, kTypes);
}

void FieldCodec<UiImage::FillMethod>::Read(UiImage::FillMethod& out, const FieldSource& in, LoadContext& context) {
    ReadEnumName(out, in, context, kFillMethods);
}

void UiImage::Describe(Schema<UiImage>& schema) {
    schema.Base<Graphic>();
    schema.Field("sprite", &UiImage::sprite_);
    schema.Field("imageType", &UiImage::type_);
    schema.Field("fillMethod", &UiImage::fillMethod_);
    schema.Field("fillOrigin", &UiImage::fillOrigin_);
    schema.Field("fillClockwise", &UiImage::fillClockwise_);
    schema.Field("fillAmount", &UiImage::fillAmount_);
    schema.Property("sprite", &UiImage::GetSprite, &UiImage::SetSprite);
    schema.Property("fillAmount", &UiImage::FillAmount, &UiImage::SetFillAmount);
}

void UiImage::SetFillAmount(float amount) {
    // NaN needs its own case: std::clamp would return it unchanged, and it would then pass the
    // "nothing to fill" test in DrawFilled.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void UiImage::OnCreate() {
    // This override hides the base's, which adds the RectTransform that Draw cannot do without.
    Graphic::OnCreate();
    SetFillAmount(fillAmount_);  // A content file may give any number.
}

glm::vec2 UiImage::NativeSize() const {
    // Zero also stands for a sprite without a usable scale, and keeps the division below from a
    // zero divisor.
    if (!sprite_ || sprite_->pixelsPerUnit <= 0.0f) {
        return glm::vec2(0.0f);
    }
    // A sprite 200 pixels wide at 100 pixels per unit spans 2 world units, so 196 canvas units.
    return glm::vec2(sprite_->width, sprite_->height) * (kCanvasUnitsPerSpriteUnit / sprite_->pixelsPerUnit);
}

void UiImage::SetNativeSize() {
    // With no sprite the rectangle keeps its size instead of collapsing to zero.
    if (RectTransform* rect = Rect(); rect != nullptr && sprite_) {
        rect->SetSize(NativeSize());
    }
}

struct UiImage::Painter {
    const UiImage& image;
    QuadSink& sink;
    const DrawState& state;
    const UiRect& rect;
    const Texture* texture = nullptr;
    VertexEffect effect;
    /// u0, v0 at the bottom-left and u1, v1 at the top-right of the picture.
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    /// The sprite's own size and its nine-slice borders (left, bottom, right, top), in canvas units.
    glm::vec2 size{0.0f};
    // Stays zero without a sprite texture, which makes a sliced image draw as a simple one.
    glm::vec4 border{0.0f};

    void Emit(const std::array<glm::vec2, 4>& local, const std::array<glm::vec2, 4>& uvs) const {
        UiQuad quad;
        const Object& object = image.GetObject();
        // The bounds start inside out, so the first corner sets both. They are taken after the
        // transform because the clip is in world space.
        glm::vec2 low{std::numeric_limits<float>::infinity()};
        glm::vec2 high{-std::numeric_limits<float>::infinity()};
        for (std::size_t i = 0; i < 4; ++i) {
            quad.corners[i] = object.TransformPoint({local[i].x, local[i].y, 0.0f});
            low = glm::min(low, glm::vec2(quad.corners[i]));
            high = glm::max(high, glm::vec2(quad.corners[i]));
        }
        const glm::vec4 clip = state.clip.bounds;
        // Only a quad wholly outside is dropped; one that straddles an edge goes on with the clip
        // attached. Against an infinite clip none of these tests can hold.
        if (high.x < clip.x || high.y < clip.y || low.x > clip.z || low.y > clip.w) {
            return;  // Wholly clipped away: rows scrolled out of a list cost nothing to draw.
        }
        quad.color = image.Color() * state.tint;
        if (quad.color.a <= 0.0f) {
            // A see-through image only catches touches (a page's drag area): drawing it would cost the
            // rasteriser a full-screen blend and the frame a batch for nothing.
            return;
        }
        quad.uv = uvs;
        quad.texture = texture;
        quad.effect = effect;
        quad.clip = state.clip;
        sink.Add(quad);
    }
    /// A quad of the rectangle's own points, the picture spread over the whole rectangle.
    void Emit(const std::array<glm::vec2, 4>& local) const {
        std::array<glm::vec2, 4> uvs;
        for (std::size_t i = 0; i < 4; ++i) {
            // Draw has already turned away rectangles without width or height, so this never
            // divides by zero. A point halfway across gets the middle of the picture, so a partial
            // fill uncovers the picture rather than squeezing it.
            const glm::vec2 share = (local[i] - rect.min) / rect.Size();
            uvs[i] = glm::vec2(uv.x, uv.y) + share * glm::vec2(uv.z - uv.x, uv.w - uv.y);
        }
        Emit(local, uvs);
    }
};

void UiImage::Draw(QuadSink& sink, const DrawState& state) const {
    const RectTransform* rect = Rect();
    if (rect == nullptr || rect->Size().x <= 0.0f || rect->Size().y <= 0.0f) {
        return;
    }
    Painter painter{*this, sink, state, rect->Rect()};
    painter.effect = Effect();
    if (sprite_ && sprite_->texture) {
        painter.texture = sprite_->texture.get();
        // The sprite's texture coordinates run from its top-left; the picture's from its bottom-left.
        const glm::vec4 uv = sprite_->UvRect();
        // Swapping the two v values turns the picture's bottom edge into v0, which is what the
        // corner order of the quads expects.
        painter.uv = {uv.x, uv.w, uv.z, uv.y};
        painter.size = NativeSize();
        const float units = kCanvasUnitsPerSpriteUnit / sprite_->pixelsPerUnit;
        // The sprite's border is reordered the same way, top and bottom changing places, and
        // scaled like NativeSize so that borders and size are in the same units.
        painter.border = glm::vec4(sprite_->border.x, sprite_->border.w, sprite_->border.z, sprite_->border.y) * units;
    }
    switch (type_) {
        case Type::Simple:
            DrawSimple(painter);
            break;
        case Type::Sliced:
            DrawSliced(painter);
            break;
        case Type::Filled:
            DrawFilled(painter);
            break;
    }
}

void UiImage::DrawSimple(const Painter& painter) const {
    const UiRect& rect = painter.rect;
    painter.Emit({rect.min, glm::vec2(rect.max.x, rect.min.y), rect.max, glm::vec2(rect.min.x, rect.max.y)});
}

void UiImage::DrawSliced(const Painter& painter) const {
    const glm::vec4 border = painter.border;
    // The size test also covers a sprite whose pixels per unit are not positive: NativeSize is
    // then zero and the border scale is meaningless, so neither may reach the divisions below.
    if (border == glm::vec4(0.0f) || painter.size.x <= 0.0f || painter.size.y <= 0.0f) {
        DrawSimple(painter);
        return;
    }
    const UiRect& rect = painter.rect;
    const glm::vec2 size = rect.Size();
    // Borders keep their size unless the rectangle is too small for them; then they shrink together.
    const float fitX = border.x + border.z > size.x ? size.x / (border.x + border.z) : 1.0f;
    // Borders of 30 and 30 in a height of 40 get a factor of 40/60 and become 20 each, leaving no
    // middle. Each axis shrinks on its own.
    const float fitY = border.y + border.w > size.y ? size.y / (border.y + border.w) : 1.0f;
    const float xs[4] = {rect.min.x, rect.min.x + border.x * fitX, rect.max.x - border.z * fitX, rect.max.x};
    const float ys[4] = {rect.min.y, rect.min.y + border.y * fitY, rect.max.y - border.w * fitY, rect.max.y};
    const glm::vec4 uv = painter.uv;
    // Signed on purpose: v may fall from bottom to top, and the steps then run the same way.
    const glm::vec2 uvPerUnit = glm::vec2(uv.z - uv.x, uv.w - uv.y) / painter.size;
    // The cuts in the picture ignore the fit factors, so a shrunken border still shows its whole
    // artwork, squeezed. With a sprite 100 units wide, a left border of 20 and u from 0 to 1, the
    // first cut is at 0.2.
    const float us[4] = {uv.x, uv.x + border.x * uvPerUnit.x, uv.z - border.z * uvPerUnit.x, uv.z};
    const float vs[4] = {uv.y, uv.y + border.y * uvPerUnit.y, uv.w - border.w * uvPerUnit.y, uv.w};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const float x0 = xs[column], x1 = xs[column + 1], y0 = ys[row], y1 = ys[row + 1];
            // Absent borders and a middle squeezed to nothing leave empty cells.
            if (x1 <= x0 || y1 <= y0) {
                continue;
            }
            const float u0 = us[column], u1 = us[column + 1], v0 = vs[row], v1 = vs[row + 1];
            painter.Emit({glm::vec2(x0, y0), glm::vec2(x1, y0), glm::vec2(x1, y1), glm::vec2(x0, y1)},
                         {glm::vec2(u0, v0), glm::vec2(u1, v0), glm::vec2(u1, v1), glm::vec2(u0, v1)});
        }
    }
}

void UiImage::DrawFilled(const Painter& painter) const {
    if (fillAmount_ <= 0.0f) {
        return;
    }
    if (fillMethod_ == FillMethod::Radial) {
        DrawRadial(painter);
        return;
    }
    const UiRect& rect = painter.rect;
    glm::vec2 low = rect.min;
    glm::vec2 high = rect.max;
    // The axis indexes the vector: 0 is x, 1 is y.
    const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
    const float length = (high[axis] - low[axis]) * fillAmount_;
    // The far edge moves and the origin's edge stays. For 10..110 filled to 0.25 the length is 25:
    // origin 1 gives 85..110, and any other value gives 10..35.
    if (fillOrigin_ == 1) {
        low[axis] = high[axis] - length;
    } else {
        high[axis] = low[axis] + length;
    }
    painter.Emit({low, glm::vec2(high.x, low.y), high, glm::vec2(low.x, high.y)});
}

void UiImage::DrawRadial(const Painter& painter) const {
    // Round the centre from the origin's edge, a quarter of the rectangle at a time. Angles are measured
    // as if the rectangle were square, so that a quarter fill always reaches a corner.
    const UiRect& rect = painter.rect;
    const glm::vec2 center = rect.Center();
    const glm::vec2 half = rect.Size() * 0.5f;
    static const glm::vec2 kOrigins[4] = {{0.0f, -1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}};
    // Here an origin out of range goes to the nearest valid edge, 0 or 3.
    glm::vec2 start = kOrigins[std::clamp(fillOrigin_, 0, 3)];
    const float degrees = fillAmount_ * 360.0f;
    // Maps the square from -1 to 1 onto the rectangle, so every point below can be worked out as
    // if on that square.
    auto place = [&](glm::vec2 unit) { return center + unit * half; };
    for (int quarter = 0; quarter < 4; ++quarter, start = Turn(start, fillClockwise_)) {
        // What is left of the fill for this quarter, at most 90 degrees. An amount of 0.4 is 144
        // degrees: the first quarter gets 90, the second 54, and the third gets less than zero and
        // ends the loop.
        const float angle = std::min(degrees - 90.0f * static_cast<float>(quarter), 90.0f);
        if (angle <= 0.0f) {
            break;
        }
        const glm::vec2 end = Turn(start, fillClockwise_);
        // The two directions are perpendicular unit steps, so their sum is the corner between
        // them: bottom and left give (-1, -1).
        const glm::vec2 corner = start + end;
        if (angle >= 90.0f) {
            painter.Emit({place({0.0f, 0.0f}), place(start), place(corner), place(end)});
        } else if (angle <= 45.0f) {
            // Up to 45 degrees the edge of the fill meets the side between start and corner, as
            // the tangent is at most 1. The piece is a triangle, so its last point is given twice.
            const glm::vec2 cut = place(start + end * std::tan(angle * 0.017453292f));
            painter.Emit({place({0.0f, 0.0f}), place(start), cut, cut});
        } else {
            // Past 45 degrees the cut lies on the side from corner to end, and the piece includes
            // the corner. At 54 degrees it is 0.73 of start plus end; nearing 90 it closes on end,
            // so the shape grows smoothly into the full quarter.
            const glm::vec2 cut = place(start / std::tan(angle * 0.017453292f) + end);
            painter.Emit({place({0.0f, 0.0f}), place(start), place(corner), cut});
        }
    }
}

}  // namespace engine
