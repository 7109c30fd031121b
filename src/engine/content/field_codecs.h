#pragma once
// Readers for the plain field types: numbers, flags, texts, vectors, colours, enums, lists and handles.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/content/schema.h"
#include "engine/scene/object.h"

namespace engine {

namespace detail {
void ReadFloats(const FieldSource& in, LoadContext& context, float* out, std::size_t count);
bool ExpectNumber(const FieldSource& in, LoadContext& context);
}  // namespace detail

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_arithmetic_v<F> && !std::is_same_v<F, bool>>> {
    static void Read(F& out, const FieldSource& in, LoadContext& context) {
        if (!detail::ExpectNumber(in, context)) {
            return;
        }
        if constexpr (std::is_integral_v<F>) {
            if (!in.IsInteger()) {
                context.Error(in, "expected a whole number");
                return;
            }
        }
        out = static_cast<F>(in.Number());
    }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_enum_v<F>>> {
    static void Read(F& out, const FieldSource& in, LoadContext& context) {
        if (!in.IsInteger()) {
            context.Error(in, "expected a whole number for an enumeration");
            return;
        }
        out = static_cast<F>(static_cast<long long>(in.Number()));
    }
};

template <>
struct FieldCodec<bool> {
    static void Read(bool& out, const FieldSource& in, LoadContext& context) {
        if (!in.IsBool()) {
            context.Error(in, "expected true or false");
            return;
        }
        out = in.Bool();
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(std::string& out, const FieldSource& in, LoadContext& context) {
        if (!in.IsText()) {
            context.Error(in, "expected a text");
            return;
        }
        out = in.Text();
    }
};

template <>
struct FieldCodec<glm::vec2> {
    static void Read(glm::vec2& out, const FieldSource& in, LoadContext& c) { detail::ReadFloats(in, c, &out.x, 2); }
};
template <>
struct FieldCodec<glm::vec3> {
    static void Read(glm::vec3& out, const FieldSource& in, LoadContext& c) { detail::ReadFloats(in, c, &out.x, 3); }
};
template <>
struct FieldCodec<glm::vec4> {
    static void Read(glm::vec4& out, const FieldSource& in, LoadContext& c) { detail::ReadFloats(in, c, &out.x, 4); }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static void Read(std::vector<E>& out, const FieldSource& in, LoadContext& context) {
        if (!in.IsList()) {
            context.Error(in, "expected a list");
            return;
        }
        out.clear();
        out.resize(in.Size());
        for (std::size_t i = 0; i < in.Size(); ++i) {
            FieldCodec<E>::Read(out[i], in.At(i), context);
        }
    }
};

/// A resource by path, for every resource type that names its kind with ResourceKindOf.
template <class R>
struct FieldCodec<std::shared_ptr<const R>, std::void_t<decltype(ResourceKindOf<R>::Kind())>> {
    static void Read(std::shared_ptr<const R>& out, const FieldSource& in, LoadContext& context) {
        if (in.IsNull()) {
            out = nullptr;
            return;
        }
        if (!in.IsText()) {
            context.Error(in, std::string("expected a ") + ResourceKindOf<R>::Kind() + " path");
            return;
        }
        out = std::static_pointer_cast<const R>(context.Resource(in, ResourceKindOf<R>::Kind(), in.Text()));
    }
};

/// A reference to an object of the same template, by path from the template's root; remapped in copies.
template <>
struct FieldCodec<Handle<Object>> {
    static void Read(Handle<Object>& out, const FieldSource& in, LoadContext& context) {
        Handle<Object>* target = &out;
        context.ResolveObject(in, [target](Object* object) { *target = Handle<Object>(object); });
    }
};

/// The number after "#" in a component reference ("Hitbox#1"): which component of the field's type on the
/// object, counting from 0; 0 without one, -1 when it is no whole number.
int ComponentIndexOf(const std::string& reference);

/// A reference to a component on an object of the same template: "Path/To/Child", or "Path#1" for the second
/// component of the field's type on that object (an effect with several trigger shapes on its root).
template <class T>
struct FieldCodec<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(Handle<T>& out, const FieldSource& in, LoadContext& context) {
        Handle<T>* target = &out;
        const FieldSource* at = &in;
        context.ResolveObject(in, [target, at, &context](Object* object) {
            if (object == nullptr) {
                return;
            }
            const int index = ComponentIndexOf(at->Text());
            if (index < 0) {
                context.Error(*at, "the number after \"#\" is not a whole number from 0");
                return;
            }
            T* component = nullptr;
            int seen = 0;
            for (const auto& held : object->Components()) {
                auto* match = dynamic_cast<T*>(held.get());
                if (match != nullptr && held->IsAlive() && seen++ == index) {
                    component = match;
                    break;
                }
            }
            if (component == nullptr) {
                context.Error(*at, "the object \"" + object->Name() + "\" has no component of the field's type" +
                                       (index > 0 ? " at number " + std::to_string(index) : std::string()));
                return;
            }
            *target = Handle<T>(component);
        });
    }
};

}  // namespace engine
