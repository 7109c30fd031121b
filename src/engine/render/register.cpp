/*
 * Ties the names used in content files to the component classes of the renderer.
 */
#include "engine/render/register.h"

#include "engine/render/camera.h"
#include "engine/render/codecs.h"
#include "engine/render/figure_piece.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/tilemap_renderer.h"

namespace engine {

// The strings are what content refers to, so changing one means changing the files that use it,
// even when the class keeps its name.
void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<SpriteRenderer>("SpriteRenderer");
    registry.Register<SortingGroup>("SortingGroup");
    registry.Register<FigurePiece>("FigurePiece");
    registry.Register<ParticleRenderer>("ParticleRenderer");
    registry.Register<LineRenderer>("LineRenderer");
    registry.Register<TilemapRenderer>("TilemapRenderer");
    registry.Register<Camera>("Camera");
}

}  // namespace engine
