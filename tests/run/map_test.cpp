/*
 * Shows rooms drawn as text on a real room object and checks what follows from switching that
 * object on and off. MakeRoom turns a drawing into MapData, Show hands it to the CMap while the
 * object is inactive, and activation then draws the tile layers, fills the spawn boxes and sets up
 * the shrine or chest. Meshing, spawning and the check for a cleared room come later, so the tests
 * advance time with Frames. A second fixture replaces the sprite and atlas loaders to check which
 * chapter's drawings the floor tiles wear.
 */
#include <gtest/gtest.h>

#include "core/kdefine.h"
#include "enemies/enemy_health.h"
#include "enemies/enemy_manager.h"
#include "enemies/skill_book_monster_ai.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/render/atlas.h"
#include "engine/render/sprite.h"
#include "engine/render/tilemap_renderer.h"
#include "engine/tilemap/tilemap.h"
#include "room_fixture.h"
#include "run/map_manager.h"
#include "run/tile_change.h"

using run::CMap;
using run::MapData;

namespace {

class RoomObject : public testing_game::RoomFixture {
protected:
    void SetUp() override {
        WriteGameTables();
        StartGame();
        map = &MakeRoomObject();
    }
    // The room is laid out on activation, so the object goes off first and mapData changes in
    // between. The map keeps a pointer: the room passed in must outlive its showing.
    void Show(const MapData& room) {
        map->GetObject().SetActive(false);
        map->mapData = &room;
        map->GetObject().SetActive(true);
    }
    engine::Tilemap& Layer(const char* name) { return *map->GetObject().Find(name)->Get<engine::Tilemap>(); }
    // Rooms count cells from a corner, the tilemaps from the middle: column maxSizeX / 2 is tile 0
    // and the columns before it are negative. An empty cell reads as 0.
    int Tile(const char* layer, const MapData& room, int column, int row) {
        return Layer(layer).Get({column - room.maxSizeX / 2, row - room.maxSizeY / 2});
    }
    CMap* map = nullptr;
};

TEST_F(RoomObject, DrawsEachKindOnItsLayerAndClearsThemWhenHidden) {
    const MapData room = MakeRoom("drawn", "NORMAL",
                                  "########\n"
                                  "#~~..,_#\n"
                                  "#~~.r..#\n"
                                  "#..@...#\n"
                                  "########\n");
    Show(room);
    // Bottom row of the drawing is row 12; its first column is column 6.
    EXPECT_EQ(Tile("Wall", room, 0, 0), 1) << "the border is drawn, with one kind of tree here";
    EXPECT_EQ(Tile("Wall", room, 6, 12), 1);
    EXPECT_EQ(Tile("Plane", room, 6, 12), 0) << "a wall has no floor under it";
    EXPECT_NE(Tile("Plane", room, 9, 13), 0) << "the start stands on floor";
    EXPECT_NE(Tile("Plane", room, 10, 14), 0) << "an obstacle stands on floor";
    EXPECT_EQ(Tile("Obstacles", room, 10, 14), 3);
    EXPECT_EQ(Tile("Obstacles", room, 9, 14), 0);
    // Water at columns 7-8, rows 14-15: each tile knows its shores (1 left, 2 right, 4 down, 8 up).
    EXPECT_EQ(Tile("Water", room, 7, 15), 1 + (1 | 8));
    // This tile has land to the right (column 9) and below (row 13): 2 | 4 is 6, plus 1 makes 7.
    // The one checked before it has shores left and up, 1 + 9 = 10. The added 1 keeps water
    // without any shore apart from 0, the empty cell.
    EXPECT_EQ(Tile("Water", room, 8, 14), 1 + (2 | 4));
    EXPECT_EQ(Tile("Plane", room, 7, 15), 0);
    // Inner walls and nothing draw nothing on any layer.
    for (int column : {11, 12}) {
        for (const char* layer : {"Wall", "Water", "Plane", "Obstacles"}) {
            EXPECT_EQ(Tile(layer, room, column, 15), 0) << layer << " at column " << column;
        }
    }
    EXPECT_EQ(map->startPoint.Get()->LocalPosition(), glm::vec3(room.startPos, 0));
    map->GetObject().SetActive(false);
    for (const char* layer : {"Wall", "Water", "Plane", "Obstacles"}) {
        EXPECT_EQ(Layer(layer).Count(), 0u) << layer;
    }
}

TEST_F(RoomObject, HalfASecondAfterShowingTheRoomItsWalkableFloorIsMeshed) {
    auto& navigation = world.Install<engine::Navigation>(world);
    const MapData room = MakeRoom("meshed", "NORMAL",
                                  "########\n"
                                  "#......#\n"
                                  "#~~..r.#\n"
                                  "#~~....#\n"
                                  "#......#\n"
                                  "#..@...#\n"
                                  "########\n");
    Show(room);
    // At sixty frames a second, 25 frames are 0.42 s and the 10 after them bring it to 0.58 s, so
    // the two checks stand on either side of the half second.
    Frames(25);
    EXPECT_FALSE(navigation.HasMesh());
    Frames(10);
    ASSERT_TRUE(navigation.HasMesh()) << navigation.LastError();
    EXPECT_EQ(navigation.LastBuild().islands, 1);
    const glm::vec3 start = map->startPoint.Get()->Position();
    EXPECT_TRUE(navigation.IsWalkable({start.x, start.y}));
    // Water, rocks and trees are not floor to walk on.
    const glm::vec2 pond = run::RoomCellCentre(room, 7, 15);
    const glm::vec2 rock = run::RoomCellCentre(room, 11, 16);
    // Column 5 lies just left of the drawing, which begins at column 6, so this point is in the
    // border around it. The rock is the "r" at 6 + 5 = 11, four rows above the bottom row 12.
    const glm::vec2 tree = run::RoomCellCentre(room, 5, 14);
    EXPECT_FALSE(navigation.IsWalkable(pond));
    EXPECT_FALSE(navigation.IsWalkable(rock));
    EXPECT_FALSE(navigation.IsWalkable(tree));
}

TEST_F(RoomObject, ATileChangeSwapsTheObstaclesOfTheRoomShown) {
    const MapData room = MakeRoom("rocks", "NORMAL", "#######\n#r.r..#\n#.....#\n#..@..#\n#######\n");
    Show(room);
    auto& change = map->GetObject().Add<run::CTileChange>();
    change.pre = {3, 7};
    // Entries of pre and next belong together by position: 3 becomes 4, and 7 becomes 0, which
    // erases. This room has no 7, so the second pair finds nothing to change.
    change.next = {4, 0};
    change.Change();
    EXPECT_EQ(Tile("Obstacles", room, 7, 15), 4);
    EXPECT_EQ(Tile("Obstacles", room, 9, 15), 4);
    EXPECT_EQ(Layer("Obstacles").Count(), 2u) << "nothing else appears";
    change.pre = {4};
    change.next = {0};
    change.Change();
    EXPECT_EQ(Layer("Obstacles").Count(), 0u);
}

TEST_F(RoomObject, HandsOneEnemyToEachBoxAndLeavesTheRestEmpty) {
    WriteAsset("Prefabs/Enemy/Slime.json", "{ }");
    const engine::TemplateRef slime{templates.Load("Prefabs/Enemy/Slime")};
    ASSERT_TRUE(slime);
    MapData two = MakeRoom("two", "NORMAL", "#######\n#s...s#\n#.....#\n#..@..#\n#######\n");
    MapData four = MakeRoom("four", "NORMAL", "#######\n#s.s.s#\n#..s..#\n#..@..#\n#######\n");
    for (MapData* room : {&two, &four}) {
        // The enemy templates are filled in by hand here, one for each enemy name the drawing
        // produced.
        room->enemies.assign(room->enemyNames.size(), slime);
    }
    auto* spawner = map->GetObject().Find("EnemySpawner")->Get<enemies::CEnemySpawner>();
    Show(two);
    const auto& boxes = spawner->MySpawnBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].Get()->enemies.size(), 1u);
    EXPECT_EQ(boxes[1].Get()->GetObject().Position(), glm::vec3(two.enemyPos[1], 0));
    EXPECT_TRUE(boxes[2].Get()->enemies.empty()) << "a box without an enemy stays empty";
    // The same three boxes serve the next room, and the reference taken above still shows them.
    // Each must hold one enemy again, not the last room's and a new one.
    Show(four);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.Get()->enemies.size(), 1u) << "the fourth enemy has no box and is left out";
    }
    map->GetObject().SetActive(false);
    for (const auto& box : boxes) {
        EXPECT_TRUE(box.Get()->enemies.empty());
    }
}

