/*
 * Checks SaveFile's contract on an in-memory disk: which status each kind of failure gives, what
 * counts as damage, what a batch costs and which names are accepted. Most tests run a table of
 * cases through the same calls, then look past the API at the disk's bytes, paths or operation
 * count, and at the captured log. The rule running through them is that a file which cannot be
 * understood is reported and left as it is until the caller deletes it or moves it aside.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/storage/cached_save_file.h"
#include "storage_memory_disk.h"

using namespace engine;

namespace {

// Where the memory disk holds the file that the tests open as user u1 and name GameInfo.es3; it
// lets them plant and inspect raw bytes beneath SaveFile.
constexpr const char* kGameInfo = "/saves/u1/GameInfo.es3";

class SaveFiles : public ::testing::Test {
protected:
    fakes::MemoryDisk disk;
    SaveFolder saves{"/saves", disk};
    SaveFile file = saves.File("u1", "GameInfo.es3");
};

TEST_F(SaveFiles, NoFileNoKeyWrongTypeAndDamageAreToldApart) {
    // prepare brings a fresh disk and file into the state under test; status is what reading Gold
    // as an int must then give.
    struct Case {
        const char* name;
        std::function<void(fakes::MemoryDisk&, SaveFile&)> prepare;
        StoreStatus status;
    };
    const std::vector<Case> cases{
        {"no file", [](fakes::MemoryDisk&, SaveFile&) {}, StoreStatus::NoFile},
        {"no key", [](fakes::MemoryDisk&, SaveFile& f) { ASSERT_TRUE(f.Set("Name", "Mira")); }, StoreStatus::NoKey},
        {"wrong type", [](fakes::MemoryDisk&, SaveFile& f) { ASSERT_TRUE(f.Set("Gold", "many")); },
         StoreStatus::WrongType},
        {"damaged", [](fakes::MemoryDisk& d, SaveFile&) { d.Put(kGameInfo, "{\"version\": 1, \"valu"); },
         StoreStatus::Corrupt},
        {"unreadable",
         [](fakes::MemoryDisk& d, SaveFile& f) {
             // A good value is stored first, so a read that got through would return 5 and not the
             // fallback 77.
             ASSERT_TRUE(f.Set("Gold", 5));
             // The fault is set as a crash because three reads follow, and GetOr and Has must fail
             // like the first.
             d.FailAt(1, true);
         },
         StoreStatus::IoFailure},
    };
    for (const Case& c : cases) {
        // Hides the fixture's disk, so that no file or pending fault carries over from one case to
        // the next.
        fakes::MemoryDisk fresh;
        SaveFolder folder("/saves", fresh);
        SaveFile gameInfo = folder.File("u1", "GameInfo.es3");
        c.prepare(fresh, gameInfo);
        // Starts after prepare, so only what the reads log is counted.
        log::Capture capture;
        const ReadResult<int> gold = gameInfo.Get<int>("Gold");
        EXPECT_EQ(gold.Status(), c.status) << c.name;
        EXPECT_EQ(gold.Missing(), c.status == StoreStatus::NoFile || c.status == StoreStatus::NoKey) << c.name;
        // GetOr gives the fallback for every one of these failures alike; a caller who must tell
        // them apart needs Get.
        EXPECT_EQ(gameInfo.GetOr("Gold", 77), 77) << c.name;
        // Has asks only whether the key is present, so the text "many" under Gold counts. In the
        // damaged and unreadable cases it answers false, which there does not mean that the key is
        // absent.
        EXPECT_EQ(gameInfo.Has("Gold"), c.status == StoreStatus::WrongType) << c.name;  // The key is there.
        EXPECT_NE(gold.Message().find("u1/GameInfo.es3"), std::string::npos) << gold.Message();
        // Only the faults go to the log; an empty slot is an ordinary thing.
        EXPECT_EQ(capture.Count(LogLevel::Error) > 0, !gold.Missing()) << c.name;
    }
}

TEST_F(SaveFiles, ADamagedFileNeverReadsAsEmptyAndIsNeverOverwritten) {
    const std::string good = R"({"version": 1, "values": {"Gold": {"int": 5}, "Name": {"text": "Mira"}}})";
    // cause is a fragment of the message, enough to show that the file was refused for the
    // intended reason and not for another.
    struct Case {
        std::string text;
        const char* cause;
    };
    // Some rows sit just past a limit: 9223372036854775808 is 2^63, one more than a signed 64-bit
    // integer holds, and 30 February has the right shape but is no date. In the last row the byte
    // C3 opens a two-byte UTF-8 character, and 28 cannot continue it.
    const std::vector<Case> cases{
        {"", "the file is empty"},
        {"   \n", "parse error"},
        {good.substr(0, good.size() / 2), "parse error"},
        {"null", "expected an object with \"version\" and \"values\""},
        {R"({"version": 1, "values": {}, "extra": 0})", "expected an object"},
        {R"({"version": 2, "values": {}})", "written by a newer build (format version 2"},
        {R"({"version": 1, "values": {"Gold": 5}})", "key \"Gold\": expected a value with its type"},
        {R"({"version": 1, "values": {"Gold": {"int": 5, "float": "5"}}})", "expected a value with its type"},
        {R"({"version": 1, "values": {"Gold": {"int": "5"}}})", "an int must be a whole number"},
        {R"({"version": 1, "values": {"Gold": {"int": 9223372036854775808}}})", "within 64 bits"},
        {R"({"version": 1, "values": {"Speed": {"float": 0.5}}})", "a float must be a text"},
        {R"({"version": 1, "values": {"Speed": {"float": "inf"}}})", "a float must be a text"},
        {R"({"version": 1, "values": {"Speed": {"float": "0.5x"}}})", "a float must be a text"},
        {R"({"version": 1, "values": {"When": {"time": "2026-02-30T00:00:00Z"}}})", "a time must be"},
        {R"({"version": 1, "values": {"When": {"time": "2026-01-01T24:00:00Z"}}})", "a time must be"},
        {R"({"version": 1, "values": {"When": {"time": "2026-01-01 00:00:00"}}})", "a time must be"},
        {R"({"version": 1, "values": {"Gold": {"gold": 5}}})", "unknown type \"gold\""},
        {R"({"version": 1, "values": {"Gold": {"int": 5}, "Gold": {"int": 6}}})", "\"Gold\" appears twice"},
        {R"({"version": 1, "values": {"Lv": {"intmap": {"01": {"int": 1}}}}})", "key \"01\" is not a whole number"},
        {R"({"version": 1, "values": {"L": {"list": [{"int": 1}, {"bool": 1}]}}})", "key \"L\": item 1: a bool must"},
        {R"({"version": 1, "values": {"R": {"record": {"f": {"map": []}}}}})", "field \"f\": a map must be"},
        {"{\"version\": 1, \"values\": {\"Name\": {\"text\": \"\xC3\x28\"}}}", "invalid string"},
    };
    for (const Case& c : cases) {
        // The same SaveFile object serves all rows, so each read has to notice the bytes just put
        // on the disk.
        disk.Put(kGameInfo, c.text);
        log::Capture capture;
        // Many rows hold no Gold at all, or spoil another key. The answer is still Corrupt and not
        // NoKey, since one bad entry condemns the whole file.
        const auto gold = file.Get<int>("Gold");
        EXPECT_EQ(gold.Status(), StoreStatus::Corrupt) << c.text;
        EXPECT_NE(gold.Message().find("Save file \"u1/GameInfo.es3\" is damaged"), std::string::npos);
        EXPECT_NE(gold.Message().find(c.cause), std::string::npos) << gold.Message();
        EXPECT_TRUE(capture.Contains(c.cause, LogLevel::Error)) << c.cause;
        // Keys has no status to return, so a damaged file looks the same here as one without keys;
        // Exists and Get tell the difference.
        EXPECT_TRUE(file.Keys().empty());
        EXPECT_TRUE(file.Exists());
        // No write goes over it: whatever the player had stays for support to look at.
        const StoreResult set = file.Set("Gold", 6);
        EXPECT_EQ(set.Status(), StoreStatus::Corrupt);
        EXPECT_NE(set.Message().find("the change is not written"), std::string::npos) << set.Message();
        // Removing a key would mean writing the file anew, so it is refused just as Set is.
        EXPECT_EQ(file.Delete("Gold").Status(), StoreStatus::Corrupt);
        EXPECT_EQ(disk.Peek(kGameInfo).value_or(""), c.text);
    }
    // The game may delete it to start afresh.
    ASSERT_TRUE(file.DeleteFile());
    // With the damaged file gone, Set starts from nothing and makes a new one.
    ASSERT_TRUE(file.Set("Gold", 6));
    EXPECT_EQ(*file.Get<int>("Gold"), 6);
}

TEST_F(SaveFiles, ABatchChangesSeveralKeysInOneWrite) {
    // The first write also has to make the file and its folder. Doing it before the count starts
    // leaves the next Set as the plain cost of changing an existing file.
    ASSERT_TRUE(file.Set("Energy", 30));
    int before = disk.Operations();
    ASSERT_TRUE(file.Set("Energy", 29));
    const int oneKey = disk.Operations() - before;

    // Gives the batch a key to delete; the count is taken again afterwards, so this write is not
    // part of it.
    ASSERT_TRUE(file.Set("Old", true));
    before = disk.Operations();
    auto batch = file.Batch();
    batch.Set("Energy", 24).Set("EnergyCountTime", UtcTime{1767225600.0}).Set("Money", 10).Delete("Old");
    batch.Set("Money", 11);                // Later changes win.
    EXPECT_EQ(disk.Operations(), before);  // Nothing happens before Commit.
    ASSERT_TRUE(batch.Commit());
    // Five changes and a deletion cost as many disk operations as one Set, so the batch does not
    // go to the disk once per key.
    EXPECT_EQ(disk.Operations() - before, oneKey);
    EXPECT_EQ(file.Keys(), (std::vector<std::string>{"Energy", "EnergyCountTime", "Money"}));
    EXPECT_EQ(*file.Get<int>("Energy"), 24);
    EXPECT_EQ(*file.Get<int>("Money"), 11);

    // Changes dropped without Commit are not written, and that is a fault worth seeing.
    log::Capture capture;
    {
        auto forgotten = file.Batch();
        // The batch is destroyed at the closing brace with its change uncommitted; that is when
        // the error is logged.
        forgotten.Set("Money", 999);
    }
    EXPECT_TRUE(capture.Contains("dropped without Commit", LogLevel::Error));
    EXPECT_EQ(*file.Get<int>("Money"), 11);
}

TEST_F(SaveFiles, FilesAndKeysCanBeTestedAndDeleted) {
    // The same file name with and without a user: two separate files, one directly in the save
    // folder and one under u1.
    SaveFile language = saves.File("Language.es3");
    SaveFile userLanguage = saves.File("u1", "Language.es3");
    EXPECT_FALSE(language.Exists());
    // Deleting what is not there succeeds and makes no file.
    EXPECT_TRUE(language.Delete("Language"));
    // The key's deletion above and this one both report success with no file there, so callers
    // need not test for it first.
    EXPECT_TRUE(language.DeleteFile());
    EXPECT_FALSE(language.Exists());

    ASSERT_TRUE(language.Set("Language", "_KO"));
    ASSERT_TRUE(language.Set("Other", 1));
    EXPECT_EQ(language.Path(), "Language.es3");
    EXPECT_TRUE(language.Exists());
    EXPECT_FALSE(userLanguage.Exists());  // A device-wide file is not any user's.
    EXPECT_TRUE(language.Has("Language"));
    // Only the key goes. The file stays with Other in it, so the next read gives NoKey, while
    // after DeleteFile it gives NoFile.
    ASSERT_TRUE(language.Delete("Language"));
    EXPECT_FALSE(language.Has("Language"));
    EXPECT_EQ(language.Get<std::string>("Language").Status(), StoreStatus::NoKey);
    EXPECT_TRUE(language.Has("Other"));

    ASSERT_TRUE(language.DeleteFile());
    EXPECT_FALSE(language.Exists());
    EXPECT_EQ(language.Get<int>("Other").Status(), StoreStatus::NoFile);
    // Empty again, so neither the deletions nor the earlier writes left any other file behind.
    EXPECT_EQ(disk.Paths(), std::set<std::string>{});
}

TEST_F(SaveFiles, NamesFromOutsideNeverLeadOutOfTheFolder) {
    struct Case {
        std::string userId;  // Empty with `deviceWide` for a device-wide file.
        std::string name;
        bool deviceWide;
    };
    // The two names with a zero byte are given their length, because a string built from the bare
    // literal would stop at the zero and become the valid name "u1". "GameInfo.es3.new" is refused
    // while "a.new.b" passes below, so it is the ending that is reserved.
    const std::vector<Case> refused{
        {"", "GameInfo.es3", false},
        {"..", "GameInfo.es3", false},
        {".", "GameInfo.es3", false},
        {"../other", "GameInfo.es3", false},
        {"/etc", "GameInfo.es3", false},
        {"a/b", "GameInfo.es3", false},
        {"a\\b", "GameInfo.es3", false},
        {std::string("u1\0x", 4), "GameInfo.es3", false},
        {"u1", "", false},
        {"u1", "..", false},
        {"u1", "../../GameInfo.es3", false},
        {"u1", "/GameInfo.es3", false},
        {"u1", std::string("Game\0Info.es3", 13), false},
        {"u1", "GameInfo.es3.new", false},
        {"", "", true},
        {"", "..", true},
        {"", "/etc/passwd", true},
        {"", "u1/GameInfo.es3", true},
    };
    for (const Case& c : refused) {
        // An empty user must go through the two-argument call, to prove that it is refused and not
        // taken for a device-wide file.
        SaveFile bad = c.deviceWide ? saves.File(c.name) : saves.File(c.userId, c.name);
        log::Capture capture;
        // File itself reports nothing about a bad name; the refusal comes with each use of the
        // object.
        const StoreResult set = bad.Set("Gold", 1);
        EXPECT_EQ(set.Status(), StoreStatus::BadPath) << bad.Path();
        EXPECT_NE(set.Message().find("Save file refused"), std::string::npos) << set.Message();
        EXPECT_EQ(bad.Get<int>("Gold").Status(), StoreStatus::BadPath);
        EXPECT_FALSE(bad.Exists());
        EXPECT_EQ(bad.DeleteFile().Status(), StoreStatus::BadPath);
        // A cache can be built over a refused name, and Save then passes on the same BadPath.
        CachedSaveFile cached(bad);
        EXPECT_EQ(cached.Save().Status(), StoreStatus::BadPath);
        EXPECT_TRUE(capture.Contains("Save file refused", LogLevel::Error));
    }
    EXPECT_EQ(disk.Paths(), std::set<std::string>{});  // Nothing was written anywhere.

    // Odd but harmless names are fine.
    for (const char* name : {"u 1 (2)", "..u", ".hidden", "Ω사용자", "a.new.b"}) {
        // Each name serves as both user and file. "..u" begins with two dots but is not the parent
        // folder, so it is allowed.
        EXPECT_TRUE(saves.File(name, name).Set("Gold", 1)) << name;
        // Looks under the exact name, which shows that it is stored unchanged and not escaped or
        // cleaned up.
        EXPECT_TRUE(disk.Peek(std::string("/saves/") + name + "/" + name)) << name;
    }
}

}  // namespace

namespace {

TEST(SaveFileAside, ADamagedFileMovesAsideAndANewOneCanBeWritten) {
    fakes::MemoryDisk disk;
    SaveFolder saves("/saves", disk);
    SaveFile file = saves.File("u1", "GameInfo.es3");
    EXPECT_TRUE(file.MoveAside(".damaged")) << "a missing file has nothing to move";
    disk.Put(kGameInfo, "{\"version\": 1, \"valu");
    {
        log::Capture capture;
        EXPECT_FALSE(file.Set("Name", "Mira")) << "a damaged file is never written over";
    }
    // The suffix is added to the file's name, so the damaged bytes end up as GameInfo.es3.damaged
    // in the same user folder.
    ASSERT_TRUE(file.MoveAside(".damaged"));
    EXPECT_FALSE(file.Exists());
    SaveFile aside = saves.File("u1", "GameInfo.es3.damaged");
    // True although the contents are damaged, because Exists does not judge them.
    EXPECT_TRUE(aside.Exists());
    // The old name is free after the move, so the same SaveFile object can write again without
    // DeleteFile.
    ASSERT_TRUE(file.Set("Name", "Mira"));
    EXPECT_EQ(file.GetOr("Name", ""), "Mira");
    log::Capture capture;
    // "/x" would turn the name into GameInfo.es3/x, a path one level deeper. The file exists again
    // by now, so this false is not about a missing file.
    EXPECT_FALSE(file.MoveAside("/x")) << "the new name must stay a plain name";
}

}  // namespace
