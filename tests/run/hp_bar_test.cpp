// The hit-point bars: the trail's wait and slide, heals, the pool, and an enemy bar that follows its owner.

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "hud_fixture.h"
#include "run/hp_bar.h"

namespace {

// Takes pooled bars from the manager, changes their fill and lets whole frames pass before reading
// the fill and the gray trail behind it. The second argument of SetFillAmount tells a heal (true)
// from a hit (false), and only a hit starts the trail. The bars, their pools and the canvas belong
// to the manager of the test's world, so a bar pushed back in one step is the one a later step
// gets.
class HPBars : public testing_game::HudFixture {
protected:
    void SetUp() override { StartGame(); }

    run::CHPBarManager& Bars() { return run::CHPBarManager::Instance(world); }
    run::CEnemyHPBar& TakeEnemyBar() {
        engine::Object* object = Bars().GetBar("EnemyHPBar");
        EXPECT_NE(object, nullptr);
        return *object->Get<run::CEnemyHPBar>();
    }
    // Adding 0.5 rounds to the nearest frame at 60 a second: 0.95 s is 57 frames. Plain truncation
    // could lose a frame when the product lands just under a whole number.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
};

TEST_F(HPBars, TheTrailWaitsForTheLastOfQuickHitsThenSlidesAtItsSpeed) {
    run::CEnemyHPBar& bar = TakeEnemyBar();
    EXPECT_EQ(bar.GetObject().Name(), "EnemyHPBar") << "named as its pool";
    EXPECT_EQ(bar.GetObject().Parent(), Bars().Canvas());
    bar.SetFillAmount(1.0f, true);
    // Three hits 0.3 s apart: each restarts the wait.
    bar.SetFillAmount(0.8f, false);
    Seconds(0.3);
    bar.SetFillAmount(0.6f, false);
    Seconds(0.3);
    bar.SetFillAmount(0.4f, false);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.4f) << "the fill drops at once";
    // The first hit is now 0.3 + 0.3 + 0.95 = 1.55 s old. Had the later hits not restarted the
    // wait, the trail would already be moving.
    Seconds(0.95);
    EXPECT_FLOAT_EQ(bar.GrayFillAmount(), 1.0f) << "still waiting, a second after the last hit";
    // From 1 to 0.4 at 1 a second: 0.6 s of sliding once the wait is over.
    Seconds(0.35);
    EXPECT_LT(bar.GrayFillAmount(), 1.0f);
    // It was still at rest 0.95 s after the last hit, so it has slid for at most 0.35 s and stands
    // no lower than 0.65.
    EXPECT_GT(bar.GrayFillAmount(), 0.6f);
    EXPECT_TRUE(bar.IsTrailRunning());
    Seconds(0.4);
    EXPECT_FLOAT_EQ(bar.GrayFillAmount(), 0.4f) << "it lands on the fill, never past it";
    EXPECT_FALSE(bar.IsTrailRunning());
}

TEST_F(HPBars, AHealDuringTheSlidePullsTheTrailUpAndStartsNoSlide) {
    run::CEnemyHPBar& bar = TakeEnemyBar();
    bar.SetFillAmount(0.2f, false);
    // Long enough to be past the wait and short enough to be still sliding towards 0.2. The two
    // asserts below pin that down, since the heal must meet a trail in motion.
    Seconds(1.3);
    ASSERT_LT(bar.GrayFillAmount(), 1.0f);
    ASSERT_GT(bar.GrayFillAmount(), 0.5f);
    bar.SetFillAmount(0.9f, true);
    Frames(2);
    EXPECT_FLOAT_EQ(bar.GrayFillAmount(), 0.9f);
    EXPECT_FALSE(bar.IsTrailRunning());

    // A heal on a bar at rest changes the fill only; the trail then hides behind it.
    bar.SetFillAmount(1.0f, true);
    // Longer than the wait and a slide together, so a trail wrongly started by the heal would have
    // left 0.9 by now.
    Seconds(2);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(bar.GrayFillAmount(), 0.9f);
}

