// The skill book's offer: the grade draw and the candidate walk as plain rules, then the popup against a small
// catalogue of its own: taking and declining, the pause after every way of closing, and the one re-draw.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "core/core_fixture.h"
#include "core/function.h"
#include "core/game_manager.h"
#include "core/kdefine.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "playerdata/game_manager_data_load.h"
#include "playerdata/player_resource_manager.h"
#include "run/movement.h"
#include "run/player_health.h"
#include "run/register.h"
#include "services/ads.h"
#include "skills/register.h"
#include "skills/skill_buttons.h"
#include "skills/skill_change_popup.h"
#include "skills/skill_manager.h"
#include "skills/skill_offer.h"

namespace {

using core::KDefine;
using skills::CSkillButtons;
using skills::CSkillChangePopup;

// --- The rules -----------------------------------------------------------------------------------------

TEST(OfferRules, TheLowestGradeOnTheButtonsDecidesWhichGradesCanBeDrawnAndHowOften) {
    // `lowest` is the grade the draw starts from, and `odds` counts how many rolls give each
    // grade.
    struct Case {
        std::vector<int> buttons;
        int lowest;
        std::map<int, int> odds;  // grade -> rolls out of the sum that land on it
    };
    // The weights are 80, 20, 4 and 1 for grades 2 to 5, and grades below the lowest one on the
    // buttons drop out. With lowest grade 3 the sum is 20 + 4 + 1 = 25, so grade 3 comes up in 20
    // rolls of 25. Grade 1 is not drawn even when the lowest is 0 or 1, and no buttons at all
    // count as grade 5.
    const Case cases[] = {
        {{310, 410, 210}, 2, {{2, 80}, {3, 20}, {4, 4}, {5, 1}}},
        {{0, 210, 310}, 0, {{2, 80}, {3, 20}, {4, 4}, {5, 1}}},  // an empty button counts as grade 0
        {{110, 120, 130}, 1, {{2, 80}, {3, 20}, {4, 4}, {5, 1}}},
        {{310, 450, 520}, 3, {{3, 20}, {4, 4}, {5, 1}}},
        {{410, 440, 520}, 4, {{4, 4}, {5, 1}}},
        {{510, 520, 530}, 5, {{5, 1}}},
        {{}, 5, {{5, 1}}},
    };
    for (const Case& c : cases) {
        const int lowest = skills::LowestOfferGrade(c.buttons);
        EXPECT_EQ(lowest, c.lowest);
        std::map<int, int> odds;
        // Every possible roll is played once, from 0 to the sum less one, so the counts equal the
        // weights exactly and no randomness is involved.
        for (int roll = 0; roll < skills::OfferWeightSum(lowest); ++roll) {
            ++odds[skills::DrawOfferGrade(lowest, roll)];
        }
        EXPECT_EQ(odds, c.odds) << "lowest grade " << lowest;
    }
}

TEST(OfferRules, TheSearchWalksUpToTheTopGradeThenDownToTheFirst) {
    // The top grade is not repeated at the turn, but the grades passed on the way up are asked
    // again on the way down, the drawn one included.
    EXPECT_EQ(skills::OfferSearchOrder(4), (std::vector<int>{4, 5, 4, 3, 2, 1}));
    EXPECT_EQ(skills::OfferSearchOrder(2), (std::vector<int>{2, 3, 4, 5, 4, 3, 2, 1}));
    EXPECT_EQ(skills::OfferSearchOrder(5), (std::vector<int>{5, 4, 3, 2, 1}));

    std::vector<int> tried;
    // Builds a candidate source that has skills in one grade only and notes each grade it is asked
    // for, so the walk itself can be compared.
    const auto onlyGrade = [&tried](int found) {
        return [&tried, found](int grade) {
            tried.push_back(grade);
            return grade == found ? std::vector<int>{grade * 100} : std::vector<int>{};
        };
    };
    skills::OfferSearch search = skills::FindOfferCandidates(4, onlyGrade(3));
    // The walk ends at the first grade with candidates: grades 2 and 1 are not asked once 3 has
    // answered.
    EXPECT_EQ(tried, (std::vector<int>{4, 5, 4, 3}));
    EXPECT_EQ(search.grade, 3);
    EXPECT_EQ(search.candidates, (std::vector<int>{300}));
    tried.clear();
    // Grade 0 is not part of any walk, so nothing is found, and the result carries grade 0 with an
    // empty list.
    search = skills::FindOfferCandidates(2, onlyGrade(0));
    EXPECT_EQ(tried, (std::vector<int>{2, 3, 4, 5, 4, 3, 2, 1})) << "every grade once up and again down";
    EXPECT_EQ(search.grade, 0);
    EXPECT_TRUE(search.candidates.empty());
}

TEST(OfferRules, CandidatesAreRealSkillsOfTheGradeOffTheButtonsAndNotTheOfferShown) {
    // The ids are deliberately out of numeric order, so a sorted result would show up as a
    // failure.
    const std::vector<int> catalogue = {100, 130, 110, 120, 210, 200, 220, 310};
    const auto real = [](int id) { return id % 100 != 0; };  // the x00 rows are placeholders here
    EXPECT_EQ(skills::OfferCandidates(catalogue, real, 1, {120, 0, 0}, 0), (std::vector<int>{130, 110}))
        << "in table order";
    // The last argument is the offer on show. With 130 excluded as well as 120 on the button, only
    // 110 is left of grade 1.
    EXPECT_EQ(skills::OfferCandidates(catalogue, real, 1, {120, 0, 0}, 130), (std::vector<int>{110}));
    EXPECT_EQ(skills::OfferCandidates(catalogue, real, 2, {120, 0, 0}, 0), (std::vector<int>{210, 220}));
    EXPECT_TRUE(skills::OfferCandidates(catalogue, real, 4, {}, 0).empty());
}

// --- The popup -----------------------------------------------------------------------------------------

/// Rewarded videos that are ready or not, and end when the test says so.
class FakeAds : public services::Ads {
public:
    void GrantConsent() override {}
    bool IsReady(const std::string& placement) const override { return ready.count(placement) != 0; }
    // Nothing ends by itself: the callback is kept until the test calls Finish, which leaves room
    // to close the popup while the video is still running.
    void Show(const std::string& placement, std::function<void(services::AdOutcome)> done) override {
        shown.push_back(placement);
        pending = std::move(done);
    }
    bool IsShowing() const override { return static_cast<bool>(pending); }
    // The callback is taken out and the member cleared before it runs, so IsShowing is already
    // false inside it, and a Show made from there would not be wiped afterwards. It needs a Show
    // before it, since calling an empty function throws.
    void Finish(services::AdOutcome outcome) {
        auto done = std::move(pending);
        pending = nullptr;
        done(outcome);
    }

