/*
 * Follows enemies through a room: they spawn box by box, die back into their pools, and steer the
 * arrow that points at the last one alive. The manager ties the tests together, since its children
 * are the live and pooled enemies and it also holds the registered arrow. Spawning is spread over
 * frames, so those tests step the world and check what each frame has added. The arrow's placement
 * is checked twice, in a live scene and as a plain calculation.
 */
#include <gtest/gtest.h>

#include "core/resource_manager.h"
#include "enemies/enemy_indicator.h"
#include "enemies/enemy_spawner.h"
#include "enemy_fixture.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "run/map.h"
#include "run/map_maker.h"
#include "run/map_manager.h"

using testing_enemies::EnemyFixture;
using testing_enemies::TestMeleeAI;

namespace {

// --- Death --------------------------------------------------------------------------------------------

class EnemyDeath : public EnemyFixture {
protected:
    EnemyDeath() { WriteAsset("Prefabs/Popup/SkillChangePopup.json", R"({ })"); }
    // Goes by name and counts active objects only, so a popup that was opened and then hidden
    // reads as not shown.
    bool OfferShown() {
        engine::Object* popup = world.FindActive("SkillChangePopup");
        return popup != nullptr;
    }
};

TEST_F(EnemyDeath, ADeadEnemyGoesBackToItsPoolFacingRightAndCountsAsAKill) {
    engine::Object& enemy = Take("Grunt");
    // Mirrored and scaled, so the check after death can tell that only the sign of x is reset and
    // the size of 1.5 stays.
    enemy.SetLocalScale({-1.5f, 1.5f, 1});
    auto& health = *enemy.Get<enemies::CEnemyHealth>();
    EXPECT_EQ(Manager().GetActiveChildCount(), 1);
    // The Grunt has 30 hit points: 29.9 counts as 29 and leaves 1, which the next hit of 1.0 takes
    // exactly to zero.
    health.Damaged(29.9f);
    EXPECT_EQ(health.nCurrentHp, 1) << "a hit is cut to whole hit points";
    EXPECT_TRUE(enemy.ActiveSelf());
    health.Damaged(1.0f);
    EXPECT_FALSE(health.IsAlive());
    EXPECT_FALSE(enemy.ActiveSelf());
    EXPECT_EQ(enemy.LocalScale(), glm::vec3(1.5f, 1.5f, 1));
    EXPECT_TRUE(Manager().enemyDict.at("Grunt").pool.Contains(enemy));
    EXPECT_EQ(enemy.Parent(), &Manager().GetObject());
    EXPECT_EQ(Manager().GetActiveChildCount(), 0);
    EXPECT_EQ(KillCount(), 1);
    health.Damaged(5.0f);  // The rest of the swing that killed it.
    EXPECT_EQ(KillCount(), 1) << "the dead die once";

    engine::Object& again = Take("Grunt");
    // The same object comes back, which is why the health reference taken in its first life can
    // still be read below.
    EXPECT_EQ(&again, &enemy);
    EXPECT_EQ(health.nCurrentHp, 30) << "back at full health";
}

TEST_F(EnemyDeath, TheSkillBookOpensItsOfferButASummonedOneDropsNothing) {
    Take("Book").Get<enemies::CEnemyHealth>()->Damaged(100.0f);
    EXPECT_TRUE(OfferShown()) << "its drops roll, and the offer follows";
    EXPECT_EQ(KillCount(), 1);
    // Hidden by hand, or the check after the summoned book's death would still find this first
    // offer.
    world.FindActive("SkillChangePopup")->SetActive(false);

    TestMeleeAI& summoner = BrainOf(Take("Grunt"));
    run::CLivingEntity* summoned = summoner.SummonEnemy("Book", {3, 4, 0});
    ASSERT_NE(summoned, nullptr);
    EXPECT_EQ(summoned->GetObject().Position(), glm::vec3(3, 4, 0));
    EXPECT_EQ(summoned->nCurrentHp, 10) << "scaled at once: the book's row, unscaled outside a chapter";
    summoned->Damaged(100.0f);
    EXPECT_FALSE(OfferShown()) << "a summon rolls no drops";
    EXPECT_EQ(KillCount(), 2) << "but counts as a kill";
    // The entity can still be read after its death because it went back to a pool instead of being
    // destroyed.
    EXPECT_FALSE(static_cast<enemies::CEnemyHealth*>(summoned)->bIsSummonEnenmy) << "cleared for its next life";
}

TEST_F(EnemyDeath, AllPushReturnsEveryLiveEnemyFacingRight) {
    engine::Object& a = Take("Grunt");
    engine::Object& b = Take("Stray");
    b.SetLocalScale({-1, 1, 1});
    Manager().AllPush();
    EXPECT_EQ(Manager().GetActiveChildCount(), 0);
    EXPECT_TRUE(Manager().enemyDict.at("Grunt").pool.Contains(a));
    EXPECT_TRUE(Manager().enemyDict.at("Stray").pool.Contains(b));
    EXPECT_EQ(b.LocalScale().x, 1.0f);
}

// --- Spawning -----------------------------------------------------------------------------------------

class Spawning : public EnemyFixture {
protected:
    Spawning() {
        engine::Object& spawnerObject = world.CreateObject("Spawner");
        // The boxes stand at x = 0, 2 and 4. The middle one gets no enemy below, to show that an
        // empty box still costs a frame.
        for (int i = 0; i < 3; ++i) {
            engine::Object& box = world.CreateObject("Box" + std::to_string(i), &spawnerObject);
            box.SetPosition({static_cast<float>(i) * 2, 1, 0});
            boxes[i] = &box.Add<enemies::CSpawnBox>();
        }
        spawner = &spawnerObject.Add<enemies::CEnemySpawner>();
        engine::TemplateRef grunt{templates.Load("Prefabs/Enemy/Grunt")};
        boxes[0]->AddEnemy(grunt);
        boxes[2]->AddEnemy(grunt);
        // A chapter scene that is never shown: only its scaling is read.
        engine::Object& chapterObject = world.CreateInactive("Chapter");
        chapter = &chapterObject.Add<run::CMapMaker>();
        // The expected 200 health comes from here: a base of 100 times 2, with floor 1 adding
        // nothing further.
        chapter->fBaseHPScale = 2;
        chapter->nCurrentFloorNum = 1;
        run::CMapManager::Instance(world).chapterScene = chapter;
    }
    // Reads the brains' health, which the stat pass fills in, and skips inactive children because
    // pooled enemies hang under the manager too.
    std::vector<int> Healths() {
        std::vector<int> out;
        for (engine::Object* child : Manager().GetObject().Children()) {
            if (child->ActiveSelf()) {
                out.push_back(BrainOf(*child).nHealth);
            }
        }
        return out;
    }

