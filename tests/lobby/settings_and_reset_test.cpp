// The settings popup's volumes and language, and the account reset: what it erases and what it keeps.

#include <gtest/gtest.h>

#include "../playerdata/online_fakes.h"
#include "core/sound_manager.h"
#include "engine/scene/object.h"
#include "engine/ui/slider.h"
#include "equipment/equip_manager.h"
#include "lobby/lobby_setting_popup.h"
#include "lobby/reset_popup.h"
#include "skills/skill_manager.h"

namespace {

// Fixture that signs in as "u1" through the fakes and builds the settings popup by hand, so the
// tests depend on no popup prefab.
class SettingsAndReset : public testing_online::OnlineGame {
protected:
    void SetUp() override {
        // Has to be in the fake database before Start(), because a read answers with the value the
        // node holds at the moment of the call.
        db.nodes["/Users/u1/FirstUser"] = "true";
        // With this set the fake hands out a non-empty id token, and SignInWithToken() then
        // answers "u1".
        account.platformSignedIn = true;
        settings.termsPageKo = "terms-ko";
        settings.termsPage = "terms";
        settings.privacyPageKo = "privacy-ko";
        // Left empty on purpose: it is the unset address in the test of the pages.
        settings.privacyPage = "";
        Start();
        // Sign-in is a chain of queued answers, so it needs several frames. The assertion below
        // stops a test early if the chain did not finish, since File() and the "/Users/u1/" nodes
        // would then belong to nobody.
        Run(10);
        ASSERT_EQ(core::Game::Of(world).UserId(), "u1");
        // Set after the start, so that the tests begin from a known language whatever the start
        // itself chose.
        Game().localizeString = "_EN";
    }
    lobby::CLobbySettingPopup& Settings() {
        // Created inactive so that the slider and panel pointers are in place before the popup
        // first wakes. A test that needs the popup shown activates it itself.
        engine::Object& root = world.CreateInactive("LobbySettingPopup");
        auto& popup = root.Add<lobby::CLobbySettingPopup>();
        popup.effectSlider = &world.CreateObject("Effect", &root).Add<engine::Slider>();
        popup.bgmSlider = &world.CreateObject("Music", &root).Add<engine::Slider>();
        popup.languagePopup = &world.CreateObject("Languages", &root);
        return popup;
    }
    core::CSoundManager& Sound() { return core::CSoundManager::Instance(world); }
};

TEST_F(SettingsAndReset, AMutedChannelShowsAndSavesAsZeroAndItsSliderSwitchesItBackOn) {
    Sound().SetEffectVolume(0.8f);
    Sound().SetBackgroundVolume(0.6f);
    // The mute is separate from the volume: music stays at 0.6 but is silent, so the slider has to
    // show 0 rather than 0.6. The effect channel, not muted, shows its real 0.8.
    Sound().SetBackgroundMute(true);
    lobby::CLobbySettingPopup& popup = Settings();
    popup.GetObject().SetActive(true);
    Run(2);
    EXPECT_FLOAT_EQ(popup.effectSlider->Value(), 0.8f);
    EXPECT_FLOAT_EQ(popup.bgmSlider->Value(), 0.0f);
    EXPECT_FALSE(popup.languagePopup->ActiveSelf()) << "the language panel starts closed";

    // Hiding the popup is what writes Setting.es3; the two values below are read from the file,
    // not from the sound manager.
    popup.GetObject().SetActive(false);
    EXPECT_FLOAT_EQ(*File("Setting.es3").Get<float>("BGMVolume"), 0.0f);
    EXPECT_FLOAT_EQ(*File("Setting.es3").Get<float>("EffectVolume"), 0.8f);

    popup.bgmSlider->SetValue(0.0f);
    EXPECT_TRUE(Sound().BackgroundMute()) << "a slider at 0 leaves the mute on";
    // A value above 0 both lifts the mute and becomes the new volume, so the old 0.6 does not come
    // back.
    popup.bgmSlider->SetValue(0.4f);
    EXPECT_FALSE(Sound().BackgroundMute());
    EXPECT_FLOAT_EQ(Sound().BackgroundVolume(), 0.4f);
}

TEST_F(SettingsAndReset, TheLanguageInUseOnlyClosesThePanelAndAnotherIsSavedForTheDevice) {
    // The language is kept in a device file, not in the user's folder. It starts equal to the
    // language in use, so SetEnglish() below has nothing to change.
    core::Game::Of(world).DeviceFile("Language.es3").Set("Language", "_EN");
    lobby::CLobbySettingPopup& popup = Settings();
    popup.GetObject().SetActive(true);
    popup.OpenLanguageSettingPopup();
    EXPECT_TRUE(popup.languagePopup->ActiveSelf());
    // Changed behind the popup's back as a marker: 0.3 can reach Setting.es3 only if the popup
    // saves after this point.
    Sound().SetEffectVolume(0.3f);
    popup.SetEnglish();
    EXPECT_FALSE(popup.languagePopup->ActiveSelf());
    // Passes when the key is missing as well as when it holds another value; the first half keeps
    // an empty result from being dereferenced.
    EXPECT_FALSE(File("Setting.es3").Get<float>("EffectVolume") &&
                 *File("Setting.es3").Get<float>("EffectVolume") == 0.3f)
        << "the popup is not shown again, so nothing is saved";

    popup.SetThai();
    EXPECT_EQ(Game().localizeString, "_TH");
    EXPECT_FLOAT_EQ(*File("Setting.es3").Get<float>("EffectVolume"), 0.3f) << "the hide and show save the volumes";
    EXPECT_EQ(*core::Game::Of(world).DeviceFile("Language.es3").Get<std::string>("Language"), "_TH");
    EXPECT_TRUE(popup.GetObject().ActiveSelf()) << "the popup stays open over the rebuilt lobby";
}

TEST_F(SettingsAndReset, ThePagesFollowTheLanguageAndAnUnsetAddressOpensNothing) {
    lobby::CLobbySettingPopup& popup = Settings();
    const struct {
        const char* language;
        std::vector<std::string> opened;
    } cases[] = {{"_KO", {"terms-ko", "privacy-ko"}}, {"_EN", {"terms"}}, {"_TH", {"terms"}}};
    // The fake device records an address even when it is empty. A list of just {"terms"} therefore
    // shows that the unset privacy page never reached the device, not that it was opened and
    // refused.
    for (const auto& c : cases) {
        device.opened.clear();
        Game().localizeString = c.language;
        popup.TermOfService();
        popup.PrivacyPolicy();
        EXPECT_EQ(device.opened, c.opened) << c.language;
    }
}

TEST_F(SettingsAndReset, TheResetErasesTheProgressEverywhereAndKeepsTheSettingsAndTheTerms) {
    // The second round runs with no MailInfo.es3, which the first reset removed, so the reset has
    // to cope with a missing file. Everything else is seeded afresh at the top of the round.
    for (bool withMail : {true, false}) {
        for (const char* name : lobby::kResetFiles) {
            File(name).Set("Kept", 1);
        }
        if (withMail) {
            File("MailInfo.es3").Set("PostNumber", 3);
        }
        File("Setting.es3").Set("EffectVolume", 0.5f);
        File("TOS.es3").Set("TOS", 1);
        // The first six nodes must go and the last three must stay; the two loops after the reset
        // check those groups separately.
        for (const char* node :
             {"Attendance", "Name", "Achieve", "FirstUser", "HavingSkills", "Sk", "Device ID", "Ban", "Mail"}) {
            db.nodes[std::string("/Users/u1/") + node] = "1";
        }
        // Cleared so that the count of 3 below belongs to this round alone.
        cloud.deleted.clear();
        // The managers hold their own copies in memory. Erasing just the files and nodes would
        // leave the old skills and equipment in play, so these are filled too and checked
        // afterwards.
        skills::CSkillManager::Instance(world).havingDictionary = {{110, 1}};
        equipment::CEquipManager& equip = equipment::CEquipManager::Instance(world);
        equip.ownedIdList = {-1010101};
        equip.currentEquipments.weaponEquipment.emplace();

        world.CreateObject("ResetPopup").Add<lobby::CResetPopup>().ClearSetting();
        // Gives the queued answers time to arrive; the fake cloud hands out the entry that
        // Delete() takes through the queue.
        Run(2);

        for (const char* name : lobby::kResetFiles) {
            EXPECT_FALSE(File(name).Exists()) << name;
        }
        EXPECT_FALSE(File("MailInfo.es3").Exists());
        EXPECT_TRUE(File("Setting.es3").Exists());
        EXPECT_TRUE(File("TOS.es3").Exists());
        for (const char* node : {"Attendance", "Name", "Achieve", "FirstUser", "HavingSkills", "Sk"}) {
            EXPECT_EQ(db.nodes.count(std::string("/Users/u1/") + node), 0U) << node;
        }
        for (const char* node : {"Device ID", "Ban", "Mail"}) {
            EXPECT_EQ(db.nodes.count(std::string("/Users/u1/") + node), 1U) << node;
        }
        EXPECT_EQ(cloud.deleted.size(), 3U);
        EXPECT_TRUE(skills::CSkillManager::Instance(world).havingDictionary.empty());
        EXPECT_TRUE(equip.ownedIdList.empty());
        EXPECT_FALSE(equip.currentEquipments.weaponEquipment.has_value()) << "the equipped set goes too";
    }
}

}  // namespace