    // Placement names that have a video. Tests change the set between opening the popup and
    // pressing its button.
    std::set<std::string> ready;
    std::vector<std::string> shown;
    std::function<void(services::AdOutcome)> pending;
};

// Start has to come first, then Panel, then Open: the catalogue feeds the manager, the deck fills
// the buttons, and the popup draws its offer against what the buttons hold.
class SkillOffer : public testing_game::CoreFixture {
protected:
    SkillOffer() {
        run::RegisterRunComponents(registry);
        skills::RegisterSkillComponents(registry);
        std::filesystem::create_directories(assets.Path() / "CSV");
        for (const auto& table :
             std::filesystem::directory_iterator(std::filesystem::path(FURY_TEST_DATA_DIR) / "CSV")) {
            std::filesystem::copy_file(table.path(), assets.Path() / "CSV" / table.path().filename());
        }
        std::filesystem::remove(assets.Path() / "CSV" / "SkillData.csv");
        // The toast that tells the player there is no video needs a template of its own.
        WritePopup("InfoTextPopup", "CInfoTextPopup");
        WriteOfferPopup();
    }

    /// The catalogue: a row "ID,EFFECT" for each skill; an empty effect is a placeholder.
    void Start(const std::vector<std::pair<int, std::string>>& skills, std::map<int, int> owned = {}) {
        // There is no RANGE column, and every skill costs 2, as cost and reach play no part in the
        // offer.
        std::string table =
            "ID_NUM,NAME_KO,NAME_EN,NAME_TH,DESCRIPTION_KO,DESCRIPTION_EN,DESCRIPTION_TH,SPRITE_PATH,FX_PATH,COST\n";
        for (const auto& [id, effect] : skills) {
            const std::string name = "Skill" + std::to_string(id);
            table += std::to_string(id) + ",가," + name + ",ก,설명,About,เกี่ยว,," + effect + ",2\n";
            if (!effect.empty()) {
                // Only skills with an effect get a template; the others keep an empty path in the
                // table, which makes them placeholders.
                WriteAsset("Prefabs/Effects/FX_" + effect + ".json", R"({ "components": [ { "type": "CEffect" } ] })");
            }
        }
        WriteAsset("CSV/SkillData.csv", table);
        services::Services services;
        services.device = &device;
        services.ads = &ads;
        core::Game& game = StartGame(services);
        game.SetUserId("user1");
        core::CGameManager& manager = core::CGameManager::Instance(world);
        manager.localizeString = "_EN";
        // The tests count skill changes through the daily quest data held here, so it must exist
        // even if the start-up has not made it.
        if (!manager.allDataLoad) {
            manager.allDataLoad = std::make_unique<playerdata::CGameManagerDataLoad>(world);
        }
        Frames(2);
        auto& skillsManager = skills::CSkillManager::Instance(world);
        // With no owned skills given, the start-up hands out the real grade-1 skills of the
        // catalogue.
        skillsManager.havingDictionary = std::move(owned);
        skillsManager.bIsLoadHaveSkill = true;
        Frames(3);
        engine::Object& player = world.CreateObject("Player");
        player.Add<run::CPlayerHealth>();
        player.Add<run::CMovement>();
    }

