// The guided first run: its floor, its guide's stages and signs, the hero's health, and the training
// dummies that only their weak element fells.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/effect.h"
#include "core/effect_manager.h"
#include "core/game_layers.h"
#include "core/game_manager.h"
#include "core/kdefine.h"
#include "enemies/enemy_manager.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register.h"
#include "engine/render/register.h"
#include "engine/scene/object.h"
#include "engine/storage/cached_save_file.h"
#include "engine/storage/save_folder.h"
#include "engine/ui/label.h"
#include "equipment/equip_manager.h"
#include "room_fixture.h"
#include "run/map_maker.h"
#include "run/movement.h"
#include "run/pause_popup.h"
#include "run/player_health.h"
#include "run/player_manager.h"
#include "run/tutorial.h"
#include "run/tutorial_scarecrow.h"
#include "run/weapon.h"
#include "skills/skill_manager.h"

namespace {

using run::CMapMaker;
using run::CTutorial;
using run::CTutorialScareCrow;

// Each word drives three names: "Move" gives the child object "SignMove", the guide's field "move"
// and the label path "SignMove/Bubble/Text". The stage table further down uses the same words.
constexpr const char* kSigns[] = {"Move",    "Attack", "Auto",  "Fury",   "Skill",
                                  "Element", "Fire",   "Water", "Nature", "Chest"};
/// The guide's object for a sign.
std::string SignName(const char* sign) {
    return std::string("Sign") + sign;
}

// Sets up a guided run without the shipped prefabs: it writes small templates and three rooms into
// a temporary asset folder, starts the game on them, then builds a hero, a pause button, a room
// and a map maker. The tests call the maker's methods themselves and advance time with Frames(),
// so nothing moves on between two such calls.
class GuidedRun : public testing_game::RoomFixture {
protected:
    GuidedRun() {
        // The templates written below name component types such as "Body" and "CircleCollider", so
        // those types must be registered before a template is built. The layer names have to exist
        // as well before "Enemy" and "Player" are looked up.
        engine::RegisterPhysicsComponents(registry);
        engine::RegisterRenderComponents(registry);
        core::DefineGameLayers(world.Layers());
        world.Install<engine::PhysicsWorld>(world);
        // The shipped tables: the signs read their texts from the localisation table.
        for (const auto& table :
             std::filesystem::directory_iterator(std::filesystem::path(FURY_TEST_DATA_DIR) / "CSV")) {
            // Creating a folder that exists is no error, so repeating this for each table is
            // harmless. copy_file without options does fail on an existing target, so the asset
            // folder must not hold a table of the same name yet.
            std::filesystem::create_directories(assets.Path() / "CSV");
            std::filesystem::copy_file(table.path(), assets.Path() / "CSV" / table.path().filename());
        }
        WritePopup("GameOverPopup", "CLivingEntity");
        WritePopup("MoveMapPopup", "CMoveMapPopup");
        WriteAsset("Prefabs/Effects/FX_EnemyDeath.json", R"({ "components": [ { "type": "CEffect", "myType": 1 } ] })");
        // The second argument is pasted into the template as JSON, so it must be a bracketed list.
        // The plain dummy is weak to element 0, the other one to element 1.
        WriteDummy("TutorialScareCrow", "[0]");
        WriteDummy("TutorialScareCrowFire", "[1]");
        WriteGuide();
        const std::string rows = "########\n#..d...#\n#......#\n#..@...#\n########\n";
        WriteAsset("Prefabs/Map/Tutorial/Tutorial_01.txt", DummyRoom("NORMAL", rows));
        WriteAsset("Prefabs/Map/Tutorial/Tutorial_02.txt", DummyRoom("NORMAL", rows));
        WriteAsset("Prefabs/Map/Tutorial/Tutorial_03.txt",
                   DummyRoom("CHEST", "########\n#...*..#\n#......#\n#..@...#\n########\n"));
        // The assets are written before the game starts, so that whatever it reads while starting
        // finds them in place.
        StartGame({.device = &device}).SetUserId("user-1");
        core::CGameManager::Instance(world).localizeString = "_EN";
        Frames(1);
        // The 800 is the maximum health, the ceiling that the healing test runs into.
        Stat().Init(100, 0, 800, 5);
        equipment::CEquipManager::Instance(world).bIsLoadEnd = false;
        MakeHero();
        engine::Object& screen = world.CreateObject("Canvas_UI");
        pause = &world.CreateObject("PauseButton", &screen);
        pause->Add<run::CPauseButton>();
        room = &MakeRoomObject();
        // The object stays inactive until the maker has its room and hero, so the component does
        // not wake up with those two handles unset.
        engine::Object& root = world.CreateInactive("SceneManager");
        maker = &root.Add<CMapMaker>();
        maker->map = room;
        maker->player = hero;
        root.SetActive(true);  // Its start waits for a sign-in that never comes: the test drives it.
    }

