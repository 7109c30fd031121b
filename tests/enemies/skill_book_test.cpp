// The skill book: it wanders by its own body, turning every time its delay runs out, never attacks, keeps the
// room from clearing and opens the skill offer when it dies. It has no navigation agent, and nothing that
// brings it out or scales it may need one.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/skill_book_monster_ai.h"
#include "enemy_fixture.h"
#include "engine/navigation/nav_agent.h"

namespace {

using enemies::CSkillBookMonsterAI;

class SkillBook : public testing_enemies::EnemyFixture {
protected:
    SkillBook() { WriteAsset("Prefabs/Popup/SkillChangePopup.json", R"({ })"); }

    /// A book out of its pool that has seen the hero, far off.
    CSkillBookMonsterAI& Seen() {
        engine::Object& player = world.CreateObject("Player");
        player.SetPosition({0, 30, 0});
        engine::Object& book = Take("SkillBookMonster");
        EXPECT_EQ(book.Get<engine::NavAgent>(), nullptr);
        auto& brain = BrainOf<CSkillBookMonsterAI>(book);
        Frames(1);
        brain.GetEnemySight()->InSightPlayer();
        return brain;
    }
    static glm::vec2 Velocity(CSkillBookMonsterAI& brain) { return brain.GetObject().Get<engine::Body>()->Velocity(); }
};

TEST_F(SkillBook, ItWandersTurningEveryDelayAndNeverAttacks) {
    CSkillBookMonsterAI& brain = Seen();
    // The room's stat pass scales it with the others; its pace comes from the stat table.
    Manager().CalculateStat(1, 1, 1, 1, 0);
    EXPECT_EQ(brain.GetObject().Get<enemies::CEnemyHealth>()->nMaxHp, 60);
    EXPECT_FLOAT_EQ(brain.fMoveSpeed, 3.0f);

    int stops = 0;
    for (int frame = 0; frame < 390; ++frame) {  // 6.5 s: three turns at 2, 4 and 6 s
        Frames(1);
        const glm::vec2 velocity = Velocity(brain);
        if (velocity == glm::vec2(0, 0)) {
            ++stops;
            continue;
        }
        EXPECT_NEAR(std::hypot(velocity.x, velocity.y), 3.0f, 1e-4f);
        EXPECT_EQ(velocity, glm::vec2(brain.randomDirection) * 3.0f);
        // Drawn facing right: flying right it is not mirrored.
        EXPECT_EQ(brain.GetObject().LocalScale().x > 0, brain.randomDirection.x > 0) << frame;
        EXPECT_FALSE(brain.bIsAttack);
    }
    EXPECT_EQ(stops, 3) << "one still frame at each turn";
}

TEST_F(SkillBook, BeforeItSeesTheHeroItHoversInPlace) {
    engine::Object& book = Take("SkillBookMonster");
    auto& brain = BrainOf<CSkillBookMonsterAI>(book);
    Frames(30);
    EXPECT_GT(brain.randomDirection.x, CSkillBookMonsterAI::kUnchosen) << "a direction is ready";
    EXPECT_EQ(Velocity(brain), glm::vec2(0, 0));
}

TEST_F(SkillBook, AHitStaggersItThenItWandersOn) {
    CSkillBookMonsterAI& brain = Seen();
    Frames(10);
    brain.Knockback(4, {1, 0}, 0.3f);
    Frames(12);  // the push is over, the stagger is not
    EXPECT_TRUE(brain.bIsKnockBack);
    EXPECT_EQ(Velocity(brain), glm::vec2(0, 0));
    Frames(12);
    EXPECT_FALSE(brain.bIsKnockBack);
    EXPECT_EQ(Velocity(brain), glm::vec2(brain.randomDirection) * brain.fMoveSpeed);
}

TEST_F(SkillBook, ItKeepsTheRoomFromClearingAndItsDeathOpensTheOffer) {
    CSkillBookMonsterAI& brain = Seen();
    Frames(60);
    EXPECT_EQ(Manager().GetActiveChildCount(), 1);
    brain.GetObject().Get<enemies::CEnemyHealth>()->Damaged(1000.0f);
    EXPECT_EQ(Manager().GetActiveChildCount(), 0);
    EXPECT_NE(world.FindActive("SkillChangePopup"), nullptr);

    // Back from its pool, it starts still and clean.
    engine::Object& again = Take("SkillBookMonster");
    EXPECT_EQ(&again, &brain.GetObject());
    EXPECT_FALSE(brain.bIsMoving);
    EXPECT_FALSE(brain.bIsKnockBack);
    Frames(2);
    EXPECT_EQ(Velocity(brain), glm::vec2(0, 0)) << "until it sees the hero again";
}

}  // namespace
