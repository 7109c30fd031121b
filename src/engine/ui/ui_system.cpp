/*
 * Turns queued window events into pointer, key and text calls on UI elements, and lays out, sorts
 * and draws the canvases. Input first lays the canvases out, then handles the events in order;
 * moves are only noted on their pointer and sent as one step by FlushMoves, or earlier by Release.
 * A pointer's entry in pointers_ lives from PointerDown to Release and remembers the objects found
 * at the press. Handlers may release pointers or destroy objects, so entries are looked up again
 * after events are sent and objects are held by handles.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/ui/key_fingers.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_field.h"

namespace engine {

glm::vec2 PointerEvent::LocalIn(const RectTransform& rect) const {
    return rect.WorldToLocal(world);
}

UiSystem::UiSystem(World& world, const ComponentRegistry* registry) : world_(world), registry_(registry) {}

UiSystem::~UiSystem() = default;

glm::vec2 UiSystem::WindowSize() const {
    if (const auto* renderer = world_.Find<Renderer>()) {
        return glm::vec2(renderer->ScreenSize());
    }
    return window_;
}

glm::vec4 UiSystem::SafeRect() const {
    const glm::vec4 in = safeInsets_;  // left, top, right, bottom
    const glm::vec2 window = WindowSize();
    // Insets run left, top, right, bottom, but the result counts y from the bottom, so y is the
    // bottom inset. A 720 by 1280 window with insets 0, 80, 0, 40 gives 0, 40, 720, 1160. Insets
    // larger than the window give a size of zero, not a negative one.
    return {in.x, in.w, std::max(0.0f, window.x - in.x - in.z), std::max(0.0f, window.y - in.y - in.w)};
}

std::optional<UiView> UiSystem::FindView(std::string_view camera) const {
    const Camera* found = FindCamera(world_, camera);
    return found != nullptr ? std::optional<UiView>(UiView::Of(*found)) : std::nullopt;
}

int UiSystem::LayerRank(LayerId layer) const {
    const auto* renderer = world_.Find<Renderer>();
    // Without a renderer there is no layer table, so the raw layer value serves as the rank.
    return renderer != nullptr ? renderer->Layers().Rank(layer) : layer.value;
}

// Text input.

TextField* UiSystem::Focused() const {
    TextField* field = focus_.Get();
    // A remembered field counts only while it is live and editing, so callers need not clear
    // focus_ when a field stops by itself.
    return field != nullptr && field->IsLive() && field->IsEditing() ? field : nullptr;
}

void UiSystem::SetFocus(TextField* field) {
    TextField* old = focus_.Get();
    if (old == field) {
        return;
    }
    // Stored before either field is told, so a nested call for the same field returns at the
    // comparison above.
    focus_ = field;
    if (old != nullptr && old->IsEditing()) {
        old->EndEdit();
    }
    if (field != nullptr && !field->IsEditing()) {
        field->BeginEdit();
    }
}

bool UiSystem::WantsTextInput() const {
    return Focused() != nullptr;
}

ScreenRect UiSystem::TextInputRect() const {
    const TextField* field = Focused();
    const auto* rect = field != nullptr ? field->GetObject().Get<RectTransform>() : nullptr;
    const Canvas* canvas = field != nullptr ? RootCanvasOf(field->GetObject()) : nullptr;
    if (rect == nullptr || canvas == nullptr) {
        return {};
    }
    glm::vec2 low{std::numeric_limits<float>::infinity()};
    glm::vec2 high{-std::numeric_limits<float>::infinity()};
    for (const glm::vec3& corner : rect->WorldCorners()) {
        if (const auto screen = canvas->WorldToScreen(corner)) {
            low = glm::min(low, *screen);
            high = glm::max(high, *screen);
        }
    }
    // The bounds start inverted, so they stay that way when no corner could be projected, and the
    // result is an empty rectangle.
    if (high.x < low.x) {
        return {};
    }
    // Both edges are rounded before subtracting, which keeps the far edge in place: 10.4 to 20.6
    // becomes 10 to 21, a width of 11.
    const glm::ivec2 from(std::lround(low.x), std::lround(low.y));
    const glm::ivec2 to(std::lround(high.x), std::lround(high.y));
    return {from.x, from.y, to.x - from.x, to.y - from.y};
}

// Canvases.

const std::vector<Canvas*>& UiSystem::SortedCanvases() const {
    // The returned reference is to this one shared buffer, which the next call clears and refills.
    // A caller that runs code which may ask again must copy it first, as Draw and LayoutAll do.
    std::vector<Canvas*>& sorted = sorted_;
    sorted.clear();
    for (const auto& handle : canvases_) {
        if (Canvas* canvas = handle.Get(); canvas != nullptr && canvas->IsLive() && canvas->IsRoot()) {
            sorted.push_back(canvas);
        }
    }
    // The order is total (the sequence breaks every tie), so a plain sort, which needs no buffer, serves.
    std::sort(sorted.begin(), sorted.end(), [this](const Canvas* a, const Canvas* b) {
        const int rankA = LayerRank(a->SortingLayer());
        const int rankB = LayerRank(b->SortingLayer());
        if (rankA != rankB) {
            return rankA < rankB;
        }
        if (a->SortingOrder() != b->SortingOrder()) {
            return a->SortingOrder() < b->SortingOrder();
        }
        return a->Sequence() < b->Sequence();
    });
    return sorted;
}

void UiSystem::Draw(QuadSink& sink) const {
    const std::vector<Canvas*> order = SortedCanvases();
    for (const Canvas* canvas : order) {
        canvas->Draw(sink);
    }
}

Object* UiSystem::HitTest(glm::vec2 screen, Canvas** canvasOut, glm::vec3* worldOut) const {
    const std::vector<Canvas*>& sorted = SortedCanvases();
    // Drawing goes back to front, so the search runs backwards and the first hit is the topmost.
    // The out parameters are written only on a hit.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        glm::vec3 world{0.0f};
        if (Object* hit = (*it)->HitTest(screen, world)) {
            if (canvasOut != nullptr) {
                *canvasOut = *it;
            }
            if (worldOut != nullptr) {
                *worldOut = world;
            }
            return hit;
        }
    }
    return nullptr;
}

void UiSystem::Add(Canvas& canvas) {
    // Dropping the canvas's own entry along with dead ones means that adding it twice leaves a
    // single entry, at the end.
    std::erase_if(canvases_, [&canvas](const Handle<Canvas>& h) { return !h || h.Get() == &canvas; });
    canvases_.emplace_back(&canvas);
}

void UiSystem::Remove(Canvas& canvas) {
    std::erase_if(canvases_, [&canvas](const Handle<Canvas>& h) { return !h || h.Get() == &canvas; });
}

void UiSystem::Add(ScrollView& view) {
    std::erase_if(scrollViews_, [&view](const Handle<ScrollView>& h) { return !h || h.Get() == &view; });
    scrollViews_.emplace_back(&view);
}

void UiSystem::Remove(ScrollView& view) {
    std::erase_if(scrollViews_, [&view](const Handle<ScrollView>& h) { return !h || h.Get() == &view; });
}

void UiSystem::Add(KeyFingers& fingers) {
    std::erase_if(keyFingers_, [&fingers](const Handle<KeyFingers>& h) { return !h || h.Get() == &fingers; });
    keyFingers_.emplace_back(&fingers);
}

void UiSystem::Remove(KeyFingers& fingers) {
    std::erase_if(keyFingers_, [&fingers](const Handle<KeyFingers>& h) { return !h || h.Get() == &fingers; });
}

// The frame.

void UiSystem::LayoutAll() {
    // A copy: laying out may ask for the canvases again.
    layoutOrder_ = SortedCanvases();
    for (Canvas* canvas : layoutOrder_) {
        LayoutTree(canvas->GetObject());
    }
}

void UiSystem::Layout() {
    LayoutAll();
    const float seconds = world_.GetTime().RealDelta();
    // Scroll views advance after the canvases are laid out. The list is copied so that a view
    // registering or leaving during Advance cannot upset the loop.
    for (const auto& handle : std::vector<Handle<ScrollView>>(scrollViews_)) {
        if (ScrollView* view = handle.Get(); view != nullptr && view->IsLive()) {
            view->Advance(seconds);
        }
    }
}

void UiSystem::Push(InputEvent event) {
    if (event.type == InputEvent::Type::Resized) {
        window_ = glm::vec2(event.size);
        return;
    }
    queue_.push_back(std::move(event));
}

void UiSystem::Input() {
    // Done before the early return, so a frame without events also counts as one of rest. After
    // two such frames both values are zero, and a release then reports no leftover movement.
    for (auto& [id, pointer] : pointers_) {
        pointer.lastFrameMove = pointer.frameMove;
        pointer.frameMove = glm::vec2(0.0f);
    }
    if (queue_.empty()) {
        return;
    }
    // Touches land on what is shown now, also on what this frame's earlier steps moved.
    LayoutAll();
    std::vector<InputEvent> events;
    // Swapping empties the queue first, so events pushed by a handler wait for the next input
    // phase and cannot extend this loop.
    events.swap(queue_);
    for (const InputEvent& event : events) {
        HandleEvent(event);
    }
    FlushMoves();
}

void UiSystem::Shutdown() {
    // Pointers still down are forgotten without an up or end-of-drag event.
    pointers_.clear();
    canvases_.clear();
    scrollViews_.clear();
    keyFingers_.clear();
    focus_.Reset();
    backKey_.Clear();
}

void UiSystem::HandleEvent(const InputEvent& event) {
    using Type = InputEvent::Type;
    switch (event.type) {
        case Type::PointerDown:
            PointerDown(event.finger, event.position);
            break;
        case Type::PointerMove:
            PointerMove(event.finger, event.position);
            break;
        case Type::PointerUp:
            Release(event.finger, event.position, event.cancelled);
            break;
        case Type::Wheel:
            Wheel(event.position, event.wheel);
            break;
        case Type::KeyDown:
        case Type::KeyUp:
            HandleKey(event.key, event.type == Type::KeyDown, event.repeat);
            break;
        case Type::Text:
            if (TextField* field = Focused()) {
                field->TypeText(event.text);
            }
            break;
        case Type::Composition:
            if (TextField* field = Focused()) {
                field->Compose(event.text, event.cursor);
            }
            break;
        case Type::Resized:
            window_ = glm::vec2(event.size);
            break;
        case Type::Paused:
        case Type::Resumed:
        case Type::Quit:
            break;  // The application's.
    }
}

void UiSystem::HandleKey(Key key, bool down, bool repeat) {
    // While a field is editing it takes key-downs, repeats included, and nothing else sees them.
    // Escape then only ends the edit, so the back key needs another press.
    if (down) {
        if (TextField* field = Focused()) {
            if (key == Key::Escape) {
                field->EndEdit();
            } else {
                field->PressKey(key);
            }
            return;
        }
    }
    if (repeat) {
        return;
    }
    if (key == Key::Escape) {
        if (down) {
            backKey_.Invoke();
        }
        return;
    }
    // Key-ups always reach the stand-in fingers, so that no finger stays down.
    for (const auto& handle : std::vector<Handle<KeyFingers>>(keyFingers_)) {
        if (KeyFingers* fingers = handle.Get(); fingers != nullptr && fingers->IsLive()) {
            fingers->HandleKey(key, down);
        }
    }
}

// Pointers.

bool UiSystem::IsPointerDown(std::int64_t pointer) const {
    return pointers_.contains(pointer);
}

PointerEvent UiSystem::MakeEvent(std::int64_t pointer, const Pointer& state) const {
    PointerEvent event;
    event.pointer = pointer;
    event.screen = state.screen;
    event.pressScreen = state.pressScreen;
    event.pressWorld = state.pressWorld;
    // The press point stands in when the canvas is gone or the screen point cannot be projected
    // onto it.
    event.world = state.pressWorld;
    if (const Canvas* canvas = state.canvas.Get()) {
        if (const auto world = canvas->ScreenToWorld(state.screen)) {
            event.world = *world;
        }
    }
    event.pressed = state.hit.Get();
    event.canvas = state.canvas.Get();
    event.dragging = state.dragging;
    return event;
}

float UiSystem::ThresholdFor(const Pointer& state) const {
    const Canvas* canvas = state.canvas.Get();
    // The threshold is in canvas units and the travel in window pixels, so it is scaled: at a
    // scale factor of 2 a press must travel 20 pixels.
    const float scale = canvas != nullptr ? canvas->ScaleFactor() : WindowSize().x / 720.0f;
    return kDragThreshold * scale;
}

void UiSystem::PointerDown(std::int64_t pointer, glm::vec2 screen) {
    if (pointers_.contains(pointer)) {
        PointerUp(pointer);  // The platform lost this pointer's release.
    }
    Pointer state;
    state.screen = state.pressScreen = screen;
    Canvas* canvas = nullptr;
    Object* hit = HitTest(screen, &canvas, &state.pressWorld);
    state.hit = hit;
    state.canvas = canvas;
    // A text field that has the keyboard lets go of it when a press lands elsewhere.
    if (TextField* field = Focused()) {
        Object& own = field->GetObject();
        if (hit == nullptr || (hit != &own && !hit->IsDescendantOf(&own))) {
            field->EndEdit();
        }
    }
    // Handlers are looked up separately, so one press may involve three different objects, for
    // instance a button that clicks inside a list that drags.
    state.press = FindHandlerObject<PointerDownHandler>(hit);
    state.click = FindHandlerObject<PointerClickHandler>(hit);
    state.drag = FindHandlerObject<DragHandler>(hit);
    if (!state.press) {
        // With no press handler of its own, the clickable object takes this place, so it is the
        // one sent the up event later.
        state.press = state.click;
    }
    // Stored before any event goes out, so that a handler can already see or release this pointer;
    // the test below skips the drag notice if it was released.
    pointers_[pointer] = state;
    PointerEvent event = MakeEvent(pointer, state);
    SendPointerEvent(state.press.Get(), &PointerDownHandler::OnPointerDown, event);
    if (pointers_.contains(pointer)) {
        SendPointerEvent(state.drag.Get(), &DragHandler::OnPotentialDrag, event);
    }
}

void UiSystem::PointerMove(std::int64_t pointer, glm::vec2 screen) {
    auto it = pointers_.find(pointer);
    if (it != pointers_.end()) {
        it->second.pendingMove = screen;  // Gathered into one step at the end of the frame's input.
    }
}

void UiSystem::FlushMoves() {
    // The ids are gathered first because handlers may add or remove pointers, which would
    // invalidate an iterator into the map.
    std::vector<std::int64_t> ids;
    for (const auto& [id, state] : pointers_) {
        if (state.pendingMove) {
            ids.push_back(id);
        }
    }
    for (std::int64_t id : ids) {
        if (auto it = pointers_.find(id); it != pointers_.end()) {
            FlushMove(id, it->second);
        }
    }
}

void UiSystem::FlushMove(std::int64_t pointer, Pointer& state) {
    if (!state.pendingMove) {
        return;
    }
    const glm::vec2 delta = *state.pendingMove - state.screen;
    state.pendingMove.reset();
    if (delta == glm::vec2(0.0f)) {
        return;
    }
    state.screen += delta;
    state.frameMove += delta;
    PointerEvent event = MakeEvent(pointer, state);
    event.delta = delta;
    if (!state.dragDecided && state.drag) {
        bool atOnce = false;
        for (const auto& component : state.drag->Components()) {
            const auto* handler = dynamic_cast<const DragHandler*>(component.get());
            atOnce = atOnce || (handler != nullptr && component->IsLive() && handler->DragsAtOnce());
        }
        // Travel is measured from the press point, not per step, so slow movement adds up: two
        // steps of 6 pixels in one direction make 12 and pass a threshold of 10.
        const glm::vec2 travel = state.screen - state.pressScreen;
        if (atOnce || std::sqrt(travel.x * travel.x + travel.y * travel.y) >= ThresholdFor(state)) {
            BeginDrag(pointer, state, event);
        }
    }
    // BeginDrag may have ended with the pointer released, which leaves `state` dangling, so the
    // entry is looked up afresh. The step that starts a drag is also delivered as its first
    // OnDrag.
    auto it = pointers_.find(pointer);
    if (it != pointers_.end() && it->second.dragging) {
        event.dragging = true;
        SendPointerEvent(it->second.drag.Get(), &DragHandler::OnDrag, event);
    }
}

void UiSystem::BeginDrag(std::int64_t pointer, Pointer& state, PointerEvent& event) {
    // Decided once per press, whatever the outcome. The click is given up even if no handler keeps
    // the drag.
    state.dragDecided = true;
    state.eligibleForClick = false;
    Object* target = state.drag.Get();
    // A handler may hand the drag on, for instance when the movement runs along the wrong axis for
    // it; the search then resumes from its parent. The flag is cleared before each offer so that
    // an earlier answer is not read again. If everyone hands it on, target ends as null and no
    // drag runs.
    while (target != nullptr) {
        event.ClearHandOn();
        SendPointerEvent(target, &DragHandler::OnBeginDrag, event);
        if (!event.HandedOn()) {
            break;
        }
        target = FindHandlerObject<DragHandler>(target->Parent());
    }
    auto it = pointers_.find(pointer);
    if (it == pointers_.end()) {
        return;  // A handler released the pointer.
    }
    it->second.drag = target;
    it->second.dragging = target != nullptr;
    // The pressed element lets go: the finger now drags, and will not click.
    Object* press = it->second.press.Get();
    // When the same object is pressed and dragged it keeps its press, and gets the up event at
    // release, before OnEndDrag.
    if (press != nullptr && press != target) {
        it->second.press.Reset();
        SendPointerEvent(press, &PointerUpHandler::OnPointerUp, event);
    }
}

void UiSystem::PointerUp(std::int64_t pointer, std::optional<glm::vec2> screen) {
    Release(pointer, screen, false);
}

void UiSystem::PointerCancel(std::int64_t pointer) {
    Release(pointer, std::nullopt, true);
}

void UiSystem::Release(std::int64_t pointer, std::optional<glm::vec2> screen, bool cancelled) {
    auto it = pointers_.find(pointer);
    if (it == pointers_.end()) {
        return;
    }
    if (screen && *screen != it->second.screen) {
        // The release point replaces a move still waiting, and FlushMove delivers it at once. A
        // press at y 100, a move to 150 and a release at 160 within one frame give a single step
        // of 60, which can still begin a drag.
        it->second.pendingMove = *screen;
    }
    FlushMove(pointer, it->second);
    it = pointers_.find(pointer);
    if (it == pointers_.end()) {
        return;
    }
    // The entry is copied and erased before the up event is sent, so handlers from here on see the
    // pointer as up and may press it again.
    const Pointer state = it->second;
    pointers_.erase(it);
    PointerEvent event = MakeEvent(pointer, state);
    // The last frame's movement before release: this frame's, or the one before if it rested now.
    event.delta = state.frameMove != glm::vec2(0.0f) ? state.frameMove : state.lastFrameMove;
    SendPointerEvent(state.press.Get(), &PointerUpHandler::OnPointerUp, event);
    if (state.eligibleForClick && state.click && !cancelled) {
        // Tested anew at the release point, after the up event: a click needs the finger to come
        // up over the same clickable object it pressed. Since BeginDrag withdraws the click, one
        // release never sends both a click and an end of drag.
        Object* over = FindHandlerObject<PointerClickHandler>(HitTest(state.screen));
        if (over != nullptr && over == state.click.Get()) {
            SendPointerEvent(over, &PointerClickHandler::OnPointerClick, event);
        }
    }
    if (state.dragging) {
        SendPointerEvent(state.drag.Get(), &DragHandler::OnEndDrag, event);
    }
}

void UiSystem::Wheel(glm::vec2 screen, glm::vec2 notches) {
    Canvas* canvas = nullptr;
    glm::vec3 world{0.0f};
    Object* hit = HitTest(screen, &canvas, &world);
    Object* target = FindHandlerObject<ScrollHandler>(hit);
    if (target == nullptr) {
        return;
    }
    // The wheel has no press and no entry in pointers_, so the event is built by hand, with the
    // press point equal to the current one.
    PointerEvent event;
    event.pointer = 0;  // The mouse.
    event.screen = event.pressScreen = screen;
    event.world = event.pressWorld = world;
    event.scroll = notches;
    event.pressed = hit;
    event.canvas = canvas;
    SendPointerEvent(target, &ScrollHandler::OnScroll, event);
}

}  // namespace engine
