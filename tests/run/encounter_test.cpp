// The blessing shrine and its roulette, and the chest, in a small world with the player character.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "core/game.h"
#include "core/game_layers.h"
#include "core/game_manager.h"
#include "core/kdefine.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register.h"
#include "engine/scene/object.h"
#include "engine/storage/save_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "equipment/equip_manager.h"
#include "hud_fixture.h"
#include "lobby/attendance_result_popup.h"
#include "playerdata/player_resource_manager.h"
#include "run/chest.h"
#include "run/chest_rules.h"
#include "run/encounter_buff.h"
#include "run/encounter_popup.h"
#include "run/movement.h"
#include "run/player_health.h"
#include "run/player_manager.h"

namespace {

using core::KDefine;
using run::CPlayerManager;

// Builds a running game around one player character: the shipped tables, a roulette popup with
// three cards written as JSON, and the health and movement components that blessings act on. A
// test makes an encounter with MakeEncounter, walks onto it with StepOn, lets time pass with
// Frames, then reads the run's record through Stat and the kinds taken through Buffs. Both return
// references into this world's CPlayerManager, so a test can also write through them.
class Encounter : public testing_game::HudFixture {
protected:
    Encounter() {
        engine::RegisterPhysicsComponents(registry);
        core::DefineGameLayers(world.Layers());
        world.Install<engine::PhysicsWorld>(world);
        // copy_file without options throws if the target exists, so none of these tables may have
        // been written to the asset folder before.
        for (const auto& table :
             std::filesystem::directory_iterator(std::filesystem::path(FURY_TEST_DATA_DIR) / "CSV")) {
            std::filesystem::create_directories(assets.Path() / "CSV");
            std::filesystem::copy_file(table.path(), assets.Path() / "CSV" / table.path().filename());
        }
        std::string cards;
        // Card i passes i to ButtonClick and stands at place i of the popup's items, so the
        // pressed card, items[i] and the shrine's buffSelection[i] all mean the same kind. The
        // comma goes before each card but the first to keep the children array valid JSON.
        for (int i = 0; i < 3; ++i) {
            const std::string card = "Card" + std::to_string(i);
            cards += std::string(i == 0 ? "" : ",") + R"({ "name": ")" + card +
                     R"(", "components": [ { "type": "RectTransform" }, { "type": "Image" },
                        { "type": "Button", "onClick": [ { "target": "", "component": "CEncounterPopup", "operation": "ButtonClick", "argument": )" +
                     std::to_string(i) + R"( } ] },
                        { "type": "CEncounterBuffIcon", "btn": ")" +
                     card + R"(", "image": ")" + card + R"(/Icon", "nameText": ")" + card + R"(/Name" } ],
                      "children": [ { "name": "Icon", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
                                    { "name": "Name", "components": [ { "type": "RectTransform" }, { "type": "Label" } ] } ] })";
        }
        WriteAsset("Prefabs/Popup/EncounterPopup.json",
                   R"({ "components": [ { "type": "RectTransform" },
                        { "type": "CEncounterPopup", "noticeText": "Notice", "items": [ "Card0", "Card1", "Card2" ] } ],
                        "children": [ { "name": "Notice", "components": [ { "type": "RectTransform" }, { "type": "Label" } ] }, )" +
                       cards + " ] }");
        StartGame({.device = &device}).SetUserId("player-1");
        // Fixes the language, so that a label check such as "Get!" has one expected wording.
        core::CGameManager::Instance(world).localizeString = "_EN";
        Frames(1);
        equipment::CEquipManager::Instance(world).bIsLoadEnd = false;
        // The run starts from the calculated record. Its maximum of 800 hit points is what the
        // blessing test counts from.
        Stat() = CPlayerManager::Instance(world).CalculateStat();

        engine::Object& player = world.CreateObject("Player");
        player.SetTag(KDefine::TAG_PLAYER);
        player.SetLayer(world.Layers().Find("Player"));
        player.Add<engine::Body>();
        player.Add<engine::CircleCollider>().SetRadius(0.3f);
        health = &player.Add<run::CPlayerHealth>();
        movement = &player.Add<run::CMovement>();
        Frames(1);
    }

