#pragma once
// The toast: a short text on a dark plate that rises and fades away in real time, so it shows during a
// pause too. It takes no touches. Callers open the popup (KDefine::POPUP_INFOTEXT) and call Set; the popup
// stays shown, clear, until the next Set starts it again from its place at rest.

#include <string_view>

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace engine {
class Label;
class UiImage;
class World;
}  // namespace engine

namespace core {

class CInfoTextPopup : public engine::Component {
public:
    static void Describe(engine::Schema<CInfoTextPopup>& schema);

    /// Shows `text`, rising and fading out over `seconds`.
    void Set(std::string_view text, float seconds);

    engine::Handle<engine::Label> infoText;
    /// The plate; the image on the label's parent when not set.
    engine::Handle<engine::UiImage> img;
    /// How far the plate rises while it fades.
    float fRise = 100.0f;

private:
    void OnCreate() override;
    void OnDisable() override;
    void Rest();

    glm::vec4 plateColor{0.0f, 0.0f, 0.0f, 1.0f};
};

/// Opens the toast and shows `text` on it for `seconds`.
void ShowToast(engine::World& world, std::string_view text, float seconds);

}  // namespace core
