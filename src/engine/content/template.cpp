/*
 * Reads template and scene files into trees of resolved nodes, then builds live objects from those
 * trees. SpecReader layers each file over the one it extends and reads embedded templates in
 * place, noting for every field where it was written and how many embeddings deep. BuildNode then
 * creates objects and components and reads the fields through a CopyContext, which queues object
 * references until ResolveAll runs on the finished hierarchy. Templates caches the resolved trees
 * and drives both stages for copies, scenes and the content check. Problems are gathered as
 * messages so that one run can report several, and a copy with messages left at its end is
 * destroyed.
 */
#include "engine/content/template.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "engine/assets/resources.h"
#include "engine/content/json_source.h"
#include "engine/log.h"
#include "engine/scene/world.h"

namespace engine {

// The resolved form of a template: extensions and embeddings applied, every value remembering the file
// and place it came from so that errors point at what a person wrote.
struct ComponentSpec {
    std::string type;
    // Part of the identity of a component within its node: entries with the same type and key are
    // merged into one. Empty when the file gives none.
    std::string key;
    Json fields = Json::object();
    // Kept per field, because a merged component can hold fields from several files.
    std::map<std::string, std::string> fieldPlaces;
    /// How many embeddings deep the file that wrote each field stands: 0 for the template (or scene) being
    /// copied, 1 for a template it embeds, and so on. A path in the field starts at that file's root, so
    /// an override written around an embedded button names objects of the file that wrote it.
    std::map<std::string, int> fieldLevels;
    std::string place;
};

struct NodeSpec {
    std::string name;
    bool active = true;
    // Without a value, the copy leaves the object's tag as it was created.
    std::optional<std::string> tag;
    // A name, a number, or null when no file set it. Names are looked up only when a copy is
    // built, because the layers belong to the world.
    Json layer;
    glm::vec3 position{0.0f};
    float rotation = 0.0f;
    glm::vec3 scale{1.0f};
    std::vector<ComponentSpec> components;
    std::vector<NodeSpec> children;
    std::string place;
    /// The root of a template: paths in its components' fields start here, also when it is embedded.
    bool templateRoot = false;
};

struct Template::Data {
    NodeSpec root;
    // Every file read for this template, extended and embedded ones included, with its write time.
    // Load compares these to tell whether the cached tree is stale.
    std::vector<std::pair<std::filesystem::path, std::filesystem::file_time_type>> files;
    // Holds the sources that RootField hands out, so they live as long as the template.
    JsonSources sources;
};

// `name_` reads from `data` before `data_` takes it over. Members are initialised in the order of
// their declaration, so `name_` has to be declared before `data_`.
Template::Template(std::string path, std::unique_ptr<Data> data)
    : path_(std::move(path)), name_(data->root.name), data_(std::move(data)) {}
Template::~Template() = default;

// Gives one field of the root's components without making a copy. With an empty type, the first
// component that has the field answers. With a type, only the first component of that type is
// asked, and nullptr comes back when it lacks the field, even if a later one of the same type has
// it.
const FieldSource* Template::RootField(std::string_view componentType, std::string_view field) const {
    const bool anyType = componentType.empty();
    for (const ComponentSpec& component : data_->root.components) {
        if (!anyType && component.type != componentType) {
            continue;
        }
        auto it = component.fields.find(std::string(field));
        if (it == component.fields.end()) {
            if (anyType) {
                continue;
            }
            return nullptr;
        }
        // Making a source only adds to the store that keeps it alive; the resolved tree itself is
        // not changed.
        auto& sources = const_cast<JsonSources&>(data_->sources);
        return &sources.Make(*it, component.fieldPlaces.at(std::string(field)));
    }
    return nullptr;
}

const std::string& TemplateRef::Name() const {
    static const std::string empty;
    return templ ? templ->Name() : empty;
}

// Prefers a living component whose registered name is exactly the one in the binding, and returns
// the result of that call even when it fails. The second pass runs only when there is no such
// component. Returns false when the target is gone or nothing on it has the operation.
bool OperationBinding::Invoke(const ComponentRegistry& registry) const {
    Object* object = target.Get();
    if (object == nullptr) {
        return false;
    }
    for (const auto& component : object->Components()) {
        const TypeInfo* info = registry.FindFor(*component);
        if (info != nullptr && component->IsAlive() && info->name == componentType) {
            return CallOperation(registry, *component, operation, argument);
        }
    }
    // A base type named in the binding: look for any component whose type has the operation.
    for (const auto& component : object->Components()) {
        const TypeInfo* info = registry.FindFor(*component);
        if (info != nullptr && component->IsAlive() && info->FindOperation(operation) != nullptr) {
            return CallOperation(registry, *component, operation, argument);
        }
    }
    return false;
}

// Reading template files into resolved nodes.

namespace {

const std::set<std::string> kNodeKeys = {"name",  "active",     "tag",      "layer",   "position", "rotation",
                                         "scale", "components", "children", "extends", "template", "//"};

// Resolves one template or scene with everything it extends and embeds. Values are copied into the
// nodes, so the result does not depend on the reader or its parsed documents. One reader serves a
// whole tree, because the stack and the level follow the recursion between ReadTemplate, Apply and
// ApplyChildren.
class SpecReader {
public:
    SpecReader(Resources& resources, const ComponentRegistry& registry, std::vector<std::string>& errors,
               std::vector<std::pair<std::filesystem::path, std::filesystem::file_time_type>>& files)
        : resources_(resources), registry_(registry), errors_(errors), files_(files) {}

