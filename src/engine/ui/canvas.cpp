/*
 * Fits a canvas to its view, maps points between window pixels and the world, and walks the object
 * tree to draw it or to find what a touch hits. Fit has to run first: it stores the view, scale
 * factor and camera that the other steps read, and without a usable view the mappings return
 * nothing. Drawing goes from parent to child and from first sibling to last, while hit testing
 * goes the other way, so what is seen on top answers first.
 */
#include "engine/ui/canvas.h"

#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/draw_list_sink.h"
#include "engine/ui/enum_names.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

const EnumName<Canvas::Space> kSpaces[] = {{Canvas::Space::Screen, "Screen"}, {Canvas::Space::World, "World"}};

template <class T>
T* Live(T* component) {
    return component != nullptr && component->IsLive() ? component : nullptr;
}

// Returns the topmost hit in the subtree. An inactive object, or one without a RectTransform, ends
// the search for its whole branch, just as it ends drawing in DrawObject.
Object* HitObject(Object& object, glm::vec3 world) {
    if (!object.ActiveInHierarchy()) {
        return nullptr;
    }
    const auto* rect = object.Get<RectTransform>();
    if (rect == nullptr) {
        return nullptr;
    }
    const RectTransform::Parts& parts = rect->GetParts();
    if (Live(parts.clip) != nullptr && !rect->ContainsWorld(world)) {
        return nullptr;  // Clipped away: nothing below takes the touch.
    }
    // Later siblings are drawn on top, so they are hit first; children lie over their parent.
    const auto& children = object.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Object* hit = HitObject(**it, world)) {
            return hit;
        }
    }
    for (const Graphic* graphic : parts.graphics) {
        if (graphic->IsLive() && graphic->TakesTouches() && graphic->Contains(world)) {
            return &object;
        }
    }
    return nullptr;
}

// The state is passed by value, so a control's tint and a clip reach the object's descendants
// without leaking to its siblings.
void DrawObject(const Object& object, QuadSink& sink, DrawState state) {
    const auto* rect = object.ActiveInHierarchy() ? object.Get<RectTransform>() : nullptr;
    if (rect == nullptr) {
        return;
    }
    const RectTransform::Parts& parts = rect->GetParts();
    if (const auto* control = Live(parts.control)) {
        state.tint *= control->LookTint();
    }
    for (const Graphic* graphic : parts.graphics) {
        if (graphic->IsLive()) {
            graphic->Draw(sink, state);
        }
    }
    if (const auto* clip = Live(parts.clip)) {
        state.clip = state.clip.Intersect(clip->WorldBounds());  // What lies below, not the clip's own looks.
    }
    for (const Object* child : object.Children()) {
        DrawObject(*child, sink, state);
    }
}

}  // namespace

void FieldCodec<Canvas::Space>::Read(Canvas::Space& out, const FieldSource& in, LoadContext& context) {
    ReadEnumName(out, in, context, kSpaces);
}

// The world width follows from the pixel shape. For a view of 200 by 100 pixels at pixel (0, 0),
// 10 units high and centred on zero, the size is 20 by 10; pixel (150, 50) has share (0.25, 0) and
// lands on (5, 0).
glm::vec3 UiView::ScreenToWorld(glm::vec2 screen, float z) const {
    const glm::vec2 size{worldHeight * pixels.z / pixels.w, worldHeight};
    const glm::vec2 share = (screen - glm::vec2(pixels.x, pixels.y)) / glm::vec2(pixels.z, pixels.w) - 0.5f;
    const glm::vec2 world = center + share * size;
    return {world.x, world.y, z};
}

glm::vec2 UiView::WorldToScreen(glm::vec3 world) const {
    const glm::vec2 size{worldHeight * pixels.z / pixels.w, worldHeight};
    const glm::vec2 share = (glm::vec2(world.x, world.y) - center) / size + 0.5f;
    return glm::vec2(pixels.x, pixels.y) + share * glm::vec2(pixels.z, pixels.w);
}

bool UiView::ContainsScreen(glm::vec2 screen) const {
    return screen.x >= pixels.x && screen.x <= pixels.x + pixels.z && screen.y >= pixels.y &&
           screen.y <= pixels.y + pixels.w;
}