    // A smaller legend than the room loader tests use: 'd' places the plain dummy and '*' marks
    // the encounter point of the chest room. A drawing may use just these symbols, the wall, the
    // plane and the start.
    static std::string DummyRoom(const std::string& type, const std::string& rows) {
        return "type " + type +
               "\nlegend\n  # wall\n  . plane\n  @ start\n  * encounter\n  d enemy TutorialScareCrow\nmap\n" + rows;
    }
    void WriteDummy(const std::string& name, const std::string& weakness) {
        WriteAsset("Prefabs/Enemy/" + name + ".json", R"({ "layer": "Enemy", "components": [
            { "type": "Body", "bodyType": "Static" }, { "type": "CircleCollider", "radius": 0.4 },
            { "type": "CTutorialScareCrow", "nMaxHp": 100, "bIsUseHpBar": false, "weaknessElements": )" +
                                                          weakness + R"( },
            { "type": "CEnemyScareCrowAI" } ], "children": [ { "name": "BarPoint" } ] })");
    }
    /// The guide with a sign for each stage's text: a ring the hero steps into and a bubble with a label.
    void WriteGuide() {
        WriteAsset("Prefabs/Tutorial/Sign.json", R"({ "components": [
            { "type": "CircleCollider", "radius": 0.5, "trigger": true }, { "type": "CTutorialSign", "child": "Bubble" } ],
          "children": [ { "name": "Bubble", "children": [ { "name": "Text", "components": [ { "type": "Label" } ] } ] } ] })");
        std::string fields;
        std::string children;
        for (const char* sign : kSigns) {
            // The field name is the sign's word with its first letter lowered, so "Fire" yields
            // the entry "fire": "SignFire/Bubble/Text". The path goes from the guide's object down
            // to the label, which means that the child names written here and the paths must
            // change together.
            std::string field = sign;
            field[0] = static_cast<char>(std::tolower(field[0]));
            // Each field starts with a comma because it follows the "type" entry in the template.
            // The children form a list of their own, so there the comma goes between entries only.
            fields += ", \"" + field + "\": \"" + SignName(sign) + "/Bubble/Text\"";
            children += std::string(children.empty() ? "" : ", ") +
                        R"({ "template": "Prefabs/Tutorial/Sign", "name": ")" + SignName(sign) + R"(" })";
        }
        WriteAsset("Prefabs/TutorialObj.json", R"({ "components": [ { "type": "CTutorial")" + fields +
                                                   R"( } ], "children": [ )" + children + " ] }");
    }
    void MakeHero() {
        hero = &world.CreateObject("Player");
        hero->SetLayer(world.Layers().Find("Player"));
        // The body and the collider let the hero touch the signs' trigger rings. The weapon hangs
        // on a pivot below him, and the movement component is given both before the frame at the
        // end runs.
        hero->Add<engine::Body>();
        hero->Add<engine::CircleCollider>().SetRadius(0.28f);
        health = &hero->Add<run::CPlayerHealth>();
        auto& movement = hero->Add<run::CMovement>();
        engine::Object& pivot = world.CreateObject("WeaponPivot", hero);
        movement.weaponPivot = &pivot;
        movement.weapon = &world.CreateObject("Weapon", &pivot).Add<run::CWeapon>();
        Frames(1);
    }
    /// An effect of an element whose trigger covers a point.
    engine::Object& EffectAt(glm::vec2 at, int element) {
        // Built inactive so that the trigger, the type and the element are set before the effect
        // wakes. The box is 1 x 1 around the point, enough to overlap a dummy of radius 0.4 that
        // stands there. The world owns the object, and the caller destroys it when the case is
        // over.
        engine::Object& effect = world.CreateInactive("FX_Test");
        effect.SetLayer(world.Layers().Find("PlayerAttack"));
        effect.SetPosition({at.x, at.y, 0});
        auto& box = effect.Add<engine::BoxCollider>();
        box.SetSize({1, 1});
        box.SetTrigger(true);
        auto& armed = effect.Add<core::CEffect>();
        armed.myType = core::CEffect::Type::nonParticle;
        armed.element = element;
        effect.SetActive(true);
        return effect;
    }
    bool SignShown(const char* name) const {
        const CTutorial* guide = maker->tutorialObj.Get();
        engine::Object* sign = guide != nullptr ? guide->GetObject().Find(SignName(name)) : nullptr;
        // The whole chain of parents counts, so a sign that is switched on below a hidden parent
        // reads as not shown. Before the guide exists the answer is false too.
        return sign != nullptr && sign->ActiveInHierarchy();
    }
    // Returned by reference, so the tests can set fury directly on the player's live state.
    run::stPlayerStat& Stat() { return run::CPlayerManager::Instance(world).playerStat; }
    enemies::CEnemyManager& Enemies() { return enemies::CEnemyManager::Instance(world); }
    engine::SaveFile UserFile(const char* name) { return core::Game::Of(world).UserFile(name); }
    // A count that has not been stored yet reads as 0, which lets a test tell "no kill" without
    // preparing the file.
    int KillCount() { return core::CGameManager::Instance(world).GetES3AchieveFile().GetOr("KILL_NORMALMONSTER", 0); }

    engine::Object* hero = nullptr;
    run::CPlayerHealth* health = nullptr;
    engine::Object* pause = nullptr;
    run::CMap* room = nullptr;
    CMapMaker* maker = nullptr;
};

