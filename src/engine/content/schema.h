#pragma once
// How a component shows itself to content files: its fields and its callable operations.
//
//     static void Describe(engine::Schema<CSnare>& schema) {
//         schema.Field("nDamage", &CSnare::nDamage);
//         schema.Operation("Snap", &CSnare::Snap);
//     }
//
// Templates set fields by name; buttons and clip events call operations by name, virtually, with at most
// one constant argument. A derived component lists its base first with `schema.Base<CEffect>()`.
// Field types are read by FieldCodec<F>; a facility that adds a field type (sprites, sounds) specialises it
// beside that type. The file format itself stays out of these headers.

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

class Object;

/// One value of a content file: a number, text, flag, list or record.
class FieldSource {
public:
    virtual ~FieldSource() = default;
    virtual bool IsNumber() const = 0;
    virtual bool IsInteger() const = 0;
    virtual bool IsText() const = 0;
    virtual bool IsBool() const = 0;
    virtual bool IsList() const = 0;
    virtual bool IsRecord() const = 0;
    virtual bool IsNull() const = 0;
    virtual double Number() const = 0;
    virtual std::string Text() const = 0;
    virtual bool Bool() const = 0;
    virtual std::size_t Size() const = 0;
    /// A list element.
    virtual const FieldSource& At(std::size_t index) const = 0;
    /// A record member, or nullptr.
    virtual const FieldSource* Member(std::string_view name) const = 0;
    virtual std::vector<std::string> MemberNames() const = 0;
    /// Where the value stands, for messages: "Prefabs/Enemy/Wolf.json: /objects/0/components/CWolf/fSpeed".
    virtual std::string Place() const = 0;
};

/// What a loader offers the codecs: errors with their place, and references resolved by the loader.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    /// Records a load error; loading goes on to find more, then fails as a whole.
    virtual void Error(const FieldSource& at, std::string message) = 0;
    /// An object of the template being copied, by path from its root ("" is the root itself).
    /// References are resolved after the whole copy stands, so `assign` runs later.
    virtual void ResolveObject(const FieldSource& at, std::function<void(Object*)> assign) = 0;
    /// A loaded resource by kind ("sprite", "material", "sound", "template", ...) and path.
    virtual std::shared_ptr<const void> Resource(const FieldSource& at, std::string_view kind,
                                                 std::string_view path) = 0;
    /// The component types, for fields that name operations.
    virtual const class ComponentRegistry* Registry() const { return nullptr; }
};

template <class F, class Enable = void>
struct FieldCodec;

/// Says which resource kind a shared pointer field or property holds; facilities specialise it beside
/// their resource type: `template <> struct ResourceKindOf<Sprite> { static const char* Kind() { return "sprite"; } };`
template <class R>
struct ResourceKindOf;

template <class P>
struct IsResourcePointer : std::false_type {};
template <class R>
struct IsResourcePointer<std::shared_ptr<const R>> : std::true_type {
    static const char* Kind() { return ResourceKindOf<R>::Kind(); }
};  // static void Read(F& out, const FieldSource& in, LoadContext& context);

/// The argument of an operation called by name: none, or one constant.
using OperationArgument = std::variant<std::monostate, int, float, bool, std::string>;

/// A value an animation clip can key: numbers and vectors blend, the rest step.
using AnimatedValue = std::variant<float, glm::vec2, glm::vec3, glm::vec4, bool, int, std::shared_ptr<const void>>;

/// A property of a component that clips may key, such as a sprite's colour or a collider's size.
struct PropertyInfo {
    std::string name;
    std::size_t valueIndex = 0;  // which alternative of AnimatedValue it takes
    std::string resourceKind;    // for resource values: the kind to load keys as ("sprite")
    std::function<AnimatedValue(const Component&)> get;
    std::function<void(Component&, const AnimatedValue&)> set;
};

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const FieldSource&, LoadContext&)> read;
};

struct OperationInfo {
    std::string name;
    /// The argument kind the operation takes (monostate for none).
    std::size_t argumentIndex = 0;
    std::function<void(Component&, const OperationArgument&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> make;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<PropertyInfo> properties;

    const PropertyInfo* FindProperty(std::string_view propertyName) const;
    const FieldInfo* FindField(std::string_view fieldName) const;
    const OperationInfo* FindOperation(std::string_view operationName) const;
};

template <class T>
class Schema {
public:
    explicit Schema(TypeInfo& info) : info_(info) {}

