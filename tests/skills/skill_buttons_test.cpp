// The run's skill buttons against a small catalogue: filling from the deck, what makes a button usable,
// casting and paying, and the auto-attack switch.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/core_fixture.h"
#include "core/effect_manager.h"
#include "core/game_layers.h"
#include "core/game_manager.h"
#include "enemies/register.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register.h"
#include "engine/render/register.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "run/movement.h"
#include "run/player_health.h"
#include "run/player_manager.h"
#include "run/register.h"
#include "skills/register.h"
#include "skills/skill_buttons.h"
#include "skills/skill_manager.h"

namespace {

using skills::CSkillButton;
using skills::CSkillButtons;

// Registration, the layers and the physics world come first, then the table and template files,
// and only then the start of the game, so the start-up already finds the small catalogue and both
// effect templates. The player is made last, after the start-up frames have run.
class SkillButtonsTest : public testing_game::CoreFixture {
protected:
    SkillButtonsTest() {
        engine::RegisterPhysicsComponents(registry);
        engine::RegisterRenderComponents(registry);
        run::RegisterRunComponents(registry);
        enemies::RegisterEnemyComponents(registry);
        skills::RegisterSkillComponents(registry);
        core::DefineGameLayers(world.Layers());
        world.Install<engine::PhysicsWorld>(world);
        // The shipped tables, with a small skill catalogue of the test's own.
        std::filesystem::create_directories(assets.Path() / "CSV");
        for (const auto& table :
             std::filesystem::directory_iterator(std::filesystem::path(FURY_TEST_DATA_DIR) / "CSV")) {
            std::filesystem::copy_file(table.path(), assets.Path() / "CSV" / table.path().filename());
        }
        std::filesystem::remove(assets.Path() / "CSV" / "SkillData.csv");
        // Skill 100 has no FX_PATH and acts as the placeholder. Costs are single values, so they
        // hold at every level, and the ice spear's RANGE cell is empty while the fire ball reaches
        // 4.
        WriteAsset("CSV/SkillData.csv",
                   "ID_NUM,NAME_KO,NAME_EN,NAME_TH,DESCRIPTION_KO,DESCRIPTION_EN,DESCRIPTION_TH,SPRITE_PATH,FX_PATH,"
                   "COST,RANGE\n"
                   "100,가,Hundred,ร้อย,설명,About,เกี่ยว,Sprites/Skills/100,,2,5\n"
                   "110,나,Fire,ไฟ,설명,Burns,ไหม้,Sprites/Skills/110,FireBall,2,4\n"
                   "120,다,Ice,น้ำแข็ง,설명,Cold,หนาว,Sprites/Skills/120,IceSpear,3,\n");
        // The fire ball needs an enemy in reach; the ice spear flies only one at a time.
        WriteAsset("Prefabs/Effects/FX_FireBall.json",
                   R"({ "components": [ { "type": "CEffect", "myType": 1, "bNoTargetNoAct": true } ] })");
        WriteAsset("Prefabs/Effects/FX_IceSpear.json",
                   R"({ "components": [ { "type": "CEffect", "myType": 1, "bNoOverlap": true } ] })");
        core::Game& game = StartGame({.device = &device});
        game.SetUserId("user1");
        core::CGameManager::Instance(world).localizeString = "_EN";
        Frames(2);
        auto& manager = skills::CSkillManager::Instance(world);
        // The owned skills are put in place by hand, and the flag tells the start-up that they
        // have arrived. Both must be set before the frames that follow.
        manager.havingDictionary = {{110, 1}, {120, 1}};
        manager.bIsLoadHaveSkill = true;
        Frames(3);

        engine::Object& player = world.CreateObject("Player");
        player.Add<engine::Body>();
        health = &player.Add<run::CPlayerHealth>();
        movement = &player.Add<run::CMovement>();
        health->nCurrentHp = 100;
    }

    /// The panel with three buttons, each two levels below it, filled from `deck`.
    CSkillButtons& MakePanel(std::array<int, 3> deck) {
        // The deck is overwritten after the start-up has finished with it, so a test can use slots
        // the start-up would have repaired, such as the placeholder 100, which the player does not
        // own.
        auto& manager = skills::CSkillManager::Instance(world);
        manager.deck = deck;
        manager.bIsLoadDeck = true;
        engine::Object& canvas = world.CreateObject("Canvas_UI");
        // The panel stays inactive while its slots, buttons and toggle are put together, so the
        // activation at the end meets the whole tree. Adding the toggle reference or a button
        // after that point could be too late for the filling.
        engine::Object& panelObject = world.CreateInactive("Skills", &canvas);
        engine::Object& toggleObject = world.CreateObject("AutoToggle", &panelObject);
        auto& toggle = toggleObject.Add<engine::Toggle>();
        for (int i = 0; i < 3; ++i) {
            engine::Object& slot = world.CreateObject("Slot", &panelObject);
            engine::Object& buttonObject = world.CreateObject("SkillButton", &slot);
            buttonObject.Add<engine::UiImage>();
            buttonObject.Add<engine::Button>();
            world.CreateObject("CostText", &buttonObject).Add<engine::Label>();
            buttonObject.Add<CSkillButton>();
        }
        auto& panel = panelObject.Add<CSkillButtons>();
        panel.autoToggle = &toggle;
        panelObject.SetActive(true);
        Frames(2);
        return panel;
    }

