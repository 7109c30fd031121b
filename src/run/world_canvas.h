#pragma once
// The world-space canvases that float over the fight (HP bars, damage numbers): made once under their manager,
// kept across scenes, drawn in the world on the default layer.

#include "engine/scene/object.h"

namespace run {

/// Makes the canvas object `name` under `owner`, surviving scene changes, with its rect and canvas, shown.
engine::Object& CreateWorldCanvas(engine::Object& owner, const char* name);

/// Puts the canvas back under `owner` on the default layer and draws it in world space.
void PlaceWorldCanvas(engine::Object& canvas, engine::Object& owner);

}  // namespace run
