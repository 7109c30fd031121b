#include "driver/bot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "core/game_manager.h"
#include "enemies/enemy_ai.h"
#include "enemies/enemy_health.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/body.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "equipment/equip_manager.h"
#include "equipment/packed_item.h"
#include "lobby/main_window.h"
#include "playerdata/player_resource_manager.h"
#include "run/encounter_trigger.h"
#include "run/magnetic.h"
#include "run/movement.h"
#include "run/player_health.h"
#include "run/player_manager.h"
#include "run/tutorial_scarecrow.h"
#include "run/virtual_joypad.h"
#include "run/weapon.h"
#include "skills/skill_buttons.h"
#include "skills/skill_code.h"
#include "skills/skill_manager.h"

namespace driver {
namespace {

constexpr int kStickFinger = 1;
constexpr int kButtonFinger = 2;
constexpr int kPopupFinger = 3;
// How far the thumb pushes the stick, in window pixels: past the stick's full reach.
constexpr float kStickPush = 90.0f;
// A path corner closer than this is where the hero already stands: head for the next one.
constexpr float kCornerReached = 0.15f;
// How near an enemy winding up a blow has to be for the bot to step away from it.
constexpr float kBlowReach = 2.4f;
// It waits outside this ring for a blow to end before walking back in to strike.
constexpr float kWaitOutside = 3.2f;
// Below this share of his hit points the bot fetches a heart within this many units.
constexpr float kHeartBelow = 0.75f;
constexpr float kHeartReach = 6.0f;
// Seconds on a shrine or chest that does not answer before the bot stops waiting for it.
constexpr double kGiveUpStanding = 3.0;
// Swings are pressed a little faster than the combo's window, as a player mashing the button would.
constexpr double kSwingEvery = 0.15;
constexpr double kSkillEvery = 0.6;
// A telegraphed strip is avoided by this margin on either side, a circle by this much past its edge.
constexpr float kStripHalfWidth = 1.3f;
constexpr float kStripLength = 10.0f;
constexpr float kCircleRadius = 2.2f;
// A shot is dodged when it will pass this close within this many seconds.
constexpr float kShotMiss = 1.0f;
constexpr float kShotLookAhead = 1.2f;

glm::vec2 Flat(glm::vec3 v) {
    return {v.x, v.y};
}

/// An enemy that never walks (the trees): waiting for its wind-up to pass only leaves it winding up again.
bool Rooted(const enemies::CBaseEnemyAI& brain) {
    return brain.fMoveSpeed <= 0;
}

bool HasComponent(const engine::Object& object, std::string_view type) {
    for (const auto& component : object.Components()) {
        if (component->IsLive() && component->TypeName() == type) {
            return true;
        }
    }
    return false;
}

void CollectActive(engine::Object& object, const std::function<void(engine::Object&)>& visit) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    visit(object);
    for (engine::Object* child : object.Children()) {
        CollectActive(*child, visit);
    }
}

/// The first shown, pressable button at or below an object whose name holds `part` (any when empty).
engine::Button* PressableButton(engine::Object& root, std::string_view part = {}) {
    engine::Button* found = nullptr;
    CollectActive(root, [&](engine::Object& object) {
        if (found != nullptr) {
            return;
        }
        auto* button = object.Get<engine::Button>();
        if (button != nullptr && button->IsInteractable() &&
            (part.empty() || object.Name().find(part) != std::string::npos)) {
            found = button;
        }
    });
    return found;
}

}  // namespace

void Bot::Release() {
    for (const auto& [finger, at] : pressed_) {
        hands_.up(finger, at);
    }
    pressed_.clear();
    if (stickDown_) {
        hands_.up(kStickFinger, stickOrigin_);
        stickDown_ = false;
    }
}

bool Bot::Seen(const std::string& key, double delay) {
    auto [it, added] = seen_.try_emplace(key, time_);
    return !added && time_ - it->second >= delay;
}

