#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/button.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

struct QuadRecorder : QuadSink {
    void Add(const UiQuad& quad) override { quads.push_back(quad); }
    std::vector<UiQuad> quads;
};

class ImageTest : public UiFixture {
protected:
    ImageTest() {
        object = &Box(*canvasObject, "Bar", {.size = {300, 100}});
        image = object->Get<UiImage>();
        Frame();
    }
    std::vector<UiQuad> Quads() const {
        QuadRecorder sink;
        ui->Draw(sink);
        return sink.quads;
    }
    /// A 96 x 96 sprite in the bottom half of a 96 x 192 texture, baked at 196 pixels a unit (48 canvas
    /// units square), with 12 pixels (6 units) of border, 24 at the top.
    std::shared_ptr<const Sprite> Panel() {
        if (!panel_) {
            auto sprite = std::make_shared<Sprite>();
            sprite->texture = std::make_shared<Texture>(device, 96, 192, PixelFormat::VertexColour, nullptr);
            sprite->y = 96;
            sprite->width = sprite->height = 96;
            sprite->pixelsPerUnit = 196.0f;
            sprite->border = {12, 24, 12, 12};  // left, top, right, bottom
            panel_ = sprite;
        }
        return panel_;
    }
    std::shared_ptr<const Sprite> panel_;
    Object* object = nullptr;
    UiImage* image = nullptr;
};

TEST_F(ImageTest, APlainColourIsOneQuadTintedByTheLooksAbove) {
    image->SetColor({1, 0.5f, 0, 1});
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, nullptr);
    EXPECT_EQ(glm::vec2(quads[0].corners[0]), glm::vec2(-150, -50));
    EXPECT_EQ(glm::vec2(quads[0].corners[2]), glm::vec2(150, 50));
    EXPECT_EQ(quads[0].color, glm::vec4(1, 0.5f, 0, 1));
    // Under a button that is not interactable, it is drawn dimmed, and its colour stays as set.
    object->SetParent(&Element(*canvasObject, "Button"), false);
    auto& button = object->Parent()->Add<Button>();
    button.SetInteractable(false);
    quads = Quads();
    EXPECT_EQ(quads[0].color, glm::vec4(1, 0.5f, 0, 1) * button.LookTint());
    EXPECT_EQ(image->Color(), glm::vec4(1, 0.5f, 0, 1));
    image->SetEnabled(false);
    EXPECT_TRUE(Quads().empty());
}

TEST_F(ImageTest, SlicedImagesKeepTheirBordersAndShrinkThemWhenTooSmall) {
    image->SetSprite(Panel());
    EXPECT_EQ(image->NativeSize(), glm::vec2(48, 48));
    image->SetType(UiImage::Type::Sliced);
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 9u);
    EXPECT_EQ(quads[0].texture, Panel()->texture.get());
    // The bottom-left piece: 6 units of border each way, cut from the sprite's bottom-left corner, which in
    // the texture is 12 pixels in from the left and up from the bottom row.
    EXPECT_EQ(glm::vec2(quads[0].corners[0]), glm::vec2(-150, -50));
    EXPECT_EQ(glm::vec2(quads[0].corners[2]), glm::vec2(-144, -44));
    EXPECT_EQ(quads[0].uv[0], glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(quads[0].uv[2], glm::vec2(0.125f, 1.0f - 12.0f / 192.0f));
    // The middle stretches; the top border is twice as deep.
    EXPECT_EQ(glm::vec2(quads[4].corners[0]), glm::vec2(-144, -44));
    EXPECT_EQ(glm::vec2(quads[4].corners[2]), glm::vec2(144, 38));
    EXPECT_EQ(quads[4].uv[2], glm::vec2(0.875f, 0.5f + 24.0f / 192.0f));
    // 9 x 30 is less than two side borders: they shrink to half the width each; the middle column vanishes.
    object->Get<RectTransform>()->SetSizeDelta({9, 30});
    quads = Quads();
    ASSERT_EQ(quads.size(), 6u);
    EXPECT_EQ(glm::vec2(quads[0].corners[2]), glm::vec2(0, -9));
    image->SetNativeSize();
    EXPECT_EQ(object->Get<RectTransform>()->Size(), glm::vec2(48, 48));
}

