/*
 * Turns the player's fury and combo count into HUD images. The gauge holds no fury of its own: a
 * refresh reads it from the player manager's stat record, fills the cells and the badge, and may
 * start a short coroutine that fades a white overlay. The counter splits its work in two: SetNum
 * picks the sprites and places the digits when the count changes, while a coroutine started on
 * enable writes the opacity from fCurrentAlpha frame by frame. Handles are tested before use, so a
 * piece absent from the layout is skipped.
 */
#include "run/fury_bar.h"

#include <algorithm>
#include <string>

#include "core/function.h"
#include "core/game.h"
#include "engine/assets/resources.h"
#include "engine/render/atlas.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "run/player_manager.h"

namespace run {
namespace {

// Three steps of 0.05 s make a flash of 0.15 s.
constexpr int kFlashSteps = 3;
constexpr double kFlashStepSeconds = 0.05;
constexpr float kFlashAlpha = 0.5f;
// Where the units digit stands, and how far each further digit drops below the one before.
constexpr float kUnitsX = -90.0f;
constexpr float kDigitDrop = -5.0f;

}  // namespace

// --- The fury gauge --------------------------------------------------------------------------------------

void CFuryBar::Describe(engine::Schema<CFuryBar>& schema) {
    schema.Field("cells", &CFuryBar::cells);
    schema.Field("lightBar", &CFuryBar::lightBar);
    schema.Field("furyText", &CFuryBar::furyText);
}

void CFuryBar::OnCreate() {
    // Replaces whatever maxFury held before, so the gauge and the combo rules share one upper
    // limit.
    maxFury = FuryCombo::kMaxFury;
    if (lightBar) {
        lightBar->GetObject().SetActive(false);
    }
}

void CFuryBar::OnEnable() {
    // Fury may have moved while the gauge was hidden; catch up without a flash.
    SetFuryBar(false);
}

float CFuryBar::GetCurrentFury() const {
    return CPlayerManager::Instance(GetWorld()).playerStat.fcurrentFury;
}

float CFuryBar::FillAmount() const {
    const float fury = GetCurrentFury();
    // At the maximum the fraction would come out as 0, hence the separate case: 6.25 gives 0.25,
    // but 10 gives 1.
    return fury >= maxFury ? 1.0f : fury - static_cast<float>(static_cast<int>(fury));
}

void CFuryBar::Show(float fury) {
    const int whole = static_cast<int>(fury);
    const float fraction = fury >= maxFury ? 1.0f : fury - static_cast<float>(whole);
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        if (engine::UiImage* cell = cells[i].Get()) {
            // Cells below the whole count are full, the one at it takes the fraction, later ones
            // are empty. A fury of 3.25 fills cells 0 to 2, puts 0.25 in cell 3 and 0 in the rest.
            cell->SetFillAmount(i < whole ? 1.0f : i == whole ? fraction : 0.0f);
        }
    }
    if (furyText) {
        furyText->SetText(std::to_string(whole));
    }
}

void CFuryBar::SetFuryBar(bool bFlash) {
    Show(GetCurrentFury());
    if (!bFlash || !lightBar) {
        return;
    }
    // Flash keeps the overlay active from its start to its end, so an active overlay means a flash
    // under way. It is stopped first, or two routines would write the overlay's alpha in turn.
    if (lightBar->GetObject().ActiveSelf()) {
        StopRoutine(flashRoutine);
    }
    engine::Object* parent = GetObject().Parent();
    // The cells and badge are already up to date here; a gauge hidden in the hierarchy only goes
    // without the flash.
    if (GetObject().ActiveInHierarchy() && (parent == nullptr || parent->ActiveInHierarchy())) {
        flashRoutine = StartRoutine(Flash());
    }
}

engine::Routine CFuryBar::Flash() {
    engine::Object& overlay = lightBar->GetObject();
    overlay.SetActive(true);
    for (int i = 0; i < kFlashSteps; ++i) {
        // The handle is tested again after each wait, as the image may go away in between.
        if (lightBar) {
            // Alpha falls by thirds from kFlashAlpha: 0.5, then about 0.33, then about 0.17.
            lightBar->SetColor({1.0f, 1.0f, 1.0f, (1.0f - static_cast<float>(i) / kFlashSteps) * kFlashAlpha});
        }
        co_await engine::Seconds(kFlashStepSeconds);
    }
    // Hits during the flash have moved the fury on: end on what it is now.
    Show(GetCurrentFury());
    if (lightBar) {
        lightBar->GetObject().SetActive(false);
    }
}

// --- The combo counter -----------------------------------------------------------------------------------

void CNumberFont::Describe(engine::Schema<CNumberFont>& schema) {
    schema.Field("distance", &CNumberFont::distance);
}