void Bot::Tap(const std::string& name, int finger) {
    if (pressed_.count(finger) != 0) {
        return;
    }
    if (const auto at = hands_.where(name)) {
        hands_.down(finger, *at);
        pressed_[finger] = *at;
    }
}

bool Bot::TapWhenSeen(const std::string& key, const std::string& name, int finger) {
    if (!Seen(key, settings.reaction) || time_ < nextTap_) {
        return false;
    }
    Tap(name, finger);
    nextTap_ = time_ + settings.reaction;
    return true;
}

void Bot::Step(double seconds) {
    time_ += seconds;
    // Taps are a press one frame and a lift the next.
    for (const auto& [finger, at] : pressed_) {
        hands_.up(finger, at);
    }
    pressed_.clear();
    if (HandlePopups()) {
        Steer(std::nullopt);
        return;
    }
    Fight();
}

void Bot::WatchHits(const enemies::CEnemyHealth& enemy) {
    // A pooled enemy comes back with full health: only a fall counts, and the new level is kept either way.
    const auto [it, first] = lastHp_.try_emplace(&enemy, enemy.nCurrentHp);
    if (!first) {
        bestHit = std::max(bestHit, it->second - enemy.nCurrentHp);
        it->second = enemy.nCurrentHp;
    }
}

bool Bot::HandlePopups() {
    // What is shown forgets what is gone, so that the next showing waits a reaction time again.
    const auto shown = [this](const char* name) {
        engine::Object* popup = world_.FindActive(name);
        if (popup == nullptr) {
            seen_.erase(name);
        }
        return popup;
    };
    if (shown("GameOverPopup") != nullptr) {
        if (world_.FindActive("ExitText") != nullptr) {
            TapWhenSeen("GameOverPopup", "GameOverPopup", kPopupFinger);
        }
        return true;
    }
    if (shown("RevivePopup") != nullptr) {
        const char* answer = settings.revive == Revive::Crystal  ? "Crystal"
                             : settings.revive == Revive::Ad     ? "Ad"
                             : settings.revive == Revive::GiveUp ? "GiveUp"
                                                                 : nullptr;
        if (answer != nullptr && world_.FindActive(answer) != nullptr) {
            TapWhenSeen("RevivePopup", answer, kPopupFinger);
        }
        return true;
    }
    if (engine::Object* offer = shown("EncounterPopup")) {
        // The cards become pressable once the roulette stops: take the first blessing.
        if (engine::Button* card = PressableButton(*offer);
            card != nullptr && Seen("EncounterPopup", settings.reaction)) {
            if (TapWhenSeen("EncounterPopup-card", card->GetObject().Name(), kPopupFinger)) {
                ++blessingsPicked;
            }
        }
        return true;
    }
    if (engine::Object* map = shown("MoveMapPopup")) {
        // Onward first: the stairs or the boss when they can be reached, otherwise any room that can.
        engine::Button* choice = nullptr;
        CollectActive(*map, [&](engine::Object& object) {
            auto* button = object.Get<engine::Button>();
            if (button == nullptr || !button->IsInteractable()) {
                return;
            }
            const auto* image = object.Get<engine::UiImage>();
            const std::string sprite = image != nullptr && image->GetSprite() ? image->GetSprite()->path : "";
            const bool onward = sprite.find("stair") != std::string::npos || sprite.find("boss") != std::string::npos ||
                                sprite.find("Stair") != std::string::npos || sprite.find("Boss") != std::string::npos;
            if (choice == nullptr || onward) {
                choice = button;
            }
        });
        if (choice != nullptr && Seen("MoveMapPopup", settings.reaction * 2)) {
            if (engine::Object* room = &choice->GetObject(); room != nullptr) {
                if (const auto at = hands_.where(room->Name()); at && time_ >= nextTap_) {
                    hands_.down(kPopupFinger, *at);
                    pressed_[kPopupFinger] = *at;
                    nextTap_ = time_ + settings.reaction;
                    ++roomsChosen;
                    // The next room's shrine or chest is the same object again: forget waiting on it.
                    std::erase_if(seen_, [](const auto& entry) { return entry.first.starts_with("stood-"); });
                }
            }
        }
        return true;
    }
    if (shown("SkillChangePopup") != nullptr) {
        // A new skill goes onto an empty button; with all three full the player keeps what he has.
        std::string answer = "Keep";
        for (const char* slot : {"SkillSlot3", "SkillSlot2", "SkillSlot1"}) {
            const engine::Object* button = world_.FindActive(slot);
            const engine::Object* icon = button != nullptr ? button->Find("Pulse/Icon") : nullptr;
            if (icon != nullptr && !icon->ActiveSelf()) {
                answer = slot;
            }
        }
        TapWhenSeen("SkillChangePopup", answer, kPopupFinger);
        return true;
    }
    if (shown("ChestAdPopup") != nullptr) {
        TapWhenSeen("ChestAdPopup", "Close", kPopupFinger);
        return true;
    }
    if (shown("PausePopup") != nullptr) {
        TapWhenSeen("PausePopup", "Resume", kPopupFinger);
        return true;
    }
    return false;
}