    // Nothing in MakePanel assigns `buttons`: the panel gathers them itself, so this works only on
    // a panel that has been activated. The index is the slot, 0 to 2, and is not checked.
    CSkillButton& Button(CSkillButtons& panel, int i) { return *panel.buttons[static_cast<std::size_t>(i)].Get(); }
    // Reads the button's state as the last frame left it. A test that changes fury, enemies or the
    // hero has to run frames before asking.
    bool Usable(CSkillButtons& panel, int i) {
        return Button(panel, i).GetObject().Get<engine::Button>()->Interactable();
    }
    // A reference to the live value, so tests both set the fury and read what a cast has left of
    // it.
    float& Fury() { return run::CPlayerManager::Instance(world).playerStat.fcurrentFury; }

    run::CPlayerHealth* health = nullptr;
    run::CMovement* movement = nullptr;
};

TEST_F(SkillButtonsTest, EmptyAndPlaceholderSlotsHideTheirButtons) {
    CSkillButtons& panel = MakePanel({0, 120, 100});
    EXPECT_FALSE(Button(panel, 0).GetObject().ActiveSelf());
    EXPECT_TRUE(Button(panel, 1).GetObject().ActiveSelf());
    EXPECT_FALSE(Button(panel, 2).GetObject().ActiveSelf()) << "a skill without an effect is an empty slot";
    EXPECT_EQ(panel.GetEquipedSkill(), (std::vector<int>{0, 120, 0}));
    // The code is the skill id followed by one digit for the level: 120 owned at level 1 gives
    // 1201.
    EXPECT_EQ(Button(panel, 1).skillcode, 1201);
    EXPECT_EQ(Button(panel, 1).GetObject().GetInChildren<engine::Label>()->Text(), "3");
    EXPECT_TRUE(panel.IsFilled());
}

TEST_F(SkillButtonsTest, FuryReachAndOneAtATimeDecideWhetherAButtonLightsUp) {
    CSkillButtons& panel = MakePanel({110, 120, 0});
    // Three points cover the fire ball's cost of 2 and are exactly the spear's cost of 3, so only
    // the missing enemy can keep the first button dark.
    Fury() = 3;
    Frames(3);
    EXPECT_FALSE(Usable(panel, 0)) << "no enemy within the fire ball's reach";
    EXPECT_TRUE(Usable(panel, 1)) << "fury exactly the cost";

    engine::Object& enemy = world.CreateObject("Enemy");
    enemy.SetLayer(world.Layers().Find("Enemy"));
    // Three units from the player, who was never moved, and so inside the fire ball's range of 4.
    enemy.SetPosition({3, 0, 0});
    enemy.Add<engine::CircleCollider>().SetRadius(0.3f);
    Frames(3);
    EXPECT_TRUE(Usable(panel, 0));

    Button(panel, 1).UseSkill();
    EXPECT_FLOAT_EQ(Fury(), 0.0f);
    // The cast took 3 from 3. Refilling the fury leaves the spear that is still out as the only
    // reason for the dark button.
    Fury() = 10;
    Frames(3);
    EXPECT_FALSE(Usable(panel, 1)) << "the last ice spear is still out";
    Button(panel, 1).lastObj.Get()->SetActive(false);
    Frames(3);
    EXPECT_TRUE(Usable(panel, 1));

    // Fury, enemy and spear would all allow a cast at this point, so what darkens both buttons is
    // the hero being unable to act.
    movement->SetActionable(false);
    Frames(3);
    EXPECT_FALSE(Usable(panel, 0));
    EXPECT_FALSE(Usable(panel, 1));
}

TEST_F(SkillButtonsTest, PressesInOneFramePayOnlyForWhatTheFuryCovers) {
    // This template has no bNoOverlap, so a spear still out does not block the next one and fury
    // alone limits the casts.
    WriteAsset("Prefabs/Effects/FX_IceSpear.json", R"({ "components": [ { "type": "CEffect", "myType": 1 } ] })");
    CSkillButtons& panel = MakePanel({120, 120, 120});
    Fury() = 4;
    Frames(3);
    ASSERT_TRUE(Usable(panel, 0) && Usable(panel, 1) && Usable(panel, 2));
    engine::PointerEvent press;
    // No frame runs between the presses, so all three buttons are still lit from before. Each
    // press must therefore check the fury itself: the first takes 3 of 4, and the remaining 1
    // cannot pay for the second or third.
    for (int i = 0; i < 3; ++i) {
        Button(panel, i).OnPointerDown(press);
    }
    EXPECT_FLOAT_EQ(Fury(), 1.0f) << "one cast of 3";
}

TEST_F(SkillButtonsTest, NothingIsCastWhilePausedOrDown) {
    CSkillButtons& panel = MakePanel({120, 0, 0});
    Fury() = 10;
    Frames(3);
    // No frame runs after the scale or the health changes, so the refusal has to come from
    // UseSkill's own check at the moment of the call and not from a darkened button.
    world.GetTime().SetScale(0);
    Button(panel, 0).UseSkill();
    EXPECT_FLOAT_EQ(Fury(), 10.0f);
    world.GetTime().SetScale(1);
    health->nCurrentHp = 0;
    Button(panel, 0).UseSkill();
    EXPECT_FLOAT_EQ(Fury(), 10.0f);
}

TEST_F(SkillButtonsTest, TheAutoAttackSwitchIsKeptAndDrivesTheHero) {
    CSkillButtons& panel = MakePanel({0, 0, 0});
    EXPECT_TRUE(movement->autoAttack) << "on by default";
    // Setting the toggle without notifying leaves its listeners uncalled, so the handler is run by
    // hand and must read the toggle's state itself. The choice then has to reach both the hero and
    // the player's settings file.
    panel.autoToggle.Get()->SetIsOnWithoutNotify(false);
    panel.SetAutoAttack();
    Frames(1);
    EXPECT_FALSE(movement->autoAttack);
    EXPECT_EQ(core::Game::Of(world).UserFile("Setting.es3").Get<bool>("AutoAttack").Value(), false);
}

}  // namespace