    /// The run's panel of three buttons, filled from the deck.
    CSkillButtons& Panel(std::array<int, 3> deck) {
        auto& manager = skills::CSkillManager::Instance(world);
        // Set after the start-up's own repair, so the buttons may hold skills the player does not
        // own.
        manager.deck = deck;
        manager.bIsLoadDeck = true;
        engine::Object& canvas = world.CreateObject("Canvas_UI");
        // Inactive until the slots are complete, so the panel finds its three buttons when it is
        // switched on.
        engine::Object& panelObject = world.CreateInactive("Skills", &canvas);
        for (int i = 0; i < 3; ++i) {
            engine::Object& slot = world.CreateObject("Slot", &panelObject);
            engine::Object& button = world.CreateObject("SkillButton", &slot);
            button.Add<engine::UiImage>();
            button.Add<engine::Button>();
            world.CreateObject("CostText", &button).Add<engine::Label>();
            button.Add<skills::CSkillButton>();
        }
        auto& panel = panelObject.Add<CSkillButtons>();
        panelObject.SetActive(true);
        Frames(2);
        return panel;
    }

    /// The popup's parts under the names the shipped template gives them.
    void WriteOfferPopup() {
        // Each slot's text begins with a comma because the slots are appended after the last fixed
        // child, the re-draw button.
        std::string slots;
        for (int k = 1; k <= 3; ++k) {
            // Icon and outline hang below Pulse, the object whose scale the popup animates, so
            // both grow and shrink together.
            slots +=
                R"(, { "name": "SkillSlot)" + std::to_string(k) + R"(", "components": [ { "type": "RectTransform" },
                { "type": "Image" }, { "type": "Button" } ], "children": [ { "name": "Pulse",
                "components": [ { "type": "RectTransform" } ], "children": [
                { "name": "Icon", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
                { "name": "Outline", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] } ] })";
        }
        const auto label = [](const char* name) {
            return std::string(R"({ "name": ")") + name +
                   R"(", "components": [ { "type": "RectTransform" }, { "type": "Label" } ] })";
        };
        const auto button = [&label](const char* name) {
            return std::string(R"({ "name": ")") + name +
                   R"(", "components": [ { "type": "RectTransform" }, { "type": "Image" }, { "type": "Button" } ],
                   "children": [ )" +
                   label("Caption") + " ] }";
        };
        // The component refers to its parts by path, so the names here must match the children
        // below exactly. In both icon lists entry 0 is the offer itself and entries 1 to 3 are the
        // buttons, which puts button `i` at `i + 1`.
        WriteAsset("Prefabs/Popup/SkillChangePopup.json",
                   R"({ "components": [ { "type": "RectTransform" }, { "type": "CSkillChangePopup",
              "skillIcons": [ "Offer/Icon", "SkillSlot1/Pulse/Icon", "SkillSlot2/Pulse/Icon", "SkillSlot3/Pulse/Icon" ],
              "skillOutline": [ "Offer/Outline", "SkillSlot1/Pulse/Outline", "SkillSlot2/Pulse/Outline",
                                "SkillSlot3/Pulse/Outline" ],
              "rerollButton": "Reroll", "exitButton": "Keep", "titleText": "Title", "skillNameText": "Name",
              "selectText": "Notice", "exitText": "Keep/Caption", "rerollText": "Reroll/Caption" } ],
            "children": [ { "name": "Offer", "components": [ { "type": "RectTransform" } ], "children": [
                { "name": "Icon", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
                { "name": "Outline", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] }, )" +
                       label("Title") + ", " + label("Name") + ", " + label("Notice") + ", " + button("Keep") + ", " +
                       button("Reroll") + slots + " ] }");
    }

    // A pointer does not mean that the popup is still up: with nothing to offer it has closed
    // again by the time this returns. Shown tells the two apart.
    CSkillChangePopup* Open() {
        engine::Object* popup = Popups().OpenPopup(KDefine::POPUP_SKILLCHANGE);
        return popup != nullptr ? popup->Get<CSkillChangePopup>() : nullptr;
    }
    bool Shown() { return Popups().GetPopupActive(KDefine::POPUP_SKILLCHANGE); }
    bool RerollShown(CSkillChangePopup& offer) { return offer.rerollButton.Get()->GetObject().ActiveSelf(); }
    // No counter yet means that no change was counted, so it reads as 0.
    int Changes() {
        const int* count = core::CGameManager::Instance(world).allDataLoad->dailyQuestLoad.Counter("CHANGE_SKILL");
        return count != nullptr ? *count : 0;
    }
    // Codes with their level, where GetEquipedSkill gives bare ids. Only these show at which level
    // a skill sits on its button.
    std::vector<int> Codes(CSkillButtons& panel) {
        std::vector<int> codes;
        for (const auto& button : panel.buttons) {
            codes.push_back(button.Get()->skillcode);
        }
        return codes;
    }
    /// Play has stood still while the popup was up and runs again now that it is gone.
    void ExpectPlayRunsAgain() {
        // The request to stop must be gone at once, while the time scale is checked only after a
        // frame has run.
        EXPECT_TRUE(Popups().stopQueue.empty());
        Frames(1);
        EXPECT_EQ(Scale(), 1.0f);
    }

    FakeAds ads;
};