std::optional<glm::vec2> Bot::Threat(glm::vec2 hero) {
    glm::vec2 away{0, 0};
    bool threatened = false;
    const int attackLayer = world_.Layers().Find("EnemyAtkObject");
    std::vector<std::uintptr_t> alive;
    const auto noticed = [&](const engine::Object& object) {
        const auto key = reinterpret_cast<std::uintptr_t>(&object);
        alive.push_back(key);
        auto [it, added] = threats_.try_emplace(key, time_);
        return time_ - it->second >= settings.reaction;
    };
    for (auto lifetime : {engine::Lifetime::Scene, engine::Lifetime::Surviving}) {
        for (engine::Object* root : world_.Roots(lifetime)) {
            CollectActive(*root, [&](engine::Object& object) {
                if (HasComponent(object, "CDangerArea")) {
                    if (!noticed(object)) {
                        return;
                    }
                    // A strip runs from its place along its local up.
                    const float radians = object.Rotation() / 57.29578f;
                    const glm::vec2 along{-std::sin(radians), std::cos(radians)};
                    const glm::vec2 start = Flat(object.Position());
                    const float t = std::clamp(glm::dot(hero - start, along), 0.0f, kStripLength);
                    const glm::vec2 off = hero - (start + along * t);
                    if (glm::length(off) < kStripHalfWidth) {
                        const glm::vec2 side{-along.y, along.x};
                        away += glm::dot(off, side) >= 0 ? side : -side;
                        threatened = true;
                    }
                } else if (HasComponent(object, "CDangerEffect")) {
                    if (!noticed(object)) {
                        return;
                    }
                    const glm::vec2 off = hero - Flat(object.Position());
                    if (glm::length(off) < kCircleRadius) {
                        away += glm::length(off) > 0.01f ? glm::normalize(off) : glm::vec2(1, 0);
                        threatened = true;
                    }
                } else if (const auto* brain = object.Get<enemies::CBaseEnemyAI>()) {
                    // A close enemy winding up a blow: back off out of its reach, then come back to strike.
                    // A rooted tree's blows are its strips and thorns, dodged as such.
                    if (!brain->bIsAttack || brain->bIsStun || Rooted(*brain)) {
                        return;
                    }
                    const glm::vec2 off = hero - Flat(object.Position());
                    if (glm::length(off) < kBlowReach && noticed(object)) {
                        away += glm::length(off) > 0.01f ? glm::normalize(off) : glm::vec2(1, 0);
                        threatened = true;
                    }
                } else if (object.Layer() == attackLayer && attackLayer >= 0) {
                    const auto* body = object.Get<engine::Body>();
                    if (body == nullptr || glm::length(body->Velocity()) < 0.1f || !noticed(object)) {
                        return;
                    }
                    const glm::vec2 v = body->Velocity();
                    const glm::vec2 p = Flat(object.Position());
                    const float t = glm::dot(hero - p, v) / glm::dot(v, v);
                    if (t < 0 || t > kShotLookAhead) {
                        return;
                    }
                    const glm::vec2 off = hero - (p + v * t);
                    if (glm::length(off) < kShotMiss) {
                        const glm::vec2 side = glm::normalize(glm::vec2{-v.y, v.x});
                        away += glm::dot(off, side) >= 0 ? side : -side;
                        threatened = true;
                    }
                }
            });
        }
    }
    // Forget what has gone.
    for (auto it = threats_.begin(); it != threats_.end();) {
        it = std::find(alive.begin(), alive.end(), it->first) == alive.end() ? threats_.erase(it) : std::next(it);
    }
    if (!threatened || glm::length(away) < 1e-3f) {
        return std::nullopt;
    }
    return glm::normalize(away);
}

