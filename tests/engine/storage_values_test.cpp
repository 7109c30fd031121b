/*
 * Writes values through a SaveFolder on the in-memory disk and checks that they come back exactly,
 * or are refused with a message that tells where the trouble lies. Values enter through file.Set
 * or through a batch that takes effect at Commit. Round trips are mostly read by a second folder,
 * so the answer has to come from the bytes on the disk and not from anything the first folder
 * remembers. Where the written form matters, the tests look at the raw file with Peek.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/storage/save_folder.h"
#include "engine/time/wall_clock.h"
#include "storage_memory_disk.h"

using namespace engine;

namespace {

// Numbered without a zero and with a gap, so a grade stored by its position in the list would not
// read back as the same one.
enum class Grade { Common = 1, Legend = 6 };

// Equality covers every member, so one left out of Describe fails the round trip as soon as a test
// gives it a value other than its default. Those defaults are also what a stored record without
// the field reads back as.
struct Loot {
    std::string id;
    int count = 0;
    float weight = 0.0f;
    static void Describe(SaveRecord<Loot>& record) {
        record.Field("id", &Loot::id).Field("count", &Loot::count).Field("weight", &Loot::weight);
    }
    bool operator==(const Loot&) const = default;
};

// Shaped like a stored run: grids, lists, a fixed array, an enum, and maps of moments and of records.
struct StoredRun {
    std::vector<int> cells;
    std::vector<bool> doors;
    // The length is part of the type: a stored list of another length is refused, not cut or
    // padded.
    std::array<int, 3> skills{};
    int floor = 0;
    Grade grade = Grade::Common;
    std::map<std::string, UtcTime> stamps;
    // Pairs are stored as a map in the order of the vector, where std::map would sort them: -5
    // stays behind 110000100, which IntKeyAt(1) checks.
    std::vector<std::pair<std::int64_t, Loot>> loot;
    static void Describe(SaveRecord<StoredRun>& record) {
        // The order of these calls is the order in the file; the walk over StoredRun expects
        // "cells" first.
        record.Field("cells", &StoredRun::cells).Field("doors", &StoredRun::doors).Field("skills", &StoredRun::skills);
        record.Field("floor", &StoredRun::floor).Field("grade", &StoredRun::grade).Field("stamps", &StoredRun::stamps);
        record.Field("loot", &StoredRun::loot);
    }
    bool operator==(const StoredRun&) const = default;
};

class SaveValues : public ::testing::Test {
protected:
    // What is on the disk, read by a folder that has never seen the file.
    SaveFile Reopened() {
        // Each call replaces the folder made by the one before, so finish with an earlier SaveFile
        // before calling again.
        reopened_ = std::make_unique<SaveFolder>("/saves", disk);
        return reopened_->File("u1", "GameInfo.es3");
    }

    // Declared in the order of need: the folder is built on the disk and the file comes from the
    // folder, and members are initialised from top to bottom.
    fakes::MemoryDisk disk;
    SaveFolder saves{"/saves", disk};
    SaveFile file = saves.File("u1", "GameInfo.es3");

private:
    std::unique_ptr<SaveFolder> reopened_;
};

TEST_F(SaveValues, EveryKindReadsBackAsWritten) {
    const StoredRun run{{3, -1, 0, -3},
                        {true, false, true},
                        {1001, 0, 2004},
                        2,
                        Grade::Legend,
                        {{"NO_AD_PACK", UtcTime{1767193200.0}}, {"MONTHLY_PACK", UtcTime{1767225600.5}}},
                        {{110000100, {"Sword", 1, 0.25f}}, {-5, {"Lance \"old\"", 2, 1e-3f}}}};
    const std::map<int, int> levels{{1001, 3}, {-7, 1}};
    // Holds what a text format must escape or pass through untouched: quotes, a backslash, control
    // characters and several scripts. The zero is added as a char to a std::string, because a
    // literal read as a C string would end there and lose "end".
    const std::string text = std::string("Mira#0042 \"quoted\"\\ \n\t 한글 ภาษาไทย ▲▼↑ ") + '\0' + "end";
    auto batch = file.Batch();
    batch.Set("Money", 1200).Set("Big", std::numeric_limits<std::int64_t>::min()).Set("Volume", 0.7f);
    // "Guest" is passed as a bare literal on purpose of the check below: a char pointer also
    // converts to bool, and it must be stored as text.
    batch.Set("DoneTutorial", true).Set("Name", text).Set("Literal", "Guest").Set("StoredRun", run);
    // 200 lies above 127, so a byte that passed through a signed char would come back as -56.
    batch.Set("Levels", levels).Set("Empty", std::vector<std::string>{}).Set("Byte", std::uint8_t{200});
    ASSERT_TRUE(batch.Commit());

    SaveFile again = Reopened();
    EXPECT_EQ(*again.Get<int>("Money"), 1200);
    EXPECT_EQ(*again.Get<std::int64_t>("Big"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(*again.Get<float>("Volume"), 0.7f);
    EXPECT_TRUE(*again.Get<bool>("DoneTutorial"));
    EXPECT_EQ(*again.Get<std::string>("Name"), text);
    EXPECT_EQ(again.GetOr("Literal", "none"), "Guest");
    EXPECT_EQ(*again.Get<StoredRun>("StoredRun"), run);
    // The outer parentheses keep the comma in the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ((*again.Get<std::map<int, int>>("Levels")), levels);
    EXPECT_TRUE(again.Get<std::vector<std::string>>("Empty")->empty());
    EXPECT_EQ(*again.Get<std::uint8_t>("Byte"), 200);
    // Keys that are not known in advance can be walked as values.
    const SaveValue stored = *again.Get<SaveValue>("StoredRun");
    ASSERT_TRUE(stored.Is(SaveValue::Kind::Record));
    EXPECT_EQ(stored.NameAt(0), "cells");
    EXPECT_EQ(stored.Find("loot")->IntKeyAt(1), -5);
}

TEST_F(SaveValues, FloatsReadBackBitForBit) {
    // Picks the edges: both zeros, the smallest subnormals, the limits, and 16777217, which is
    // 2^24 + 1 and already rounds to 16777216 as a float.
    std::vector<float> floats{0.0f,
                              -0.0f,
                              0.1f,
                              0.7f,
                              1.0f / 3.0f,
                              16777217.0f,
                              80.0f,
                              std::numeric_limits<float>::denorm_min(),
                              -std::numeric_limits<float>::denorm_min(),
                              std::numeric_limits<float>::min(),
                              std::numeric_limits<float>::max(),
                              std::numeric_limits<float>::lowest(),
                              std::numeric_limits<float>::epsilon()};
    // A fixed seed gives the same floats on every run, so a failure can be repeated.
    std::mt19937 random(7);
    while (floats.size() < 20000) {
        // Random bits, rather than a random number from a range, reach tiny and huge exponents
        // equally often. Infinities and NaNs are skipped because the store refuses them.
        const auto value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(value)) {
            floats.push_back(value);
        }
    }
    ASSERT_TRUE(file.Set("Floats", floats));
    ASSERT_TRUE(file.Set("Volume", 0.7f));
    const std::vector<float> back = *Reopened().Get<std::vector<float>>("Floats");
    ASSERT_EQ(back.size(), floats.size());
    // Bits are compared because -0.0f == 0.0f would hide a lost sign. ASSERT stops at the first
    // mismatch instead of reporting thousands.
    for (std::size_t i = 0; i < floats.size(); ++i) {
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back[i]), std::bit_cast<std::uint32_t>(floats[i])) << floats[i];
    }
    // Short and readable in the file.
    EXPECT_NE(disk.Peek("/saves/u1/GameInfo.es3").value_or("").find(R"("Volume": {"float": "0.7"})"),
              std::string::npos);
}

TEST_F(SaveValues, UtcStampsAndLocalMidnightsReadBackExactly) {
    struct Case {
        double seconds;
        const char* text;  // How the file shows it; nullptr for a plain number of seconds.
    };
    WallClock clock;
    // -1.5 shows that the second must be rounded down, not towards zero: second -2 is 23:59:58,
    // and the .5 left over follows it. The two moments at the ends of the list with no text fall
    // back to a plain number, and for these only the round trip is checked.
    const std::vector<Case> cases{
        {1767225600.0, "2026-01-01T00:00:00Z"},
        {1767225600.123456789, nullptr},  // Checked below: an ISO text with every digit it needs.
        {0.0, "1970-01-01T00:00:00Z"},
        {-1.5, "1969-12-31T23:59:58.5Z"},
        {951782400.0, "2000-02-29T00:00:00Z"},
        {253402300799.75, "9999-12-31T23:59:59.75Z"},
        {-62167219200.0, "0000-01-01T00:00:00Z"},
        {1e13, nullptr},    // Beyond year 9999.
        {-1e-20, nullptr},  // Just before 1970: "23:59:59.99..." cannot hold it.
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(file.Set("When", UtcTime{c.seconds}));
        const double back = Reopened().Get<UtcTime>("When")->seconds;
        // Compares every bit, so a moment that is off by the last place fails too.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(c.seconds)) << c.seconds;
        if (c.text != nullptr) {
            EXPECT_NE(disk.Peek("/saves/u1/GameInfo.es3").value_or("").find(c.text), std::string::npos) << c.text;
        }
    }
    // Doubles of this size lie 2^-22 apart, about 0.00000024, so the literal is already held as
    // roughly .1234567165. That is why only the first six digits are looked for.
    ASSERT_TRUE(file.Set("When", UtcTime{1767225600.123456789}));
    EXPECT_NE(disk.Peek("/saves/u1/GameInfo.es3").value_or("").find("\"2026-01-01T00:00:00.123456"), std::string::npos);

    // A local midnight is stored as its UTC moment and gives back the same local day.
    for (const int offset : {9 * 3600, -(3 * 3600 + 1800), 5 * 3600 + 2700, 0, -12 * 3600, 14 * 3600}) {
        clock.SetFixed(0.0, offset);
        const Date day{2026, 3, 1};
        ASSERT_TRUE(file.Set("LastLogin", UtcTime{clock.LocalMidnight(day)}));
        const double back = Reopened().Get<UtcTime>("LastLogin")->seconds;
        EXPECT_EQ(back, clock.LocalMidnight(day));
        // Sets the clock to the moment read back; the first SetFixed was there for the offset
        // alone.
        clock.SetFixed(back, offset);
        EXPECT_EQ(clock.LocalDate(), day) << offset;
    }
}

TEST_F(SaveValues, KeysAndMapEntriesKeepTheirOrder) {
    auto batch = file.Batch();
    // Neither the keys nor the pairs are in alphabetical order, so a store that sorted them would
    // fail.
    batch.Set("Zeta", 1).Set("Alpha", 2).Set("Mid", 3);
    const std::vector<std::pair<std::string, int>> ordered{{"z", 1}, {"a", 2}, {"m", 3}};
    batch.Set("Ordered", ordered);
    ASSERT_TRUE(batch.Commit());
    ASSERT_TRUE(file.Set("Alpha", 20));  // Replaced in place.
    ASSERT_TRUE(file.Set("New", 4));     // Appended.
    EXPECT_EQ(Reopened().Keys(), (std::vector<std::string>{"Zeta", "Alpha", "Mid", "Ordered", "New"}));
    const auto back = *Reopened().Get<std::vector<std::pair<std::string, int>>>("Ordered");
    EXPECT_EQ(back, ordered);
}

TEST_F(SaveValues, AValueOfAnotherTypeIsRefusedWithItsPlace) {
    // One loot entry, under key 5, serves the last check of this test, which expects "entry 5" in
    // the path.
    ASSERT_TRUE(file.Set("StoredRun", StoredRun{{1, 2}, {}, {}, 1, Grade::Common, {}, {{5, {"Sword", 1, 0.5f}}}}));
    auto batch = file.Batch();
    batch.Set("Name", "Mira")
        .Set("Gold", 100)
        .Set("Huge", std::int64_t{5000000000})
        .Set("Pair", std::vector<int>{1, 2});
    batch.Set("Mixed", SaveValue::List());
    ASSERT_TRUE(batch.Commit());
    SaveValue mixed = SaveValue::List();
    mixed.Add(SaveValue::Int(1));
    mixed.Add(SaveValue::Text("two"));
    ASSERT_TRUE(file.Set("Mixed", mixed));

    struct Case {
        const char* key;
        std::function<StoreResult()> read;
        const char* cause;
    };
    // The first argument matters for its type alone, which decltype hands to Get. Reducing the
    // result to a StoreResult lets reads of different types share one list.
    auto reading = [this](auto typed, const char* key) {
        return [this, key] {
            auto result = file.Get<decltype(typed)>(key);
            return StoreResult(result.Status(), result.Message());
        };
    };
    // Nothing is converted quietly: 100 would fit a float exactly and is still refused. 5000000000
    // is of the right kind but exceeds the int limit of 2147483647. Items count from 0, so "item
    // 1" is the text "two".
    const std::vector<Case> cases{
        {"Name", reading(int{}, "Name"), "holds a text, not an int"},
        {"Gold", reading(float{}, "Gold"), "holds an int, not a float"},
        {"Gold", reading(bool{}, "Gold"), "holds an int, not a bool"},
        {"Huge", reading(int{}, "Huge"), "holds 5000000000, which is out of range"},
        {"Mixed", reading(std::vector<int>{}, "Mixed"), "item 1: holds a text, not an int"},
        {"Pair", reading(std::array<int, 3>{}, "Pair"), "holds 2 items, not 3"},
        {"Pair", reading(std::map<std::string, int>{}, "Pair"), "holds a list, not a map"},
        {"StoredRun", reading(std::map<int, Loot>{}, "StoredRun"), "holds a record, not an int map"},
    };
    for (const Case& c : cases) {
        log::Capture capture;
        const StoreResult result = c.read();
        EXPECT_EQ(result.Status(), StoreStatus::WrongType) << c.cause;
        EXPECT_NE(result.Message().find("\"u1/GameInfo.es3\""), std::string::npos) << result.Message();
        EXPECT_NE(result.Message().find(std::string("key \"") + c.key + "\""), std::string::npos) << result.Message();
        EXPECT_NE(result.Message().find(c.cause), std::string::npos) << result.Message();
        EXPECT_TRUE(capture.Contains(c.cause, LogLevel::Error));
    }
    // Deep inside a record: the path down to the value.
    struct WrongRun {
        std::vector<std::pair<std::int64_t, int>> loot;
        static void Describe(SaveRecord<WrongRun>& record) { record.Field("loot", &WrongRun::loot); }
    };
    const auto deep = file.Get<WrongRun>("StoredRun");
    EXPECT_EQ(deep.Status(), StoreStatus::WrongType);
    EXPECT_NE(deep.Message().find("field \"loot\": entry 5: holds a record, not an int"), std::string::npos)
        << deep.Message();
}

TEST_F(SaveValues, RecordsKeepDefaultsForFieldsTheyDidNotHaveAndSkipOldOnes) {
    SaveValue old = SaveValue::Record();
    // Has no "id" and no "weight", and one field Loot does not describe: the first two keep their
    // defaults, the last is ignored.
    old.Put("count", SaveValue::Int(3));
    old.Put("retired", SaveValue::Text("gone"));
    ASSERT_TRUE(file.Set("Loot", old));
    const Loot loot = *file.Get<Loot>("Loot");
    EXPECT_EQ(loot, (Loot{"", 3, 0.0f}));
}

TEST_F(SaveValues, ValuesThatCannotBeStoredAreRefusedAndNothingOfTheBatchIsWritten) {
    ASSERT_TRUE(file.Set("Gold", 100));
    const std::string before = disk.Peek("/saves/u1/GameInfo.es3").value_or("");
    struct Case {
        std::function<void(SaveBatch&)> set;
        const char* cause;
    };
    // Bad text is tried in three places, as a value, as a key and as a name inside a map, because
    // each has its own message.
    const std::vector<Case> cases{
        {[](SaveBatch& b) { b.Set("Volume", std::nanf("")); }, "a float that is not a finite number"},
        {[](SaveBatch& b) {
             b.Set("Speed", std::vector<float>{1.0f, INFINITY});
         },
         "item 1: a float that is not"},
        {[](SaveBatch& b) { b.Set("When", UtcTime{NAN}); }, "a time that is not a finite number"},
        {[](SaveBatch& b) { b.Set("Name", std::string("\xC3\x28")); }, "a text that is not valid UTF-8"},
        {[](SaveBatch& b) { b.Set(std::string("\xFF"), 1); }, "a key that is not valid UTF-8"},
        {[](SaveBatch& b) {
             b.Set("Map", std::map<std::string, int>{{"\xED\xA0\x80", 1}});
         },
         "a name that is not"},
    };
    for (const Case& c : cases) {
        log::Capture capture;
        auto batch = file.Batch();
        // A good value goes in ahead of the bad one. If Commit wrote the part it could, Gold would
        // turn from 100 to 999 and the file would differ from before.
        batch.Set("Gold", 999);
        c.set(batch);
        const StoreResult result = batch.Commit();
        EXPECT_EQ(result.Status(), StoreStatus::BadValue) << c.cause;
        EXPECT_NE(result.Message().find(c.cause), std::string::npos) << result.Message();
        EXPECT_TRUE(capture.Contains("u1/GameInfo.es3", LogLevel::Error));
        EXPECT_EQ(disk.Peek("/saves/u1/GameInfo.es3").value_or(""), before);
    }
}

}  // namespace
