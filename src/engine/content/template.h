#pragma once
// Templates: hand-written descriptions of an object hierarchy, copied at run time.
//
// A template file (JSON with comments) names an object, its components with their fields, and its
// children. It may extend another template, and a child may embed one; both then override fields, add
// components and add or change children by name. Loading is strict: an unknown component, field,
// operation or path is an error that names the file and the place in it. The format is in docs/content.md.

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/schema.h"
#include "engine/scene/object.h"

namespace engine {

class Resources;
class World;
class Templates;

/// A loaded template with its extensions and embeddings resolved. Its name and fields can be read
/// without copying it.
class Template {
public:
    ~Template();
    const std::string& Path() const { return path_; }
    const std::string& Name() const { return name_; }
    /// A field of the root's first component of a type, or nullptr. An empty type reads the first root
    /// component that sets the field, whatever its type: a flag that every kind of effect carries.
    const FieldSource* RootField(std::string_view componentType, std::string_view field) const;
    /// Reads a root component's field into a value, as a copy would; false when it is not set.
    template <class F>
    bool ReadRootField(std::string_view componentType, std::string_view field, F& out) const;

    struct Data;
    const Data& GetData() const { return *data_; }

private:
    friend class Templates;
    Template(std::string path, std::unique_ptr<Data> data);
    std::string path_;
    std::string name_;
    std::unique_ptr<Data> data_;
};

enum class CopyMode {
    /// Active as the template is: creation and enable hooks run before the copy returns.
    Show,
    /// Creation hooks run, enable hooks do not: the copy's root is left inactive, to be filled first.
    CreateHidden,
};

struct CopyOptions {
    Object* parent = nullptr;
    Lifetime lifetime = Lifetime::Scene;
    /// World position; without one the copy takes the template's local position under its parent.
    std::optional<glm::vec3> position;
    CopyMode mode = CopyMode::Show;
};

/// A reference to a template, as a field: the path, loaded when the field is read.
struct TemplateRef {
    std::shared_ptr<const Template> templ;
    explicit operator bool() const { return templ != nullptr; }
    const std::string& Name() const;
};

/// An operation of a component bound by name, as buttons and clip events hold it.
struct OperationBinding {
    Handle<Object> target;
    std::string componentType;
    std::string operation;
    OperationArgument argument;
    /// Calls it; false when the target or its component has gone.
    bool Invoke(const ComponentRegistry& registry) const;
};

/// Loads templates and scenes through Resources and makes copies of them in a World.
class Templates {
public:
    Templates(Resources& resources, const ComponentRegistry& registry);
    ~Templates();

    const ComponentRegistry& Registry() const { return registry_; }
    /// Loads (once) the template at a resource path, e.g. "Prefabs/Enemy/Wolf"; nullptr when missing or
    /// broken, with the errors in the log.
    std::shared_ptr<const Template> Load(std::string_view path);
    /// A copy of a template in the world, named after the template with the suffix "(Clone)".
    Object* Copy(World& world, const Template& templ, const CopyOptions& options = {});
    Object* Copy(World& world, std::string_view path, const CopyOptions& options = {});
    /// Builds a scene file ("Scenes/<name>") into the world's scene lifetime; all its objects exist before
    /// any creation hook runs.
    bool BuildScene(World& world, std::string_view name);
    /// Loads every template and scene under the data folder and reports every error; for the content check.
    std::vector<std::string> CheckAll(World& world);
    /// Re-reads templates whose files changed since they were loaded (debug builds and the driver).
    void SetWatchFiles(bool watch) { watchFiles_ = watch; }

    /// The errors of the last load or copy.
    const std::vector<std::string>& Errors() const { return errors_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Resources& resources_;
    const ComponentRegistry& registry_;
    std::vector<std::string> errors_;
    bool watchFiles_ = false;
};

template <>
struct FieldCodec<TemplateRef> {
    static void Read(TemplateRef& out, const FieldSource& in, LoadContext& context);
};

template <>
struct FieldCodec<OperationBinding> {
    static void Read(OperationBinding& out, const FieldSource& in, LoadContext& context);
};

/// Runs `read` with a loose load context, for one field of a template read outside a copy; false, with the
/// errors logged, when the field is wrong.
bool ReadTemplateField(const std::function<void(LoadContext&)>& read);

template <class F>
bool Template::ReadRootField(std::string_view componentType, std::string_view field, F& out) const {
    const FieldSource* source = RootField(componentType, field);
    if (source == nullptr) {
        return false;
    }
    return ReadTemplateField([&](LoadContext& context) { FieldCodec<F>::Read(out, *source, context); });
}

}  // namespace engine