    enemies::CSpawnBox* boxes[3] = {};
    enemies::CEnemySpawner* spawner = nullptr;
    run::CMapMaker* chapter = nullptr;
};

TEST_F(Spawning, OneBoxAFrameEmptyBoxesIncludedThenTheStatPass) {
    // The call itself serves box 0, the first frame passes the empty box 1, the second serves box
    // 2, and the third scales the stats and sets the spawned flag.
    spawner->AllSpawn();
    EXPECT_EQ(Manager().GetActiveChildCount(), 1) << "the first box at once";
    EXPECT_EQ(boxes[0]->enemyAI->GetObject().Position(), glm::vec3(0, 1, 0));
    Frames(1);
    EXPECT_EQ(Manager().GetActiveChildCount(), 1) << "the empty box takes its frame";
    Frames(1);
    EXPECT_EQ(Manager().GetActiveChildCount(), 2);
    EXPECT_EQ(boxes[2]->enemyAI->GetObject().Position(), glm::vec3(4, 1, 0));
    EXPECT_FALSE(spawner->bIsSpawn);
    EXPECT_EQ(Healths(), (std::vector<int>{0, 0})) << "not scaled yet";
    Frames(1);
    EXPECT_TRUE(spawner->bIsSpawn);
    EXPECT_EQ(Healths(), (std::vector<int>{200, 200})) << "100 x the chapter's 2 on its first floor";
    EXPECT_FALSE(boxes[1]->enemyAI);
}

TEST_F(Spawning, AVisitSpawnsOnceUntilTheRoomLetsItAgain) {
    spawner->AllSpawn();
    spawner->AllSpawn();  // While the boxes are still coming out.
    // One frame more than the three a full spawn takes, so a second round started by the repeated
    // call would have begun to show in the count.
    Frames(4);
    EXPECT_EQ(Manager().GetActiveChildCount(), 2);
    spawner->AllSpawn();
    Frames(4);
    EXPECT_EQ(Manager().GetActiveChildCount(), 2) << "spawned already";

    Manager().AllPush();
    // Pushing the enemies back does not by itself reopen the room. Init drops the boxes' links to
    // their old enemies and lets AllSpawn work again.
    spawner->Init();
    EXPECT_FALSE(boxes[0]->enemyAI);
    spawner->AllSpawn();
    Frames(4);
    EXPECT_EQ(Manager().GetActiveChildCount(), 2);
}

// --- The last-enemy arrow -----------------------------------------------------------------------------

class LastEnemy : public EnemyFixture {
protected:
    LastEnemy() {
        room = &world.CreateObject("Room").Add<run::CMap>();
        // The kill handling looks at the current map's room type, so the room has to be set before
        // anything dies.
        run::CMapManager::Instance(world).SetCurrentMap(room);
        indicator = &world.CreateObject("EnemyArrow").Add<enemies::CEnemyIndicator>();
    }
    void Kill(engine::Object& enemy) { enemy.Get<enemies::CEnemyHealth>()->Damaged(1000.0f); }