    bool ReadTemplate(const std::string& path, NodeSpec& out) {
        // The stack holds the templates being read at this moment, so using one twice side by side
        // is fine, while a loop is not: if A extends B and B embeds A, the second A is found here
        // and reported as going through B.
        if (std::find(stack_.begin(), stack_.end(), path) != stack_.end()) {
            errors_.push_back(path + ": extends or embeds itself (through " + stack_.back() + ")");
            return false;
        }
        auto file = resources_.FindFile(path, {".json"});
        if (!file) {
            errors_.push_back(path + ": no such template");
            return false;
        }
        std::string error;
        auto json = ParseJsonFile(*file, path + ".json", error);
        if (!json) {
            errors_.push_back(error);
            return false;
        }
        std::error_code ignored;
        files_.emplace_back(*file, std::filesystem::last_write_time(*file, ignored));
        if (!json->is_object()) {
            errors_.push_back(path + ".json: a template is a record");
            return false;
        }
        // From here on, each way out has to pop the path again; a leftover entry would make a
        // later use of the same template look like a loop.
        stack_.push_back(path);
        // Each document has its own allocation, so `root` stays valid while the nested reads below
        // add to the list.
        documents_.push_back(std::make_unique<Json>(std::move(*json)));
        const Json& root = *documents_.back();
        if (auto base = root.find("extends"); base != root.end()) {
            // The base is read into the same node, and this file is then applied over it, so keys
            // missing here keep the base's values. A base that fails has already reported why;
            // only a path that is not a text needs a message here.
            if (!base->is_string() || !ReadTemplate(base->get<std::string>(), out)) {
                if (!base->is_string()) {
                    errors_.push_back(path + ".json: /extends: expected a template path");
                }
                stack_.pop_back();
                return false;
            }
        }
        // A template is named after its file, also when it extends another.
        out.name = std::filesystem::path(path).filename().string();
        // Runs after the name is taken from the file, so a "name" key in the template still wins.
        const bool ok = Apply(out, root, path + ".json: ");
        stack_.pop_back();
        return ok;
    }

