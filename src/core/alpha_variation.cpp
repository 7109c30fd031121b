/*
 * Runs label and image fades as routines that move alpha by the frame's time at each end of frame.
 * In CAlphaVariation, bIsLock marks a show-and-fade in progress and bIsBreak asks it to stop; a
 * single waiter then starts the next one once the lock is released. Pulses run apart from that
 * lock. CTextAlphaVariation has no lock: enabling it starts the fade, and the fade's end hides the
 * object.
 */
#include "core/alpha_variation.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace core {

void CAlphaVariation::Describe(engine::Schema<CAlphaVariation>& schema) {
    schema.Field("variationText", &CAlphaVariation::variationText);
    schema.Field("variationObject", &CAlphaVariation::variationObject);
    schema.Field("fAlphaSpeed", &CAlphaVariation::fAlphaSpeed);
    schema.Field("fAlphaStartDelay", &CAlphaVariation::fAlphaStartDelay);
    schema.Operation("TextAlphaStart", &CAlphaVariation::TextAlphaStart);
}

// A label assigned beforehand is kept; otherwise the one on the same object is used.
void CAlphaVariation::OnCreate() {
    if (!variationText) {
        variationText = GetObject().Get<engine::Label>();
    }
}

void CAlphaVariation::OnStart() {
    if (variationObject) {
        imagePulse = StartRoutine(Pulse(engine::Handle<engine::Graphic>(variationObject.Get()), false));
    }
}

void CAlphaVariation::OnDisable() {
    // Puts the label back to opaque white, whatever alpha an interrupted fade or pulse had left.
    if (variationText) {
        variationText->SetColor(glm::vec4(1.0f));
    }
    // Hiding ends the routines: a show-and-fade cut short must not keep the next text waiting for ever.
    if (!GetObject().ActiveInHierarchy()) {
        bIsLock = false;
        bIsBreak = false;
    }
}

// Real time when unscaled, game time otherwise, so an unscaled fade goes on while game time stands
// still.
float CAlphaVariation::FrameTime(bool unscaled) const {
    const engine::Time& time = GetWorld().GetTime();
    return unscaled ? time.RealDelta() : time.Delta();
}

void CAlphaVariation::OnText(std::string_view text, bool unscaled) {
    if (variationText) {
        variationText->SetText(text);
    }
    GetObject().SetActive(true);
    if (!bIsLock) {
        StartRoutine(ShowAndFade(unscaled));
        return;
    }
    // The new text is already on the label. The running fade sees the flag at its next check,
    // leaves its loops and frees the lock. Further calls before that only replace the text, since
    // one waiter is enough to show the latest.
    bIsBreak = true;
    if (!IsRunning(waiter)) {
        waiter = StartRoutine(WaitThenShow(unscaled));
    }
}

engine::Routine CAlphaVariation::WaitThenShow(bool unscaled) {
    while (bIsLock) {
        co_await engine::EndOfFrame{};
    }
    StartRoutine(ShowAndFade(unscaled));
}

engine::Routine CAlphaVariation::ShowAndFade(bool unscaled) {
    bIsLock = true;
    GetObject().SetActive(true);
    engine::Label* label = variationText.Get();
    // The lock is released here too, or later texts would wait for a fade that never ran.
    if (label == nullptr) {
        bIsLock = false;
        co_return;
    }
    // Alpha grows by seconds elapsed, so the fade takes about one second at any frame rate;
    // fAlphaSpeed plays no part, it belongs to the pulse.
    label->SetAlpha(0.0f);
    while (label->Alpha() < 1.0f && !bIsBreak) {
        co_await engine::EndOfFrame{};
        label->SetAlpha(label->Alpha() + FrameTime(unscaled));
    }
    float hold = fAlphaStartDelay;
    while (hold > 0.0f && !bIsBreak) {
        co_await engine::EndOfFrame{};
        hold -= FrameTime(unscaled);
    }
    while (label->Alpha() > 0.0f && !bIsBreak) {
        co_await engine::EndOfFrame{};
        label->SetAlpha(label->Alpha() - FrameTime(unscaled));
    }
    // Both flags are cleared together: a break left set would end the next fade at once.
    bIsLock = false;
    bIsBreak = false;
}

void CAlphaVariation::TextAlphaStart(bool unscaled) {
    // One pulse at a time: asking again starts it afresh.
    StopRoutine(pulse);
    if (variationText) {
        pulse = StartRoutine(Pulse(engine::Handle<engine::Graphic>(variationText.Get()), unscaled));
    }
}

// Alpha turns round at the limits, and a start in between goes down first. With speed 1 and frames
// of 0.1 s, alpha 1 becomes 0.9, 0.8 and so on; once it is at or below 0 the next step adds again.
// A full swing takes 1 / fAlphaSpeed seconds.
engine::Routine CAlphaVariation::Pulse(engine::Handle<engine::Graphic> graphic, bool unscaled) {
    float direction = -1.0f;
    while (graphic) {
        co_await engine::EndOfFrame{};
        // The graphic may have gone while the routine was suspended, so the handle is tested again
        // before use.
        if (!graphic) {
            break;
        }
        glm::vec4 colour = graphic->Color();
        if (colour.a <= 0.0f) {
            direction = 1.0f;
        } else if (colour.a >= 1.0f) {
            direction = -1.0f;
        }
        colour.a += fAlphaSpeed * FrameTime(unscaled) * direction;
        graphic->SetColor(colour);
    }
}

void CTextAlphaVariation::Describe(engine::Schema<CTextAlphaVariation>& schema) {
    schema.Field("fAlphaStartDelay", &CTextAlphaVariation::fAlphaStartDelay);
    schema.Operation("OnText", &CTextAlphaVariation::OnText);
}

void CTextAlphaVariation::OnCreate() {
    text = GetObject().Get<engine::Label>();
}

// Only sets the text and shows the object; the fade itself is started by OnEnable. The text goes
// in first so that the fade begins with the new one.
void CTextAlphaVariation::OnText(const std::string& message) {
    if (text) {
        text->SetText(message);
    }
    GetObject().SetActive(true);
}

void CTextAlphaVariation::OnEnable() {
    if (text) {
        text->SetAlpha(0.0f);
    }
    StartRoutine(Fade());
}

engine::Routine CTextAlphaVariation::Fade() {
    engine::Label* label = text.Get();
    if (label == nullptr) {
        co_return;
    }
    while (label->Alpha() < 1.0f) {
        co_await engine::EndOfFrame{};
        label->SetAlpha(label->Alpha() + GetWorld().GetTime().Delta());
    }
    float hold = fAlphaStartDelay;
    while (hold > 0.0f) {
        co_await engine::EndOfFrame{};
        hold -= GetWorld().GetTime().Delta();
    }
    while (label->Alpha() > 0.0f) {
        co_await engine::EndOfFrame{};
        label->SetAlpha(label->Alpha() - GetWorld().GetTime().Delta());
    }
    // Hiding the object is what lets the next OnText enable it again and so start a new fade.
    GetObject().SetActive(false);
}

}  // namespace core