void Bot::Fight() {
    engine::Object* player = world_.FindActive("Player");
    auto* health = player != nullptr ? player->Get<run::CPlayerHealth>() : nullptr;
    auto* movement = player != nullptr ? player->Get<run::CMovement>() : nullptr;
    if (health == nullptr || movement == nullptr || !health->IsAlive() || health->nCurrentHp <= 0) {
        Steer(std::nullopt);
        return;
    }
    const glm::vec2 hero = Flat(player->Position());
    if (const auto escape = settings.dodge && !settings.stand ? Threat(hero) : std::nullopt) {
        if (!seen_.count("dodging")) {
            ++dodges;
        }
        seen_["dodging"] = time_;
        Steer(escape);
        return;
    }
    seen_.erase("dodging");

    // The nearest live enemy; of the training dummies that swings cannot fell, the nearest one whose weak
    // element a skill button holds, so that it stands by that one and casts at it.
    const std::vector<int> elements = SkillElements();
    engine::Object* nearest = nullptr;
    float best = 1e9f;
    bool wanted = false;
    for (auto lifetime : {engine::Lifetime::Scene, engine::Lifetime::Surviving}) {
        for (engine::Object* root : world_.Roots(lifetime)) {
            CollectActive(*root, [&](engine::Object& enemy) {
                const auto* life = enemy.Get<enemies::CEnemyHealth>();
                if (life == nullptr || !life->IsAlive()) {
                    return;
                }
                WatchHits(*life);
                const auto* dummy = enemy.Get<run::CTutorialScareCrow>();
                const bool want = dummy == nullptr || dummy->IsWeakTo(0) ||
                                  std::any_of(elements.begin(), elements.end(),
                                              [dummy](int element) { return dummy->IsWeakTo(element); });
                const float d = glm::length(Flat(enemy.Position()) - hero);
                if ((want && !wanted) || (want == wanted && d < best)) {
                    best = d;
                    nearest = &enemy;
                    wanted = want;
                }
            });
        }
    }
    // The stander fights only with the auto-attack, where he stands; between fights he still steps onto the
    // room's shrine or chest (below), or a room with one would never open its way on.
    if (settings.stand && nearest != nullptr) {
        Steer(std::nullopt);
        return;
    }
    // Hurt, the bot goes for a heart lying close by, as a player would between blows (not into one).
    const int maxHp = run::CPlayerManager::Instance(world_).playerStat.nMaxHealth;
    const auto* close = nearest != nullptr ? nearest->Get<enemies::CBaseEnemyAI>() : nullptr;
    const bool blowComing = close != nullptr && close->bIsAttack && !Rooted(*close) && best < kWaitOutside;
    if (settings.dodge && !settings.stand && maxHp > 0 && health->nCurrentHp < maxHp * kHeartBelow && !blowComing) {
        engine::Object* heart = nullptr;
        float nearestHeart = kHeartReach;
        for (engine::Object* root : world_.Roots(engine::Lifetime::Surviving)) {
            CollectActive(*root, [&](engine::Object& object) {
                const auto* drop = object.Get<run::CMagnetic>();
                if (drop != nullptr && drop->type == run::EDropItem::E_HEART && !drop->IsFlying()) {
                    if (const float d = glm::length(Flat(object.Position()) - hero); d < nearestHeart) {
                        nearestHeart = d;
                        heart = &object;
                    }
                }
            });
        }
        if (heart != nullptr) {
            Steer(Toward(hero, Flat(heart->Position())));
            return;
        }
    }

    if (nearest == nullptr) {
        // A room without enemies: walk onto its shrine or chest while it can still be used. The scene keeps one
        // shrine and one chest for every room, so what counts is whether it is usable now, not whether this
        // object was used before; one that stays usable under the hero for long is given up on.
        engine::Object* trigger = nullptr;
        for (engine::Object* root : world_.Roots(engine::Lifetime::Scene)) {
            CollectActive(*root, [&](engine::Object& object) {
                const auto* encounter = object.Get<run::CEncounterTrigger>();
                const auto key = "stood-" + std::to_string(reinterpret_cast<std::uintptr_t>(&object));
                if (trigger == nullptr && encounter != nullptr && encounter->IsUsable() &&
                    !(seen_.count(key) && time_ - seen_[key] > kGiveUpStanding)) {
                    trigger = &object;
                }
            });
        }
        if (trigger != nullptr) {
            const glm::vec2 to = Flat(trigger->Position()) - hero;
            const auto key = "stood-" + std::to_string(reinterpret_cast<std::uintptr_t>(trigger));
            if (glm::length(to) < 0.4f) {
                seen_.try_emplace(key, time_);
                Steer(std::nullopt);
            } else {
                seen_.erase(key);
                Steer(Toward(hero, Flat(trigger->Position())));
            }
            return;
        }
        Steer(std::nullopt);
        return;
    }
    const run::CWeapon* weapon = movement->weapon.Get();
    const float reach = (weapon != nullptr ? weapon->range : 2.0f) * 0.7f;
    const auto* brain = nearest->Get<enemies::CBaseEnemyAI>();
    const bool winding = settings.dodge && brain != nullptr && brain->bIsAttack && !brain->bIsStun && !Rooted(*brain);
    if (winding && best > reach && best < kWaitOutside) {
        Steer(std::nullopt);
    } else if (best > reach) {
        Steer(Toward(hero, Flat(nearest->Position())));
    } else {
        Steer(std::nullopt);
        if (time_ >= nextSwing_ && pressed_.count(kButtonFinger) == 0) {
            Tap("AttackButton", kButtonFinger);
            ++swings;
            nextSwing_ = time_ + kSwingEvery;
        }
    }
    if (settings.useSkills && time_ >= nextTap_ && pressed_.count(kButtonFinger) == 0) {
        CastSkill(*nearest, best, reach);
    }
}