TEST_F(SkillOffer, TakingPutsTheOfferOnTheChosenButtonAtLevelOneForThisRunOnly) {
    // The owned levels, 2 for skill 110 and 4 for 210, are there to tell a skill taken from the
    // offer apart from one filled at its owned level.
    Start({{100, ""}, {110, "Fire"}, {120, "Ice"}, {210, "Meteor"}, {200, ""}}, {{110, 2}, {120, 1}, {210, 4}});
    CSkillButtons& panel = Panel({110, 120, 0});
    CSkillChangePopup* offer = Open();
    ASSERT_NE(offer, nullptr);
    Frames(1);
    EXPECT_EQ(Scale(), 0.0f) << "play stands still";
    EXPECT_EQ(offer->equipedSkills, (std::vector<int>{110, 120, 0}));
    // 100 and 200 are placeholders, and 110 and 120 are on the buttons. A draw of grade 4, say,
    // looks through 4, 5, 4 and 3 before it reaches 2, so each draw ends at 210.
    EXPECT_EQ(offer->skillId, 210) << "the one real skill off the buttons, whatever grade was drawn";
    EXPECT_EQ(offer->skillNameText.Get()->Text(), core::Function::GetColorToRare(2) + "Skill210</color>");
    EXPECT_EQ(offer->titleText.Get()->Text(), "New Skill");
    // Entry 3 is the third button, which holds 0 in this deck.
    EXPECT_FALSE(offer->skillIcons[3].Get()->GetObject().ActiveSelf()) << "the empty button shows no skill";
    EXPECT_TRUE(offer->skillIcons[1].Get()->GetObject().ActiveSelf());

    // The buttons beckon while play stands still.
    engine::Object& pulse = *offer->skillIcons[1].Get()->GetObject().Parent();
    EXPECT_NEAR(pulse.LocalScale().x, CSkillChangePopup::kPulseFrom, 0.01f);
    // The time scale is 0 during these frames, so the pulse only grows if it runs on unscaled
    // time.
    Frames(45);
    EXPECT_GT(pulse.LocalScale().x, CSkillChangePopup::kPulseFrom + 0.02f);

    // The argument is the button's index from 0. 210 goes there as 2101, at level 1, and neither
    // the other buttons nor the saved deck change.
    offer->Change(0);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Codes(panel), (std::vector<int>{2101, 1201, 0})) << "level 1, though the player owns level 4";
    EXPECT_EQ(panel.GetEquipedSkill(), (std::vector<int>{210, 120, 0}));
    EXPECT_EQ(skills::CSkillManager::Instance(world).deck, (std::array<int, 3>{110, 120, 0})) << "the deck is kept";
    EXPECT_EQ(Changes(), 1);
    ExpectPlayRunsAgain();
    // The popup object outlives its closing, so a press can still arrive. It must neither replace
    // a second skill nor count again.
    offer->Change(1);  // A late second press on a closed popup.
    EXPECT_EQ(Changes(), 1);
    EXPECT_EQ(Codes(panel), (std::vector<int>{2101, 1201, 0}));

    // A resumed run fills its buttons at the owned level.
    const std::vector<int> stored = panel.GetEquipedSkill();
    // Passing the ids back in is how a run is resumed. Ids carry no level, so 210 now comes back
    // as 2104 from the owned level 4.
    panel.SetEquipedSkills(&stored);
    EXPECT_EQ(Codes(panel), (std::vector<int>{2104, 1201, 0}));
}

