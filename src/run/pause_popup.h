#pragma once
// Pausing a run. The HUD's pause button opens the pause popup, which freezes play while it is shown, lists
// the buffs taken so far as icons, switches all sound on or off, resumes, or asks whether to give up. Giving
// up stops the run's flow, opens the result screen as a defeat and returns every pooled object.
//
// Both popups are made once by the popup manager and then shown and hidden; each holds one pause request
// while it is shown, so play runs again only when both are gone.

#include <memory>
#include <string>
#include <vector>

#include "core/popup.h"
#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "run/encounter_buff_table.h"

namespace engine {
class Label;
class UiImage;
struct Sprite;
class World;
}  // namespace engine

namespace run {

class CBuffIcon;

/// The HUD's pause button.
class CPauseButton : public engine::Component {
public:
    static void Describe(engine::Schema<CPauseButton>& schema);

    /// Opens the pause popup while the run goes on.
    void ClickButton();
};

class CPausePopup : public engine::Component {
public:
    static void Describe(engine::Schema<CPausePopup>& schema);

    /// Opens the pause popup, unless the run has already ended (a result screen is coming: pausing then
    /// would freeze it). Returns the popup, or nullptr when none opened. The pause button and the chapter
    /// scene's pause on leaving the application both come here.
    static engine::Object* OpenDuringRun(engine::World& world);

    /// Resume: hides the popup.
    void Close();
    /// The sound button: all sound off, or all on again.
    void Mute();
    /// Give up: asks first.
    void ClickLobbyButton();
    /// Hides the buff tooltip.
    void CloseDescription();
    /// The sound button shows "off" only while music and effects are both muted.
    void SetMuteImage();

    /// The tooltip text of a buff kind in the current language; empty for an unknown kind.
    std::string BuffDescription(int kind) const;
    /// The icon of a buff kind; nullptr for an unknown kind or a missing sprite.
    std::shared_ptr<const engine::Sprite> BuffSprite(int kind) const;
    /// The tooltip panel: the description label's parent.
    engine::Object* Tooltip() const;

    engine::Handle<engine::Object> buffLayout;
    /// The icons of the grid, in order.
    std::vector<engine::Handle<CBuffIcon>> buffIcons;
    engine::Handle<engine::UiImage> soundImage;
    /// Entry 0 sound on, entry 1 sound off.
    std::vector<std::shared_ptr<const engine::Sprite>> muteImages;
    engine::Handle<engine::Label> description;
    /// The "Blessings" heading over the grid, hidden while the tooltip covers it.
    engine::Handle<engine::Label> buffTitle;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void FillBuffIcons();
    std::shared_ptr<const engine::Sprite> MuteImage(int index) const;

    /// The buffs' icons and texts, read when the popup is made.
    std::vector<EncounterBuffRow> buffRows;
};

/// "Give up this run?"
class CLobbyReturnPopup : public core::CPopup {
public:
    static void Describe(engine::Schema<CLobbyReturnPopup>& schema);

    /// Ends the run in defeat: the run stops, the result screen opens and everything pooled goes back.
    void OnClickYesButton();
    /// Back to the pause popup, still paused.
    void OnClickNoButton();
    void ClickLobbyButton();
    void DisAppear() override;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace run
