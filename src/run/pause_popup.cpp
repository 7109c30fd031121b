/*
 * Opens, fills and closes the pause popup, and runs the give-up question that leads out of a run.
 * OnCreate gathers the icon handles and buff rows once. Each OnEnable then redraws the tooltip,
 * icons and sound button from what the managers hold at that moment, so nothing shown is carried
 * over from an earlier pause. Hiding always goes through the popup manager. The stop request
 * raised in OnEnable is given back in OnDisable, and the two must stay paired.
 */
#include "run/pause_popup.h"

#include "core/csv_reader.h"
#include "core/game.h"
#include "core/game_manager.h"
#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "core/resource_manager.h"
#include "core/sound_manager.h"
#include "engine/assets/resources.h"
#include "engine/log.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "run/buff_icon.h"
#include "run/map_maker.h"
#include "run/map_manager.h"
#include "run/player_manager.h"
#include "run/run_end.h"

namespace run {

using core::KDefine;

// --- The pause button ------------------------------------------------------------------------------------

void CPauseButton::Describe(engine::Schema<CPauseButton>& schema) {
    schema.Operation("ClickButton", &CPauseButton::ClickButton);
}

void CPauseButton::ClickButton() {
    CPausePopup::OpenDuringRun(GetWorld());
}

// --- The pause popup -------------------------------------------------------------------------------------

void CPausePopup::Describe(engine::Schema<CPausePopup>& schema) {
    schema.Field("buffLayout", &CPausePopup::buffLayout);
    schema.Field("soundImage", &CPausePopup::soundImage);
    schema.Field("muteImages", &CPausePopup::muteImages);
    schema.Field("description", &CPausePopup::description);
    schema.Field("buffTitle", &CPausePopup::buffTitle);
    schema.Operation("Close", &CPausePopup::Close);
    schema.Operation("Mute", &CPausePopup::Mute);
    schema.Operation("ClickLobbyButton", &CPausePopup::ClickLobbyButton);
    schema.Operation("CloseDescription", &CPausePopup::CloseDescription);
    schema.Operation("SetMuteImage", &CPausePopup::SetMuteImage);
}

engine::Object* CPausePopup::OpenDuringRun(engine::World& world) {
    // Without a chapter scene there is no ended run to protect, so the popup opens. Only a chapter
    // that reports a stopped game refuses it.
    if (const CMapMaker* chapter = CMapManager::Instance(world).ChapterScene();
        chapter != nullptr && chapter->bIsStopGame()) {
        return nullptr;
    }
    return core::CPopupManager::Instance(world).OpenPopup(KDefine::POPUP_PAUSE);
}

void CPausePopup::OnCreate() {
    if (buffLayout) {
        std::vector<CBuffIcon*> icons;
        buffLayout->GetAllInChildren(icons, true);
        // Kept as handles rather than pointers, and FillBuffIcons skips any that no longer
        // resolve.
        buffIcons.assign(icons.begin(), icons.end());
    }
    // A table that cannot be read leaves buffRows empty. The range checks in BuffDescription and
    // BuffSprite then turn down every kind, so the rest of the popup goes on working.
    try {
        buffRows = ReadEncounterBuffs(core::Game::Of(GetWorld()).Resources());
    } catch (const core::DataError& error) {
        // The buffs still work in the run; the popup just cannot show them.
        engine::log::Error("the pause popup shows no buffs: {}", error.what());
    }
    // Before sign-in there are no settings yet: the sound is on, as the sound manager starts.
    const core::Game& game = core::Game::Of(GetWorld());
    const float volume =
        game.UserId().empty() ? 1.0f : game.UserFile(core::CSoundManager::kSettingFile).GetOr("EffectVolume", 1.0f);
    // A volume of 0 leaves the picture alone here. SetMuteImage in OnEnable decides it afterwards
    // from the mute flags, not from the volume.
    if (volume > 0 && soundImage) {
        soundImage->SetSprite(MuteImage(0));
    }
}

void CPausePopup::OnEnable() {
    engine::World& world = GetWorld();
    core::CSoundManager::Instance(world).PlayEffectSound(KDefine::SFP_UI_POPUP_OPEN_01, 1.0f);
    core::CPopupManager::Instance(world).StopQueueEnqueue();
    // A tooltip left open when the popup was last hidden would otherwise still cover the grid.
    CloseDescription();
    FillBuffIcons();
    SetMuteImage();
}

void CPausePopup::OnDisable() {
    // At shutdown the manager may be gone before its popups: then there is nothing to resume.
    if (auto* popups = core::CPopupManager::Existing(GetWorld())) {
        popups->StopQueueDequeue();
    }
}

// Gives the first icons to the buffs taken and switches off the rest. With 3 buffs and 8 icons,
// icons 0 to 2 are on and 3 to 7 off. A kind taken twice fills two icons.
void CPausePopup::FillBuffIcons() {
    const std::vector<int>& taken = CPlayerManager::Instance(GetWorld()).buffList;
    for (std::size_t i = 0; i < buffIcons.size(); ++i) {
        CBuffIcon* icon = buffIcons[i].Get();
        if (icon == nullptr) {
            continue;
        }
        // Buffs beyond the icons are not shown.
        if (i < taken.size()) {
            // iconIndex is the place in the grid and buffIndex the kind, which is a row of
            // buffRows. Both are set before the icon is switched on, so it never becomes active
            // with the values of an earlier showing.
            icon->iconIndex = static_cast<int>(i);
            icon->buffIndex = taken[i];
            icon->SetPausePopup(*this);
            icon->GetObject().SetActive(true);
        } else {
            icon->GetObject().SetActive(false);
        }
    }
}

std::string CPausePopup::BuffDescription(int kind) const {
    // The kind is used directly as an index, so this also covers negative values and an empty
    // table.
    if (kind < 0 || kind >= static_cast<int>(buffRows.size())) {
        return {};
    }
    const core::CGameManager& game = core::CGameManager::Instance(GetWorld());
    const std::string& text = buffRows[kind].Description(game.localizeString);
    // For "_TH" the text gets font_TH in front of it; in other languages it is returned as it is.
    return game.localizeString == "_TH" ? game.font_TH + text : text;
}

std::shared_ptr<const engine::Sprite> CPausePopup::BuffSprite(int kind) const {
    if (kind < 0 || kind >= static_cast<int>(buffRows.size())) {
        return nullptr;
    }
    return core::CResourceManager::Instance(GetWorld()).GetSpriteForKey(buffRows[kind].sprite);
}

engine::Object* CPausePopup::Tooltip() const {
    // The panel is reached through its label, so without a label there is no tooltip and callers
    // must check for null.
    return description ? description->GetObject().Parent() : nullptr;
}

std::shared_ptr<const engine::Sprite> CPausePopup::MuteImage(int index) const {
    // Only the upper end is checked, as the callers pass just 0 or 1. With a single picture in the
    // list, index 1 gives nullptr.
    return index < static_cast<int>(muteImages.size()) ? muteImages[index] : nullptr;
}

void CPausePopup::SetMuteImage() {
    if (!soundImage) {
        return;
    }
    const core::CSoundManager& sound = core::CSoundManager::Instance(GetWorld());
    // With music muted but effects on, this picks entry 0: sound still counts as on.
    soundImage->SetSprite(MuteImage(sound.BackgroundMute() && sound.EffectMute() ? 1 : 0));
}

void CPausePopup::Mute() {
    if (!soundImage) {
        return;
    }
    core::CSoundManager& sound = core::CSoundManager::Instance(GetWorld());
    // The picture shown is the state that gets switched. If only the music is muted, the picture
    // is entry 0, so a press mutes both; the next press finds entry 1 and turns both on.
    const bool mute = soundImage->GetSprite() == MuteImage(0);
    soundImage->SetSprite(MuteImage(mute ? 1 : 0));
    sound.SetBackgroundMute(mute);
    sound.SetEffectMute(mute);
    // The choice is the player's setting: it holds for the next start too.
    if (!core::Game::Of(GetWorld()).UserId().empty()) {
        sound.SaveMuteSetting();
    }
}

void CPausePopup::Close() {
    core::CPopupManager::Instance(GetWorld()).ExitPopup(KDefine::POPUP_PAUSE);
}

void CPausePopup::ClickLobbyButton() {
    // The pause popup is not closed here, so it is still there when the question is answered with
    // no.
    core::CPopupManager::Instance(GetWorld()).OpenPopup(KDefine::POPUP_LOBBYRETURN);
}

void CPausePopup::CloseDescription() {
    if (engine::Object* tooltip = Tooltip()) {
        tooltip->SetActive(false);
    }
    if (engine::Label* heading = buffTitle.Get()) {
        // The tweens go first: a fade still running on the heading would overwrite the alpha set
        // next.
        engine::Tween::KillAll(*heading);
        heading->SetAlpha(1.0f);
    }
}

// --- The give-up question --------------------------------------------------------------------------------

void CLobbyReturnPopup::Describe(engine::Schema<CLobbyReturnPopup>& schema) {
    schema.Base<core::CPopup>();
    schema.Operation("OnClickYesButton", &CLobbyReturnPopup::OnClickYesButton);
    schema.Operation("OnClickNoButton", &CLobbyReturnPopup::OnClickNoButton);
    schema.Operation("ClickLobbyButton", &CLobbyReturnPopup::ClickLobbyButton);
}

void CLobbyReturnPopup::OnEnable() {
    // Takes this popup's own pause request, given back by ResumeOnHide in OnDisable.
    PauseWhileShown();
}

void CLobbyReturnPopup::OnDisable() {
    ResumeOnHide();
}

void CLobbyReturnPopup::DisAppear() {
    core::CPopupManager::Instance(GetWorld()).ExitPopup(KDefine::POPUP_LOBBYRETURN);
}

void CLobbyReturnPopup::OnClickNoButton() {
    DisAppear();
}

void CLobbyReturnPopup::OnClickYesButton() {
    DisAppear();
    ClickLobbyButton();
}

void CLobbyReturnPopup::ClickLobbyButton() {
    engine::World& world = GetWorld();
    // The run ends in defeat: its flow stops and the result screen pays the loot collected so far.
    OpenRunResult(world, false);
    core::CGameManager::Instance(world).ReturnLobby();
    // Comes last, so the pause popup's stop request is still held while the result opens and the
    // lobby return runs.
    core::CPopupManager::Instance(world).ExitPopup(KDefine::POPUP_PAUSE);
}

}  // namespace run
