#pragma once
// The run's three skill buttons. Each shows a skill's icon, its grade's frame and its fury cost, lights up
// when the skill can be cast, and on a press takes the skill's effect from the effect pool, arms it with the
// skill code and pays the fury. The panel fills the buttons from the deck or a resumed run, checks them on
// every third frame and holds the auto-attack switch the player's choice is kept in.

#include <array>
#include <vector>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/pointer.h"

namespace engine {
class Button;
class UiImage;
class Label;
class Toggle;
}  // namespace engine

namespace run {
class CMovement;
}

namespace skills {

class CSkillButtons;

class CSkillButton : public engine::Component, public engine::PointerDownHandler {
public:
    static void Describe(engine::Schema<CSkillButton>& schema);

    /// Fills the button with a skill code (id x 10 + level).
    void SetData(int code);
    /// Sets whether the button can be pressed now, and says so.
    bool CheckSkillUseable();
    /// An enemy is within the skill's reach of the player character.
    bool FindTarget();
    /// Casts the skill when it can be cast now.
    void UseSkill();
    int GetSkillId() const { return skillId; }
    void SetReverse(bool reverse);
    /// Hides the button and forgets its skill.
    void Clear();
    void OnPointerDown(engine::PointerEvent& event) override;

    engine::Handle<engine::UiImage> skillIcon;
    engine::Handle<engine::UiImage> outline;
    engine::Handle<engine::Label> costText;

    bool bNoTargetNoAct = false;
    bool bNoOverlap = false;
    bool bHasEffect = false;
    engine::Handle<engine::Object> lastObj;
    float fRange = 0;
    int skillId = 0;
    int skillcode = 0;
    int cost = 0;
    bool bEnough = false;
    bool bExist = false;

protected:
    void OnCreate() override;

private:
    engine::Button* Me() const;
    run::CMovement* Player();
    std::string effectName;
    engine::Handle<run::CMovement> playerMovement;
};

class CSkillButtons : public engine::Component {
public:
    static void Describe(engine::Schema<CSkillButtons>& schema);

    /// Fills the buttons from skill ids, or from the deck when none are given.
    void SetEquipedSkills(const std::vector<int>* ids = nullptr);
    /// Puts a skill code on one button (slot 0 to 2) and shows it.
    void ChangeSkill(int slot, int code);
    /// The skill id of each button, 0 for an empty one.
    std::vector<int> GetEquipedSkill() const;
    void CheckUsable();
    void SetAutoAttack();
    /// The buttons have been filled once since the panel was shown: the run's start waits for it.
    bool IsFilled() const { return bFilled; }

    engine::Handle<engine::Toggle> autoToggle;
    engine::Handle<engine::UiImage> autoCircle;
    std::vector<int> equipedSkills;
    std::vector<engine::Handle<CSkillButton>> buttons;
    engine::Handle<run::CMovement> player;
    int fTimer = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    engine::Routine Fill();
    run::CMovement* Player();
    bool bFilled = false;
};

}  // namespace skills
