/*
 * Edits one line of UTF-8 text with a caret counted in characters, turned into byte offsets only
 * where the string is cut or joined. Between BeginEdit and EndEdit, typed text goes through
 * Insert, which filters and limits it, to Commit, which stores it, redraws the labels and reports
 * a change. Text being composed lives apart and is merged only for display, in ShownText, until it
 * is typed or the editing ends.
 */
#include "engine/ui/text_field.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/text/utf8.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

int CountCharacters(std::string_view text) {
    return static_cast<int>(utf8::Length(text));
}

/// The byte where a character starts; the end for one past the last.
std::size_t ByteOf(std::string_view text, int character) {
    return utf8::ByteOffset(text, static_cast<std::size_t>(std::max(0, character)));
}

/// One line: control characters (line breaks, tabs) are dropped.
std::string OneLine(std::string_view text) {
    std::string line;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes of multi-byte UTF-8 characters are 0x80 and up and must pass; as a signed char
        // they would be negative and get dropped.
        if (byte >= 0x20 && byte != 0x7F) {
            line += c;
        }
    }
    return line;
}

}  // namespace

void TextField::Describe(Schema<TextField>& schema) {
    schema.Base<Selectable>();
    schema.Field("text", &TextField::text_);
    schema.Field("characterLimit", &TextField::characterLimit_);
    schema.Field("textLabel", &TextField::textLabel_);
    schema.Field("placeholder", &TextField::placeholder_);
    schema.Field("onEndEdit", &TextField::onEndEditBindings_);
}

void TextField::OnCreate() {
    text_ = OneLine(text_);
    if (characterLimit_ > 0 && CountCharacters(text_) > characterLimit_) {
        // Cutting at a character's start keeps the UTF-8 whole: three syllables of three bytes
        // each, with a limit of 2, are cut at byte 6.
        text_.resize(ByteOf(text_, characterLimit_));
    }
    caret_ = CountCharacters(text_);
    Show();
}

void TextField::OnDisable() {
    Selectable::OnDisable();
    if (editing_) {
        EndEdit();
    }
}

std::string TextField::ShownText() const {
    if (composition_.empty()) {
        return text_;
    }
    std::string shown = text_;
    // Text "ab" with the caret at 1 and "x" composed shows "axb".
    shown.insert(ByteOf(shown, caret_), composition_);
    return shown;
}

void TextField::SetText(std::string_view text) {
    std::string next = OneLine(text);
    if (characterLimit_ > 0 && CountCharacters(next) > characterLimit_) {
        next.resize(ByteOf(next, characterLimit_));
    }
    const int caret = CountCharacters(next);
    Commit(std::move(next), caret, true);
}

void TextField::SetTextWithoutNotify(std::string_view text) {
    std::string next = OneLine(text);
    if (characterLimit_ > 0 && CountCharacters(next) > characterLimit_) {
        next.resize(ByteOf(next, characterLimit_));
    }
    const int caret = CountCharacters(next);
    Commit(std::move(next), caret, false);
}

void TextField::SetCaret(int caret) {
    caret_ = std::clamp(caret, 0, CountCharacters(text_));
    Show();
}

void TextField::SetCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
    if (characterLimit_ > 0 && CountCharacters(text_) > characterLimit_) {
        // Goes through SetText so the cut is reported to listeners; the caret moves to the end.
        SetText(text_);
    }
}

void TextField::SetLabels(Label* text, Label* placeholder) {
    textLabel_ = text;
    placeholder_ = placeholder;
    Show();
}

void TextField::BeginEdit() {
    if (editing_ || !IsInteractable()) {
        return;
    }
    editing_ = true;
    caret_ = CountCharacters(text_);
    if (auto* system = GetWorld().Find<UiSystem>()) {
        system->SetFocus(this);
    }
    Show();
}

void TextField::EndEdit() {
    if (!editing_) {
        return;
    }
    // What the player sees stays: a syllable still being composed becomes text.
    if (!composition_.empty()) {
        std::string pending = std::move(composition_);
        // Emptied before Insert, whose redraw would otherwise show the syllable twice. The
        // character limit still applies to it.
        composition_.clear();
        Insert(pending);
    }
    editing_ = false;
    // Another field may already hold the keyboard; its focus is left alone.
    if (auto* system = GetWorld().Find<UiSystem>(); system != nullptr && system->Focused() == this) {
        system->SetFocus(nullptr);
    }
    Show();
    Handle<TextField> self(this);
    // A copy, so bindings and listeners get the same text even if a binding edits the field.
    const std::string text = text_;
    InvokeBindings(GetWorld(), onEndEditBindings_, text);
    if (self) {
        onEndEdit_.Invoke(text);
    }
}

void TextField::TypeText(std::string_view text) {
    if (!editing_) {
        return;
    }
    composition_.clear();
    Insert(text);
}

void TextField::Compose(std::string_view text, int cursor) {
    if (!editing_) {
        return;
    }
    composition_ = OneLine(text);
    compositionCursor_ = std::clamp(cursor, 0, CountCharacters(composition_));
    Show();
}

void TextField::PressKey(Key key) {
    if (!editing_) {
        return;
    }
    // Enter is taken before the composition check, so it ends the editing even in mid-syllable.
    if (key == Key::Enter) {
        EndEdit();
        return;
    }
    if (!composition_.empty()) {
        return;  // The input method is using the key on its syllable.
    }
    switch (key) {
        case Key::Backspace:
            if (caret_ > 0) {
                std::string next = text_;
                // Both offsets are in bytes: after "a" and a three-byte syllable the caret is 2,
                // and bytes 1 to 3 go.
                next.erase(ByteOf(next, caret_ - 1), ByteOf(next, caret_) - ByteOf(next, caret_ - 1));
                Commit(std::move(next), caret_ - 1, true);
            }
            break;
        case Key::Left:
            SetCaret(caret_ - 1);
            break;
        case Key::Right:
            SetCaret(caret_ + 1);
            break;
        default:
            break;
    }
}

void TextField::OnPointerClick(PointerEvent& /*event*/) {
    BeginEdit();
}

void TextField::Insert(std::string_view text) {
    std::string piece = OneLine(text);
    if (characterLimit_ > 0) {
        // With a limit of 5 and 4 characters present, only the first character of a longer piece
        // fits.
        const int room = std::max(0, characterLimit_ - CountCharacters(text_));
        piece.resize(ByteOf(piece, room));
    }
    if (piece.empty()) {
        // TypeText may just have dropped a composition, so the labels are redrawn though the text
        // stays.
        Show();
        return;
    }
    std::string next = text_;
    next.insert(ByteOf(next, caret_), piece);
    Commit(std::move(next), caret_ + CountCharacters(piece), true);
}

void TextField::Commit(std::string next, int caret, bool notify) {
    const bool changed = next != text_;
    text_ = std::move(next);
    caret_ = std::clamp(caret, 0, CountCharacters(text_));
    Show();
    if (changed && notify) {
        // Comes last, so a listener finds text, caret and labels already in step.
        onValueChanged_.Invoke(text_);
    }
}

void TextField::Show() {
    const std::string shown = ShownText();
    if (Label* label = textLabel_.Get()) {
        label->SetText(shown);
    }
    if (Label* placeholder = placeholder_.Get()) {
        // A syllable being composed hides the placeholder too, even while text_ is still empty.
        placeholder->SetEnabled(shown.empty());
    }
}

}  // namespace engine
