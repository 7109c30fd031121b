#pragma once
// A piece of a cut-out figure (a head, a leg) placed where the drawing has it.
//
// The baker records each piece's place within its whole figure; this puts the piece's object there,
// relative to the figure's pivot, when it is created. Clips then turn and move the pieces from there:
// give a piece its own child to key positions on, or key its rotation, which turns it about its pivot.

#include "engine/content/schema.h"
#include "engine/render/sprite.h"

namespace engine {

class FigurePiece : public Component {
public:
    static void Describe(Schema<FigurePiece>& schema);
    /// The whole figure, whose pivot the pieces are placed about.
    std::shared_ptr<const Sprite> figure;

    /// Where a piece's pivot sits relative to its figure's pivot, in world units (y up).
    static glm::vec2 PlaceOf(const Sprite& piece, const Sprite& figure);

private:
    void OnCreate() override;
};

}  // namespace engine
