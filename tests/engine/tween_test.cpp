// How tweens start, land, loop, stop and react to their targets and callbacks.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "tween_fixture.h"

using namespace engine;

namespace {

using tween_test::kFrame;
using Tweens = tween_test::TweenWorld;

// Counts what a tween reports.
struct Journal {
    int starts = 0;
    int updates = 0;
    int completes = 0;
    // Starts outside the 0 to 10 range of the tweens, so -1 at the end proves that nothing was
    // ever written.
    float value = -1.0f;
};

// Hooks all three callbacks to one journal and hands the tween on for more chaining. The journal
// is held by reference, so it must outlive the tween; several tweens may share one and then add to
// the same counts.
Tween Watched(Tween tween, Journal& journal) {
    return tween.OnStart([&journal] { journal.starts++; })
        .OnUpdate([&journal] { journal.updates++; })
        .OnComplete([&journal] { journal.completes++; });
}

// A component that runs a function from its frame hook.
class Ticker : public Component {
public:
    std::function<void()> onFrame;

private:
    void OnFrame() override {
        // Calling an empty std::function throws, and several tests add a Ticker merely as an owner
        // or target, with no function set.
        if (onFrame) {
            onFrame();
        }
    }
};

TEST_F(Tweens, KillingLeavesTheValueAndFiresNothingCompletingLandsAndFiresOnce) {
    enum class Action { Kill, KillAll, Complete, CompleteAll, CompleteTwice, KillThenComplete };
    struct Case {
        const char* name;
        Action action;
        int frame;  // The delay ends at frame 30; the tween runs from there to frame 90.
        // The value after everything has settled. At frame 45 the tween has run 15 of its 60
        // frames, so a kill there leaves 10 * 0.25 = 2.5. A kill in the delay leaves the journal's
        // -1.
        float value;
        // Completing in the delay skips the start: OnStart stays at 0 while OnComplete still
        // fires.
        int starts;
        int completes;
    };
    const Case cases[] = {
        {"kill in the delay", Action::Kill, 10, -1.0f, 0, 0},
        {"kill while running", Action::Kill, 45, 2.5f, 1, 0},
        {"kill all of the target while running", Action::KillAll, 45, 2.5f, 1, 0},
        {"complete in the delay", Action::Complete, 10, 10.0f, 0, 1},
        {"complete while running", Action::Complete, 45, 10.0f, 1, 1},
        {"complete all of the target in the delay", Action::CompleteAll, 10, 10.0f, 0, 1},
        {"complete twice", Action::CompleteTwice, 45, 10.0f, 1, 1},
        {"complete after a kill", Action::KillThenComplete, 45, 2.5f, 1, 0},
        {"kill once it has landed", Action::Kill, 120, 10.0f, 1, 1},
        {"complete once it has landed", Action::Complete, 120, 10.0f, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object& label = world.CreateObject("Label");
        Journal journal;
        // The finished chain is kept as an id, through which the tween can be reached later
        // without holding on to the builder.
        const TweenId id = Watched(Tween::Value(label, 0.0f, 10.0f, 1.0f, [&journal](float v) { journal.value = v; })
                                       .Delay(0.5)
                                       .Ease(Ease::Linear),
                                   journal);
        Frames(c.frame);
        // Taken after the frames have run, so the difference below holds only the updates made by
        // the kill or complete call itself.
        const int updatesBefore = journal.updates;
        switch (c.action) {
            case Action::Kill:
                Tween::Kill(id);
                break;
            case Action::KillAll:
                Tween::KillAll(label);
                break;
            case Action::Complete:
                Tween::Complete(id);
                break;
            case Action::CompleteAll:
                Tween::CompleteAll(label);
                break;
            case Action::CompleteTwice:
                Tween::Complete(id);
                Tween::Complete(id);
                break;
            case Action::KillThenComplete:
                Tween::Kill(id);
                Tween::Complete(id);
                break;
        }
        // Has to be true straight after the call, with no further tick in between.
        EXPECT_FALSE(Tween::IsRunning(id));
        // Completing a live tween writes the end value and so makes one last update; killing makes
        // none. From frame 90 on the tween has landed by itself and the call finds nothing to do.
        const bool completedNow = c.action != Action::Kill && c.action != Action::KillAll &&
                                  c.action != Action::KillThenComplete && c.frame < 90;
        EXPECT_EQ(journal.updates - updatesBefore, completedNow ? 1 : 0);
        // Longer than anything that could be left of the tween, so one that had survived would
        // show up in the counts below.
        Frames(120);
        EXPECT_NEAR(journal.value, c.value, 1e-5f);
        EXPECT_EQ(journal.starts, c.starts);
        EXPECT_EQ(journal.completes, c.completes);
        // The cases share one world, so each must leave the system empty for the next.
        EXPECT_EQ(system.Count(), 0);
        label.Destroy();
    }
}

TEST_F(Tweens, GoOnWhileTheTargetIsHidden) {
    Object& parent = world.CreateObject("Popup");
    Object& badge = world.CreateObject("Badge", &parent);
    Journal journal;
    Watched(Tween::Move(badge, {3.0f, -2.0f, 0.5f}, 0.5f), journal);
    parent.SetActive(false);
    Frames(15);
    // Halfway through with the default ease the badge is at 3 * 0.75 = 2.25, which lies between
    // the two bounds.
    EXPECT_GT(badge.Position().x, 1.0f);
    EXPECT_LT(badge.Position().x, 3.0f);
    Frames(15);
    EXPECT_EQ(badge.Position(), glm::vec3(3.0f, -2.0f, 0.5f));
    EXPECT_EQ(journal.completes, 1);
}

TEST_F(Tweens, ADestroyedTargetOrOwnerEndsTheTweenSilently) {
    struct Case {
        const char* name;
        bool destroyOwner;
    };
    for (const Case c : {Case{"target", false}, Case{"owner", true}}) {
        SCOPED_TRACE(c.name);
        Object& target = world.CreateObject("Enemy");
        Object& ownerObject = world.CreateObject("Brain");
        Component& owner = ownerObject.Add<Ticker>();
        Journal journal;
        // The owner sits on a different object from the target, so the two lifetimes can be ended
        // separately.
        const TweenId id = Watched(Tween::Move(target, {5.0f, 0.0f, 0.0f}, 1.0f).Owner(owner), journal);
        Frames(10);
        const int updates = journal.updates;
        (c.destroyOwner ? ownerObject : target).Destroy();
        // Destroying ends the tween at once, not at the next tick.
        EXPECT_FALSE(Tween::IsRunning(id));
        // With the 10 frames before, 100 in all, well past the tween's 60, so a tween that lived
        // on would have completed.
        Frames(90);
        EXPECT_EQ(journal.updates, updates);
        EXPECT_EQ(journal.completes, 0);
        EXPECT_EQ(system.Count(), 0);
        if (c.destroyOwner) {
            // The surviving target stays where the last update left it and is not moved to the
            // end.
            EXPECT_LT(target.Position().x, 5.0f);
            target.Destroy();
        } else {
            ownerObject.Destroy();
        }
    }
    // A free value dies with the component it belongs to.
    Object& counter = world.CreateObject("Counter");
    auto& ticker = counter.Add<Ticker>();
    int writes = 0;
    Tween::Value(ticker, 0.0f, 1.0f, 1.0f, [&writes](float) { writes++; });
    Frames(5);
    counter.Destroy();
    // Read after the destruction, so any later write through the setter would show.
    const int before = writes;
    Frames(70);
    EXPECT_EQ(writes, before);
}

TEST_F(Tweens, LandExactlyOnTheEndValueWhateverTheEaseAndFrameLength) {
    struct Case {
        Ease ease;
        double frame;
        float seconds;
    };
    // Besides ordinary lengths the cases hold a tween of zero seconds, one of 0.05 s that is
    // shorter than its 0.1 s frame, and frame lengths that do not divide the duration.
    const Case cases[] = {
        {Ease::QuadOut, kFrame, 0.7f},       {Ease::Linear, kFrame, 0.35f}, {Ease::QuadIn, kFrame, 1.3f},
        {Ease::QuadOut, 0.0173, 0.7f},       {Ease::Linear, 0.0173, 0.0f},  {Ease::QuadIn, 0.1, 0.05f},
        {Ease::QuadOut, 1.0 / 30, 1.0f / 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " frame " << c.frame);
        Object& mover = world.CreateObject("Mover");
        mover.SetPosition({0.3f, 0.7f, 0.2f});  // Values whose plain difference does not add back exactly.
        float value = 0.0f;
        int completes = 0;
        Tween::Move(mover, {0.1f, 0.001f, 0.05f}, c.seconds).Ease(c.ease);
        Tween::Value(mover, 0.7f, 0.1f, c.seconds, [&value](float v) { value = v; }).Ease(c.ease).OnComplete([&] {
            completes++;
        });
        // Plenty for every case: the longest, 1.3 s at 60 frames a second, takes 78 ticks.
        for (int i = 0; i < 200; ++i) {
            world.Tick(c.frame);
        }
        // Compared exactly. In floats, start + (end - start) need not give end, so the last write
        // must be the end value itself and not the result of the formula.
        EXPECT_EQ(mover.Position(), glm::vec3(0.1f, 0.001f, 0.05f));
        EXPECT_EQ(value, 0.1f);
        EXPECT_EQ(completes, 1);
        mover.Destroy();
    }
}

TEST_F(Tweens, EaseShapesTheWayAlong) {
    struct Case {
        Ease ease;
        float halfway;
    };
    // At half the time QuadIn gives 0.5 * 0.5 = 0.25 of the way and QuadOut 1 - 0.25 = 0.75.
    for (const Case c : {Case{Ease::Linear, 5.0f}, Case{Ease::QuadIn, 2.5f}, Case{Ease::QuadOut, 7.5f}}) {
        Object& owner = world.CreateObject("Owner");
        float value = 0.0f;
        Tween::Value(owner, 0.0f, 10.0f, 1.0f, [&value](float v) { value = v; }).Ease(c.ease);
        Frames(30);
        EXPECT_NEAR(value, c.halfway, 1e-4f);
        owner.Destroy();
    }
    // Unless told otherwise a tween eases out.
    Object& owner = world.CreateObject("Owner");
    float value = 0.0f;
    Tween::Value(owner, 0.0f, 10.0f, 1.0f, [&value](float v) { value = v; });
    Frames(30);
    EXPECT_NEAR(value, 7.5f, 1e-4f);
}

TEST_F(Tweens, TakeTheStartValueWhenTheDelayEnds) {
    Object& row = world.CreateObject("Row");
    float startSeenAt = -1.0f;
    int starts = 0;
    Tween::MoveX(row, 10.0f, 0.5f).Delay(0.5).Ease(Ease::Linear).OnStart([&] {
        starts++;
        startSeenAt = row.Position().x;
    });
    Frames(15);
    row.SetPosition({4.0f, 1.0f, 0.0f});  // Moved during the delay: the tween starts from here.
    // Frame 29, one short of the 30 frames of delay: no start yet and the position is as set by
    // hand.
    Frames(14);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(row.Position().x, 4.0f);
    Frames(1);
    EXPECT_EQ(starts, 1);
    // OnStart sees the target still at its starting point, before the tween has moved it.
    EXPECT_EQ(startSeenAt, 4.0f);
    Frames(15);
    // Halfway from 4 to 10. A start value taken when the tween was made, at x 0, would give 5.
    EXPECT_NEAR(row.Position().x, 7.0f, 1e-4f);
    // MoveX leaves y as it was set during the delay.
    EXPECT_EQ(row.Position().y, 1.0f);
    Frames(15);
    EXPECT_EQ(row.Position().x, 10.0f);
    EXPECT_EQ(starts, 1);
}

TEST_F(Tweens, AStartValueGivenWithFromIsUsedAfterTheDelay) {
    Object& cell = world.CreateObject("Cell");
    Tween::Scale(cell, 1.0f, 0.2f).From(5.0f).Delay(0.4);
    Frames(20);
    EXPECT_EQ(cell.LocalScale(), glm::vec3(1.0f));  // Untouched until the delay ends.
    // Frame 24 ends the 0.4 s delay, and the given start value is written in that same frame. The
    // one number 5 applies to all three axes.
    Frames(4);
    EXPECT_EQ(cell.LocalScale(), glm::vec3(5.0f));
    Frames(12);
    EXPECT_EQ(cell.LocalScale(), glm::vec3(1.0f));
    // A start value of the wrong kind is refused with a message; the tween starts where its target is.
    log::Capture capture;
    cell.SetLocalPosition({2.0f, 0.0f, 0.0f});
    // Move works on three components, so a start of two is refused. The tween itself goes on, from
    // x 2 to 4, and is at 3 halfway.
    Tween::Move(cell, {4.0f, 0.0f, 0.0f}, 0.5f).From(glm::vec2(9.0f, 9.0f)).Ease(Ease::Linear);
    EXPECT_TRUE(capture.Contains("start value", LogLevel::Error));
    Frames(15);
    EXPECT_NEAR(cell.Position().x, 3.0f, 1e-4f);
}

TEST_F(Tweens, StartCountingInTheFrameTheyAreMadeLikeDelayedCalls) {
    Object& object = world.CreateObject("Clock");
    auto& ticker = object.Add<Ticker>();
    Frames(3);
    std::uint64_t tweenFrame = 0;
    std::uint64_t callFrame = 0;
    bool made = false;
    // The tween and the delayed call are made from inside a running frame, one after the other and
    // both for 1 s. If one of them counted that frame and the other did not, they would end a
    // frame apart.
    ticker.onFrame = [&] {
        // The hook runs every frame, but the pair must be made just once.
        if (made) {
            return;
        }
        made = true;
        Tween::Value(ticker, 0.0f, 1.0f, 1.0f, [](float) {}).OnComplete([&] { tweenFrame = world.GetTime().Frame(); });
        ticker.Invoke(1.0, [&] { callFrame = world.GetTime().Frame(); });
    };
    Frames(70);
    // Both frame numbers begin at 0, so without this check the comparison would also pass if
    // neither callback had run.
    EXPECT_NE(callFrame, 0u);
    EXPECT_EQ(tweenFrame, callFrame);
}

TEST_F(Tweens, LoopRestartingOrBackAndForthACountOfTimesOrForever) {
    Object& owner = world.CreateObject("Owner");
    float restart = 0.0f, yoyo = 0.0f, forever = 0.0f;
    int restartDone = 0, yoyoDone = 0;
    Tween::Value(owner, 0.0f, 10.0f, 1.0f, [&](float v) { restart = v; }).Ease(Ease::Linear).Loops(3).OnComplete([&] {
        restartDone++;
    });
    Tween::Value(owner, 0.0f, 10.0f, 1.0f, [&](float v) { yoyo = v; })
        .Ease(Ease::Linear)
        .Loops(2, LoopMode::Yoyo)
        .OnComplete([&] { yoyoDone++; });
    const TweenId endless = Tween::Value(owner, 0.0f, 10.0f, 1.0f, [&](float v) { forever = v; })
                                .Ease(Ease::QuadIn)
                                .Loops(kForever, LoopMode::Yoyo);
    Frames(30);
    EXPECT_NEAR(restart, 5.0f, 1e-4f);
    EXPECT_NEAR(yoyo, 5.0f, 1e-4f);
    // Both show 5 here for different reasons: the restarting tween is on its way up again, the
    // yoyo on its way back down. The endless tween tells them apart, since a fresh QuadIn from 10
    // to 0 would read 7.5.
    Frames(60);  // 1.5 s: the second loop, halfway.
    EXPECT_NEAR(restart, 5.0f, 1e-4f);
    EXPECT_NEAR(yoyo, 5.0f, 1e-4f);
    EXPECT_NEAR(forever, 2.5f, 1e-4f);  // Backwards: the ease is played in reverse.
    Frames(30);                         // 2 s.
    // A yoyo with an even number of loops ends where it began, at 0, not at its end value.
    EXPECT_EQ(yoyo, 0.0f);
    EXPECT_EQ(yoyoDone, 1);
    EXPECT_EQ(restartDone, 0);
    Frames(60);  // 3 s.
    EXPECT_EQ(restart, 10.0f);
    EXPECT_EQ(restartDone, 1);
    // 795 frames in all make 13.25 s. Loop 13, counted from 0, runs backwards, and a quarter into
    // it the ease is read at 0.75: 10 * 0.75 * 0.75 = 5.625.
    Frames(615);  // 13.25 s: a quarter into a backward loop.
    EXPECT_TRUE(Tween::IsRunning(endless));
    EXPECT_NEAR(forever, 5.625f, 1e-3f);
    // An endless tween has no last loop, so completing it goes to the end value, even in the
    // middle of a backward loop.
    Tween::Complete(endless);
    EXPECT_EQ(forever, 10.0f);
    EXPECT_FALSE(Tween::IsRunning(endless));
    EXPECT_EQ(restartDone, 1);
    EXPECT_EQ(yoyoDone, 1);
}

TEST_F(Tweens, ScaledTweensFreezeAtTimeScaleZeroAndUnscaledOnesGoOn) {
    // A scale of zero must stop scaled tweens altogether, and a tiny one must still let them creep
    // on.
    for (float scale : {0.0f, 0.001f}) {
        SCOPED_TRACE(scale);
        Object& owner = world.CreateObject("Owner");
        float scaled = 0.0f, unscaled = 0.0f;
        int unscaledDone = 0;
        Tween::Value(owner, 0.0f, 10.0f, 1.0f, [&](float v) { scaled = v; }).Ease(Ease::Linear);
        Tween::Value(owner, 0.0f, 10.0f, 1.0f, [&](float v) { unscaled = v; })
            .Ease(Ease::Linear)
            .Delay(0.25)
            .Unscaled()
            .OnComplete([&] { unscaledDone++; });
        // 0.25 s at normal speed brings the scaled tween to 2.5 and ends the delay of the unscaled
        // one.
        Frames(15);
        world.GetTime().SetScale(scale);
        Frames(75);
        // 75 frames are 1.25 s of real time, of which the scaled tween gets 1.25 * scale: nothing
        // at 0, and 0.0125 in value at 0.001.
        EXPECT_NEAR(scaled, 2.5f + 10.0f * 1.25f * scale, 1e-4f);
        EXPECT_EQ(unscaled, 10.0f);
        EXPECT_EQ(unscaledDone, 1);
        // The world is shared by both passes, so the scale has to be put back before the next one.
        world.GetTime().SetScale(1.0f);
        Frames(15);
        EXPECT_NEAR(scaled, 5.0f + 10.0f * 1.25f * scale, 1e-4f);
        // The scaled tween is only halfway and writes to a local of this pass, so it must end with
        // its owner before the local goes.
        owner.Destroy();
    }
}

TEST_F(Tweens, CallbacksMayStartKillAndCompleteTweensOfTheSameTarget) {
    Object& box = world.CreateObject("Box");
    std::vector<std::string> events;
    // A chain: the second move starts in the frame the first one lands.
    std::uint64_t firstLanded = 0, secondStarted = 0;
    // The outer callback makes a new tween on the same axis while the system is still going
    // through the frame.
    Tween::MoveX(box, 1.0f, 0.25f).OnComplete([&] {
        firstLanded = world.GetTime().Frame();
        Tween::MoveX(box, 2.0f, 0.25f).OnStart([&] { secondStarted = world.GetTime().Frame(); }).OnComplete([&] {
            events.push_back("chain");
        });
    });
    // A tween that kills itself from its update stops on the spot.
    int selfKillUpdates = 0;
    // Declared ahead of the tween because the callback captures it by reference; it is filled in
    // before the first frame can run the callback.
    TweenId selfKill;
    selfKill = Tween::MoveY(box, 5.0f, 1.0f)
                   .OnUpdate([&] {
                       if (++selfKillUpdates == 5) {
                           Tween::Kill(selfKill);
                       }
                   })
                   .OnComplete([&] { events.push_back("self-kill completed"); });
    // Enough for both links of the chain, 15 frames each.
    Frames(40);
    EXPECT_EQ(secondStarted, firstLanded);
    EXPECT_EQ(box.Position().x, 2.0f);
    EXPECT_EQ(selfKillUpdates, 5);
    EXPECT_EQ(events, std::vector<std::string>{"chain"});

    // The start callback of one tween kills another of the same target and starts a third.
    events.clear();
    Object& panel = world.CreateObject("Panel");
    TweenId victim = Tween::RotateLocal(panel, 90.0f, 1.0f)
                         .Delay(0.1)
                         .OnStart([&] { events.push_back("victim started"); })
                         .OnComplete([&] { events.push_back("victim completed"); });
    // This tween has no delay and starts in the first frame, while the victim still waits out its
    // 0.1 s. The victim is therefore killed before it ever starts, and the rotation stays at 0.
    Tween::Scale(panel, 2.0f, 0.2f).OnStart([&] {
        Tween::Kill(victim);
        Tween::MoveLocalX(panel, 3.0f, 0.2f).OnComplete([&] { events.push_back("third"); });
    });
    Frames(60);
    EXPECT_EQ(events, std::vector<std::string>{"third"});
    EXPECT_EQ(panel.LocalRotation(), 0.0f);

    // Killing every tween of the target from an update callback, its own included, fires nothing more.
    events.clear();
    Object& card = world.CreateObject("Card");
    int updates = 0;
    // Made first, so it is updated first and kills the y move before that has had its first
    // update.
    Tween::MoveX(card, 1.0f, 1.0f).OnUpdate([&] {
        updates++;
        Tween::KillAll(card);
    });
    Tween::MoveY(card, 1.0f, 1.0f).OnUpdate([&] { events.push_back("other updated"); });
    Frames(60);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(events.empty());

    // Completing itself from every update, the last one included, completes once.
    int completes = 0;
    TweenId eager;
    // Completing makes a last update itself, so this callback can be entered again from its own
    // call, and OnComplete then asks once more. A tween already on its way out must ignore these
    // calls, or it would recurse or complete twice.
    eager = Tween::MoveX(card, 3.0f, 0.5f).OnUpdate([&] { Tween::Complete(eager); }).OnComplete([&] {
        completes++;
        Tween::Complete(eager);
    });
    Frames(40);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(card.Position().x, 3.0f);
    EXPECT_EQ(system.Count(), 0);
}

TEST_F(Tweens, CallbacksMayMakeManyTweensAndDestroyTheTargetWhileTheFrameRuns) {
    Object& spawner = world.CreateObject("Spawner");
    std::vector<Object*> sparks;
    int landed = 0;
    // The new tweens come from the start callback, so they are added in the middle of the walk. A
    // reference into the storage that was kept across the callback would dangle once the storage
    // grows.
    Tween::Value(spawner, 0.0f, 1.0f, 0.1f, [](float) {}).OnStart([&] {
        // Enough new tweens to move the system's storage while it is being walked.
        for (int i = 0; i < 200; ++i) {
            Object& spark = world.CreateObject("Spark");
            sparks.push_back(&spark);
            Tween::MoveX(spark, 1.0f, 0.1f).OnComplete([&] { landed++; });
        }
    });
    // One update destroys the target of the others.
    Object& doomed = world.CreateObject("Doomed");
    int doomedCompletes = 0;
    // The target goes away inside its own tween's update, so nothing may touch it after the
    // callback returns. The second tween, on y, has to end silently as well.
    Tween::MoveX(doomed, 1.0f, 0.5f).OnUpdate([&] { doomed.Destroy(); }).OnComplete([&] { doomedCompletes++; });
    Tween::MoveY(doomed, 1.0f, 0.5f).OnComplete([&] { doomedCompletes++; });
    Frames(60);
    EXPECT_EQ(landed, 200);
    EXPECT_EQ(doomedCompletes, 0);
    EXPECT_EQ(system.Count(), 0);
}

TEST(TweenIds, StaleOrEmptyIdsDoNothingAlsoAfterTheWorldIsGone) {
    // Lives outside the inner block so that the id outlasts the world it came from.
    TweenId kept;
    {
        World world;
        world.Install<TweenSystem>(world);
        Object& object = world.CreateObject("Thing");
        // Ten seconds long and never ticked, so it is still running when the world is destroyed.
        kept = Tween::MoveX(object, 1.0f, 10.0f);
        EXPECT_TRUE(Tween::IsRunning(kept));
        Tween::Kill(TweenId{});
        Tween::Complete(TweenId{});
        EXPECT_FALSE(Tween::IsRunning(TweenId{}));
    }
    EXPECT_FALSE(Tween::IsRunning(kept));
    // An id must be checked without reaching into the destroyed system; both calls simply do
    // nothing.
    Tween::Kill(kept);
    Tween::Complete(kept);
}

TEST(TweenIds, ReusedStorageRevivesNoOldIdAndTheLaterTweenStillWritesLast) {
    World world;
    world.Install<TweenSystem>(world);
    Object& object = world.CreateObject("Thing");
    const TweenId old = Tween::MoveY(object, 1.0f, 0.1f);
    Tween::MoveX(object, 5.0f, 1.0f);
    // Ten frames finish the 0.1 s move and free its record, while the 1 s move to 5 goes on.
    for (int i = 0; i < 10; ++i) {
        world.Tick(kFrame);
    }
    const TweenId fresh = Tween::MoveX(object, -5.0f, 1.0f);
    // With equal indices the index alone cannot tell the two tweens apart, so an id must carry
    // more than that.
    EXPECT_EQ(fresh.index, old.index);  // The finished record is reused...
    Tween::Kill(old);                   // ...and the old id no longer reaches it.
    EXPECT_TRUE(Tween::IsRunning(fresh));
    // Positive by now, as the older move to 5 has been running for ten frames.
    const float x = object.Position().x;
    world.Tick(kFrame);
    EXPECT_LT(object.Position().x, x);  // Made later, so its write wins over the older move.
}

TEST(TweenIds, MakingATweenWithoutTheSystemIsAClearError) {
    World world;
    Object& object = world.CreateObject("Thing");
    // The fixture is left out here because it installs the system; a bare world has to fail loudly
    // and not drop the tween.
    EXPECT_THROW(Tween::MoveX(object, 1.0f, 1.0f), std::logic_error);
}

}  // namespace

namespace {

TEST_F(Tweens, KillingByOwnerReachesEveryTargetOfThatOwnerAndNoOther) {
    Object& effect = world.CreateObject("Effect");
    auto& owner = effect.Add<Ticker>();
    Object& child = world.CreateObject("Shard", &effect);
    Object& stranger = world.CreateObject("Stranger");
    Journal owned;
    Journal free;
    Watched(Tween::MoveX(child, 4.0f, 1.0f).Owner(owner), owned);
    // Same owner, different target. It needs 0.2 + 0.5 = 0.7 s, so it is still running when the
    // owner's tweens are killed at 0.5 s.
    Watched(Tween::Value(stranger, 0.0f, 1.0f, 0.5f, [](float) {}).Owner(owner).Delay(0.2), owned);
    // Shares its target with the tween above but not the owner, so killing by target instead of by
    // owner would wrongly stop it.
    Watched(Tween::MoveX(stranger, 4.0f, 1.0f), free);
    Frames(30);
    Tween::KillOwnedBy(owner);
    const float stoppedAt = child.LocalPosition().x;
    // Two seconds in all, past the end of each of the three tweens, so a survivor would have moved
    // on or completed.
    Frames(90);
    EXPECT_FLOAT_EQ(child.LocalPosition().x, stoppedAt) << "left where it was";
    // Both owned tweens report to this journal, so a single zero covers the two of them.
    EXPECT_EQ(owned.completes, 0);
    EXPECT_EQ(free.completes, 1) << "a tween of another owner goes on";
    EXPECT_FLOAT_EQ(stranger.Position().x, 4.0f);
}

}  // namespace
