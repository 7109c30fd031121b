/*
 * Holds an on/off control and the group that makes such controls exclude each other. Clicks and
 * setter calls meet in Toggle::Set, which stores the state, shows it, lets the group switch the
 * others off through NotifyOn, and only then tells bindings and listeners. A toggle is listed in
 * its group while enabled, with inGroup_ recording that, and the group's rules bind it only during
 * that time. The group holds handles, so a destroyed toggle reads as null until Add or Remove
 * drops its entry.
 */
#include "engine/ui/toggle.h"

#include "engine/scene/object.h"
#include "engine/ui/graphic.h"

namespace engine {

void Toggle::Describe(Schema<Toggle>& schema) {
    schema.Base<Selectable>();
    schema.Field("isOn", &Toggle::isOn_);
    schema.Field("group", &Toggle::group_);
    schema.Field("checkmark", &Toggle::checkmark_);
    schema.Field("onValueChanged", &Toggle::onValueChanged_);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

ToggleGroup* Toggle::Group() const {
    return group_.Get();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get(); old != nullptr && inGroup_) {
        old->Remove(*this);
        inGroup_ = false;
    }
    group_ = group;
    if (group != nullptr && IsLive()) {
        group->Add(*this);
        inGroup_ = true;
    }
}

void Toggle::SetCheckmark(Graphic* graphic) {
    checkmark_ = graphic;
    ShowState();
}

void Toggle::OnPointerClick(PointerEvent& /*event*/) {
    if (IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

void Toggle::OnEnable() {
    if (ToggleGroup* group = group_.Get()) {
        group->Add(*this);
        inGroup_ = true;
    }
    ShowState();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* group = group_.Get(); group != nullptr && inGroup_) {
        group->Remove(*this);
    }
    inGroup_ = false;
}

void Toggle::Set(bool on, bool notify) {
    // A toggle outside the list has no group here, so it switches freely; a clash is settled in
    // Add when it joins.
    ToggleGroup* group = inGroup_ ? group_.Get() : nullptr;
    // The last toggle on in a group that must keep one on stays on.
    if (!on && isOn_ && group != nullptr && !group->AllowSwitchOff() && group->ActiveToggle() == this) {
        return;
    }
    if (on == isOn_) {
        return;
    }
    isOn_ = on;
    ShowState();
    // The group's other toggles and the bindings run foreign code that may destroy this toggle, so
    // the handle is tested before members are touched again.
    Handle<Toggle> self(this);
    if (on && group != nullptr) {
        group->NotifyOn(*this, notify);
    }
    if (notify && self) {
        InvokeBindings(GetWorld(), onValueChanged_, on);
        if (self) {
            listeners_.Invoke(on);
        }
    }
}

void Toggle::ShowState() {
    if (Graphic* checkmark = checkmark_.Get()) {
        checkmark->SetEnabled(isOn_);
    }
}

void ToggleGroup::Describe(Schema<ToggleGroup>& schema) {
    schema.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff_);
}

bool ToggleGroup::AnyOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& handle : toggles_) {
        if (Toggle* toggle = handle.Get(); toggle != nullptr && toggle->IsOn()) {
            return toggle;
        }
    }
    return nullptr;
}

void ToggleGroup::SetAllOff() {
    // The keep-one-on rule would make the last active toggle refuse, so it is lifted for the loop
    // and then restored.
    const bool allow = allowSwitchOff_;
    allowSwitchOff_ = true;
    for (const auto& handle : std::vector<Handle<Toggle>>(toggles_)) {
        if (Toggle* toggle = handle.Get()) {
            toggle->SetIsOn(false);
        }
    }
    allowSwitchOff_ = allow;
}

void ToggleGroup::Add(Toggle& toggle) {
    std::erase_if(toggles_, [](const Handle<Toggle>& h) { return !h; });
    for (const auto& handle : toggles_) {
        if (handle.Get() == &toggle) {
            return;
        }
    }
    // A toggle that joins switched on wins over the one that was on.
    if (toggle.IsOn()) {
        for (const auto& handle : toggles_) {
            if (Toggle* other = handle.Get(); other != nullptr && other->IsOn()) {
                // Written directly instead of through Set, so joining switches the old toggle off
                // without calling its bindings or listeners.
                other->isOn_ = false;
                other->ShowState();
            }
        }
    }
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::Remove(Toggle& toggle) {
    std::erase_if(toggles_, [&toggle](const Handle<Toggle>& h) { return !h || h.Get() == &toggle; });
}

void ToggleGroup::NotifyOn(Toggle& toggle, bool notify) {
    // Iterates a copy because callbacks reached through Set may add or remove toggles.
    for (const auto& handle : std::vector<Handle<Toggle>>(toggles_)) {
        Toggle* other = handle.Get();
        if (other == nullptr || other == &toggle || !other->IsOn()) {
            continue;
        }
        const bool allow = allowSwitchOff_;
        // ActiveToggle returns the first one on: if A precedes B and B was just switched on, A is
        // still found and would refuse.
        allowSwitchOff_ = true;  // It is not the last one on: `toggle` is.
        other->Set(false, notify);
        allowSwitchOff_ = allow;
    }
}

}  // namespace engine