    // Writes only the keys that are present, which is what lets one file override another. After a
    // bad value it goes on to the next key, so several mistakes show up in one run. "extends" and
    // "template" pass as known keys but do nothing here, since ReadTemplate and ApplyChildren
    // handle them; "//" is room for a remark.
    bool Apply(NodeSpec& node, const Json& json, const std::string& place) {
        node.place = place;
        bool ok = true;
        for (auto it = json.begin(); it != json.end(); ++it) {
            const std::string& key = it.key();
            const std::string at = place + "/" + key;
            const Json& value = it.value();
            if (!kNodeKeys.contains(key)) {
                errors_.push_back(at +
                                  ": unknown key (an object has name, active, tag, layer, position, rotation, "
                                  "scale, components, children, extends or template)");
                ok = false;
            } else if (key == "name") {
                // The assignment stands behind && because get throws on a wrong type, and the
                // comma makes it count as true. &= does not short-circuit, so a value is still
                // read after an earlier one has failed.
                ok &= Expect(value.is_string(), at, "expected a text") && (node.name = value.get<std::string>(), true);
            } else if (key == "active") {
                ok &=
                    Expect(value.is_boolean(), at, "expected true or false") && (node.active = value.get<bool>(), true);
            } else if (key == "tag") {
                ok &= Expect(value.is_string(), at, "expected a text") && (node.tag = value.get<std::string>(), true);
            } else if (key == "layer") {
                ok &= Expect(value.is_string() || value.is_number_integer(), at, "expected a layer name or number") &&
                      (node.layer = value, true);
            } else if (key == "position") {
                ok &= ReadVec(value, at, node.position, 2);
            } else if (key == "scale") {
                ok &= ReadVec(value, at, node.scale, 2);
            } else if (key == "rotation") {
                ok &= Expect(value.is_number(), at, "expected degrees") && (node.rotation = value.get<float>(), true);
            } else if (key == "components") {
                ok &= ApplyComponents(node, value, at);
            } else if (key == "children") {
                ok &= ApplyChildren(node, value, at);
            }
        }
        return ok;
    }

private:
    bool Expect(bool condition, const std::string& at, const char* message) {
        if (!condition) {
            errors_.push_back(at + ": " + message);
        }
        return condition;
    }

    // With two numbers z keeps what it had: [3, 4] over an inherited [1, 2, 5] gives [3, 4, 5],
    // and a scale of [2, 2] over the default keeps z at 1.
    bool ReadVec(const Json& value, const std::string& at, glm::vec3& out, std::size_t minimum) {
        if (!value.is_array() || value.size() < minimum || value.size() > 3) {
            errors_.push_back(at + ": expected [x, y] or [x, y, z]");
            return false;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) {
                errors_.push_back(at + "/" + std::to_string(i) + ": expected a number");
                return false;
            }
            out[static_cast<int>(i)] = value[i].get<float>();
        }
        return true;
    }

    // Merges each entry into the component of the same type and key, or adds a new one at the end.
    // If a base sets fields a and b, and the extending file lists the same type with only a, then
    // b stays as it was. Two entries of one type in the same file also merge unless their keys
    // differ.
    bool ApplyComponents(NodeSpec& node, const Json& list, const std::string& at) {
        if (!list.is_array()) {
            errors_.push_back(at + ": expected a list of components");
            return false;
        }
        bool ok = true;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& entry = list[i];
            const std::string place = at + "/" + std::to_string(i);
            auto type = entry.is_object() ? entry.find("type") : entry.end();
            if (!entry.is_object() || type == entry.end() || !type->is_string()) {
                errors_.push_back(place + ": a component is a record with a \"type\"");
                ok = false;
                continue;
            }
            // "key" tells apart two components of a kind on one object, unless the kind has a field of that
            // name (a localised label's text key): then it is that field.
            const TypeInfo* info = registry_.Find(type->get<std::string>());
            const bool keyIsField = info != nullptr && info->FindField("key") != nullptr;
            std::string key;
            if (auto k = entry.find("key"); k != entry.end() && !keyIsField) {
                // A key that is no text is turned into its JSON form, so 2 and "2" name the same
                // component.
                key = k->is_string() ? k->get<std::string>() : k->dump();
            }
            auto match = std::find_if(node.components.begin(), node.components.end(), [&](const ComponentSpec& c) {
                return c.type == type->get<std::string>() && c.key == key;
            });
            if (match == node.components.end()) {
                node.components.push_back({type->get<std::string>(), key, Json::object(), {}, {}, place});
                // Taken again after push_back, which may have moved the components and invalidated
                // the old iterator.
                match = node.components.end() - 1;
            }
            for (auto field = entry.begin(); field != entry.end(); ++field) {
                if (field.key() == "type" || (field.key() == "key" && !keyIsField) || field.key() == "//") {
                    continue;
                }
                // Place and level are replaced together with the value. An overridden field then
                // reports errors at, and resolves its paths from, the file that wrote it last.
                match->fields[field.key()] = field.value();
                match->fieldPlaces[field.key()] = place + "/" + field.key();
                match->fieldLevels[field.key()] = level_;
            }
        }
        return ok;
    }

