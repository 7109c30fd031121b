/*
 * Draws a frame of the world through its cameras. Render walks the object tree once, collecting
 * drawables, sorting groups and cameras into flat lists; each camera then filters and sorts those
 * entries, emits them into the shared draw list and sends the batches to the device. A scene
 * fader's veil goes on last, over everything. Layout is the step that moves cameras, kept apart
 * from Render so that a frame can be drawn twice. The collected entries hold raw pointers into the
 * world and are rebuilt on each Render.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <typeinfo>

#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/image.h"
#include "engine/scene/scene_fader.h"

namespace engine {

// Offsets add up along the parents as they do in Gather: a child offset by 1 under a parent offset
// by 2 is drawn 3 away from its position.
glm::vec3 DrawnPosition(const Object& object) {
    glm::vec3 offset{0.0f};
    for (const Object* at = &object; at != nullptr; at = at->Parent()) {
        offset += at->DrawOffset();
    }
    return object.Position() + offset;
}

namespace {

// A height that sorts: a position that is not a number would break the ordering of the whole frame.
float SortHeight(float y) {
    // Not-a-number is the one value unequal to itself.
    return y == y ? y : 0.0f;
}

}  // namespace

// The world and the device are held by pointer and must outlive the renderer. The single white
// texel lets plain coloured quads go through the same path as textured ones.
Renderer::Renderer(World& world, GraphicsDevice& device, SortingLayers layers)
    : world_(&world), device_(&device), layers_(std::make_shared<const SortingLayers>(std::move(layers))) {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = std::make_unique<Texture>(device, 1, 1, PixelFormat::VertexColour, white);
}

Renderer::~Renderer() = default;

// Drops the pointers to components, which would dangle once the world's objects are gone.
void Renderer::Shutdown() {
    entries_.clear();
    cameras_.clear();
}

void Renderer::SetScreenSize(int width, int height) {
    // At least one pixel each way, so that a window of size zero does not lead to a division by
    // zero in the transforms.
    screen_ = {std::max(width, 1), std::max(height, 1)};
}

// An inactive object hides its whole subtree. Offset and group are passed by value, so what an
// object adds to them reaches its own components and children but not its siblings.
void Renderer::Gather(Object& object, glm::vec3 offset, int group) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    offset += object.DrawOffset();
    Affine placement = object.WorldMatrix();
    placement.t += offset;
    for (const auto& component : object.Components()) {
        if (!component->IsLive()) {
            continue;
        }
        // Sorting groups and cameras are final types: an exact type check spares a dynamic_cast on every
        // component of every object drawn, each frame.
        if (typeid(*component) == typeid(SortingGroup)) {
            const auto* sorting = static_cast<const SortingGroup*>(component.get());
            const int opened = groups_++;
            // A group is an entry with no drawable: it takes part in its parent group's order
            // under its own layer, order and height, and carries the number of the group it opens.
            // The first live sorting group on an object wins.
            entries_.push_back({nullptr, opened, group, layers_->Rank(sorting->SortingLayer()), sorting->SortingOrder(),
                                SortHeight(placement.t.y), object.Layer(), placement});
            group = opened;
            break;
        }
    }
    // A second pass, so that the group applies to the object's drawables even when it is listed
    // after them.
    for (const auto& component : object.Components()) {
        if (!component->IsLive()) {
            continue;
        }
        if (typeid(*component) == typeid(Camera)) {
            cameras_.push_back(static_cast<Camera*>(component.get()));
        } else if (auto* drawable = dynamic_cast<Drawable*>(component.get())) {
            entries_.push_back({drawable, -1, group, layers_->Rank(drawable->SortingLayer()), drawable->SortingOrder(),
                                SortHeight(placement.t.y), object.Layer(), placement});
        }
    }
    for (Object* child : object.Children()) {
        Gather(*child, offset, group);
    }
}

void Renderer::Layout() {
    moving_.clear();
    world_->FindAll(moving_);
    for (Camera* camera : moving_) {
        if (camera->IsLive()) {
            camera->Advance(world_->GetTime().Delta());
        }
    }
}

void Renderer::Render() {
    stats_ = {};
    entries_.clear();
    cameras_.clear();
    // Number 0 is the group of everything outside a sorting group; opened groups count from 1.
    groups_ = 1;
    // Surviving objects are gathered after those of the scene, so they land in front when all sort
    // keys are equal.
    for (Lifetime lifetime : {Lifetime::Scene, Lifetime::Surviving}) {
        for (Object* root : world_->Roots(lifetime)) {
            Gather(*root, glm::vec3(0.0f), 0);
        }
    }
    // Rising depth, hierarchy order among equals; cameras are few, and std::stable_sort would allocate.
    for (std::size_t i = 1; i < cameras_.size(); ++i) {
        for (std::size_t j = i; j > 0 && cameras_[j - 1]->Depth() > cameras_[j]->Depth(); --j) {
            std::swap(cameras_[j - 1], cameras_[j]);
        }
    }
    device_->BeginFrame(screen_.x, screen_.y);
    for (Camera* camera : cameras_) {
        DrawCamera(*camera);
    }
    stats_.cameras = static_cast<int>(cameras_.size());
    if (const auto* fader = world_->Find<SceneFader>()) {
        if (const glm::vec4 veil = fader->Color(); veil.a > 0.0f) {
            DrawVeil(veil);
        }
    }
}

void Renderer::DrawVeil(glm::vec4 colour) {
    const ScreenRect rect{0, 0, screen_.x, screen_.y};
    if (rect.Empty()) {
        return;
    }
    // In window pixels, over what every camera drew.
    const glm::vec2 size(static_cast<float>(screen_.x), static_cast<float>(screen_.y));
    device_->SetViewport(rect);
    device_->SetScissor(std::nullopt);
    // Maps window pixels to the device's range of -1 to 1: at a width of 800, x of 0 goes to -1,
    // 400 to 0 and 800 to 1.
    device_->SetTransform(2.0f / size.x, 2.0f / size.y, -1.0f, -1.0f);
    // Reuses the cameras' draw list, whose batches have been sent to the device by now.
    list_.Begin(glm::vec2(0.0f), size, rect, *white_);
    Quad quad;
    const glm::vec2 corners[4] = {{0.0f, 0.0f}, {size.x, 0.0f}, {size.x, size.y}, {0.0f, size.y}};
    for (int i = 0; i < 4; ++i) {
        quad.position[i] = corners[i];
        quad.uv[i] = glm::vec2(0.5f);
        quad.colour[i] = VertexColour::Premultiplied(colour);
    }
    list_.Add(*white_, quad, VertexEffect{});
    list_.Finish();
    stats_.quads += list_.QuadCount();
    device_->UploadVertices(list_.Vertices());
    for (const DrawList::Batch& batch : list_.Batches()) {
        stats_.drawCalls += device_->DrawQuads(batch.textures, batch.blend, batch.firstQuad * 4, batch.quadCount);
    }
}

// Draws one group's slice of sorted_. A nested group is drawn in full at its own place, so outside
// drawables cannot slip in between its members. An opened group has a higher number than its
// parent, so the recursion ends.
void Renderer::Emit(int group) {
    const int end = groupStart_[static_cast<std::size_t>(group)] + groupCount_[static_cast<std::size_t>(group)];
    for (int k = groupStart_[static_cast<std::size_t>(group)]; k < end; ++k) {
        Entry& entry = entries_[static_cast<std::size_t>(sorted_[static_cast<std::size_t>(k)])];
        if (entry.drawable == nullptr) {
            Emit(entry.group);
        } else {
            stats_.drawables++;
            entry.drawable->Draw(list_, entry.placement);
        }
    }
}

void Renderer::DrawCamera(Camera& camera) {
    const ScreenRect rect = camera.PixelRectangle().Intersect({0, 0, screen_.x, screen_.y});
    if (rect.Empty()) {
        return;
    }
    device_->SetViewport(rect);
    device_->SetScissor(rect);
    if (camera.Clears()) {
        const glm::vec4 bg = camera.BackgroundColor();
        device_->Clear(bg.r, bg.g, bg.b, bg.a);
    }
    const glm::vec2 centre = camera.ViewCentre();
    const glm::vec2 size = camera.ViewSize();
    // Puts the view centre at 0 and its edges at -1 and 1: with centre 10 and size 20, x of 20
    // gives 2 - 1 = 1, and x of 0 gives -1.
    device_->SetTransform(2.0f / size.x, 2.0f / size.y, -2.0f * centre.x / size.x, -2.0f * centre.y / size.y);

    sorted_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        // Groups are kept whatever their layer, since their members may be on layers this camera
        // shows. A group left without members draws nothing.
        if (entry.drawable == nullptr || camera.Shows(entry.layer)) {
            sorted_.push_back(static_cast<int>(i));
        }
    }
    // By group, then layer, order, and height (lower on the screen in front); the hierarchy breaks ties.
    std::sort(sorted_.begin(), sorted_.end(), [this](int ia, int ib) {
        const Entry& a = entries_[static_cast<std::size_t>(ia)];
        const Entry& b = entries_[static_cast<std::size_t>(ib)];
        if (a.parent != b.parent) {
            return a.parent < b.parent;
        }
        if (a.rank != b.rank) {
            return a.rank < b.rank;
        }
        if (a.order != b.order) {
            return a.order < b.order;
        }
        if (a.y != b.y) {
            // Of two entries at heights 3 and 1, the one at 3 is painted first and the one at 1
            // covers it.
            return a.y > b.y;
        }
        // Indices are unique, so no two entries compare equal and the order is the same from frame
        // to frame, though std::sort is not stable.
        return ia < ib;
    });
    groupStart_.assign(static_cast<std::size_t>(groups_), 0);
    groupCount_.assign(static_cast<std::size_t>(groups_), 0);
    // Sorting has made each group one unbroken run. Walking backwards, the last write to a start
    // is the run's first index: parents 0, 0, 1 give starts 0 and 2 with counts 2 and 1.
    for (std::size_t k = sorted_.size(); k-- > 0;) {
        const int parent = entries_[static_cast<std::size_t>(sorted_[k])].parent;
        groupStart_[static_cast<std::size_t>(parent)] = static_cast<int>(k);
        groupCount_[static_cast<std::size_t>(parent)]++;
    }

    // The list receives the view's world bounds along with the pixel rectangle, and reports the
    // quads it left out as culled.
    list_.Begin(centre - size * 0.5f, centre + size * 0.5f, rect, *white_);
    Emit(0);
    list_.Finish();
    stats_.quads += list_.QuadCount();
    stats_.culledQuads += list_.CulledCount();
    if (list_.Batches().empty()) {
        return;
    }
    device_->UploadVertices(list_.Vertices());
    // Mirrors what the device was last told, so that SetScissor is called only when a batch needs
    // something different.
    std::optional<ScreenRect> scissor = rect;
    for (const DrawList::Batch& batch : list_.Batches()) {
        // A negative clip means the batch has none of its own and is bounded by the camera's
        // rectangle.
        const std::optional<ScreenRect> wanted = batch.clip >= 0 ? list_.Clip(batch.clip) : rect;
        if (wanted != scissor) {
            device_->SetScissor(wanted);
            scissor = wanted;
        }
        if (wanted && wanted->Empty()) {
            continue;
        }
        // Batches count in quads and the device in vertices, four to a quad.
        stats_.drawCalls += device_->DrawQuads(batch.textures, batch.blend, batch.firstQuad * 4, batch.quadCount);
    }
    device_->SetScissor(std::nullopt);
}

bool Renderer::Screenshot(const std::filesystem::path& path, std::string& error) {
    // Once the window has presented a frame its pixels are gone: draw the same frame again (the cameras do not
    // move twice in a frame) and read that. The counts stay those of the frame as played.
    const FrameStats played = stats_;
    Render();
    stats_ = played;
    Image image;
    image.width = screen_.x;
    image.height = screen_.y;
    // Can fail, as on the recording device; the reason then gets the path put in front and no file
    // is written.
    if (!device_->ReadPixels({0, 0, screen_.x, screen_.y}, image.pixels, error)) {
        error = path.string() + ": " + error;
        return false;
    }
    // What the window shows is opaque, whatever the blending left in its alpha.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        // Alpha is the fourth byte of a pixel, hence the start at 3 and the step of 4.
        image.pixels[i] = 255;
    }
    return WritePng(path, image, error);
}

}  // namespace engine