TEST_F(RoomObject, ClearsOnceTheEnemiesAreGoneAndTheShrineOrChestIsUsed) {
    const MapData normal = MakeRoom("normal", "NORMAL", "#######\n#.....#\n#.....#\n#..@..#\n#######\n");
    const MapData shrine = MakeRoom("shrine", "BUFF", "#######\n#..*..#\n#.....#\n#..@..#\n#######\n");
    const MapData chest = MakeRoom("chest", "CHEST", "#######\n#..*..#\n#.....#\n#..@..#\n#######\n");
    Show(normal);
    EXPECT_FALSE(map->trigger);
    Frames(85);  // half a second to the spawn, one more before the check looks
    EXPECT_FALSE(map->bIsClear);
    // Half a second and one more are 90 frames: after 85 the check has not looked yet, after 95 it
    // has.
    Frames(10);
    EXPECT_TRUE(map->bIsClear) << "no enemy and nothing to use";

    for (const MapData* room : {&shrine, &chest}) {
        Show(*room);
        ASSERT_TRUE(map->trigger) << room->name;
        engine::Object& slot = *map->trigger.Get()->GetObject().Parent();
        EXPECT_TRUE(slot.ActiveSelf());
        EXPECT_EQ(glm::vec2(slot.LocalPosition()), room->encounterPos);
        EXPECT_EQ(slot.Name(), room->roomType == MapData::ERoomType::BUFF ? "BuffSlot" : "ChestSlot");
        Frames(300);
        EXPECT_FALSE(map->bIsClear) << room->name << ": cleared before its " << slot.Name() << " was used";
        map->trigger.Get()->bIsUsable = false;
        Frames(2);
        EXPECT_TRUE(map->bIsClear) << room->name;
        // Made usable again because the shrine is shown once more below and has to start from an
        // unused state there.
        map->trigger.Get()->bIsUsable = true;
    }
    // A room whose shrine was already used clears on its enemies alone.
    Show(shrine);
    // Set after the room is shown but well before the check first looks, at about frame 90.
    map->trigger.Get()->bIsUsable = false;
    Frames(95);
    EXPECT_TRUE(map->bIsClear);
    map->GetObject().SetActive(false);
    EXPECT_FALSE(map->GetObject().Find("BuffSlot")->ActiveSelf());
}

