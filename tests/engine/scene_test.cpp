/*
 * Drives the object world from outside and checks what its components saw. Tests that need a world
 * build their own, add components, show, hide or destroy objects, and move time on with Tick in
 * steps they choose. Recorder writes its hooks into a journal that is compared with the expected
 * order; Waiter does the same for the steps of its routines. Hooks also run while a world shuts
 * down, so whatever they write to is declared before the world. The last tests cover scene fades,
 * allocations and frames in which time stands still.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_fader.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

// Records its hooks into a shared journal, and runs an optional action from any of them.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>* journal, std::string tag = "") : journal_(journal), tag_(tag) {}
    // Each action runs after its hook's own note, so whatever it sets off is journalled behind it.
    // An unset action is skipped, because calling an empty std::function throws.
    std::function<void(Recorder&)> onEnable, onDisable, onCreate, onFrame;

private:
    void Note(const char* what) { journal_->push_back(tag_ + what); }
    void OnCreate() override {
        Note("create");
        if (onCreate)
            onCreate(*this);
    }
    void OnEnable() override {
        Note("enable");
        if (onEnable)
            onEnable(*this);
    }
    void OnStart() override { Note("start"); }
    // Writes no note, unlike the other hooks, so the expected journals do not depend on how many
    // frames were ticked.
    void OnFrame() override {
        if (onFrame)
            onFrame(*this);
    }
    void OnDisable() override {
        Note("disable");
        if (onDisable)
            onDisable(*this);
    }
    void OnDestroy() override { Note("destroy"); }

    // Not owned. OnDisable and OnDestroy write to it as well, so it must live until the component
    // is gone.
    std::vector<std::string>* journal_;
    std::string tag_;
};

TEST(Handles, ReadEmptyOnceTheTargetIsDestroyed) {
    std::vector<std::string> journal;
    World world;
    Object& object = world.CreateObject("Thing");
    object.Add<Recorder>(&journal);
    Handle<Object> objectHandle(&object);
    Handle<Component> componentHandle(object.Get<Component>());
    ASSERT_TRUE(objectHandle);
    ASSERT_TRUE(componentHandle);
    object.Destroy();
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(componentHandle);
    // Both handles already read empty before this tick: Destroy takes effect for them at once.
    world.Tick(0.016);
    // A new object reusing the slot does not revive the old handle.
    world.CreateObject("Other");
    EXPECT_FALSE(objectHandle);
}

TEST(Activation, CreatesThenEnablesParentBeforeChildrenInOrder) {
    std::vector<std::string> journal;  // Outlives the world, whose shutdown still writes to it.
    World world;
    // The root starts hidden, so A and B, though not hidden themselves, wake nothing when their
    // recorders are added. Showing the root then creates the whole tree before it enables any of
    // it, so an enable hook can count on its children having been created.
    Object& root = world.CreateInactive("Root");
    root.Add<Recorder>(&journal, "root.");
    Object& a = world.CreateObject("A", &root);
    a.Add<Recorder>(&journal, "a.");
    Object& b = world.CreateObject("B", &root);
    b.Add<Recorder>(&journal, "b.");
    EXPECT_TRUE(journal.empty());
    root.SetActive(true);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"root.create", "a.create", "b.create", "root.enable", "a.enable", "b.enable"}));
    journal.clear();
    root.SetActive(true);  // The present state runs nothing.
    EXPECT_TRUE(journal.empty());
    // Showing an object does not run OnStart; that waits for the next tick.
    world.Tick(0.016);
    EXPECT_EQ(journal, (std::vector<std::string>{"root.start", "a.start", "b.start"}));
}

TEST(Activation, HidingInsideADisableHookRunsNoSecondHookAndReadsInactive) {
    std::vector<std::string> journal;  // Outlives the world, whose shutdown still writes to it.
    World world;
    Object& object = world.CreateObject("Effect");
    auto& recorder = object.Add<Recorder>(&journal);
    bool seenInactive = false;
    recorder.onDisable = [&](Recorder& self) {
        // The object's state changes before the hook runs. The hook therefore reads it as
        // inactive, and its own SetActive(false) asks for the present state and sets off nothing.
        seenInactive = !self.GetObject().ActiveInHierarchy();
        self.GetObject().SetActive(false);
    };
    object.SetActive(false);
    EXPECT_TRUE(seenInactive);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "disable"), 1);
}

TEST(Activation, HooksMayReparentAndCreateObjectsWhileTheWorldIterates) {
    std::vector<std::string> journal;  // Outlives the world, whose shutdown still writes to it.
    World world;
    Object& pool = world.CreateObject("Pool", nullptr, Lifetime::Surviving);
    std::vector<Object*> spawned;
    for (int i = 0; i < 5; ++i) {
        Object& object = world.CreateObject("Item" + std::to_string(i));
        auto& recorder = object.Add<Recorder>(&journal);
        recorder.onFrame = [&](Recorder& self) {
            // Each frame hook puts its object away and spawns a new one: nothing may be skipped or invalid.
            self.GetObject().SetParent(&pool);
            self.GetObject().SetActive(false);
            spawned.push_back(&world.CreateObject("Spawned"));
        };
    }
    world.Tick(0.016);
    // One for each item: the hidden items run no second frame hook, and the spawned objects carry
    // no Recorder that could spawn more.
    EXPECT_EQ(spawned.size(), 5u);
    EXPECT_EQ(pool.ChildCount(), 5);
    // The items were created without a lifetime of their own choosing and took on the pool's when
    // they were moved under it.
    EXPECT_EQ(pool.Child(0)->GetLifetime(), Lifetime::Surviving);
}

TEST(Activation, DisableHookThatShowsTheObjectAgainLeavesItEnabled) {
    std::vector<std::string> journal;  // Outlives the world, whose shutdown still writes to it.
    World world;
    Object& object = world.CreateObject("Stubborn");
    auto& recorder = object.Add<Recorder>(&journal);
    recorder.onDisable = [](Recorder& self) {
        // Cleared first, so only this hiding is answered and the disable hook run at shutdown does
        // not show the object again.
        self.onDisable = nullptr;
        self.GetObject().SetActive(true);
    };
    object.SetActive(false);
    EXPECT_TRUE(object.ActiveInHierarchy());
    EXPECT_TRUE(recorder.IsLive());
}

TEST(Activation, AComponentAddedWhileHiddenAfterAShowingWakesWhenShownAgain) {
    std::vector<std::string> journal;
    World world;
    Object& object = world.CreateObject("Page");
    object.SetActive(false);
    // The object has been active once already, before it had this component. That earlier showing
    // must not count for the newcomer, which still needs its create hook at the next one.
    auto& recorder = object.Add<Recorder>(&journal);
    EXPECT_TRUE(journal.empty()) << "nothing wakes while hidden";
    object.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"create", "enable"}));
    EXPECT_TRUE(recorder.IsLive());
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"create", "enable", "disable", "enable"})) << "created once";
}

TEST(Lookups, FindByNamePathAndIndexIncludingInactive) {
    World world;
    Object& root = world.CreateObject("Popup");
    Object& frame = world.CreateObject("Frame", &root);
    Object& button = world.CreateObject("Close", &frame);
    // Hiding the frame also takes Close out of FindActive, though Close itself was never hidden.
    // Find with a path from the root still reaches it.
    frame.SetActive(false);
    EXPECT_EQ(root.Find("Frame/Close"), &button);
    EXPECT_EQ(root.Child(0), &frame);
    EXPECT_EQ(world.FindActive("Close"), nullptr);
    frame.SetActive(true);
    EXPECT_EQ(world.FindActive("Close"), &button);
    EXPECT_EQ(root.Find("Frame/Missing"), nullptr);
}

TEST(Transforms, MirroredParentMirrorsChildrenAndWorldRotationReadsMirroredThenTurned) {
    World world;
    Object& parent = world.CreateObject("Enemy");
    Object& child = world.CreateObject("Weapon", &parent);
    child.SetLocalPosition({1.0f, 0.5f, 2.0f});
    child.SetLocalRotation(30.0f);
    parent.SetLocalScale({-1.0f, 1.0f, 1.0f});
    parent.SetPosition({10.0f, 0.0f, 0.0f});
    // The child's local x of 1 is mirrored to -1 and added to the parent's 10, which gives 9.
    EXPECT_FLOAT_EQ(child.Position().x, 9.0f);
    EXPECT_FLOAT_EQ(child.Position().y, 0.5f);
    EXPECT_FLOAT_EQ(child.Position().z, 2.0f);
    EXPECT_LT(child.LossyScale().x, 0.0f);
    child.SetRotation(90.0f);
    EXPECT_NEAR(child.Rotation(), 90.0f, 1e-4f);
    // Mirrored, then turned by 90: the child's own x axis points down the screen.
    const glm::vec3 tip = child.TransformPoint({1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(tip.x - child.Position().x, 0.0f, 1e-5f);
    // The sign tells the two orders apart: (1, 0) mirrored is (-1, 0), and turned by 90 it is (0,
    // -1). Turned first it would be (0, 1), which the mirroring leaves pointing up.
    EXPECT_NEAR(tip.y - child.Position().y, -1.0f, 1e-5f);
}

TEST(Transforms, ReparentingKeepsWorldPlacementUnlessAskedNot) {
    World world;
    Object& a = world.CreateObject("A");
    a.SetPosition({5, 5, 0});
    a.SetLocalScale({2, 2, 1});
    Object& item = world.CreateObject("Item");
    item.SetPosition({7, 5, 0});
    item.SetParent(&a);
    EXPECT_FLOAT_EQ(item.Position().x, 7.0f);
    // Keeping the world place means solving for the local one: (7 - 5) / 2 = 1. Leaving the parent
    // with false keeps that local 1 instead, so the item jumps to world x 1.
    EXPECT_FLOAT_EQ(item.LocalPosition().x, 1.0f);
    item.SetParent(nullptr, false);
    EXPECT_FLOAT_EQ(item.Position().x, 1.0f);
    EXPECT_EQ(item.GetLifetime(), Lifetime::Scene);
}

class Waiter : public Component {
public:
    std::vector<std::string> log;
    bool flag = false;
    // The log shows how far the routine has come: it stops first on scaled time, then on a
    // condition that the test controls through flag.
    Routine Seconds1() {
        log.push_back("begin");
        co_await Seconds(1.0);
        log.push_back("after 1s");
        co_await Until([this] { return flag; });
        log.push_back("flag");
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame{};
            log.push_back("tick");
        }
    }
    // Hiding the object ends its routines, but code already running cannot be cut off between two
    // waits. So "ran on" is logged, and the wait after it never returns.
    Routine HideSelf() {
        GetObject().SetActive(false);
        log.push_back("ran on");
        co_await NextFrame{};
        log.push_back("never");
    }
};

TEST(Routines, RunToFirstWaitAtOnceAndResumeOnScaledTime) {
    World world;
    auto& waiter = world.CreateObject("W").Add<Waiter>();
    waiter.StartRoutine(waiter.Seconds1());
    EXPECT_EQ(waiter.log, (std::vector<std::string>{"begin"}));
    // Half a second passes here. The 100 ticks at scale 0 add nothing, and the 31 after them bring
    // the total to 61 ticks, just over the second, so rounding in the sum cannot matter.
    for (int i = 0; i < 30; ++i)
        world.Tick(1.0 / 60);
    EXPECT_EQ(waiter.log.size(), 1u);
    world.GetTime().SetScale(0.0f);
    for (int i = 0; i < 100; ++i)
        world.Tick(1.0 / 60);
    EXPECT_EQ(waiter.log.size(), 1u) << "scaled waits freeze at time scale 0";
    world.GetTime().SetScale(1.0f);
    for (int i = 0; i < 31; ++i)
        world.Tick(1.0 / 60);
    EXPECT_EQ(waiter.log.back(), "after 1s");
    waiter.flag = true;
    world.Tick(1.0 / 60);
    EXPECT_EQ(waiter.log.back(), "flag");
}

TEST(Routines, HidingEndsRoutinesForGoodButTheRoutineRunsOnToItsNextWait) {
    World world;
    Object& object = world.CreateObject("W");
    auto& waiter = object.Add<Waiter>();
    waiter.StartRoutine(waiter.HideSelf());
    EXPECT_EQ(waiter.log, (std::vector<std::string>{"ran on"}));
    object.SetActive(true);
    world.Tick(0.016);
    world.Tick(0.016);
    EXPECT_EQ(waiter.log.size(), 1u);
    // The routine is gone rather than paused, which is why showing the object again did not resume
    // it.
    EXPECT_EQ(world.Routines().Count(), 0u);
    // Starting on an inactive object does nothing.
    object.SetActive(false);
    EXPECT_FALSE(waiter.StartRoutine(waiter.Forever()));
}

TEST(Routines, DisablingTheComponentKeepsRoutinesAndStaleStopsDoNothing) {
    World world;
    auto& waiter = world.CreateObject("W").Add<Waiter>();
    RoutineId id = waiter.StartRoutine(waiter.Forever());
    // Disabling only the component leaves its routine running, whereas hiding the object would end
    // it. The one tick below therefore logs one entry.
    waiter.SetEnabled(false);
    world.Tick(0.016);
    EXPECT_EQ(waiter.log.size(), 1u);
    RoutineId stale = id;
    waiter.StopRoutine(id);
    // The copy still names the routine that has just been stopped; stopping it once more must do
    // no harm.
    waiter.StopRoutine(stale);
    world.Tick(0.016);
    EXPECT_EQ(waiter.log.size(), 1u);
}

TEST(DelayedCalls, FireWhileHiddenStackAndDieWithTheObject) {
    World world;
    Object& object = world.CreateObject("Caller");
    auto& waiter = object.Add<Waiter>();
    int fired = 0;
    waiter.Invoke(0.5, [&] { fired++; });
    waiter.Invoke(0.5, [&] { fired++; });
    // Adds 100 rather than 1, so if the cancelled call fired after all, the total would give it
    // away.
    CallId cancelled = waiter.Invoke(0.5, [&] { fired += 100; });
    waiter.CancelInvoke(cancelled);
    object.SetActive(false);
    // 40 ticks are about 0.67 s, past the 0.5 s of the calls. Unlike routines, delayed calls go on
    // while their object is hidden.
    for (int i = 0; i < 40; ++i)
        world.Tick(1.0 / 60);
    EXPECT_EQ(fired, 2);
    waiter.Invoke(0.1, [&] { fired++; });
    object.Destroy();
    for (int i = 0; i < 20; ++i)
        world.Tick(1.0 / 60);
    EXPECT_EQ(fired, 2);
}

TEST(DelayedCalls, ReachADayInDoublePrecision) {
    World world;
    auto& waiter = world.CreateObject("Caller").Add<Waiter>();
    bool fired = false;
    waiter.Invoke(86400.0, [&] { fired = true; });
    // 863999 ticks of 0.1 s make 86399.9 s, just short of the day. A float clock would be far off
    // by then: near 86400 its values lie about 0.0078 apart, so each 0.1 would be added as about
    // 0.1016. The two ticks that follow leave room for rounding.
    for (int i = 0; i < 863999; ++i)
        world.Tick(0.1);
    EXPECT_FALSE(fired);
    world.Tick(0.1);
    world.Tick(0.1);
    EXPECT_TRUE(fired);
}

TEST(Time, PhysicsStepNeverShrinksAndScaleHoldsExactly) {
    Time time;
    time.SetScale(0.001f);
    EXPECT_EQ(time.Scale(), 0.001f);
    int steps = 0;
    // 1200 frames are 20 s, or 0.02 s scaled. If the physics step shrank along with the scale, the
    // same time would hold 1000 steps instead of one.
    for (int i = 0; i < 1200; ++i)
        steps += time.BeginFrame(1.0 / 60);
    EXPECT_EQ(steps, 1) << "20 s of real time at 0.001 is one 0.02 s step";
    Time capped;
    // Without the cap, 5 s would ask for 250 steps in a single frame.
    EXPECT_EQ(capped.BeginFrame(5.0), 5) << "a long frame is capped at 0.1 s";
}

TEST(Shutdown, DisableHooksRunWhileEverythingIsAlive) {
    std::vector<std::string> journal;
    bool managerAliveInDisable = true;
    {
        // The world ends with this block, and its destructor runs the hooks while the journal and
        // the flag outside are still there.
        World world;
        Object& manager = world.CreateObject("Manager", nullptr, Lifetime::Surviving);
        Handle<Object> managerHandle(&manager);
        Object& user = world.CreateObject("User");
        auto& recorder = user.Add<Recorder>(&journal);
        recorder.onDisable = [&](Recorder&) { managerAliveInDisable = managerAliveInDisable && managerHandle; };
    }
    EXPECT_TRUE(managerAliveInDisable);
    // The flag starts out true and would stay so if no hook ran, so this makes sure the shutdown
    // did reach the recorder.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "destroy"), journal.end());
}

}  // namespace

namespace {

TEST(SceneFade, SwapsLateIgnoresASecondRequestAndEnds) {
    World world;
    auto& fader = world.Install<SceneFader>(world);
    std::vector<std::string> loaded;
    double loadedAt = -1;
    world.SetSceneBuilder([&](World& w, const std::string& name) {
        loaded.push_back(name);
        loadedAt = w.GetTime().Real();
        return true;
    });
    EXPECT_TRUE(fader.FadeTo("Lobby", {0, 0, 0, 1}, 1.5f));
    // Asks for a much shorter fade, so if it were accepted "Other" would show up in the list
    // within the four seconds ticked below.
    EXPECT_FALSE(fader.FadeTo("Other", {0, 0, 0, 1}, 0.1f)) << "a second request while fading is ignored";
    EXPECT_TRUE(fader.IsFading());
    world.GetTime().SetScale(0.0f);  // a paused game still changes scene
    for (int i = 0; i < 60 * 4; ++i)
        world.Tick(1.0 / 60);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Lobby"}));
    // The time starts at -1 and is read as the scene is built, so this fails both when nothing
    // loads and when the swap comes at the start of the fade.
    EXPECT_GT(loadedAt, 1.0);
    EXPECT_FALSE(fader.IsFading());
    EXPECT_FLOAT_EQ(fader.Color().a, 0.0f);
}

}  // namespace

#include "allocation_count.h"

namespace {

// Pools show and hide the same objects over and over: once warm, that costs no allocation.
TEST(Activation, ShowingAndHidingAWarmObjectAllocatesNothing) {
    if (!fury_test::kCountsAllocations) {
        GTEST_SKIP() << "allocations are not counted under the sanitizers";
    }
    std::vector<std::string> journal;
    World world;
    Object& effect = world.CreateObject("Effect");
    world.CreateObject("Spark", &effect);
    auto& recorder = effect.Add<Recorder>(&journal);
    // Room for all the notes in advance, as a growing journal would be counted as an allocation of
    // the world's.
    journal.reserve(4096);
    // A disable hook that hides another object shows and hides inside hiding.
    Object& other = world.CreateObject("Other");
    recorder.onDisable = [&other](Recorder&) { other.SetActive(false); };
    recorder.onEnable = [&other](Recorder&) { other.SetActive(true); };
    // The warm-up: these rounds let the world's own lists reach the size they need before counting
    // starts.
    for (int i = 0; i < 4; ++i) {
        effect.SetActive(false);
        effect.SetActive(true);
        world.Tick(1.0 / 60);
    }
    const long before = fury_test::Allocations();
    for (int i = 0; i < 100; ++i) {
        effect.SetActive(false);
        effect.SetActive(true);
    }
    // Ticked before the count is read, so work put off until the next frame is counted too.
    world.Tick(1.0 / 60);
    EXPECT_EQ(fury_test::Allocations() - before, 0);
}

}  // namespace

namespace {

TEST(World, AStillFrameMovesNoClockAndRunsNoHook) {
    engine::World world;
    int frames = 0;
    auto& object = world.CreateObject("Counter");
    struct Counter : engine::Component {
        explicit Counter(int* n) : count(n) {}
        int* count;
        void OnFrame() override { ++*count; }
    };
    object.Add<Counter>(&frames);
    world.Tick(0.1);
    const double scaled = world.GetTime().Scaled();
    const double real = world.GetTime().Real();
    world.TickStill();
    world.TickStill();
    // Only the ordinary tick reached OnFrame. The clocks are compared exactly, as a still frame
    // must add nothing at all to them.
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(world.GetTime().Scaled(), scaled);
    EXPECT_EQ(world.GetTime().Real(), real);
}

}  // namespace