void CNumberFont::OnCreate() {
    engine::Resources& resources = core::Game::Of(GetWorld()).Resources();
    // With no atlas available numberSprite stays empty; SetNum then still shows and places the
    // images but leaves their sprites alone.
    if (resources.HasKind("atlas")) {
        if (auto sheet = resources.Load<engine::Atlas>("atlas", kDigitSprites)) {
            numberSprite = sheet->sprites;
        }
    }
    comboImage = GetObject().Find("ComboImage");
    if (comboImage) {
        comboTextImage = comboImage->Get<engine::UiImage>();
    }
    if (comboTextImage) {
        comboTextImage->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    }
    maxCount = 0;
}

void CNumberFont::OnEnable() {
    // The fade lives as long as the counter is shown; hiding the HUD ends it and showing it again restarts.
    StartRoutine(Fade());
}

engine::Routine CNumberFont::Fade() {
    engine::World& world = GetWorld();
    while (true) {
        // The value is clamped for drawing because the driver itself runs on below 0.
        const float opacity = std::clamp(fCurrentAlpha / 255.0f, 0.0f, 1.0f);
        for (const auto& digit : numberObj) {
            if (digit) {
                digit->SetAlpha(opacity);
            }
        }
        if (comboTextImage) {
            comboTextImage->SetAlpha(opacity);
        }
        // A full 255 is used up in one combo window: with 2 s it loses 127.5 a second, so opacity
        // is about one half after 1 s. Raising the driver back to 255 is all it takes to restart
        // the fade.
        fCurrentAlpha -= 255.0f / fOriginComboTimer * world.GetTime().Delta();
        co_await engine::NextFrame{};
    }
}

void CNumberFont::AddDigitImage() {
    engine::Object* digit =
        core::Function::CreateCloneObject(GetWorld(), "SpriteFont", kDigitTemplate, GetObject(), false);
    if (digit == nullptr) {
        // Without the template the counter shows no more digits; the error names the path.
        numberObj.emplace_back();
        return;
    }
    if (auto* rect = digit->Get<engine::RectTransform>()) {
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    digit->SetLocalScale(glm::vec3(1.0f));
    numberObj.emplace_back(digit->Get<engine::UiImage>());
}

void CNumberFont::SetNum(int num) {
    // One image for each decimal digit of the count, units first; images of a longer count stay.
    long long reach = 1;
    // Reach becomes 10 to the power of the number of images, the first count that no longer fits
    // them.
    for (std::size_t i = 0; i < numberObj.size(); ++i) {
        reach *= 10;
    }
    // Going from one image to 125, reach passes 10 and 100 and stops at 1000, which adds two
    // images.
    while (num >= reach) {
        AddDigitImage();
        reach *= 10;
    }
    // With ten images power ends at 10^10, beyond a 32-bit int, hence the wider type.
    long long power = 1;
    for (int i = 0; i < static_cast<int>(numberObj.size()); ++i, power *= 10) {
        engine::UiImage* image = numberObj[i].Get();
        // The count has no digit at this position, so an image left from a longer combo is hidden
        // and kept for reuse.
        if (num < power) {
            if (image != nullptr) {
                image->GetObject().SetActive(false);
            }
            continue;
        }
        maxCount = i + 1;
        if (image == nullptr) {
            continue;
        }
        // For 125 the positions give 5, 2 and 1, units first.
        const int digit = static_cast<int>((num / power) % 10);
        if (digit < static_cast<int>(numberSprite.size())) {
            image->SetSprite(numberSprite[digit]);
        }
        image->GetObject().SetActive(true);
    }
    // Right to left, each further digit a step to the left and a little lower.
    for (int j = 0; j < maxCount && j < static_cast<int>(numberObj.size()); ++j) {
        if (engine::UiImage* image = numberObj[j].Get()) {
            if (auto* rect = image->GetObject().Get<engine::RectTransform>()) {
                // With a distance of 44 the digits stand at x -90, -134, -178 and y 0, -5, -10.
                rect->SetAnchoredPosition({-distance * static_cast<float>(j) + kUnitsX, kDigitDrop * j});
            }
        }
    }
}

std::vector<int> CNumberFont::ShownDigits() const {
    std::vector<int> shown;
    for (const auto& image : numberObj) {
        if (!image || !image->GetObject().ActiveSelf()) {
            continue;
        }
        const auto sprite = image->GetSprite();
        const auto it = std::find(numberSprite.begin(), numberSprite.end(), sprite);
        // An image whose sprite is unset or not from the sheet reports -1, so the positions of the
        // others still hold.
        shown.push_back(sprite && it != numberSprite.end() ? static_cast<int>(it - numberSprite.begin()) : -1);
    }
    return shown;
}

void CNumberFont::SetScaleComboFont(float scale) {
    // Hidden images are scaled too and come back at the current size; an image made later starts
    // at 1.
    for (const auto& image : numberObj) {
        if (image) {
            image->GetObject().SetLocalScale(glm::vec3(scale));
        }
    }
}

}  // namespace run
