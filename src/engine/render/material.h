#pragma once
// How a picture is coloured when drawn: normally, added onto what is below (glows), as a solid white flash,
// or in grey (locked cards). Materials are small JSON resources ("material" kind):
//
//     { "shader": "greyscale", "floats": { "_Mask": 0 }, "color": [1, 1, 1, 1] }
//
// Each renderer may override the floats and the colour for itself, so a hit flash on one wolf leaves the
// others alone. The floats:
//   "_WhitePower"  0 draws the picture as it is, 1 fully white (any shader).
//   "_Timer"       0 to 1: lights the picture up in the material colour ("_Color"), for glows that build up.
//   "_Mask"        greyscale only: how much of the picture's own colour shows, 0 all grey, 1 all colour.

#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/schema.h"

namespace engine {

enum class Shader : std::uint8_t { Normal, Additive, White, Greyscale };

std::optional<Shader> ShaderFromName(std::string_view name);
std::string_view ShaderName(Shader shader);

/// What a material puts into the vertices it colours.
struct VertexEffect {
    std::uint8_t effect[4] = {0, 0, 0, 0};  // White power, greyscale, glow, additive.
    std::uint8_t glow[4] = {0, 0, 0, 0};
};

/// A renderer's own values for its material's floats and colour; unset ones read the material's.
struct MaterialFloats {
    std::optional<float> whitePower;
    std::optional<float> timer;
    std::optional<float> mask;
    std::optional<glm::vec4> colour;

    /// False for a name that no shader knows.
    bool Set(std::string_view name, float value);
    std::optional<float> Get(std::string_view name) const;
};

class Material {
public:
    Material() = default;
    Material(std::string path, Shader shader) : path_(std::move(path)), shader_(shader) {}

    /// The material of anything that names none.
    static const Material& Normal();
    /// Reads a material file's text; nullptr with a reason naming `file` when it is not one.
    static std::shared_ptr<const Material> Parse(std::string_view text, const std::string& file, std::string path,
                                                 std::string& error);

    const std::string& Path() const { return path_; }
    Shader GetShader() const { return shader_; }
    glm::vec4 Colour() const { return colour_; }
    /// The material's own value of a float, or nullopt for an unknown name.
    std::optional<float> Float(std::string_view name) const { return floats_.Get(name); }

    void SetColour(glm::vec4 colour) { colour_ = colour; }
    bool SetFloat(std::string_view name, float value) { return floats_.Set(name, value); }

    /// The vertex effect for a renderer with the given overrides.
    VertexEffect Resolve(const MaterialFloats& overrides) const;

private:
    std::string path_;
    Shader shader_ = Shader::Normal;
    glm::vec4 colour_{1.0f};
    MaterialFloats floats_{0.0f, 0.0f, 0.0f, std::nullopt};
};

template <>
struct ResourceKindOf<Material> {
    static const char* Kind() { return "material"; }
};

/// A material as a sprite or a UI graphic uses it: the material (the normal one unless another is set) and
/// this user's own values of its floats and colour. Sprites and graphics share it, so that effects flash a
/// sprite and an image the same way.
class MaterialUse {
public:
    const Material& GetMaterial() const { return material_ ? *material_ : Material::Normal(); }
    const std::shared_ptr<const Material>& MaterialResource() const { return material_; }
    void SetMaterial(std::shared_ptr<const Material> material) { material_ = std::move(material); }
    /// This user's value of a material float ("_WhitePower", "_Timer", "_Mask"); false for another name.
    bool SetFloat(std::string_view name, float value) { return floats_.Set(name, value); }
    /// This user's value, else the material's; 0 for an unknown name.
    float GetFloat(std::string_view name) const;
    void SetMaterialColor(glm::vec4 colour) { floats_.colour = colour; }
    glm::vec4 MaterialColor() const { return floats_.colour.value_or(GetMaterial().Colour()); }
    float WhitePower() const { return GetFloat("_WhitePower"); }
    void SetWhitePower(float power) { floats_.whitePower = power; }
    /// What the material puts into the vertices.
    VertexEffect Effect() const { return GetMaterial().Resolve(floats_); }

protected:
    std::shared_ptr<const Material> material_;
    MaterialFloats floats_;
};

}  // namespace engine