TEST_F(GuidedRun, ThreeRoomsAdvanceTheGuideFromTheSecondEntryOnAndNothingIsStored) {
    maker->SetTutorial();
    const run::Floor& floor = maker->CurrentFloor();
    // The guided floor is a fixed path: cell 0 leads right to cell 1, and cell 1 leads up to cell
    // 4, the chest room, which also takes the place of the boss room. The doors are checked from
    // both sides of each passage.
    EXPECT_EQ(floor.mapIndex[0], 1);
    EXPECT_EQ(floor.mapIndex[1], 2);
    EXPECT_EQ(floor.mapIndex[4], run::kCellChest);
    EXPECT_TRUE(floor.roomMap[0].right && floor.roomMap[1].left && floor.roomMap[1].up && floor.roomMap[4].down);
    EXPECT_EQ(maker->bossRoomIdx, 4);
    EXPECT_EQ(maker->nMaxFloorNum, 1);
    ASSERT_NE(room->mapData, nullptr);
    EXPECT_EQ(room->mapData->name, "Tutorial_01");

    // The guide comes after the first entry, so that entry does not advance it.
    CTutorial* guide = maker->tutorialObj.Get();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->GetObject().Name(), "TutorialObj");
    EXPECT_EQ(guide->GetObject().Parent(), &room->GetObject());
    EXPECT_EQ(guide->Stage(), 0);
    EXPECT_FALSE(pause->ActiveSelf()) << "no pause in the guided run";
    EXPECT_EQ(*UserFile("Skills.es3").Get<std::vector<int>>("Deck"), (std::vector<int>{110, 120, 130}));
    EXPECT_EQ(guide->move->Text(), core::CGameManager::Instance(world).GetLocalize("TUTO_MOVE", true));

    struct Stage {
        int cell;
        std::vector<const char*> shown;
    };
    // Each stage pairs the cell to enter with the signs that must be visible then; the other signs
    // must be hidden. Cell 0 is not entered in the loop, because SetTutorial has already put the
    // hero there.
    const Stage stages[] = {
        {0, {"Move", "Attack", "Auto"}}, {1, {"Fury", "Skill", "Element", "Fire", "Water", "Nature"}}, {4, {"Chest"}}};
    for (int stage = 0; stage < 3; ++stage) {
        if (stage > 0) {
            // Fury is refilled before each entry, so both results mean something: entering cell 1
            // wipes it to 0, while entering cell 4 leaves the 4 untouched.
            Stat().fcurrentFury = 4;
            maker->EnterRoom(stages[stage].cell);
            EXPECT_EQ(Stat().fcurrentFury, stage == 1 ? 0.0f : 4.0f) << "the second room starts with no fury";
        }
        EXPECT_EQ(guide->Stage(), stage);
        for (const char* sign : kSigns) {
            // The words are compared as string views because comparing two const char pointers
            // would compare addresses, not letters.
            const bool expected =
                std::find_if(stages[stage].shown.begin(), stages[stage].shown.end(),
                             [&](const char* s) { return std::string_view(s) == sign; }) != stages[stage].shown.end();
            EXPECT_EQ(SignShown(sign), expected) << sign << " in stage " << stage;
        }
        // Progress is what must stay out of the save file, checked at each stage and not just at
        // the end. The skill deck, checked above, is written all the same.
        EXPECT_FALSE(UserFile("GameInfo.es3").Has("ProgressData")) << "stage " << stage;
    }
    EXPECT_EQ(maker->TemplateOf(4)->roomType, run::MapData::ERoomType::CHEST);

    // Clearing the chest room is the victory.
    maker->Clear();
    // The popup is given time to come up. The move popup must stay closed, so clearing this room
    // ends the run instead of offering a way on.
    Frames(75);
    EXPECT_TRUE(Popups().GetPopupActive(core::KDefine::POPUP_GAMEOVER));
    EXPECT_FALSE(Popups().GetPopupActive(core::KDefine::POPUP_MOVEMAP));
}

