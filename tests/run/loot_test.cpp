// The run's loot: what collecting adds, how it is stored with the run and read back, and a drop's flight to
// the hero.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../core/game_fixture.h"
#include "core/game_manager.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register.h"
#include "engine/render/camera.h"
#include "engine/render/register.h"
#include "engine/render/sorting_layers.h"
#include "engine/scene/object.h"
#include "engine/storage/save_folder.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "hud_fixture.h"
#include "lobby/shipped.h"
#include "run/magnetic.h"
#include "run/room_loader.h"
#include "run/run_loot.h"

using run::EDropItem;
using run::RunLoot;

namespace {

// Follows loot from collecting, through saving and loading, to the flight that brings a drop to
// the hero. AddDropList is where amounts enter a RunLoot; SaveLoot and LoadLoot carry them through
// a save file, and the room tests reach the same totals through the game manager. In a room,
// CreateMonsterDropItem places a drop, PlayMagetic starts the pull, and the amount counts only
// once the drop has arrived. The plain helpers for a flight step, a heart's heal and a name
// plate's shift are checked on bare numbers.
TEST(RunLoot, CollectingAddsEachKindToItsOwnTotal) {
    RunLoot loot;
    for (int i = 0; i < 3; ++i) {
        loot.AddDropList(3, EDropItem::E_UPGRADESTONE, 2);  // three drops worth 3 stones of kind 2
    }
    // The kind, the last argument, matters for stones only; gold and chips pass 0. The two gold
    // drops make 20 + 25 = 45.
    loot.AddDropList(20, EDropItem::E_MONEY, 0);
    loot.AddDropList(25, EDropItem::E_MONEY, 0);
    loot.AddDropList(2, EDropItem::E_SKILLCHIP, 0);
    // No stone kind 0 or 7, and hearts and skill books are not loot: nothing is added or written past the totals.
    loot.AddDropList(5, EDropItem::E_UPGRADESTONE, 0);
    loot.AddDropList(5, EDropItem::E_UPGRADESTONE, 7);
    loot.AddDropList(5, EDropItem::E_HEART, 0);
    loot.AddDropList(5, EDropItem::E_SKILLBOOK, 0);

    // The whole record is compared, so an amount that landed in the wrong total would show even
    // where no single check looks.
    run::stDropAmount expected;
    expected.money = 45;
    expected.skillPowder = 2;
    expected.rfStones[2] = 9;
    EXPECT_EQ(loot.dropAmount, expected);
    // Stays empty because only equipment is listed item by item; the other kinds are kept as sums.
    EXPECT_TRUE(loot.dropItemList.empty());
    EXPECT_EQ(loot.GetDropAmount(EDropItem::E_MONEY, 0), 45);
    EXPECT_EQ(loot.GetDropAmount(EDropItem::E_SKILLCHIP, 0), 2);
    EXPECT_EQ(loot.GetDropAmount(EDropItem::E_UPGRADESTONE, 2), 9);
    EXPECT_EQ(loot.GetDropAmount(EDropItem::E_UPGRADESTONE, 3), 0);
    // Asking for a kind outside the range gives 0 and does not read past the totals.
    EXPECT_EQ(loot.GetDropAmount(EDropItem::E_UPGRADESTONE, 9), 0);
    EXPECT_EQ(loot.GetDropAmount(EDropItem::E_HEART, 0), 0);
}

TEST(RunLoot, EquipmentKeepsItsOrderAndSumsStopAtTheIntRange) {
    RunLoot loot;
    // For equipment the first argument is the item's id and not an amount. The larger id goes in
    // first, so a sorted list would be noticed.
    loot.AddDropList(220100100, EDropItem::E_EQUIPMENT, 0);
    loot.AddDropList(110000100, EDropItem::E_EQUIPMENT, 0);
    EXPECT_EQ(loot.tempStorage, (std::vector<int>{220100100, 110000100}));
    ASSERT_EQ(loot.dropItemList.size(), 2u);
    EXPECT_EQ(loot.dropItemList[1].first, 110000100);
    loot.AddDropList(2147483000, EDropItem::E_MONEY, 0);
    loot.AddDropList(2000, EDropItem::E_MONEY, 0);
    // 2147483000 + 2000 is 2147485000, beyond what an int holds, so the sum stops at 2147483647
    // and does not wrap to a negative amount.
    EXPECT_EQ(loot.dropAmount.money, 2147483647);
    loot.ClearDropList();
    EXPECT_TRUE(loot.dropItemList.empty());
    EXPECT_EQ(loot.dropAmount, run::stDropAmount{});
    EXPECT_EQ(loot.tempStorage.size(), 2u) << "the stored ids go with the stored run, not before";
}

// The folder is declared before the saves because members are built in that order and the saves
// take the folder's path.
class LootStore : public ::testing::Test {
protected:
    testing_game::TempFolder folder;
    engine::SaveFolder saves{folder.Path()};
    engine::SaveFile File() { return saves.File("player-1", "GameInfo.es3"); }
};

TEST_F(LootStore, TheStoredRunGivesBackWhatWasCollectedInOrder) {
    RunLoot loot;
    loot.AddDropList(330200100, EDropItem::E_EQUIPMENT, 0);
    loot.AddDropList(110000100, EDropItem::E_EQUIPMENT, 0);
    loot.AddDropList(75, EDropItem::E_MONEY, 0);
    loot.AddDropList(2, EDropItem::E_SKILLCHIP, 0);
    loot.AddDropList(4, EDropItem::E_UPGRADESTONE, 6);
    engine::SaveBatch batch = File().Batch();
    // A key that is not loot, written in the same commit. It must survive the removal of the loot
    // below.
    batch.Set("ProgressData", 1);
    // SaveLoot only adds to the batch, so the loot reaches the file together with the rest of the
    // run at Commit. The 3 is the damage count stored beside it.
    run::SaveLoot(loot, 3, batch);
    ASSERT_TRUE(batch.Commit());

    int damage = 0;
    const RunLoot back = run::LoadLoot(File(), damage);
    EXPECT_EQ(back.tempStorage, loot.tempStorage);
    EXPECT_EQ(back.dropItemList, loot.dropItemList);
    EXPECT_EQ(back.dropAmount, loot.dropAmount);
    EXPECT_EQ(damage, 3);

    engine::SaveBatch removal = File().Batch();
    run::DeleteLoot(removal);
    ASSERT_TRUE(removal.Commit());
    // The keys are spelled out because they are what a saved run contains; renaming one would
    // leave older saves unreadable.
    for (const char* key : {"EquipStorage", "DropMoney", "SkillPower", "RFStoneList", "DamageCount"}) {
        EXPECT_FALSE(File().Has(key)) << key;
    }
    EXPECT_TRUE(File().Has("ProgressData"));
}

TEST_F(LootStore, MissingOrDamagedKeysReadAsNoLoot) {
    // Text where a number belongs: the amount falls back to 0 and the other keys are still read.
    ASSERT_TRUE(File().Set("DropMoney", std::string("lots")));
    // Shorter than the full set of stones. Index 0 belongs to no kind, so 5 and 6 are kinds 1 and
    // 2, and the kinds the list does not reach read 0.
    ASSERT_TRUE(File().Set("RFStoneList", std::vector<int>{0, 5, 6}));
    // Starts at 9 so that the 0 at the end proves LoadLoot sets it even when the key is missing.
    int damage = 9;
    const RunLoot back = run::LoadLoot(File(), damage);
    EXPECT_EQ(back.dropAmount.money, 0);
    EXPECT_EQ(back.dropAmount.rfStones[1], 5);
    EXPECT_EQ(back.dropAmount.rfStones[2], 6);
    EXPECT_EQ(back.dropAmount.rfStones[3], 0);
    EXPECT_TRUE(back.tempStorage.empty());
    EXPECT_EQ(damage, 0);
}

TEST(DropFlight, AStepNeverPassesTheTargetAndKeepsItsDepth) {
    const glm::vec3 target{3.0f, 4.0f, 0.0f};
    // One frame at 18 units a second is 0.3. The target is 5 away, so the step is 0.3 x 3/5 = 0.18
    // across and 0.3 x 4/5 = 0.24 up, while the depth stays 2.
    const glm::vec3 first = run::FlightStep({0, 0, 2}, target, 18.0f, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(first.x, 0.18f);
    EXPECT_FLOAT_EQ(first.y, 0.24f);
    EXPECT_EQ(first.z, 2.0f);
    // Only 0.14 is left, less than the 0.3 of a step, so the drop lands on the target and still
    // keeps its own depth.
    EXPECT_EQ(run::FlightStep({2.9f, 3.9f, 2}, target, 18.0f, 1.0f / 60.0f), glm::vec3(3.0f, 4.0f, 2.0f));
    // A distance of zero has no direction to divide by; the position must come back unchanged.
    EXPECT_EQ(run::FlightStep(target, target, 18.0f, 1.0f / 60.0f), target);
    EXPECT_EQ(run::HeartHeal(10.0f, 800), 80);
    // 15 % of 333 is 49.95, and the fraction is dropped, not rounded.
    EXPECT_EQ(run::HeartHeal(15.0f, 333), 49);
}

// Adds what drops need beyond the HUD: physics and render components, a Drop layer, the shipped
// drop templates and a hero, whom the drops find as the object named Player.
class DropFlightInRoom : public testing_game::HudFixture {
protected:
    void SetUp() override {
        engine::RegisterPhysicsComponents(registry);
        engine::RegisterRenderComponents(registry);
        world.Layers().Define("Drop");
        // Answers every sorting layer path with a default layer, so the shipped templates load
        // without layer assets.
        resources.AddKind<engine::LayerId>("sorting layer", [](engine::Resources&, const std::string&) {
            return std::make_shared<const engine::LayerId>();
        });
        world.Install<engine::PhysicsWorld>(world);
        WriteAsset("Prefabs/Drop/Money.json", testing_game::Shipped("Prefabs/Drop/Money.json"));
        WriteAsset("Prefabs/Drop/Heart.json", testing_game::Shipped("Prefabs/Drop/Heart.json"));
        StartGame();
        hero = &world.CreateObject("Player");
        hero->SetPosition({0, 0, 0});
    }
    engine::Object* hero = nullptr;
};

TEST_F(DropFlightInRoom, GoldAcrossTheBossRoomIsCollectedWithinTheRoomExitsWait) {
    // The largest room the chapter ships: its floor's diagonal, corner to corner.
    const run::MapData boss =
        run::ParseRoom(testing_game::Shipped("Prefabs/Map/Ch01/Ch01_Boss01.txt"), "Prefabs/Map/Ch01/Ch01_Boss01.txt");
    // The border is taken off on both sides, and 2 more from each size, which leaves the floor.
    const float diagonal = std::hypot(static_cast<float>(boss.maxSizeX - 2 * run::kRoomBorderX - 2),
                                      static_cast<float>(boss.maxSizeY - 2 * run::kRoomBorderY - 2));
    ASSERT_GT(diagonal, 10.0f);
    core::CGameManager& game = core::CGameManager::Instance(world);
    engine::Object* gold = game.CreateMonsterDropItem(EDropItem::E_MONEY, {diagonal, 0, 0}, 30);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->Name(), "Money");
    Frames(30);  // It lies there, bobbing, until the room is clear.
    EXPECT_FLOAT_EQ(gold->Position().x, diagonal);
    // Until this call the drop waits where it fell; the pull starts for the whole list at once.
    game.PlayMagetic();
    auto* magnet = gold->Get<run::CMagnetic>();
    int frames = 0;
    float nearest = diagonal;
    // The limit of 120 frames makes a drop that never arrives fail the checks below, where an open
    // loop would hang.
    while (gold->ActiveSelf() && frames < 120) {
        Frames(1);
        ++frames;
        const float x = gold->Position().x;
        EXPECT_GE(x, 0.0f) << "it never flies past the hero";
        nearest = std::min(nearest, x);
    }
    EXPECT_FALSE(gold->ActiveSelf());
    // At 18 units a second, 1.2 s covers 21.6 units, which has to be enough for the diagonal.
    EXPECT_LT(frames / 60.0f, 1.2f);
    // The drop is collected once it is within fInVisibleDistance, so it can get at most one
    // frame's step, 0.3, closer than that.
    EXPECT_GE(nearest, magnet->fInVisibleDistance - 18.0f / 60.0f);
    EXPECT_EQ(game.GetDropAmount(EDropItem::E_MONEY, 0), 30);
    // Given back and shown again, the same drop is one drop: one pull collects it once.
    engine::Object* again = game.CreateMonsterDropItem(EDropItem::E_MONEY, {5, 0, 0}, 0);
    EXPECT_EQ(again, gold);
    EXPECT_EQ(again->Get<run::CMagnetic>()->amount, 30) << "an amount of 0 keeps the one it had";
    // Creating the drop has already put it in the list; adding it once more must not list it
    // twice.
    game.AddMageticList(*again->Get<run::CMagnetic>());
    EXPECT_EQ(game.magneticItems.size(), 1u);
    game.PlayMagetic();
    Frames(60);
    // 30 from the first pull and 30 from this one. A drop listed twice would give 90.
    EXPECT_EQ(game.GetDropAmount(EDropItem::E_MONEY, 0), 60);
}

TEST_F(DropFlightInRoom, ADropWhoseHeroIsGoneIsPutAwayUncollected) {
    core::CGameManager& game = core::CGameManager::Instance(world);
    engine::Object* gold = game.CreateMonsterDropItem(EDropItem::E_MONEY, {6, 0, 0}, 30);
    game.PlayMagetic();
    // Three frames cover at most 0.9 of the 6 units, so the hero disappears while the gold is
    // still on its way.
    Frames(3);
    hero->Destroy();
    Frames(3);
    EXPECT_FALSE(gold->ActiveSelf());
    EXPECT_EQ(game.GetDropAmount(EDropItem::E_MONEY, 0), 0);
}

TEST_F(DropFlightInRoom, AHeartIsTakenWhenTheHeroWalksOntoItAndNeverFlies) {
    core::CGameManager& game = core::CGameManager::Instance(world);
    engine::Object* heart = game.CreateMonsterDropItem(EDropItem::E_HEART, {0.5f, 0, 0}, 0);
    ASSERT_NE(heart, nullptr);
    Frames(20);  // Under the hero, but the first half second it stays: a kill at his feet shows its heart.
    EXPECT_TRUE(heart->ActiveSelf());
    hero->SetPosition({5, 0, 0});
    // 40 frames in all, 0.67 s, so the first half second is over and the heart can be taken once
    // the hero is near.
    Frames(20);
    EXPECT_TRUE(heart->ActiveSelf());
    // 0.3 from the heart, near enough to take it in the next frame.
    hero->SetPosition({0.2f, 0, 0});
    Frames(1);
    EXPECT_FALSE(heart->ActiveSelf());
    // The pull that follows finds nothing to fly.
    game.PlayMagetic();
    Frames(5);
    EXPECT_FALSE(heart->ActiveSelf());
    // An unchanged x shows that the pull did not move the heart, on top of it staying hidden.
    EXPECT_FLOAT_EQ(heart->Position().x, 0.5f);
}

}  // namespace

