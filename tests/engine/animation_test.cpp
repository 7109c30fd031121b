/*
 * Plays small clips and one controller, written as JSON into a scratch folder, through real
 * loading and ticking, and reads the outcome off the object they drive. The fixture leaves that
 * object inactive with everything attached, so a test can set values or a hook before switching it
 * on. Each tick moves the animator: tracks write the puppet's colour and its Arm, and events call
 * operations that add to the puppet's log. The log's order and length then tell which events
 * fired.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/animation/animator.h"
#include "engine/assets/resources.h"
#include "engine/log.h"
#include "scratch_folder.h"

using namespace engine;

namespace {

// A component with an animated colour and operations that clip events call.
class CPuppet : public Component {
public:
    static void Describe(Schema<CPuppet>& schema) {
        schema.Property("color", &CPuppet::Color, &CPuppet::SetColor);
        schema.Operation("Hit", &CPuppet::Hit);
        schema.Operation("Mark", &CPuppet::Mark);
        schema.Operation("Vanish", &CPuppet::Vanish);
    }
    glm::vec4 Color() const { return color; }
    void SetColor(glm::vec4 c) { color = c; }
    void Hit() { log.push_back("hit"); }
    void Mark(int n) { log.push_back("mark" + std::to_string(n)); }
    // Writes to the log first and then switches off its own object while the animator is still
    // handling the event that called it.
    void Vanish() {
        log.push_back("vanish");
        GetObject().SetActive(false);
    }
    glm::vec4 color{1, 1, 1, 1};
    std::vector<std::string> log;
    // Lets a test run code in the middle of activation. It is called with the animator of the same
    // object, which must therefore have one.
    std::function<void(Animator&)> onEnable;

private:
    void OnEnable() override {
        if (onEnable)
            onEnable(*GetObject().Get<Animator>());
    }
};

class AnimationTest : public ::testing::Test {
protected:
    // The component types are registered before any file is loaded, because loading a clip checks
    // its property names against them. The files must also be written before the controller is
    // loaded, which happens at the end of the set-up.
    void SetUp() override {
        registry_.Register<CPuppet>("CPuppet");
        registry_.Register<Animator>("Animator");
        Write("Clips/Swing", R"({ "length": 0.5, "events": [
            { "time": 0, "operation": "Mark", "argument": 0 },
            { "time": 0.2, "component": "CPuppet", "operation": "Hit" },
            { "time": 0.5, "operation": "Mark", "argument": 5 } ],
            "tracks": [ { "path": "Arm", "property": "rotation", "keys": [[0, 0], [0.5, 90]] },
                        { "component": "CPuppet", "property": "color", "keys": [[0, [1, 0, 0, 1]], [0.5, [1, 1, 1, 1]]] } ] })");
        Write("Clips/Idle", R"({ "length": 1, "loop": true, "events": [ { "time": 0.5, "operation": "Hit" } ],
            "tracks": [ { "path": "Arm", "property": "position.y", "keys": [[0, 0], [0.5, 1], [1, 0]] } ] })");
        Write(
            "Clips/Left",
            R"({ "length": 1, "loop": true, "tracks": [ { "path": "Arm", "property": "scale.x", "keys": [[0, -1]] } ] })");
        Write(
            "Clips/Right",
            R"({ "length": 1, "loop": true, "tracks": [ { "path": "Arm", "property": "scale.x", "keys": [[0, 1]] } ] })");
        Write(
            "Clips/Poof",
            R"({ "length": 1, "events": [ { "time": 0.1, "operation": "Vanish" }, { "time": 0.2, "operation": "Hit" } ] })");
        // Walk has no clip of its own but picks one by "Dir". No transition leads to it, so tests
        // enter it with Play, and the only way out is the "*" transition to Poof.
        Write("Animators/Puppet", R"({
            "parameters": { "Attack": false, "Dir": 0.0, "Speed": 1.0, "Poof": false },
            "start": "Idle",
            "states": [ { "name": "Idle", "clip": "Clips/Idle", "speedParameter": "Speed" },
                        { "name": "Swing", "clip": "Clips/Swing" },
                        { "name": "Walk", "choose": { "parameter": "Dir", "clips": [[0, "Clips/Left"], [1, "Clips/Right"]] } },
                        { "name": "Poof", "clip": "Clips/Poof" } ],
            "transitions": [ { "from": "Idle", "to": "Swing", "when": [["Attack", "==", true]] },
                             { "from": "Swing", "to": "Idle", "atEnd": true },
                             { "from": "*", "to": "Poof", "when": [["Poof", "==", true]] } ] })");
        resources_ = std::make_unique<Resources>(root_);
        AddAnimationResources(*resources_, registry_);
        world_.Install<AnimationSystem>(world_, registry_);
        Object& object = world_.CreateInactive("Puppet");
        world_.CreateObject("Arm", &object);
        puppet_ = &object.Add<CPuppet>();
        animator_ = &object.Add<Animator>();
        animator_->SetController(resources_->Load<AnimatorController>("animator", "Animators/Puppet"));
        object_ = &object;
    }
    void Write(const std::string& path, const std::string& text) {
        const auto file = root_ / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    void Run(double seconds, double frame = 1.0 / 60) {
        // Adding up 1/60 sixty times may end a hair below 1. The small margin keeps that rounding
        // from adding a 61st tick.
        for (double t = 0; t < seconds - 1e-9; t += frame)
            world_.Tick(frame);
    }
    Object& Arm() { return *object_->Find("Arm"); }

    scratch::Folder scratch_{"furybound-anim"};
    // Refers into scratch_, so it has to be declared after it: members are built in the order they
    // are declared.
    const std::filesystem::path& root_ = scratch_.Path();
    ComponentRegistry registry_;
    World world_;
    std::unique_ptr<Resources> resources_;
    Object* object_ = nullptr;
    CPuppet* puppet_ = nullptr;
    Animator* animator_ = nullptr;
};

TEST_F(AnimationTest, EventsFireOnceAPassAtZeroAtTheEndAndAcrossALongFrame) {
    object_->SetActive(true);
    EXPECT_EQ(animator_->StateName(), "Idle");
    animator_->SetBool("Attack", true);
    world_.Tick(1.0 / 60);
    EXPECT_EQ(animator_->StateName(), "Swing");
    EXPECT_EQ(puppet_->log, (std::vector<std::string>{"mark0"})) << "an event at time 0 fires on entering";
    // Swing returns to Idle at its end, and Idle goes to Swing while Attack is true. Left set, the
    // parameter would start a second swing and log "mark0" again.
    animator_->SetBool("Attack", false);
    world_.Tick(0.1);  // one long frame runs past 0.2 s and the end
    world_.Tick(0.1);
    world_.Tick(0.1);
    world_.Tick(0.1);
    world_.Tick(0.1);
    EXPECT_EQ(puppet_->log, (std::vector<std::string>{"mark0", "hit", "mark5"}));
    EXPECT_EQ(animator_->StateName(), "Idle") << "the swing leaves at its end";
}

TEST_F(AnimationTest, LoopingEventsFireEveryPassAndSpeedComesFromAParameter) {
    object_->SetActive(true);
    // Idle lasts 1 second with its event in the middle, so 3 seconds pass it at 0.5, 1.5 and 2.5.
    // At double speed the next second covers 2 seconds of the clip and adds two more, making 5.
    Run(3.0);
    EXPECT_EQ(std::count(puppet_->log.begin(), puppet_->log.end(), "hit"), 3);
    animator_->SetFloat("Speed", 2.0f);
    Run(1.0);
    EXPECT_EQ(std::count(puppet_->log.begin(), puppet_->log.end(), "hit"), 5);
}

TEST_F(AnimationTest, DeactivationResetsParametersStateAndKeyedProperties) {
    // Set before activation, so 7 is the value the animator finds and has to give back. Swing
    // turns the Arm from 0 towards 90, so after 0.2 seconds it is well away from it.
    Arm().SetLocalRotation(7.0f);
    object_->SetActive(true);
    animator_->SetBool("Attack", true);
    Run(0.2);
    EXPECT_NE(Arm().LocalRotation(), 7.0f);
    EXPECT_NE(puppet_->color, glm::vec4(1, 1, 1, 1));
    object_->SetActive(false);
    EXPECT_FLOAT_EQ(Arm().LocalRotation(), 7.0f) << "the code's value comes back";
    EXPECT_EQ(puppet_->color, glm::vec4(1, 1, 1, 1));
    EXPECT_FALSE(animator_->GetBool("Attack"));
    animator_->SetBool("Attack", true);
    EXPECT_FALSE(animator_->GetBool("Attack")) << "writes while hidden are dropped";
    object_->SetActive(true);
    EXPECT_EQ(animator_->StateName(), "Idle");
}

TEST_F(AnimationTest, WritesFromAnEnableHookHold) {
    // The write happens while the object is still being switched on. It must survive the
    // animator's own start, and then the first tick already leaves Idle.
    puppet_->onEnable = [](Animator& animator) { animator.SetBool("Attack", true); };
    object_->SetActive(true);
    world_.Tick(1.0 / 60);
    EXPECT_EQ(animator_->StateName(), "Swing");
}

TEST_F(AnimationTest, ClipChosenByParameterAndAnyStateTransition) {
    object_->SetActive(true);
    animator_->Play("Walk");
    // The clip whose number is closer to the parameter is taken: 0.9 gives the one at 1 (Right,
    // scale 1), 0.1 the one at 0 (Left, scale -1).
    animator_->SetFloat("Dir", 0.9f);
    world_.Tick(1.0 / 60);
    EXPECT_FLOAT_EQ(Arm().LocalScale().x, 1.0f);
    animator_->SetFloat("Dir", 0.1f);
    world_.Tick(1.0 / 60);
    EXPECT_FLOAT_EQ(Arm().LocalScale().x, -1.0f);
    animator_->SetBool("Poof", true);
    world_.Tick(1.0 / 60);
    EXPECT_EQ(animator_->StateName(), "Poof");
    Run(0.05);
    EXPECT_EQ(animator_->StateName(), "Poof") << "an any-state transition does not restart the state it is in";
    // Poof stays true throughout, so restarting on each tick would keep the time near 0. The 0.05
    // seconds also stop short of the event at 0.1 that hides the object.
    EXPECT_GT(animator_->NormalizedTime(), 0.05f);
}

TEST_F(AnimationTest, AnEventThatHidesItsObjectEndsThePass) {
    object_->SetActive(true);
    animator_->SetBool("Poof", true);
    // Half a second would reach the "Hit" at 0.2 as well, had the object not gone off at 0.1.
    Run(0.5);
    EXPECT_FALSE(object_->ActiveSelf());
    EXPECT_EQ(puppet_->log, (std::vector<std::string>{"vanish"})) << "no event fires after the clip was left";
}

TEST_F(AnimationTest, UnscaledAnimatorsRunWhilePlayIsPaused) {
    object_->SetActive(true);
    world_.GetTime().SetScale(0.0f);
    // With the time scale at 0 a second of ticks brings the clip no further. Once unscaled, the
    // next second passes the event at 0.5 exactly once.
    Run(1.0);
    EXPECT_TRUE(puppet_->log.empty());
    animator_->unscaled = true;
    Run(1.0);
    EXPECT_EQ(puppet_->log.size(), 1u);
}

TEST_F(AnimationTest, BrokenFilesNameTheFileAndPlace) {
    Write("Clips/Bad",
          R"({ "length": 1, "tracks": [ { "component": "CPuppet", "property": "colour", "keys": [[0, 1]] } ] })");
    Write(
        "Animators/Bad",
        R"({ "states": [ { "name": "A", "clip": "Clips/Nope" } ], "transitions": [ { "from": "A", "to": "B", "atEnd": true } ] })");
    // Captures the log from here on, so it must exist before the loads. A failed load returns null
    // and reports the file and the place inside it. The second file has two mistakes, a clip that
    // does not exist and a transition to an undefined state, and both are reported by the same
    // load.
    engine::log::Capture capture;
    EXPECT_EQ(resources_->Load<Clip>("clip", "Clips/Bad"), nullptr);
    EXPECT_TRUE(capture.Contains("Clips/Bad.json: /tracks/0/property: CPuppet has no animated property \"colour\""));
    EXPECT_EQ(resources_->Load<AnimatorController>("animator", "Animators/Bad"), nullptr);
    EXPECT_TRUE(capture.Contains("Animators/Bad.json: /states/0/clip: no clip \"Clips/Nope\""));
    EXPECT_TRUE(capture.Contains("Animators/Bad.json: /transitions/0"));
}

}  // namespace