std::vector<int> Bot::SkillElements() const {
    std::vector<int> elements;
    if (engine::Object* panel = world_.FindActive("Skills")) {
        std::vector<skills::CSkillButton*> buttons;
        panel->GetAllInChildren(buttons);
        for (const skills::CSkillButton* button : buttons) {
            if (button->GetSkillId() != 0) {
                elements.push_back(skills::GetElement(button->skillcode));
            }
        }
    }
    return elements;
}

void Bot::CastSkill(engine::Object& nearest, float distance, float weaponReach) {
    engine::Object* panel = world_.FindActive("Skills");
    if (panel == nullptr) {
        return;
    }
    // A training dummy that swings cannot fell waits for the skill of its weak element; any other enemy takes
    // whatever skill lights up once it is within that skill's reach.
    const auto* dummy = nearest.Get<run::CTutorialScareCrow>();
    const bool skillDummy = dummy != nullptr && !dummy->IsWeakTo(0);
    std::vector<skills::CSkillButton*> buttons;
    panel->GetAllInChildren(buttons);
    for (skills::CSkillButton* button : buttons) {
        const auto* press = button->GetObject().Get<engine::Button>();
        if (press == nullptr || !press->IsInteractable() || button->GetSkillId() == 0) {
            continue;
        }
        if (skillDummy) {
            if (!dummy->IsWeakTo(skills::GetElement(button->skillcode))) {
                continue;
            }
        } else {
            const float range = skills::CSkillManager::Instance(world_).GetDataByLevel(button->skillcode, "RANGE");
            if (distance > (range > 0 ? range : weaponReach)) {
                continue;
            }
        }
        const engine::Object* slot = button->GetObject().Parent();
        if (const auto at = hands_.where(slot != nullptr ? slot->Name() : button->GetObject().Name())) {
            hands_.down(kButtonFinger, *at);
            pressed_[kButtonFinger] = *at;
            ++skillsCast;
            nextTap_ = time_ + kSkillEvery;
        }
        return;
    }
}

