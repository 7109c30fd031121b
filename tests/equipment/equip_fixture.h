#pragma once
// A game with small equipment tables: a great sword (100), a lance (110), two armours (200, 205), a helmet
// (400), a necklace (500) and a ring (600); 17 options whose value at every grade is 10, but for option 1
// (attack: 2, 3, 5, 10, 12, 14) and option 0 ("5/7/9" everywhere). It stands on any game fixture: the plain
// one, or one with popups and UI.

#include <string>

#include "../core/game_fixture.h"
#include "core/game_manager.h"
#include "equipment/equip_manager.h"

namespace testing_game {

template <class Base = GameFixture>
class EquipFixtureOn : public Base {
protected:
    /// What upgrades cost; a test may set its own rows before the game starts.
    std::string reinforceTable = "LV,GOLD,RFSTONE\nUPGRADE0,100,1\n";
    void WriteGameTables() {
        this->WriteAsset("CSV/EquipReinforce.csv", reinforceTable);
        this->WriteAsset("CSV/LocalizeTable.csv",
                         "KEY,_KO,_EN,_TH\nATK,공격력,ATK,โจมตี\nHP,체력,HP,พลัง\nDEF,방어력,DEF,ป้องกัน\n"
                         "UNCOMMON,고급,Uncommon,ดี\nLEGACY,유산,Legacy,มรดก\n");
        this->WriteAsset("CSV/AchieveTable.csv", "KEY,MAX\nK1,10\n");
        this->WriteAsset("CSV/DailyQuest.csv", "KEY,MAX\nUSE_SKILL,10\n");
        this->WriteAsset("CSV/Chapter.csv", "NUM,NAME_KEY\n1,C1\n");
        this->WriteAsset("CSV/Drop.csv", "CHAPTER,COMMON_WEIGHT\n1,3\n");
    }
    void WriteEquipTables() {
        this->WriteAsset(
            "CSV/EquipInfo.csv",
            "ID,SPRITEPATH,ANGLE,PREFAB_PATH,OPTION1,OPTION2,ETCSTAT_KO,ETCSTAT_EN,ETCSTAT_TH,NAME_KO,NAME_EN,"
            "NAME_TH\n"
            "100,Sprites/Items/sword,45,Prefabs/Equipment/GreatSword,1,10,넓게,Wide,กว้าง,대검,Sword,ดาบ\n"
            "110,Sprites/Items/lance,0,Prefabs/Equipment/Lance,0,9,,Long,,창,Lance,หอก\n"
            "200,Sprites/Items/armour,0,,16,0,,,,갑옷,Armour,เกราะ\n"
            "205,Sprites/Items/armour5,0,,2,3,,,,갑옷,Armour,เกราะ\n"
            "400,Sprites/Items/helmet,0,,4,5,,,,투구,Helmet,หมวก\n"
            "500,Sprites/Items/neck,0,,6,8,,,,목걸이,Necklace,สร้อย\n"
            "600,Sprites/Items/ring,0,,13,14,,,,반지,Ring,แหวน\n");
        std::string options =
            "NAME_KO,NAME_EN,NAME_TH,COMMONBASE,UNCOMMONBASE,RAREBASE,LEGACYBASE,LEGENDBASE,"
            "MYTHBASE,DATATYPE\n";
        options += "치명,Critical,คริ,5/7/9,5/7/9,5/7/9,5/7/9,5/7/9,5/7/9,%\n";
        options += "공격,Attack,โจมตี,2,3,5,10,12,14,%\n";
        for (int row = 2; row <= 16; ++row) {
            options += "옵션" + std::to_string(row) + ",Option" + std::to_string(row) + ",อ" + std::to_string(row) +
                       ",10,10,10,10,10,10," + (row == 9 ? "" : "%") + "\n";
        }
        this->WriteAsset("CSV/OptionTable.csv", options);
        this->WriteAsset("CSV/WeaponStat.csv",
                         "RARE,GSWORD,GSWORDD,LANCE,LANCED\nCOMMON,10,2.5,8,2\nUNCOMMON,20,3,16,2\nRARE,30,4,24,3\n"
                         "LEGACY,100,0,80,4\nLEGEND,200,6,160,5\nMYTH,300,7,240,6\n");
        std::string armour = "체/방,ARMOR,ARMORD,SHOES,SHOESD,HELMET,HELMETD\n";
        for (const char* grade : {"COMMON", "UNCOMMON", "RARE", "LEGACY", "LEGEND", "MYTH"}) {
            armour += std::string(grade) + ",120|8,11.5|0.5,60|6,6|0.3,80|8,8|0.4\n";
        }
        this->WriteAsset("CSV/ArmorStat.csv", armour);
        std::string accessory = "H/A,NECKLESS,NECKLESSD,RING,RINGD\n";
        for (const char* grade : {"COMMON", "UNCOMMON", "RARE", "LEGACY", "LEGEND", "MYTH"}) {
            accessory += std::string(grade) + ",100,10,10,1\n";
        }
        this->WriteAsset("CSV/AccessoryStat.csv", accessory);
    }
    /// The game with its tables, a signed-in account and a language.
    equipment::CEquipManager& StartEquipment(const char* language = "_EN") {
        WriteGameTables();
        WriteEquipTables();
        core::Game& game = this->StartGame();
        game.SetUserId("user1");
        core::CGameManager::Instance(this->world).localizeString = language;
        return equipment::CEquipManager::Instance(this->world);
    }
};

using EquipFixture = EquipFixtureOn<>;

}  // namespace testing_game
