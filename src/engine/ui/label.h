#pragma once
// A label: a text drawn in the object's rectangle.
//
// The label keeps its text exactly as it was set, tags and all, and reads it back so; colour, size,
// alignment, wrapping and shrinking to fit say how the text layout places it. Buttons and text fields show
// their captions through labels. The glyphs come from the world's TextRenderer: white with an ink outline
// unless colour tags say otherwise, tinted by the label's colour.

#include <string>
#include <string_view>

#include <memory>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/text/typesetter.h"
#include "engine/ui/graphic.h"

namespace engine {

class Label : public Graphic {
public:
    enum class Horizontal { Left, Center, Right };
    enum class Vertical { Top, Middle, Bottom };

    static void Describe(Schema<Label>& schema);

    const std::string& Text() const { return text_; }
    void SetText(std::string_view text) { text_ = text; }
    /// Pixels per em, in canvas units.
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    /// The least size shrinking to fit may go down to.
    float MinFontSize() const { return minFontSize_; }
    void SetMinFontSize(float size) { minFontSize_ = size; }
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }
    bool ShrinkToFit() const { return shrinkToFit_; }
    void SetShrinkToFit(bool shrink) { shrinkToFit_ = shrink; }
    Horizontal GetHorizontal() const { return horizontal_; }
    void SetHorizontal(Horizontal align) { horizontal_ = align; }
    Vertical GetVertical() const { return vertical_; }
    void SetVertical(Vertical align) { vertical_ = align; }

    void Draw(QuadSink& sink, const DrawState& state) const override;
    /// The icons "<sprite=N>" shows, by N; empty takes the text renderer's shared icons.
    std::vector<std::shared_ptr<const Sprite>>& Icons() { return icons_; }
    /// The layout the label was last drawn with: lines, size after shrinking, glyphs missing.
    const TextLayout& LastLayout() const { return block_.Layout(); }

private:
    mutable TextBlock block_;
    std::string text_;
    float fontSize_ = 32.0f;
    float minFontSize_ = 22.0f;
    bool wrap_ = true;
    bool shrinkToFit_ = false;
    Horizontal horizontal_ = Horizontal::Center;
    Vertical vertical_ = Vertical::Middle;
    std::vector<std::shared_ptr<const Sprite>> icons_;
};

template <>
struct FieldCodec<Label::Horizontal> {
    static void Read(Label::Horizontal& out, const FieldSource& in, LoadContext& context);
};
template <>
struct FieldCodec<Label::Vertical> {
    static void Read(Label::Vertical& out, const FieldSource& in, LoadContext& context);
};

}  // namespace engine
