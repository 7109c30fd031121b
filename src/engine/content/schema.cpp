/*
 * Finds component types, fields, properties and operations by name, and calls operations on live
 * components. The registry owns the type descriptions and indexes them by name and by C++ type;
 * CallOperation goes from a component's type to the named operation and checks the argument kind
 * before the call. The helpers at the end check and read numbers for the field codecs.
 */
#include "engine/content/schema.h"

#include "engine/log.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    // The last one wins, so that a derived component may describe a base field again.
    for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
        if (it->name == fieldName) {
            return &*it;
        }
    }
    return nullptr;
}

const PropertyInfo* TypeInfo::FindProperty(std::string_view propertyName) const {
    for (auto it = properties.rbegin(); it != properties.rend(); ++it) {
        if (it->name == propertyName) {
            return &*it;
        }
    }
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
    for (auto it = operations.rbegin(); it != operations.rend(); ++it) {
        if (it->name == operationName) {
            return &*it;
        }
    }
    return nullptr;
}

// The maps hold plain pointers, taken before the move. They stay valid when the list grows,
// because each TypeInfo keeps its own place on the heap. Adding a name again makes lookups return
// the newer entry.
void ComponentRegistry::Add(std::unique_ptr<TypeInfo> info) {
    byName_[info->name] = info.get();
    byType_[info->type] = info.get();
    types_.push_back(std::move(info));
}

const TypeInfo* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* ComponentRegistry::FindFor(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* ComponentRegistry::FindFor(const Component& component) const {
    // Through a reference, typeid gives the most derived type, so a component whose own class is
    // not registered is not found under its base.
    return FindFor(std::type_index(typeid(component)));
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& type : types_) {
        names.push_back(type->name);
    }
    return names;
}

bool CallOperation(const ComponentRegistry& registry, Component& component, std::string_view operation,
                   const OperationArgument& argument) {
    const TypeInfo* info = registry.FindFor(component);
    const OperationInfo* op = info != nullptr ? info->FindOperation(operation) : nullptr;
    if (op == nullptr) {
        log::Error("{} has no operation \"{}\"", info != nullptr ? info->name : component.TypeName(), operation);
        return false;
    }
    // An operation without a parameter (index 0) ignores what it is given. Otherwise the kinds
    // must match exactly, since the stored call uses std::get, which throws on another
    // alternative: an int (1) for a float operation (2) is refused, not converted.
    if (op->argumentIndex != argument.index() && op->argumentIndex != 0) {
        log::Error("operation \"{}\" of {} was given the wrong kind of argument", operation, info->name);
        return false;
    }
    op->call(component, argument);
    return true;
}

namespace detail {

bool ExpectNumber(const FieldSource& in, LoadContext& context) {
    if (!in.IsNumber()) {
        context.Error(in, "expected a number");
        return false;
    }
    return true;
}

void ReadFloats(const FieldSource& in, LoadContext& context, float* out, std::size_t count) {
    // Fewer numbers than `count` are accepted from two up, and the rest of `out` keeps its values:
    // [1, 2] read into a vec3 leaves z alone.
    if (!in.IsList() || in.Size() < 2 || in.Size() > count) {
        context.Error(in, "expected a list of " + std::to_string(count) + " numbers");
        return;
    }
    for (std::size_t i = 0; i < in.Size(); ++i) {
        const FieldSource& element = in.At(i);
        if (!ExpectNumber(element, context)) {
            return;
        }
        out[i] = static_cast<float>(element.Number());
    }
}

}  // namespace detail
}  // namespace engine

namespace engine {

int ComponentIndexOf(const std::string& reference) {
    const std::size_t mark = reference.find('#');
    if (mark == std::string::npos) {
        return 0;
    }
    const std::string digits = reference.substr(mark + 1);
    // At most three digits keeps std::stoi in range: "#999" gives 999, "#1000" gives -1.
    if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos) {
        return -1;
    }
    return std::stoi(digits);
}

}  // namespace engine