TEST_F(RoomObject, TheSkillBookComesOutInAnOpenSpotWithoutAnAgentAndHoldsTheRoomUntilKilled) {
    WriteAsset("Prefabs/Enemy/SkillBookMonster.json", R"({ "components": [
        { "type": "CEnemyHealth", "nMaxHp": 40, "bIsUseHpBar": false },
        { "type": "CSkillBookMonsterAI", "fMoveSpeed": 3, "fOriginAttackDelay": 2 } ] })");
    WriteAsset("Prefabs/Popup/SkillChangePopup.json", R"({ })");
    const MapData room =
        MakeRoom("open", "NORMAL", "#########\n#.......#\n#.r.....#\n#.......#\n#...@...#\n#########\n");
    Show(room);
    map->SummonSkillMonster();
    engine::Object* book = world.FindActive("SkillBookMonster");
    ASSERT_NE(book, nullptr);
    EXPECT_NE(book->Get<enemies::CSkillBookMonsterAI>(), nullptr);
    EXPECT_EQ(book->Get<engine::NavAgent>(), nullptr);
    // A cell whose neighbours to the sides and below are open floor.
    const glm::vec3 at = map->GetObject().InverseTransformPoint(book->Position());
    // Undoes the shift made in Tile to get back from a position to its cell. floor matters left of
    // the middle: -2.5 belongs to tile -3, but a bare cast would give -2.
    const int column = static_cast<int>(std::floor(at.x)) + room.maxSizeX / 2;
    const int row = static_cast<int>(std::floor(at.y)) + room.maxSizeY / 2;
    EXPECT_TRUE(CMap::IsSummonableCell(room, column, row)) << at.x << ", " << at.y;
    // 120 frames are two seconds, past the 1.5 s after which a room without enemies clears, so it
    // is the book that holds it.
    Frames(120);
    EXPECT_FALSE(map->bIsClear) << "the book is still about";
    book->Get<enemies::CEnemyHealth>()->Damaged(1000.0f);
    EXPECT_TRUE(Popups().GetPopupActive(core::KDefine::POPUP_SKILLCHANGE));
    // The wait before the check is long over, so the room clears within two frames of the kill.
    Frames(2);
    EXPECT_TRUE(map->bIsClear);
}

}  // namespace

