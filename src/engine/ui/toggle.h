#pragma once
// A toggle (a check box, a tab of a group) and the group that keeps one of its toggles on.
//
// Its state changes by a click or by code, and either way a change calls the bound operations
// ("onValueChanged": one that names no argument and takes a flag gets the new state) and the listeners.
// In a group, switching one toggle on switches the others off; unless the group allows it, the last one
// on cannot be switched off.

#include <vector>

#include "engine/content/template.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
public:
    static void Describe(Schema<Toggle>& schema);

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* Group() const;
    void SetGroup(ToggleGroup* group);
    /// The graphic shown while on.
    void SetCheckmark(Graphic* graphic);
    UiEvent<bool>& OnValueChanged() { return listeners_; }
    /// The operations bound in content, called on every change.
    std::vector<OperationBinding>& Bindings() { return onValueChanged_; }

    void OnPointerClick(PointerEvent& event) override;

private:
    friend class ToggleGroup;
    void OnEnable() override;
    void OnDisable() override;
    void Set(bool on, bool notify);
    void ShowState();

    bool isOn_ = false;
    Handle<ToggleGroup> group_;
    Handle<Graphic> checkmark_;
    std::vector<OperationBinding> onValueChanged_;
    UiEvent<bool> listeners_;
    bool inGroup_ = false;
};

class ToggleGroup : public Component {
public:
    static void Describe(Schema<ToggleGroup>& schema);

    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }
    bool AnyOn() const;
    /// The toggle that is on, or nullptr.
    Toggle* ActiveToggle() const;
    void SetAllOff();

    // Used by toggles.
    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);
    void NotifyOn(Toggle& toggle, bool notify);

private:
    bool allowSwitchOff_ = false;
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine
