// Drawing order: sorting layers, orders, lower on the screen in front, sorting groups, and other drawables
// taking their place among sprites.

#include <gtest/gtest.h>

#include "engine/log.h"
#include "render_support.h"

using namespace engine;
using render_test::Probe;
using render_test::Scene;

namespace {

Probe& ProbeAt(Scene& scene, std::vector<std::string>& journal, const std::string& name, glm::vec3 position,
               const char* layer, int order, Object* parent = nullptr) {
    auto& probe = scene.Make(name, position, parent).Add<Probe>(&journal, name);
    EXPECT_TRUE(probe.SetSortingLayer(layer));
    probe.SetSortingOrder(order);
    return probe;
}

}  // namespace

TEST(DrawOrder, LayersThenOrdersThenLowerOnTheScreenInFront) {
    Scene scene;
    std::vector<std::string> journal;
    // Made in an order that matches none of the expected ones.
    ProbeAt(scene, journal, "effect", {0, 5, 0}, "Effect", -10);
    ProbeAt(scene, journal, "low", {0, -3, 0}, "Default", 0);
    ProbeAt(scene, journal, "high", {0, 3, 0}, "Default", 0);
    ProbeAt(scene, journal, "floor", {0, -9, 0}, "Background", 50);
    ProbeAt(scene, journal, "front", {0, 9, 0}, "Default", 1);
    ProbeAt(scene, journal, "tieA", {2, 0, 0}, "Default", 0);
    ProbeAt(scene, journal, "tieB", {-2, 0, 0}, "Default", 0);
    scene.Draw();
    EXPECT_EQ(journal, (std::vector<std::string>{"floor", "high", "tieA", "tieB", "low", "front", "effect"}));
}

TEST(DrawOrder, LayerIdsKeepTheirPlaceWhateverTheNamingOrder) {
    // "Default" need not come first: its id is 0, its rank where the list puts it.
    SortingLayers layers({"Far", "Default", "Near"});
    EXPECT_EQ(layers.Find("Default")->value, 0);
    EXPECT_LT(layers.Rank(*layers.Find("Far")), layers.Rank(LayerId{0}));
    EXPECT_GT(layers.Rank(*layers.Find("Near")), layers.Rank(LayerId{0}));
    EXPECT_FALSE(layers.Find("Missing"));
    EXPECT_THROW(SortingLayers({"A", "A"}), std::invalid_argument);

    Scene scene(layers);
    std::vector<std::string> journal;
    ProbeAt(scene, journal, "near", {0, 0, 0}, "Near", -100);
    ProbeAt(scene, journal, "default", {0, 0, 0}, "Default", 0);
    ProbeAt(scene, journal, "far", {0, 0, 0}, "Far", 100);
    auto& probe = scene.Make("unknown").Add<Probe>(&journal, "unknown");
    engine::log::Capture capture;
    EXPECT_FALSE(probe.SetSortingLayer("Effect"));
    EXPECT_TRUE(capture.Contains("no sorting layer \"Effect\" (there are: Far, Default, Near)", LogLevel::Error));
    scene.Draw();
    EXPECT_EQ(journal, (std::vector<std::string>{"far", "default", "unknown", "near"}));
}

TEST(DrawOrder, ASortingGroupSortsAsOneItemAtItsRootsPlace) {
    Scene scene;
    std::vector<std::string> journal;
    ProbeAt(scene, journal, "behind", {0, 1, 0}, "Default", 0);
    ProbeAt(scene, journal, "before", {0, -1, 0}, "Default", 0);
    Object& wolf = scene.Make("Wolf", {0, 0, 0});
    wolf.Add<SortingGroup>();
    // The pieces' own heights reach past both neighbours; as a group they stay between them, and sort among
    // themselves by their own keys.
    ProbeAt(scene, journal, "tail", {0, 5, 0}, "Default", 2, &wolf);
    ProbeAt(scene, journal, "body", {0, -5, 0}, "Effect", 0, &wolf);
    ProbeAt(scene, journal, "head", {0, -5, 0}, "Default", 1, &wolf);
    Object& eyes = scene.Make("Eyes", {0, 0, 0}, &wolf);
    // Nested: sorts inside the wolf at order 1 like the head, behind it because the head sits lower.
    eyes.Add<SortingGroup>().SetSortingOrder(1);
    ProbeAt(scene, journal, "pupil", {0, 0, 0}, "Default", 1, &eyes);
    ProbeAt(scene, journal, "white", {0, 0, 0}, "Default", 0, &eyes);
    scene.Draw();
    EXPECT_EQ(journal, (std::vector<std::string>{"behind", "white", "pupil", "head", "tail", "body", "before"}));

    // Moving the figure moves its place among the others.
    journal.clear();
    wolf.SetPosition({0, 2, 0});
    scene.Draw();
    EXPECT_EQ(journal.front(), "white");
    EXPECT_EQ(journal.back(), "before");
}

TEST(DrawOrder, AParticleLikeDrawableDrawsBetweenTwoSpritesOfOneAtlas) {
    Scene scene;
    std::vector<std::string> journal;
    auto& back = scene.SpriteAt("back", {0, 0, 0}, scene.square);
    auto& front = scene.SpriteAt("front", {0, 0, 0}, scene.square);
    back.SetSortingOrder(0);
    front.SetSortingOrder(2);
    auto& sparks = scene.Make("Sparks").Add<Probe>(&journal, "sparks", scene.atlasB.get());
    sparks.SetSortingOrder(1);
    scene.Draw();
    // All three overlap, so the sprites of atlas A cannot share a draw call around the sparks.
    const auto& draws = scene.device.Draws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].textures.colour, scene.atlasA->Id());
    EXPECT_EQ(draws[1].textures.colour, scene.atlasB->Id());
    EXPECT_EQ(draws[2].textures.colour, scene.atlasA->Id());
}

TEST(DrawOrder, OnlyEnabledDrawablesOnActiveObjectsAreDrawn) {
    Scene scene;
    std::vector<std::string> journal;
    ProbeAt(scene, journal, "shown", {0, 0, 0}, "Default", 0);
    ProbeAt(scene, journal, "disabled", {0, 0, 0}, "Default", 0).SetEnabled(false);
    Object& hidden = scene.Make("Hidden");
    ProbeAt(scene, journal, "under hidden", {0, 0, 0}, "Default", 0, &hidden);
    hidden.SetActive(false);
    scene.Draw();
    EXPECT_EQ(journal, (std::vector<std::string>{"shown"}));
    EXPECT_EQ(scene.renderer->Stats().drawables, 1);
}

TEST(DrawOrder, CamerasDrawInDepthOrderShowingTheirLayersOnly) {
    Scene scene;
    std::vector<std::string> journal;
    constexpr int kUiLayer = 5;
    scene.camera->SetCullingMask(~(1u << kUiLayer));
    Object& uiEye = scene.Make("UI Camera");
    auto& ui = uiEye.Add<Camera>();
    ui.SetDepth(1);
    ui.SetClears(false);
    ui.SetCullingMask(1u << kUiLayer);
    // The UI camera is made later but the main camera's depth is lower; an earlier-made camera of higher
    // depth would still draw later.
    ProbeAt(scene, journal, "popup", {0, 0, 0}, "Default", -5).GetObject().SetLayer(kUiLayer);
    ProbeAt(scene, journal, "wolf", {0, 0, 0}, "Default", 0);
    scene.Draw();
    EXPECT_EQ(journal, (std::vector<std::string>{"wolf", "popup"}));
    EXPECT_EQ(scene.device.Clears(), 2);  // The frame's black, then the main camera's background.
}