namespace {

TEST(RoomPalette, AChapterLooksForItsOwnDrawingOfEachRoomTile) {
    EXPECT_EQ(CMap::PalettePath("Sprites/Room/floor-1", 2), "Sprites/Room/Ch02/floor-1");
    EXPECT_EQ(CMap::PalettePath("Sprites/Room/water-07", 3), "Sprites/Room/Ch03/water-07");
    EXPECT_EQ(CMap::PalettePath("Sprites/Room/tree", 1), "Sprites/Room/tree") << "chapter 1's are the base";
    EXPECT_EQ(CMap::PalettePath("Sprites/FX/dust", 2), "Sprites/FX/dust") << "only room drawings";
}

class RoomPaletteObject : public testing_game::RoomFixture {
protected:
    void SetUp() override {
        // This loader reads no image: the sprite carries just the path it was asked for, which is
        // how Drawn tells one drawing from another.
        resources.AddKind<engine::Sprite>("sprite", [](engine::Resources&, const std::string& path) {
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->path = path;
            return std::shared_ptr<const engine::Sprite>(sprite);
        });
        // Chapter 2 draws its own first floor only.
        resources.AddKind<engine::Atlas>("atlas", [](engine::Resources& r, const std::string& folder) {
            auto sheet = std::make_shared<engine::Atlas>();
            sheet->folder = folder;
            if (folder == "Sprites/Room/Ch02") {
                sheet->sprites.push_back(r.Load<engine::Sprite>("sprite", "Sprites/Room/Ch02/floor-1"));
            }
            return std::shared_ptr<const engine::Atlas>(sheet);
        });
        WriteAsset("Sprites/Room/Ch02.atlas.json", "{}");
        WriteGameTables();
        StartGame();
        map = &MakeRoomObject();
        plane = &map->GetObject().Find("Plane")->Add<engine::TilemapRenderer>();
        // Tiles 1 and 2 get chapter 1's drawings before any room is shown; these are what the
        // tiles must fall back to later.
        plane->SetTileSprite(1, resources.Load<engine::Sprite>("sprite", "Sprites/Room/floor-1"));
        plane->SetTileSprite(2, resources.Load<engine::Sprite>("sprite", "Sprites/Room/floor-2"));
        room = MakeRoom("palette", "NORMAL", "#####\n#.@.#\n#####\n");
    }
    // The chapter is set before the object comes back on, because the tiles take their drawings
    // when the room is shown.
    void ShowIn(int chapter) {
        run::CMapManager::Instance(world).SetCurrentChapterNum(chapter);
        map->GetObject().SetActive(false);
        map->mapData = &room;
        map->GetObject().SetActive(true);
    }
    std::string Drawn(int tile) { return plane->TileSprite(tile)->path; }
    CMap* map = nullptr;
    engine::TilemapRenderer* plane = nullptr;
    MapData room;
};

TEST_F(RoomPaletteObject, RoomsWearTheChaptersDrawingsWhereItHasThemAndChapterOnesElsewhere) {
    ShowIn(2);
    EXPECT_EQ(Drawn(1), "Sprites/Room/Ch02/floor-1");
    EXPECT_EQ(Drawn(2), "Sprites/Room/floor-2") << "a drawing the chapter lacks stays chapter 1's";
    ShowIn(3);
    EXPECT_EQ(Drawn(1), "Sprites/Room/floor-1") << "a chapter without drawings of its own wears chapter 1's";
    // Chapter 2 comes first again so that tile 1 wears another drawing; going straight from 3 to 1
    // would pass even if chapter 1 put nothing back.
    ShowIn(2);
    ShowIn(1);
    EXPECT_EQ(Drawn(1), "Sprites/Room/floor-1");
}

}  // namespace
