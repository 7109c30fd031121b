/*
 * Draws a label's text and inline icons as textured quads. Draw gathers the label's settings into
 * a TextStyle, has the world's TextRenderer lay the text out for the size of the rectangle, then
 * turns each glyph and icon slot of that layout into a UiQuad for the sink. The layout works from
 * the top-left corner with y down, so both loops flip y before applying the object's transform.
 * The rest describes the fields to the schema and reads the alignment enums by name.
 */
#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_renderer.h"

#include "engine/ui/enum_names.h"

namespace engine {

namespace {

// The names ReadEnumName is given to match against. A new alignment needs an entry here and a
// branch in Draw, where the last case of each chain takes whatever is left over.
const EnumName<Label::Horizontal> kHorizontal[] = {
    {Label::Horizontal::Left, "Left"}, {Label::Horizontal::Center, "Center"}, {Label::Horizontal::Right, "Right"}};
const EnumName<Label::Vertical> kVertical[] = {
    {Label::Vertical::Top, "Top"}, {Label::Vertical::Middle, "Middle"}, {Label::Vertical::Bottom, "Bottom"}};

}  // namespace

void FieldCodec<Label::Horizontal>::Read(Label::Horizontal& out, const FieldSource& in, LoadContext& context) {
    ReadEnumName(out, in, context, kHorizontal);
}

void FieldCodec<Label::Vertical>::Read(Label::Vertical& out, const FieldSource& in, LoadContext& context) {
    ReadEnumName(out, in, context, kVertical);
}

void Label::Describe(Schema<Label>& schema) {
    schema.Base<Graphic>();
    schema.Field("text", &Label::text_);
    schema.Field("fontSize", &Label::fontSize_);
    schema.Field("minFontSize", &Label::minFontSize_);
    schema.Field("wrap", &Label::wrap_);
    schema.Field("shrinkToFit", &Label::shrinkToFit_);
    schema.Field("horizontal", &Label::horizontal_);
    schema.Field("vertical", &Label::vertical_);
    schema.Field("icons", &Label::icons_);
}

void Label::Draw(QuadSink& sink, const DrawState& state) const {
    const RectTransform* rect = Rect();
    TextRenderer* text = GetWorld().Find<TextRenderer>();
    // The early returns leave block_ untouched, so LastLayout() goes on reporting the layout from
    // the last time the text was really laid out.
    if (rect == nullptr || text == nullptr || !text->Ready() || text_.empty()) {
        return;
    }
    const UiRect& box = rect->Rect();
    const glm::vec2 size = box.Size();
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    TextStyle style;
    style.size = fontSize_;
    style.minSize = minFontSize_;
    style.wrap = wrap_;
    style.shrinkToFit = shrinkToFit_;
    style.horizontal = horizontal_ == Horizontal::Left     ? HorizontalAlign::Left
                       : horizontal_ == Horizontal::Center ? HorizontalAlign::Center
                                                           : HorizontalAlign::Right;
    style.vertical = vertical_ == Vertical::Top      ? VerticalAlign::Top
                     : vertical_ == Vertical::Middle ? VerticalAlign::Middle
                                                     : VerticalAlign::Bottom;
    // Glyphs are drawn as finely as the screen shows the canvas.
    style.rasterScale = text->RasterScale();
    // block_ is mutable because this const method hands it over to be laid out, and LastLayout()
    // reads it afterwards. The style must be complete by now, raster scale included.
    const TextLayout& layout = text->Layout(block_, text_, style, size.x, size.y);
    const glm::vec4 tint = Color() * state.tint;
    const Object& object = GetObject();
    for (const TextQuad& glyph : layout.quads) {
        const Texture* page = text->Page(glyph.page);
        if (page == nullptr) {
            continue;
        }
        UiQuad quad;
        // Layout runs from the rectangle's top-left, y down; the rectangle's own space has y up.
        const float x0 = box.min.x + glyph.x0;
        const float x1 = box.min.x + glyph.x1;
        const float y0 = box.max.y - glyph.y1;
        const float y1 = box.max.y - glyph.y0;
        // Corners run bottom-left, bottom-right, top-right, top-left. Each is transformed by
        // itself, so rotation and scale of the object carry through to the glyph.
        quad.corners = {object.TransformPoint({x0, y0, 0.0f}), object.TransformPoint({x1, y0, 0.0f}),
                        object.TransformPoint({x1, y1, 0.0f}), object.TransformPoint({x0, y1, 0.0f})};
        // Same corner order as above: v1 is the glyph's lower edge, so it goes with the first two
        // corners.
        quad.uv = {glm::vec2(glyph.u0, glyph.v1), glm::vec2(glyph.u1, glyph.v1), glm::vec2(glyph.u1, glyph.v0),
                   glm::vec2(glyph.u0, glyph.v0)};
        // Colour tags come as 0 to 255 per channel and are brought to 0 to 1 before the label's
        // tint multiplies them.
        quad.color = glm::vec4(glyph.color.r, glyph.color.g, glyph.color.b, glyph.color.a) / 255.0f * tint;
        quad.texture = page;
        quad.effect = Effect();
        quad.clip = state.clip;
        sink.Add(quad);
    }
    // Icons sit in the slots the layout kept for them, white unless a colour tag was in force.
    const auto& icons = icons_.empty() ? text->Icons() : icons_;
    for (const SpriteSlot& slot : layout.sprites) {
        // The number can lie outside the list: with three icons, 3 is skipped. Its slot stays
        // blank, since the layout has already made room for it.
        if (slot.sprite < 0 || slot.sprite >= static_cast<int>(icons.size())) {
            continue;
        }
        const Sprite* icon = icons[static_cast<std::size_t>(slot.sprite)].get();
        if (icon == nullptr || !icon->texture) {
            continue;
        }
        UiQuad quad;
        const float x0 = box.min.x + slot.x0;
        const float x1 = box.min.x + slot.x1;
        const float y0 = box.max.y - slot.y1;
        const float y1 = box.max.y - slot.y0;
        quad.corners = {object.TransformPoint({x0, y0, 0.0f}), object.TransformPoint({x1, y0, 0.0f}),
                        object.TransformPoint({x1, y1, 0.0f}), object.TransformPoint({x0, y1, 0.0f})};
        const glm::vec4 uv = icon->UvRect();  // Top-left (u, v), then bottom-right.
        quad.uv = {glm::vec2(uv.x, uv.w), glm::vec2(uv.z, uv.w), glm::vec2(uv.z, uv.y), glm::vec2(uv.x, uv.y)};
        // An untinted icon starts from white, but the label's colour and the inherited tint still
        // multiply it below, so icons fade along with the text.
        const glm::vec4 color =
            slot.tinted ? glm::vec4(slot.color.r, slot.color.g, slot.color.b, slot.color.a) / 255.0f : glm::vec4(1.0f);
        quad.color = color * tint;
        quad.texture = icon->texture.get();
        quad.effect = Effect();
        quad.clip = state.clip;
        sink.Add(quad);
    }
}

}  // namespace engine