    /// A shrine or chest standing away from the player character, hidden until shown.
    template <class T>
    T& MakeEncounter(const char* name) {
        // Created inactive, so that the encounter first becomes active with its position, trigger
        // collider and component already in place.
        engine::Object& object = world.CreateInactive(name);
        // Must stay within 2 units of the player character, or the single move in StepOn would
        // fall short of it.
        object.SetPosition({1.5f, 0, 0});
        object.Add<engine::CircleCollider>().SetTrigger(true);
        T& encounter = object.Add<T>();
        object.SetActive(true);
        Frames(2);
        return encounter;
    }
    /// The player character walks onto it.
    void StepOn(engine::Component& encounter) {
        // A step carries a body 2 units at most.
        const glm::vec3 to = encounter.GetObject().Position();
        health->GetObject().Get<engine::Body>()->MoveTo({to.x, to.y});
        Frames(5);
    }

    run::stPlayerStat& Stat() { return CPlayerManager::Instance(world).playerStat; }
    std::vector<int>& Buffs() { return CPlayerManager::Instance(world).buffList; }
    run::CEncounterPopup* Roulette() {
        engine::Object* popup = Popups().GetPopup(KDefine::POPUP_ENCOUNTER);
        // A closed popup counts as none, so null means that the roulette is not showing, whether
        // it was never opened or has been closed again.
        return popup != nullptr && popup->ActiveSelf() ? popup->Get<run::CEncounterPopup>() : nullptr;
    }
    // Uses the result of Roulette() unchecked, so call this only while the roulette is open.
    bool CardPressable(int card) { return Roulette()->items[static_cast<std::size_t>(card)]->btn->IsInteractable(); }

    run::CPlayerHealth* health = nullptr;
    run::CMovement* movement = nullptr;
};

TEST_F(Encounter, TheRouletteStopsOnTheThreeDrawnAndTheCardTakenBlessesTheRun) {
    run::CEncounterBuff& shrine = MakeEncounter<run::CEncounterBuff>("Shrine");
    EXPECT_TRUE(shrine.IsUsable());
    StepOn(shrine);
    ASSERT_NE(Roulette(), nullptr);
    EXPECT_EQ(Scale(), 0.0f) << "play stands still behind the roulette";
    ASSERT_EQ(shrine.buffSelection.size(), 3u);
    // Spinning on real time, the cards cannot be taken until they stop, 1.5 s in.
    Frames(80);
    for (int card = 0; card < 3; ++card) {
        EXPECT_FALSE(CardPressable(card)) << card;
    }
    // Calls the handler directly, past the disabled button, so it is the popup's own guard that is
    // tested here.
    Roulette()->ButtonClick(0);
    EXPECT_NE(Roulette(), nullptr) << "a card that is still spinning cannot be taken";
    // The 5 frames of StepOn and the 80 above fall short of the 1.5 s stop; these 20 carry the
    // spin past it.
    Frames(20);
    int taken = -1;
    for (int card = 0; card < 3; ++card) {
        EXPECT_TRUE(CardPressable(card));
        EXPECT_EQ(Roulette()->items[static_cast<std::size_t>(card)]->shownKind, shrine.buffSelection[card]) << card;
        // The heal is passed over because it is not recorded, and the check of Buffs below would
        // find an empty list. The three kinds drawn differ, so at most one is the heal and another
        // card is left to take.
        if (taken < 0 && shrine.buffSelection[card] != static_cast<int>(run::BUFF::restoreHP)) {
            taken = card;
        }
    }
    ASSERT_GE(taken, 0);
    const int kind = shrine.buffSelection[static_cast<std::size_t>(taken)];
    // Worked out before the click, because taking the card changes Stat() and a later calculation
    // would put the blessing on top of itself.
    const run::stPlayerStat expected =
        run::ApplyEncounterBuff(static_cast<run::BUFF>(kind), shrine.BuffMap()[static_cast<std::size_t>(kind)].amount,
                                Stat(), CPlayerManager::Instance(world).CalculateStat(), movement->fBaseSpeed)
            .stat;
    Roulette()->ButtonClick(taken);
    EXPECT_EQ(Roulette(), nullptr);
    EXPECT_EQ(Buffs(), std::vector<int>{kind});
    EXPECT_EQ(Stat().nAtk, expected.nAtk);
    EXPECT_EQ(Stat().nMaxHealth, expected.nMaxHealth);
    EXPECT_EQ(Stat().fAtkSpeed, expected.fAtkSpeed);
    EXPECT_EQ(Stat().fCriticalRate, expected.fCriticalRate);
    EXPECT_FALSE(shrine.IsUsable()) << "the room may clear";
    Frames(1);
    EXPECT_EQ(Scale(), 1.0f);
}