TEST_F(ImageTest, FillsAreKeptWithinWholeAndCutFromTheirOrigin) {
    image->SetType(UiImage::Type::Filled);
    struct Case {
        float set;
        float kept;
    };
    for (const Case c : {Case{1.5f, 1.0f}, Case{-2.0f, 0.0f}, Case{NAN, 0.0f}, Case{0.25f, 0.25f}}) {
        image->SetFillAmount(c.set);
        EXPECT_EQ(image->FillAmount(), c.kept) << c.set;
    }
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(glm::vec2(quads[0].corners[0]), glm::vec2(-150, -50));
    EXPECT_EQ(glm::vec2(quads[0].corners[2]), glm::vec2(-75, 50));
    EXPECT_EQ(quads[0].uv[2], glm::vec2(0.25f, 1.0f)) << "the picture is cut, not squeezed";
    image->SetFillOrigin(1);
    EXPECT_EQ(glm::vec2(Quads()[0].corners[0]), glm::vec2(75, -50));
    image->SetFillMethod(UiImage::FillMethod::Vertical);
    EXPECT_EQ(glm::vec2(Quads()[0].corners[0]), glm::vec2(-150, 25)) << "from the top";
    image->SetFillAmount(0.0f);
    EXPECT_TRUE(Quads().empty());
}

TEST_F(ImageTest, RadialFillsGoRoundTheCentreAQuarterAtATime) {
    object->Get<RectTransform>()->SetSizeDelta({100, 100});
    image->SetType(UiImage::Type::Filled);
    image->SetFillMethod(UiImage::FillMethod::Radial);
    image->SetFillOrigin(2);  // From the top, clockwise.
    struct Case {
        float amount;
        std::size_t quads;
        glm::vec2 lastCut;  // The last corner of the last piece.
    };
    const Case cases[] = {
        {0.125f, 1, {50, 50}},                          // A triangle up to the top-right corner.
        {0.0625f, 1, {50 * std::tan(0.3926991f), 50}},  // Half way there, along the top edge.
        {0.5f, 2, {0, -50}},                            // Down the right half to the bottom.
        {1.0f, 4, {0, 50}},
    };
    for (const Case& c : cases) {
        image->SetFillAmount(c.amount);
        const auto quads = Quads();
        ASSERT_EQ(quads.size(), c.quads) << c.amount;
        EXPECT_EQ(glm::vec2(quads[0].corners[0]), glm::vec2(0, 0)) << "pieces start at the centre";
        EXPECT_EQ(glm::vec2(quads[0].corners[1]), glm::vec2(0, 50)) << "and at the origin's edge";
        EXPECT_NEAR(quads.back().corners[3].x, c.lastCut.x, 1e-3f) << c.amount;
        EXPECT_NEAR(quads.back().corners[3].y, c.lastCut.y, 1e-3f) << c.amount;
    }
}

TEST_F(ImageTest, SiblingsDrawBackToFront) {
    Box(*canvasObject, "Front", {.size = {10, 10}}).Get<UiImage>()->SetColor({0, 0, 1, 1});
    Box(*object, "Child", {.size = {20, 20}}).Get<UiImage>()->SetColor({0, 1, 0, 1});
    Frame();
    const auto quads = Quads();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].color, glm::vec4(1));
    EXPECT_EQ(quads[1].color, glm::vec4(0, 1, 0, 1)) << "children over their parent";
    EXPECT_EQ(quads[2].color, glm::vec4(0, 0, 1, 1)) << "later siblings over earlier ones";
}

}  // namespace
