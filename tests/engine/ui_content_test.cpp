/*
 * Follows UI content from a JSON template to working controls. A test writes a template into a
 * scratch folder, builds Resources over that folder and Templates over Resources and the fixture's
 * registry, then copies the template under the fixture's canvas. Results are judged by behaviour:
 * fields are read back through the components, and bound operations leave their arguments in
 * CScreen. CScreen has to be registered before a template names it, which the ContentTest
 * constructor sees to. A faulty template must give null and a logged error instead of an object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/resources.h"
#include "engine/content/template.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "scratch_folder.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

// The receiving end of the bindings: it keeps the arguments it is called with, in order, so a test
// can check both the values and the number of calls.
class CScreen : public Component {
public:
    // The strings are what the templates write under "operation", so renaming one here means
    // changing the JSON as well.
    static void Describe(Schema<CScreen>& schema) {
        schema.Operation("SetScreen", &CScreen::SetScreen);
        schema.Operation("SetVolume", &CScreen::SetVolume);
    }
    void SetScreen(int page) { pages.push_back(page); }
    void SetVolume(float volume) { volumes.push_back(volume); }
    std::vector<int> pages;
    std::vector<float> volumes;
};

class ContentTest : public UiFixture {
protected:
    ContentTest() { registry.Register<CScreen>("CScreen"); }
    // Takes the path without its extension, the same form Copy gets: "Prefabs/UI/Tab" becomes
    // Prefabs/UI/Tab.json under the root. Opening the stream truncates, so writing a path again
    // replaces the file. The stream is a temporary that closes at the end of the statement, so the
    // text is written out before anything reads it.
    void Write(const std::string& path, const std::string& text) {
        const auto file = root_ / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Must stay above root_: members are initialised in order of declaration, and root_ is bound
    // to what scratch_ returns.
    scratch::Folder scratch_{"furybound-ui"};
    const std::filesystem::path& root_ = scratch_.Path();
};

TEST_F(ContentTest, UiTemplatesReadTheirFieldsAndBindTheirButtonsByName) {
    Write("Prefabs/UI/Tab", R"({
        "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
              "anchoredPosition": [10, 20], "sizeDelta": [160, 120] },
            { "type": "Image", "color": [1, 0.8, 0.4, 1], "imageType": "Filled" },
            { "type": "Button", "face": "Face", "sinkDepth": 4,
              "onClick": [ { "target": "", "component": "CScreen", "operation": "SetScreen", "argument": 3 } ] },
            { "type": "CScreen" } ],
        "children": [
            { "name": "Face", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                 "sizeDelta": [0, -8] },
                                               { "type": "Image" } ],
              "children": [ { "name": "Caption", "components": [
                  { "type": "Label", "text": "<#FFE066>Shop</color>", "horizontal": "Left", "shrinkToFit": true,
                    "takesTouches": false } ] } ] } ]
    })");
    Resources resources(root_);
    Templates templates(resources, registry);
    Object* tab = templates.Copy(world, "Prefabs/UI/Tab", {.parent = canvasObject});
    ASSERT_NE(tab, nullptr) << (templates.Errors().empty() ? "" : templates.Errors().front());
    Frame();
    EXPECT_EQ(tab->Get<RectTransform>()->Size(), glm::vec2(160, 120));
    // Both anchors sit on the canvas corner, (-360, -640) from the centre of a 720 by 1280 canvas,
    // and anchoredPosition [10, 20] is added to that.
    EXPECT_EQ(glm::vec2(tab->LocalPosition()), glm::vec2(-360 + 10, -640 + 20)) << "the pivot, at its corner";
    EXPECT_EQ(tab->Get<UiImage>()->GetType(), UiImage::Type::Filled);
    auto* caption = tab->Find("Face/Caption")->Get<Label>();
    EXPECT_EQ(caption->Text(), "<#FFE066>Shop</color>") << "the text reads back as set";
    EXPECT_EQ(caption->GetHorizontal(), Label::Horizontal::Left);
    EXPECT_TRUE(caption->ShrinkToFit());
    EXPECT_EQ(tab->Get<Button>()->Face(), tab->Find("Face")->Get<RectTransform>());
    Tap(ScreenAt(*tab));
    // One tap has to make exactly one call with the 3 from the JSON; a binding run twice would
    // leave {3, 3}.
    EXPECT_EQ(tab->Get<CScreen>()->pages, std::vector<int>{3});
}

// A binding that names no argument hands the control's own value on: a slider's to an operation of a number.
TEST_F(ContentTest, ASliderBoundWithoutAnArgumentGivesItsValue) {
    Write("Prefabs/UI/Volume", R"({
        "components": [ { "type": "RectTransform", "sizeDelta": [300, 40] },
                        { "type": "Slider", "onValueChanged": [ { "target": "", "component": "CScreen", "operation": "SetVolume" } ] },
                        { "type": "CScreen" } ] })");
    Resources resources(root_);
    Templates templates(resources, registry);
    Object* volume = templates.Copy(world, "Prefabs/UI/Volume", {.parent = canvasObject});
    ASSERT_NE(volume, nullptr) << (templates.Errors().empty() ? "" : templates.Errors().front());
    volume->Get<Slider>()->SetValue(0.25f);
    EXPECT_EQ(volume->Get<CScreen>()->volumes, std::vector<float>{0.25f});
}

TEST_F(ContentTest, AWrongNameIsAnErrorThatSaysWhereAndWhatWouldDo) {
    struct Case {
        const char* component;
        const char* expected;
    };
    // The first three give an enum field a wrong value: an unknown name, a number where a name
    // belongs, and an unknown name whose error must also give the path to the field. The last
    // names an operation its component lacks.
    const Case cases[] = {
        {R"({ "type": "Image", "imageType": "Slized" })", "\"Slized\" is not one of Simple, Sliced, Filled"},
        {R"({ "type": "ScrollView", "axis": 1 })", "expected one of Horizontal, Vertical"},
        {R"({ "type": "ColumnLayout", "alignment": "Middle" })", "/components/0/alignment: \"Middle\" is not one"},
        {R"({ "type": "Button", "onClick": [ { "target": "", "component": "Button", "operation": "Jump" } ] })",
         "Button has no operation \"Jump\""},
    };
    for (const Case& c : cases) {
        // The cases share one path, so Resources and Templates are built anew inside the loop and
        // start without anything loaded for the case before.
        Write("Prefabs/UI/Bad", std::string(R"({ "components": [ )") + c.component + " ] }");
        Resources resources(root_);
        Templates templates(resources, registry);
        // Has to exist before Copy runs, since it is Copy's errors that are looked for.
        log::Capture capture;
        EXPECT_EQ(templates.Copy(world, "Prefabs/UI/Bad", {.parent = canvasObject}), nullptr) << c.component;
        EXPECT_TRUE(capture.Contains("Prefabs/UI/Bad.json", LogLevel::Error)) << c.component;
        EXPECT_TRUE(capture.Contains(c.expected, LogLevel::Error)) << "expected \"" << c.expected << "\"";
    }
}

}  // namespace
