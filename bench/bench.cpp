// furybound-bench: measures a synthetic busy room, then the real game, and prints one "name value" line a figure.
// `furybound-bench run` measures only the chapter run; `furybound-bench run-gl` plays it drawn by GL at
// 720 x 1280 for the memory figures.
//
// The room holds 30 animated figures that find paths round rocks, 200 moving triggers, 2000 particles and
// 40 labels. stress_cpu_p99_ms is all the work of a frame but the rasterising, at the 99th percentile;
// steady_allocations counts heap allocations over frames that spawn nothing. The bag and run figures come
// from the real game (bag_bench.cpp, run_bench.cpp).

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "allocation_counter.h"
#include "bag_bench.h"
#include "engine/animation/animator.h"
#include "engine/assets/resources.h"
#include "engine/log.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/tilemap_collider.h"
#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/particle_renderer.h"
#include "engine/render/recording_device.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "engine/tilemap/tilemap.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_renderer.h"
#include "engine/ui/ui_system.h"
#include "percentile.h"
#include "run_bench.h"
#include "scratch_folder.h"

namespace {

using namespace engine;

// The room's size in cells. Only the floor, the walls, the rocks and the walkers' goals follow
// these two; the starting places of the figures, the hazards' centres, the sparks and the camera
// are literals chosen for 20 by 30, so a new size means changing those too.
constexpr int kWidth = 20;
constexpr int kHeight = 30;

/// Walks to a new random point of the room every few seconds and asks for a path ten times a second.
class BenchWalker : public Component {
public:
    // Never returns. It waits before its first pass, and looks the agent and the animator up again
    // on each pass, so a figure without one of them just skips that part.
    Routine Walk() {
        for (;;) {
            co_await Seconds(0.1);
            if (NavAgent* agent = GetObject().Get<NavAgent>()) {
                // Starting from 0, the first pass counts down to -1 and picks a goal at once;
                // after that 30 passes of 0.1 s go by between goals, about 3 s.
                if (--untilNewGoal_ <= 0) {
                    // The margin of 1.5 keeps goals off the ring of walls: x from 1.5 to 18.5, y
                    // from 1.5 to 28.5.
                    goal_ = {GetWorld().GetRandom().Range(1.5f, kWidth - 1.5f),
                             GetWorld().GetRandom().Range(1.5f, kHeight - 1.5f)};
                    untilNewGoal_ = 30;
                }
                // Asked again on every pass even when the goal has not moved, which keeps the load
                // of path requests steady between new goals.
                agent->SetDestination(goal_);
                if (Animator* animator = GetObject().Get<Animator>()) {
                    // The name must match the parameter in Animators/Walker.json, whose two
                    // transitions switch between Idle and Walk on it.
                    animator->SetBool("Move", agent->HasPath());
                }
            }
        }
    }

private:
    // Build enables a figure only after adding all its components, so the routine starts on a
    // complete figure.
    void OnEnable() override { StartRoutine(Walk()); }
    glm::vec2 goal_{10.0f, 15.0f};
    int untilNewGoal_ = 0;
};

/// Moves its object round a circle by writing the transform, as pooled hazards and effects do.
class BenchOrbit : public Component {
public:
    glm::vec2 centre{0.0f};
    float radius = 1.0f;
    // Radians per second of world time, since the angle goes straight into cos and sin.
    float speed = 1.0f;
    float angle = 0.0f;

private:
    // The place is worked out afresh from the centre and the angle, not added to the last
    // position, so rounding does not make the circle drift.
    void OnFrame() override {
        angle += speed * GetWorld().GetTime().Delta();
        GetObject().SetPosition({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), 0.0f});
    }
};

// Replaces a file that is already there. The stream is a temporary, so the text is flushed and the
// file closed by the end of the statement, before anything loads it.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// The order of the members matters: the world is handed references to the registry and the device,
// so both are declared before it and destroyed after it. `data` has to be set before Build, and
// Build has to run before FrameMilliseconds.
struct Bench {
    scratch::Folder folder{"furybound-bench"};
    std::filesystem::path data;
    ComponentRegistry registry;
    RecordingDevice device;
    World world{42};
    std::unique_ptr<Resources> resources;
    // Points at the renderer installed in the world, which owns it; null until Build.
    Renderer* renderer = nullptr;

