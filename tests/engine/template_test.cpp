/*
 * Writes small JSON templates to a scratch folder, copies them into a World and checks the objects
 * that come out. A copy goes from file text through Resources and Templates, which use the
 * registry to turn type names into components, and ends with references set and creation hooks
 * run. The components declared first exist to make that visible: their fields can be set from
 * JSON, and their hooks record what they saw. Most tests follow one pattern: Write, then Copy or a
 * scene request, then checks on the result or on the captured log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/resources.h"
#include "engine/content/template.h"
#include "engine/log.h"
#include "engine/scene/world.h"
#include "scratch_folder.h"

using namespace engine;

namespace {

class CSpeed : public Component {
public:
    // The names given here are the ones templates use. sawHeadInCreate is left out, as only the
    // hook may set it.
    static void Describe(Schema<CSpeed>& schema) {
        schema.Field("fSpeed", &CSpeed::fSpeed);
        schema.Field("nCount", &CSpeed::nCount);
        schema.Field("names", &CSpeed::names);
        schema.Field("head", &CSpeed::head);
        schema.Field("other", &CSpeed::other);
        schema.Operation("Boost", &CSpeed::Boost);
        schema.Operation("Add", &CSpeed::Add);
    }
    // Doubles here and multiplies by ten in CFast, so the resulting speed tells which of the two
    // ran.
    virtual void Boost() { fSpeed *= 2; }
    void Add(int amount) { nCount += amount; }
    float fSpeed = 1.0f;
    int nCount = 0;
    std::vector<std::string> names;
    Handle<Object> head;
    Handle<CSpeed> other;
    bool sawHeadInCreate = false;

private:
    // Runs while the copy is being created, so it is true only if the reference was filled in
    // before that.
    void OnCreate() override { sawHeadInCreate = static_cast<bool>(head); }
};

class CFast : public CSpeed {
public:
    static void Describe(Schema<CFast>& schema) {
        // Brings in the fields and operations of CSpeed: templates set "fSpeed" on a CFast and
        // bind its "Add" without either being listed again.
        schema.Base<CSpeed>();
        schema.Field("spawn", &CFast::spawn);
        schema.Field("onTap", &CFast::onTap);
    }
    void Boost() override { fSpeed *= 10; }
    // Checked when the template is copied: naming a template that does not exist fails the copy,
    // even though nothing has been spawned.
    TemplateRef spawn;
    OperationBinding onTap;
};

// Finds another object by name in its creation hook: a scene's objects must all exist by then.
class CSeeker : public Component {
public:
    static void Describe(Schema<CSeeker>& schema) { schema.Field("lookFor", &CSeeker::lookFor); }
    std::string lookFor;
    bool found = false;

private:
    void OnCreate() override { found = GetWorld().FindActive(lookFor) != nullptr; }
};

// A component with a field named "key", as a localised label has.
class CKeyed : public Component {
public:
    static void Describe(Schema<CKeyed>& schema) { schema.Field("key", &CKeyed::key); }
    std::string key;
};

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These are the names for "type" and "component" in the templates below. "CMissing" must
        // stay unregistered, as a strict loading case relies on it.
        registry_.Register<CSpeed>("CSpeed");
        registry_.Register<CFast>("CFast");
        registry_.Register<CSeeker>("CSeeker");
        registry_.Register<CKeyed>("CKeyed");
    }
    void Write(const std::string& path, const std::string& text) {
        // Takes the path as templates name it, without the extension, so "Prefabs/Wolf" becomes
        // Prefabs/Wolf.json under the scratch folder.
        const auto file = root_ / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before a test loads it. Writing the same path again replaces the old text.
        std::ofstream(file) << text;
    }

    scratch::Folder scratch_{"furybound-templates"};
    // Refers into scratch_, so it must be declared after it.
    const std::filesystem::path& root_ = scratch_.Path();
    ComponentRegistry registry_;
};

TEST_F(TemplateTest, CopiesHierarchyFieldsAndRemapsInnerReferences) {
    // Also covers a comment inside the JSON. "head" names an object by its path from the root,
    // while "other" gives an object's path and means the CSpeed on it.
    Write("Prefabs/Wolf", R"({
        // A wolf with a head.
        "tag": "Enemy", "position": [1, 2],
        "components": [ { "type": "CSpeed", "fSpeed": 3.5, "nCount": 2, "names": ["a", "b"], "head": "Body/Head",
                          "other": "Body" } ],
        "children": [ { "name": "Body", "components": [ { "type": "CSpeed" } ],
                        "children": [ { "name": "Head", "active": false } ] } ]
    })");
    Resources resources(root_);
    Templates templates(resources, registry_);
    World world;
    Object* a = templates.Copy(world, "Prefabs/Wolf");
    // A second copy shows that paths are resolved anew for each: a reference kept in the template
    // would make both wolves share one head.
    Object* b = templates.Copy(world, "Prefabs/Wolf");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The name is the last part of the path with "(Clone)" added.
    EXPECT_EQ(a->Name(), "Wolf(Clone)");
    EXPECT_EQ(a->Tag(), "Enemy");
    EXPECT_FLOAT_EQ(a->Position().y, 2.0f);
    auto* speed = a->Get<CSpeed>();
    EXPECT_FLOAT_EQ(speed->fSpeed, 3.5f);
    EXPECT_EQ(speed->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(speed->head.Get(), a->Find("Body/Head")) << "references point into their own copy";
    EXPECT_NE(speed->head.Get(), b->Get<CSpeed>()->head.Get());
    EXPECT_EQ(speed->other.Get(), a->Find("Body")->Get<CSpeed>());
    EXPECT_TRUE(speed->sawHeadInCreate) << "references are set before creation hooks run";
    // Find reaches the head although it is inactive.
    EXPECT_FALSE(a->Find("Body/Head")->ActiveSelf());
}

TEST_F(TemplateTest, ExtendsAndEmbedsOverrideFieldsAndAddChildren) {
    Write("Prefabs/Base/Walker", R"({ "components": [ { "type": "CSpeed", "fSpeed": 2, "nCount": 7 } ],
                                      "children": [ { "name": "Shadow" } ] })");
    Write("Prefabs/Common/Badge", R"({ "components": [ { "type": "CSpeed", "nCount": 1 } ] })");
    // Components are matched by type and children by name. The rat's CSpeed changes fSpeed from 2
    // to 5 and keeps nCount 7, "Shadow" moves the base's child, and "Badge" is the only child
    // added, which makes two. The components beside "template" override the embedded file in the
    // same way, 1 becoming 9.
    Write("Prefabs/Enemy/Rat", R"({ "extends": "Prefabs/Base/Walker",
        "components": [ { "type": "CSpeed", "fSpeed": 5 } ],
        "children": [ { "name": "Shadow", "position": [0, -0.5] },
                      { "template": "Prefabs/Common/Badge", "name": "Badge",
                        "components": [ { "type": "CSpeed", "nCount": 9 } ] } ] })");
    Resources resources(root_);
    Templates templates(resources, registry_);
    World world;
    Object* rat = templates.Copy(world, "Prefabs/Enemy/Rat");
    ASSERT_NE(rat, nullptr);
    EXPECT_EQ(rat->Name(), "Rat(Clone)");
    EXPECT_FLOAT_EQ(rat->Get<CSpeed>()->fSpeed, 5.0f);
    EXPECT_EQ(rat->Get<CSpeed>()->nCount, 7) << "fields the extension does not set keep the base's values";
    ASSERT_EQ(rat->ChildCount(), 2);
    EXPECT_FLOAT_EQ(rat->Find("Shadow")->LocalPosition().y, -0.5f);
    EXPECT_EQ(rat->Find("Badge")->Get<CSpeed>()->nCount, 9);
    // Needs no world and creates no object; the values are those after "extends" has been applied,
    // 5 from the rat and 7 from its base.
    auto templ = templates.Load("Prefabs/Enemy/Rat");
    float speed = 0;
    EXPECT_TRUE(templ->ReadRootField("CSpeed", "fSpeed", speed)) << "fields read without copying";
    EXPECT_FLOAT_EQ(speed, 5.0f);
    int count = 0;
    EXPECT_TRUE(templ->ReadRootField("", "nCount", count)) << "whichever root component sets it";
    EXPECT_EQ(count, 7);
    EXPECT_FALSE(templ->ReadRootField("", "nothing", count));
}

TEST_F(TemplateTest, AKeyTellsComponentsApartUnlessTheKindHasAFieldOfThatName) {
    // CKeyed has a field called "key", so there it is plain data. CSpeed has none, so "walk" and
    // "run" serve to tell its two components apart.
    Write("Prefabs/Label", R"({ "components": [ { "type": "CKeyed", "key": "QUIT" },
                                                { "type": "CSpeed", "key": "walk", "fSpeed": 2 },
                                                { "type": "CSpeed", "key": "run", "fSpeed": 6 } ] })");
    // "run" picks the second CSpeed and changes 6 to 8, while "walk" stays at 2. "CANCEL" matches
    // no key but is simply the new value of the field.
    Write("Prefabs/Other", R"({ "extends": "Prefabs/Label",
        "components": [ { "type": "CKeyed", "key": "CANCEL" }, { "type": "CSpeed", "key": "run", "fSpeed": 8 } ] })");
    Resources resources(root_);
    Templates templates(resources, registry_);
    World world;
    Object* label = templates.Copy(world, "Prefabs/Other");
    ASSERT_NE(label, nullptr);
    std::vector<CKeyed*> keyed;
    // The object has no children, so these results also show that its own components are included.
    label->GetAllInChildren(keyed);
    ASSERT_EQ(keyed.size(), 1u) << "the extension overrides the field rather than adding a second label";
    EXPECT_EQ(keyed[0]->key, "CANCEL");
    std::vector<CSpeed*> speeds;
    label->GetAllInChildren(speeds);
    ASSERT_EQ(speeds.size(), 2u);
    EXPECT_FLOAT_EQ(speeds[0]->fSpeed, 2.0f);
    EXPECT_FLOAT_EQ(speeds[1]->fSpeed, 8.0f);
}

TEST_F(TemplateTest, AComponentReferenceCanNameTheSecondOfAKindOnItsObject) {
    // The number after # counts from 0 among the components of that kind on the object, so
    // "Body#1" is the one with speed 4.
    Write("Prefabs/Twins", R"({ "components": [ { "type": "CSpeed", "key": "a", "fSpeed": 2, "other": "Body#1" } ],
        "children": [ { "name": "Body", "components": [ { "type": "CSpeed", "key": "a", "fSpeed": 3 },
                                                        { "type": "CSpeed", "key": "b", "fSpeed": 4 } ] } ] })");
    // With no path before the #, the root itself is meant. It has a single CSpeed, number 0, so
    // number 1 does not exist.
    Write("Prefabs/TooFar", R"({ "components": [ { "type": "CSpeed", "other": "#1" } ] })");
    Write("Prefabs/NotANumber", R"({ "components": [ { "type": "CSpeed", "other": "#x" } ] })");
    Resources resources(root_);
    Templates templates(resources, registry_);
    World world;
    Object* twins = templates.Copy(world, "Prefabs/Twins");
    ASSERT_NE(twins, nullptr);
    ASSERT_NE(twins->Get<CSpeed>()->other.Get(), nullptr);
    EXPECT_FLOAT_EQ(twins->Get<CSpeed>()->other->fSpeed, 4.0f);
    // Both bad references fail the whole copy and say why in the log, rather than leaving the
    // handle empty.
    log::Capture capture;
    EXPECT_EQ(templates.Copy(world, "Prefabs/TooFar"), nullptr) << "there is only one";
    EXPECT_EQ(templates.Copy(world, "Prefabs/NotANumber"), nullptr);
    EXPECT_TRUE(capture.Contains("at number 1"));
    EXPECT_TRUE(capture.Contains("not a whole number"));
}

TEST_F(TemplateTest, AnEmbeddedTemplateKeepsItsOwnReferences) {
    Write("Prefabs/Eye",
          R"({ "components": [ { "type": "CSpeed", "head": "Pupil" } ], "children": [ { "name": "Pupil" } ] })");
    // The face uses the longer path "Left/Pupil" for what the left eye calls "Pupil". Two eyes are
    // embedded so that the right one can be checked against its own pupil and not the left one's.
    Write("Prefabs/Face", R"({ "components": [ { "type": "CSpeed", "head": "Left/Pupil" } ],
        "children": [ { "template": "Prefabs/Eye", "name": "Left" }, { "template": "Prefabs/Eye", "name": "Right" } ] })");
    Resources resources(root_);
    Templates templates(resources, registry_);
    World world;
    Object* face = templates.Copy(world, "Prefabs/Face");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->Get<CSpeed>()->head.Get(), face->Find("Left/Pupil"));
    EXPECT_EQ(face->Find("Right")->Get<CSpeed>()->head.Get(), face->Find("Right/Pupil"))
        << "paths in an embedded template start at its own root";
}

TEST_F(TemplateTest, AnOverrideAroundAnEmbeddedTemplateNamesObjectsOfItsOwnFile) {
    // A popup binds its embedded button to itself: the path in the override is the popup's, not the button's.
    Write("Prefabs/Eye",
          R"({ "components": [ { "type": "CSpeed", "head": "Pupil" } ], "children": [ { "name": "Pupil" } ] })");
    // "Nose" exists only under the face, so the override works only if its path starts there. The
    // override on "Pupil" adds a CSpeed that the eye's file does not have, and its empty path must
    // give the face, not the eye.
    Write("Prefabs/Face", R"({ "children": [ { "name": "Nose" },
        { "template": "Prefabs/Eye", "name": "Left", "components": [ { "type": "CSpeed", "head": "Nose" } ],
          "children": [ { "name": "Pupil", "components": [ { "type": "CSpeed", "head": "" } ] } ] } ] })");
    Resources resources(root_);
    Templates templates(resources, registry_);
    World world;
    Object* face = templates.Copy(world, "Prefabs/Face");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->Find("Left")->Get<CSpeed>()->head.Get(), face->Find("Nose"));
    EXPECT_EQ(face->Find("Left/Pupil")->Get<CSpeed>()->head.Get(), face) << "\"\" is the face's own root";
}

TEST_F(TemplateTest, StrictLoadingNamesTheFileAndThePlace) {
    // The expected text is a part of the logged error, enough to pin the place and the reason.
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({ "components": [ { "type": "CMissing" } ] })", "Prefabs/Bad.json: /components/0: unknown component"},
        {R"({ "components": [ { "type": "CSpeed", "fSped": 1 } ] })", "/components/0/fSped: CSpeed has no field"},
        {R"({ "components": [ { "type": "CSpeed", "nCount": 1.5 } ] })", "/components/0/nCount: expected a whole"},
        {R"({ "components": [ { "type": "CSpeed", "head": "Nowhere" } ] })", "no object \"Nowhere\""},
        {R"({ "colour": 3 })", "Prefabs/Bad.json: /colour: unknown key"},
        {R"({ "extends": "Prefabs/Bad" })", "extends or embeds itself"},
        {R"({ "components": [ { "type": "CFast", "spawn": "Prefabs/None" } ] })", "no template \"Prefabs/None\""},
        {R"({ "components": [ { "type": "CFast", "onTap": { "target": "", "component": "CFast",
               "operation": "Jump" } } ] })",
         "CFast has no operation \"Jump\""},
        {"{ \"name\": \"x\",\n  oops }", "Prefabs/Bad.json: line 2, column 3"},
    };
    for (const Case& c : cases) {
        Write("Prefabs/Bad", c.text);
        // Made afresh for each case, since every case rewrites the same file and a template
        // already loaded would hide the new text.
        Resources resources(root_);
        Templates templates(resources, registry_);
        World world;
        log::Capture capture;
        EXPECT_EQ(templates.Copy(world, "Prefabs/Bad"), nullptr) << c.text;
        EXPECT_TRUE(capture.Contains(c.expected, LogLevel::Error))
            << "expected \"" << c.expected << "\" for " << c.text;
        // Holds for faults found in references and bindings too, not just for text that cannot be
        // parsed.
        EXPECT_EQ(world.Roots(Lifetime::Scene).size(), 0u) << "a failed copy leaves nothing behind";
    }
}

TEST_F(TemplateTest, OperationsBindByNameAndCallVirtually) {
    // Names CSpeed although the object carries a CFast: a component is also found by its base
    // type. The operation then dispatches virtually, giving 1 * 10 = 10 where the base version
    // would give 2.
    Write("Prefabs/Button", R"({ "components": [ { "type": "CFast", "fSpeed": 1,
        "onTap": { "target": "", "component": "CSpeed", "operation": "Boost" } } ] })");
    // "Add" is declared on CSpeed and reached through CFast; the argument 4 is added to an nCount
    // of 0.
    Write("Prefabs/Adder", R"({ "components": [ { "type": "CFast",
        "onTap": { "target": "", "component": "CFast", "operation": "Add", "argument": 4 } } ] })");
    Resources resources(root_);
    Templates templates(resources, registry_);
    World world;
    Object* button = templates.Copy(world, "Prefabs/Button");
    ASSERT_NE(button, nullptr);
    auto* fast = button->Get<CFast>();
    EXPECT_TRUE(fast->onTap.Invoke(registry_));
    EXPECT_FLOAT_EQ(fast->fSpeed, 10.0f) << "the derived override runs";
    Object* adder = templates.Copy(world, "Prefabs/Adder");
    ASSERT_NE(adder, nullptr);
    adder->Get<CFast>()->onTap.Invoke(registry_);
    EXPECT_EQ(adder->Get<CFast>()->nCount, 4);
    // Copied out first, so that the binding itself can still be used once the object holding it is
    // destroyed.
    OperationBinding dangling = adder->Get<CFast>()->onTap;
    adder->Destroy();
    // No Tick lies between Destroy and this call, so the binding has to notice at once.
    EXPECT_FALSE(dangling.Invoke(registry_)) << "a binding to a destroyed object does nothing";
}

TEST_F(TemplateTest, CreateHiddenRunsCreationButNotEnable) {
    // The empty path refers to the root, so the popup's head is the popup itself and the hook has
    // something to see.
    Write("Prefabs/Popup", R"({ "components": [ { "type": "CSpeed", "head": "" } ] })");
    Resources resources(root_);
    Templates templates(resources, registry_);
    World world;
    // The popup's creation hook has run and its references are set, but it stays inactive and its
    // component is not live.
    Object* popup = templates.Copy(world, "Prefabs/Popup", {.mode = CopyMode::CreateHidden});
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsCreated());
    EXPECT_FALSE(popup->ActiveInHierarchy());
    EXPECT_TRUE(popup->Get<CSpeed>()->sawHeadInCreate);
    EXPECT_FALSE(popup->Get<CSpeed>()->IsLive());
}

TEST_F(TemplateTest, SceneObjectsAllExistBeforeAnyCreationHook) {
    // Each object looks for the other, so if hooks ran as objects were made, whichever came first
    // would miss its partner.
    Write("Scenes/Test", R"({ "objects": [
        { "name": "First", "components": [ { "type": "CSeeker", "lookFor": "Last" } ] },
        { "name": "Last", "components": [ { "type": "CSeeker", "lookFor": "First" } ] } ] })");
    Resources resources(root_);
    Templates templates(resources, registry_);
    World world;
    // The world calls this with the scene's name when it builds the scene. It captures templates
    // by reference, so templates must outlive the ticks below.
    world.SetSceneBuilder([&](World& w, const std::string& name) { return templates.BuildScene(w, name); });
    world.RequestScene("Test");
    // The request is followed by one Tick, after which the objects can be found.
    world.Tick(0.016);
    Object* first = world.FindActive("First");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Get<CSeeker>()->found);
    EXPECT_TRUE(world.FindActive("Last")->Get<CSeeker>()->found);
    // Loading the scene again replaces its objects.
    world.RequestScene("Test");
    world.Tick(0.016);
    // Two roots, not four: the objects of the first load are gone.
    EXPECT_EQ(world.Roots(Lifetime::Scene).size(), 2u);
}

TEST_F(TemplateTest, EditedTemplatesAreReadAgainWhenWatched) {
    Write("Prefabs/Tuned", R"({ "components": [ { "type": "CSpeed", "fSpeed": 1 } ] })");
    Resources resources(root_);
    Templates templates(resources, registry_);
    // Without this, a template already loaded need not be looked at again on disk.
    templates.SetWatchFiles(true);
    World world;
    EXPECT_FLOAT_EQ(templates.Copy(world, "Prefabs/Tuned")->Get<CSpeed>()->fSpeed, 1.0f);
    Write("Prefabs/Tuned", R"({ "components": [ { "type": "CSpeed", "fSpeed": 4 } ] })");
    // Both writes can fall within one step of the file system's clock and carry the same time.
    // Setting it two seconds ahead makes the change certain to show.
    std::filesystem::last_write_time(root_ / "Prefabs/Tuned.json",
                                     std::filesystem::file_time_type::clock::now() + std::chrono::seconds(2));
    EXPECT_FLOAT_EQ(templates.Copy(world, "Prefabs/Tuned")->Get<CSpeed>()->fSpeed, 4.0f);
}

}  // namespace
