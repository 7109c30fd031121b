/*
 * Steers a guided run by a stage counter that OnCreate sets to 0 and SetNext raises, switching
 * groups of signs on and off at each step. OnCreate also fills the texts, equips the starter
 * skills and hides the pause button, while OnFrame keeps healing the hero. At stage 1 a tween
 * starts to pulse a material value on the fury gauge or a template object, and later stages stop
 * it. The sign component works on its own: trigger contacts with the hero scale its bubble up or
 * down.
 */
#include "run/tutorial.h"

#include "core/game_manager.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "run/fury_bar.h"
#include "run/movement.h"
#include "run/pause_popup.h"
#include "run/player_health.h"
#include "run/player_manager.h"
#include "skills/skill_buttons.h"
#include "skills/skill_manager.h"

namespace run {
namespace {

constexpr const char* kRunScreen = "Canvas_UI";
constexpr const char* kWhitePower = "_WhitePower";

}  // namespace

void CTutorial::Describe(engine::Schema<CTutorial>& schema) {
    schema.Field("move", &CTutorial::move);
    schema.Field("attack", &CTutorial::attack);
    schema.Field("auto", &CTutorial::autoAttack);
    schema.Field("fury", &CTutorial::fury);
    schema.Field("skill", &CTutorial::skill);
    schema.Field("element", &CTutorial::element);
    schema.Field("fire", &CTutorial::fire);
    schema.Field("water", &CTutorial::water);
    schema.Field("nature", &CTutorial::nature);
    schema.Field("chest", &CTutorial::chest);
    schema.Field("whiteBar", &CTutorial::whiteBar);
}

void CTutorial::OnCreate() {
    engine::World& world = GetWorld();
    const core::CGameManager& game = core::CGameManager::Instance(world);
    // Pairs each label handle with its text key; a label the template leaves unset is skipped
    // below.
    const std::pair<engine::Handle<engine::Label>*, const char*> texts[] = {
        {&move, "TUTO_MOVE"},     {&attack, "TUTO_ATTACK"},   {&autoAttack, "TUTO_AUTO"}, {&fury, "TUTO_FURY"},
        {&skill, "TUTO_SKILL"},   {&element, "TUTO_ELEMENT"}, {&fire, "TUTO_FIRE"},       {&water, "TUTO_WATER"},
        {&nature, "TUTO_NATURE"}, {&chest, "TUTO_CHEST"}};
    for (const auto& [label, key] : texts) {
        if (engine::Label* shown = label->Get()) {
            shown->SetText(game.GetLocalize(key, true));
        }
    }
    // Kept as a handle and fetched anew by OnFrame, which does nothing while it yields no health
    // component.
    player = CPlayerManager::Instance(world).PlayerHealth();
    stage = 0;
    ShowSigns({&move, &attack, &autoAttack}, true);
    ShowSigns({&fury, &skill, &element, &fire, &water, &nature, &chest}, false);
    GiveStarterDeck();
    HidePauseButton();
}

// The position in kStarterDeck is the slot: 110 goes to slot 0, 120 to slot 1 and 130 to slot 2.
// The deck is saved even when no button panel exists; the panel is told last, once the three
// skills are equipped.
void CTutorial::GiveStarterDeck() {
    engine::World& world = GetWorld();
    skills::CSkillManager& manager = skills::CSkillManager::Instance(world);
    for (std::size_t slot = 0; slot < kStarterDeck.size(); ++slot) {
        manager.EquipSkill(kStarterDeck[slot], static_cast<int>(slot));
    }
    manager.SaveEquipedSkills();
    if (skills::CSkillButtons* panel = core::CGameManager::Instance(world).skillButtons.Get()) {
        panel->SetEquipedSkills();
    }
}

void CTutorial::HidePauseButton() {
    if (engine::Object* screen = GetWorld().FindActive(kRunScreen)) {
        if (CPauseButton* pause = screen->GetInChildren<CPauseButton>(true)) {
            pause->GetObject().SetActive(false);
        }
    }
}

void CTutorial::OnFrame() {
    // The guided run cannot be lost: whatever the hero loses comes back at once.
    CPlayerHealth* health = player.Get();
    // A dead hero is left alone, so the top-up does not act as a revival. A hero at 500 of 1000 is
    // given 200 on this frame and again on each later one until he is back at the maximum.
    if (health != nullptr && health->IsAlive() &&
        health->nCurrentHp < CPlayerManager::Instance(GetWorld()).playerStat.nMaxHealth) {
        health->RestoreHealth(kTopUp);
    }
}

// Climbs from the label's own object to the nearest one that carries a CTutorialSign, so a label
// may sit at any depth inside the post. Without such a post the label's direct parent counts as
// the sign, which is null for a label at the root; ShowSigns skips a null result.
engine::Object* CTutorial::SignOf(engine::Label* label) {
    if (label == nullptr) {
        return nullptr;
    }
    for (engine::Object* at = &label->GetObject(); at != nullptr; at = at->Parent()) {
        if (at->Get<CTutorialSign>() != nullptr) {
            return at;
        }
    }
    return label->GetObject().Parent();
}

void CTutorial::ShowSigns(std::initializer_list<engine::Handle<engine::Label>*> labels, bool show) {
    for (engine::Handle<engine::Label>* label : labels) {
        if (engine::Object* sign = SignOf(label->Get())) {
            sign->SetActive(show);
        }
    }
}

// Stage 1 is the second room and returns early. Any later stage takes the path below, so further
// calls beyond the third room just leave the chest sign showing.
void CTutorial::SetNext() {
    ++stage;
    CPlayerManager& manager = CPlayerManager::Instance(GetWorld());
    if (stage == 1) {
        // The second room teaches fury from nothing: an empty gauge fills with the dummies' hits.
        manager.playerStat.fcurrentFury = 0;
        if (CFuryBar* bar = manager.FuryBar()) {
            bar->SetFuryBar(false);
        }
        ShowSigns({&move, &attack, &autoAttack, &chest}, false);
        ShowSigns({&fury, &skill, &element, &fire, &water, &nature}, true);
        StartPulse();
        return;
    }
    StopPulse();
    ShowSigns({&fury, &skill, &element, &fire, &water, &nature}, false);
    ShowSigns({&chest}, true);
}

// Finds what to pulse, and stores the gauge's object in whiteBar when the template set none.
// StartPulse relies on that: it dereferences whiteBar once this has returned a material. A sprite
// renderer is preferred over an interface graphic, and the result is null if the object has
// neither.
engine::MaterialUse* CTutorial::WhiteBar() {
    if (!whiteBar) {
        if (CFuryBar* bar = CPlayerManager::Instance(GetWorld()).FuryBar()) {
            whiteBar = &bar->GetObject();
        }
    }
    engine::Object* target = whiteBar.Get();
    if (target == nullptr) {
        return nullptr;
    }
    if (auto* sprite = target->Get<engine::SpriteRenderer>()) {
        return sprite;
    }
    return target->Get<engine::Graphic>();
}

void CTutorial::StartPulse() {
    engine::MaterialUse* glow = WhiteBar();
    if (glow == nullptr) {
        return;
    }
    // An earlier pulse is ended first, so that two tweens never write the same value.
    engine::Tween::Kill(pulse_);
    glow->SetFloat(kWhitePower, 0.0f);
    // Yoyo runs the value from 0 to 1 in 0.5 s and back in another 0.5 s, so a full pulse takes
    // one second. It loops forever, and SetNext ends it through StopPulse.
    pulse_ = engine::Tween::Property<float>(
                 *whiteBar.Get(), [glow] { return glow->GetFloat(kWhitePower); },
                 [glow](float power) { glow->SetFloat(kWhitePower, power); }, 1.0f, kPulseSeconds)
                 .From(0.0f)
                 .Loops(engine::kForever, engine::LoopMode::Yoyo)
                 .Owner(*this);
}

// Killing the tween can leave the glow at a value between 0 and 1, so it is put back to 0 by hand.
void CTutorial::StopPulse() {
    engine::Tween::Kill(pulse_);
    if (engine::MaterialUse* glow = WhiteBar()) {
        glow->SetFloat(kWhitePower, 0.0f);
    }
}

void CTutorialSign::Describe(engine::Schema<CTutorialSign>& schema) {
    schema.Field("child", &CTutorialSign::child);
}

// A sign starts folded each time it is shown, even if it was hidden while its bubble stood open.
void CTutorialSign::OnEnable() {
    engine::Tween::Kill(pop_);
    if (engine::Object* bubble = child.Get()) {
        bubble->SetActive(false);
    }
}

// The hero's collider may sit on the object with CMovement or on another object attached to its
// body, so both are tried.
bool CTutorialSign::IsHero(engine::Collider& other) {
    const engine::Object& object = other.GetObject();
    if (object.Get<CMovement>() != nullptr) {
        return true;
    }
    const engine::Body* body = other.AttachedBody();
    return body != nullptr && body->GetObject().Get<CMovement>() != nullptr;
}

void CTutorialSign::OnTriggerEnter(engine::Collider& other) {
    engine::Object* bubble = child.Get();
    if (bubble == nullptr || !IsHero(other) || !GetObject().ActiveInHierarchy()) {
        return;
    }
    engine::Tween::Kill(pop_);
    // Starts from zero width and height; z stays 1 here and in the fold, so only the flat size
    // changes.
    bubble->SetLocalScale(glm::vec3(0.0f, 0.0f, 1.0f));
    bubble->SetActive(true);
    pop_ = engine::Tween::Scale(*bubble, glm::vec3(1.0f), kPopSeconds).Owner(*this);
}

void CTutorialSign::OnTriggerExit(engine::Collider& other) {
    engine::Object* bubble = child.Get();
    if (bubble == nullptr || !IsHero(other)) {
        return;
    }
    // Stops a pop still under way, so that growing and folding do not both drive the scale.
    engine::Tween::Kill(pop_);
    // The bubble is switched off only when the fold completes, otherwise the shrinking would not
    // be seen.
    pop_ = engine::Tween::Scale(*bubble, glm::vec3(0.0f, 0.0f, 1.0f), kPopSeconds).Owner(*this).OnComplete([bubble] {
        bubble->SetActive(false);
    });
}

}  // namespace run
