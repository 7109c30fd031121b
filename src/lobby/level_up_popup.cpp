/*
 * Fills the level-up popup when it is shown and keeps it current while it stays up. OnEnable plays
 * the sound and the burst once; ShowLevel runs from there and again on each frame, writing to a
 * widget only when the level or the full-energy state has changed.
 */
#include "lobby/level_up_popup.h"

#include <string>

#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "core/sound_manager.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/object.h"
#include "engine/ui/label.h"
#include "playerdata/player_resource_manager.h"

namespace lobby {

void CLevelUpPopup::Describe(engine::Schema<CLevelUpPopup>& schema) {
    schema.Field("levelText", &CLevelUpPopup::levelText);
    schema.Field("particle", &CLevelUpPopup::particle);
    schema.Field("energyLine", &CLevelUpPopup::energyLine);
    schema.Operation("Close", &CLevelUpPopup::Close);
}

void CLevelUpPopup::OnEnable() {
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_UI_LEVEL_UP, 1.0f);
    // Forgets the level of the previous showing, so that ShowLevel writes the label even when the
    // number is the same.
    shownLevel = -1;
    ShowLevel();
    if (engine::ParticleSystem* burst = particle.Get()) {
        burst->Play();
    }
}

// Opening the popup again while it is up runs no showing step, so a further level is picked up here.
void CLevelUpPopup::OnFrame() {
    ShowLevel();
}

void CLevelUpPopup::ShowLevel() {
    auto& resources = playerdata::CPlayerResourceManager::Instance(GetWorld());
    if (engine::Object* line = energyLine.Get()) {
        // Handled ahead of the early return below, since energy can change while the level stays.
        // It is >= because a full meter added to what was left exceeds the maximum.
        const bool full = resources.GetCurrentEnergy() >= resources.MaxEnergy();
        if (line->ActiveSelf() != full) {
            line->SetActive(full);
        }
    }
    const int level = resources.GetPlayerLv();
    if (level == shownLevel) {
        return;
    }
    shownLevel = level;
    if (engine::Label* label = levelText.Get()) {
        label->SetText(std::to_string(level));
    }
}

void CLevelUpPopup::Close() {
    core::CPopupManager::Instance(GetWorld()).ExitPopup(kPath);
}

}  // namespace lobby
