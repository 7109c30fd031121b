/*
 * Reads materials from JSON and packs their shader, floats and colour into the bytes that go with
 * each vertex. Because the result is vertex data, Resolve turns the shader choice itself into
 * effect values. A value is looked up first in the renderer's own overrides, then in the material,
 * then falls back to zero, or to the material's colour for the colour. Parse is strict: an unknown
 * field or float name rejects the whole file.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// The order must match the Shader enum, because the index is cast to a Shader and back.
constexpr std::string_view kShaderNames[] = {"normal", "additive", "white", "greyscale"};

// Clamps first, then rounds to the nearest byte: 0.5 becomes 127.5, plus 0.5, so 128.
std::uint8_t UnitByte(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

std::optional<Shader> ShaderFromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kShaderNames); ++i) {
        if (kShaderNames[i] == name) {
            return static_cast<Shader>(i);
        }
    }
    return std::nullopt;
}

std::string_view ShaderName(Shader shader) {
    return kShaderNames[static_cast<std::size_t>(shader)];
}

// An unknown name changes nothing. The colour cannot be reached by name, only through its own
// member.
bool MaterialFloats::Set(std::string_view name, float value) {
    if (name == "_WhitePower") {
        whitePower = value;
    } else if (name == "_Timer") {
        timer = value;
    } else if (name == "_Mask") {
        mask = value;
    } else {
        return false;
    }
    return true;
}

// An empty result means either an unknown name or a known float that is unset;
// MaterialUse::GetFloat asks the material in both cases.
std::optional<float> MaterialFloats::Get(std::string_view name) const {
    if (name == "_WhitePower") {
        return whitePower;
    }
    if (name == "_Timer") {
        return timer;
    }
    if (name == "_Mask") {
        return mask;
    }
    return std::nullopt;
}

// Built on the first call and kept until the program ends, so the returned reference stays valid
// for callers that hold it.
const Material& Material::Normal() {
    static const Material normal("", Shader::Normal);
    return normal;
}

VertexEffect Material::Resolve(const MaterialFloats& overrides) const {
    const float white = overrides.whitePower.value_or(floats_.whitePower.value_or(0.0f));
    const float timer = overrides.timer.value_or(floats_.timer.value_or(0.0f));
    const float mask = overrides.mask.value_or(floats_.mask.value_or(0.0f));
    const glm::vec4 colour = overrides.colour.value_or(colour_);
    VertexEffect out;
    // The white shader is full white power, whatever the float says.
    out.effect[0] = UnitByte(shader_ == Shader::White ? 1.0f : white);
    // The mask counts colour kept while the vertex holds greyness, hence the inversion: a mask of
    // 0.25 gives 0.75, stored as 191. Other shaders ignore the mask.
    out.effect[1] = UnitByte(shader_ == Shader::Greyscale ? 1.0f - mask : 0.0f);
    out.effect[2] = UnitByte(timer);
    out.effect[3] = shader_ == Shader::Additive ? 255 : 0;
    out.glow[0] = UnitByte(colour.r);
    out.glow[1] = UnitByte(colour.g);
    out.glow[2] = UnitByte(colour.b);
    out.glow[3] = UnitByte(colour.a);
    return out;
}

std::shared_ptr<const Material> Material::Parse(std::string_view text, const std::string& file, std::string path,
                                                std::string& error) {
    // The arguments mean no callback, no exceptions and comments allowed; a syntax error comes
    // back as a discarded value.
    const auto json = nlohmann::ordered_json::parse(text, nullptr, false, true);
    if (json.is_discarded()) {
        error = file + ": not valid JSON";
        return nullptr;
    }
    if (!json.is_object()) {
        error = file + ": a material is a record with a \"shader\"";
        return nullptr;
    }
    auto material = std::make_shared<Material>(std::move(path), Shader::Normal);
    bool hasShader = false;
    for (const auto& [key, value] : json.items()) {
        if (key == "shader") {
            // The type is checked before get, which would throw on a value that is not a string.
            const auto shader = value.is_string() ? ShaderFromName(value.get<std::string>()) : std::nullopt;
            if (!shader) {
                error = file + ": /shader must be one of normal, additive, white, greyscale";
                return nullptr;
            }
            material->shader_ = *shader;
            hasShader = true;
        } else if (key == "color") {
            if (!value.is_array() || value.size() < 3 || value.size() > 4 ||
                !std::all_of(value.begin(), value.end(), [](const auto& v) { return v.is_number(); })) {
                error = file + ": /color must be a list of 3 or 4 numbers";
                return nullptr;
            }
            // Starts at ones so that a list of three numbers leaves alpha at 1.
            glm::vec4 colour{1.0f};
            for (std::size_t i = 0; i < value.size(); ++i) {
                colour[static_cast<int>(i)] = value[i].get<float>();
            }
            material->colour_ = colour;
        } else if (key == "floats") {
            if (!value.is_object()) {
                error = file + ": /floats must be a record of named numbers";
                return nullptr;
            }
            for (const auto& [name, number] : value.items()) {
                if (!number.is_number()) {
                    error = file + ": /floats/" + name + " must be a number";
                    return nullptr;
                }
                if (!material->floats_.Set(name, number.get<float>())) {
                    error = file + ": /floats/" + name + " is not a material float (_WhitePower, _Timer, _Mask)";
                    return nullptr;
                }
            }
        } else {
            error = file + ": unknown field \"" + key + "\" (a material has shader, color and floats)";
            return nullptr;
        }
    }
    // Checked after the loop because fields may come in any order. The Normal set at construction
    // does not stand in for a missing shader.
    if (!hasShader) {
        error = file + ": a material needs a \"shader\"";
        return nullptr;
    }
    return material;
}

float MaterialUse::GetFloat(std::string_view name) const {
    if (auto own = floats_.Get(name)) {
        return *own;
    }
    return GetMaterial().Float(name).value_or(0.0f);
}

}  // namespace engine