TEST_F(SkillOffer, DecliningLeavesTheButtonsAndCountsNothing) {
    Start({{110, "Fire"}, {120, "Ice"}, {210, "Meteor"}});
    CSkillButtons& panel = Panel({110, 0, 120});
    CSkillChangePopup* offer = Open();
    ASSERT_NE(offer, nullptr);
    Frames(1);
    // Leaving by the exit button must not move the daily quest counter, which only a taken skill
    // raises.
    offer->Exit();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(panel.GetEquipedSkill(), (std::vector<int>{110, 0, 120}));
    EXPECT_EQ(Changes(), 0);
    ExpectPlayRunsAgain();
}

TEST_F(SkillOffer, EveryWayOfClosingGivesPlayBackOnce) {
    Start({{110, "Fire"}, {120, "Ice"}, {130, "Rock"}, {210, "Meteor"}});
    Panel({110, 120, 0});
    // Two ways go through the popup's own methods. The third closes it from outside through the
    // popup manager, so giving play back cannot depend on Change or Exit having run.
    const std::map<std::string, std::function<void(CSkillChangePopup&)>> closers = {
        {"taken", [](CSkillChangePopup& offer) { offer.Change(2); }},
        {"declined", [](CSkillChangePopup& offer) { offer.Exit(); }},
        {"the run ends", [this](CSkillChangePopup&) { Popups().ExitPopup(KDefine::POPUP_SKILLCHANGE); }},
    };
    for (const auto& [how, close] : closers) {
        // Another pausing popup stays up underneath: only the offer's own request may go.
        Popups().OpenPopup(KDefine::POPUP_GAMEQUIT);
        CSkillChangePopup* offer = Open();
        ASSERT_NE(offer, nullptr);
        Frames(1);
        // One request comes from the quit popup and one from the offer. Closing the offer must
        // take away exactly its own, leaving one.
        EXPECT_EQ(Popups().stopQueue.size(), 2u) << how;
        close(*offer);
        EXPECT_FALSE(Shown()) << how;
        EXPECT_EQ(Popups().stopQueue.size(), 1u) << how;
        Popups().ExitPopup(KDefine::POPUP_GAMEQUIT);
        ExpectPlayRunsAgain();
        // Taking the offer has filled the third button, so the buttons are filled from the deck
        // again and every round starts from the same state.
        skills::CSkillManager::Instance(world).deck = {110, 120, 0};
        core::CGameManager::Instance(world).skillButtons.Get()->SetEquipedSkills();
    }
}

