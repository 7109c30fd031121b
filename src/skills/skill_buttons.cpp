/*
 * Drives the row of skill buttons: what each slot shows, when it can be pressed and what a press
 * casts. CSkillButtons waits for the deck to load, hands each slot a skill code, and on every
 * third frame has the buttons check themselves against fury, targets and earlier casts. A press
 * goes through CSkillButton alone, which repeats that check, fetches the effect, arms it and pays
 * the fury. The row also keeps the auto-attack switch, its saved setting and the hero's flag in
 * step.
 */
#include "skills/skill_buttons.h"

#include <algorithm>
#include <string>

#include "core/effect.h"
#include "core/effect_manager.h"
#include "core/game.h"
#include "core/game_manager.h"
#include "core/popup_manager.h"
#include "core/resource_manager.h"
#include "core/sound_manager.h"
#include "engine/content/template.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/storage/save_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "run/movement.h"
#include "run/player_health.h"
#include "run/player_manager.h"
#include "skills/skill_manager.h"

namespace skills {
namespace {

constexpr const char* kPlayerName = "Player";
constexpr const char* kSettingFile = "Setting.es3";
constexpr const char* kAutoAttackKey = "AutoAttack";
constexpr const char* kEffectFolder = "Prefabs/Effects/FX_";
constexpr int kMaxTargets = 30;
// The auto-attack ring turns this far a frame while it is on.
constexpr float kRingDegreesPerFrame = 6.0f;

// Searches by name only while the cached handle is empty, so calling it every frame stays cheap.
// Gives null while no active hero is found, which callers must expect.
run::CMovement* FindPlayer(engine::World& world, engine::Handle<run::CMovement>& cached) {
    if (!cached) {
        if (engine::Object* found = world.FindActive(kPlayerName)) {
            cached = found->Get<run::CMovement>();
        }
    }
    return cached.Get();
}

}  // namespace

void CSkillButton::Describe(engine::Schema<CSkillButton>& schema) {
    schema.Field("skillIcon", &CSkillButton::skillIcon);
    schema.Field("outline", &CSkillButton::outline);
    schema.Field("costText", &CSkillButton::costText);
}

void CSkillButton::OnCreate() {
    // A button whose icon sits in a well of its own wears the grade's frame itself.
    if (!skillIcon) {
        skillIcon = GetObject().Get<engine::UiImage>();
    } else if (!outline) {
        outline = GetObject().Get<engine::UiImage>();
    }
    if (!costText) {
        costText = GetObject().GetInChildren<engine::Label>(true);
    }
    if (engine::Button* button = Me()) {
        // Stays unpressable until a usability check turns it on.
        button->SetInteractable(false);
    }
}

engine::Button* CSkillButton::Me() const {
    return GetObject().Get<engine::Button>();
}

run::CMovement* CSkillButton::Player() {
    return FindPlayer(GetWorld(), playerMovement);
}

// A zero skillId marks the slot as empty: presses and the row's regular check both pass it by. The
// object is hidden too, so whoever fills the slot again must first make it active.
void CSkillButton::Clear() {
    skillId = 0;
    skillcode = 0;
    bHasEffect = false;
    lastObj = nullptr;
    if (engine::Button* button = Me()) {
        button->SetInteractable(false);
    }
    GetObject().SetActive(false);
}

// A code is the skill's id times ten plus its level: 1023 is skill 102 at level 3, and its frame
// is looked up with 102 / 100 = 1. The level must stay a single digit, or it would spill into the
// id.
void CSkillButton::SetData(int code) {
    auto& manager = CSkillManager::Instance(GetWorld());
    skillcode = code;
    skillId = code / 10;
    const auto it = manager.skillMap.find(skillId);
    if (it == manager.skillMap.end() || it->second.effectPath.empty()) {
        // A placeholder or unknown skill is an empty button.
        Clear();
        return;
    }
    if (engine::UiImage* icon = skillIcon.Get()) {
        icon->SetSprite(it->second.sprite);
        icon->SetColor({1, 1, 1, 1});
    }
    effectName = it->second.effectPath;
    const auto templ = core::CResourceManager::Instance(GetWorld()).GetObjectForKey(kEffectFolder + effectName);
    bHasEffect = templ != nullptr;
    // Reset first, so a slot given a new skill does not keep the rules of the one before when
    // there is no template to read.
    bNoTargetNoAct = false;
    bNoOverlap = false;
    if (templ != nullptr) {
        templ->ReadRootField("", "bNoTargetNoAct", bNoTargetNoAct);
        templ->ReadRootField("", "bNoOverlap", bNoOverlap);
    }
    if (engine::UiImage* frame = outline.Get()) {
        frame->SetSprite(manager.GetButtonOutlineByGrade(skillId / 100));
    }
    cost = manager.GetCostByLevel(code);
    if (engine::Label* label = costText.Get()) {
        label->SetText(std::to_string(cost));
    }
    // The range is needed only by the target check, which runs under this same flag.
    if (bNoTargetNoAct) {
        fRange = manager.GetDataByLevel(code, "RANGE");
    }
}

// Asks only whether some collider on the Enemy layer lies within range of the hero; line of sight
// plays no part. With no hero or no physics world the answer is no.
bool CSkillButton::FindTarget() {
    run::CMovement* player = Player();
    auto* physics = GetWorld().Find<engine::PhysicsWorld>();
    if (player == nullptr || physics == nullptr) {
        return false;
    }
    const glm::vec3 at = player->GetObject().Position();
    const auto enemyMask = engine::LayerTable::Bit(GetWorld().Layers().Find("Enemy"));
    std::vector<engine::Collider*> found;
    return physics->OverlapCircle({at.x, at.y}, fRange, enemyMask, found, kMaxTargets) > 0;
}

// Fury equal to the cost is enough: a cost of 30 passes at 30 and fails at 29.5. The target search
// runs only for skills that demand a target, and a skill that may not overlap is refused while its
// last effect is still active. The result is also written to the button, so each call refreshes
// what the player sees.
bool CSkillButton::CheckSkillUseable() {
    const float fury = run::CPlayerManager::Instance(GetWorld()).playerStat.fcurrentFury;
    bEnough = fury >= static_cast<float>(cost);
    bool usable = bEnough;
    if (bNoTargetNoAct) {
        bExist = FindTarget();
        usable = bEnough && bExist;
    }
    if (bNoOverlap) {
        if (const engine::Object* last = lastObj.Get(); last != nullptr && last->ActiveInHierarchy()) {
            usable = false;
        }
    }
    if (engine::Button* button = Me()) {
        button->SetInteractable(usable);
    }
    return usable;
}

void CSkillButton::OnPointerDown(engine::PointerEvent& /*event*/) {
    if (skillId != 0) {
        UseSkill();
    }
}

// The cheap refusals come first, then a fresh usability check, and only then is an effect fetched.
// Fury is spent last, so a cast that is refused or gets no effect costs nothing.
void CSkillButton::UseSkill() {
    engine::World& world = GetWorld();
    engine::Button* button = Me();
    if (button == nullptr || !button->Interactable() || !bHasEffect) {
        return;
    }
    // Nothing is cast while play is paused or the hero is down.
    if (world.GetTime().Scale() == 0.0f) {
        return;
    }
    run::CMovement* player = Player();
    const run::CPlayerHealth* health = player != nullptr ? player->health.Get() : nullptr;
    if (player == nullptr || !player->IsActionable() || health == nullptr || !health->IsAlive() ||
        health->nCurrentHp <= 0) {
        return;
    }
    // The last pass may be up to two frames old: several presses in one frame must not all spend the same
    // fury, so look again.
    if (!CheckSkillUseable()) {
        return;
    }
    engine::Object* effect =
        core::CEffectManager::Instance(world).GetEffect("FX_" + effectName, player->GetObject().Position());
    if (effect == nullptr) {
        return;
    }
    if (auto* armed = effect->Get<core::CEffect>()) {
        armed->Set(skillcode);
    }
    // Must be stored before the closing check, which looks at it to refuse an overlapping cast.
    lastObj = effect;
    run::CPlayerManager::Instance(world).ConsumeFury(static_cast<float>(cost));
    core::CGameManager::Instance(world).AddDailyQuestKeyAmount("USE_SKILL", 1, false);
    // Greys the button at once if the fury left is too low: with 50 fury and a cost of 30, the
    // second press finds 20 and is refused.
    CheckSkillUseable();
}

// Sets the x scale to exactly 1 or -1 rather than flipping its sign, so repeating a call with the
// same value changes nothing. Any other width scale on the icon or label is lost; y and z are
// kept.
void CSkillButton::SetReverse(bool reverse) {
    const float x = reverse ? -1.0f : 1.0f;
    if (engine::UiImage* icon = skillIcon.Get()) {
        const glm::vec3 scale = icon->GetObject().LocalScale();
        icon->GetObject().SetLocalScale({x, scale.y, scale.z});
    }
    if (engine::Label* label = costText.Get()) {
        const glm::vec3 scale = label->GetObject().LocalScale();
        label->GetObject().SetLocalScale({x, scale.y, scale.z});
    }
}

void CSkillButtons::Describe(engine::Schema<CSkillButtons>& schema) {
    schema.Field("autoToggle", &CSkillButtons::autoToggle);
    schema.Field("autoCircle", &CSkillButtons::autoCircle);
    schema.Operation("SetAutoAttack", &CSkillButtons::SetAutoAttack);
}

run::CMovement* CSkillButtons::Player() {
    return FindPlayer(GetWorld(), player);
}

// Everything is rebuilt on each showing: the slots are gathered afresh, their order giving the
// slot numbers, and the cached hero is dropped so that he is looked up again. The skills
// themselves arrive later, through Fill.
void CSkillButtons::OnEnable() {
    core::CGameManager::Instance(GetWorld()).skillButtons = this;
    if (engine::UiImage* ring = autoCircle.Get()) {
        ring->GetObject().SetActive(false);
    }
    fTimer = 0;
    bFilled = false;
    buttons.clear();
    std::vector<CSkillButton*> found;
    GetObject().GetAllInChildren(found, true);
    for (CSkillButton* button : found) {
        buttons.emplace_back(button);
    }
    player = nullptr;
    Player();
    StartRoutine(Fill());
}

void CSkillButtons::OnDisable() {
    auto& manager = core::CGameManager::Instance(GetWorld());
    // Withdraws only its own entry, so a row that has registered since is left in place.
    if (manager.skillButtons.Get() == this) {
        manager.skillButtons = nullptr;
    }
}

engine::Routine CSkillButtons::Fill() {
    // The slots cannot be filled before the deck is loaded, as it supplies their ids.
    co_await engine::Until([this] { return CSkillManager::Instance(GetWorld()).bIsLoadDeck; });
    SetEquipedSkills();
    engine::SaveFile settings = core::Game::Of(GetWorld()).UserFile(kSettingFile);
    bool on = true;
    if (const auto stored = settings.Get<bool>(kAutoAttackKey)) {
        on = *stored;
    } else {
        // With nothing stored, auto-attack starts on and that choice is written down.
        settings.Set(kAutoAttackKey, true);
    }
    if (engine::Toggle* toggle = autoToggle.Get()) {
        // Set without notifying, so restoring the setting does not count as the player switching
        // it; the ring is therefore set by hand below.
        toggle->SetIsOnWithoutNotify(on);
    }
    if (engine::UiImage* ring = autoCircle.Get()) {
        ring->GetObject().SetActive(on);
    }
}

// Null means the saved deck. Slots match ids by position: with four buttons and the ids 101, 0 and
// 203, the first and third are filled if those skills are real, and the second and fourth are
// cleared.
void CSkillButtons::SetEquipedSkills(const std::vector<int>* ids) {
    auto& manager = CSkillManager::Instance(GetWorld());
    if (ids != nullptr) {
        equipedSkills = *ids;
    } else {
        equipedSkills.assign(manager.deck.begin(), manager.deck.end());
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        CSkillButton* button = buttons[i].Get();
        if (button == nullptr) {
            continue;
        }
        const int id = i < equipedSkills.size() ? equipedSkills[i] : 0;
        if (id == 0 || !manager.IsRealSkill(id)) {
            button->Clear();
            continue;
        }
        const auto owned = manager.havingDictionary.find(id);
        // A skill missing from the owned list is shown at level 1, so id 203 gives code 2031.
        const int level = owned != manager.havingDictionary.end() ? owned->second : 1;
        // Made active before SetData, which may hide the button again if the skill has no effect
        // path.
        button->GetObject().SetActive(true);
        button->SetData(id * 10 + level);
    }
    bFilled = true;
}

// Takes a full code, level included, not a bare id. A slot outside the row is ignored.
void CSkillButtons::ChangeSkill(int slot, int code) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= buttons.size()) {
        return;
    }
    if (CSkillButton* button = buttons[static_cast<std::size_t>(slot)].Get()) {
        button->GetObject().SetActive(true);
        button->SetData(code);
    }
}

