// The nickname popup: what a name may hold, one request per confirmation, and asking again after a request
// that made no name.

#include <gtest/gtest.h>

#include "../playerdata/online_fakes.h"
#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/label.h"
#include "engine/ui/register.h"
#include "engine/ui/text_field.h"
#include "lobby/create_name_popup.h"
#include "playerdata/equip_and_skill_load.h"

using core::KDefine;
using lobby::CheckName;
using lobby::ENameProblem;
using lobby::NameByteCount;

namespace {

// Each row checks the width and the verdict separately, so a name refused for its symbols still
// has a defined count. ASCII characters weigh 1 and Hangul syllables 2: three letters and six
// syllables give 3 + 12 = 15.
TEST(NicknameRules, LengthCountsHangulTwiceAndOnlyLettersDigitsAndHangulPass) {
    struct Case {
        const char* name;
        int bytes;
        ENameProblem problem;
    };
    // The rows sit on both sides of the limit: eight syllables make 16 and pass, nine make 18 and
    // fail. Characters that may not be used are still counted, such as six Thai code points for
    // 12.
    const Case cases[] = {
        {"abcdefghijklmnop", 16, ENameProblem::None},
        {"abcdefghijklmnopq", 17, ENameProblem::Length},
        {"Zz09", 4, ENameProblem::None},
        {"가나다라마바사힣", 16, ENameProblem::None},
        {"가나다라마바사아자", 18, ENameProblem::Length},
        {"abc가나다라마바", 15, ENameProblem::None},
        {"ab cd", 5, ENameProblem::Symbol},
        {"ab#1", 4, ENameProblem::Symbol},
        {"abcdefghij klmnopqr", 19, ENameProblem::Symbol},  // too long as well: the symbol message wins
        {"ㄱㄴ", 4, ENameProblem::Symbol},                  // loose jamo, not syllables
        {"é", 1, ENameProblem::Symbol},
        {"สวัสดี", 12, ENameProblem::Symbol},
        {"a😀", 5, ENameProblem::Symbol},  // beyond the first plane: two units of 2
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameByteCount(c.name), c.bytes) << c.name;
        // The limit is an argument and is inclusive: 16 of 16 is accepted, 17 is not.
        EXPECT_EQ(CheckName(c.name, 16), c.problem) << c.name;
    }
    EXPECT_STREQ(lobby::NameProblemKey(ENameProblem::Symbol), "NICKNAME_ERROR_SYMBOL");
    EXPECT_STREQ(lobby::NameProblemKey(ENameProblem::Length), "NICKNAME_ERROR_LENGTH");
}

// Opens the popup over a faked online database and a real save file, so a test can follow one
// confirmation from the text field through the name request to the stored nickname.
class CreateName : public testing_online::OnlineGame {
protected:
    void SetUp() override {
        // The component types come first because the prefabs written below refer to TextField and
        // Label by name.
        engine::RegisterUiComponents(registry);
        world.Install<engine::TweenSystem>(world);
        // Every cell differs from the others, so the toast's text alone tells which key was looked
        // up and that the _EN column was used.
        WriteAsset("CSV/LocalizeTable.csv",
                   "KEY,_KO,_EN,_TH\nNICKNAME_ERROR_SYMBOL,ks,symbols,ts\nNICKNAME_ERROR_LENGTH,kl,length,tl\n"
                   "NICKNAME_ERROR_FAILED,kf,failed,tf\n");
        WriteAsset("Prefabs/Popup/CreateNamePopup.json", R"({ "components": [
            { "type": "RectTransform" }, { "type": "CCreateNamePopup", "inputField": "Field" } ],
          "children": [ { "name": "Field", "components": [ { "type": "RectTransform" }, { "type": "TextField" } ] } ] })");
        WriteAsset("Prefabs/Popup/InfoTextPopup.json", R"({ "components": [
            { "type": "RectTransform" }, { "type": "CInfoTextPopup", "infoText": "Text" } ],
          "children": [ { "name": "Text", "components": [ { "type": "RectTransform" }, { "type": "Label" } ] } ] })");
        // The node holds a JSON string, quotes included. A granted name moves it from "0" to "1",
        // so a node still at "0" shows that no name was handed out.
        db.nodes["/SharpName"] = "\"0\"";
        Start();
        core::Game::Of(world).SetUserId("u1");
        auto& game = core::CGameManager::Instance(world);
        game.localizeString = "_EN";
        // This is the same GameInfo.es3 that the tests read back to see the stored nickname.
        game.idLoad = std::make_unique<playerdata::CIDLoad>(File("GameInfo.es3").Path());
        // The start-up's data load settles first: a new account's would clear the local files.
        Run(30);
        // The pointer is kept for the whole test and read even after the popup has closed. That
        // relies on closing only hiding the popup, not destroying it.
        popup = Popups().OpenPopup(KDefine::POPUP_CREATENAME)->Get<lobby::CCreateNamePopup>();
        Run(1);
    }
    core::CPopupManager& Popups() { return core::CPopupManager::Instance(world); }
    // SetText replaces whatever the field held, so one confirmation leaves nothing behind for the
    // next.
    void Confirm(const std::string& name) {
        popup->inputField->SetText(name);
        popup->OnClickYesButton();
    }
    bool Shown() { return Popups().GetPopupActive(KDefine::POPUP_CREATENAME); }
    // Gives an empty string when there is no toast object yet. It reads only the label and does
    // not tell whether the toast is still showing.
    std::string Toast() {
        engine::Object* toast = Popups().GetPopup(KDefine::POPUP_INFOTEXT);
        return toast != nullptr ? toast->Find("Text")->Get<engine::Label>()->Text() : "";
    }

    lobby::CCreateNamePopup* popup = nullptr;
};

