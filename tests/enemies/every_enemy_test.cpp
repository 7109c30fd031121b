// Every enemy the game ships, one row each, through one fight as the rooms stage it: it sees the hero,
// strikes him, is stunned and knocked back in the middle of an attack and strikes again, dies in the middle
// of an attack leaving nothing behind that hurts or stays, and comes out of its pool a second time exactly
// as it came the first. A row says only what sets an enemy apart; a template without a row fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "enemies/attack_range.h"
#include "enemies/enemy_ai.h"
#include "enemies/enemy_attack_collider.h"
#include "enemies/enemy_health.h"
#include "enemies/enemy_sight.h"
#include "enemies/ignis_fatuus.h"
#include "enemies/lurker_ents_ai.h"
#include "enemies/marks_ai.h"
#include "enemies/melee_ai.h"
#include "enemies/ranged_object_manager.h"
#include "enemies/specter_ai.h"
#include "engine/animation/animator.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/figure_piece.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "shipped_room.h"
#include "skills/status_effect.h"

namespace {

using testing_attacks::CCountingHealth;

/// What sets one enemy apart in the fight; everything else every enemy does alike.
struct CastRow {
    const char* name;
    /// Strikes at all: the skill book only flies about and the training dummies only stand.
    bool attacks = true;
    /// Has a sight ring that wakes it when the hero steps in.
    bool sees = true;
    /// The brain sets `IsUseAttackDelay`: its distance poll waits out the attack delay.
    bool usesAttackDelay = false;
    /// Blows never stagger it (its template's super armour).
    bool superArmour = false;
    /// Skills' stuns and the other conditions leave it alone.
    bool statusImmune = false;
    /// Stands rooted: never moves by itself.
    bool rooted = false;
    /// Where the hero stands, this far up and to its right; 0 puts him just inside the distance poll, so that the
    /// first strike shows whether the poll fits what the attack reaches.
    float heroDistance = 0.0f;
    /// Felled by its weak element, not by damage: a training dummy.
    bool dummy = false;
    /// Hurts only by touch as it flies through the hero: it never starts an attack of its own.
    bool touchOnly = false;
};

void PrintTo(const CastRow& row, std::ostream* out) {
    *out << row.name;
}

/// A training dummy: no sight, no attack, rooted to its pole, felled only by its weak element.
constexpr CastRow Dummy(const char* name) {
    return {.name = name, .attacks = false, .sees = false, .rooted = true, .heroDistance = 1.5f, .dummy = true};
}

const std::vector<CastRow>& Cast() {
    static const std::vector<CastRow> rows = {
        // Chapter 1's walkers and the forest.
        {.name = "Slime"},
        {.name = "Bat", .heroDistance = 2.0f, .touchOnly = true},
        {.name = "Werewolf01", .superArmour = true},
        {.name = "BatBodyCrash", .heroDistance = 3.0f},
        {.name = "LurkerEnts", .rooted = true},
        {.name = "EntsOneShot", .rooted = true, .heroDistance = 3.0f},
        {.name = "IgnisFatuus", .heroDistance = 3.0f},
        {.name = "IgnisFatuusShot", .heroDistance = 3.0f},
        {.name = "IgnisFatuusCrash", .heroDistance = 3.0f},
        {.name = "IgnisFatuusRed", .heroDistance = 3.0f},
        {.name = "Wolf01", .usesAttackDelay = true},
        {.name = "Wolf02", .usesAttackDelay = true},
        {.name = "Wolf03", .usesAttackDelay = true},
        {.name = "WolfAvatar", .usesAttackDelay = true},
        // The undead.
        {.name = "Ghost", .heroDistance = 2.5f},
        {.name = "GhostRed", .heroDistance = 2.5f},
        {.name = "SpecterE", .heroDistance = 2.5f},
        {.name = "Specter"},
        {.name = "Beholder", .heroDistance = 3.0f},
        {.name = "Skull_Gun", .heroDistance = 3.0f},
        {.name = "Skull_GunDouble", .heroDistance = 3.0f},
        {.name = "SkullSword"},
        // The deep sea.
        {.name = "DevilFish", .superArmour = true},
        {.name = "OctopusSpin", .superArmour = true},
        {.name = "InkOctopus", .heroDistance = 3.0f},
        {.name = "RangedLamia", .heroDistance = 3.0f},
        {.name = "MeleeLamia"},
        // The forest's bosses.
        {.name = "MBIgnisFatuus", .superArmour = true, .statusImmune = true, .heroDistance = 3.0f},
        {.name = "MBEnts", .superArmour = true, .statusImmune = true, .rooted = true, .heroDistance = 3.0f},
        // The elder ents with one attack each, as the look-at scenes show it: every attack through the fight.
        {.name = "BossEntsStar", .superArmour = true, .statusImmune = true, .rooted = true, .heroDistance = 3.0f},
        {.name = "BossEntsAim", .superArmour = true, .statusImmune = true, .rooted = true, .heroDistance = 3.0f},
        {.name = "BossEntsScatter", .superArmour = true, .statusImmune = true, .rooted = true, .heroDistance = 3.0f},
        {.name = "WerewolfKing", .usesAttackDelay = true, .superArmour = true, .statusImmune = true},
        // Any chapter's skill book, and the guided run's dummies.
        {.name = "SkillBookMonster", .attacks = false, .heroDistance = 2.0f},
        Dummy("TutorialScareCrow"),
        Dummy("TutorialScareCrowFire"),
        Dummy("TutorialScareCrowWater"),
        Dummy("TutorialScareCrowNature"),
    };
    return rows;
}

/// Where the hero waits while an enemy comes out of its pool: out of every sight ring.
constexpr glm::vec2 kAway{-30.0f, 0.0f};
/// Which way from the enemy the hero stands: up and to the right, between the four quarters an attack may
/// aim at, so that a strike aimed along a quarter must still reach him.
const glm::vec2 kSide = glm::normalize(glm::vec2(1.0f, 1.0f));
/// Long enough for any enemy to come round to its next strike.
constexpr double kStrikeWithin = 12.0;

std::vector<engine::Object*> Hierarchy(engine::Object& root) {
    std::vector<engine::Object*> objects{&root};
    for (std::size_t i = 0; i < objects.size(); ++i) {
        for (engine::Object* child : objects[i]->Children()) {
            objects.push_back(child);
        }
    }
    return objects;
}

std::string PathOf(engine::Object& object, engine::Object& root) {
    std::string path = object.Name();
    for (engine::Object* up = object.Parent(); up != nullptr && &object != &root; up = up->Parent()) {
        path = up->Name() + "/" + path;
        if (up == &root) {
            break;
        }
    }
    return path;
}

std::string Text(const char* format, double a, double b = 0, double c = 0, double d = 0) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, a, b, c, d);
    return buffer;
}