    run::CMap* room = nullptr;
    enemies::CEnemyIndicator* indicator = nullptr;
};

TEST_F(LastEnemy, TheArrowPointsAtTheLastEnemyOfANormalRoomOnly) {
    EXPECT_EQ(Manager().enemyIndicator.Get(), indicator) << "registered when shown";
    engine::Object& a = Take("Grunt");
    engine::Object& b = Take("Grunt");
    engine::Object& c = Take("Grunt");
    // With three alive, the first kill leaves two and no target, the second leaves only c, which
    // becomes the target, and the third clears it.
    Kill(a);
    EXPECT_FALSE(indicator->target) << "two still live";
    Kill(b);
    EXPECT_EQ(indicator->target.Get(), &c);
    Kill(c);
    EXPECT_FALSE(indicator->target);

    room->roomType = run::MapData::ERoomType::BOSS;
    engine::Object& d = Take("Grunt");
    engine::Object& e = Take("Grunt");
    indicator->SetTarget(&d);
    Kill(e);
    EXPECT_EQ(indicator->target.Get(), &d) << "a boss room leaves the arrow alone";

    indicator->GetObject().SetActive(false);
    EXPECT_FALSE(Manager().enemyIndicator);
}

TEST_F(LastEnemy, TheArrowShowsOnlyWhileItsEnemyIsOffScreen) {
    engine::Object& camera = world.CreateObject("Main Camera");
    camera.SetPosition({0, 0, -10});
    camera.Add<engine::Camera>();
    // Built inactive so that the image and the indicator are both in place before the arrow first
    // shows. Activating it registers this indicator in place of the fixture's own, so the
    // manager's pointer below leads to this image.
    engine::Object& arrow = world.CreateInactive("Arrow");
    auto& image = arrow.Add<engine::UiImage>();
    arrow.Add<enemies::CEnemyIndicator>();
    arrow.SetActive(true);
    engine::Object& enemy = Take("Grunt", {1, 1, 0});
    Frames(1);
    EXPECT_FALSE(image.Enabled()) << "no target";
    Manager().enemyIndicator->SetTarget(&enemy);
    Frames(1);
    EXPECT_FALSE(image.Enabled()) << "on screen";
    enemy.SetPosition({0, 10, 0});
    Frames(1);
    EXPECT_TRUE(image.Enabled());
    EXPECT_EQ(arrow.Get<engine::RectTransform>()->AnchorMin(), glm::vec2(0.5f, 0.96f));
    EXPECT_NEAR(arrow.LocalRotation(), 90.0f, 1e-3f) << "the drawing points right: turned up";
    enemy.SetPosition({0, -10, 0});
    Frames(1);
    EXPECT_EQ(arrow.Get<engine::RectTransform>()->AnchorMax(), glm::vec2(0.5f, 0.04f)) << "straight below";
}

TEST(EnemyArrow, ItHugsTheEdgeItPointsThrough) {
    // The angle from straight up to the top right corner of a 720 x 1280 screen: atan(720 / 1280)
    // is about 29.357 degrees. Smaller angles leave through the top edge.
    const float ru = 29.357f;  // 720 x 1280
    struct Case {
        const char* what;
        float angle;
        glm::vec2 viewport;
        glm::vec2 expected;
    };
    // Angles run clockwise from straight up, and negative ones lie to the left. The free
    // coordinate is where the line from the screen's centre to the enemy crosses the edge: for
    // (0.7, 1.5) it reaches y = 1 halfway, at x = 0.6. For (1.4, 1.3) it would cross at x =
    // 1.0625, so x is held at 0.965.
    const Case cases[] = {
        {"straight up", 0.0f, {0.5f, 1.3f}, {0.5f, 0.96f}},
        {"up and to the right", 20.0f, {0.7f, 1.5f}, {0.6f, 0.96f}},
        {"far up the right, held off the corner", 29.0f, {1.4f, 1.3f}, {0.965f, 0.96f}},
        {"right", 90.0f, {1.5f, 0.5f}, {0.94f, 0.5f}},
        {"right and below", 120.0f, {1.5f, 0.0f}, {0.94f, 0.25f}},
        {"straight down", 180.0f, {0.5f, -0.4f}, {0.5f, 0.04f}},
        {"down on the left", -170.0f, {0.4f, -0.5f}, {0.45f, 0.04f}},
        {"left, held off the corner", -100.0f, {-0.5f, -10.0f}, {0.06f, 0.04f}},
    };
    for (const Case& c : cases) {
        const glm::vec2 anchor = enemies::ArrowAnchor(c.angle, ru, c.viewport, {0.3f, 0.3f});
        EXPECT_NEAR(anchor.x, c.expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(anchor.y, c.expected.y, 1e-5f) << c.what;
    }
}

}  // namespace
