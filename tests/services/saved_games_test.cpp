/*
 * Tests saved-game entries through the order of calls the interface asks for: platform sign-in,
 * then Open, then Read or Commit with the handle Open gave. ReadEntry and CommitEntry each open
 * the entry anew and wait for both completions. Devices on one folder share the entries, and the
 * control reads stored bytes without an opening, to check what was really kept.
 */
#include <optional>
#include <string>
#include <vector>

#include "fixture.h"
#include "services/local/local_services.h"

namespace services::local::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

class SavedGames : public ServicesTest {
protected:
    // ASSERT macros need a function returning void, and they leave only this helper: the calling
    // test goes on after a failure here.
    static void SignInToPlatform(LocalServices& local) {
        std::optional<bool> granted;
        local.Bundle().account->PlatformSignIn([&](bool ok) { granted = ok; });
        ASSERT_TRUE(RunUntil({&local}, [&] { return granted.has_value(); }));
        ASSERT_TRUE(*granted);
    }
    // A refused opening gives an empty optional without failing the test, so tests can expect it;
    // only a missing completion is a failure.
    static std::optional<SavedGame> OpenEntry(LocalServices& local, const std::string& name) {
        std::optional<Status> status;
        SavedGame entry;
        local.Bundle().savedGames->Open(name, ConflictRule::LastKnownGood, [&](Status s, SavedGame e) {
            status = s;
            entry = e;
        });
        EXPECT_TRUE(RunUntil({&local}, [&] { return status.has_value(); }));
        if (!status || !status->ok())
            return std::nullopt;
        return entry;
    }
    static std::optional<Bytes> ReadEntry(LocalServices& local, const std::string& name) {
        auto entry = OpenEntry(local, name);
        if (!entry)
            return std::nullopt;
        std::optional<Bytes> bytes;
        local.Bundle().savedGames->Read(*entry, [&](Status status, Bytes read) {
            EXPECT_TRUE(status.ok()) << status.message;
            // Set even when the read failed, so that the wait below ends.
            bytes = std::move(read);
        });
        EXPECT_TRUE(RunUntil({&local}, [&] { return bytes.has_value(); }));
        return bytes;
    }
    static Status CommitEntry(LocalServices& local, const std::string& name, Bytes bytes) {
        auto entry = OpenEntry(local, name);
        if (!entry)
            return Status::Failed("not opened");
        std::optional<Status> status;
        local.Bundle().savedGames->Commit(*entry, std::move(bytes), [&](Status s) { status = s; });
        EXPECT_TRUE(RunUntil({&local}, [&] { return status.has_value(); }));
        return status.value_or(Status::Failed("no completion"));
    }
};

TEST_F(SavedGames, EntriesAreSharedByTheDevicesOfThePlayerAndTheLastCommitWins) {
    auto phoneA = OpenServices("device-a");
    auto phoneB = OpenServices("device-b");
    SignInToPlatform(*phoneA);
    SignInToPlatform(*phoneB);

    // A missing entry opens and reads as zero bytes.
    EXPECT_EQ(ReadEntry(*phoneA, "Resources"), Bytes());
    ASSERT_TRUE(CommitEntry(*phoneA, "Resources", {1, 2, 3}).ok());
    EXPECT_EQ(ReadEntry(*phoneB, "Resources"), Bytes({1, 2, 3}));
    ASSERT_TRUE(CommitEntry(*phoneB, "Resources", {9}).ok());
    EXPECT_EQ(ReadEntry(*phoneA, "Resources"), Bytes({9}));
    std::optional<Bytes> direct;
    ASSERT_TRUE(phoneA->Control().ReadEntry("Resources", direct).ok());
    EXPECT_EQ(direct, Bytes({9}));

    // Committing zero bytes keeps an entry that holds nothing.
    ASSERT_TRUE(CommitEntry(*phoneA, "Resources", {}).ok());
    ASSERT_TRUE(phoneA->Control().ReadEntry("Resources", direct).ok());
    // This is an optional holding zero bytes, unlike the empty optional the same call gives once
    // the entry is deleted below.
    EXPECT_EQ(direct, Bytes());

    auto entry = OpenEntry(*phoneB, "Resources");
    ASSERT_TRUE(entry);
    phoneB->Bundle().savedGames->Delete(*entry);
    // Delete takes no callback, so the pass that settles phoneB is what makes sure the entry is
    // gone before phoneA looks.
    Finish({phoneB.get()});
    ASSERT_TRUE(phoneA->Control().ReadEntry("Resources", direct).ok());
    EXPECT_FALSE(direct);
}

TEST_F(SavedGames, OpeningNeedsThePlatformAndAnOpeningEndsWithItsCommit) {
    auto local = OpenServices();
    // Without the platform sign-in the opening is refused.
    EXPECT_FALSE(OpenEntry(*local, "AllGameManagerData"));
    SignInToPlatform(*local);
    auto entry = OpenEntry(*local, "AllGameManagerData");
    ASSERT_TRUE(entry);

    std::vector<Status> outcomes;
    auto& saved = *local->Bundle().savedGames;
    // Both commits use one opening. The first ends it, so the second is refused, and the read uses
    // a handle made up here. The checks by index rely on completions arriving in request order.
    saved.Commit(*entry, {1}, [&](Status status) { outcomes.push_back(status); });
    saved.Commit(*entry, {2}, [&](Status status) { outcomes.push_back(status); });
    saved.Read(SavedGame{"AllGameManagerData", 12345}, [&](Status status, Bytes) { outcomes.push_back(status); });
    ASSERT_TRUE(RunUntil({local.get()}, [&] { return outcomes.size() == 3; }));
    EXPECT_TRUE(outcomes[0].ok());
    EXPECT_FALSE(outcomes[1].ok());
    EXPECT_NE(outcomes[1].message.find("not open"), std::string::npos);
    EXPECT_FALSE(outcomes[2].ok());
    EXPECT_EQ(ReadEntry(*local, "AllGameManagerData"), Bytes({1}));
}

TEST_F(SavedGames, PendingCommitsFinishWhenTheServicesAreDestroyed) {
    Bytes big(20 * 1024);
    // The product is cut to eight bits, so index 37 gives 259 and is stored as 3. The bytes vary
    // over the 20480, so a shortened or shifted entry would show.
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<std::uint8_t>(i * 7);
    {
        auto local = OpenServices();
        SignInToPlatform(*local);
        auto first = OpenEntry(*local, "EquipAndSkills");
        auto second = OpenEntry(*local, "Resources");
        ASSERT_TRUE(first && second);
        // No callback is given and no frame is run afterwards, so finishing these commits is left
        // to the destruction at the end of the block.
        local->Bundle().savedGames->Commit(*first, big, {});
        // A commit held by a stalled service is finished too, as the platform would once it can.
        local->Control().SetMode(Service::SavedGames, Mode::Stall);
        local->Bundle().savedGames->Commit(*second, {4, 5}, {});
    }
    auto again = OpenServices();
    std::optional<Bytes> stored;
    ASSERT_TRUE(again->Control().ReadEntry("EquipAndSkills", stored).ok());
    EXPECT_EQ(stored, big);
    ASSERT_TRUE(again->Control().ReadEntry("Resources", stored).ok());
    EXPECT_EQ(stored, Bytes({4, 5}));
}

}  // namespace
}  // namespace services::local::testing
