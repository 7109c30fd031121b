#pragma once
// A one-line text field: a tap gives it the keyboard, typed text goes in at the caret, Enter or a tap
// elsewhere ends the editing.
//
// Korean is typed through the input method: while a syllable is being composed it is shown at the caret
// and is not yet part of the text; the input method then commits it, or replaces it as more letters come.
// Editing keys (Backspace, arrows) belong to the input method while it composes. Ending the editing keeps
// a syllable still being composed. Lengths count characters, not bytes.

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/template.h"
#include "engine/platform/input.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Label;

class TextField : public Selectable, public PointerClickHandler {
public:
    static void Describe(Schema<TextField>& schema);

    /// The committed text.
    const std::string& Text() const { return text_; }
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    /// The text being composed by the input method, shown at the caret.
    const std::string& Composition() const { return composition_; }
    /// What the field shows: the text with the composition at the caret.
    std::string ShownText() const;
    /// The caret, in characters from the start of the text.
    int Caret() const { return caret_; }
    void SetCaret(int caret);
    /// At most this many characters; 0 for no limit.
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    void SetLabels(Label* text, Label* placeholder);

    bool IsEditing() const { return editing_; }
    void BeginEdit();
    /// Ends the editing, keeping a syllable still being composed.
    void EndEdit();

    UiEvent<const std::string&>& OnValueChanged() { return onValueChanged_; }
    UiEvent<const std::string&>& OnEndEdit() { return onEndEdit_; }
    /// The operations bound in content, called with the text when editing ends.
    std::vector<OperationBinding>& EndEditBindings() { return onEndEditBindings_; }

    // Used by the UI system while the field has the keyboard.
    void TypeText(std::string_view text);
    void Compose(std::string_view text, int cursor);
    void PressKey(Key key);

    void OnPointerClick(PointerEvent& event) override;

private:
    void OnCreate() override;
    void OnDisable() override;
    void Insert(std::string_view text);
    void Commit(std::string next, int caret, bool notify);
    void Show();

    std::string text_;
    std::string composition_;
    int compositionCursor_ = 0;
    int caret_ = 0;
    int characterLimit_ = 0;
    bool editing_ = false;
    Handle<Label> textLabel_;
    Handle<Label> placeholder_;
    std::vector<OperationBinding> onEndEditBindings_;
    UiEvent<const std::string&> onValueChanged_;
    UiEvent<const std::string&> onEndEdit_;
};

}  // namespace engine