/// The enemy as the player would see and meet it, a line a fact: every object's place, size, turn and
/// whether it shows; every collider and drawing; the brain's flags and speed; the animator's state and
/// parameters; the health.
std::vector<std::string> Snapshot(engine::Object& enemy) {
    std::vector<std::string> lines;
    for (engine::Object* object : Hierarchy(enemy)) {
        const std::string path = PathOf(*object, enemy);
        const glm::vec3 at = object->LocalPosition();
        const glm::vec3 scale = object->LocalScale();
        // A drawing's piece takes its place in the drawing when it first shows, so a piece that has never
        // shown has not been placed yet: its place counts once it has been seen.
        const bool unplaced = object->Get<engine::FigurePiece>() != nullptr && !object->ActiveInHierarchy();
        lines.push_back(path + (object->ActiveSelf() ? " shown" : " hidden") +
                        (unplaced ? std::string(" unplaced") : Text(" at %.3f,%.3f", at.x, at.y)) +
                        Text(" turned %.2f scale %.3f,%.3f", object->LocalRotation(), scale.x, scale.y));
        for (const auto& component : object->Components()) {
            if (const auto* collider = dynamic_cast<const engine::Collider*>(component.get())) {
                lines.push_back(path + " collider " + (collider->Enabled() ? "open" : "closed"));
            }
            if (const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(component.get())) {
                const glm::vec4 c = sprite->Color();
                lines.push_back(path + (sprite->Enabled() ? " drawn" : " undrawn") +
                                Text(" colour %.3f,%.3f,%.3f,%.3f", c.r, c.g, c.b, c.a));
            }
            if (const auto* body = dynamic_cast<const engine::Body*>(component.get())) {
                const glm::vec2 v = body->Velocity();
                lines.push_back(path +
                                Text(" body type %.0f velocity %.3f,%.3f", static_cast<int>(body->Type()), v.x, v.y));
            }
            // A condition's component stays on the enemy across its lives, idle; only a running one counts.
            if (const auto* condition = dynamic_cast<const skills::CStatusEffect*>(component.get());
                condition != nullptr && condition->IsRunning()) {
                lines.push_back(path + " condition running");
            }
        }
    }
    const auto& brain = *enemy.Get<enemies::CBaseEnemyAI>();
    lines.push_back(std::string("flags") + (brain.bIsMoving ? " moving" : "") + (brain.bIsAttack ? " attacking" : "") +
                    (brain.bIsKnockBack ? " staggered" : "") + (brain.bIsSuperArmor ? " armoured" : "") +
                    (brain.bIsStun ? " stunned" : "") + (brain.bIsSlow ? " slowed" : "") +
                    (brain.bIsStunImmune ? " stun-immune" : "") + (brain.bIsStatusEffectImmune ? " immune" : ""));
    lines.push_back(Text("speed %.3f of %.3f slow %.3f", brain.fMoveSpeed, brain.fOriginMoveSpeed, brain.fSlowAmount));
    lines.push_back(Text("attack %.0f health %.0f", brain.nAtk, brain.nHealth));
    if (const auto* health = enemy.Get<run::CLivingEntity>()) {
        lines.push_back(Text("hit points %.0f", health->nCurrentHp) + (health->bIsAlive ? " alive" : " dead") +
                        (health->bIsImmotal ? " immortal" : ""));
    }
    if (const auto* melee = dynamic_cast<const enemies::CMeleeAI*>(&brain)) {
        lines.push_back(Text("melee delay %.3f stagger %.3f", melee->fCurrentDelay, melee->fCurrentKnockbackTimer) +
                        (melee->bIsAttackRange ? " in reach" : ""));
    }
    if (const auto* marks = dynamic_cast<const enemies::CMarksEnemyAI*>(&brain)) {
        lines.push_back(Text("marks delay %.3f stagger %.3f", marks->fCurrentDelay, marks->fCurrentKnockbackTimer));
    }
    if (const auto* animator = enemy.Get<engine::Animator>(); animator != nullptr && animator->Controller()) {
        lines.push_back("state " + animator->StateName());
        for (const auto& parameter : animator->Controller()->parameters) {
            const double value =
                parameter.kind == engine::AnimatorParameter::Kind::Bool  ? animator->GetBool(parameter.name)
                : parameter.kind == engine::AnimatorParameter::Kind::Int ? animator->GetInt(parameter.name)
                                                                         : animator->GetFloat(parameter.name);
            lines.push_back("parameter " + parameter.name + Text(" %.3f", value));
        }
    }
    return lines;
}

