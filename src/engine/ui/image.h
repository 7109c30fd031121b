#pragma once
// An image: a sprite or a plain colour over the object's rectangle, tinted by its colour.
//
// A sliced image keeps its sprite's borders at their size and stretches the middle (panels, buttons); a
// filled image shows only part of itself, from one side or round the centre (bars, cooldowns). The fill
// amount is kept within 0..1. With no sprite the image is a plain colour. Sprites show on a canvas at
// kCanvasUnitsPerSpriteUnit canvas units to their world unit, the size the art is drawn at.
//
// Content files name it "Image"; in code it is UiImage, as Image is a picture in memory.

#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

/// Canvas units a sprite's world unit takes: a world unit is about 98 reference pixels.
inline constexpr float kCanvasUnitsPerSpriteUnit = 98.0f;

class UiImage : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial };

    static void Describe(Schema<UiImage>& schema);

    std::shared_ptr<const Sprite> GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    /// The sprite's own size in canvas units (zero without one).
    glm::vec2 NativeSize() const;
    /// Sizes the rectangle to the sprite's own size.
    void SetNativeSize();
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
    /// What one drawing of the image shares between its quads.
    struct Painter;

    void OnCreate() override;
    void DrawSimple(const Painter& painter) const;
    void DrawSliced(const Painter& painter) const;
    void DrawFilled(const Painter& painter) const;
    void DrawRadial(const Painter& painter) const;

    std::shared_ptr<const Sprite> sprite_;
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