// Read from the buttons rather than from equipedSkills, so changes made by ChangeSkill are
// included. An empty slot gives 0, which keeps positions matched to slots.
std::vector<int> CSkillButtons::GetEquipedSkill() const {
    std::vector<int> ids;
    for (const auto& handle : buttons) {
        const CSkillButton* button = handle.Get();
        ids.push_back(button != nullptr ? button->GetSkillId() : 0);
    }
    return ids;
}

void CSkillButtons::CheckUsable() {
    run::CMovement* movement = Player();
    for (auto& handle : buttons) {
        CSkillButton* button = handle.Get();
        if (button == nullptr || !button->bHasEffect || button->GetSkillId() == 0) {
            continue;
        }
        // While the hero cannot act, the buttons go dead without the cost of a target search.
        if (movement != nullptr && !movement->IsActionable()) {
            if (auto* press = button->GetObject().Get<engine::Button>()) {
                press->SetInteractable(false);
            }
            continue;
        }
        button->CheckSkillUseable();
    }
    fTimer = 0;
}

void CSkillButtons::OnFrame() {
    // The counter goes 0, 1, 2 and the third frame runs the check, which sets it back to 0. This
    // spares a physics query per button on the frames between.
    if (fTimer > 1) {
        CheckUsable();
    } else {
        ++fTimer;
    }
    const engine::Toggle* toggle = autoToggle.Get();
    if (engine::UiImage* ring = autoCircle.Get(); ring != nullptr && ring->GetObject().ActiveSelf()) {
        engine::Object& turned = ring->GetObject();
        // Stepped by frame, not by time: 60 frames make a full turn.
        turned.SetLocalRotation(turned.LocalRotation() - kRingDegreesPerFrame);
    }
    if (run::CMovement* movement = Player()) {
        // Copied every frame, so a hero found later picks up the switch without being told.
        movement->autoAttack = toggle != nullptr && toggle->IsOn();
    }
}

// Follows the toggle as it now stands, and saves the choice for Fill to restore. A missing toggle
// counts as off.
void CSkillButtons::SetAutoAttack() {
    const engine::Toggle* toggle = autoToggle.Get();
    const bool on = toggle != nullptr && toggle->IsOn();
    if (engine::UiImage* ring = autoCircle.Get()) {
        ring->GetObject().SetActive(on);
    }
    core::Game::Of(GetWorld()).UserFile(kSettingFile).Set(kAutoAttackKey, on);
}

}  // namespace skills
