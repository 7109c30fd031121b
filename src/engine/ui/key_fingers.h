#pragma once
// Keys that stand in for fingers on a desktop, where one mouse cannot hold the stick and press a button.
//
// WASD and the arrow keys hold a finger on the stick and drag it that way; Space holds one on the dash
// button and J on the attack button for as long as the key is down; 1, 2 and 3 do the same for three more
// elements. Elements are named by the game and found among active objects; each key press makes the same
// pointer events a finger would, so the game and the driver take one path. Keys do nothing while a text
// field has the keyboard.

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/content/schema.h"
#include "engine/platform/input.h"

namespace engine {

class UiSystem;

class KeyFingers : public Component {
public:
    static void Describe(Schema<KeyFingers>& schema);

    /// Pointer ids of the stand-in fingers; real fingers and the mouse never use them.
    static constexpr std::int64_t kStickFinger = -1000;
    static constexpr std::int64_t kDashFinger = -1001;
    static constexpr std::int64_t kAttackFinger = -1002;
    static constexpr std::int64_t kButtonFinger = -1003;  // -1003, -1004, -1005 for 1, 2, 3

    void SetStick(std::string name) { stick_ = std::move(name); }
    void SetDash(std::string name) { dash_ = std::move(name); }
    void SetAttack(std::string name) { attack_ = std::move(name); }
    void SetButtons(std::vector<std::string> names) { buttons_ = std::move(names); }
    /// How far the stick finger moves from the stick's centre, in canvas units.
    void SetReach(float reach) { reach_ = reach; }
    float Reach() const { return reach_; }

    // Used by the UI system; false when the key is not one of these.
    bool HandleKey(Key key, bool down);

private:
    void OnEnable() override;
    void OnDisable() override;
    void UpdateStick();
    void HoldFinger(std::int64_t finger, const std::string& element, bool down);
    bool ElementCenter(const std::string& element, glm::vec2 offset, glm::vec2& screen) const;
    UiSystem* System() const;

    std::string stick_;
    std::string dash_;
    std::string attack_;
    std::vector<std::string> buttons_;
    float reach_ = 120.0f;

    std::uint8_t stickKeys_ = 0;  // A bit for each held direction key.
    bool stickDown_ = false;
    glm::vec2 stickPress_{0.0f};
    std::vector<std::int64_t> held_;
};

}  // namespace engine
