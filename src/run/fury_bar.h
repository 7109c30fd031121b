#pragma once
// The HUD's fury gauge ("FuryBar") and combo counter ("NumberFont"). Fury runs 0 to 10: the label shows
// the whole points, the fill the way to the next one, and a whole point gained flashes. The combo counter
// draws the hits of the current combo in digit sprites beside a "combo" picture and fades out over the
// combo window.

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace run {

class CFuryBar : public engine::Component {
public:
    static void Describe(engine::Schema<CFuryBar>& schema);

    /// Refreshes from the current fury; `bFlash` when a whole point was gained.
    void SetFuryBar(bool bFlash);
    /// The player's current fury, which skills are paid from.
    float GetCurrentFury() const;
};

class CNumberFont : public engine::Component {
public:
    static void Describe(engine::Schema<CNumberFont>& schema);

    /// Shows a combo count (at least 1).
    void SetNum(int num);
    void SetScaleComboFont(float scale);

    /// The counter's opacity driver, 0 to 255: full on each combo hit, 0 when the combo breaks.
    float fCurrentAlpha = 0;
};

}  // namespace run