UiView UiView::Of(const Camera& camera) {
    const ScreenRect pixels = camera.PixelRectangle();
    UiView view;
    view.pixels = {static_cast<float>(pixels.x), static_cast<float>(pixels.y), static_cast<float>(pixels.width),
                   static_cast<float>(pixels.height)};
    view.center = camera.ViewCentre();
    view.worldHeight = camera.ViewSize().y;
    return view;
}

const Camera* FindCamera(const World& world, std::string_view name) {
    const Object* object = name.empty() ? nullptr : world.FindActive(name);
    const Camera* camera = object != nullptr ? object->Get<Camera>() : nullptr;
    return camera != nullptr && camera->Enabled() ? camera : nullptr;
}

void Canvas::Describe(Schema<Canvas>& schema) {
    schema.Base<Drawable>();
    schema.Field("space", &Canvas::space_);
    schema.Field("camera", &Canvas::camera_);
    schema.Field("referenceWidth", &Canvas::referenceWidth_);
}

// A new name earns a fresh warning if no camera answers to it; Fit logs once per name set, not on
// each call.
void Canvas::SetCamera(std::string_view camera) {
    camera_ = camera;
    warnedCamera_ = false;
}

// Zero and negative widths become 720, since Fit divides by this value.
void Canvas::SetReferenceWidth(float width) {
    referenceWidth_ = width > 0.0f ? width : 720.0f;
}

glm::vec2 Canvas::Size() const {
    return Rect().Size();
}

RectTransform& Canvas::Rect() const {
    RectTransform* rect = GetObject().Get<RectTransform>();
    if (rect == nullptr) {
        rect = &GetObject().Add<RectTransform>();
    }
    return *rect;
}

// Goes on past the first canvas found, since an outer one takes over. A disabled canvas is passed
// over, so one inside it can be the root.
Canvas* RootCanvasOf(const Object& object) {
    Canvas* root = nullptr;
    for (const Object* at = &object; at != nullptr; at = at->Parent()) {
        if (auto* canvas = at->Get<Canvas>(); canvas != nullptr && canvas->Enabled()) {
            root = canvas;
        }
    }
    return root;
}

bool Canvas::IsRoot() const {
    for (const Object* at = GetObject().Parent(); at != nullptr; at = at->Parent()) {
        if (const auto* canvas = at->Get<Canvas>(); canvas != nullptr && canvas->Enabled()) {
            return false;
        }
    }
    return true;
}

void Canvas::OnCreate() {
    Rect();
}

void Canvas::OnEnable() {
    if (auto* system = GetWorld().Find<UiSystem>()) {
        system->Add(*this);
        sequence_ = system->NextSequence();
    }
}

void Canvas::OnDisable() {
    if (auto* system = GetWorld().Find<UiSystem>()) {
        system->Remove(*this);
    }
}