    template <class F, class Owner>
    Schema& Field(std::string_view name, F Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        info_.fields.push_back({std::string(name), [member](Component& c, const FieldSource& in, LoadContext& ctx) {
                                    FieldCodec<F>::Read(static_cast<T&>(c).*member, in, ctx);
                                }});
        return *this;
    }

    template <class Owner>
    Schema& Operation(std::string_view name, void (Owner::*method)()) {
        static_assert(std::is_base_of_v<Owner, T>);
        info_.operations.push_back({std::string(name), 0, [method](Component& c, const OperationArgument&) {
                                        (static_cast<T&>(c).*method)();
                                    }});
        return *this;
    }

    template <class Owner, class A>
    Schema& Operation(std::string_view name, void (Owner::*method)(A)) {
        static_assert(std::is_base_of_v<Owner, T>);
        using Plain = std::remove_cvref_t<A>;
        constexpr std::size_t index = std::is_same_v<Plain, int>     ? 1
                                      : std::is_same_v<Plain, float> ? 2
                                      : std::is_same_v<Plain, bool>  ? 3
                                                                     : 4;
        static_assert(index != 4 || std::is_same_v<Plain, std::string>, "an operation takes int, float, bool or text");
        info_.operations.push_back({std::string(name), index, [method](Component& c, const OperationArgument& arg) {
                                        (static_cast<T&>(c).*method)(std::get<index>(arg));
                                    }});
        return *this;
    }

    /// A property clips may key, through a getter and a setter.
    template <class Owner, class V>
    Schema& Property(std::string_view name, V (Owner::*getter)() const, void (Owner::*setter)(V)) {
        static_assert(std::is_base_of_v<Owner, T>);
        using Plain = std::remove_cvref_t<V>;
        PropertyInfo info;
        info.name = std::string(name);
        if constexpr (IsResourcePointer<Plain>::value) {
            info.valueIndex = 6;
            info.resourceKind = IsResourcePointer<Plain>::Kind();
            info.get = [getter](const Component& c) {
                return AnimatedValue(std::shared_ptr<const void>((static_cast<const T&>(c).*getter)()));
            };
            info.set = [setter](Component& c, const AnimatedValue& v) {
                (static_cast<T&>(c).*setter)(
                    std::static_pointer_cast<typename Plain::element_type>(std::get<std::shared_ptr<const void>>(v)));
            };
        } else {
            info.valueIndex = AnimatedValue(Plain{}).index();
            info.get = [getter](const Component& c) { return AnimatedValue((static_cast<const T&>(c).*getter)()); };
            info.set = [setter](Component& c, const AnimatedValue& v) {
                (static_cast<T&>(c).*setter)(std::get<Plain>(v));
            };
        }
        info_.properties.push_back(std::move(info));
        return *this;
    }

    /// Lists the fields and operations of a base component first.
    template <class B>
    Schema& Base() {
        static_assert(std::is_base_of_v<B, T>);
        Schema<B> base(info_);
        B::Describe(base);
        return *this;
    }

private:
    TypeInfo& info_;
};

template <class T>
concept Describable = requires(Schema<T>& schema) {
    T::Describe(schema);
};

/// The component types that content files may name, by name.
class ComponentRegistry {
public:
    template <class T>
    void Register(std::string name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = std::move(name);
        info->type = std::type_index(typeid(T));
        if constexpr (std::is_default_constructible_v<T>) {
            info->make = [] { return std::make_unique<T>(); };
        }
        if constexpr (Describable<T>) {
            Schema<T> schema(*info);
            T::Describe(schema);
        }
        Add(std::move(info));
    }
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* FindFor(const Component& component) const;
    const TypeInfo* FindFor(std::type_index type) const;
    std::vector<std::string> Names() const;

private:
    void Add(std::unique_ptr<TypeInfo> info);
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, const TypeInfo*> byName_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

/// Calls an operation of a component by name; false (and an error in the log) when it has none such.
bool CallOperation(const ComponentRegistry& registry, Component& component, std::string_view operation,
                   const OperationArgument& argument = {});

}  // namespace engine

#include "engine/content/field_codecs.h"
