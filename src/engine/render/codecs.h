#pragma once
// How templates name drawing resources: sprites and materials by path, sorting layers by name, draw modes by
// word, and a renderer's own material floats as a record.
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

/// A sprite path; null or "" is no sprite, a path that loads nothing is an error.
template <>
struct FieldCodec<std::shared_ptr<const Sprite>> {
    static void Read(std::shared_ptr<const Sprite>& out, const FieldSource& in, LoadContext& context);
};

/// A material path; null or "" is the normal material.
template <>
struct FieldCodec<std::shared_ptr<const Material>> {
    static void Read(std::shared_ptr<const Material>& out, const FieldSource& in, LoadContext& context);
};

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
