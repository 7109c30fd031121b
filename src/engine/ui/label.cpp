#include "engine/ui/label.h"

#include "engine/ui/enum_names.h"

namespace engine {

namespace {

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
}

void Label::Draw(QuadSink& /*sink*/, const DrawState& /*state*/) const {
    // Glyph quads come from the text layout, which plugs in here.
}

}  // namespace engine
