/*
 * Feeds cloud entries straight into the loader and checks what lands in the skill manager, the
 * equip manager and the two save files. An entry is one JSON object with an equipment list and a
 * skill dictionary, and either may be absent. The tests cover which part falls back to what, when
 * the load flags are raised, and that the exported text can be read back into the same state.
 */
#include "playerdata/equip_and_skill_load.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../equipment/equip_fixture.h"
#include "skills/skill_manager.h"

using playerdata::CEquipAndSkillLoad;

namespace {

// Keeps the loader together with a game that knows two skills, 101 and 110. No cloud is involved:
// Restore() plays the part of a finished cloud read.
class EquipAndSkillLoad : public testing_game::EquipFixture {
protected:
    void SetUp() override {
        // Written before StartEquipment() so that the table exists by the time the game runs.
        WriteAsset("CSV/SkillData.csv", "ID_NUM,FX_PATH\n101,A\n110,B\n");
        StartEquipment();
        loader.emplace(world, "user1/Equip.es3", "user1/Skills.es3");
        // The state to compare against: a test that expects the skills to be left alone looks for
        // {110: 4}.
        skills::CSkillManager::Instance(world).havingDictionary = {{110, 4}};
    }
    // Hands over the text as raw bytes with an Ok status. The call is direct, so the results can
    // be checked without running a frame.
    void Restore(const std::string& text) {
        loader->CloudEquipAndSkillLoadEnd(services::Status::Ok(), std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    equipment::CEquipManager& Equip() { return equipment::CEquipManager::Instance(world); }
    skills::CSkillManager& Skills() { return skills::CSkillManager::Instance(world); }
    engine::SaveFile File(const char* name) { return core::Game::Of(world).UserFile(name); }

    // Optional because the loader can be built only once SetUp() has started the game.
    std::optional<CEquipAndSkillLoad> loader;
};

const std::vector<int> kStartingItems = {-110000100, 111000100};

TEST_F(EquipAndSkillLoad, ZeroBytesGiveTheStartingItemsAndKeepTheSkills) {
    // An item outside the starting set, to show that the list is replaced and not added to.
    Equip().ownedIdList = {220000100};
    Restore("");
    EXPECT_TRUE(Skills().bIsLoadHaveSkill);
    EXPECT_EQ(Skills().havingDictionary, (std::map<int, int>{{110, 4}}));
    EXPECT_TRUE(Equip().bIsLoadEnd);
    EXPECT_EQ(Equip().ownedIdList, kStartingItems);
    EXPECT_EQ(File("Equip.es3").GetOr("EquipList", std::vector<int>{}), kStartingItems);
}

TEST_F(EquipAndSkillLoad, OnlySkillsRestoreTheSkillsAndGiveTheStartingItems) {
    // JSON member names are text, so "101" has to come back as the number 101. The result replaces
    // the seeded {110: 4} instead of merging with it.
    Restore(R"({"HavingDictionary":{"101":2}})");
    EXPECT_EQ(Skills().havingDictionary, (std::map<int, int>{{101, 2}}));
    EXPECT_TRUE(Skills().bIsLoadHaveSkill);
    EXPECT_EQ(File("Skills.es3").GetOr("HavingDictionary", std::map<int, int>{}), (std::map<int, int>{{101, 2}}));
    EXPECT_EQ(Equip().ownedIdList, kStartingItems);
    EXPECT_TRUE(Equip().bIsLoadEnd);
}

TEST_F(EquipAndSkillLoad, OnlyEquipmentRestoresTheListUnchanged) {
    // Even a value the catalogue no longer knows is kept: it is skipped when worn, never lost.
    Restore(R"({"EquipList":[-120000101,799000100]})");
    EXPECT_EQ(Equip().ownedIdList, (std::vector<int>{-120000101, 799000100}));
    EXPECT_EQ(File("Equip.es3").GetOr("EquipList", std::vector<int>{}), Equip().ownedIdList);
    EXPECT_EQ(Skills().havingDictionary, (std::map<int, int>{{110, 4}}));
    EXPECT_TRUE(Skills().bIsLoadHaveSkill);
    EXPECT_TRUE(Equip().bIsLoadEnd);
}

// Two kinds of failure: a request that failed, and valid JSON that is an array rather than an
// object. Neither may raise a load flag, which the empty entry above does.
TEST_F(EquipAndSkillLoad, AFailedOrUnreadableEntryLoadsNothing) {
    loader->CloudEquipAndSkillLoadEnd(services::Status::Failed("offline"), {});
    Restore("[1,2,3]");
    EXPECT_FALSE(Skills().bIsLoadHaveSkill);
    EXPECT_FALSE(Equip().bIsLoadEnd);
}

TEST_F(EquipAndSkillLoad, TheExportHoldsWhatTheFilesHold) {
    // With neither file written the export is an empty object, not empty text.
    EXPECT_EQ(loader->GetES3ToFBDict(), "{}");
    EXPECT_FALSE(loader->IsLoadCloud());
    File("Equip.es3").Set("EquipList", kStartingItems);
    // One file is not enough; the answer turns true once both the equipment and the skills are
    // stored.
    EXPECT_FALSE(loader->IsLoadCloud());
    File("Skills.es3").Set("HavingDictionary", std::map<int, int>{{110, 4}, {120, 1}});
    EXPECT_TRUE(loader->IsLoadCloud());
    EXPECT_EQ(loader->GetES3ToFBDict(), R"({"EquipList":[-110000100,111000100],"HavingDictionary":{"110":4,"120":1}})");
    // The export restores to the same state.
    const std::string exported = loader->GetES3ToFBDict();
    Restore(exported);
    EXPECT_EQ(loader->GetES3ToFBDict(), exported);

    // No value means the node is absent: the user is not in the data, yet the check counts as
    // done. The two flags keep "not asked yet" apart from "asked and not found".
    loader->LoadFirstUser(std::nullopt);
    EXPECT_FALSE(loader->bIsInData);
    EXPECT_TRUE(loader->bIsFirstUserCheck);
    loader->LoadFirstUser(std::string("true"));
    EXPECT_TRUE(loader->bIsInData);
}

}  // namespace
