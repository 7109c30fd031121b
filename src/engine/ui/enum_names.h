#pragma once
// Enumerations of UI fields are written by name in content files ("Sliced", "Vertical"), not by number.

#include <string>

#include "engine/content/schema.h"

namespace engine {

template <class E>
struct EnumName {
    E value;
    const char* name;
};

template <class E, std::size_t N>
void ReadEnumName(E& out, const FieldSource& in, LoadContext& context, const EnumName<E> (&names)[N]) {
    std::string choices;
    for (const auto& entry : names) {
        choices += choices.empty() ? "" : ", ";
        choices += entry.name;
    }
    if (!in.IsText()) {
        context.Error(in, "expected one of " + choices);
        return;
    }
    const std::string text = in.Text();
    for (const auto& entry : names) {
        if (text == entry.name) {
            out = entry.value;
            return;
        }
    }
    context.Error(in, "\"" + text + "\" is not one of " + choices);
}

}  // namespace engine