/// The lines that differ, for a message that says what the second life got wrong.
std::string Differences(const std::vector<std::string>& first, const std::vector<std::string>& second) {
    std::string out;
    const std::size_t n = std::max(first.size(), second.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::string a = i < first.size() ? first[i] : "(nothing)";
        const std::string b = i < second.size() ? second[i] : "(nothing)";
        if (a != b) {
            out += "\n  first:  " + a + "\n  second: " + b;
        }
    }
    return out;
}

class EveryEnemy : public testing_enemies::ShippedRoom, public ::testing::WithParamInterface<CastRow> {
protected:
    /// Every active object in the world, the roots and all below them.
    std::set<engine::Object*> Shown() {
        std::set<engine::Object*> shown;
        for (auto lifetime : {engine::Lifetime::Scene, engine::Lifetime::Surviving}) {
            for (engine::Object* root : world.Roots(lifetime)) {
                if (!root->ActiveSelf()) {
                    continue;
                }
                std::vector<engine::Object*> objects{root};
                for (std::size_t i = 0; i < objects.size(); ++i) {
                    shown.insert(objects[i]);
                    for (engine::Object* child : objects[i]->Children()) {
                        if (child->ActiveSelf()) {
                            objects.push_back(child);
                        }
                    }
                }
            }
        }
        return shown;
    }
    /// Names of the effects and shots shown now that were not in `before`: what an enemy puts out.
    std::string Left(const std::set<engine::Object*>& before) {
        std::vector<engine::Object*> holders{&core::CEffectManager::Instance(world).GetObject(),
                                             &enemies::CRangedObjectManager::Instance(world).GetObject()};
        std::string names;
        for (engine::Object* object : Shown()) {
            const bool put = std::any_of(holders.begin(), holders.end(), [&](engine::Object* holder) {
                for (engine::Object* up = object->Parent(); up != nullptr; up = up->Parent()) {
                    if (up == holder) {
                        return true;
                    }
                }
                return false;
            });
            if (put && before.count(object) == 0) {
                names += " " + object->Name();
            }
        }
        return names;
    }
    /// What may stay after a death: what was shown before, and the shots in flight at the moment of the death,
    /// which fly on to their walls (the test's floor has none) or to the hero.
    std::set<engine::Object*> WithShotsInFlight(const std::set<engine::Object*>& before) {
        std::set<engine::Object*> kept = before;
        engine::Object& shots = enemies::CRangedObjectManager::Instance(world).GetObject();
        for (engine::Object* object : Shown()) {
            for (engine::Object* up = object->Parent(); up != nullptr; up = up->Parent()) {
                if (up == &shots) {
                    kept.insert(object);
                    break;
                }
            }
        }
        return kept;
    }
    static std::vector<engine::Collider*> HitBoxes(engine::Object& enemy) {
        std::vector<engine::Collider*> boxes;
        for (engine::Object* object : Hierarchy(enemy)) {
            if (object->Get<enemies::CEnemyAttackCollider>() == nullptr) {
                continue;
            }
            for (const auto& component : object->Components()) {
                if (auto* collider = dynamic_cast<engine::Collider*>(component.get())) {
                    boxes.push_back(collider);
                }
            }
        }
        return boxes;
    }
    static bool AnyHitBoxOpen(engine::Object& enemy) {
        const auto boxes = HitBoxes(enemy);
        return std::any_of(boxes.begin(), boxes.end(), [](engine::Collider* box) { return box->Enabled(); });
    }
    static enemies::CEnemySight* SightOf(engine::Object& enemy) {
        engine::Object* range = enemy.Find("RangeCollider");
        return range != nullptr ? range->GetInChildren<enemies::CEnemySight>(true) : nullptr;
    }
    /// How far the enemy's attack is started from: its distance poll, melee or rooted; 0 without one.
    static float PollDistance(engine::Object& enemy) {
        const auto* brain = enemy.Get<enemies::CBaseEnemyAI>();
        if (const auto* melee = dynamic_cast<const enemies::CMeleeAI*>(brain);
            melee != nullptr && melee->enemyAttackRange) {
            return melee->enemyAttackRange->fDistance;
        }
        engine::Object* range = enemy.Find("RangeCollider");
        if (const auto* poll =
                range != nullptr ? range->GetInChildren<enemies::CMarksEnemyAttackRange>(true) : nullptr) {
            return poll->fDistance;
        }
        return 0.0f;
    }
    void Kill(engine::Object& enemy, const CastRow& row) {
        auto* health = enemy.Get<run::CLivingEntity>();
        if (row.dummy) {
            // A dummy falls to its weak element only, and then as any enemy dies.
            health->Death();
        } else {
            health->Damaged(1.0e7f);
        }
    }
    /// Out of its pool with the hero out of sight: what it is the moment it comes and a second later.
    std::vector<std::string> ComeOut(engine::Object*& enemy, CCountingHealth& hero) {
        hero.GetObject().SetPosition({kAway.x, kAway.y, 0.0f});
        enemy = &Spawn(GetParam().name);
        // A dummy keeps the hit points its template gives, so it needs none for a missing table row.
        ExpectBuiltAsEnemiesAre(*enemy, !GetParam().dummy);
        std::vector<std::string> lines = Snapshot(*enemy);
        Frames(60);
        for (const std::string& line : Snapshot(*enemy)) {
            lines.push_back("a second later: " + line);
        }
        return lines;
    }
};