// The result is the shift to add to the plate. One from -3.5 to -1.5 needs 0.5 to reach the edge
// at -3, and one that just touches the edge needs none. From -5 to 3 it is 8 wide in a view of 6,
// so its centre at -1 moves by 1 to the middle.
TEST(DropName, APlateByTheEdgeMovesOnScreenAndOneWiderThanTheViewIsCentred) {
    struct Case {
        float left, right, expected;
    };
    // The view spans -3 to 3.
    for (const Case& c : {Case{-1, 1, 0}, Case{-3.5f, -1.5f, 0.5f}, Case{2, 4, -1}, Case{-3, -1, 0}, Case{-5, 3, 1}}) {
        EXPECT_FLOAT_EQ(run::ShiftIntoView(c.left, c.right, -3, 3), c.expected) << c.left << " to " << c.right;
    }
}

TEST_F(DropFlightInRoom, AnItemByTheWallKeepsItsNameOnScreenAndSlidesHomeAwayFromIt) {
    WriteAsset("Prefabs/Drop/DropItem.json", testing_game::Shipped("Prefabs/Drop/DropItem.json"));
    engine::Object& view = world.CreateObject("Main Camera");
    auto& camera = view.Add<engine::Camera>();
    camera.SetOrthographicSize(6.4f);
    // Half the view's width left of its centre is the left edge; the chip lies 0.2 inside it.
    const float edge = camera.ViewCentre().x - camera.ViewSize().x * 0.5f;
    core::CGameManager& game = core::CGameManager::Instance(world);
    engine::Object* chip = game.CreateMonsterDropItem(EDropItem::E_SKILLCHIP, {edge + 0.2f, 0, 0}, 0);
    ASSERT_NE(chip, nullptr);
    auto* magnet = chip->Get<run::CMagnetic>();
    engine::Object* plate = magnet->label->GetObject().Parent();
    magnet->label->SetText("Rare Iron Greatsword");  // as an equipment drop names itself
    plate->SetActive(true);
    const auto span = [plate] {
        // Starts inside out, with a huge minimum and a tiny maximum, so the first corner replaces
        // both.
        glm::vec2 across(1e9f, -1e9f);
        for (const glm::vec3& corner : plate->Get<engine::RectTransform>()->WorldCorners()) {
            across = {std::min(across.x, corner.x), std::max(across.y, corner.x)};
        }
        return across;
    };
    // Read before any frame has run, while the plate is still where its template puts it.
    const float home = plate->LocalPosition().x;
    Frames(2);  // laid out, then placed
    const glm::vec2 shown = span();
    // Over 1 wide means over 0.5 to each side, more than the 0.2 the chip has to the edge, so the
    // plate really needs the shift.
    ASSERT_GT(shown.y - shown.x, 1.0f);
    EXPECT_LT(chip->Position().x - (shown.y - shown.x) * 0.5f, edge) << "centred under the item it would run off";
    EXPECT_GE(shown.x, edge);
    EXPECT_NEAR(chip->Position().x, edge + 0.2f, 1e-4f) << "only the name moves, not the item";
    // With room on both sides the shift must go back to zero; one that piled up over frames would
    // keep the plate off its home.
    chip->SetPosition({camera.ViewCentre().x, 0, 0});
    Frames(2);
    EXPECT_FLOAT_EQ(plate->LocalPosition().x, home);
}