    // An entry with "template" always adds a child, built from that file. An entry without one
    // changes the first existing child of the same name, for example one inherited from a base, or
    // adds a new child when none matches.
    bool ApplyChildren(NodeSpec& node, const Json& list, const std::string& at) {
        if (!list.is_array()) {
            errors_.push_back(at + ": expected a list of children");
            return false;
        }
        bool ok = true;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& entry = list[i];
            const std::string place = at + "/" + std::to_string(i);
            if (!entry.is_object()) {
                errors_.push_back(place + ": a child is a record");
                ok = false;
                continue;
            }
            NodeSpec fresh;
            if (auto embedded = entry.find("template"); embedded != entry.end()) {
                if (!embedded->is_string()) {
                    errors_.push_back(place + "/template: expected a template path");
                    ok = false;
                    continue;
                }
                // Only embedding raises the level. An extended template shares its root with the
                // file that extends it, so paths in both start at the same object.
                ++level_;
                const bool read = ReadTemplate(embedded->get<std::string>(), fresh);
                --level_;
                if (!read) {
                    ok = false;
                    continue;
                }
                fresh.templateRoot = true;
            }
            std::string name = fresh.name;
            if (auto n = entry.find("name"); n != entry.end() && n->is_string()) {
                name = n->get<std::string>();
            }
            auto match = entry.contains("template")
                             ? node.children.end()
                             : std::find_if(node.children.begin(), node.children.end(),
                                            [&](const NodeSpec& child) { return !name.empty() && child.name == name; });
            if (match == node.children.end()) {
                node.children.push_back(std::move(fresh));
                match = node.children.end() - 1;
            }
            // Applied after the embedded file and back at the outer level, so the entry overrides
            // what that file set, its name included, and paths in those overrides start at the
            // outer file's root.
            ok &= Apply(*match, entry, place);
            if (match->name.empty()) {
                errors_.push_back(place + ": a child needs a name");
                ok = false;
            }
        }
        return ok;
    }

    Resources& resources_;
    const ComponentRegistry& registry_;
    std::vector<std::string>& errors_;
    std::vector<std::pair<std::filesystem::path, std::filesystem::file_time_type>>& files_;
    std::vector<std::string> stack_;
    std::vector<std::unique_ptr<Json>> documents_;
    int level_ = 0;  // Embeddings open around what is being read.
};

}  // namespace

// Building copies.

struct Templates::Impl {
    // The transparent comparison lets Load search with a string_view without building a string
    // first.
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> cache;
};

namespace {

/// The context of one copy: collects errors, resolves object paths once the hierarchy stands.
class CopyContext final : public LoadContext {
public:
    CopyContext(Templates& templates, Resources& resources, std::vector<std::string>& errors)
        : templates_(templates), resources_(resources), errors_(errors) {}

    void Error(const FieldSource& at, std::string message) override { errors_.push_back(at.Place() + ": " + message); }
    // Only queues the reference, since the object it names may not exist yet. The base depends on
    // who wrote the field: inside an embedded button, `roots_` holds the empty entry and the
    // button, so a field of level 1 starts at the button and an override of level 0 at the root of
    // the copy. The minimum keeps the index within the roots that are open. `at` is kept by
    // address and has to live until ResolveAll.
    void ResolveObject(const FieldSource& at, std::function<void(Object*)> assign) override {
        const std::size_t level = std::min<std::size_t>(static_cast<std::size_t>(fieldLevel_), roots_.size() - 1);
        pending_.push_back({&at, std::move(assign), roots_[level]});
    }
    /// The root of an embedded template, entered and left as the copy is built: paths written in its own
    /// file start there.
    void EnterTemplate(Object& root) { roots_.emplace_back(&root); }
    void LeaveTemplate() { roots_.pop_back(); }
    /// The embedding level of the file that wrote the fields read from now on.
    void SetFieldLevel(int level) { fieldLevel_ = level; }
    std::shared_ptr<const void> Resource(const FieldSource& at, std::string_view kind, std::string_view path) override {
        if (kind == "template") {
            auto templ = templates_.Load(path);
            if (!templ) {
                Error(at, "no template \"" + std::string(path) + "\"");
            }
            return templ;
        }
        // Checked first, so that an unknown kind and a missing path give different messages.
        if (!resources_.HasKind(kind)) {
            Error(at, "no loader for resources of kind \"" + std::string(kind) + "\"");
            return nullptr;
        }
        auto resource = resources_.LoadAny(kind, path);
        if (!resource) {
            Error(at, "no " + std::string(kind) + " \"" + std::string(path) + "\"");
        }
        return resource;
    }
    const ComponentRegistry* Registry() const override { return &templates_.Registry(); }

