#pragma once
// The skill book's offer during a run: play stands still while the popup shows the skills on the run's
// three buttons, pulsing, and one new skill drawn by grade. A press on a button puts the new skill there at
// level 1, for this run only (the deck the player keeps is never touched); the other button declines. One
// re-draw an opening is paid for by a rewarded video, or free for players who bought the ads off. When no
// skill of any grade is left to offer, the popup closes at once. Made once by the popup manager, rebuilt on
// each showing.

#include <vector>

#include "core/popup.h"
#include "engine/content/schema.h"
#include "engine/scene/handle.h"

namespace engine {
class Button;
class Label;
class UiImage;
}  // namespace engine

namespace skills {

class CSkillButtons;

class CSkillChangePopup : public core::CPopup {
public:
    static void Describe(engine::Schema<CSkillChangePopup>& schema);
    /// The rewarded-video placement of the re-draw.
    static constexpr const char* kPlacement = "SkillChange";
    /// What the offered skill's frame does while the popup waits: from this scale to 1 and back.
    static constexpr float kPulseFrom = 0.9f;
    static constexpr float kPulseSeconds = 1.5f;

    /// Puts the offered skill on button `slot` (0 to 2) at level 1 and closes.
    void Change(int slot);
    /// Closes without a change.
    void Exit();
    /// The re-draw button: the video first, unless the ads were bought off. Once an opening.
    void AdButton();
    /// Draws an offer, never the one shown; closes at once when there is nothing to offer at all.
    void Reroll();
    /// Fills `giftBox` with the skills of one grade that can be offered.
    void MakeGiftBox(int grade);
    void DisAppear() override;

    /// 0 the offered skill, 1 to 3 the skills on buttons 1 to 3; each icon's parent pulses.
    std::vector<engine::Handle<engine::UiImage>> skillIcons;
    /// The grade frames, in the same order.
    std::vector<engine::Handle<engine::UiImage>> skillOutline;
    engine::Handle<engine::Button> rerollButton;
    engine::Handle<engine::Button> exitButton;
    engine::Handle<engine::Label> titleText;
    engine::Handle<engine::Label> skillNameText;
    engine::Handle<engine::Label> selectText;
    engine::Handle<engine::Label> exitText;
    engine::Handle<engine::Label> rerollText;

    /// The offered skill; 0 while nothing is offered.
    int skillId = 0;
    /// The ids on the run's buttons when the popup opened, in button order (0 for an empty one).
    std::vector<int> equipedSkills;
    engine::Handle<CSkillButtons> skillButtons;
    /// The candidates of the grade being tried.
    std::vector<int> giftBox;

private:
    void OnEnable() override;
    void OnDisable() override;
    void ShowButtonSkill(std::size_t k);
    void ShowRerollButton(bool shown);
    /// A skill other than the one offered could be drawn: a re-draw would show something new.
    bool HasOtherCandidate() const;
    engine::Object* PulsePart(std::size_t k) const;
};

}  // namespace skills
