/*
 * Moves a piece's object to its place in the figure once, on creation; if the sprites are missing
 * or do not belong together, it logs an error and leaves the object where it was.
 */
#include "engine/render/figure_piece.h"

#include "engine/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"

namespace engine {

void FigurePiece::Describe(Schema<FigurePiece>& schema) {
    schema.Field("figure", &FigurePiece::figure);
}

// Pixels count downwards and world units upwards, hence the minus. Offset (10, 20), piece pivot
// (5, 5), figure pivot (25, 50) at 10 pixels per unit: (-10, -25) becomes (-1, 2.5).
glm::vec2 FigurePiece::PlaceOf(const Sprite& piece, const Sprite& whole) {
    const glm::vec2 fromPivot = piece.offset + piece.pivot - whole.pivot;
    return {fromPivot.x / whole.pixelsPerUnit, -fromPivot.y / whole.pixelsPerUnit};
}

void FigurePiece::OnCreate() {
    const SpriteRenderer* renderer = GetObject().Get<SpriteRenderer>();
    const Sprite* piece = renderer != nullptr ? renderer->GetSprite().get() : nullptr;
    if (piece == nullptr || figure == nullptr) {
        log::Error("figure piece \"{}\" needs a sprite renderer with a piece and the figure it belongs to",
                   GetObject().Name());
        return;
    }
    if (piece->figure != figure->path) {
        log::Error("figure piece \"{}\": {} is not a piece of {}", GetObject().Name(), piece->path, figure->path);
        return;
    }
    const glm::vec2 place = PlaceOf(*piece, *figure);
    GetObject().SetLocalPosition({place.x, place.y, GetObject().LocalPosition().z});
}

}  // namespace engine
