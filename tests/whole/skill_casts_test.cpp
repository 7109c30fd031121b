// Every real skill cast through its button in the real game: the first room of chapter 1, one enemy placed in
// the open in front of the hero. Each cast must pay its cost, hit with the damage scale and element of the
// skill's table row, leave its condition on the enemy and end by itself; cast again and cut short by a room
// entry, it must give back everything it took from the pools at once and never act in the next room; and
// all of it again in a second run, after the scene has been made anew (the pooled effects survive it and
// must find the new hero). A new skill joins with one row of the table below.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "core/effect.h"
#include "core/effect_manager.h"
#include "core/game_manager.h"
#include "driver/driver.h"
#include "driver/new_player.h"
#include "driver/script.h"
#include "enemies/enemy_ai.h"
#include "enemies/enemy_manager.h"
#include "enemies/ranged_object_manager.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "run/map_maker.h"
#include "run/map_manager.h"
#include "run/movement.h"
#include "run/player_manager.h"
#include "skills/skill_buttons.h"
#include "skills/skill_manager.h"
#include "skills/status_effect.h"

namespace {

enum class Condition { none, burn, slow, stun, bind };

struct SkillRow {
    int id;
    /// What a hit leaves on the enemy.
    Condition condition;
    /// How far from the hero the enemy stands: inside the skill's reach.
    float enemyDistance;
};

void PrintTo(const SkillRow& row, std::ostream* out) {
    *out << row.id;
}

// One row a skill.
const SkillRow kSkills[] = {
    {110, Condition::burn, 3.0f},
    {120, Condition::slow, 3.0f},
    // On the shards' circle.
    {220, Condition::slow, 1.6f},
    {130, Condition::stun, 3.0f},
    {210, Condition::stun, 3.0f},
};

// A new account that has done the guided run, with auto-attack off so that only the skill hurts the enemy,
// standing in the first room of chapter 1 once its enemies are out.
std::string IntoARun() {
    return driver::NewPlayerToLobby("Mira#2b", "save $user/Setting.es3 AutoAttack false\n") + R"(wait 1
tap PlayButton
wait-for-scene ChapterScene 5
wait 2.5
)";
}

// Giving the run up and starting another from the lobby.
constexpr const char* kNextRun = R"(
tap PauseButton
wait-for object PausePopup 2
wait 0.5
tap GiveUp
wait-for object LobbyReturnPopup 2
wait 0.5
tap Yes
wait-for object GameOverPopup 2
wait-for object ExitText 10
tap GameOverPopup
wait-for-scene LobbyScene 5
wait 1.5
tap PlayButton
wait-for-scene ChapterScene 5
wait 2.5
)";

class SkillCasts : public ::testing::TestWithParam<SkillRow> {
protected:
    SkillCasts()
        : game_("furybound-skills", FURY_TEST_DATA_DIR, "test-device"),
          driver_(std::make_unique<driver::Driver>(game_.Options())) {}

    bool Steps(const std::string& text, bool start) {
        std::vector<driver::Step> steps;
        std::string error;
        if (!driver::ReadScriptText(text, "skill casts", game_.Folder(), steps, error)) {
            ADD_FAILURE() << error;
            return false;
        }
        const bool ok = start ? driver_->Run(steps, error) : driver_->Continue(steps, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }

    engine::World& World() { return driver_->App().World(); }
    engine::Object& Hero() { return *World().FindActive("Player"); }
    void Play(double seconds) { driver_->Play(seconds); }
    bool PlayUntil(const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            if (done()) {
                return true;
            }
            Play(driver::Driver::kFrame);
        }
        return done();
    }

    /// The room's own enemies go back to their pools and one slime stands `distance` from the hero, where
    /// nothing stands between them.
    engine::Object& PlaceEnemy(float distance) {
        auto& enemies = enemies::CEnemyManager::Instance(World());
        enemies.AllPush();
        const glm::vec3 hero = Hero().Position();
        auto* physics = World().Find<engine::PhysicsWorld>();
        const engine::LayerMask blocking = World().Layers().Mask({"Wall", "Obstacle", "Water"});
        glm::vec2 spot{hero.x, hero.y - distance};
        for (int turn = 0; turn < 16; ++turn) {
            const float angle = static_cast<float>(turn) * 0.3926991f;
            const glm::vec2 direction{std::cos(angle), std::sin(angle)};
            if (!physics->Raycast({hero.x, hero.y}, direction, distance + 1.0f, blocking)) {
                spot = glm::vec2(hero.x, hero.y) + direction * distance;
                break;
            }
        }
        engine::Object* enemy = enemies.GetEnemyObject("Slime", {spot.x, spot.y, 0.0f});
        EXPECT_NE(enemy, nullptr);
        enemy->Get<enemies::CBaseEnemyAI>()->SetStat(1, 1, 1, 1, 0);
        // The room's enemies see across it and may have reached the hero already: their shots go too, and he
        // gets over a blow before he casts.
        enemies::CRangedObjectManager::Instance(World()).AllPush();
        EXPECT_TRUE(PlayUntil(
            [this] {
                const auto* movement = Hero().Get<run::CMovement>();
                return movement != nullptr && movement->IsActionable() && World().GetTime().Scale() > 0.0f;
            },
            3.0));
        return *enemy;
    }

    static bool ConditionRuns(const engine::Object& enemy, Condition condition) {
        const skills::CStatusEffect* status = nullptr;
        switch (condition) {
            case Condition::none:
                return true;
            case Condition::burn:
                status = enemy.Get<skills::CBurnStatusEffect>();
                break;
            case Condition::slow:
                status = enemy.Get<skills::CSlowStatusEffect>();
                break;
            case Condition::stun:
                status = enemy.Get<skills::CStunStatusEffect>();
                break;
            case Condition::bind:
                status = enemy.Get<skills::CBindStatusEffect>();
                break;
        }
        return status != nullptr && status->IsRunning();
    }