    void Build() {
        registry.Register<Animator>("Animator");
        registry.Register<BenchWalker>("BenchWalker");
        // A track's path names a child of the animated figure, so "Body" and "Tail" here must
        // match the objects created under each walker below.
        WriteFile(folder / "Clips/Walk.json", R"({ "length": 0.5, "loop": true, "tracks": [
            { "path": "Body", "property": "position.y", "keys": [[0, 0], [0.25, 0.08], [0.5, 0]] },
            { "path": "Body", "property": "rotation", "keys": [[0, -4], [0.25, 4], [0.5, -4]] },
            { "path": "Tail", "property": "rotation", "keys": [[0, -15], [0.25, 15], [0.5, -15]] } ] })");
        WriteFile(folder / "Clips/Idle.json", R"({ "length": 1, "loop": true, "tracks": [
            { "path": "Body", "property": "scale.y", "keys": [[0, 1], [0.5, 1.03], [1, 1]] } ] })");
        WriteFile(folder / "Animators/Walker.json", R"({ "parameters": { "Move": false }, "start": "Idle",
            "states": [ { "name": "Idle", "clip": "Clips/Idle" }, { "name": "Walk", "clip": "Clips/Walk" } ],
            "transitions": [ { "from": "Idle", "to": "Walk", "when": [["Move", "==", true]] },
                             { "from": "Walk", "to": "Idle", "when": [["Move", "==", false]] } ] })");
        resources = std::make_unique<Resources>(data);
        // The clips and the controller exist only in the scratch folder, so without this overlay
        // the controller's Load below would not find them under `data`.
        resources->AddOverlay(folder.Path(), {".json"});
        AddAnimationResources(*resources, registry);

        auto& physics = world.Install<PhysicsWorld>(world);
        auto& navigation = world.Install<Navigation>(world);
        world.Install<TweenSystem>(world);
        world.Install<AnimationSystem>(world, registry);
        world.Install<ParticleSystemManager>(world);
        renderer = &world.Install<Renderer>(world, device);
        renderer->SetScreenSize(720, 1280);
        // Comes after the renderer is installed, as it takes the renderer's shared layers, and
        // before the first sprite is loaded.
        RegisterRenderResources(*resources, device, renderer->SharedLayers());
        // Both the file names under Sprites/Enemy/wolf/ and the sorting order: the position in the
        // list becomes the order, from tail at 0 to head at 6.
        const char* pieces[] = {"tail",          "leg-back-far",   "leg-front-far", "body",
                                "leg-back-near", "leg-front-near", "head"};
        world.Install<UiSystem>(world, &registry);
        world.Install<TextRenderer>(device, data / "Fonts");
        const int walkers = physics.Layers().Define("Enemy");
        const int hazards = physics.Layers().Define("EnemyAtkObject");

        // The room: a floor, walls round it and rocks scattered inside.
        Object& room = world.CreateObject("Room");
        auto& floor = world.CreateObject("Floor", &room).Add<Tilemap>();
        // Kept inactive until every cell is set, so the collider is enabled on the finished map.
        Object& obstacleObject = world.CreateInactive("Obstacles", &room);
        auto& obstacles = obstacleObject.Add<Tilemap>();
        obstacleObject.Add<TilemapCollider>();
        for (int x = 0; x < kWidth; ++x) {
            for (int y = 0; y < kHeight; ++y) {
                floor.Set({x, y}, 1);
                const bool wall = x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1;
                // A fixed scatter, the same in every run: cell (3, 9) gives 21 + 117 = 138 = 6 *
                // 23 and is a rock. Within a column rocks are 23 rows apart, so each has one or
                // two at most. The first columns and rows stay free of them.
                const bool rock = (x * 7 + y * 13) % 23 == 0 && x > 2 && y > 2;
                if (wall || rock) {
                    obstacles.Set({x, y}, 2);
                }
            }
        }
        obstacleObject.SetActive(true);
        // Needs both maps filled, so it follows the loops above.
        navigation.Build({&floor, {&obstacles}});

        auto controller = resources->Load<AnimatorController>("animator", "Animators/Walker");
        // Five rows of six: figure 29 starts at x = 2.5 + 5 * 3 = 17.5 and y = 2.5 + 4 * 5 = 22.5.
        for (int i = 0; i < 30; ++i) {
            Object& figure = world.CreateInactive("Walker");
            figure.SetLayer(walkers);
            figure.SetPosition(
                {2.5f + static_cast<float>(i % 6) * 3.0f, 2.5f + static_cast<float>(i / 6) * 5.0f, 0.0f});
            figure.Add<SortingGroup>();
            Object& drawn = world.CreateObject("Body", &figure);
            int order = 0;
            for (const char* piece : pieces) {
                Object& part = world.CreateObject(piece, &drawn);
                auto& sprite = part.Add<SpriteRenderer>();
                sprite.SetSprite(resources->Load<Sprite>("sprite", std::string("Sprites/Enemy/wolf/") + piece));
                sprite.SetSortingOrder(order++);
            }
            // Gives the Walk clip's "Tail" track an object to turn. It has no sprite; the tail
            // that is drawn is the "tail" piece under Body.
            world.CreateObject("Tail", &figure);
            figure.Add<Body>();
            figure.Add<CircleCollider>().SetRadius(0.35f);
            figure.Add<NavAgent>();
            figure.Add<Animator>().SetController(controller);
            figure.Add<BenchWalker>();
            figure.SetActive(true);
        }
        for (int i = 0; i < 200; ++i) {
            Object& hazard = world.CreateInactive("Hazard");
            hazard.SetLayer(hazards);
            auto& collider = hazard.Add<CircleCollider>();
            collider.SetTrigger(true);
            collider.SetRadius(0.3f);
            // Half the triggers get a kinematic body and half are a bare collider, so both kinds
            // of moving trigger are measured.
            if (i % 2 == 0) {
                hazard.Add<Body>().SetType(BodyType::Kinematic);
            }
            auto& orbit = hazard.Add<BenchOrbit>();
            // Sixteen columns, with the row going up by one every 8 hazards: hazard 199 circles (2
            // + 7, 2 + 24) = (9, 26). Radii run from 0.5 to 1.7 and speeds from 1.0 to 2.2, so
            // neighbours fall out of step.
            orbit.centre = {2.0f + static_cast<float>(i % 16), 2.0f + static_cast<float>(i / 8)};
            orbit.radius = 0.5f + static_cast<float>(i % 5) * 0.3f;
            orbit.speed = 1.0f + static_cast<float>(i % 7) * 0.2f;
            hazard.SetActive(true);
        }
        // The camera, and 40 labels on a screen canvas: damage numbers, counters, names.
        Object& cameraObject = world.CreateObject("Main Camera");
        cameraObject.SetPosition({10.0f, 15.0f, -10.0f});
        cameraObject.Add<Camera>();
        Object& canvasObject = world.CreateInactive("Canvas");
        canvasObject.Add<RectTransform>();
        canvasObject.Add<Canvas>().SetCamera("Main Camera");
        for (int i = 0; i < 40; ++i) {
            Object& labelObject = world.CreateObject("Label", &canvasObject);
            auto& rect = labelObject.Add<RectTransform>();
            rect.SetSizeDelta({300.0f, 60.0f});
            // Two columns 320 apart and twenty rows 60 apart, from -600 to 540, so labels of 300
            // by 60 do not overlap.
            rect.SetAnchoredPosition(
                {static_cast<float>(i % 2) * 320.0f - 160.0f, static_cast<float>(i / 2) * 60.0f - 600.0f});
            auto& label = labelObject.Add<Label>();
            // Korean, Latin and Thai in turn, so that text in several scripts is drawn in the same
            // frame.
            label.SetText(i % 3 == 0 ? "골드 1,240 ▲" : i % 3 == 1 ? "Wolf 225!!" : "หมาป่า 640");
        }
        canvasObject.SetActive(true);
        for (int i = 0; i < 20; ++i) {
            Object& sparks = world.CreateInactive("Sparks");
            sparks.SetPosition(
                {2.0f + static_cast<float>(i % 5) * 4.0f, 3.0f + static_cast<float>(i / 5) * 6.0f, 0.0f});
            auto& system = sparks.Add<ParticleSystem>();
            system.loop = true;
            system.prewarm = true;
            // A rate of 100 a second with a lifetime of exactly 1 s holds about 100 particles
            // alive, which is also the cap; twenty systems make the 2000. Prewarming spares them
            // the second of filling up.
            system.maxParticles = 100;
            system.rate = 100.0f;
            system.startLifetime = {1.0f, 1.0f};
            system.startSpeed = {0.5f, 1.5f};
            sparks.Add<ParticleRenderer>().sprite = resources->Load<Sprite>("sprite", "Sprites/FX/spark");
            sparks.SetActive(true);
        }
    }

    /// All the work of a frame but the rasterising: the simulation, then the drawing sent to a recording device.
    double FrameMilliseconds() {
        const auto start = std::chrono::steady_clock::now();
        // A fixed step, whatever the wall clock says, so a slow machine simulates the same game
        // time per frame as a fast one.
        world.Tick(1.0 / 60);
        renderer->Render();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
};

}  // namespace

