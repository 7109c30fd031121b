/*
 * Drives the local database through the asynchronous interface the game uses: JSON text in and
 * out, removal by null, listeners and transactions. The helpers Get and Set turn one request into
 * a waiting call by running frames until its completion has come, so a test reads from top to
 * bottom. Where a test opens two devices they share the fixture's folder, and with it the data.
 * Completions run in the frames of the services they were asked from, so the list given to
 * RunUntil decides whose callbacks can arrive during a wait.
 */
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "fixture.h"
#include "services/local/local_services.h"

namespace services::local::testing {
namespace {

using Json = nlohmann::ordered_json;

class Database : public ServicesTest {
protected:
    // Reads a node through the game's interface, as a frame loop would see it.
    NodeValue Get(LocalServices& local, const NodePath& path) {
        // A missing completion is recorded as a test failure and a default value is returned, so
        // the test goes on without reading an empty optional.
        std::optional<NodeValue> got;
        local.Bundle().database->Get(path, [&](NodeValue value) { got = std::move(value); });
        EXPECT_TRUE(RunUntil({&local}, [&] { return got.has_value(); }));
        return got.value_or(NodeValue{});
    }
    Status Set(LocalServices& local, const NodePath& path, const std::string& json) {
        std::optional<Status> got;
        // A refused write is handed back as its status and not counted as a failure here, so tests
        // can assert refusals; only a completion that never comes fails the helper.
        local.Bundle().database->Set(path, json, [&](Status status) { got = status; });
        EXPECT_TRUE(RunUntil({&local}, [&] { return got.has_value(); }));
        return got.value_or(Status::Failed("no completion"));
    }
};

TEST_F(Database, ANewDatabaseStartsTheNicknameCounterAndTellsAbsentFromFailed) {
    auto local = OpenServices();
    NodeValue counter = Get(*local, {"SharpName"});
    EXPECT_TRUE(counter.status.ok());
    EXPECT_TRUE(counter.present);
    // The counter is stored as text, so its JSON carries quotes of its own; it is not the number
    // 0.
    EXPECT_EQ(counter.json, "\"0\"");

    NodeValue absent = Get(*local, {"Ver"});
    EXPECT_TRUE(absent.status.ok());
    EXPECT_FALSE(absent.present);
    EXPECT_EQ(absent.json, "null");

    // A failed read gives the same present and json as an absent node, so status alone tells the
    // two apart.
    local->Control().SetMode(Service::Database, Mode::Fail);
    NodeValue failed = Get(*local, {"SharpName"});
    EXPECT_FALSE(failed.status.ok());
    EXPECT_FALSE(failed.present);
    EXPECT_EQ(failed.json, "null");
}

TEST_F(Database, KeepsKeysWithBlanksAndQuotesAndListsChildrenInKeyOrder) {
    auto local = OpenServices();
    // The two raw literals join into one JSON text without blanks. The checks below compare text,
    // so the spacing must match what the database returns, and the members already stand in key
    // order.
    const std::string mail = R"({"Mail_Content":"Welcome","Mail_PostNumber":1,)"
                             R"("Mail_RewardAmount":[100,2],"Mail_RewardName":["Gold","Ruby"]})";
    // The last key is three characters long, a 1 between two quotes. Inside the parent's JSON
    // those quotes have to be escaped, which the expected text below spells out.
    ASSERT_TRUE(Set(*local, {"Mail", "MailContent", "\"1\""}, mail).ok());
    ASSERT_TRUE(Set(*local, {"Users", "u1", "Device ID"}, "\"phone one\"").ok());
    // Written in scrambled order: whole-number keys come first by value, then the rest by their bytes.
    for (const char* key : {"b", "10", "a b", "9", "a"})
        ASSERT_TRUE(Set(*local, {"Order", key}, "1").ok());
    ASSERT_TRUE(Set(*local, {"Object"}, R"({"z":1,"y":{"k":true,"j":null},"x":{}})").ok());

    EXPECT_EQ(Get(*local, {"Mail", "MailContent"}).json, "{\"\\\"1\\\"\":" + mail + "}");
    EXPECT_EQ(Get(*local, {"Mail", "MailContent", "\"1\"", "Mail_RewardName"}).json, R"(["Gold","Ruby"])");
    EXPECT_EQ(Get(*local, {"Users", "u1", "Device ID"}).json, "\"phone one\"");
    // Compared as text, 10 would come before 9; compared by value it follows. Among the rest, a
    // comes before "a b" because it is its prefix.
    EXPECT_EQ(Get(*local, {"Order"}).json, R"({"9":1,"10":1,"a":1,"a b":1,"b":1})");
    // Null members and empty objects are no data.
    EXPECT_EQ(Get(*local, {"Object"}).json, R"({"y":{"k":true},"z":1})");
    // The empty object is not merely left out of its parent's text: asking for the node itself
    // finds nothing either.
    EXPECT_FALSE(Get(*local, {"Object", "x"}).present);
}

TEST_F(Database, WritesReplaceRemoveAndOverrideAtAnyDepth) {
    auto local = OpenServices();
    ServiceControl& control = local->Control();
    // The control answers with a status directly, so no frames have to run for this write.
    ASSERT_TRUE(control.WriteNode({"Users", "u1"}, R"({"Name":"ab#59P01","Sk":{"1001":2,"1002":1}})").ok());
    // A write below a node stored whole lands inside it, and a removal cuts it out again.
    ASSERT_TRUE(Set(*local, {"Users", "u1", "Sk", "1003"}, "5").ok());
    EXPECT_EQ(Get(*local, {"Users", "u1", "Sk"}).json, R"({"1001":2,"1002":1,"1003":5})");
    ASSERT_TRUE(Set(*local, {"Users", "u1", "Sk", "1001"}, "null").ok());
    EXPECT_EQ(Get(*local, {"Users", "u1", "Sk"}).json, R"({"1002":1,"1003":5})");
    // Writing below a plain value makes it an object.
    ASSERT_TRUE(Set(*local, {"Users", "u1", "Name", "part"}, "1").ok());
    // The old text is gone, not kept beside the new child.
    EXPECT_EQ(Get(*local, {"Users", "u1", "Name"}).json, R"({"part":1})");
    // Replacing a node drops everything that was below it.
    ASSERT_TRUE(Set(*local, {"Users", "u1"}, R"({"Ban":true})").ok());
    EXPECT_EQ(Get(*local, {"Users", "u1"}).json, R"({"Ban":true})");

    std::optional<Status> removed;
    local->Bundle().database->Remove({"Users"}, [&](Status status) { removed = status; });
    ASSERT_TRUE(RunUntil({local.get()}, [&] { return removed.has_value(); }));
    EXPECT_TRUE(removed->ok());
    EXPECT_FALSE(Get(*local, {"Users", "u1", "Ban"}).present);
    EXPECT_FALSE(Get(*local, {"Users"}).present);
    // The root holds what is left.
    EXPECT_EQ(Get(*local, {}).json, R"({"SharpName":"0"})");
}

TEST_F(Database, RefusesBadTextAndBadKeysWithoutWriting) {
    auto local = OpenServices();
    // The reason is a fragment that must occur in the message, not the whole message.
    struct Case {
        NodePath path;
        std::string json;
        std::string reason;
    };
    // The unquoted 1.0.10 is neither a JSON number nor a string. A slash is refused in a path
    // element and also in a member name inside the written object, so both places need the check.
    const std::vector<Case> cases = {
        {{"Ver"}, "1.0.10", "not JSON"}, {{"Ver"}, "", "not JSON"},          {{"Users", "a/b"}, "1", "'/'"},
        {{"Users", ""}, "1", "empty"},   {{"Users"}, R"({"a/b":1})", "'/'"},
    };
    for (const auto& c : cases) {
        Status status = Set(*local, c.path, c.json);
        EXPECT_FALSE(status.ok()) << c.json;
        EXPECT_NE(status.message.find(c.reason), std::string::npos) << status.message;
    }
    EXPECT_FALSE(Get(*local, {"Ver"}).present);
    EXPECT_FALSE(Get(*local, {"Users"}).present);
}

TEST_F(Database, TwoDevicesOnOneFolderSeeEachOthersWritesAndListenersFire) {
    auto phoneA = OpenServices("device-a");
    auto phoneB = OpenServices("device-b");
    std::vector<NodeValue> heard;
    // Listening reports the present state first, even for an absent node. Waiting for that report
    // before the first write pins heard[0] to the absent state, and every later index stands for
    // one change.
    ListenerId id = phoneB->Bundle().database->Listen({"Users", "u1", "Device ID"},
                                                      [&](NodeValue value) { heard.push_back(value); });
    ASSERT_TRUE(RunUntil({phoneB.get()}, [&] { return heard.size() == 1; }));
    EXPECT_TRUE(heard[0].status.ok());
    EXPECT_FALSE(heard[0].present);

    ASSERT_TRUE(Set(*phoneA, {"Users", "u1", "Device ID"}, "\"device-a\"").ok());
    EXPECT_EQ(Get(*phoneB, {"Users", "u1", "Device ID"}).json, "\"device-a\"");
    ASSERT_TRUE(RunUntil({phoneB.get()}, [&] { return heard.size() == 2; }));
    EXPECT_EQ(heard[1].json, "\"device-a\"");

    // Writing the same value again is no change; a change elsewhere in the file is none either.
    ASSERT_TRUE(Set(*phoneA, {"Users", "u1", "Device ID"}, "\"device-a\"").ok());
    ASSERT_TRUE(Set(*phoneA, {"Users", "u1", "Name"}, "\"ab\"").ok());
    // The listener's own process writing, and an operator removing the node, are changes.
    ASSERT_TRUE(Set(*phoneB, {"Users", "u1", "Device ID"}, "\"device-b\"").ok());
    // The third report holding device-b also proves that the two writes from phoneA before it were
    // silent: a report for either would have taken index 2.
    ASSERT_TRUE(RunUntil({phoneB.get()}, [&] { return heard.size() == 3; }));
    EXPECT_EQ(heard[2].json, "\"device-b\"");
    ASSERT_TRUE(phoneA->Control().RemoveNode({"Users", "u1", "Device ID"}).ok());
    ASSERT_TRUE(RunUntil({phoneB.get()}, [&] { return heard.size() == 4; }));
    EXPECT_FALSE(heard[3].present);

    phoneB->Bundle().database->StopListening(id);
    ASSERT_TRUE(Set(*phoneA, {"Users", "u1", "Device ID"}, "\"device-a\"").ok());
    // Silence can only be shown by letting the wait run out, so this expects false, and a passing
    // run spends the whole 0.4 seconds here.
    EXPECT_FALSE(RunUntil(
        {phoneB.get()}, [&] { return heard.size() > 4; }, 0.4));
}

TEST_F(Database, AListenerThatFailedPicksUpOnceTheDatabaseIsBack) {
    auto local = OpenServices();
    local->Control().SetMode(Service::Database, Mode::Fail);
    std::vector<NodeValue> heard;
    local->Bundle().database->Listen({"SharpName"}, [&](NodeValue value) { heard.push_back(value); });
    // The failure is itself reported to the listener, so it counts as the first entry.
    ASSERT_TRUE(RunUntil({local.get()}, [&] { return heard.size() == 1; }));
    EXPECT_FALSE(heard[0].status.ok());
    // Changes while it fails, or stalls, reach the listener once the database is back.
    ASSERT_TRUE(local->Control().WriteNode({"SharpName"}, "\"7\"").ok());
    local->Control().SetMode(Service::Database, Mode::Stall);
    EXPECT_FALSE(RunUntil(
        {local.get()}, [&] { return heard.size() > 1; }, 0.3));
    local->Control().SetMode(Service::Database, Mode::Normal);
    // One report brings the listener up to date, with the value written while the database was
    // failing.
    ASSERT_TRUE(RunUntil({local.get()}, [&] { return heard.size() == 2; }));
    EXPECT_TRUE(heard[1].status.ok());
    EXPECT_EQ(heard[1].json, "\"7\"");
}

TEST_F(Database, ConcurrentTransactionsFromTwoDevicesLoseNoIncrement) {
    auto phoneA = OpenServices("device-a");
    auto phoneB = OpenServices("device-b");
    constexpr int kEach = 40;
    auto increment = [](const std::optional<std::string>& current) {
        // The nickname counter's rule: a decimal text, "0" when absent.
        if (!current)
            return std::string("\"0\"");
        // There are two layers of text: the JSON "41" in quotes parses to the string 41, becomes
        // the number 41, and goes back as the string 42 with quotes added by dump.
        int value = std::stoi(Json::parse(*current).get<std::string>());
        return Json(std::to_string(value + 1)).dump();
    };
    int done = 0;
    std::vector<std::string> committed;
    // All 80 transactions are asked for before any frame runs, so both devices have updates
    // outstanding on the same node at once.
    for (int i = 0; i < kEach; ++i) {
        for (auto* phone : {phoneA.get(), phoneB.get()}) {
            phone->Bundle().database->Transaction({"SharpName"}, increment, [&](Status status, std::string value) {
                EXPECT_TRUE(status.ok()) << status.message;
                committed.push_back(value);
                ++done;
            });
        }
    }
    ASSERT_TRUE(RunUntil(
        {phoneA.get(), phoneB.get()}, [&] { return done == 2 * kEach; }, 20));
    // The counter starts at 0, so 80 increments must end at 80; two updates built on the same old
    // value would leave it lower.
    EXPECT_EQ(Get(*phoneA, {"SharpName"}).json, "\"" + std::to_string(2 * kEach) + "\"");
    // Every run committed a value no other run committed.
    std::sort(committed.begin(), committed.end());
    // std::unique only finds neighbouring duplicates, hence the sort. That sort is by text, with
    // 10 before 9, which is enough to bring equal values together.
    EXPECT_EQ(std::unique(committed.begin(), committed.end()), committed.end());

    // An update that gives no JSON fails and writes nothing.
    std::optional<Status> bad;
    phoneA->Bundle().database->Transaction(
        {"SharpName"}, [](const std::optional<std::string>&) { return std::string("not json"); },
        [&](Status status, std::string) { bad = status; });
    ASSERT_TRUE(RunUntil({phoneA.get()}, [&] { return bad.has_value(); }));
    EXPECT_FALSE(bad->ok());
    EXPECT_EQ(Get(*phoneA, {"SharpName"}).json, "\"" + std::to_string(2 * kEach) + "\"");
}

}  // namespace
}  // namespace services::local::testing