// An offer needs three different kinds. With two left the shrine must neither stop play nor hold
// up the room, so it opens no popup, leaves the time scale at 1 and stops being usable.
TEST_F(Encounter, AShrineWithoutThreeKindsLeftCountsAsUsedAndOpensNothing) {
    // Every kind but the heal and the extra life is taken up.
    for (const run::EncounterBuffRow& row : run::ReadEncounterBuffs(core::Game::Of(world).Resources())) {
        if (row.buff != run::BUFF::restoreHP && row.buff != run::BUFF::extraLife) {
            // A kind is used up once the list holds it as many times as its count allows, hence
            // that many copies.
            Buffs().insert(Buffs().end(), static_cast<std::size_t>(row.count), static_cast<int>(row.buff));
        }
    }
    run::CEncounterBuff& shrine = MakeEncounter<run::CEncounterBuff>("Shrine");
    StepOn(shrine);
    EXPECT_EQ(Roulette(), nullptr);
    EXPECT_FALSE(shrine.IsUsable());
    EXPECT_EQ(Scale(), 1.0f);
}

// Calls Apply directly, without the popup. The calls build on one another, so their order matters
// to the numbers.
TEST_F(Encounter, BlessingsReachTheHeroHimself) {
    run::CEncounterBuff& shrine = MakeEncounter<run::CEncounterBuff>("Shrine");
    // Starting at 500 leaves room for both heals: 500 + 80 = 580, then 580 + 264 = 844, still
    // under the maximum of 880, so a full health bar cannot hide part of either.
    health->nCurrentHp = 500;
    const float speed = movement->fSpeed;
    shrine.Apply(static_cast<int>(run::BUFF::maxHPUp));  // +10 % of 800, healed at once
    EXPECT_EQ(Stat().nMaxHealth, 880);
    EXPECT_EQ(health->nCurrentHp, 580);
    shrine.Apply(static_cast<int>(run::BUFF::restoreHP));  // 30 % of 880, never recorded
    EXPECT_EQ(health->nCurrentHp, 844);
    shrine.Apply(static_cast<int>(run::BUFF::extraLife));
    EXPECT_TRUE(health->extraLife);
    shrine.Apply(static_cast<int>(run::BUFF::moveSpeedUp));
    // The gain is a share of the base speed, not of the speed reached so far.
    EXPECT_FLOAT_EQ(movement->fSpeed, speed + 10 * movement->fBaseSpeed * 0.01f);
    // In the order taken: maxHPUp is 1, extraLife is 8 and moveSpeedUp is 3. The heal, kind 2, is
    // absent.
    EXPECT_EQ(Buffs(), (std::vector<int>{1, 8, 3}));
    // Kinds run from 0 to 11, so 99 has no row in the table.
    shrine.Apply(99);
    EXPECT_EQ(Buffs().size(), 3u) << "an unknown kind gives nothing";
}

// Opening and being used up are two states: bIsOpened is set on contact, while IsUsable stays true
// until 1.5 s of play have passed. The 5 frames of StepOn plus 75 stay below that, and 20 more go
// beyond it.
TEST_F(Encounter, AChestOpensOnceAndCountsAsUsedAMomentLater) {
    // The guided run is not over: no devil chest, whatever the ads.
    run::CChest& chest = MakeEncounter<run::CChest>("Chest");
    StepOn(chest);
    EXPECT_TRUE(chest.bIsOpened);
    EXPECT_FALSE(chest.bIsDevilChest);
    Frames(75);
    EXPECT_TRUE(chest.IsUsable()) << "1.5 s of play after it opened, not sooner";
    Frames(20);
    EXPECT_FALSE(chest.IsUsable());
    // The next showing is a fresh chest.
    chest.GetObject().SetActive(false);
    // Showing the object again must clear both states, or a chest object used a second time could
    // not be opened.
    chest.GetObject().SetActive(true);
    EXPECT_TRUE(chest.IsUsable());
    EXPECT_FALSE(chest.bIsOpened);
}