// Exits with 0 when all figures were measured, 1 when a measurement of the real game failed and 2
// for an unknown argument.
int main(int argc, char** argv) {
    engine::log::SetConsoleLevel(engine::LogLevel::Warning);
    Bench bench;
    std::error_code error;
    // With the error code a path that cannot be resolved gives an empty result instead of an
    // exception, and `data` is then looked for in the working directory.
    const auto program = std::filesystem::weakly_canonical(argv[0], error);
    bench.data = program.parent_path() / "data";
    const std::string_view only = argc > 1 ? argv[1] : "";
    // Returns before Build, so the synthetic room adds neither work nor memory to the run's
    // figures.
    if (only == "run" || only == "run-gl") {
        return bench::MeasureRun(bench.data, only == "run" ? bench::RunDrawing::Recorded : bench::RunDrawing::Gl) ? 0
                                                                                                                  : 1;
    }
    if (!only.empty()) {
        std::fprintf(stderr, "use: furybound-bench [run|run-gl]\n");
        return 2;
    }
    bench.Build();
    for (int i = 0; i < 120; ++i) {
        bench.FrameMilliseconds();  // Warm up: pools, paths and caches fill.
    }
    std::vector<double> frames;
    // 20 s of game time. Of 1200 values the 99th percentile is the one at index 1187 (0.99 * 1199
    // + 0.5, cut down), so 12 frames rank above it.
    for (int i = 0; i < 1200; ++i) {
        frames.push_back(bench.FrameMilliseconds());
    }
    std::size_t particles = 0;
    std::vector<engine::ParticleSystem*> systems;
    bench.world.FindAll(systems);
    for (auto* system : systems) {
        particles += static_cast<std::size_t>(system->ParticleCount());
    }
    // The counter covers the whole program and only the difference counts. The loop below drops
    // its times, because a growing vector would add allocations of its own.
    const std::uint64_t before = bench::Allocations();
    for (int i = 0; i < 60; ++i) {
        bench.FrameMilliseconds();
    }
    const std::uint64_t steady = bench::Allocations() - before;

    std::printf("stress_cpu_p50_ms %.3f\n", bench::Percentile(frames, 0.5));
    std::printf("stress_cpu_p99_ms %.3f\n", bench::Percentile(frames, 0.99));
    std::printf("stress_particles %zu\n", particles);
    std::printf("stress_draw_calls %d\n", bench.renderer->Stats().drawCalls);
    std::printf("stress_quads %d\n", bench.renderer->Stats().quads);
    std::printf("steady_allocations %llu\n", static_cast<unsigned long long>(steady));
    // When the bag fails, the run is not measured either, and the exit code is 1; the stress
    // figures are already printed by then.
    const bool bag = bench::MeasureBag(bench.data);
    return bag && bench::MeasureRun(bench.data, bench::RunDrawing::Recorded) ? 0 : 1;
}
