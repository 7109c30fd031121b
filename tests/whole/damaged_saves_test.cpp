// Damaged saves, one row a damage: every save file the game writes, truncated or scrambled, a stored key of
// the wrong type or an absurd value; every cloud entry and database record damaged alike. A player with
// gold, a nickname and gear on both sides (the phone's files and the cloud) starts again on the damaged
// data. The game must reach the lobby, or stop with a message and an error that names what is damaged,
// and the good copy must survive: a damaged file is mended from the cloud, never pushed over it as
// defaults, and a damaged cloud entry never replaces the phone's files.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "core/game.h"
#include "driver/driver.h"
#include "driver/new_player.h"
#include "driver/script.h"
#include "engine/storage/save_folder.h"
#include "scratch_folder.h"
#include "services/local/local_services.h"

namespace {

using Json = nlohmann::ordered_json;
using Mutation = std::function<std::string(const std::string&)>;

// ---- Damages ----

Mutation Truncate() {
    return [](const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); };
}

/// Every seventh byte of the middle half flipped: the same damage every time.
Mutation Scramble() {
    return [](const std::string& bytes) {
        std::string out = bytes;
        for (std::size_t i = out.size() / 4; i < out.size() * 3 / 4; i += 7) {
            out[i] = static_cast<char>(out[i] ^ 0x5a);
        }
        return out;
    };
}

/// A save file's key given another stored value ("{\"list\": []}" for an int, ...).
Mutation StoredAs(std::string key, std::string value) {
    return [key, value](const std::string& bytes) {
        Json file = Json::parse(bytes);
        file["values"][key] = Json::parse(value);
        return file.dump();
    };
}

/// A cloud entry's member given another JSON value.
Mutation MemberAs(std::string pointer, std::string value) {
    return [pointer, value](const std::string& bytes) {
        Json entry = Json::parse(bytes);
        entry[Json::json_pointer(pointer)] = Json::parse(value);
        return entry.dump();
    };
}

/// An item of no catalogue added to the owned ones.
Mutation UnknownItemAdded() {
    return [](const std::string& bytes) {
        Json file = Json::parse(bytes);
        file["values"]["EquipList"]["list"].push_back({{"int", 999999999}});
        return file.dump();
    };
}

Mutation Text(std::string text) {
    return [text](const std::string&) { return text; };
}

enum class Where {
    File,        // a file of the player, "<user>/NAME"
    DeviceFile,  // a file of the whole device, "NAME"
    Cloud,       // a saved game; the phone restores from it as another phone of the player would
    Record,      // a database record under "Users/<user>/NAME", or at NAME when it starts with '/'
};

