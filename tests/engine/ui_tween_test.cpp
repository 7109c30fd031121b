/*
 * Runs move, fill, fade and colour tweens on one UI element. Scaled tweens wait while the time
 * scale is 0 and unscaled ones go on; the moves, the fill and the fade must then land exactly on
 * their end values. Destroying the element ends the colour tween still running on it.
 */
#include <gtest/gtest.h>

#include "engine/tween/tween_system.h"
#include "engine/ui/ui_tweens.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

class UiTweenTest : public UiFixture {
protected:
    UiTweenTest() { world.Install<TweenSystem>(world); }
};

TEST_F(UiTweenTest, ElementsTweenByAxisColourAndFillAndLandExactly) {
    Object& tab = Box(*canvasObject, "Tab", {.position = {0, -18}});
    auto& rect = *tab.Get<RectTransform>();
    auto& image = *tab.Get<UiImage>();
    image.SetType(UiImage::Type::Filled);
    UiTween::AnchorY(rect, 12.0f, 0.12f).Ease(Ease::Linear);
    UiTween::AnchorX(rect, 100.0f, 0.3f);  // The other axis, at its own pace.
    UiTween::Fill(image, 1.5f, 0.2f).From(0.0f);
    UiTween::Fade(image, 0.0f, 0.2f).Unscaled();
    world.GetTime().SetScale(0.0f);
    Frame(3);
    EXPECT_LT(image.Alpha(), 1.0f) << "an unscaled fade goes on at a time scale of 0";
    EXPECT_EQ(rect.AnchoredPosition().y, -18.0f) << "a scaled move waits";
    world.GetTime().SetScale(1.0f);
    // Three frames are 0.05 s of the 0.12 s move, so y is near -18 + 30 x 0.05 / 0.12 = -5.5,
    // strictly between its ends.
    Frame(3);
    EXPECT_GT(rect.AnchoredPosition().y, -18.0f);
    EXPECT_LT(rect.AnchoredPosition().y, 12.0f);
    Frame(30);
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(100.0f, 12.0f));
    EXPECT_EQ(glm::vec2(tab.LocalPosition()), glm::vec2(100.0f, 12.0f)) << "the object moves with its rectangle";
    EXPECT_EQ(image.FillAmount(), 1.0f) << "a fill is kept within whole";
    EXPECT_EQ(image.Alpha(), 0.0f);

    UiTween::Color(image, {1, 0, 0, 1}, 1.0f);
    tab.Destroy();
    Frame(2);  // Ends silently with its element.
}

}  // namespace
