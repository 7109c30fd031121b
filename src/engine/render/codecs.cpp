/*
 * Each Read turns one field of loaded content into a render value and reports what does not fit to
 * the LoadContext. A layer or draw mode that cannot be read leaves `out` as the caller had it, so
 * a default survives. Material floats are taken member by member: one bad member is reported and
 * the rest still apply.
 */
#include "engine/render/codecs.h"

namespace engine {

void FieldCodec<LayerId>::Read(LayerId& out, const FieldSource& in, LoadContext& context) {
    if (!in.IsText()) {
        context.Error(in, "expected the name of a sorting layer");
        return;
    }
    const std::string name = in.Text();
    // The loader reports a layer it cannot find, as it does any resource.
    if (auto layer = std::static_pointer_cast<const LayerId>(context.Resource(in, "sorting layer", name))) {
        out = *layer;
    }
}

void FieldCodec<DrawMode>::Read(DrawMode& out, const FieldSource& in, LoadContext& context) {
    // A value that is not text becomes the empty word, which matches no mode and so ends in the
    // same error as a misspelt one.
    const std::string word = in.IsText() ? in.Text() : "";
    if (word == "simple") {
        out = DrawMode::Simple;
    } else if (word == "tiled") {
        out = DrawMode::Tiled;
    } else if (word == "sliced") {
        out = DrawMode::Sliced;
    } else {
        context.Error(in, "expected a draw mode: simple, tiled or sliced");
    }
}

void FieldCodec<MaterialFloats>::Read(MaterialFloats& out, const FieldSource& in, LoadContext& context) {
    if (!in.IsRecord()) {
        context.Error(in, "expected a record of material floats");
        return;
    }
    for (const std::string& name : in.MemberNames()) {
        const FieldSource& value = *in.Member(name);
        // Taken before the number check, which a colour's vector would fail.
        if (name == "_Color") {
            glm::vec4 colour{1.0f};
            FieldCodec<glm::vec4>::Read(colour, value, context);
            out.colour = colour;
            continue;
        }
        if (!value.IsNumber()) {
            context.Error(value, "expected a number");
            continue;
        }
        if (!out.Set(name, static_cast<float>(value.Number()))) {
            context.Error(value, "\"" + name + "\" is not a material float (_WhitePower, _Timer, _Mask, _Color)");
        }
    }
}

}  // namespace engine
