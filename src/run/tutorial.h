#pragma once
// The guided first run: a new player's three fixed rooms before the lobby. The chapter scene makes one
// "TutorialObj" under its room object right after entering the first room; it gives the player the three
// starter skills, hides the pause button, keeps the hero's health topped up, and shows the signs of the room
// he is in: moving, attacking and the auto-attack in the first, fury, skills and the elements in the second
// (where the training dummies only fall to the skill of their weak element), the chest in the third. The
// chapter scene calls SetNext on every later room entry.
//
// Every sign is a post (CTutorialSign) whose bubble pops up while the hero stands at it.

#include <array>
#include <string>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/tween/tween.h"

namespace engine {
class Label;
class MaterialUse;
}  // namespace engine

namespace run {

class CPlayerHealth;

class CTutorial : public engine::Component {
public:
    static void Describe(engine::Schema<CTutorial>& schema);

    /// The starter skills, one per element the dummies of the second room are weak to (fire, water, nature).
    static constexpr std::array<int, 3> kStarterDeck = {110, 120, 130};
    /// What the hero is healed by on every frame he is below his maximum.
    static constexpr int kTopUp = 200;
    /// Half a pulse of the highlight, in seconds.
    static constexpr float kPulseSeconds = 0.5f;

    /// The next room is entered: its signs show and the last room's go.
    void SetNext();
    int Stage() const { return stage; }

    // Template settings: the signs' labels (each sign is the post the label hangs from).
    engine::Handle<engine::Label> move;
    engine::Handle<engine::Label> attack;
    engine::Handle<engine::Label> autoAttack;
    engine::Handle<engine::Label> fury;
    engine::Handle<engine::Label> skill;
    engine::Handle<engine::Label> element;
    engine::Handle<engine::Label> fire;
    engine::Handle<engine::Label> water;
    engine::Handle<engine::Label> nature;
    engine::Handle<engine::Label> chest;
    /// What pulses white in the second room to draw the eye (a sprite or an image); the fury gauge's frame
    /// when the template gives none.
    engine::Handle<engine::Object> whiteBar;

    engine::Handle<CPlayerHealth> player;
    int stage = 0;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    /// The sign a label belongs to: the post above it.
    static engine::Object* SignOf(engine::Label* label);
    void ShowSigns(std::initializer_list<engine::Handle<engine::Label>*> labels, bool show);
    void GiveStarterDeck();
    void HidePauseButton();
    engine::MaterialUse* WhiteBar();
    void StartPulse();
    void StopPulse();

    engine::TweenId pulse_;
};

/// A sign post: its bubble pops up while the hero stands at it and folds away when he leaves.
class CTutorialSign : public engine::Component {
public:
    static void Describe(engine::Schema<CTutorialSign>& schema);
    static constexpr float kPopSeconds = 0.2f;

    /// The bubble.
    engine::Handle<engine::Object> child;

protected:
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    static bool IsHero(engine::Collider& other);
    engine::TweenId pop_;
};

}  // namespace run
