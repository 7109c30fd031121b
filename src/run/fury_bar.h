#pragma once
// The HUD's fury gauge ("FuryBar") and combo counter ("NumberFont"). Fury runs 0 to 10: the badge shows the
// whole points, and the gauge's ten cells show them as full cells with the way to the next point in the
// cell after them; a whole point gained flashes the gauge white. The combo counter draws the hits of the
// current combo in digit sprites beside a "combo" picture and fades out over the combo window. The player
// manager drives both from its fury and combo.

#include <memory>
#include <vector>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "run/fury.h"

namespace engine {
class Label;
class UiImage;
struct Sprite;
}  // namespace engine

namespace run {

class CFuryBar : public engine::Component {
public:
    static void Describe(engine::Schema<CFuryBar>& schema);

    /// Refreshes from the current fury; `bFlash` when a whole point was gained.
    void SetFuryBar(bool bFlash);
    /// The player's current fury, which skills are paid from.
    float GetCurrentFury() const;
    /// What the cell after the whole points holds: the fraction toward the next point, 1 at full fury.
    float FillAmount() const;
    bool IsFlashing() const { return IsRunning(flashRoutine); }

    /// The ten cells, one a point, from the left.
    std::vector<engine::Handle<engine::UiImage>> cells;
    /// The white overlay of the flash.
    engine::Handle<engine::UiImage> lightBar;
    engine::Handle<engine::Label> furyText;
    float maxFury = FuryCombo::kMaxFury;

private:
    void OnCreate() override;
    void OnEnable() override;
    engine::Routine Flash();
    /// Cells and badge for a fury.
    void Show(float fury);

    engine::RoutineId flashRoutine;
};

class CNumberFont : public engine::Component {
public:
    static constexpr const char* kDigitSprites = "Sprites/NumberFont";
    static constexpr const char* kDigitTemplate = "Prefabs/UI/SpriteFont";

    static void Describe(engine::Schema<CNumberFont>& schema);

    /// Shows a combo count (at least 1).
    void SetNum(int num);
    void SetScaleComboFont(float scale);

    /// The digit each shown image holds, units first; for the counter's readers and tests.
    std::vector<int> ShownDigits() const;

    /// The ten digit sprites: digit d is entry d of the sheet.
    std::vector<std::shared_ptr<const engine::Sprite>> numberSprite;
    /// The digit images, units first, made as the count grows and kept.
    std::vector<engine::Handle<engine::UiImage>> numberObj;
    /// Digits in use.
    int maxCount = 0;
    engine::Handle<engine::Object> comboImage;
    engine::Handle<engine::UiImage> comboTextImage;
    /// The counter's opacity driver, 0 to 255: full on each combo hit, 0 when the combo breaks; it falls on
    /// over the combo window and keeps falling below 0.
    float fCurrentAlpha = 0;
    /// Horizontal spacing of the digits.
    float distance = 44;
    /// The combo window the counter fades over.
    float fOriginComboTimer = FuryCombo{}.fOriginComboTimer;

private:
    void OnCreate() override;
    void OnEnable() override;
    engine::Routine Fade();
    void AddDigitImage();
};

}  // namespace run