namespace {

/// What an item gives at its level, weighed as the page shows it: attack counts ten times a hit point, and
/// a point of defence (a thousandth less damage taken) as much as attack.
int Strength(const equipment::CEquipment& item) {
    const auto& s = item.status;
    return 10 * equipment::StatAtLevel(s.baseAtkStatus, s.baseDeltaStatus, item.nLevel) +
           equipment::StatAtLevel(s.baseHPStatus, s.baseHPDeltaStatus, item.nLevel) +
           10 * equipment::StatAtLevel(s.baseDefStatus, s.baseDefDeltaStatus, item.nLevel);
}

}  // namespace

std::string Bot::Outfit() {
    using equipment::CEquipManager;
    using Resources = playerdata::CPlayerResourceManager;
    CEquipManager& manager = CEquipManager::Instance(world_);
    core::CGameManager& game = core::CGameManager::Instance(world_);
    Resources& resources = Resources::Instance(world_);
    std::string done = " holding gold " + std::to_string(resources.GetResources(Resources::E_MONEY, 0)) + " stones";
    for (int category = 1; category <= 6; ++category) {
        done += (category == 1 ? " " : ",") +
                std::to_string(resources.GetResources(Resources::E_REINFORCE_STONE, category));
    }
    done += " items " + std::to_string(manager.ownedIdList.size()) + ";";
    // The best of each slot: the rarest, then the strongest as it stands.
    std::map<int, equipment::CEquipment> best;
    for (const int allId : manager.ownedIdList) {
        equipment::CEquipment item = manager.MakeEquipment(allId);
        const int category = static_cast<int>(item.myCategory);
        auto it = best.find(category);
        if (it == best.end() || item.nRare > it->second.nRare ||
            (item.nRare == it->second.nRare && Strength(item) > Strength(it->second))) {
            best[category] = item;
        }
    }
    for (const auto& [category, item] : best) {
        if (item.nAllId > 0) {
            manager.Equip(item.nAllId, true);
            done += " wear " + std::to_string(item.nAllId);
        }
    }
    manager.SaveIdList();
    // Upgrades: the cheapest next level of the worn items, again and again, while one can be paid.
    int upgrades = 0;
    for (;;) {
        const equipment::CEquipment* pick = nullptr;
        int pickGold = 0;
        int pickStones = 0;
        for (int category = 1; category <= 6; ++category) {
            const std::optional<equipment::CEquipment>* slot = manager.currentEquipments.Slot(category);
            if (slot == nullptr || !slot->has_value() || (*slot)->nLevel >= (*slot)->nMaxLevel) {
                continue;
            }
            const equipment::CEquipment& worn = **slot;
            const int gold = game.GetNeedRFMoney(worn.nLevel, worn.nRare, category);
            const int stones = game.GetNeedRFStone(worn.nLevel, worn.nRare, category);
            if (gold < 0 || stones < 0 || resources.GetResources(Resources::E_MONEY, 0) < gold ||
                resources.GetResources(Resources::E_REINFORCE_STONE, category) < stones) {
                continue;
            }
            if (pick == nullptr || gold < pickGold) {
                pick = &worn;
                pickGold = gold;
                pickStones = stones;
            }
        }
        if (pick == nullptr) {
            break;
        }
        equipment::CEquipment item = *pick;
        const int previous = item.nAllId;
        const int index = manager.FindEquipId(previous);
        if (index < 0) {
            break;
        }
        const int category = static_cast<int>(item.myCategory);
        item.EquipUpgrade(manager.GetOwnedId(index) < 0 ? -1 : 1, pickGold, pickStones, category, resources, game);
        item.InitStatus(manager.tables, manager.Texts());
        manager.ChangeId(index, item.nAllId, true);
        manager.UpdateWornItem(previous, item);
        manager.RecalculateStat();
        manager.SaveIdList();
        ++upgrades;
    }
    done += " upgrades " + std::to_string(upgrades);
    for (int category = 1; category <= 6; ++category) {
        const std::optional<equipment::CEquipment>* slot = manager.currentEquipments.Slot(category);
        if (slot != nullptr && slot->has_value()) {
            done += " " + std::to_string(category) + ":r" + std::to_string((*slot)->nRare) + "+" +
                    std::to_string((*slot)->nLevel);
        }
    }
    done += "; gold left " + std::to_string(resources.GetResources(Resources::E_MONEY, 0));
    // Past the last chapter that can be played the lobby only says "coming soon": the player picks the last
    // open one again, as the chapter map would let him.
    lobby::CMainWindow* window = nullptr;
    for (engine::Object* root : world_.Roots(engine::Lifetime::Scene)) {
        CollectActive(*root, [&](engine::Object& object) {
            if (window == nullptr) {
                window = object.Get<lobby::CMainWindow>();
            }
        });
    }
    if (window != nullptr && window->currentChapterNum > lobby::kLastPlayableChapter) {
        window->currentChapterNum = lobby::kLastPlayableChapter;
        window->SaveCurrentChapterNum();
        done += "; back to chapter " + std::to_string(lobby::kLastPlayableChapter);
    }
    return done;
}

