/*
 * Drives a CMapMaker by hand through a run and compares its fields with the record it keeps in
 * GameInfo.es3. NewRun lays out a first floor; EnterRoom, Clear and LoadProgressData then move the
 * run on, and Frames lets time pass for the popups that follow a clear. The record and the flag
 * bIsLoaded link these steps: an ordinary entry writes the record, the entry right after a restore
 * deletes it. The last test needs no scene and checks the map view computed from a floor built by
 * hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/game.h"
#include "core/game_manager.h"
#include "core/kdefine.h"
#include "engine/log.h"
#include "engine/storage/save_codec.h"
#include "engine/storage/save_folder.h"
#include "room_fixture.h"
#include "run/map_maker.h"
#include "run/map_manager.h"
#include "run/move_map_popup.h"
#include "run/player_health.h"
#include "run/player_manager.h"

using run::CMapMaker;
using run::MapData;

namespace {

class ChapterScene : public testing_game::RoomFixture {
protected:
    // The maker's object is created inactive so that map, bAutoLoadMap and nBuffMapIndexList are
    // in place before SetActive lets the component start.
    void SetUp() override {
        WriteGameTables();
        WritePopup("GameOverPopup", "CLivingEntity");
        WritePopup("MoveMapPopup", "CMoveMapPopup");
        core::Game& game = StartGame();
        game.SetUserId("user-1");
        GameInfo().Set("DoneTutorial", 1);
        room = &MakeRoomObject();
        engine::Object& root = world.CreateInactive("SceneManager");
        maker = &root.Add<CMapMaker>();
        maker->map = room;
        maker->bAutoLoadMap = false;
        maker->nBuffMapIndexList = {3};
        root.SetActive(true);  // The start waits for sign-in, which never comes here: the test drives it.
        maker->SetTemplates(RoomSet(24));
    }
    engine::SaveFile GameInfo() { return core::Game::Of(world).UserFile("GameInfo.es3"); }
    // Takes only copyMap from FloorRun::Start and leaves the rooms to MakeFloor. The floor number
    // goes in as 0 because MakeFloor raises it: after one trip up the stairs the tests read 2.
    void NewRun() {
        maker->copyMap = run::FloorRun::Start(maker->Settings()).copyMap;
        maker->nCurrentFloorNum = 0;
        maker->MakeFloor();
    }
    int Code(int cell) const { return maker->CurrentFloor().mapIndex[static_cast<std::size_t>(cell)]; }
    run::CMap* room = nullptr;
    CMapMaker* maker = nullptr;
};

TEST_F(ChapterScene, EveryEntrySavesTheRunButTheFirstAfterARestoreDeletesIt) {
    NewRun();
    const int start = maker->nCurrentRoomIndex;
    core::CGameManager::Instance(world).nDamageCount = 7;
    maker->EnterRoom(start);
    EXPECT_EQ(room->mapData, maker->TemplateOf(start));
    EXPECT_EQ(maker->route, std::vector<int>{start});
    auto stored = GameInfo().Get<run::SProgressData>("ProgressData");
    ASSERT_TRUE(stored) << stored.Message();
    EXPECT_EQ(stored->mRoute, std::vector<int>{start});
    EXPECT_EQ(stored->mapDataNum, maker->CurrentFloor().mapIndex);
    EXPECT_EQ(GameInfo().GetOr("DamageCount", 0), 7) << "the loot is written with the run";

    // The scene starts again: the run comes back, and its first room deletes the stored one.
    const std::vector<int> copyMap = maker->copyMap;
    // Emptying these fields stands for a scene that starts afresh; left alone, they would match
    // after the load even if it restored nothing.
    maker->route.clear();
    maker->copyMap.clear();
    core::CGameManager::Instance(world).nDamageCount = 0;
    ASSERT_TRUE(maker->LoadProgressData());
    EXPECT_TRUE(maker->bIsLoaded);
    EXPECT_EQ(maker->copyMap, copyMap);
    EXPECT_EQ(core::CGameManager::Instance(world).nDamageCount, 7);
    // The load already put the start on the route, so this entry adds nothing to it; it uses up
    // bIsLoaded and deletes the record.
    maker->EnterRoom(maker->nCurrentRoomIndex);
    EXPECT_EQ(maker->route, std::vector<int>{start}) << "the restored room is not walked twice";
    EXPECT_FALSE(GameInfo().Has("ProgressData"));
    EXPECT_FALSE(maker->bIsLoaded);
    // The next room is stored again.
    const auto& doors = maker->CurrentFloor().roomMap[static_cast<std::size_t>(start)];
    // Rooms are numbered along rows of three: from start 4, up is 7, down 1, left 3 and right 5.
    // Right is the fallback, so the start must have at least one door.
    const int next = doors.up ? start + 3 : doors.down ? start - 3 : doors.left ? start - 1 : start + 1;
    maker->EnterRoom(next);
    EXPECT_EQ(GameInfo().Get<run::SProgressData>("ProgressData")->mRoute, (std::vector<int>{start, next}));
}

TEST_F(ChapterScene, MissingLootKeysReadAsNoLoot) {
    NewRun();
    maker->EnterRoom(maker->nCurrentRoomIndex);
    GameInfo().Delete("DamageCount");
    // With 5 in memory the load has to write the zero itself; skipping a missing key would leave
    // the old count standing.
    core::CGameManager::Instance(world).nDamageCount = 5;
    ASSERT_TRUE(maker->LoadProgressData());
    EXPECT_EQ(core::CGameManager::Instance(world).nDamageCount, 0);
}

TEST_F(ChapterScene, AChestRoomComesBackAsAChestRoomAndANormalRoomAsItself) {
    NewRun();
    const int chest = maker->bossRoomIdx;
    ASSERT_EQ(Code(chest), run::kCellChest);
    maker->EnterRoom(chest);
    const int normal = *std::find_if(maker->CurrentFloor().rooms.begin(), maker->CurrentFloor().rooms.end(),
                                     [this](int cell) { return Code(cell) > 0; });
    const MapData* normalTemplate = maker->TemplateOf(normal);
    ASSERT_TRUE(maker->LoadProgressData());
    EXPECT_EQ(maker->nCurrentRoomIndex, chest);
    ASSERT_NE(maker->TemplateOf(chest), nullptr);
    EXPECT_EQ(maker->TemplateOf(chest)->roomType, MapData::ERoomType::CHEST);
    EXPECT_EQ(maker->TemplateOf(normal), normalTemplate);
}

TEST_F(ChapterScene, ARecordThatDoesNotFitTheRoomsIsDroppedAndANewRunStarts) {
    NewRun();
    maker->EnterRoom(maker->nCurrentRoomIndex);
    run::SProgressData record = *GameInfo().Get<run::SProgressData>("ProgressData");
    record.mapDataNum[static_cast<std::size_t>(maker->nCurrentRoomIndex)] = 99;  // a room no longer shipped
    GameInfo().Set("ProgressData", record);
    // The capture has to exist before the load, or the warning would pass unseen. One unknown code
    // is enough to reject the whole record.
    engine::log::Capture log;
    EXPECT_FALSE(maker->LoadProgressData());
    EXPECT_TRUE(log.Contains("a new run starts", engine::LogLevel::Warning));
    EXPECT_FALSE(GameInfo().Has("ProgressData"));
    EXPECT_FALSE(maker->bIsLoaded);
}

TEST_F(ChapterScene, TheStairsBuildTheNextFloorAndEnterItsStart) {
    NewRun();
    maker->EnterRoom(maker->nCurrentRoomIndex);
    maker->EnterRoom(maker->stairIdx);
    EXPECT_EQ(maker->nCurrentFloorNum, 2);
    // One EnterRoom call builds the floor and goes on into its start. The route begins again
    // there, and the stairs cell is not on it.
    EXPECT_EQ(maker->route, std::vector<int>{maker->CurrentFloor().nStartRoomIndex});
    EXPECT_EQ(maker->nCurrentRoomIndex, maker->CurrentFloor().nStartRoomIndex);
    EXPECT_EQ(GameInfo().Get<run::SProgressData>("ProgressData")->mCurrentFloorNum, 2);
}

TEST_F(ChapterScene, TheLastBossRoomOpensTheResultAndOtherRoomsTheMap) {
    NewRun();
    maker->EnterRoom(maker->bossRoomIdx);  // the chest room of floor 1
    maker->Clear();
    // A wait of 1.2 s is 72 frames at sixty a second, so it is still running after 70 and over
    // after 75.
    Frames(70);
    EXPECT_FALSE(Popups().GetPopupActive(core::KDefine::POPUP_MOVEMAP)) << "the map waits 1.2 s";
    Frames(5);
    EXPECT_TRUE(Popups().GetPopupActive(core::KDefine::POPUP_MOVEMAP));
    EXPECT_FALSE(Popups().GetPopupActive(core::KDefine::POPUP_GAMEOVER));
    auto* choice = Popups().GetPopup(core::KDefine::POPUP_MOVEMAP)->Get<run::CMoveMapPopup>();
    EXPECT_EQ(choice->route, maker->route);
    Popups().ExitPopup(core::KDefine::POPUP_MOVEMAP);

    // stairIdx is read again on each pass because entering the stairs replaces the floor and its
    // cells; the rising floor number ends the loop.
    while (maker->nCurrentFloorNum < maker->nMaxFloorNum) {
        maker->EnterRoom(maker->stairIdx);
    }
    ASSERT_EQ(Code(maker->bossRoomIdx), run::kCellFinalBoss);
    maker->EnterRoom(maker->bossRoomIdx);
    maker->Clear();
    Frames(75);
    EXPECT_TRUE(Popups().GetPopupActive(core::KDefine::POPUP_GAMEOVER));
    EXPECT_FALSE(Popups().GetPopupActive(core::KDefine::POPUP_MOVEMAP));
    Popups().ExitPopup(core::KDefine::POPUP_GAMEOVER);

    // Once the run has ended nothing follows the clear.
    maker->Clear();
    maker->StopMove();
    Frames(120);
    EXPECT_FALSE(Popups().GetPopupActive(core::KDefine::POPUP_GAMEOVER));
}

TEST_F(ChapterScene, TheChapterPlayedIsTheStoredOneWhenItIsUnlocked) {
    run::CMapManager& manager = run::CMapManager::Instance(world);
    engine::SaveFile setting = core::Game::Of(world).UserFile("Setting.es3");
    EXPECT_EQ(manager.LoadCurrentChpaterNum(), 1);
    EXPECT_EQ(setting.GetOr("ChapterNum", 0), 1) << "a missing choice is stored as the first chapter";
    // Two cleared chapters open the third as well: a stored 3 is played as it is, while 4 and 0
    // fall outside 1 to 3 and are played as 1.
    core::CGameManager::Instance(world).ClearChapter = 2;
    struct Case {
        int stored;
        int played;
    };
    for (const Case c : {Case{3, 3}, Case{4, 1}, Case{0, 1}}) {
        setting.Set("ChapterNum", c.stored);
        EXPECT_EQ(manager.LoadCurrentChpaterNum(), c.played) << "stored " << c.stored;
        EXPECT_EQ(setting.GetOr("ChapterNum", 0), c.stored) << "a locked choice is played as 1, not overwritten";
    }
    manager.SetCurrentChapterNum(0);
    EXPECT_EQ(manager.GetCurrentChapterNum(), 1);
    manager.SetCurrentChapterNum(2);
    EXPECT_EQ(setting.GetOr("ChapterNum", 0), 2);
}

TEST_F(ChapterScene, ARestoredRunIsBlessedAgainBeforeItsHitPointsAreSetAndTheyStayWithinTheMaximum) {
    std::ifstream shipped(std::string(FURY_TEST_DATA_DIR) + "/CSV/EncounterBuff.csv", std::ios::binary);
    std::stringstream table;
    table << shipped.rdbuf();
    WriteAsset("CSV/EncounterBuff.csv", table.str());
    engine::Object& hero = world.CreateObject("Player");
    auto& health = hero.Add<run::CPlayerHealth>();
    maker->player = &hero;
    run::CPlayerManager& manager = run::CPlayerManager::Instance(world);
    NewRun();
    maker->EnterRoom(maker->nCurrentRoomIndex);
    run::SProgressData record = *GameInfo().Get<run::SProgressData>("ProgressData");
    // Two maximum-HP blessings and a critical one: 800 + 80 + 80 hit points at most.
    record.mEncounterBuffs = {1, 4, 1};
    struct Case {
        int stored;
        int restored;
    };
    // 900 lies between the bare maximum of 800 and the blessed 960: were the hit points set before
    // the blessings, it would be cut to 800. 5000 shows the upper limit, 960.
    for (const Case c : {Case{900, 900}, Case{5000, 960}}) {
        record.mCurrentHp = c.stored;
        GameInfo().Set("ProgressData", record);
        // Blessings already held are not counted twice: the scene may start again from the same record.
        ASSERT_TRUE(maker->LoadProgressData());
        // The second pass loads over blessings already in effect; adding them again would give six
        // entries and a maximum of 1120.
        EXPECT_EQ(manager.buffList, (std::vector<int>{1, 4, 1}));
        EXPECT_EQ(manager.playerStat.nMaxHealth, 960);
        EXPECT_EQ(manager.playerStat.fCriticalRate, 5.0f);
        EXPECT_EQ(health.nCurrentHp, c.restored) << "stored " << c.stored;
    }
    // The next entry stores them again.
    maker->EnterRoom(maker->nCurrentRoomIndex);
    // Two entries are needed: the first follows the restore and deletes the record, the second
    // writes a new one from the blessings held.
    maker->EnterRoom(maker->nCurrentRoomIndex);
    EXPECT_EQ(GameInfo().Get<run::SProgressData>("ProgressData")->mEncounterBuffs, (std::vector<int>{1, 4, 1}));
}

TEST(MoveMap, ShowsTheRouteTheRoomsBehindItsDoorsAndTheirCorridors) {
    // 3 x 4 cells; the start 4 leads right to 5 (the current room), left to 3 and up to 7; 5 leads down to the
    // final boss room 2 and up to the stairs 8. Room 6 has no door to the route and stays hidden.
    run::Floor floor;
    floor.roomMap.assign(12, run::stRoom{});
    floor.mapIndex.assign(12, run::kCellEmpty);
    // Opens the passage on both sides. The difference of the cell numbers gives the direction: 1
    // is right, -1 left, 3 up. Anything else counts as down, as in door(5, 2), so pass real
    // neighbours only.
    auto door = [&](int a, int b) {
        run::stRoom& from = floor.roomMap[static_cast<std::size_t>(a)];
        run::stRoom& to = floor.roomMap[static_cast<std::size_t>(b)];
        if (b == a + 1) {
            from.right = to.left = true;
        } else if (b == a - 1) {
            from.left = to.right = true;
        } else if (b == a + 3) {
            from.up = to.down = true;
        } else {
            from.down = to.up = true;
        }
    };
    for (int cell : {3, 4, 5, 6, 7}) {
        floor.mapIndex[static_cast<std::size_t>(cell)] = cell;
    }
    floor.mapIndex[2] = run::kCellFinalBoss;
    // Cell 8 keeps the code kCellEmpty, so the view must know the stairs by stairIdx.
    floor.stairIdx = 8;
    door(4, 5);
    door(4, 3);
    door(4, 7);
    door(5, 2);
    door(5, 8);
    door(7, 6);  // behind a room not entered: not followed
    const run::MoveMapView view = run::MakeMoveMapView(floor, {4, 5}, 3, 4);
    using R = run::EMoveMapRoom;
    const std::vector<R> expected = {R::hidden, R::hidden, R::finalBoss, R::next,   R::cleared, R::current,
                                     R::hidden, R::next,   R::stairs,    R::hidden, R::hidden,  R::hidden};
    EXPECT_EQ(view.rooms, expected);
    std::vector<std::string> corridors = view.corridors;
    std::sort(corridors.begin(), corridors.end());
    EXPECT_EQ(corridors, (std::vector<std::string>{"25", "34", "45", "47", "58"}));
    // Each shown room not yet entered can be touched, even 3 and 7, whose doors belong to the
    // cleared room 4 and not to the current one.
    for (int cell = 0; cell < 12; ++cell) {
        EXPECT_EQ(view.Touchable(cell), cell == 2 || cell == 3 || cell == 7 || cell == 8) << "cell " << cell;
    }
    // The smaller number goes first by value; ordering them as text would give "107".
    EXPECT_EQ(run::CorridorName(10, 7), "710");
}

}  // namespace