TEST_P(EveryEnemy, FightsAndComesBackAsNew) {
    const CastRow& row = GetParam();
    CCountingHealth& hero = MakePlayer(kAway);
    // The hurt box the real hero wears above the circle at his feet: blows from above reach it.
    auto& hurtBox = hero.GetObject().Add<engine::CircleCollider>();
    hurtBox.SetRadius(0.34f);
    hurtBox.SetOffset({0.0f, 0.4f});
    hurtBox.SetTrigger(true);
    engine::Object* enemy = nullptr;
    const std::vector<std::string> firstLife = ComeOut(enemy, hero);
    ASSERT_NE(enemy, nullptr);
    // The room before the fight: what is shown after the enemy's death and was not here is its leftover.
    const std::set<engine::Object*> baseline = Shown();
    auto& brain = *enemy->Get<enemies::CBaseEnemyAI>();

    // Built as every enemy is (checked as it comes out), with the brain's own rules.
    EXPECT_EQ(brain.IsUseAttackDelay, row.usesAttackDelay) << "only a brain that waits out its delay sets it";
    EXPECT_EQ(brain.bIsSuperArmor, row.superArmour);
    EXPECT_EQ(brain.bIsStatusEffectImmune, row.statusImmune);
    EXPECT_EQ(glm::vec2(enemy->Position()), glm::vec2(0.0f)) << "unseen, it waits where it was put";

    const float poll = PollDistance(*enemy);
    const float distance = row.heroDistance > 0.0f ? row.heroDistance : 0.9f * poll;
    ASSERT_GT(distance, 0.0f) << "a row without a poll says where the hero stands";
    glm::vec2 heroAt = kSide * distance;
    hero.GetObject().SetPosition({heroAt.x, heroAt.y, 0.0f});
    const auto stillRooted = [&] {
        if (row.rooted) {
            EXPECT_EQ(glm::vec2(enemy->Position()), glm::vec2(0.0f)) << "a rooted enemy never moves by itself";
        }
    };

    // It sees him, and strikes him where he stands.
    if (row.sees) {
        auto* sight = SightOf(*enemy);
        ASSERT_NE(sight, nullptr);
        ASSERT_TRUE(RunUntil([&] { return sight->IsInSight(); }, 2.0)) << "it sees the hero " << distance << " away";
    }
    if (row.attacks) {
        ASSERT_TRUE(RunUntil([&] { return !hero.hits.empty(); }, kStrikeWithin))
            << "it strikes the hero standing " << distance << " away (its poll reaches " << poll << ")";
        EXPECT_GT(hero.hits.front(), 0.0f);
    } else {
        Frames(60 * 5);
        EXPECT_TRUE(hero.hits.empty());
        EXPECT_FALSE(brain.bIsAttack) << "it never attacks";
    }
    stillRooted();

    // Stunned in the middle of an attack: it stands, hurts no one with its body, and then strikes again.
    if (row.attacks && !row.touchOnly) {
        ASSERT_TRUE(RunUntil([&] { return brain.bIsAttack; }, kStrikeWithin));
    }
    {
        SCOPED_TRACE("stunned");
        const std::size_t hitsBefore = hero.hits.size();
        skills::StatusEffectOf<skills::CStunStatusEffect>(brain).StatusEffectOn(1.0f, 1, brain);
        EXPECT_EQ(brain.bIsStun, !row.statusImmune);
        if (brain.bIsStun) {
            EXPECT_FALSE(AnyHitBoxOpen(*enemy)) << "a stun shuts its hit boxes";
            // The frame under way may still carry it along.
            Frames(1);
            const glm::vec2 stoodAt(enemy->Position());
            for (int frame = 0; frame < 50; ++frame) {
                Frames(1);
                EXPECT_FALSE(AnyHitBoxOpen(*enemy)) << "frame " << frame;
            }
            // Walking would carry it a unit or more; a shove from the hero's body it leans on is all it may take.
            EXPECT_LT(glm::length(glm::vec2(enemy->Position()) - stoodAt), 0.2f) << "it stands while stunned";
            ASSERT_TRUE(RunUntil([&] { return !brain.bIsStun; }, 1.0)) << "the stun wears off";
        }
        if (row.attacks) {
            ASSERT_TRUE(RunUntil([&] { return hero.hits.size() > hitsBefore; }, kStrikeWithin)) << "it strikes again";
        }
        stillRooted();
    }

    // Knocked back in the middle of an attack: staggered unless armoured right then, and then strikes again.
    if (row.attacks && !row.touchOnly) {
        ASSERT_TRUE(RunUntil([&] { return brain.bIsAttack; }, kStrikeWithin));
    }
    {
        SCOPED_TRACE("knocked back");
        const std::size_t hitsBefore = hero.hits.size();
        const bool armoured = brain.bIsSuperArmor;
        const glm::vec2 from(enemy->Position());
        const glm::vec2 away = glm::length(from - heroAt) > 0.01f ? glm::normalize(from - heroAt) : glm::vec2(-1, 0);
        brain.Knockback(6.0f, away, 0.3f);
        if (armoured || row.dummy) {
            EXPECT_FALSE(brain.bIsKnockBack) << "an armoured enemy is not staggered";
        } else {
            EXPECT_TRUE(brain.bIsKnockBack);
            EXPECT_FALSE(AnyHitBoxOpen(*enemy)) << "a stagger shuts its hit boxes";
            Frames(10);
            EXPECT_GT(glm::dot(glm::vec2(enemy->Position()) - from, away), 0.2f) << "the blow drives it back";
        }
        if (row.rooted) {
            // Rooted again where the blow left it: the hero steps up to it as he stood before.
            Frames(30);
            heroAt = glm::vec2(enemy->Position()) + kSide * distance;
            hero.GetObject().SetPosition({heroAt.x, heroAt.y, 0.0f});
        }
        if (row.attacks) {
            ASSERT_TRUE(RunUntil([&] { return hero.hits.size() > hitsBefore; }, kStrikeWithin)) << "it strikes again";
        }
    }

    // Killed a third of a second into a fresh attack, in its wind-up with its warnings out: its hit boxes
    // shut at once and nothing it put out hurts the hero or stays. (A shot already flying flies on.)
    if (row.attacks && !row.touchOnly) {
        ASSERT_TRUE(RunUntil([&] { return !brain.bIsAttack; }, kStrikeWithin));
        ASSERT_TRUE(RunUntil([&] { return brain.bIsAttack; }, kStrikeWithin));
        Frames(20);
    }
    {
        SCOPED_TRACE("killed");
        const std::set<engine::Object*> kept = WithShotsInFlight(baseline);
        Kill(*enemy, row);
        EXPECT_FALSE(enemy->ActiveSelf()) << "it goes back to its pool";
        EXPECT_FALSE(AnyHitBoxOpen(*enemy));
        const std::size_t hitsAtDeath = hero.hits.size();
        EXPECT_TRUE(RunUntil([&] { return Left(kept).empty(); }, 6.0)) << "still shown after its death:" << Left(kept);
        EXPECT_EQ(hero.hits.size(), hitsAtDeath) << "nothing of it hurts after its death";
    }

    // A second life out of the pool: exactly as the first, and it fights again.
    engine::Object* again = nullptr;
    const std::vector<std::string> secondLife = ComeOut(again, hero);
    ASSERT_EQ(again, enemy) << "the pooled copy comes back";
    EXPECT_TRUE(secondLife == firstLife) << "the second life differs from the first:"
                                         << Differences(firstLife, secondLife);
    heroAt = kSide * distance;
    hero.GetObject().SetPosition({heroAt.x, heroAt.y, 0.0f});
    if (row.attacks) {
        const std::size_t hitsBefore = hero.hits.size();
        EXPECT_TRUE(RunUntil([&] { return hero.hits.size() > hitsBefore; }, kStrikeWithin)) << "it fights again";
    }
    // This time killed with a hit box open, where it has one: the box is shut for the next life.
    if (!HitBoxes(*enemy).empty()) {
        EXPECT_TRUE(RunUntil([&] { return AnyHitBoxOpen(*enemy); }, kStrikeWithin)) << "its hit box opens";
    }
    const std::set<engine::Object*> kept = WithShotsInFlight(baseline);
    Kill(*enemy, row);
    EXPECT_FALSE(AnyHitBoxOpen(*enemy));
    EXPECT_TRUE(RunUntil([&] { return Left(kept).empty(); }, 6.0)) << "still shown after its death:" << Left(kept);
}