TEST_F(CreateName, ARejectedNameKeepsThePopupOpenAndSaysWhy) {
    Confirm("ab cd");
    Run(2);
    EXPECT_EQ(Toast(), "symbols");
    Confirm("abcdefghijklmnopq");
    Run(2);
    EXPECT_EQ(Toast(), "length");
    // An empty name asks for nothing and leaves the popup open. Only the state is checked here,
    // not a message.
    Confirm("");
    Run(2);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(popup->inputField->Text(), "");
    EXPECT_FALSE(popup->bIsCreate);
    // One check at the end covers all three confirmations, since any granted request would have
    // moved the node.
    EXPECT_EQ(db.nodes["/SharpName"], "\"0\"") << "no name was asked for";
}

TEST_F(CreateName, ConfirmingTwiceAsksOnceAndThePopupClosesWithTheNickname) {
    // The last syllable is still being composed when the player confirms: it belongs to the name.
    engine::TextField& field = *popup->inputField;
    field.BeginEdit();
    field.TypeText("가나다ab");
    // "c" is still a composition, not committed text. The press itself has to commit it, or the
    // stored name would end in "ab".
    field.Compose("c", 1);
    popup->OnClickYesButton();
    // No frame runs between the presses, so the second arrives while the first request is still
    // open and bIsCreate has to turn it away.
    popup->OnClickYesButton();
    EXPECT_TRUE(popup->bIsCreate);
    Run(5);
    EXPECT_EQ(db.nodes["/SharpName"], "\"1\"");
    // The suffix is added to the typed name. The retry test below ends with the same one for a
    // different name, its node also starting at "0".
    EXPECT_EQ(File("GameInfo.es3").GetOr("Name", ""), "가나다abc#59P01");
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(popup->bIsCreate) << "hiding returns the popup to typing";
}

TEST_F(CreateName, ARequestThatMakesNoNameCanBeMadeAgain) {
    // The fake database now fails requests on this path until the set is cleared.
    db.failing.insert("/SharpName");
    Confirm("hero");
    Run(5);
    EXPECT_TRUE(Shown());
    // The flag must drop again after a failure. If it stayed set, the guard against double presses
    // would also swallow the retry.
    EXPECT_FALSE(popup->bIsCreate);
    EXPECT_EQ(Toast(), "failed");
    db.failing.clear();
    // The button is pressed without typing again, so this also shows that the field kept "hero"
    // through the failure.
    popup->OnClickYesButton();
    Run(5);
    EXPECT_EQ(File("GameInfo.es3").GetOr("Name", ""), "hero#59P01");
    EXPECT_FALSE(Shown());
}

}  // namespace