TEST_F(GuidedRun, EverySignIsWrittenInEachLanguageAndTellsTheKeysBesideTheTouches) {
    core::CGameManager& game = core::CGameManager::Instance(world);
    const std::pair<const char*, const char*> keys[] = {
        {"TUTO_MOVE", "WASD"},     {"TUTO_ATTACK", "(J)"}, {"TUTO_AUTO", "AUTO"}, {"TUTO_FURY", ""},
        {"TUTO_SKILL", "1, 2, 3"}, {"TUTO_ELEMENT", ""},   {"TUTO_FIRE", "(1)"},  {"TUTO_WATER", "(2)"},
        {"TUTO_NATURE", "(3)"},    {"TUTO_CHEST", ""}};
    for (const char* language : {"_KO", "_EN", "_TH"}) {
        // The suffix selects the language for the lookups that follow, so it has to be set before
        // the inner loop. Ten keys in three languages make 30 texts.
        game.localizeString = language;
        for (const auto& [key, told] : keys) {
            const std::string text = game.GetLocalize(key, false);
            EXPECT_FALSE(text.empty()) << key << language;
            EXPECT_NE(text.find(told), std::string::npos) << key << language << ": " << text;
        }
    }
}

TEST_F(GuidedRun, WhateverTheHeroLosesComesBackTwoHundredAFrame) {
    maker->SetTutorial();
    health->nCurrentHp = 100;
    Frames(1);
    EXPECT_EQ(health->nCurrentHp, 300);
    Frames(2);
    // Two frames add 400 to the 300. The next two would reach 1100, but healing stops at 800.
    EXPECT_EQ(health->nCurrentHp, 700);
    Frames(2);
    EXPECT_EQ(health->nCurrentHp, 800) << "never above the maximum";
}

TEST_F(GuidedRun, ADummyFallsOnlyToAnEffectOfItsWeakElementAndCountsNoKill) {
    struct Case {
        const char* dummy;
        int element;
        bool falls;
    };
    // Both dummies meet their own element and at least one foreign one, so neither "falls to
    // everything" nor "falls to nothing" could pass.
    for (const Case c : {Case{"TutorialScareCrow", 0, true}, Case{"TutorialScareCrow", 1, false},
                         Case{"TutorialScareCrowFire", 1, true}, Case{"TutorialScareCrowFire", 0, false},
                         Case{"TutorialScareCrowFire", 2, false}}) {
        SCOPED_TRACE(std::string(c.dummy) + " and element " + std::to_string(c.element));
        engine::Object* dummy = Enemies().GetEnemyObject(c.dummy, glm::vec3(6, 0, 0));
        ASSERT_NE(dummy, nullptr);
        auto* life = dummy->Get<CTutorialScareCrow>();
        // Any hit only flashes it.
        life->Damaged(5000);
        EXPECT_EQ(life->nCurrentHp, 100);
        EXPECT_TRUE(life->IsAlive());
        engine::Object& effect = EffectAt({6, 0}, c.element);
        // The fall is not immediate: after one frame the dummy must still be active, and three
        // frames later it must be gone if the element matches.
        Frames(1);
        EXPECT_TRUE(dummy->ActiveSelf()) << "the blow lands on a standing dummy";
        Frames(3);
        EXPECT_EQ(!dummy->ActiveSelf(), c.falls);
        EXPECT_EQ(Enemies().GetActiveChildCount(), c.falls ? 0 : 1);
        EXPECT_EQ(KillCount(), 0);
        effect.Destroy();
        // A dummy that fell is already inactive. One that is still standing is handed back here,
        // so that the active count starts from 0 in the next case.
        if (dummy->ActiveSelf()) {
            Enemies().PushEnemyObject(c.dummy, *dummy, dummy->LocalScale());
        }
        Frames(1);
    }
}