void Canvas::Fit(const UiSystem& system) {
    std::optional<UiView> view;
    const Camera* camera = FindCamera(GetWorld(), camera_);
    boundCamera_ = camera;
    if (!camera_.empty()) {
        if (camera != nullptr) {
            view = UiView::Of(*camera);
        } else if (!warnedCamera_) {
            log::Warning("canvas \"{}\": no camera \"{}\"; it covers the whole window", GetObject().Name(), camera_);
            warnedCamera_ = true;
        }
    }
    // An empty viewport or a flat view counts as no camera; the divisions that follow need these
    // sizes above zero.
    cameraBound_ = view.has_value() && view->pixels.z > 0.0f && view->pixels.w > 0.0f && view->worldHeight > 0.0f;
    RectTransform& rect = Rect();
    if (space_ == Space::World) {
        hasView_ = cameraBound_;
        if (hasView_) {
            view_ = *view;
            // Pixels per canvas unit: a view 1280 pixels and 10 units high gives 128 pixels per
            // world unit, and an object scale of 0.01 makes that 1.28.
            scaleFactor_ = view_.pixels.w / view_.worldHeight * std::abs(GetObject().LossyScale().y);
        }
        return;
    }
    const glm::vec2 window = system.WindowSize();
    // Without a camera one world unit equals one pixel, with the window's middle at the origin.
    view_ = cameraBound_ ? *view : UiView{{0.0f, 0.0f, window.x, window.y}, {0.0f, 0.0f}, window.y};
    hasView_ = view_.pixels.z > 0.0f && view_.pixels.w > 0.0f;
    if (!hasView_) {
        return;
    }
    // As wide as the reference width, as tall as the screen's shape makes it.
    scaleFactor_ = view_.pixels.z / referenceWidth_;
    // A view of 1080 by 1920 pixels with a reference width of 720 has a factor of 1.5 and a size
    // of 720 by 1280.
    const glm::vec2 size = glm::vec2(view_.pixels.z, view_.pixels.w) / scaleFactor_;
    // The point mappings subtract or add half the size, which is right only while the pivot is in
    // the centre.
    if (rect.Pivot() != glm::vec2(0.5f)) {
        rect.SetPivot(glm::vec2(0.5f));
    }
    if (rect.SizeDelta() != size) {
        rect.SetSizeDelta(size);
    }
    if (cameraBound_) {
        // Canvas units land on the camera's view: the canvas's centre on the camera's, its height on the
        // view's height.
        Object& object = GetObject();
        const glm::vec3 position = object.Position();
        if (position.x != view_.center.x || position.y != view_.center.y) {
            object.SetPosition({view_.center.x, view_.center.y, position.z});
        }
        // World units per canvas unit: a view 10 high over a canvas 1280 high gives 0.0078125. The
        // position set above keeps the object's own z, so its depth doesn't change.
        const float scale = view_.worldHeight / size.y;
        if (object.LocalScale() != glm::vec3(scale, scale, 1.0f)) {
            object.SetLocalScale({scale, scale, 1.0f});
        }
        if (object.LocalRotation() != 0.0f) {
            object.SetLocalRotation(0.0f);
        }
    }
}

std::optional<glm::vec3> Canvas::ScreenToWorld(glm::vec2 screen) const {
    if (!hasView_) {
        return std::nullopt;
    }
    if (space_ == Space::World) {
        return view_.ScreenToWorld(screen, GetObject().Position().z);
    }
    // With a view of 1080 by 1920 at pixel (0, 0) and a factor of 1.5, pixel (1080, 960) becomes
    // (720, 640) and, less half the size, (360, 0): the middle of the right edge.
    const glm::vec2 local = (screen - glm::vec2(view_.pixels.x, view_.pixels.y)) / scaleFactor_ - Size() * 0.5f;
    return GetObject().TransformPoint({local.x, local.y, 0.0f});
}

std::optional<glm::vec2> Canvas::WorldToScreen(glm::vec3 world) const {
    if (!hasView_) {
        return std::nullopt;
    }
    if (space_ == Space::World) {
        return view_.WorldToScreen(world);
    }
    const glm::vec3 local = GetObject().InverseTransformPoint(world);
    return (glm::vec2(local.x, local.y) + Size() * 0.5f) * scaleFactor_ + glm::vec2(view_.pixels.x, view_.pixels.y);
}

// The world point is set once it is found, even if nothing is hit, and left as it was when the
// touch is outside the view.
Object* Canvas::HitTest(glm::vec2 screen, glm::vec3& world) const {
    if (!hasView_ || !view_.ContainsScreen(screen)) {
        return nullptr;
    }
    const std::optional<glm::vec3> point = ScreenToWorld(screen);
    if (!point) {
        return nullptr;
    }
    world = *point;
    return HitObject(GetObject(), *point);
}

void Canvas::Draw(QuadSink& sink) const {
    DrawObject(GetObject(), sink, DrawState{});
}

void Canvas::Draw(DrawList& list, const Affine& placement) {
    if (!IsRoot()) {
        return;  // The outer canvas draws it.
    }
    // Where it shows against where layout put it: a body's smoothing, or a camera that moved on.
    glm::vec2 shift = glm::vec2(placement.t) - glm::vec2(GetObject().WorldMatrix().t);
    // If the camera has moved since Fit, its drift replaces the shift taken from the placement:
    // fitted at x 4 and now at 4.5, the canvas is drawn 0.5 to the right. The handle is asked
    // again because the camera may be gone by now.
    if (const Camera* camera = boundCamera_.Get(); camera != nullptr && cameraBound_ && space_ == Space::Screen) {
        shift = camera->ViewCentre() - view_.center;
    }
    DrawListSink sink(list, shift);
    Draw(sink);
}

}  // namespace engine