INSTANTIATE_TEST_SUITE_P(Cast, EveryEnemy, ::testing::ValuesIn(Cast()),
                         [](const ::testing::TestParamInfo<CastRow>& param) { return std::string(param.param.name); });

class EveryEnemyTemplate : public testing_enemies::ShippedRoom {};

TEST_F(EveryEnemyTemplate, HasARowInTheFight) {
    const std::string folder = "Prefabs/Enemy/";
    std::vector<std::string> templates;
    for (const std::string& path : shipped.ListFolder("Prefabs/Enemy", ".json")) {
        const std::string name = path.substr(path.find(folder) == 0 ? folder.size() : 0);
        if (name.find('/') == std::string::npos) {
            templates.push_back(name);
        }
    }
    ASSERT_FALSE(templates.empty());
    for (const std::string& name : templates) {
        const bool listed =
            std::any_of(Cast().begin(), Cast().end(), [&](const CastRow& row) { return name == row.name; });
        EXPECT_TRUE(listed) << "Prefabs/Enemy/" << name << " has no row in the fight";
    }
    for (const CastRow& row : Cast()) {
        EXPECT_NE(std::find(templates.begin(), templates.end(), row.name), templates.end())
            << row.name << " has a row but no template";
    }
}

}  // namespace

// --- Faults the fight found, each in its smallest form ------------------------------------------------

