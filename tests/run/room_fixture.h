#pragma once
// A chapter scene without a window: the room object with its four tile layers, a spawner with three spawn
// boxes and the shrine and chest slots (each holding a trigger), and rooms drawn as text for it.

#include <string>
#include <vector>

#include "../core/core_fixture.h"
#include "enemies/enemy_spawner.h"
#include "enemies/register.h"
#include "engine/scene/object.h"
#include "engine/tilemap/tilemap.h"
#include "run/encounter_trigger.h"
#include "run/map.h"
#include "run/register.h"
#include "run/room_loader.h"

namespace testing_game {

class RoomFixture : public CoreFixture {
protected:
    RoomFixture() {
        run::RegisterRunComponents(registry);
        enemies::RegisterEnemyComponents(registry);
        registry.Register<engine::Tilemap>("Tilemap");
    }

    void WriteGameTables() {
        WriteAsset("CSV/EquipReinforce.csv", "LV,GOLD,RFSTONE\nUPGRADE0,100,1\n");
        WriteAsset("CSV/LocalizeTable.csv", "KEY,_KO,_EN,_TH\nOK,확인,OK,ตกลง\n");
        WriteAsset("CSV/AchieveTable.csv", "KEY,MAX\nK1,10\n");
        WriteAsset("CSV/DailyQuest.csv", "KEY,MAX\nUSE_SKILL,10\n");
        WriteAsset("CSV/Chapter.csv", "NUM,NAME_KEY,BASE_HP,SQUARE_HP,BASE_ATK,SQUARE_ATK\n1,C1,1.5,1.1,1.2,1.05\n");
        WriteAsset("CSV/Drop.csv", "CHAPTER,COMMON_WEIGHT\n1,3\n");
    }

    /// The room object, inactive: enable it with a template to show a room.
    run::CMap& MakeRoomObject() {
        engine::Object& room = world.CreateInactive("Map");
        for (const char* layer : {"Wall", "Water", "Plane", "Obstacles"}) {
            world.CreateObject(layer, &room).Add<engine::Tilemap>();
        }
        engine::Object& spawner = world.CreateObject("EnemySpawner", &room);
        spawner.Add<enemies::CEnemySpawner>();
        for (int box = 0; box < 3; ++box) {
            world.CreateObject("SpawnBox" + std::to_string(box), &spawner).Add<enemies::CSpawnBox>();
        }
        for (const char* slot : {"BuffSlot", "ChestSlot"}) {
            engine::Object& holder = world.CreateObject(slot, &room);
            world.CreateObject(std::string(slot) + "Trigger", &holder).Add<run::CEncounterTrigger>();
        }
        for (const char* marker : {"StartPoint", "TopLeft", "BottomRight"}) {
            world.CreateObject(marker, &room);
        }
        run::CMap& map = room.Add<run::CMap>();
        map.buffObj = room.Find("BuffSlot");
        map.chestObj = room.Find("ChestSlot");
        map.startPoint = room.Find("StartPoint");
        map.topLeft = room.Find("TopLeft");
        map.bottomRight = room.Find("BottomRight");
        return map;
    }

    static std::string RoomText(const std::string& type, const std::string& rows) {
        return "type " + type +
               "\nlegend\n  # wall\n  . plane\n  ~ water\n  r obstacle 3\n  , innerWall\n  _ none\n  @ start\n"
               "  * encounter\n  s enemy Slime\nmap\n" +
               rows;
    }
    static run::MapData MakeRoom(const std::string& name, const std::string& type, const std::string& rows) {
        return run::ParseRoom(RoomText(type, rows), name + ".txt");
    }
    /// A plain room of each kind, enough for a run of the default floors.
    static std::vector<run::MapData> RoomSet(int normals) {
        const std::string rows = "#######\n#s...*#\n#.....#\n#..@..#\n#######\n";
        std::vector<run::MapData> rooms;
        for (int i = 1; i <= normals; ++i) {
            rooms.push_back(MakeRoom("Ch01_" + std::to_string(i), "NORMAL", rows));
        }
        rooms.push_back(MakeRoom("Ch01_Boss01", "BOSS", rows));
        rooms.push_back(MakeRoom("Ch01_Buff01", "BUFF", rows));
        rooms.push_back(MakeRoom("Ch01_Chest01", "CHEST", rows));
        return rooms;
    }
};

}  // namespace testing_game
