#pragma once
// Tweens of UI elements: anchored positions (both axes or one), sizes, colours, alpha and fill.
//
//     UiTween::AnchorY(tab, 12.0f, 0.1f).Unscaled();
//     UiTween::Fade(backdrop, 0.6f, 0.2f);
//     UiTween::Fill(bar, hp / maxHp, 0.3f).Ease(Ease::Linear);
//
// Each is an ordinary tween on the element: it ends silently with it, and Tween::KillAll(element) stops it.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

struct UiTween {
    static Tween Anchor(RectTransform& rect, glm::vec2 to, float seconds) {
        return Tween::Property<glm::vec2>(
            rect, [&rect] { return rect.AnchoredPosition(); }, [&rect](glm::vec2 p) { rect.SetAnchoredPosition(p); },
            to, seconds);
    }
    /// One axis only, so that another tween may move the other.
    static Tween AnchorX(RectTransform& rect, float to, float seconds) { return AnchorAxis(rect, 0, to, seconds); }
    static Tween AnchorY(RectTransform& rect, float to, float seconds) { return AnchorAxis(rect, 1, to, seconds); }
    static Tween Size(RectTransform& rect, glm::vec2 to, float seconds) {
        return Tween::Property<glm::vec2>(
            rect, [&rect] { return rect.SizeDelta(); }, [&rect](glm::vec2 s) { rect.SetSizeDelta(s); }, to, seconds);
    }
    static Tween Color(Graphic& graphic, glm::vec4 to, float seconds) {
        return Tween::Property<glm::vec4>(
            graphic, [&graphic] { return graphic.Color(); }, [&graphic](glm::vec4 c) { graphic.SetColor(c); }, to,
            seconds);
    }
    static Tween Fade(Graphic& graphic, float alpha, float seconds) {
        return Tween::Property<float>(
            graphic, [&graphic] { return graphic.Alpha(); }, [&graphic](float a) { graphic.SetAlpha(a); }, alpha,
            seconds);
    }
    static Tween Fill(UiImage& image, float amount, float seconds) {
        return Tween::Property<float>(
            image, [&image] { return image.FillAmount(); }, [&image](float f) { image.SetFillAmount(f); }, amount,
            seconds);
    }

private:
    static Tween AnchorAxis(RectTransform& rect, int axis, float to, float seconds) {
        return Tween::Property<float>(
            rect, [&rect, axis] { return rect.AnchoredPosition()[axis]; },
            [&rect, axis](float value) {
                glm::vec2 position = rect.AnchoredPosition();
                position[axis] = value;
                rect.SetAnchoredPosition(position);
            },
            to, seconds);
    }
};

}  // namespace engine