TEST_F(HPBars, ABarBackInThePoolStopsItsTrailAndComesBackFull) {
    run::CEnemyHPBar& bar = TakeEnemyBar();
    bar.SetFillAmount(0.3f, false);
    Seconds(1.2);
    // Must be in mid-slide here, or the unchanged trail after the push would prove nothing.
    ASSERT_TRUE(bar.IsTrailRunning());
    const float left = bar.GrayFillAmount();
    Bars().PushBar("EnemyHPBar", bar.GetObject());
    // At 1 a second the trail needs at most 0.7 s to get from 1 to 0.3, so a slide still running
    // in the pool would show.
    Seconds(1);
    EXPECT_FLOAT_EQ(bar.GrayFillAmount(), left) << "no trail runs in the pool";

    run::CEnemyHPBar& again = TakeEnemyBar();
    EXPECT_EQ(&again, &bar) << "the same bar, reused";
    EXPECT_FLOAT_EQ(again.FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(again.GrayFillAmount(), 1.0f);
    EXPECT_FALSE(again.IsTrailRunning());
    // And the next hit slides again.
    again.SetFillAmount(0.5f, false);
    Seconds(2);
    EXPECT_FLOAT_EQ(again.GrayFillAmount(), 0.5f);
}

TEST_F(HPBars, AnEnemyBarStaysHiddenUntilItHasAPointThenFollowsIt) {
    run::CEnemyHPBar& bar = TakeEnemyBar();
    Frames(3);
    EXPECT_FALSE(bar.bar->Enabled());
    EXPECT_FALSE(bar.barGray->Enabled());

    // The point is a child of the enemy, so its world height is 4 + 1.2 = 5.2; the bar must use
    // that and not the local 1.2.
    engine::Object& enemy = world.CreateObject("Enemy");
    engine::Object& point = world.CreateObject("BarPoint", &enemy);
    point.SetLocalPosition({0.0f, 1.2f, 0.0f});
    enemy.SetPosition({3.0f, 4.0f, 0.0f});
    bar.imagePoint = &point;
    Frames(3);
    EXPECT_TRUE(bar.bar->Enabled());
    EXPECT_TRUE(bar.barBG->Enabled());
    EXPECT_FLOAT_EQ(bar.GetObject().Position().x, 3.0f);
    EXPECT_FLOAT_EQ(bar.GetObject().Position().y, 5.2f);

    // Returned at a run's end with everything else on the canvas; scale back to 1.
    bar.GetObject().SetLocalScale(glm::vec3(2.0f));
    Bars().AllPush();
    EXPECT_FALSE(bar.GetObject().ActiveSelf());
    EXPECT_EQ(bar.GetObject().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(Bars().hpBarObjectDict.at("EnemyHPBar").pool.Count(), 1);
}

TEST_F(HPBars, TheBossBarStaysWhereTheHudPutsIt) {
    // The fixture writes no template for this bar, so it has to exist before GetBar asks for it.
    // It has a Bar child only, without background or gray trail, and the fill must still work.
    WriteAsset("Prefabs/UI/Bar/BossHPBar.json",
               R"({ "components": [ { "type": "RectTransform" }, { "type": "CBossHPBar" } ],
                    "children": [ { "name": "Bar", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] })");
    engine::Object* object = Bars().GetBar("BossHPBar");
    ASSERT_NE(object, nullptr);
    auto& bar = *object->Get<run::CBossHPBar>();
    Frames(1);
    const glm::vec3 placed = object->Position();
    engine::Object& point = world.CreateObject("BarPoint");
    // Far from where the bar stands, so a bar that followed its point would visibly leave its
    // place.
    point.SetPosition(placed + glm::vec3(7.0f, 7.0f, 0.0f));
    bar.imagePoint = &point;
    Frames(3);
    EXPECT_EQ(object->Position(), placed);
    EXPECT_FALSE(bar.bar->Enabled()) << "shown only when its boss comes";
    bar.SetImageOn();
    EXPECT_TRUE(bar.bar->Enabled());
    bar.SetFillAmount(0.25f, false);
    Seconds(2);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.25f);
}

TEST_F(HPBars, TheHerosBarShowsItsHitPointsAndFollowsNothingItself) {
    // Both objects are made before the bar is taken, so that its search by name has something to
    // find.
    engine::Object& player = world.CreateObject("Player");
    engine::Object& point = world.CreateObject("BarPoint", &player);
    engine::Object* object = Bars().GetBar("PlayerHPBar");
    ASSERT_NE(object, nullptr);
    auto& bar = *object->Get<run::CPlayerHPBar>();
    EXPECT_EQ(bar.imagePoint.Get(), &point) << "the player's point, found by name";
    bar.SetText(640);
    EXPECT_EQ(bar.hpText->Text(), "640");
    bar.SetFillAmount(0.5f, false);
    Seconds(2);
    EXPECT_FLOAT_EQ(bar.GrayFillAmount(), 0.5f);
    // The argument runs from 0 to 255 while the images use 0 to 1: 127.5 / 255 = 0.5.
    bar.BarAlphaVariation(127.5f);
    EXPECT_FLOAT_EQ(bar.bar->Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(bar.hpText->Alpha(), 0.5f);
}

}  // namespace