    // Must run after the whole hierarchy under `root` is built, and while the fields that the
    // callbacks write to are still in place. A null reference is passed on as nullptr and is no
    // error; one that cannot be found is reported and its callback does not run.
    void ResolveAll(Object& root) {
        // Resolving may queue more (a component reference reads its object first).
        for (std::size_t i = 0; i < pending_.size(); ++i) {
            const FieldSource& at = *pending_[i].at;
            Object* base = pending_[i].root ? pending_[i].root.Get() : &root;
            Object* found = nullptr;
            if (at.IsNull()) {
                found = nullptr;
            } else if (!at.IsText()) {
                Error(at, "expected a path to an object of this template");
                continue;
            } else {
                // "Path#2" names the third component of a kind on that object; the object is "Path".
                std::string path = at.Text();
                path = path.substr(0, path.find('#'));
                found = path.empty() ? base : base->Find(path);
                if (found == nullptr) {
                    Error(at, "no object \"" + path + "\" in this template");
                    continue;
                }
            }
            // Moved out before the call for the same reason: a callback that queues more could
            // otherwise have its own storage moved while it runs.
            auto assign = std::move(pending_[i].assign);
            assign(found);
        }
        pending_.clear();
    }

    // Owns the sources made for the fields of this copy. The queue and the codecs' callbacks point
    // into it, so it has to last until ResolveAll is done.
    JsonSources sources;

private:
    struct Pending {
        const FieldSource* at;
        std::function<void(Object*)> assign;
        Handle<Object> root;
    };
    // The roots by embedding level; the first, empty, is the root the copy is resolved against.
    std::vector<Handle<Object>> roots_{Handle<Object>()};
    int fieldLevel_ = 0;
    Templates& templates_;
    Resources& resources_;
    std::vector<std::string>& errors_;
    std::vector<Pending> pending_;
};

// Fills an object that already exists and creates its children, parents before children. Unknown
// layers, components and fields are reported and skipped, so the rest of the node is still
// checked. Callers run ResolveAll afterwards; until then, references to objects are not set.
void BuildNode(Object& object, const NodeSpec& node, CopyContext& context, const ComponentRegistry& registry,
               std::vector<std::string>& errors) {
    // Entered before any field is read, and left only after the children, because fields in the
    // whole subtree may start their paths at this root.
    if (node.templateRoot) {
        context.EnterTemplate(object);
    }
    object.SetName(node.name);
    if (node.tag) {
        object.SetTag(*node.tag);
    }
    if (node.layer.is_number_integer()) {
        object.SetLayer(node.layer.get<int>());
    } else if (node.layer.is_string()) {
        const int layer = object.GetWorld().Layers().Find(node.layer.get<std::string>());
        if (layer < 0) {
            errors.push_back(node.place + "/layer: no layer named \"" + node.layer.get<std::string>() + "\"");
        } else {
            object.SetLayer(layer);
        }
    }
    object.SetLocalPosition(node.position);
    object.SetLocalRotation(node.rotation);
    object.SetLocalScale(node.scale);
    for (const ComponentSpec& componentSpec : node.components) {
        const TypeInfo* info = registry.Find(componentSpec.type);
        if (info == nullptr || !info->make) {
            errors.push_back(componentSpec.place + ": unknown component \"" + componentSpec.type + "\"");
            continue;
        }
        Component& component = object.Attach(info->make());
        for (auto field = componentSpec.fields.begin(); field != componentSpec.fields.end(); ++field) {
            const std::string& place = componentSpec.fieldPlaces.at(field.key());
            // Handled before the field lookup, since it belongs to the component itself and needs
            // no entry in its description.
            if (field.key() == "enabled") {
                if (!field.value().is_boolean()) {
                    errors.push_back(place + ": expected true or false");
                } else {
                    component.SetEnabled(field.value().get<bool>());
                }
                continue;
            }
            const FieldInfo* fieldInfo = info->FindField(field.key());
            if (fieldInfo == nullptr) {
                errors.push_back(place + ": " + componentSpec.type + " has no field \"" + field.key() + "\"");
                continue;
            }
            auto level = componentSpec.fieldLevels.find(field.key());
            // Set before each read, as neighbouring fields of one component may come from files at
            // different levels.
            context.SetFieldLevel(level != componentSpec.fieldLevels.end() ? level->second : 0);
            fieldInfo->read(component, context.sources.Make(field.value(), place), context);
        }
    }
    for (const NodeSpec& childSpec : node.children) {
        Object& child = object.GetWorld().CreateInactive(childSpec.name, &object);
        child.SetActive(childSpec.active);
        BuildNode(child, childSpec, context, registry, errors);
    }
    if (node.templateRoot) {
        context.LeaveTemplate();
    }
}

}  // namespace

