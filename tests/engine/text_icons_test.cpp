/*
 * Draws a label with icon tags into a list of quads and checks which tags produce one. The text
 * renderer is installed in a world over a recording device, the label sits under a canvas, and one
 * tick runs before the first draw. Icons come from the renderer's shared list until the label is
 * given its own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/recording_device.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_renderer.h"
#include "text_fixture.h"

using namespace engine;

namespace {

// Keeps copies of the quads so that they can be examined after Draw has returned.
class Collect : public QuadSink {
public:
    void Add(const UiQuad& quad) override { quads.push_back(quad); }
    std::vector<UiQuad> quads;
};

TEST(LabelIcons, AnIconTagDrawsItsSpriteInTheSlotTheLayoutKept) {
    RecordingDevice device;
    World world;
    TextRenderer& text = world.Install<TextRenderer>(device, engine::testing::FontsFolder());
    ASSERT_TRUE(text.Ready());
    const std::uint8_t white[4] = {255, 255, 255, 255};
    // One texel is enough, since the test compares the texture's address and not its pixels.
    auto texture = std::make_shared<Texture>(device, 1, 1, PixelFormat::VertexColour, white);
    auto crystal = std::make_shared<Sprite>();
    crystal->texture = texture;
    crystal->width = crystal->height = 1;
    // The position in this list is the number in the tag, so crystal answers to sprite=1.
    text.SetIcons({nullptr, crystal});

    Object& canvas = world.CreateObject("Canvas");
    canvas.Add<RectTransform>();
    canvas.Add<Canvas>();
    Object& object = world.CreateObject("Price", &canvas);
    object.Add<RectTransform>().SetSizeDelta({300, 60});
    Label& label = object.Add<Label>();
    world.Tick(1.0 / 60.0);

    // Blanks draw nothing, so the tagged text may differ from this plain one by the icon's quad
    // alone.
    Collect plain;
    label.SetText("300");
    label.Draw(plain, {});
    label.SetText("<sprite=1> 300 <sprite=0><sprite=7>");
    Collect withIcons;
    label.Draw(withIcons, {});
    int icons = 0;
    for (const UiQuad& quad : withIcons.quads) {
        icons += quad.texture == texture.get() ? 1 : 0;
    }
    EXPECT_EQ(icons, 1) << "icon 1 draws; 0 has no sprite and 7 is past the sheet, so both stay empty";
    EXPECT_EQ(withIcons.quads.size(), plain.quads.size() + 1);
    // A label's own icons take the place of the shared ones.
    label.Icons() = {crystal};
    label.SetText("<sprite=0>");
    Collect own;
    label.Draw(own, {});
    // The shared list has no sprite at 0, so this quad can only come from the label's own list.
    ASSERT_EQ(own.quads.size(), 1u);
    EXPECT_EQ(own.quads[0].texture, texture.get());
}

}  // namespace
