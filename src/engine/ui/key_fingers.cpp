/*
 * Turns key presses into pointer events on named UI elements. While enabled, the component is
 * registered with the world's UiSystem. HandleKey either updates the bits of the held direction
 * keys, from which UpdateStick works out where the stick's finger belongs, or passes a button key
 * to HoldFinger. Both find their screen point through ElementCenter and send the press and release
 * to the system. held_ and stickDown_ record which fingers are down, so that a release goes out
 * only for a finger that was pressed.
 */
#include "engine/ui/key_fingers.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// The direction keys, each a bit of the held set, and where each points.
struct StickKey {
    Key key;
    glm::vec2 direction;
};
// An entry's index is its bit in stickKeys_, whose eight bits these entries fill; a ninth key
// needs a wider type there and in HandleKey. W and Up have separate bits, so letting go of one
// keeps the direction while the other is held.
const StickKey kStickKeys[] = {
    {Key::W, {0, 1}},  {Key::A, {-1, 0}},    {Key::S, {0, -1}},    {Key::D, {1, 0}},
    {Key::Up, {0, 1}}, {Key::Left, {-1, 0}}, {Key::Down, {0, -1}}, {Key::Right, {1, 0}},
};

}  // namespace

void KeyFingers::Describe(Schema<KeyFingers>& schema) {
    schema.Field("stick", &KeyFingers::stick_);
    schema.Field("dash", &KeyFingers::dash_);
    schema.Field("attack", &KeyFingers::attack_);
    schema.Field("buttons", &KeyFingers::buttons_);
    schema.Field("reach", &KeyFingers::reach_);
}

UiSystem* KeyFingers::System() const {
    return GetWorld().Find<UiSystem>();
}

void KeyFingers::OnEnable() {
    if (UiSystem* system = System()) {
        system->Add(*this);
    }
}

void KeyFingers::OnDisable() {
    // Fingers held by keys come up, so nothing stays pressed.
    if (UiSystem* system = System()) {
        for (std::int64_t finger : held_) {
            system->PointerUp(finger);
        }
        if (stickDown_) {
            system->PointerUp(kStickFinger);
        }
        system->Remove(*this);
    }
    held_.clear();
    stickDown_ = false;
    // With the bits cleared, a direction key held through the disabling counts again only at its
    // next down event.
    stickKeys_ = 0;
}

// True means the key is one of these, not that a finger went down: a key whose element is missing
// is still taken.
bool KeyFingers::HandleKey(Key key, bool down) {
    for (std::size_t i = 0; i < std::size(kStickKeys); ++i) {
        if (kStickKeys[i].key == key) {
            const auto bit = static_cast<std::uint8_t>(1u << i);
            stickKeys_ = down ? (stickKeys_ | bit) : (stickKeys_ & ~bit);
            UpdateStick();
            return true;
        }
    }
    switch (key) {
        case Key::Space:
            HoldFinger(kDashFinger, dash_, down);
            return true;
        case Key::J:
            HoldFinger(kAttackFinger, attack_, down);
            return true;
        case Key::Digit1:
        case Key::Digit2:
        case Key::Digit3: {
            // Digit3 gives index 2 and finger -1005. An index past the end of buttons_ passes an
            // empty name, which ElementCenter turns down.
            const auto index = static_cast<std::size_t>(static_cast<int>(key) - static_cast<int>(Key::Digit1));
            HoldFinger(kButtonFinger - static_cast<std::int64_t>(index), index < buttons_.size() ? buttons_[index] : "",
                       down);
            return true;
        }
        default:
            return false;
    }
}

// The offset is added in the rectangle's own space, before the object's transform, so it scales
// with the element. On false, `screen` is left as it was.
bool KeyFingers::ElementCenter(const std::string& element, glm::vec2 offset, glm::vec2& screen) const {
    if (element.empty()) {
        return false;
    }
    Object* object = GetWorld().FindActive(element);
    const RectTransform* rect = object != nullptr ? object->Get<RectTransform>() : nullptr;
    const Canvas* canvas = object != nullptr ? RootCanvasOf(*object) : nullptr;
    if (rect == nullptr || canvas == nullptr) {
        return false;
    }
    const glm::vec2 local = rect->Rect().Center() + offset;
    const std::optional<glm::vec2> point = canvas->WorldToScreen(object->TransformPoint({local.x, local.y, 0.0f}));
    if (!point) {
        return false;
    }
    screen = *point;
    return true;
}

void KeyFingers::UpdateStick() {
    UiSystem* system = System();
    if (system == nullptr) {
        return;
    }
    if (stickKeys_ == 0) {
        if (stickDown_) {
            stickDown_ = false;
            system->PointerUp(kStickFinger);
        }
        return;
    }
    glm::vec2 direction{0.0f};
    for (std::size_t i = 0; i < std::size(kStickKeys); ++i) {
        if ((stickKeys_ & (1u << i)) != 0) {
            direction += kStickKeys[i].direction;
        }
    }
    direction = glm::clamp(direction, glm::vec2(-1.0f), glm::vec2(1.0f));  // W with Up is still one way.
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // Opposite keys cancel to zero, which must not be divided by; the finger then rests at the
    // centre. W with D gives (1, 1), scaled to about (0.71, 0.71), so a diagonal reaches no
    // farther than a straight push.
    if (length > 0.0f) {
        direction /= length;
    }
    if (!stickDown_) {
        // If the stick cannot be found, stickDown_ stays false but the key bits remain, so the
        // next direction key event tries again.
        if (!ElementCenter(stick_, glm::vec2(0.0f), stickPress_)) {
            return;
        }
        stickDown_ = true;
        system->PointerDown(kStickFinger, stickPress_);
    }
    glm::vec2 target;
    // Only the difference between target and centre is used. Pressed at x 400 with the centre now
    // at 410 and the target at 530, the finger goes to 520.
    if (ElementCenter(stick_, direction * reach_, target)) {
        glm::vec2 center;
        ElementCenter(stick_, glm::vec2(0.0f), center);
        // The finger keeps to where it pressed, even if the stick's rectangle moves under it.
        system->PointerMove(kStickFinger, stickPress_ + (target - center));
    }
}

void KeyFingers::HoldFinger(std::int64_t finger, const std::string& element, bool down) {
    UiSystem* system = System();
    if (system == nullptr) {
        return;
    }
    const bool holding = std::find(held_.begin(), held_.end(), finger) != held_.end();
    // A second down for a held finger does nothing, and neither does an up for a press that found
    // no element. The release goes by finger id alone, so it works even if the element has gone
    // since.
    if (down && !holding) {
        glm::vec2 screen;
        if (ElementCenter(element, glm::vec2(0.0f), screen)) {
            held_.push_back(finger);
            system->PointerDown(finger, screen);
        }
    } else if (!down && holding) {
        std::erase(held_, finger);
        system->PointerUp(finger);
    }
}

}  // namespace engine
