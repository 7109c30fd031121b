#include "engine/render/codecs.h"

namespace engine {

namespace {

// Reads a resource path; false when the field names nothing (null or "").
bool ReadPath(const FieldSource& in, LoadContext& context, std::string& path) {
    if (in.IsNull()) {
        return false;
    }
    if (!in.IsText()) {
        context.Error(in, "expected a resource path");
        return false;
    }
    path = in.Text();
    return !path.empty();
}

}  // namespace

void FieldCodec<std::shared_ptr<const Sprite>>::Read(std::shared_ptr<const Sprite>& out, const FieldSource& in,
                                                     LoadContext& context) {
    std::string path;
    if (!ReadPath(in, context, path)) {
        if (in.IsNull() || in.IsText()) {
            out = nullptr;
        }
        return;
    }
    auto sprite = std::static_pointer_cast<const Sprite>(context.Resource(in, "sprite", path));
    if (!sprite) {
        context.Error(in, "no sprite \"" + path + "\"");
        return;
    }
    out = std::move(sprite);
}

void FieldCodec<std::shared_ptr<const Material>>::Read(std::shared_ptr<const Material>& out, const FieldSource& in,
                                                       LoadContext& context) {
    std::string path;
    if (!ReadPath(in, context, path)) {
        if (in.IsNull() || in.IsText()) {
            out = nullptr;
        }
        return;
    }
    auto material = std::static_pointer_cast<const Material>(context.Resource(in, "material", path));
    if (!material) {
        context.Error(in, "no material \"" + path + "\"");
        return;
    }
    out = std::move(material);
}

void FieldCodec<LayerId>::Read(LayerId& out, const FieldSource& in, LoadContext& context) {
    if (!in.IsText()) {
        context.Error(in, "expected the name of a sorting layer");
        return;
    }
    const std::string name = in.Text();
    auto layer = std::static_pointer_cast<const LayerId>(context.Resource(in, "sorting layer", name));
    if (!layer) {
        context.Error(in, "no sorting layer \"" + name + "\"");
        return;
    }
    out = *layer;
}

void FieldCodec<DrawMode>::Read(DrawMode& out, const FieldSource& in, LoadContext& context) {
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