glm::vec2 Bot::Toward(glm::vec2 hero, glm::vec2 target) const {
    // Round ponds and rocks along the room's walkable ground, as a player finds the way; straight on where
    // the room has no ground laid out.
    if (const auto* navigation = world_.Find<engine::Navigation>(); navigation != nullptr && navigation->HasMesh()) {
        for (const glm::vec2& corner : navigation->StraightPath(hero, target).points) {
            if (glm::length(corner - hero) > kCornerReached) {
                return glm::normalize(corner - hero);
            }
        }
    }
    const glm::vec2 to = target - hero;
    return glm::length(to) > 1e-4f ? glm::normalize(to) : glm::vec2{0.0f, 1.0f};
}

void Bot::Steer(std::optional<glm::vec2> direction) {
    if (!direction) {
        if (stickDown_) {
            hands_.up(kStickFinger, stickOrigin_);
            stickDown_ = false;
        }
        return;
    }
    if (stickDown_) {
        // A press the stick never took (the screen was still fading in) is made again, or the hero stands.
        const engine::Object* stick = world_.FindActive("Stick");
        const auto* pad = stick != nullptr ? stick->Get<run::CVirtualJoyPad>() : nullptr;
        if (pad != nullptr && pad->pointerId == run::CVirtualJoyPad::kNoPointer) {
            hands_.up(kStickFinger, stickOrigin_);
            stickDown_ = false;
        }
    }
    if (!stickDown_) {
        const auto at = hands_.where("Stick");
        if (!at) {
            return;
        }
        stickOrigin_ = *at;
        hands_.down(kStickFinger, stickOrigin_);
        stickDown_ = true;
    }
    hands_.move(kStickFinger, stickOrigin_ + *direction * kStickPush);
}

}  // namespace driver
