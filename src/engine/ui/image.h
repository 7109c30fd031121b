#pragma once
// An image: a sprite or a plain colour over the object's rectangle, tinted by its colour.
//
// A sliced image keeps its sprite's borders at their size and stretches the middle (panels, buttons); a
// filled image shows only part of itself, from one side or round the centre (bars, cooldowns). The fill
// amount is kept within 0..1. With no sprite the image is a plain colour.

#include "engine/ui/graphic.h"

namespace engine {

class UiImage : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial };

    static void Describe(Schema<UiImage>& schema);

    const UiSprite& Sprite() const { return sprite_; }
    void SetSprite(UiSprite sprite) { sprite_ = std::move(sprite); }
    Type GetType() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    void Draw(QuadSink& sink, const DrawState& state) const override;

private:
    void OnCreate() override;
    void DrawSimple(QuadSink& sink, const DrawState& state) const;
    void DrawSliced(QuadSink& sink, const DrawState& state) const;
    void DrawFilled(QuadSink& sink, const DrawState& state) const;
    void DrawRadial(QuadSink& sink, const DrawState& state) const;
    /// A quad of the rectangle's local points, with uv taken from where they fall in the rectangle.
    void Emit(QuadSink& sink, const DrawState& state, const std::array<glm::vec2, 4>& local) const;
    void EmitUv(QuadSink& sink, const DrawState& state, const std::array<glm::vec2, 4>& local,
                const std::array<glm::vec2, 4>& uv) const;

    UiSprite sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
};

template <>
struct FieldCodec<UiImage::Type> {
    static void Read(UiImage::Type& out, const FieldSource& in, LoadContext& context);
};
template <>
struct FieldCodec<UiImage::FillMethod> {
    static void Read(UiImage::FillMethod& out, const FieldSource& in, LoadContext& context);
};

}  // namespace engine
