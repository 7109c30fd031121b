#pragma once
// Fades a label in and out. OnText shows a text, fades it in over a second, holds it and fades it out over
// a second; a new text while one shows stops the old one at its next step and starts again from clear.
// TextAlphaStart pulses the label's alpha between 0 and 1 for as long as the object is shown; asking again
// restarts the pulse rather than adding a second one. An image given as `variationObject` pulses from the
// first frame, in game time.
//
// CTextAlphaVariation is the plain form: each time its object is shown, its label fades in, holds, fades
// out and the object hides itself.

#include <string>
#include <string_view>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"

namespace engine {
class Graphic;
class Label;
class UiImage;
}  // namespace engine

namespace core {

class CAlphaVariation : public engine::Component {
public:
    static void Describe(engine::Schema<CAlphaVariation>& schema);

    void OnText(std::string_view text, bool unscaled);
    void TextAlphaStart(bool unscaled);

    engine::Handle<engine::Label> variationText;
    engine::Handle<engine::UiImage> variationObject;
    float fAlphaSpeed = 1.0f;
    float fAlphaStartDelay = 1.0f;
    bool bIsLock = false;
    bool bIsBreak = false;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    engine::Routine ShowAndFade(bool unscaled);
    engine::Routine WaitThenShow(bool unscaled);
    engine::Routine Pulse(engine::Handle<engine::Graphic> graphic, bool unscaled);
    float FrameTime(bool unscaled) const;

    engine::RoutineId pulse;
    engine::RoutineId imagePulse;
    engine::RoutineId waiter;
};

class CTextAlphaVariation : public engine::Component {
public:
    static void Describe(engine::Schema<CTextAlphaVariation>& schema);

    void OnText(const std::string& message);

    engine::Handle<engine::Label> text;
    float fAlphaStartDelay = 1.0f;

private:
    void OnCreate() override;
    void OnEnable() override;
    engine::Routine Fade();
};

}  // namespace core
