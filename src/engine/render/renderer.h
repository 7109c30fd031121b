#pragma once
// Draws the world: every camera in rising depth, each showing the drawables of the object layers it sees.
//
// For each camera the renderer sorts what it shows by sorting layer, then by order, then lower on the
// screen in front (a larger world y is drawn first), a sorting group's subtree sorting as one item at its
// root's place; then each drawable adds its quads, which the draw list packs into few draw calls. Objects
// are drawn where they show, their draw offsets and their parents' added in. Drawing must not change the
// scene. A steady frame allocates nothing.
//
// One renderer belongs to one world (installed as its system) and one graphics device, and counts what
// each frame cost for the benchmark.

#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/graphics_device.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"

namespace engine {

class Camera;
class Drawable;

struct FrameStats {
    int cameras = 0;
    int drawables = 0;
    int quads = 0;
    int culledQuads = 0;
    int drawCalls = 0;
};

class Renderer : public Subsystem {
public:
    Renderer(World& world, GraphicsDevice& device, SortingLayers layers = SortingLayers());
    ~Renderer() override;

    GraphicsDevice& Device() const { return *device_; }
    const SortingLayers& Layers() const { return *layers_; }
    /// The same table, for RegisterRenderResources: templates must name layers as the renderer sorts them.
    std::shared_ptr<const SortingLayers> SharedLayers() const { return layers_; }

    /// The window's drawable size in pixels; cameras fit themselves to it.
    void SetScreenSize(int width, int height);
    glm::ivec2 ScreenSize() const { return screen_; }

    /// Draws a frame into the device's window (the application presents it).
    void Render();
    const FrameStats& Stats() const { return stats_; }
    /// Writes the last drawn frame as a PNG, drawing it once more to read it back; any time after a Render.
    bool Screenshot(const std::filesystem::path& path, std::string& error);

    /// One opaque white pixel, for lines and plain colours.
    const Texture& White() const { return *white_; }

    void Shutdown() override;
    /// Moves the cameras once a frame (follow and shake) whether or not the frame is drawn, so that what
    /// the game reads of them never depends on drawing.
    void Layout() override;

private:
    struct Entry {
        Drawable* drawable;  // Null for a sorting group.
        int group;           // The group this entry opens, or -1.
        int parent;          // The group it sorts in; 0 is the top.
        int rank;
        int order;
        float y;
        int layer;
        Affine placement;
    };
    void Gather(Object& object, glm::vec3 offset, int group);
    void DrawCamera(Camera& camera);
    /// A plain colour over the whole window: the scene fade.
    void DrawVeil(glm::vec4 colour);
    void Emit(int group);

    World* world_;
    GraphicsDevice* device_;
    std::shared_ptr<const SortingLayers> layers_;
    std::unique_ptr<Texture> white_;
    glm::ivec2 screen_{720, 1280};
    std::vector<Camera*> moving_;
    FrameStats stats_;

    std::vector<Entry> entries_;
    std::vector<Camera*> cameras_;
    std::vector<int> sorted_;
    std::vector<int> groupStart_;
    std::vector<int> groupCount_;
    int groups_ = 1;
    DrawList list_;
};

/// Where an object shows: its world position with its own and its parents' draw offsets added.
glm::vec3 DrawnPosition(const Object& object);

}  // namespace engine