// Follows one offer through a refusal without a chest, the payment, the reward popup and the saved
// day count, then tries to collect a second time.
TEST_F(Encounter, WithAdsBoughtOffTheDevilPaysAtOnceShowsItAndCountsTheDay) {
    WritePopup("ChestAdPopup", "CChestAdPopup");
    for (const char* shipped :
         {"Prefabs/Popup/AttendanceRewardResultPopup.json", "Prefabs/UI/AttendanceAmountItem.json"}) {
        // Binary mode copies the prefab byte for byte, and the iterator pair reads up to the end
        // of the file.
        std::ifstream in(std::filesystem::path(FURY_TEST_DATA_DIR) / shipped, std::ios::binary);
        WriteAsset(shipped, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    using Resources = playerdata::CPlayerResourceManager;
    Resources& resources = Resources::Instance(world);
    // An entry under this key is enough to count ads as bought off; Receive then pays within the
    // call.
    resources.purchaseDict["NO_AD_PACK"] = {0.0};
    run::CChest& chest = MakeEncounter<run::CChest>("Chest");
    engine::Object* popup = Popups().OpenPopup(KDefine::POPUP_CHESTAD);
    ASSERT_NE(popup, nullptr);
    auto& offer = *popup->Get<run::CChestAdPopup>();
    offer.Receive();
    EXPECT_TRUE(popup->ActiveSelf()) << "no chest, no reward";
    EXPECT_FALSE(Popups().GetPopupActive(KDefine::POPUP_ATTENDANCERESULT));
    // Set ties the offer to a chest. The same Receive that did nothing above now pays, closes the
    // popup and opens that chest.
    offer.Set(chest);
    // Reads both balances afresh at each call, so one comparison of pairs covers money and
    // crystals together.
    const auto wealth = [&resources] {
        return std::pair{resources.GetResources(Resources::E_MONEY, 0),
                         resources.GetResources(Resources::E_CRYSTAL, 0)};
    };
    const auto before = wealth();
    offer.Receive();
    EXPECT_FALSE(popup->ActiveSelf());
    const auto after = wealth();
    const bool crystals = after.second != before.second;
    // The kind of reward is not fixed, so the amount comes from the balance that moved. If neither
    // moved, the money branch gives 0, which the next check refuses.
    const int paid = crystals ? after.second - before.second : after.first - before.first;
    EXPECT_TRUE(crystals ? (paid == 20 || paid == 10) : (paid == 2000 || paid == 1000)) << paid;
    EXPECT_TRUE(after.first == before.first || after.second == before.second) << "one reward, not both";
    EXPECT_TRUE(chest.bIsOpened);

    // The reward popup shows exactly what was paid, under "Get!".
    ASSERT_TRUE(Popups().GetPopupActive(KDefine::POPUP_ATTENDANCERESULT));
    auto& result = *Popups().GetPopup(KDefine::POPUP_ATTENDANCERESULT)->Get<lobby::CAttendanceResultPopup>();
    EXPECT_EQ(result.titleText->Text(), "Get!");
    const auto items = result.content->Children();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->GetInChildren<engine::Label>(true)->Text(), "x" + std::to_string(paid));
    EXPECT_EQ(items[0]->Child(0)->Get<engine::UiImage>()->GetSprite()->path,
              crystals ? "Sprites/UI/Lobby/Crystal" : "Sprites/UI/Lobby/Coin_UI");
    // Closing it, or a late second ad reward, pays nothing more.
    Frames(30);
    result.DisAppear();
    EXPECT_FALSE(Popups().GetPopupActive(KDefine::POPUP_ATTENDANCERESULT));
    offer.Complete();
    EXPECT_EQ(wealth(), after);
    EXPECT_FALSE(Popups().GetPopupActive(KDefine::POPUP_ATTENDANCERESULT));

    auto count = core::Game::Of(world).UserFile("GameInfo.es3").Get<run::SDevilChestCount>("DevilChestCount");
    ASSERT_TRUE(count) << count.Message();
    // Still 1 after the extra Complete, so a repeated reward does not count as another chest.
    EXPECT_EQ(count->Item2, 1);
    // The day is stored as its local midnight, so the hour at which the test runs does not matter.
    EXPECT_EQ(count->Item1.seconds, world.Clock().LocalMidnight(world.Clock().LocalDate()));
    // The chest was opened at once, but it counts as used only after a delay, hence the wait.
    Frames(95);
    EXPECT_FALSE(chest.IsUsable());
}

}  // namespace