class CastFaults : public testing_enemies::ShippedRoom {
protected:
    void SetUp() override { hero = &MakePlayer({0.0f, 3.0f}); }
    void PutHero(glm::vec2 at) { hero->GetObject().SetPosition({at.x, at.y, 0.0f}); }
    bool Hurt(std::size_t before, double seconds) {
        return RunUntil([&] { return hero->hits.size() > before; }, seconds);
    }
    CCountingHealth* hero = nullptr;
};

TEST_F(CastFaults, ALurkerBackFromItsPoolForgetsTheLastHeroAndWakesWhenItSeesTheNext) {
    engine::Object& tree = Spawn("LurkerEnts");
    ASSERT_TRUE(Hurt(0, 5.0));
    tree.Get<enemies::CEnemyHealth>()->Damaged(1.0e7f);
    PutHero(kAway);
    engine::Object& again = Spawn("LurkerEnts");
    ASSERT_EQ(&again, &tree);
    auto& lurker = *again.Get<enemies::CLurkerEntsAI>();
    EXPECT_FALSE(lurker.bIsMoving) << "its poll does not see the last life's hero";
    EXPECT_FALSE(lurker.enemyAttackRange->bIsAttackRange);
    Frames(30);
    PutHero({0.0f, 3.0f});
    const std::size_t hits = hero->hits.size();
    EXPECT_TRUE(RunUntil([&] { return again.Get<engine::Animator>()->GetBool("InSight"); }, 1.0)) << "it wakes";
    EXPECT_TRUE(Hurt(hits, 5.0)) << "and strikes";
}

