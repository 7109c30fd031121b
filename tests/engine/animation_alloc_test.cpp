// Animators allocate nothing from frame to frame: looping clips that key children and a component's
// colour, events that call operations, and states changed by parameters over and over.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "allocation_count.h"
#include "engine/animation/animator.h"
#include "engine/assets/resources.h"
#include "scratch_folder.h"

using fury_test::kCountsAllocations;

using namespace engine;

namespace {

// The component that the clips drive. Its operations only add to whole numbers, so the calls
// themselves allocate nothing and cannot spoil the count.
class CStepper : public Component {
public:
    // The clip files refer to these names as text: the colour track uses "color", the events
    // "Step" and "Land". Renaming one here means changing the JSON below as well.
    static void Describe(Schema<CStepper>& schema) {
        schema.Property("color", &CStepper::Color, &CStepper::SetColor);
        schema.Operation("Step", &CStepper::Step);
        schema.Operation("Land", &CStepper::Land);
    }
    glm::vec4 Color() const { return color; }
    void SetColor(glm::vec4 c) { color = c; }
    void Step() { steps++; }
    void Land(int weight) { landed += weight; }

    glm::vec4 color{1.0f};
    int steps = 0;
    int landed = 0;
};

// The stream is a temporary, so the file is flushed and closed by the end of the statement and can
// be loaded right after.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(AnimationAllocations, ClipsEventsAndStateChangesAllocateNothing) {
    if (!kCountsAllocations) {
        GTEST_SKIP() << "allocations are not counted under the sanitizers";
    }
    const scratch::Folder scratch("furybound-anim-alloc");
    const std::filesystem::path& folder = scratch.Path();
    Write(folder / "Clips/Run.json", R"({ "length": 0.4, "loop": true,
        "events": [ { "time": 0, "operation": "Step" }, { "time": 0.2, "operation": "Land", "argument": 2 } ],
        "tracks": [ { "path": "Leg", "property": "rotation", "keys": [[0, -20], [0.2, 20], [0.4, -20]] },
                    { "path": "Leg/Foot", "property": "position", "keys": [[0, [0, 0]], [0.2, [0, 0.1]], [0.4, [0, 0]]] },
                    { "component": "CStepper", "property": "color", "keys": [[0, [1, 0, 0, 1]], [0.4, [1, 1, 1, 1]]] } ] })");
    Write(folder / "Clips/Rest.json",
          R"({ "length": 1, "loop": true, "events": [ { "time": 0.5, "operation": "Step" } ],
        "tracks": [ { "path": "Leg", "property": "scale.y", "keys": [[0, 1], [0.5, 1.1], [1, 1]] } ] })");
    Write(folder / "Animators/Runner.json", R"({ "parameters": { "Run": false, "Pace": 1.0 }, "start": "Rest",
        "states": [ { "name": "Rest", "clip": "Clips/Rest" }, { "name": "Run", "clip": "Clips/Run", "speedParameter": "Pace" } ],
        "transitions": [ { "from": "Rest", "to": "Run", "when": [["Run", "==", true]] },
                         { "from": "Run", "to": "Rest", "when": [["Run", "==", false]] } ] })");
    ComponentRegistry registry;
    registry.Register<CStepper>("CStepper");
    registry.Register<Animator>("Animator");
    Resources resources(folder);
    AddAnimationResources(resources, registry);
    World world;
    world.Install<AnimationSystem>(world, registry);
    auto controller = resources.Load<AnimatorController>("animator", "Animators/Runner");
    ASSERT_TRUE(controller);
    std::vector<Animator*> animators;
    std::vector<CStepper*> steppers;
    for (int i = 0; i < 10; ++i) {
        Object& runner = world.CreateInactive("Runner");
        // The Foot hangs under the Leg, matching the track path "Leg/Foot". Children, components
        // and controller are all in place before the runner is switched on.
        world.CreateObject("Foot", &world.CreateObject("Leg", &runner));
        steppers.push_back(&runner.Add<CStepper>());
        animators.push_back(&runner.Add<Animator>());
        animators.back()->SetController(controller);
        runner.SetActive(true);
    }

    int frame = 0;
    const auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i, ++frame) {
            for (std::size_t k = 0; k < animators.size(); ++k) {
                // Runner 0 rests for frames 0 to 19, runs from 20 to 59 and rests again from 60.
                // The others are shifted by 20 frames each, so changes of state keep happening
                // throughout the run.
                animators[k]->SetBool("Run", (frame / 20 + static_cast<int>(k)) % 3 != 0);
                // Pace steps from 1.0 to 1.6 and back over seven frames, so the parameter is
                // written with a new value each time.
                animators[k]->SetFloat("Pace", 1.0f + 0.1f * static_cast<float>(frame % 7));
            }
            world.Tick(1.0 / 60);
        }
    };
    // `frame` lives outside the lambda, so the measured run carries on from frame 120 and does not
    // start the pattern over.
    run(120);  // Both states played once: every track has its binding.
    const int stepsBefore = steppers[0]->steps;
    const long before = fury_test::Allocations();
    run(300);
    EXPECT_EQ(fury_test::Allocations() - before, 0);
    // A count of zero would also come from animators that stood still. These two show that events
    // were called during the run, one of them with its argument.
    EXPECT_GT(steppers[0]->steps, stepsBefore);
    EXPECT_GT(steppers[0]->landed, 0);
}

}  // namespace
