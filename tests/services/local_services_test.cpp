/*
 * Tests the services side by side, through the bundle the game receives and the control that
 * steers them: when completions arrive, how failing and stalled services behave, which accounts
 * survive a restart, how ads close, and how a damaged file is met. A request leaves its answer in
 * a local variable captured by reference; the test then runs frames with RunUntil, or makes a
 * single pass with Finish, and looks at the variable. The mode set through the control decides
 * whether a service answers, fails or holds its requests.
 */
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "fixture.h"
#include "services/local/local_ads.h"
#include "services/local/local_device.h"
#include "services/local/local_services.h"

namespace services::local::testing {
namespace {

class LocalServicesTest : public ServicesTest {
protected:
    // Signs in with the platform first, because the token is empty until the platform has granted,
    // and then trades the token for the account's user id. Gives an empty id when no answer comes.
    static std::string SignInWithPlatform(LocalServices& local) {
        Services services = local.Bundle();
        std::optional<bool> granted;
        services.account->PlatformSignIn([&](bool ok) { granted = ok; });
        EXPECT_TRUE(RunUntil({&local}, [&] { return granted.has_value(); }));
        std::optional<std::string> userId;
        services.account->SignInWithToken(services.account->PlatformIdToken(), [&](Status status, std::string id) {
            EXPECT_TRUE(status.ok()) << status.message;
            userId = id;
        });
        EXPECT_TRUE(RunUntil({&local}, [&] { return userId.has_value(); }));
        return userId.value_or("");
    }
    // On a device that already has a guest this returns the same id again, so tests can call it to
    // ask who the guest is.
    static std::string SignInAsGuest(LocalServices& local) {
        std::optional<std::string> userId;
        local.Bundle().account->SignInAnonymously([&](Status status, std::string id) {
            EXPECT_TRUE(status.ok()) << status.message;
            userId = id;
        });
        EXPECT_TRUE(RunUntil({&local}, [&] { return userId.has_value(); }));
        return userId.value_or("");
    }
};

TEST_F(LocalServicesTest, CompletionsArriveInALaterFrameInRequestOrderAcrossServices) {
    auto local = OpenServices();
    Services services = local->Bundle();
    std::vector<std::string> journal;
    services.database->Set({"Ver"}, "\"1.0.9\"", [&](Status) { journal.push_back("set"); });
    services.account->CheckAvailability([&](bool) { journal.push_back("available"); });
    services.database->Get({"Ver"}, [&](NodeValue value) { journal.push_back("get " + value.json); });
    services.account->PlatformSignIn([&](bool) { journal.push_back("platform"); });
    services.savedGames->Open("Resources", ConflictRule::LastKnownGood, [&](Status, SavedGame) {
        journal.push_back("open");
        // Asked from inside a completion, the answer waits for a later frame too.
        services.database->Get({"SharpName"}, [&](NodeValue) { journal.push_back("nested"); });
    });
    services.ads->Show("Energy", [&](AdOutcome) { journal.push_back("ad"); });
    // An ad ends only by being skipped or by its time being advanced. Without this line it would
    // still be showing and its outcome would be missing from the six below.
    local->AdScreen().Skip();
    EXPECT_TRUE(journal.empty());
    local->Control().Settle();
    EXPECT_TRUE(journal.empty()) << "nothing runs until the frame runs what arrived";

    // RunArrived returns how many completions it ran. The nested read is asked during this very
    // call and is not among them; it needs the next pass, made by Finish.
    EXPECT_EQ(local->Completions().RunArrived(), 6);
    EXPECT_EQ(journal, (std::vector<std::string>{"set", "available", "get \"1.0.9\"", "platform", "open", "ad"}));
    Finish({local.get()});
    EXPECT_EQ(journal.back(), "nested");
}

TEST_F(LocalServicesTest, AFailingServiceFailsEveryRequestAndAStalledOneWaitsThenGoesOnInOrder) {
    auto local = OpenServices();
    Services services = local->Bundle();
    ServiceControl& control = local->Control();
    std::vector<std::string> journal;
    // One request of each service, which notes whether it succeeded.
    struct Case {
        // The request is wrapped in a function so that the service's mode can be set before it is
        // made.
        Service service;
        std::function<void()> ask;
    };
    auto note = [&](std::string what, bool ok) { journal.push_back(what + (ok ? " ok" : " failed")); };
    const std::vector<Case> cases = {
        {Service::PlatformSignIn, [&] { services.account->PlatformSignIn([&](bool ok) { note("platform", ok); }); }},
        {Service::Account,
         [&] { services.account->SignInAnonymously([&](Status s, std::string) { note("guest", s.ok()); }); }},
        {Service::Database,
         [&] { services.database->Get({"SharpName"}, [&](NodeValue v) { note("get", v.present); }); }},
        {Service::SavedGames,
         [&] {
             services.savedGames->Open("Resources", ConflictRule::LastKnownGood,
                                       [&](Status s, SavedGame) { note("open", s.ok()); });
         }},
        {Service::Ads,
         [&] {
             // The ad is run for its full length, so an ad that did open would end as completed
             // and the test would notice.
             services.ads->Show("Energy", [&](AdOutcome o) { note("ad", o == AdOutcome::Completed); });
             local->AdScreen().Advance(LocalAds::kLengthSeconds);
         }},
    };
    // Only one service fails at a time and it is set back to normal afterwards, so each journal
    // line is caused by its own service's mode. SharpName exists from the start, so the read can
    // only come back without a value because it failed.
    for (const auto& c : cases) {
        control.SetMode(c.service, Mode::Fail);
        c.ask();
        Finish({local.get()});
        control.SetMode(c.service, Mode::Normal);
    }
    EXPECT_EQ(journal,
              (std::vector<std::string>{"platform failed", "guest failed", "get failed", "open failed", "ad failed"}));

    journal.clear();
    control.SetMode(Service::Database, Mode::Stall);
    services.database->Get({"SharpName"}, [&](NodeValue v) { note("get", v.present); });
    services.database->Set({"Ver"}, "\"2\"", [&](Status s) { note("set", s.ok()); });
    services.account->CheckAvailability([&](bool ok) { note("available", ok); });
    // The account request was made last yet answers first: a stall holds back its own service and
    // not the others.
    ASSERT_TRUE(RunUntil({local.get()}, [&] { return !journal.empty(); }));
    // The pause gives the two held database requests a chance to slip through before the journal
    // is compared.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Finish({local.get()});
    EXPECT_EQ(journal, (std::vector<std::string>{"available ok"}));
    // The control can still read during the stall, and shows that the write itself is held, not
    // just its completion.
    EXPECT_FALSE(control.ReadNode({"Ver"}).present) << "a stalled write is not done yet";
    control.SetMode(Service::Database, Mode::Normal);
    Finish({local.get()});
    EXPECT_EQ(journal, (std::vector<std::string>{"available ok", "get ok", "set ok"}));
}

TEST_F(LocalServicesTest, UserIdsAreRandomPerFolderAndKeptAcrossStarts) {
    std::string first;
    {
        // Leaving this block destroys the services, so the next opening is a real restart on the
        // same folder.
        auto local = OpenServices("device-a", "one");
        EXPECT_FALSE(local->Bundle().account->IsPlatformSignedIn());
        first = SignInWithPlatform(*local);
        EXPECT_EQ(local->Bundle().account->CurrentUser(), first);
    }
    EXPECT_EQ(first.size(), 20u);
    // find_first_not_of returns npos when no other character occurs, so the id is 20 lower-case
    // hexadecimal digits.
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    {
        // Another start, and another phone of the same player, reach the same account.
        auto again = OpenServices("device-a", "one");
        EXPECT_FALSE(again->Bundle().account->IsPlatformSignedIn()) << "every process starts signed out";
        // The signed-in account is remembered on the folder although the platform sign-in is not,
        // so the user is known before anyone signs in again.
        EXPECT_EQ(again->Bundle().account->CurrentUser(), first);
        auto otherPhone = OpenServices("device-b", "one");
        EXPECT_EQ(SignInWithPlatform(*again), first);
        EXPECT_EQ(SignInWithPlatform(*otherPhone), first);
    }
    // The device id is the same as before and only the folder differs, so a different user id
    // shows that it does not follow from the device.
    auto otherFolder = OpenServices("device-a", "two");
    std::string second = SignInWithPlatform(*otherFolder);
    EXPECT_EQ(second.size(), 20u);
    EXPECT_NE(second, first);
}

TEST_F(LocalServicesTest, PlatformSignInCanBeRefusedAndOnlyItsOwnTokenSignsIn) {
    auto local = OpenServices();
    Account& account = *local->Bundle().account;
    EXPECT_TRUE(account.PlatformIdToken().empty());

    local->Control().RefusePlatformSignIn(true);
    std::optional<bool> granted;
    account.PlatformSignIn([&](bool ok) { granted = ok; });
    ASSERT_TRUE(RunUntil({local.get()}, [&] { return granted.has_value(); }));
    // A refusal still completes the request; the callback runs with false.
    EXPECT_FALSE(*granted);
    EXPECT_FALSE(account.IsPlatformSignedIn());

    local->Control().RefusePlatformSignIn(false);
    // Without the reset the wait below would see the old answer and return at once, before the
    // second sign-in was answered.
    granted.reset();
    account.PlatformSignIn([&](bool ok) { granted = ok; });
    ASSERT_TRUE(RunUntil({local.get()}, [&] { return granted.has_value(); }));
    EXPECT_TRUE(*granted);
    EXPECT_TRUE(account.IsPlatformSignedIn());
    EXPECT_GE(account.PlatformIdToken().size(), 32u);

    std::optional<Status> signedIn;
    // The platform is signed in by now and has a token of its own, so the failure is due to the
    // text passed here and not to a missing sign-in.
    account.SignInWithToken("forged", [&](Status status, std::string id) {
        signedIn = status;
        EXPECT_TRUE(id.empty());
    });
    ASSERT_TRUE(RunUntil({local.get()}, [&] { return signedIn.has_value(); }));
    EXPECT_FALSE(signedIn->ok());
    EXPECT_TRUE(account.CurrentUser().empty());
}

TEST_F(LocalServicesTest, AGuestAccountIsKeptForItsDeviceUntilItSignsOut) {
    std::string guest;
    {
        auto local = OpenServices("device-a");
        guest = SignInAsGuest(*local);
        EXPECT_EQ(guest.size(), 20u);
        EXPECT_EQ(SignInAsGuest(*local), guest);
        // Another device on the folder is another guest.
        auto other = OpenServices("device-b");
        EXPECT_NE(SignInAsGuest(*other), guest);
    }
    {
        // After a restart the guest is still the current user, and signing in as a guest again
        // finds the same account.
        auto local = OpenServices("device-a");
        EXPECT_EQ(local->Bundle().account->CurrentUser(), guest);
        EXPECT_EQ(SignInAsGuest(*local), guest);
        local->Bundle().account->SignOut();
        // Signing out takes effect at once, without a frame.
        EXPECT_TRUE(local->Bundle().account->CurrentUser().empty());
    }
    auto local = OpenServices("device-a");
    EXPECT_TRUE(local->Bundle().account->CurrentUser().empty());
    // Signing out lets go of the guest for this device: after the restart there is no current
    // user, and the next guest sign-in makes a new id.
    EXPECT_NE(SignInAsGuest(*local), guest);
}

TEST_F(LocalServicesTest, AnAdCountsDownAndClosesAsCompletedOrSkipped) {
    auto local = OpenServices();
    Ads& ads = *local->Bundle().ads;
    LocalAds& screen = local->AdScreen();
    std::vector<AdOutcome> outcomes;
    auto record = [&](AdOutcome outcome) { outcomes.push_back(outcome); };

    EXPECT_TRUE(ads.IsReady("Revive"));
    ads.Show("Revive", record);
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_EQ(screen.ShowingPlacement(), "Revive");
    EXPECT_DOUBLE_EQ(screen.SecondsLeft(), 3.0);
    // 3.0 less 1.25 is 1.75, and all three are exact in binary, so the second step lands on zero
    // exactly and closes the ad.
    screen.Advance(1.25);
    EXPECT_DOUBLE_EQ(screen.SecondsLeft(), 1.75);
    screen.Advance(1.75);
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_TRUE(outcomes.empty()) << "the outcome arrives in a later frame";
    Finish({local.get()});
    EXPECT_EQ(outcomes, std::vector<AdOutcome>{AdOutcome::Completed});

    ads.Show("Energy", record);
    // With 2.9 of 3.0 seconds watched the ad is still open, and leaving it then counts as skipped,
    // however little was left.
    screen.Advance(2.9);
    screen.Skip();
    EXPECT_FALSE(ads.IsShowing());

    // An ad that is not ready, and the control's forced outcomes, close at once.
    local->Control().SetAdReady("Money", false);
    EXPECT_FALSE(ads.IsReady("Money"));
    // The caller gets an outcome even though no ad opens; it is the second Skipped in the list
    // below.
    ads.Show("Money", record);
    EXPECT_FALSE(ads.IsShowing());
    // The forced outcome is taken by the next ad shown, so this one needs no time advanced.
    local->Control().FinishNextAd(AdOutcome::Completed);
    ads.Show("Energy", record);
    EXPECT_FALSE(ads.IsShowing());
    Finish({local.get()});
    EXPECT_EQ(outcomes, (std::vector<AdOutcome>{AdOutcome::Completed, AdOutcome::Skipped, AdOutcome::Skipped,
                                                AdOutcome::Completed}));
}

TEST_F(LocalServicesTest, TheDeviceStandsForAnAndroidPhoneAndOpensPagesWithoutAShell) {
    // The capture has to exist before the warning about the page address is written, or there
    // would be nothing to find.
    engine::log::Capture log;
    auto local = OpenServices("device-7");
    Device& device = *local->Bundle().device;
    EXPECT_EQ(device.GetPlatform(), Platform::Android);
    // The device id is the one given above; the language and version are those the fixture passes
    // to every opening.
    EXPECT_EQ(device.UniqueId(), "device-7");
    EXPECT_EQ(device.SystemLanguage(), "ko");
    EXPECT_EQ(device.AppVersion(), "1.0.10");
    EXPECT_TRUE(device.IsReachable());
    local->Control().SetReachable(false);
    EXPECT_FALSE(device.IsReachable());
    device.KeepScreenOn(true);
    EXPECT_TRUE(local->DeviceStandIn().ScreenKeptOn());
    int quits = 0;
    local->DeviceStandIn().SetQuitHandler([&] { ++quits; });
    device.Quit();
    EXPECT_EQ(quits, 1);

    EXPECT_FALSE(device.OpenPage(""));
    EXPECT_TRUE(log.Contains("page address is not set", engine::LogLevel::Warning));

    // The address reaches the program as one argument, blanks and shell characters untouched.
    std::filesystem::path page = Folder() / "opened; $(rm -rf x) page";
    // The touch program creates a file named by its argument. Only if the blanks, semicolon and
    // brackets arrive as one untouched argument does a file of exactly this name appear; a shell
    // would have split it.
    local->Control().SetPageOpener("touch");
    EXPECT_TRUE(device.OpenPage(page.string()));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The opener is a program of its own and may still be working when OpenPage returns, so the
    // file is polled for up to five seconds.
    while (!std::filesystem::exists(page) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(std::filesystem::exists(page));
    // A program that cannot be started shows in the return value.
    local->Control().SetPageOpener("no-such-page-opener");
    EXPECT_FALSE(device.OpenPage("https://example.com/"));
}

TEST_F(LocalServicesTest, PushMessagesAndAnalyticsStayInMemory) {
    auto local = OpenServices();
    Services services = local->Bundle();
    std::string token;
    std::vector<std::string> messages;
    services.messaging->Subscribe(
        [&](const std::string& t) { token = t; },
        [&](const PushMessage& m) { messages.push_back(m.from + "|" + m.title + "|" + m.body); });
    local->Control().DeliverMessage({"ops", "Event", "Double gold today"});
    // A delivered message waits for a frame like any other completion.
    EXPECT_TRUE(messages.empty());
    Finish({local.get()});
    EXPECT_FALSE(token.empty());
    EXPECT_EQ(messages, std::vector<std::string>{"ops|Event|Double gold today"});

    engine::log::Capture log;
    // Collection is still off here, so this event is dropped for good and appears in neither list
    // below.
    services.analytics->LogEvent("BeforeSignIn");
    services.analytics->SetCollectionEnabled(true);
    services.analytics->LogEvent("Chapter1Clear");
    // A stall holds the event instead of dropping it: it is missing while the stall lasts and
    // appears after the first one once the service is normal.
    local->Control().SetMode(Service::Analytics, Mode::Stall);
    services.analytics->LogEvent("Chapter2Clear");
    EXPECT_EQ(local->Control().AnalyticsEvents(), std::vector<std::string>{"Chapter1Clear"});
    local->Control().SetMode(Service::Analytics, Mode::Normal);
    EXPECT_EQ(local->Control().AnalyticsEvents(), (std::vector<std::string>{"Chapter1Clear", "Chapter2Clear"}));
    EXPECT_TRUE(log.Contains("Chapter1Clear"));
    // An empty token would be found at the start of any line, so this check relies on the token
    // having arrived above.
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find(token), std::string::npos) << "the push token is never logged";
}

TEST_F(LocalServicesTest, ADamagedFileIsReportedByNameAndLeftAlone) {
    // The fixture's own opening expects success, so this test makes the folder and calls Open
    // itself.
    std::filesystem::create_directories(Folder());
    std::filesystem::path file = Folder() / "services.sqlite";
    const std::string junk(4096, 'x');
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the services open the file.
    std::ofstream(file, std::ios::binary) << junk;
    std::string error;
    auto local = LocalServices::Open({Folder(), "device-a", "en", "1.0.0", {}}, error);
    EXPECT_FALSE(local);
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find("not a database"), std::string::npos) << error;
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep this from being read as the declaration of a function.
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, junk);
}

}  // namespace
}  // namespace services::local::testing
