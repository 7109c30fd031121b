#pragma once
// Shared fixtures of the drawing tests: a world drawn on a recording device, sprites made in memory or baked
// into a small atlas in a temporary folder, a probe that records when it is drawn, and a busy room.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/recording_device.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "scratch_folder.h"

namespace render_test {

/// A folder of the test's own, removed with everything in it when the test ends.
class TempDir : public scratch::Folder {
public:
    TempDir() : Folder("furybound-render") {}
};

void WriteFile(const std::filesystem::path& path, const std::string& text);

/// Writes "<folder>.atlas.png" and "<folder>.atlas.json" under `root`: a 64 x 64 picture whose top-left 32 x 32
/// is red, top-right green, bottom-left blue and bottom-right a white frame with a grey middle, described by
/// `sprites` (the "sprites" list of the format).
void WriteAtlas(const std::filesystem::path& root, const std::string& folder, const nlohmann::json& sprites);

/// A sprite of `texture` made in memory: w x h pixels at (x, y), pivot in its pixels from the top-left.
std::shared_ptr<const engine::Sprite> MakeSprite(std::shared_ptr<const engine::Texture> texture, int x, int y, int w,
                                                 int h, glm::vec2 pivot, float ppu = 100.0f,
                                                 glm::vec4 border = glm::vec4(0.0f));

/// Records its name into a journal when drawn, and adds one quad the size of `extent` round its object.
class Probe : public engine::Drawable {
public:
    Probe(std::vector<std::string>* journal, std::string name, const engine::Texture* texture = nullptr,
          glm::vec2 extent = glm::vec2(0.5f))
        : journal_(journal), name_(std::move(name)), texture_(texture), extent_(extent) {}
    void Draw(engine::DrawList& list, const engine::Affine& placement) override;

private:
    std::vector<std::string>* journal_;
    std::string name_;
    const engine::Texture* texture_;
    glm::vec2 extent_;
};

/// A particle-like drawable: many small quads of one texture scattered round its object, sorting as one item.
class Burst : public engine::Drawable {
public:
    Burst(const engine::Texture* texture, int count, float radius)
        : texture_(texture), count_(count), radius_(radius) {}
    void Draw(engine::DrawList& list, const engine::Affine& placement) override;

private:
    const engine::Texture* texture_;
    int count_;
    float radius_;
};

/// A world drawn by a renderer on a recording device, with a camera at the origin on a 720 x 1280 screen.
class Scene {
public:
    explicit Scene(engine::SortingLayers layers = engine::SortingLayers({"Background", "Default", "Effect"}));
    ~Scene();

    engine::Object& Make(const std::string& name, glm::vec3 position = glm::vec3(0.0f),
                         engine::Object* parent = nullptr);
    engine::SpriteRenderer& SpriteAt(const std::string& name, glm::vec3 position,
                                     std::shared_ptr<const engine::Sprite> sprite, engine::Object* parent = nullptr);
    /// Draws one frame; the device keeps what it was asked.
    void Draw();
    /// The quads of the last frame, in drawing order.
    std::vector<engine::Vertex> Vertices() const;

    engine::RecordingDevice device;
    engine::World world;
    engine::Renderer* renderer = nullptr;
    engine::Camera* camera = nullptr;
    std::shared_ptr<const engine::Texture> atlasA;
    std::shared_ptr<const engine::Texture> atlasB;
    std::shared_ptr<const engine::Sprite> square;  // 100 x 100 pixels of atlas A: one unit, pivot centred.
};

/// A busy moment of a room: a tiled floor, figures of several pieces from an enemy atlas and the hero's, props
/// between them, health bars, glows, particles, aim lines and damage numbers, each kind from its own atlas.
struct StressScene {
    explicit StressScene(Scene& scene);
    std::vector<std::shared_ptr<const engine::Texture>> atlases;
};

}  // namespace render_test