struct Damage {
    const char* name;
    Where where;
    const char* target;
    Mutation mutate;
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

const std::string kFiles[] = {"Resources.es3",  "GameInfo.es3",   "Equip.es3",    "Skills.es3",  "Achieve.es3",
                              "Attendance.es3", "DailyQuest.es3", "MailInfo.es3", "Setting.es3", "TOS.es3"};

std::vector<Damage> AllDamages() {
    std::vector<Damage> rows;
    for (const std::string& file : kFiles) {
        rows.push_back({"truncated", Where::File, file.c_str(), Truncate()});
        rows.push_back({"scrambled", Where::File, file.c_str(), Scramble()});
    }
    // "AutoLogin.es3" is written by a guest's sign-in only, which a player of the platform never makes.
    rows.push_back({"truncated", Where::DeviceFile, "Language.es3", Truncate()});
    rows.push_back({"scrambled", Where::DeviceFile, "Language.es3", Scramble()});
    const Damage values[] = {
        {"money_list", Where::File, "Resources.es3", StoredAs("Money", R"({"list": []})")},
        {"money_negative", Where::File, "Resources.es3", StoredAs("Money", R"({"int": -5})")},
        {"money_text", Where::File, "Resources.es3", StoredAs("Money", R"({"text": "lots"})")},
        {"level_huge", Where::File, "Resources.es3", StoredAs("PlayerLv", R"({"int": 99999999})")},
        {"exp_negative", Where::File, "Resources.es3", StoredAs("PlayerExp", R"({"int": -100})")},
        {"stones_negative", Where::File, "Resources.es3", StoredAs("RFStone", R"({"list": [{"int": -9}]})")},
        {"energy_far_future", Where::File, "Resources.es3",
         StoredAs("EnergyCountTime", R"({"time": "9999-01-01T00:00:00Z"})")},
        {"energy_far_past", Where::File, "Resources.es3",
         StoredAs("EnergyCountTime", R"({"time": "0001-01-01T00:00:00Z"})")},
        {"chapter_huge", Where::File, "GameInfo.es3", StoredAs("ClearChapterNum", R"({"int": 99999})")},
        {"chapter_text", Where::File, "GameInfo.es3", StoredAs("ClearChapterNum", R"({"text": "3"})")},
        {"name_int", Where::File, "GameInfo.es3", StoredAs("Name", R"({"int": 7})")},
        {"items_unknown", Where::File, "Equip.es3", UnknownItemAdded()},
        {"items_int", Where::File, "Equip.es3", StoredAs("EquipList", R"({"int": 3})")},
        {"skills_list", Where::File, "Skills.es3", StoredAs("HavingDictionary", R"({"list": [{"int": 1}]})")},
        {"login_far_future", Where::File, "Attendance.es3",
         StoredAs("LastLogin", R"({"time": "9999-01-01T00:00:00Z"})")},
        {"login_far_past", Where::File, "Attendance.es3", StoredAs("LastLogin", R"({"time": -1e15})")},
        {"received_int", Where::File, "Attendance.es3", StoredAs("ReceiveCheckList", R"({"int": 1})")},
        {"post_text", Where::File, "MailInfo.es3", StoredAs("PostNumber", R"({"text": "x"})")},
        {"language_unknown", Where::DeviceFile, "Language.es3", StoredAs("Language", R"({"text": "_XX"})")},
    };
    rows.insert(rows.end(), std::begin(values), std::end(values));
    for (const char* entry : {"Resources", "AllGameManagerData", "EquipAndSkills"}) {
        rows.push_back({"truncated", Where::Cloud, entry, Truncate()});
        rows.push_back({"scrambled", Where::Cloud, entry, Scramble()});
        rows.push_back({"list", Where::Cloud, entry, Text("[1, 2]")});
    }
    const Damage cloudValues[] = {
        {"money_text", Where::Cloud, "Resources", MemberAs("/Money", R"("lots")")},
        {"money_negative", Where::Cloud, "Resources", MemberAs("/Money", "-5")},
        {"level_huge", Where::Cloud, "Resources", MemberAs("/PlayerLv", "99999999")},
        {"gameinfo_list", Where::Cloud, "AllGameManagerData", MemberAs("/GameInfo", "[1]")},
        {"chapter_huge", Where::Cloud, "AllGameManagerData", MemberAs("/GameInfo/ClearChapterNum", "99999")},
        {"first_user_object", Where::Record, "FirstUser", Text(R"({"x": [1]})")},
        {"name_number", Where::Record, "Name", Text("42")},
        {"ban_text", Where::Record, "Ban", Text(R"("yes")")},
        {"device_list", Where::Record, "Device ID", Text("[1, 2]")},
        {"mail_number", Where::Record, "Mail", Text("7")},
        {"version_list", Where::Record, "/Ver", Text("[1, 2]")},
        {"post_number_text", Where::Record, "/Mail/CurrentPostNumber", Text(R"("x")")},
        {"mail_content_list", Where::Record, "/Mail/MailContent", Text("[1, 2]")},
    };
    rows.insert(rows.end(), std::begin(cloudValues), std::end(cloudValues));
    return rows;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

/// What the player holds that must survive, read from one side.
struct Holdings {
    std::int64_t money = -1;
    std::string name;
    std::size_t items = 0;
    /// The same gold and name, and every item still there (an unknown one added may stay beside them).
    friend bool operator==(const Holdings& now, const Holdings& before) {
        return now.money == before.money && now.name == before.name && now.items >= before.items;
    }
};

void PrintTo(const Holdings& held, std::ostream* out) {
    *out << "gold " << held.money << ", name \"" << held.name << "\", " << held.items << " items";
}

class DamagedSaves : public testing::TestWithParam<Damage> {
protected:
    void SetUp() override {
        scratch_ = std::make_unique<scratch::Folder>("furybound-damaged");
        folder_ = scratch_->Path();
    }
    void TearDown() override {
        if (HasFailure()) {
            scratch_->Keep();
            std::printf("The phones' and the services' folders stay in %s\n", folder_.c_str());
        }
    }

    std::unique_ptr<driver::Driver> Phone(const std::string& device) {
        return std::make_unique<driver::Driver>(
            driver::TestOptions(folder_ / device, folder_ / "services", FURY_TEST_DATA_DIR, device));
    }

    /// Starts a phone on the lines; the error is empty when they all held.
    std::string Start(driver::Driver& phone, const std::string& text) {
        std::vector<driver::Step> steps;
        std::string error;
        if (!driver::ReadScriptText(text, "damaged saves", folder_, steps, error)) {
            return error;
        }
        phone.Run(steps, error);
        return error;
    }

    Holdings Local(const std::string& device) {
        engine::SaveFolder saves(folder_ / device);
        Holdings held;
        held.money = saves.File(user_, "Resources.es3").GetOr("Money", std::int64_t{-1});
        held.name = saves.File(user_, "GameInfo.es3").GetOr("Name", std::string());
        held.items = saves.File(user_, "Equip.es3").GetOr("EquipList", std::vector<std::int64_t>{}).size();
        return held;
    }

    static Json Entry(services::local::LocalServices& services, const std::string& name) {
        std::optional<std::vector<std::uint8_t>> bytes;
        if (!services.Control().ReadEntry(name, bytes) || !bytes) {
            return nullptr;
        }
        return Json::parse(std::string(bytes->begin(), bytes->end()), nullptr, false);
    }

    Holdings Cloud(services::local::LocalServices& services) {
        Holdings held;
        const Json resources = Entry(services, "Resources");
        if (resources.is_object() && resources.contains("Money") && resources["Money"].is_number_integer()) {
            held.money = resources["Money"].get<std::int64_t>();
        }
        const Json all = Entry(services, "AllGameManagerData");
        const Json* name = nullptr;
        if (all.is_object() && all.contains("GameInfo") && all["GameInfo"].is_object()) {
            const Json& info = all["GameInfo"];
            name = info.contains("Name") ? &info["Name"] : nullptr;
        }
        held.name = name != nullptr && name->is_string() ? name->get<std::string>() : std::string();
        const Json gear = Entry(services, "EquipAndSkills");
        if (gear.is_object() && gear.contains("EquipList") && gear["EquipList"].is_array()) {
            held.items = gear["EquipList"].size();
        }
        return held;
    }

    std::unique_ptr<scratch::Folder> scratch_;
    std::filesystem::path folder_;
    std::string user_;
};

// A new player with a nickname, the day's attendance paid and a run given up: gold, gear, achievement
// counters and the day's quests, on the phone and in the cloud alike.
constexpr const char* kPlayer = R"(
clock 2027-03-01 10:00:00 +09:00
wait-for object TouchPrompt 20
tap TouchArea
wait-for object TermsOfServicePopup 2
wait 0.5
tap Agree
save $user/GameInfo.es3 DoneTutorial true
tap TouchArea
wait-for-scene LobbyScene 5
wait-for object CreateNamePopup 3
wait 1.5
tap Field
type Mira
tap Yes
wait 1
reach-lobby 30
tap PlayButton
wait-for-scene ChapterScene 5
wait 2
popup Prefabs/Popup/LobbyReturnPopup
tap LobbyReturnPopup/Yes
wait-for object ExitText 10
wait 1
tap GameOverPopup
wait-for-scene LobbyScene 5
wait 3
)";

TEST_P(DamagedSaves, RecoversOrSaysWhatIsWrongAndKeepsTheGoodCopy) {
    const Damage& damage = GetParam();
    Holdings before;
    Holdings cloudBefore;
    {
        auto phone = Phone("phone-a");
        ASSERT_EQ(Start(*phone, kPlayer), "");
        user_ = core::Game::Of(phone->App().World()).UserId();
        before = Local("phone-a");
        cloudBefore = Cloud(*phone->App().LocalServices());
        ASSERT_GT(before.money, 0);
        ASSERT_GT(before.items, 0u);
        ASSERT_FALSE(before.name.empty());
        ASSERT_EQ(cloudBefore, before) << "the cloud holds what the phone holds before the damage";

        // The damage, while the game is not running (a record or an entry through the services' own file).
        auto& services = *phone->App().LocalServices();
        if (damage.where == Where::Cloud) {
            std::optional<std::vector<std::uint8_t>> bytes;
            ASSERT_TRUE(services.Control().ReadEntry(damage.target, bytes));
            ASSERT_TRUE(bytes);
            const std::string damaged = damage.mutate(std::string(bytes->begin(), bytes->end()));
            ASSERT_TRUE(services.Control().WriteEntry(damage.target, {damaged.begin(), damaged.end()}));
        } else if (damage.where == Where::Record) {
            const std::string target = damage.target;
            services::NodePath path;
            if (target.front() == '/') {
                std::stringstream parts(target.substr(1));
                for (std::string part; std::getline(parts, part, '/');) {
                    path.push_back(part);
                }
            } else {
                path = {"Users", user_, target};
            }
            ASSERT_TRUE(services.Control().WriteNode(path, damage.mutate("")));
        }
    }
    // The damaged thing's own name: "Resources" of "Resources.es3", "Ver" of "/Ver".
    std::string damagedName = damage.target;
    damagedName = damagedName.substr(damagedName.rfind('/') + 1);
    if (damage.where == Where::File || damage.where == Where::DeviceFile) {
        const auto path = damage.where == Where::File ? folder_ / "phone-a" / user_ / damage.target
                                                      : folder_ / "phone-a" / damage.target;
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        const std::string good = ReadAll(path);
        const std::string damaged = damage.mutate(good);
        ASSERT_NE(damaged, good) << "the row damages nothing";
        WriteAll(path, damaged);
    }
    // A damaged cloud entry is met by a phone that restores from the cloud: another phone of the player.
    const std::string device = damage.where == Where::Cloud ? "phone-b" : "phone-a";
    // The game may say what is damaged in its log; it must name it there.
    const std::string start = "clock 2027-03-01 12:00:00 +09:00\nallow-error \"" +
                              damagedName.substr(0, damagedName.find('.')) + "\"\nreach-lobby 60\n";
    std::string outcome;
    {
        auto phone = Phone(device);
        outcome = Start(*phone, start);
        if (!outcome.empty() && phone->App().QuitRequested()) {
            // The game stopped; the player starts it again.
            outcome.clear();
            auto again = Phone(device);
            outcome = Start(*again, start);
            phone = std::move(again);
        }
        if (damage.where == Where::Cloud && !outcome.empty()) {
            // Stopped short of the lobby: the player is told that the data could not be loaded.
            std::vector<driver::Step> look;
            std::string error;
            ASSERT_TRUE(
                driver::ReadScriptText("expect visible LoadFailPopup\n", "damaged saves", folder_, look, error));
            EXPECT_TRUE(phone->Continue(look, error)) << outcome << "\n" << error;
        }
        if (damage.where == Where::Cloud) {
            // The damaged entry was not taken over by defaults, and the phone that holds the good files
            // goes on with them when the player returns to it.
            EXPECT_EQ(Local("phone-a"), before) << "the first phone's files";
        } else if (outcome.empty()) {
            EXPECT_EQ(Local(device), before) << "the phone's files after the start";
        }
        if (outcome.empty() || damage.where != Where::Cloud) {
            const Holdings cloud = Cloud(*phone->App().LocalServices());
            if (damage.where != Where::Cloud || outcome.empty()) {
                EXPECT_EQ(cloud, cloudBefore) << "the cloud after the start";
            }
        }
    }
    if (damage.where == Where::Cloud) {
        // Whatever the second phone made of it, the first phone, taken up again, keeps its good files and
        // mends the cloud from them.
        auto phone = Phone("phone-a");
        const std::string back = Start(*phone, start);
        EXPECT_EQ(back, "") << "the first phone taken up again";
        EXPECT_EQ(Local("phone-a"), before) << "the first phone's files";
        EXPECT_EQ(Cloud(*phone->App().LocalServices()), cloudBefore) << "the cloud mended from the first phone";
    } else {
        EXPECT_EQ(outcome, "") << "the start on the damaged data";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDamage, DamagedSaves, testing::ValuesIn(AllDamages()),
                         [](const testing::TestParamInfo<Damage>& row) {
                             std::string name;
                             for (char c : std::string(row.param.target) + "_" + row.param.name) {
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

}  // namespace