    /// The pooled objects a cast of this skill shows: its effect and the burst or spark of its hits.
    std::vector<engine::Object*> SkillObjects(const std::string& effectName) {
        std::vector<std::string> names{effectName};
        std::vector<engine::Object*> found;
        const auto& pooled = core::CEffectManager::Instance(World()).GetObject().Children();
        for (engine::Object* child : pooled) {
            if (const auto* effect = child->Name() == effectName ? child->Get<core::CEffect>() : nullptr;
                effect != nullptr && effect->hitFX) {
                const std::string& hit = effect->hitFX.Name();
                names.push_back(hit.substr(0, hit.find(' ')));
                break;
            }
        }
        for (engine::Object* child : pooled) {
            if (std::find(names.begin(), names.end(), child->Name()) != names.end()) {
                found.push_back(child);
            }
        }
        return found;
    }
    int ShownEffects() {
        int shown = 0;
        for (engine::Object* child : core::CEffectManager::Instance(World()).GetObject().Children()) {
            shown += child->ActiveSelf() ? 1 : 0;
        }
        return shown;
    }

    struct Hit {
        float scale;
        int element;
    };

    /// One cast through the skill's button with 10 fury; the hits it deals are counted into `hits`.
    void Cast(int code) {
        auto* panel = core::CGameManager::Instance(World()).skillButtons.Get();
        ASSERT_NE(panel, nullptr);
        panel->ChangeSkill(0, code);
        auto& player = run::CPlayerManager::Instance(World());
        player.playerStat.fcurrentFury = 10;
        Play(0.1);
        skills::CSkillButton* button = panel->buttons[0].Get();
        ASSERT_NE(button, nullptr);
        const int cost = skills::CSkillManager::Instance(World()).GetCostByLevel(code);
        button->UseSkill();
        EXPECT_FLOAT_EQ(player.playerStat.fcurrentFury, 10.0f - static_cast<float>(cost)) << "the cost is paid once";
    }

    void CountHits() {
        auto& effects = core::CEffectManager::Instance(World());
        original_ = effects.skillDamage;
        effects.skillDamage = [this](engine::Component& target, float scale, bool skill, int element) {
            hits_.push_back({scale, element});
            if (original_) {
                original_(target, scale, skill, element);
            }
        };
    }

    /// A whole cast, then a cast cut short by entering the room again.
    void CastAndCutShort(const SkillRow& row) {
        const int code = row.id * 10 + 1;
        auto& skills = skills::CSkillManager::Instance(World());
        const std::string effectName = "FX_" + skills.skillMap.at(row.id).effectPath;
        const float scale = skills.GetDataByLevel(code, "DAMAGE_SCALE");
        const int element = (row.id / 10) % 10;
        CountHits();

        engine::Object& enemy = PlaceEnemy(row.enemyDistance);
        Cast(code);
        bool conditionSeen = false;
        EXPECT_TRUE(PlayUntil(
            [&] {
                conditionSeen = conditionSeen || ConditionRuns(enemy, row.condition);
                return !hits_.empty() && conditionSeen;
            },
            4.0))
            << "the skill hits the enemy and leaves its condition";
        ASSERT_FALSE(hits_.empty());
        for (const Hit& hit : hits_) {
            EXPECT_FLOAT_EQ(hit.scale, scale);
            EXPECT_EQ(hit.element, element);
        }
        const auto ended = [&] {
            for (engine::Object* object : SkillObjects(effectName)) {
                if (object->ActiveSelf()) {
                    return false;
                }
            }
            return true;
        };
        EXPECT_TRUE(PlayUntil(ended, 8.0)) << "the skill ends by itself";
        EXPECT_EQ(World().GetTime().Scale(), 1.0f);

        // Cut short: the room is entered again while the skill is on its way.
        PlaceEnemy(row.enemyDistance);
        Cast(code);
        Play(0.2);
        auto* chapter = run::CMapManager::Instance(World()).chapterScene.Get();
        ASSERT_NE(chapter, nullptr);
        // The room is left as a cleared room is: its enemy gone (and with it what its condition showed).
        enemies::CEnemyManager::Instance(World()).AllPush();
        chapter->EnterRoom(chapter->nCurrentRoomIndex);
        Play(driver::Driver::kFrame);
        EXPECT_EQ(ShownEffects(), 0) << "a room entry gives every effect back";
        hits_.clear();
        Play(3.0);
        EXPECT_TRUE(hits_.empty()) << "nothing of the cut-short cast acts in the next room";
        EXPECT_TRUE(ended()) << "nor shows again";
        EXPECT_EQ(World().GetTime().Scale(), 1.0f);
        core::CEffectManager::Instance(World()).skillDamage = original_;
        hits_.clear();
    }

    driver::ScratchGame game_;
    std::unique_ptr<driver::Driver> driver_;
    std::vector<Hit> hits_;
    core::CEffectManager::SkillDamage original_;
};

TEST_P(SkillCasts, HitsPaysEndsAndIsGivenBackInTwoRuns) {
    const SkillRow& row = GetParam();
    ASSERT_TRUE(Steps(IntoARun(), true));
    ASSERT_TRUE(skills::CSkillManager::Instance(World()).IsRealSkill(row.id)) << "the row names a real skill";
    CastAndCutShort(row);
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(Steps(kNextRun, false));
    CastAndCutShort(row);
}

std::string SkillName(const ::testing::TestParamInfo<SkillRow>& row) {
    return std::to_string(row.param.id);
}

INSTANTIATE_TEST_SUITE_P(EveryRealSkill, SkillCasts, ::testing::ValuesIn(kSkills), SkillName);

}  // namespace