TEST_F(CastFaults, ASpecterStunnedInItsRushDropsItAndItsNextRushStillStrikes) {
    PutHero({2.5f, 0.0f});
    engine::Object& enemy = Spawn("Specter");
    auto& specter = *enemy.Get<enemies::CSpecterAI>();
    const auto rushing = [&] { return specter.myAttackCollider->myAttackCollider->Enabled(); };
    ASSERT_TRUE(RunUntil(rushing, 5.0));
    PutHero(kAway);
    specter.SetStun(true);
    Frames(90);
    EXPECT_FALSE(enemy.Get<engine::Animator>()->GetBool("RushEnd")) << "the dropped rush never ends by itself";
    PutHero(glm::vec2(enemy.Position()) + glm::vec2(2.5f, 0.0f));
    specter.SetStun(false);
    const std::size_t hits = hero->hits.size();
    EXPECT_TRUE(Hurt(hits, 5.0)) << "the attack starts again from its wind-up and its rush lands";
}

TEST_F(CastFaults, ACrashingWispFliesItsLineAlsoWhenTheHeroStandsBeyondItsSight) {
    PutHero({2.0f, 0.0f});
    engine::Object& wisp = Spawn("IgnisFatuusCrash");
    auto& brain = *wisp.Get<enemies::CIgnisFatuus>();
    ASSERT_TRUE(RunUntil([&] { return brain.GetEnemySight()->IsInSight(); }, 1.0));
    // Seen once, he steps back out of its 4.5-unit ring.
    PutHero({6.0f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return brain.crashHitBox->myAttackCollider->Enabled(); }, 8.0));
    const glm::vec2 from(wisp.Position());
    Frames(20);
    EXPECT_GT(glm::length(glm::vec2(wisp.Position()) - from), 1.0f) << "a third of a second at 5 units a second";
}

TEST_F(CastFaults, ASwordSkeletonCutsAHeroStandingBetweenTwoOfItsFourStrokesAsSoonAsItStrikes) {
    engine::Object& skeleton = Spawn("SkullSword");
    auto& brain = *skeleton.Get<enemies::CMeleeAI>();
    // Just inside its reach, up and to its right: it strikes from where it stands.
    PutHero(kSide * (0.95f * brain.enemyAttackRange->fDistance));
    ASSERT_TRUE(RunUntil([&] { return brain.bIsAttack; }, 2.0));
    EXPECT_TRUE(Hurt(0, 1.5)) << "its first slash cuts him";
}
