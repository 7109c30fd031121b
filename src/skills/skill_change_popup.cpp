/*
 * Runs one opening of the skill offer, from the first draw to the choice that closes it. OnEnable
 * copies the ids on the run's buttons into equipedSkills, shows them and calls Reroll, which draws
 * a grade and then a skill of that grade. Change, Exit and AdButton are the answers to what is
 * shown. They all turn on skillId: 0 means no offer stands, and any other value is both the skill
 * Change hands over and the one the next draw leaves out. The copy in equipedSkills feeds the
 * icons and the candidate search, so it has to be filled before the first draw.
 */
#include "skills/skill_change_popup.h"

#include "core/function.h"
#include "core/game_manager.h"
#include "core/kdefine.h"
#include "core/sound_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "playerdata/google_ads_manager.h"
#include "playerdata/player_resource_manager.h"
#include "skills/skill_buttons.h"
#include "skills/skill_manager.h"
#include "skills/skill_offer.h"

namespace skills {
namespace {

constexpr const char* kNoAdPack = "NO_AD_PACK";
constexpr int kButtonCount = 3;

void SetShown(engine::UiImage* image, bool shown) {
    if (image != nullptr) {
        image->GetObject().SetActive(shown);
    }
}

}  // namespace

void CSkillChangePopup::Describe(engine::Schema<CSkillChangePopup>& schema) {
    schema.Base<core::CPopup>();
    schema.Field("skillIcons", &CSkillChangePopup::skillIcons);
    schema.Field("skillOutline", &CSkillChangePopup::skillOutline);
    schema.Field("rerollButton", &CSkillChangePopup::rerollButton);
    schema.Field("exitButton", &CSkillChangePopup::exitButton);
    schema.Field("titleText", &CSkillChangePopup::titleText);
    schema.Field("skillNameText", &CSkillChangePopup::skillNameText);
    schema.Field("selectText", &CSkillChangePopup::selectText);
    schema.Field("exitText", &CSkillChangePopup::exitText);
    schema.Field("rerollText", &CSkillChangePopup::rerollText);
    schema.Operation("Change", &CSkillChangePopup::Change);
    schema.Operation("Exit", &CSkillChangePopup::Exit);
    schema.Operation("AdButton", &CSkillChangePopup::AdButton);
    schema.Operation("Reroll", &CSkillChangePopup::Reroll);
}

void CSkillChangePopup::OnEnable() {
    engine::World& world = GetWorld();
    core::CGameManager& game = core::CGameManager::Instance(world);
    skillButtons = game.skillButtons;
    const std::pair<engine::Handle<engine::Label>*, const char*> texts[] = {{&titleText, "CHANGE_SKILL"},
                                                                            {&selectText, "SKILL_CHANGE_NOTICE"},
                                                                            {&exitText, "NO_CHANGE"},
                                                                            {&rerollText, "REROLL_SKILL"}};
    for (const auto& [label, key] : texts) {
        if (engine::Label* shown = label->Get()) {
            shown->SetText(game.GetLocalize(key, true));
        }
    }
    // The name stays hidden until Reroll has a skill to put in it.
    if (engine::Label* name = skillNameText.Get()) {
        name->GetObject().SetActive(false);
    }
    if (engine::Button* exit = exitButton.Get()) {
        exit->SetInteractable(true);
    }
    // One pause request while shown; the hidden step takes it back, however the popup is closed.
    PauseWhileShown();
    equipedSkills.clear();
    if (const CSkillButtons* panel = skillButtons.Get()) {
        equipedSkills = panel->GetEquipedSkill();
    } else {
        // Three zeros stand for three empty buttons, so the code below needs no case of its own
        // for a popup opened outside a run.
        equipedSkills.assign(kButtonCount, 0);
    }
    // Index 0 belongs to the offered skill, which Reroll fills, so the buttons start at 1.
    for (std::size_t k = 1; k < skillIcons.size(); ++k) {
        ShowButtonSkill(k);
    }
    // Ads bought off make the re-draw free, so it needs no video.
    const bool free = playerdata::CPlayerResourceManager::Instance(world).purchaseDict.count(kNoAdPack) != 0;
    // This has to come before Reroll, which may hide the button again when the first offer leaves
    // nothing worth re-drawing. In the other order the button would come back.
    ShowRerollButton(free || playerdata::CGoogleAdsManager::Instance(world).IsShowPossible(kPlacement));
    // The popup is used again for each showing. An id left from the last one would be kept out of
    // the first draw, and an empty draw would leave the popup open instead of closing it.
    skillId = 0;
    Reroll();
}

void CSkillChangePopup::OnDisable() {
    // The pulses loop without end and so have to be killed by hand; ShowButtonSkill starts new
    // ones on the next showing.
    for (std::size_t k = 1; k < skillIcons.size(); ++k) {
        if (engine::Object* part = PulsePart(k)) {
            engine::Tween::KillAll(*part);
        }
    }
    ResumeOnHide();
}

// Gives nullptr for an index past the list, a lost icon or an icon without a parent, so callers
// test the result before they touch the tween.
engine::Object* CSkillChangePopup::PulsePart(std::size_t k) const {
    const engine::UiImage* icon = k < skillIcons.size() ? skillIcons[k].Get() : nullptr;
    return icon != nullptr ? icon->GetObject().Parent() : nullptr;
}

// Takes k from 1 up to the last icon. Neither end is checked here: skillIcons is subscripted
// directly, and button k - 1 would wrap round at 0.
void CSkillChangePopup::ShowButtonSkill(std::size_t k) {
    const CSkillManager& manager = CSkillManager::Instance(GetWorld());
    engine::UiImage* icon = skillIcons[k].Get();
    engine::UiImage* outline = k < skillOutline.size() ? skillOutline[k].Get() : nullptr;
    engine::Object* part = PulsePart(k);
    if (part != nullptr) {
        // The old pulse is ended and the scale set back first, so the new one swings over the full
        // way from 0.9 to 1 wherever the last one stopped.
        engine::Tween::KillAll(*part);
        part->SetLocalScale(glm::vec3(kPulseFrom));
    }
    const int id = k - 1 < equipedSkills.size() ? equipedSkills[k - 1] : 0;
    const auto it = manager.skillMap.find(id);
    // An empty button and an id the catalogue doesn't hold are treated alike: icon and frame are
    // hidden. The iterator is read further down only when this is true.
    const bool known = id != 0 && it != manager.skillMap.end();
    SetShown(icon, known);
    SetShown(outline, known);
    if (known) {
        if (icon != nullptr) {
            icon->SetSprite(it->second.sprite);
        }
        if (outline != nullptr) {
            // The hundreds of a skill id are its grade: id 213 gets the frame of grade 2.
            outline->SetSprite(manager.GetOutlineByGrade(id / 100));
        }
    }
    // An empty button pulses too, since Change accepts it like the others.
    if (part != nullptr) {
        // Unscaled: the buttons beckon while play stands still.
        engine::Tween::Scale(*part, 1.0f, kPulseSeconds)
            .Loops(engine::kForever, engine::LoopMode::Yoyo)
            .Ease(engine::Ease::Linear)
            .Unscaled();
    }
}

// Sets the re-draw button and the decline button together, so that the layout always fits what is
// shown. It reads the re-draw's position but never moves it, so repeated calls end at the same
// place.
void CSkillChangePopup::ShowRerollButton(bool shown) {
    engine::Button* reroll = rerollButton.Get();
    if (reroll != nullptr) {
        reroll->GetObject().SetActive(shown);
    }
    // Alone, the decline button moves to the middle; beside the re-draw it stands opposite it.
    engine::Button* exit = exitButton.Get();
    auto* place = exit != nullptr ? exit->GetObject().Get<engine::RectTransform>() : nullptr;
    const auto* other = reroll != nullptr ? reroll->GetObject().Get<engine::RectTransform>() : nullptr;
    if (place != nullptr) {
        // With the re-draw at x = 180 the decline button goes to -180; with the re-draw hidden or
        // missing it goes to 0. The height is kept.
        const float x = shown && other != nullptr ? -other->AnchoredPosition().x : 0.0f;
        place->SetAnchoredPosition({x, place->AnchoredPosition().y});
    }
}

// Replaces the whole list on each call. Rows without an effect path fail IsRealSkill and are not
// offered.
void CSkillChangePopup::MakeGiftBox(int grade) {
    const CSkillManager& manager = CSkillManager::Instance(GetWorld());
    giftBox = OfferCandidates(
        manager.skillOrder, [&manager](int id) { return manager.IsRealSkill(id); }, grade, equipedSkills, skillId);
}

// Goes through the grades without writing giftBox, so the list of the current draw survives the
// question. It must be asked after skillId is set, because that is the skill it leaves out.
bool CSkillChangePopup::HasOtherCandidate() const {
    const CSkillManager& manager = CSkillManager::Instance(GetWorld());
    const auto real = [&manager](int id) { return manager.IsRealSkill(id); };
    for (int grade = 1; grade <= kTopGrade; ++grade) {
        if (!OfferCandidates(manager.skillOrder, real, grade, equipedSkills, skillId).empty()) {
            return true;
        }
    }
    return false;
}

// Draws in two steps: a weighted roll picks the grade, then each candidate of the grade found has
// the same chance. The skills already on the buttons decide the lowest grade that takes part.
void CSkillChangePopup::Reroll() {
    // A video's reward that arrives after the popup was closed offers nothing.
    if (!GetObject().ActiveInHierarchy()) {
        return;
    }
    engine::World& world = GetWorld();
    giftBox.clear();
    const int lowest = LowestOfferGrade(equipedSkills);
    const int roll = world.GetRandom().Range(0, OfferWeightSum(lowest));
    const int drawn = DrawOfferGrade(lowest, roll);
    // The search calls back with a grade to try and gets a copy of that grade's list. The grade it
    // settles on may differ from the one drawn, so the code below uses found.grade.
    const OfferSearch found = FindOfferCandidates(drawn, [this](int grade) {
        MakeGiftBox(grade);
        return giftBox;
    });
    if (found.candidates.empty()) {
        // A re-draw with nothing else to draw keeps the offer shown; a first draw with nothing closes.
        if (skillId == 0) {
            Exit();
        }
        return;
    }
    // MakeGiftBox leaves the last grade tried in the member; this puts the chosen list there
    // before it is indexed.
    giftBox = found.candidates;
    // Relies on Range leaving out its upper bound: four candidates give an index from 0 to 3.
    skillId = giftBox[static_cast<std::size_t>(world.GetRandom().Range(0, static_cast<int>(giftBox.size())))];
    const CSkillManager& manager = CSkillManager::Instance(world);
    // The lookup can't miss, because candidates have passed IsRealSkill, which asks for a
    // catalogue entry.
    const CSkillManager::stSkillData& skill = manager.skillMap.at(skillId);
    if (engine::UiImage* icon = !skillIcons.empty() ? skillIcons[0].Get() : nullptr) {
        icon->SetSprite(skill.sprite);
        icon->GetObject().SetActive(true);
    }
    if (engine::UiImage* outline = !skillOutline.empty() ? skillOutline[0].Get() : nullptr) {
        outline->SetSprite(manager.GetOutlineByGrade(found.grade));
        outline->GetObject().SetActive(true);
    }
    // No grade lies above the top one, and without another candidate a re-draw would change
    // nothing. This step only ever hides the button, so a re-draw already spent can't come back.
    if (found.grade == kTopGrade || !HasOtherCandidate()) {
        ShowRerollButton(false);
    }
    if (engine::Label* name = skillNameText.Get()) {
        name->SetText(
            core::Function::GetIncludedHexColorString(core::Function::GetColorToRare(skillId / 100), skill.name));
        name->GetObject().SetActive(true);
    }
}

// Presses are ignored while nothing is offered, for a slot outside 0 to 2 and once the popup is
// hidden, so a second press after the choice has no effect.
void CSkillChangePopup::Change(int slot) {
    if (skillId == 0 || slot < 0 || slot >= kButtonCount || !GetObject().ActiveInHierarchy()) {
        return;
    }
    // Level 1, whatever the player owns: the offer lasts this run only. Without the run's buttons (the popup
    // looked at outside a run) nothing is taken and nothing counts.
    if (CSkillButtons* panel = skillButtons.Get()) {
        // A skill code is the id times 10 plus the level: skill 213 goes in as 2131.
        panel->ChangeSkill(slot, skillId * 10 + 1);
        core::CGameManager::Instance(GetWorld()).AddDailyQuestKeyAmount("CHANGE_SKILL", 1, false);
    }
    Exit();
}

// Change and an empty first draw close through here as well, so the closing sound plays for them
// too.
void CSkillChangePopup::Exit() {
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_UI_POPUP_CLOSE, 1.0f);
    DisAppear();
}

void CSkillChangePopup::DisAppear() {
    GetObject().SetActive(false);
}

// A hidden button means the re-draw is spent or was not on offer, so a late or repeated press
// stops here.
void CSkillChangePopup::AdButton() {
    const engine::Button* reroll = rerollButton.Get();
    if (reroll == nullptr || !reroll->GetObject().ActiveInHierarchy()) {
        return;
    }
    engine::World& world = GetWorld();
    // One re-draw an opening, whether the video is watched or not.
    ShowRerollButton(false);
    if (playerdata::CPlayerResourceManager::Instance(world).purchaseDict.count(kNoAdPack) != 0) {
        Reroll();
        return;
    }
    // The reward arrives later, when the popup may be gone. The handle then gives nullptr, where a
    // captured this would dangle.
    const engine::Handle<CSkillChangePopup> self = this;
    playerdata::CGoogleAdsManager::Instance(world).ShowAd(kPlacement, [self] {
        if (CSkillChangePopup* popup = self.Get()) {
            popup->Reroll();
        }
    });
}

}  // namespace skills