TEST_F(SkillOffer, WithNothingLeftToOfferThePopupClosesAtOnce) {
    // Every real skill is on a button, and the other two rows are placeholders, so the search
    // finds nothing in any grade.
    Start({{100, ""}, {110, "Fire"}, {120, "Ice"}, {210, "Meteor"}, {300, ""}});
    CSkillButtons& panel = Panel({110, 120, 210});
    CSkillChangePopup* offer = Open();
    // The popup does come back from opening, but it has already closed itself, with a skill id of
    // 0.
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(offer->skillId, 0);
    EXPECT_EQ(panel.GetEquipedSkill(), (std::vector<int>{110, 120, 210}));
    ExpectPlayRunsAgain();
    // A few more frames make sure that no late step of the opening stops play after the popup has
    // gone.
    Frames(5);
    EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(SkillOffer, OneRedrawAfterAVideoNeverOffersTheSameSkillAgain) {
    // Off the buttons there are two real skills, both of grade 2. The first offer may be either,
    // and a re-draw that leaves out the one on show can only give the other.
    Start({{110, "Fire"}, {120, "Ice"}, {210, "Meteor"}, {220, "Frost"}});
    Panel({110, 120, 0});
    ads.ready.insert("SkillChange");
    CSkillChangePopup* offer = Open();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(RerollShown(*offer));
    const int first = offer->skillId;
    ASSERT_TRUE(first == 210 || first == 220);
    offer->AdButton();
    // The button goes at the press, not when the video ends, so a second press cannot start
    // another video meanwhile.
    EXPECT_FALSE(RerollShown(*offer)) << "once an opening";
    EXPECT_EQ(ads.shown, (std::vector<std::string>{"SkillChange"}));
    EXPECT_EQ(offer->skillId, first) << "nothing until the video is watched";
    // The new offer is drawn inside the callback that reports the finished video.
    ads.Finish(services::AdOutcome::Completed);
    EXPECT_EQ(offer->skillId, first == 210 ? 220 : 210);
    // The handler is called directly although the button is hidden, so it must refuse by itself;
    // no second video is shown.
    offer->AdButton();
    EXPECT_EQ(ads.shown.size(), 1u);
    offer->Exit();
    ExpectPlayRunsAgain();

    // The next opening has its re-draw again; a video that ends after the popup closed offers nothing.
    offer = Open();
    ASSERT_TRUE(RerollShown(*offer));
    offer->AdButton();
    // The popup closes with the video still running, so the callback arrives at a closed popup. It
    // must not open it again or stop play.
    offer->Exit();
    ads.Finish(services::AdOutcome::Completed);
    EXPECT_FALSE(Shown());
    ExpectPlayRunsAgain();

    // Without a video there is no re-draw to offer.
    ads.ready.clear();
    offer = Open();
    EXPECT_FALSE(RerollShown(*offer));
    offer->Exit();
}

TEST_F(SkillOffer, AVideoGoneByThePressKeepsTheOfferAndTheButtonIsGone) {
    Start({{110, "Fire"}, {210, "Meteor"}, {220, "Frost"}});
    Panel({110, 0, 0});
    ads.ready.insert("SkillChange");
    CSkillChangePopup* offer = Open();
    ASSERT_TRUE(RerollShown(*offer));
    const int first = offer->skillId;
    // The video was there at the opening, which is why the button is shown, and is gone by the
    // time of the press. The press is spent all the same: a toast appears, the offer stays and the
    // button does not come back.
    ads.ready.clear();
    offer->AdButton();
    EXPECT_TRUE(ads.shown.empty());
    EXPECT_TRUE(Popups().GetPopupActive(KDefine::POPUP_INFOTEXT)) << "the \"No Ads\" toast";
    EXPECT_EQ(offer->skillId, first);
    EXPECT_FALSE(RerollShown(*offer));
}

TEST_F(SkillOffer, OwnersOfTheNoAdsPackRedrawAtOnceEvenWithoutAVideo) {
    Start({{110, "Fire"}, {210, "Meteor"}, {220, "Frost"}});
    Panel({110, 0, 0});
    // The purchase must be in place before the popup opens, as the button's visibility is decided
    // there. No placement is ready in this test.
    playerdata::CPlayerResourceManager::Instance(world).purchaseDict["NO_AD_PACK"] = {0.0};
    CSkillChangePopup* offer = Open();
    ASSERT_TRUE(RerollShown(*offer)) << "a free re-draw needs no video";
    const int first = offer->skillId;
    offer->AdButton();
    EXPECT_TRUE(ads.shown.empty());
    // No video is shown, so there is no callback to wait for: the other skill is on offer as soon
    // as the press returns. The one re-draw is used up by it.
    EXPECT_NE(offer->skillId, first);
    EXPECT_FALSE(RerollShown(*offer));
}

TEST_F(SkillOffer, WithNoOtherSkillToDrawThereIsNoRedrawAndTheOfferStays) {
    Start({{100, ""}, {110, "Fire"}, {120, "Ice"}});
    // The two empty buttons make the lowest grade 0, so a grade from 2 to 5 is drawn. None of them
    // has a skill, and the search comes down to grade 1, where 110 is the only real skill off the
    // buttons.
    Panel({120, 0, 0});
    ads.ready.insert("SkillChange");
    CSkillChangePopup* offer = Open();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->skillId, 110);
    EXPECT_FALSE(RerollShown(*offer)) << "a video would buy nothing new";
    // Called directly, past the hidden button. An opening that finds nothing closes the popup, but
    // a re-draw that finds nothing must leave the current offer standing.
    offer->Reroll();
    EXPECT_TRUE(Shown()) << "the offer is not lost";
    EXPECT_EQ(offer->skillId, 110);
}

TEST_F(SkillOffer, ATopGradeOfferHasNoRedraw) {
    Start({{510, "Justice"}, {520, "Storm"}, {530, "Quake"}, {540, "Judgement"}});
    // All buttons hold grade 5, so only grade 5 can be drawn, and 540 is the one skill not on a
    // button. With it on show, nothing else is left to draw even though a video is ready.
    Panel({510, 520, 530});
    ads.ready.insert("SkillChange");
    CSkillChangePopup* offer = Open();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->skillId, 540);
    EXPECT_FALSE(RerollShown(*offer));
}

}  // namespace
