/*
 * Plays the roulette and hands the chosen buff to the shrine. Set stores the rows, the drawn kinds
 * and the shrine, then starts Roulette as a routine, which turns the cards through OtherRow and
 * Show and unlocks them on the last spin. ButtonClick passes the kind at the card's position in
 * targetIdx to the shrine and closes the popup. The button's interactable state gates the choice,
 * and what is given rests on targetIdx, not on what a card shows.
 */
#include "run/encounter_popup.h"

#include "core/game_manager.h"
#include "core/kdefine.h"
#include "core/resource_manager.h"
#include "core/sound_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "run/encounter_buff.h"

namespace run {
namespace {

// The pauses before the last spin add up to 1.5 s (6 × 0.1 + 0.2 + 0.3 + 0.4), so the cards land
// about that long after the start. Raising this without extending kSpinPause would leave the added
// pauses at 0.
constexpr int kSpins = 10;
// The pause after each spin: quick at first, then slowing down to a stop.
constexpr double kSpinPause[kSpins] = {0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.2, 0.3, 0.4, 0.5};
// After the last card lands, a moment before the pause of the last spin.
constexpr double kLandedPause = 0.5;

std::string InLanguage(engine::World& world, const std::string& text) {
    const core::CGameManager& game = core::CGameManager::Instance(world);
    return game.localizeString == "_TH" ? game.font_TH + text : text;
}

}  // namespace

void CEncounterBuffIcon::Describe(engine::Schema<CEncounterBuffIcon>& schema) {
    schema.Field("btn", &CEncounterBuffIcon::btn);
    schema.Field("image", &CEncounterBuffIcon::image);
    schema.Field("nameText", &CEncounterBuffIcon::nameText);
    schema.Field("description", &CEncounterBuffIcon::description);
}

void CEncounterBuffIcon::Show(const EncounterBuffRow& row) {
    engine::World& world = GetWorld();
    const std::string& language = core::CGameManager::Instance(world).localizeString;
    // OtherRow compares against this to avoid showing the same row twice running, so it has to
    // change together with the picture and texts.
    shownKind = static_cast<int>(row.buff);
    if (engine::UiImage* icon = image.Get()) {
        icon->SetSprite(core::CResourceManager::Instance(world).GetSpriteForKey(row.sprite));
    }
    if (engine::Label* label = nameText.Get()) {
        label->SetText(InLanguage(world, row.Name(language)));
    }
    if (engine::Label* label = description.Get()) {
        label->SetText(InLanguage(world, row.Description(language)));
    }
}

void CEncounterPopup::Describe(engine::Schema<CEncounterPopup>& schema) {
    schema.Base<core::CPopup>();
    schema.Field("noticeText", &CEncounterPopup::noticeText);
    schema.Field("items", &CEncounterPopup::items);
    schema.Operation("ButtonClick", &CEncounterPopup::ButtonClick);
}

void CEncounterPopup::OnEnable() {
    PauseWhileShown();
    SetCardsPressable(false);
    if (engine::Label* notice = noticeText.Get()) {
        notice->SetText(core::CGameManager::Instance(GetWorld()).GetLocalize("ENCOUNTER_NOTICE", true));
    }
}

void CEncounterPopup::OnDisable() {
    StopRoutine(roulette_);
    ResumeOnHide();
}

void CEncounterPopup::SetCardsPressable(bool pressable) {
    for (const auto& handle : items) {
        if (CEncounterBuffIcon* card = handle.Get()) {
            if (engine::Button* button = card->btn.Get()) {
                button->SetInteractable(pressable);
            }
        }
    }
}

void CEncounterPopup::Set(const std::vector<EncounterBuffRow>& rows, const std::vector<int>& kinds,
                          CEncounterBuff& shrine) {
    // The copy lets the routine go on reading the rows after this call has returned, whatever
    // becomes of the caller's vector.
    rows_ = rows;
    targetIdx = kinds;
    trigger = &shrine;
    SetCardsPressable(false);
    StopRoutine(roulette_);
    // Without rows OtherRow would take a remainder by zero, so no roulette starts and the cards
    // stay locked.
    if (rows_.empty()) {
        return;
    }
    roulette_ = StartRoutine(Roulette());
}

const EncounterBuffRow& CEncounterPopup::OtherRow(const CEncounterBuffIcon& card) {
    // These draws decide only what flashes by; the kinds to land on are already in targetIdx.
    engine::Random& random = GetWorld().CosmeticRandom();
    const int count = static_cast<int>(rows_.size());
    // Names differ row to row (the table is checked for it), so another row turns up soon.
    for (int tries = 0; tries < 64; ++tries) {
        const EncounterBuffRow& row = rows_[static_cast<std::size_t>(random.Range(0, count))];
        if (static_cast<int>(row.buff) != card.shownKind) {
            return row;
        }
    }
    // After 64 repeats the next kind in table order is taken, wrapping at the end: with 12 rows,
    // kind 11 gives row 0.
    return rows_[static_cast<std::size_t>((card.shownKind + 1) % count)];
}

engine::Routine CEncounterPopup::Roulette() {
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_UI_ROULETTE, 1.0f);
    for (int spin = 0; spin < kSpins; ++spin) {
        for (std::size_t j = 0; j < items.size(); ++j) {
            CEncounterBuffIcon* card = items[j].Get();
            if (card == nullptr) {
                continue;
            }
            if (spin < kSpins - 1) {
                card->Show(OtherRow(*card));
                continue;
            }
            // A card without a valid kind keeps the row of the spin before and stays locked, so
            // ButtonClick turns it down.
            const int kind = j < targetIdx.size() ? targetIdx[j] : -1;
            if (kind >= 0 && kind < static_cast<int>(rows_.size())) {
                card->Show(rows_[static_cast<std::size_t>(kind)]);
                if (engine::Button* button = card->btn.Get()) {
                    button->SetInteractable(true);
                }
            }
        }
        if (spin == kSpins - 1) {
            co_await engine::RealSeconds(kLandedPause);
        }
        co_await engine::RealSeconds(kSpinPause[spin]);
    }
}

void CEncounterPopup::ButtonClick(int icon) {
    if (icon < 0 || icon >= static_cast<int>(targetIdx.size()) || icon >= static_cast<int>(items.size())) {
        return;
    }
    const CEncounterBuffIcon* card = items[static_cast<std::size_t>(icon)].Get();
    const engine::Button* button = card != nullptr ? card->btn.Get() : nullptr;
    // Clicks while the cards still spin, and a second click after a choice, end here because the
    // button is locked.
    if (button == nullptr || !button->IsInteractable()) {
        return;
    }
    engine::World& world = GetWorld();
    core::CSoundManager::Instance(world).PlayEffectSound(core::KDefine::SFP_UI_BUFF_SELECT, 1.0f);
    // Locking the cards before Apply keeps one offer to one buff.
    SetCardsPressable(false);
    if (CEncounterBuff* shrine = trigger.Get()) {
        shrine->Apply(targetIdx[static_cast<std::size_t>(icon)]);
    }
    DisAppear();
}

void CEncounterPopup::DisAppear() {
    GetObject().SetActive(false);
}

}  // namespace run