Templates::Templates(Resources& resources, const ComponentRegistry& registry)
    : impl_(std::make_unique<Impl>()), resources_(resources), registry_(registry) {
    // Makes templates available under their own kind like other resources. The loader captures
    // `this`, so the Templates object has to stay in place for as long as `resources_` may call
    // it.
    resources_.AddKind<Template>("template", [this](Resources&, const std::string& path) { return Load(path); });
}

Templates::~Templates() = default;

// Returns the cached tree, or reads it again when files are watched and one of them has another
// write time, which also covers bases and embedded templates. A failed read returns nullptr and
// leaves the cache entry alone. Whoever holds an older tree keeps it through the shared pointer.
std::shared_ptr<const Template> Templates::Load(std::string_view path) {
    if (auto it = impl_->cache.find(path); it != impl_->cache.end()) {
        bool stale = false;
        if (watchFiles_) {
            for (const auto& [file, stamp] : it->second->GetData().files) {
                std::error_code ignored;
                stale = stale || std::filesystem::last_write_time(file, ignored) != stamp;
            }
        }
        if (!stale) {
            return it->second;
        }
    }
    errors_.clear();
    auto data = std::make_unique<Template::Data>();
    SpecReader reader(resources_, registry_, errors_, data->files);
    if (!reader.ReadTemplate(std::string(path), data->root)) {
        for (const auto& error : errors_) {
            log::Error("{}", error);
        }
        return nullptr;
    }
    auto templ = std::shared_ptr<const Template>(new Template(std::string(path), std::move(data)));
    impl_->cache[std::string(path)] = templ;
    return templ;
}

Object* Templates::Copy(World& world, std::string_view path, const CopyOptions& options) {
    auto templ = Load(path);
    return templ ? Copy(world, *templ, options) : nullptr;
}

// Builds the copy under an inactive root and sets name, parent and position before activating it,
// so activation comes last. If messages remain after resolving, they are logged, the root is
// destroyed and nullptr is returned. The template must stay alive during the call, because the
// field sources refer to its tree.
Object* Templates::Copy(World& world, const Template& templ, const CopyOptions& options) {
    errors_.clear();
    const NodeSpec& node = templ.GetData().root;
    CopyContext context(*this, resources_, errors_);
    Object& root = world.CreateInactive(node.name, nullptr, options.lifetime);
    BuildNode(root, node, context, registry_, errors_);
    context.ResolveAll(root);
    if (!errors_.empty()) {
        for (const auto& error : errors_) {
            log::Error("{}", error);
        }
        root.Destroy();
        return nullptr;
    }
    root.SetName(node.name + "(Clone)");
    if (options.parent != nullptr) {
        root.SetParent(options.parent, false);
    }
    if (options.position) {
        root.SetPosition(*options.position);
    }
    if (options.mode == CopyMode::CreateHidden) {
        // The list grows while it is walked, hence the index. RunCreate reaches a parent before
        // its children, and in this mode the root is not activated here.
        std::vector<Object*> subtree{&root};
        for (std::size_t i = 0; i < subtree.size(); ++i) {
            subtree[i]->RunCreate();
            for (Object* child : subtree[i]->Children()) {
                subtree.push_back(child);
            }
        }
    } else {
        // The root's own "active" value is applied only here; BuildNode sets that flag just for
        // children.
        root.SetActive(node.active);
    }
    return &root;
}

