/*
 * Binds the sprite component's fields and properties to the schema and turns its state into
 * textured quads. Draw has BuildSpriteQuads lay out rectangles around the pivot, mirrors the
 * placement, then adds each rectangle to the draw list with one shared colour and material effect.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/codecs.h"

namespace engine {

void SpriteRenderer::Describe(Schema<SpriteRenderer>& schema) {
    schema.Base<Drawable>();
    schema.Field("sprite", &SpriteRenderer::sprite_);
    schema.Field("color", &SpriteRenderer::colour_);
    schema.Field("flipX", &SpriteRenderer::flipX_);
    schema.Field("flipY", &SpriteRenderer::flipY_);
    schema.Field("drawMode", &SpriteRenderer::mode_);
    schema.Field("size", &SpriteRenderer::size_);
    schema.Field("material", &SpriteRenderer::material_);
    schema.Field("materialFloats", &SpriteRenderer::floats_);
    schema.Property("sprite", &SpriteRenderer::GetSprite, &SpriteRenderer::SetSprite);
    schema.Property("color", &SpriteRenderer::Color, &SpriteRenderer::SetColor);
    schema.Property("flipX", &SpriteRenderer::FlipX, &SpriteRenderer::SetFlipX);
    schema.Property("flipY", &SpriteRenderer::FlipY, &SpriteRenderer::SetFlipY);
    schema.Property("size", &SpriteRenderer::Size, &SpriteRenderer::SetSize);
    schema.Property("sortingOrder", &Drawable::SortingOrder, &Drawable::SetSortingOrder);
    schema.Property("_WhitePower", &SpriteRenderer::WhitePower, &SpriteRenderer::SetWhitePower);
}

// In simple mode a size that was set is kept but not reported; it shows once the mode changes.
glm::vec2 SpriteRenderer::Size() const {
    if (mode_ == DrawMode::Simple) {
        return sprite_ ? sprite_->Size() : glm::vec2(0.0f);
    }
    return size_;
}

void SpriteRenderer::Draw(DrawList& list, const Affine& placement) {
    if (!sprite_ || !sprite_->texture || colour_.a <= 0.0f) {
        return;
    }
    std::vector<LocalQuad>& quads = list.Scratch();
    // BuildSpriteQuads appends, so whatever the scratch buffer still holds must go first.
    quads.clear();
    BuildSpriteQuads(*sprite_, mode_, size_, quads);
    // Flips and a negative size mirror about the pivot, as a local scale under the object's placement.
    float mirrorX = flipX_ ? -1.0f : 1.0f;
    float mirrorY = flipY_ ? -1.0f : 1.0f;
    // BuildSpriteQuads drops the sign of the size, so it is put back here. With flipX and a width
    // of -2 the two mirrors cancel and mirrorX is 1.
    if (mode_ != DrawMode::Simple) {
        mirrorX *= size_.x < 0.0f ? -1.0f : 1.0f;
        mirrorY *= size_.y < 0.0f ? -1.0f : 1.0f;
    }
    Affine world = placement;
    // This works on a copy: the caller's placement stays as it was.
    world.a *= mirrorX;
    world.b *= mirrorX;
    world.c *= mirrorY;
    world.d *= mirrorY;
    const VertexColour colour = VertexColour::Premultiplied(colour_);
    const VertexEffect effect = GetMaterial().Resolve(floats_);
    for (const LocalQuad& quad : quads) {
        list.AddLocal(*sprite_->texture, world, quad, colour, effect);
    }
}

}  // namespace engine
