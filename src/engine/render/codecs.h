#pragma once
// How templates name what drawing needs: sorting layers by name, draw modes by word, and a renderer's own
// material floats as a record. Sprites and materials are read by path like every resource (ResourceKindOf).
//
//     "sprite": "Sprites/Hero/hero/head", "material": "Materials/Additive", "sortingLayer": "Effect",
//     "drawMode": "sliced", "materialFloats": { "_WhitePower": 0.5, "_Color": [1, 0.4, 0.2, 1] }

#include <memory>

#include "engine/content/schema.h"
#include "engine/render/material.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_geometry.h"

namespace engine {

template <>
struct FieldCodec<LayerId> {
    static void Read(LayerId& out, const FieldSource& in, LoadContext& context);
};

template <>
struct FieldCodec<DrawMode> {
    static void Read(DrawMode& out, const FieldSource& in, LoadContext& context);
};

template <>
struct FieldCodec<MaterialFloats> {
    static void Read(MaterialFloats& out, const FieldSource& in, LoadContext& context);
};

}  // namespace engine