// Both swings have the same 2 x 2 trigger and the same attack values, and differ only in whether
// the trigger sits on the swing's own object or on a child. Both must land as a blow, but only the
// first may fell the dummy.
TEST_F(GuidedRun, ASwingFellsThePlainDummyWhenItsHitBoxSitsOnTheSwingItself) {
    // The shipped swings carry their trigger beside their effect; one on a child is not the effect's touch.
    WriteAsset("Prefabs/Effects/RootSwing.json", R"({ "layer": "PlayerAttack", "components": [
        { "type": "Body", "bodyType": "Kinematic" }, { "type": "BoxCollider", "size": [2, 2], "trigger": true },
        { "type": "CWeaponAttack", "fDamageScales": [1, 1, 2], "fFuryAmount": 0.5 } ] })");
    WriteAsset("Prefabs/Effects/ChildSwing.json", R"({ "layer": "PlayerAttack", "components": [
        { "type": "Body", "bodyType": "Kinematic" },
        { "type": "CWeaponAttack", "fDamageScales": [1, 1, 2], "fFuryAmount": 0.5 } ],
      "children": [ { "name": "Hitbox", "layer": "PlayerAttack",
                      "components": [ { "type": "BoxCollider", "size": [2, 2], "trigger": true } ] } ] })");
    for (const auto& [swing, falls] : {std::pair{"RootSwing", true}, std::pair{"ChildSwing", false}}) {
        SCOPED_TRACE(swing);
        // Reset for each swing, so that fury above 0 afterwards proves that this swing landed.
        // That also shows the child's trigger did touch the dummy, which makes its standing
        // meaningful.
        Stat().fcurrentFury = 0;
        engine::Object* dummy = Enemies().GetEnemyObject("TutorialScareCrow", glm::vec3(6, 0, 0));
        engine::Object* effect = core::CEffectManager::Instance(world).GetEffect(swing, glm::vec3(6, 0, 0));
        ASSERT_NE(effect, nullptr);
        effect->Get<run::CWeaponAttack>()->SetAtkIdx(1);
        Frames(4);
        EXPECT_GT(Stat().fcurrentFury, 0.0f) << "the swing still lands and feeds fury";
        EXPECT_EQ(!dummy->ActiveSelf(), falls);
        // The swing goes back to its pool before the next case, otherwise it would still lie over
        // the spot where the next dummy appears.
        core::CEffectManager::Instance(world).AllPush();
        if (dummy->ActiveSelf()) {
            Enemies().PushEnemyObject("TutorialScareCrow", *dummy, dummy->LocalScale());
        }
        Frames(1);
    }
}

TEST_F(GuidedRun, ASignsBubblePopsUpWhileTheHeroStandsAtItAndFoldsAwayWhenHeLeaves) {
    maker->SetTutorial();
    // This sign belongs to the first stage, so it is active right after SetTutorial and can sense
    // the hero.
    engine::Object* sign = maker->tutorialObj->GetObject().Find("SignAttack");
    ASSERT_NE(sign, nullptr);
    // Twenty units apart, far beyond the sign's radius of 0.5 plus the hero's 0.28, so the bubble
    // has to start out folded.
    sign->SetPosition({20, 0, 0});
    hero->SetPosition({0, 0, 0});
    Frames(2);
    engine::Object* bubble = sign->Find("Bubble");
    EXPECT_FALSE(bubble->ActiveSelf());
    hero->SetPosition({20, 0, 0});
    // The frame counts bracket the animation: after 3 frames the bubble is active but still below
    // full size, and after 15 more it is exactly 1. Leaving is checked the same way, with the
    // bubble still active after 3 frames and gone after 15 more.
    Frames(3);
    EXPECT_TRUE(bubble->ActiveSelf());
    EXPECT_LT(bubble->LocalScale().x, 1.0f) << "it pops in";
    Frames(15);
    EXPECT_EQ(bubble->LocalScale().x, 1.0f);
    hero->SetPosition({0, 0, 0});
    Frames(3);
    EXPECT_TRUE(bubble->ActiveSelf()) << "it shrinks before it goes";
    Frames(15);
    EXPECT_FALSE(bubble->ActiveSelf());
}

}  // namespace
