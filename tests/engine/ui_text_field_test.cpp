/*
 * Feeds a text field taps, keys, typed text and half-built syllables, and checks what it stores,
 * what it shows and when it reports the end of an edit. Events go in through the UI, and frames
 * run before most results are read. The stored text and the syllable being composed stay apart
 * until the input method commits the syllable or the edit ends.
 */
#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

class TextFieldTest : public UiFixture {
protected:
    TextFieldTest() {
        Object& object = Box(*canvasObject, "Nickname", {.position = {0, 200}, .size = {500, 100}});
        field = &object.Add<TextField>();
        text = &Element(object, "Text").Add<Label>();
        placeholder = &Element(object, "Placeholder").Add<Label>();
        placeholder->SetText("Your name");
        field->SetLabels(text, placeholder);
        field->OnEndEdit().Add([&](const std::string& value) { ended.push_back(value); });
        Frame();
    }
    // An empty string ends the composition without committing anything, which is how the first
    // test drops its ㄱ.
    void Compose(const char* composing, int cursor = 1) {
        InputEvent event = Event(InputEvent::Type::Composition);
        event.text = composing;
        event.cursor = cursor;
        ui->Push(event);
    }
    void Type(const char* typed) {
        InputEvent event = Event(InputEvent::Type::Text);
        event.text = typed;
        ui->Push(event);
    }

    TextField* field = nullptr;
    Label* text = nullptr;
    Label* placeholder = nullptr;
    std::vector<std::string> ended;
};

TEST_F(TextFieldTest, HangulIsComposedAtTheCaretAndCommittedByTheInputMethod) {
    Type("ignored");  // Nobody has the keyboard yet.
    Tap(ScreenAt(field->GetObject()));
    EXPECT_TRUE(ui->WantsTextInput());
    // The box is centred at (360, 840) in a 720 x 1280 window with y up, so its corner is at 360 -
    // 250 = 110 and 840 - 50 = 790.
    EXPECT_EQ(ui->TextInputRect(), (ScreenRect{110, 790, 500, 100}));
    EXPECT_TRUE(placeholder->Enabled());
    Type("ab");
    Frame();
    // ㅎ, 하, 한 as the input method builds the syllable; then it commits 한 and starts on ㄱ.
    const char* steps[][2] = {{"ㅎ", "abㅎ"}, {"하", "ab하"}, {"한", "ab한"}};
    for (const auto& step : steps) {
        Compose(step[0]);
        Frame();
        EXPECT_EQ(field->ShownText(), step[1]);
        EXPECT_EQ(text->Text(), step[1]) << "the label shows the syllable being composed";
        EXPECT_EQ(field->Text(), "ab") << "which is not yet part of the text";
    }
    Key(engine::Key::Backspace, true);  // The input method's: it takes a letter off its syllable.
    Type("한");
    Compose("ㄱ");
    Frame();
    EXPECT_EQ(field->Text(), "ab한");
    EXPECT_EQ(field->ShownText(), "ab한ㄱ");
    EXPECT_EQ(field->Caret(), 3) << "in characters, not bytes";
    // With no syllable left, Backspace is the field's again and takes 한 off "ab한". Left then puts
    // the caret between a and b, where c lands.
    Compose("");
    Key(engine::Key::Backspace, true);
    Key(engine::Key::Left, true);
    Type("c");
    Frame();
    EXPECT_EQ(field->Text(), "acb");
    Key(engine::Key::Enter, true);
    Frame();
    EXPECT_EQ(ended, (std::vector<std::string>{"acb"}));
    EXPECT_FALSE(ui->WantsTextInput());
    EXPECT_FALSE(placeholder->Enabled());
}

TEST_F(TextFieldTest, EndingTheEditKeepsTheSyllableBeingComposedAndTheLimitCountsCharacters) {
    field->SetCharacterLimit(4);
    Tap(ScreenAt(field->GetObject()));
    Type("가나\n다라마");  // One line: the break is dropped, and the limit stops at four.
    Frame();
    EXPECT_EQ(field->Text(), "가나다라");
    // Setting the text from code leaves the edit open and reports no end: 나 is still composed
    // after 가, and ended holds a single entry afterwards.
    field->SetText("가");
    Compose("나");
    Frame();
    Tap(ScreenAt({0, -400}));  // Elsewhere.
    EXPECT_EQ(field->Text(), "가나");
    EXPECT_EQ(ended, (std::vector<std::string>{"가나"}));
    EXPECT_FALSE(field->IsEditing());
    Type("x");
    Frame();
    EXPECT_EQ(field->Text(), "가나");
}

}  // namespace