// Builds all the objects of a scene before any is activated, so they start together or, when
// messages remain at the end, are all destroyed.
bool Templates::BuildScene(World& world, std::string_view name) {
    errors_.clear();
    const std::string path = "Scenes/" + std::string(name);
    auto file = resources_.FindFile(path, {".json"});
    if (!file) {
        log::Error("{}: no such scene", path);
        return false;
    }
    std::string error;
    auto json = ParseJsonFile(*file, path + ".json", error);
    if (!json || !json->is_object() || !json->contains("objects") || !(*json)["objects"].is_array()) {
        log::Error("{}", json ? path + ".json: a scene is a record with a list of \"objects\"" : error);
        return false;
    }
    std::vector<std::pair<std::filesystem::path, std::filesystem::file_time_type>> files;
    SpecReader reader(resources_, registry_, errors_, files);
    NodeSpec holder;
    // The list is passed as the children of a nameless holder, so scene objects follow the same
    // rules as children: they can embed templates and each needs a name. The result is not checked
    // here because the messages in `errors_` decide below.
    reader.Apply(holder, Json{{"children", (*json)["objects"]}}, path + ".json: ");
    std::vector<Object*> roots;
    CopyContext context(*this, resources_, errors_);
    for (const NodeSpec& node : holder.children) {
        Object& root = world.CreateDormant(node.name);
        if (!node.active) {
            root.SetActive(false);
        }
        BuildNode(root, node, context, registry_, errors_);
        // Resolved per root, so a path written in the scene file starts at the scene object that
        // contains it and does not reach its neighbours.
        context.ResolveAll(root);
        roots.push_back(&root);
    }
    if (!errors_.empty()) {
        for (const auto& message : errors_) {
            log::Error("{}", message);
        }
        for (Object* root : roots) {
            root->Destroy();
        }
        return false;
    }
    world.ActivateTogether(roots);
    return true;
}

// Loads and builds each template under Prefabs and returns the messages instead of logging those
// from the build. A template that fails to load contributes its load errors and is not built.
std::vector<std::string> Templates::CheckAll(World& world) {
    std::vector<std::string> problems;
    std::vector<std::string> paths;
    const std::filesystem::path prefabs = resources_.Root() / "Prefabs";
    std::error_code error;
    // With the error code, a directory that cannot be opened ends the loop instead of throwing.
    for (auto it = std::filesystem::recursive_directory_iterator(prefabs, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".json") {
            std::string relative = std::filesystem::relative(it->path(), resources_.Root()).string();
            // Drops the five characters of ".json", as template paths are written without it.
            relative.resize(relative.size() - 5);
            paths.push_back(relative);
        }
    }
    // Directory order is unspecified; sorting keeps the report in a steady order.
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths) {
        auto templ = Load(path);
        if (!templ) {
            problems.insert(problems.end(), errors_.begin(), errors_.end());
            continue;
        }
        CopyOptions options;
        options.mode = CopyMode::CreateHidden;
        // Build without running hooks: an inactive holder keeps the copy dormant.
        Object& holder = world.CreateInactive("Content check");
        holder.SetActive(false);
        // Cleared for each template, so that messages already added to `problems` are not added
        // again.
        errors_.clear();
        CopyContext context(*this, resources_, errors_);
        Object& root = world.CreateInactive(templ->Name(), &holder);
        BuildNode(root, templ->GetData().root, context, registry_, errors_);
        context.ResolveAll(root);
        problems.insert(problems.end(), errors_.begin(), errors_.end());
        holder.Destroy();
    }
    return problems;
}

void FieldCodec<TemplateRef>::Read(TemplateRef& out, const FieldSource& in, LoadContext& context) {
    if (in.IsNull()) {
        out.templ = nullptr;
        return;
    }
    if (!in.IsText()) {
        context.Error(in, "expected a template path");
        return;
    }
    // The cast from void relies on the kind: "template" yields a Template, so text and type have
    // to change together.
    out.templ = std::static_pointer_cast<const Template>(context.Resource(in, "template", in.Text()));
}

