/*
 * Calls content-bound operations, looking each up in the UI system's component registry and
 * filling in the control's value where the binding leaves its argument open. An empty list returns
 * before the registry is needed, so controls without bindings log no error.
 */
#include "engine/ui/ui_event.h"

#include "engine/log.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_system.h"

namespace engine {

void InvokeBindings(World& world, const std::vector<OperationBinding>& bindings, const OperationArgument& value) {
    if (bindings.empty()) {
        return;
    }
    const UiSystem* system = world.Find<UiSystem>();
    const ComponentRegistry* registry = system != nullptr ? system->Registry() : nullptr;
    if (registry == nullptr) {
        log::Error("bound operations cannot be called: the UI system has no component registry");
        return;
    }
    // A copy: an operation may change the control that holds the bindings.
    const std::vector<OperationBinding> calls = bindings;
    for (const OperationBinding& binding : calls) {
        const TypeInfo* type = registry->Find(binding.componentType);
        const OperationInfo* operation = type != nullptr ? type->FindOperation(binding.operation) : nullptr;
        // Kinds are compared by variant index, and index 0 means there is no value to pass. A
        // binding with its own argument keeps it; one whose operation is not found is still
        // invoked, unchanged.
        if (std::holds_alternative<std::monostate>(binding.argument) && operation != nullptr &&
            operation->argumentIndex == value.index() && value.index() != 0) {
            OperationBinding withValue = binding;
            withValue.argument = value;
            withValue.Invoke(*registry);
        } else {
            binding.Invoke(*registry);
        }
    }
}

}  // namespace engine