// Checks the binding against the registry at load time, so that a wrong name or argument shows up
// as a load error and not at the first click. `wanted` is the index of the argument's alternative
// in OperationArgument, with 0 for none.
void FieldCodec<OperationBinding>::Read(OperationBinding& out, const FieldSource& in, LoadContext& context) {
    // { "target": "Path/In/Template", "component": "CShop", "operation": "Buy", "argument": 3 }
    const FieldSource* target = in.Member("target");
    const FieldSource* component = in.Member("component");
    const FieldSource* operation = in.Member("operation");
    if (!in.IsRecord() || component == nullptr || operation == nullptr || !component->IsText() ||
        !operation->IsText()) {
        context.Error(in, "expected { \"target\": path, \"component\": type, \"operation\": name }");
        return;
    }
    out.componentType = component->Text();
    out.operation = operation->Text();
    std::size_t wanted = 0;
    if (const FieldSource* argument = in.Member("argument")) {
        if (argument->IsBool()) {
            out.argument = argument->Bool();
            wanted = 3;
        } else if (argument->IsInteger()) {
            out.argument = static_cast<int>(argument->Number());
            wanted = 1;
        } else if (argument->IsNumber()) {
            out.argument = static_cast<float>(argument->Number());
            wanted = 2;
        } else if (argument->IsText()) {
            out.argument = argument->Text();
            wanted = 4;
        }
    }
    if (const ComponentRegistry* registry = context.Registry()) {
        const TypeInfo* info = registry->Find(out.componentType);
        const OperationInfo* op = info != nullptr ? info->FindOperation(out.operation) : nullptr;
        if (info == nullptr) {
            context.Error(*component, "unknown component \"" + out.componentType + "\"");
            return;
        }
        if (op == nullptr) {
            context.Error(*operation, out.componentType + " has no operation \"" + out.operation + "\"");
            return;
        }
        // With no argument, a control hands its own value to an operation that takes a flag, a number or a
        // text (a toggle, a slider, a text field).
        const bool takesControlValue = wanted == 0 && op->argumentIndex >= 2;
        // A whole number for a float operation is converted, so 3 arrives as 3.0f. The call would
        // otherwise be refused, since kinds have to match exactly.
        if (op->argumentIndex == 2 && wanted == 1) {
            out.argument = static_cast<float>(std::get<int>(out.argument));
        } else if (op->argumentIndex != wanted && op->argumentIndex != 0 && !takesControlValue) {
            context.Error(in, "operation \"" + out.operation + "\" takes another kind of argument");
            return;
        }
    }
    // The callback runs in ResolveAll, so `out` must not move before then. Without a "target" the
    // handle is left as it was.
    OperationBinding* binding = &out;
    if (target != nullptr) {
        context.ResolveObject(*target, [binding](Object* object) { binding->target = Handle<Object>(object); });
    }
}

// Runs a read outside of any copy, as for a field taken from RootField. Plain values work.
// References to objects and resources are reported as errors, because there is no hierarchy to
// search and no loader at hand. The messages are logged, and the result is true only when there
// were none.
bool ReadTemplateField(const std::function<void(LoadContext&)>& read) {
    std::vector<std::string> errors;
    class FieldContext final : public LoadContext {
    public:
        explicit FieldContext(std::vector<std::string>& errors) : errors_(errors) {}
        void Error(const FieldSource& at, std::string message) override {
            errors_.push_back(at.Place() + ": " + message);
        }
        void ResolveObject(const FieldSource& at, std::function<void(Object*)>) override {
            Error(at, "object references cannot be read without a copy");
        }
        std::shared_ptr<const void> Resource(const FieldSource& at, std::string_view, std::string_view) override {
            Error(at, "resources cannot be read without a copy");
            return nullptr;
        }

    private:
        std::vector<std::string>& errors_;
    } context(errors);
    read(context);
    for (const auto& error : errors) {
        log::Error("{}", error);
    }
    return errors.empty();
}

}  // namespace engine
