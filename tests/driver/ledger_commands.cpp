// The driver's ledger, for playing with the process killed at a random moment: the play records what the
// player holds on the disk after each of its steps, and the next start compares what it finds with what
// an uninterrupted play recorded at the same steps.
//
// A play is a row of steps, and within one step every quantity the ledger watches only rises or only falls
// (a run spends energy and crystals and earns gold; it never earns crystals). So whatever moment the
// process was killed at, during step k + 1, each quantity on the disk must lie between its values after
// steps k and k + 1 of the uninterrupted play: above the larger means something was paid twice, below the
// smaller that something credited was lost. A quantity that may be lost (experience not yet applied, the
// achievement counters' last moment) is only held to the upper bound.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/popup_manager.h"
#include "driver/driver.h"
#include "engine/scene/world.h"
#include "engine/storage/save_folder.h"

namespace driver {
namespace {

using Snapshot = std::map<std::string, std::int64_t>;

/// Every whole number a value holds, under its place: "Money", "RFStone[3]", "HavingDictionary{1101}",
/// and for every list and map its length as "NAME#".
void Flatten(const engine::SaveValue& value, const std::string& place, Snapshot& out) {
    using Kind = engine::SaveValue::Kind;
    switch (value.GetKind()) {
        case Kind::Int:
            out[place] = value.AsInt();
            break;
        case Kind::Bool:
            out[place] = value.AsBool() ? 1 : 0;
            break;
        case Kind::List:
            out[place + "#"] = static_cast<std::int64_t>(value.Size());
            for (std::size_t i = 0; i < value.Size(); ++i) {
                Flatten(value.At(i), place + "[" + std::to_string(i) + "]", out);
            }
            break;
        case Kind::IntMap:
            out[place + "#"] = static_cast<std::int64_t>(value.Size());
            for (std::size_t i = 0; i < value.Size(); ++i) {
                Flatten(value.At(i), place + "{" + std::to_string(value.IntKeyAt(i)) + "}", out);
            }
            break;
        case Kind::TextMap:
            out[place + "#"] = static_cast<std::int64_t>(value.Size());
            for (std::size_t i = 0; i < value.Size(); ++i) {
                Flatten(value.At(i), place + "{" + value.NameAt(i) + "}", out);
            }
            break;
        case Kind::Record:
            out[place + "#"] = static_cast<std::int64_t>(value.Size());
            for (std::size_t i = 0; i < value.Size(); ++i) {
                Flatten(value.At(i), place + "." + value.NameAt(i), out);
            }
            break;
        default:
            break;
    }
}

/// The player's folder: the one folder under the data folder that holds save files.
std::string UserOf(const std::filesystem::path& dataDir) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir, ignored)) {
        if (entry.is_directory() && std::filesystem::exists(entry.path() / "Resources.es3")) {
            return entry.path().filename().string();
        }
    }
    return {};
}

/// What the player's files hold now, on the disk; a file that cannot be read is a fault of its own.
Snapshot TakeSnapshot(engine::SaveFolder& saves, std::vector<std::string>& faults) {
    Snapshot snapshot;
    const std::string user = UserOf(saves.Root());
    if (user.empty()) {
        return snapshot;
    }
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(saves.Root() / user, ignored)) {
        if (entry.path().extension() == ".es3") {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        engine::ReadResult<engine::SaveValue> values = saves.File(user, name).Values();
        if (!values) {
            faults.push_back(values.Message());
            continue;
        }
        const std::string file = name.substr(0, name.size() - 4);
        for (std::size_t i = 0; i < values->Size(); ++i) {
            Flatten(values->At(i), file + "/" + values->NameAt(i), snapshot);
        }
    }
    return snapshot;
}

struct Line {
    std::string step;
    Snapshot values;
};

/// The complete lines of a ledger: one JSON object a line; a line cut short by the kill is not one.
std::vector<Line> ReadLedger(const std::filesystem::path& path) {
    std::vector<Line> lines;
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        const auto entry = nlohmann::json::parse(text.substr(start, end - start), nullptr, false);
        start = end + 1;
        if (!entry.is_object() || !entry.contains("step") || !entry.contains("values")) {
            continue;
        }
        Line line;
        line.step = entry["step"].get<std::string>();
        for (const auto& [key, value] : entry["values"].items()) {
            line.values[key] = value.get<std::int64_t>();
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

/// What the ledger holds the play to, by place: credited (neither paid twice nor lost) or capped (may be
/// lost, never paid twice). A place is named whole or by a prefix ending in '*'.
struct Rule {
    const char* place;
    bool mayLose;
};
constexpr Rule kRules[] = {
    {"Resources/Money", false},
    {"Resources/FreeCrystal", false},
    {"Resources/CashCrystal", false},
    {"Resources/SkillChip", false},
    {"Resources/RFStone[*", false},
    {"Resources/GachaKeyList[*", false},
    {"Equip/EquipList#", false},
    {"Skills/HavingDictionary{*", false},
    {"Attendance/ReceiveCheckList[*", false},
    {"GameInfo/ClearChapterNum", false},
    {"Achieve/*", true},
    {"DailyQuest/QuestKeyAmountList{*", true},
    {"Resources/PlayerExp", true},
    {"Resources/PlayerLv", true},
};

const Rule* RuleFor(const std::string& place) {
    for (const Rule& rule : kRules) {
        const std::string pattern = rule.place;
        if (pattern.back() == '*' ? place.rfind(pattern.substr(0, pattern.size() - 1), 0) == 0 : place == pattern) {
            return &rule;
        }
    }
    return nullptr;
}

std::int64_t ValueAt(const Snapshot& snapshot, const std::string& place) {
    auto it = snapshot.find(place);
    return it == snapshot.end() ? 0 : it->second;
}

/// The popups the start can put in the way of the lobby, each with what takes it away.
struct Obstacle {
    const char* popup;
    const char* lines;
};
constexpr Obstacle kObstacles[] = {
    {"TermsOfServicePopup", "wait 0.5\ntap Agree"},
    {"AttendanceRewardResultPopup", "wait 1.5\ntap AttendanceRewardResultPopup\nwait 0.3"},
    {"AttendanceCheckPopup", "wait 0.5\ntap AttendanceCheckPopup/Close\nwait 0.3"},
    {"LevelUpPopup", "wait 1\ntap LevelUpPopup/Done\nwait 0.3"},
    // A stored run is taken up again and given up at once: its result pays its loot.
    {"LoadGamePopup",
     "wait 1.5\ntap LoadGamePopup/Continue\nwait-for-scene ChapterScene 10\nwait 2\n"
     "popup Prefabs/Popup/LobbyReturnPopup\ntap LobbyReturnPopup/Yes\nwait-for object ExitText 10\n"
     "wait 1\ntap GameOverPopup\nwait-for-scene LobbyScene 10"},
};

}  // namespace

void Driver::AddLedgerCommands() {
    commands_["reach-lobby"] = [this](const Step& step, std::string& error) {
        // reach-lobby [SECONDS]: plays the start as a player would, whatever it shows (the touch prompt, the
        // terms, the day's attendance, a stored run to take up, a level reached), until the lobby stands
        // with nothing over it or the guided run's story begins.
        double timeout = 60.0;
        if (!Need(step, 0, 1, error) || (step.args.size() == 1 && !(std::istringstream(step.args[0]) >> timeout))) {
            error = "use: reach-lobby [SECONDS]";
            return false;
        }
        auto play = [&](const std::string& lines) {
            std::vector<Step> steps;
            std::string why;
            if (!ReadScriptText(lines, step.file, std::filesystem::current_path(), steps, why) ||
                !Continue(steps, why)) {
                error = "while reaching the lobby: " + why;
                return false;
            }
            return true;
        };
        double calm = 0.0;
        double lastTouch = -10.0;
        for (double waited = 0.0; waited < timeout; waited += kFrame) {
            app_->Frame(kFrame);
            if (FindVisible("OpeningText") != nullptr) {
                return true;  // the guided run's story: a new player's start
            }
            bool obstacle = false;
            for (const Obstacle& each : kObstacles) {
                if (FindVisible(each.popup) != nullptr) {
                    if (!play(each.lines)) {
                        return false;
                    }
                    obstacle = true;
                    break;
                }
            }
            if (!obstacle && FindVisible("TouchPrompt") != nullptr && waited - lastTouch > 1.0) {
                lastTouch = waited;
                if (!play("tap TouchArea")) {
                    return false;
                }
                obstacle = true;
            }
            const bool lobby = app_->World().SceneName() == "LobbyScene";
            calm = lobby && !obstacle ? calm + kFrame : 0.0;
            if (calm >= 3.0) {
                return true;
            }
        }
        error = "the start reached neither the lobby nor the guided run in " + std::to_string(timeout) +
                " s; the scene is " + app_->World().SceneName();
        return false;
    };
    commands_["ledger"] = [this](const Step& step, std::string& error) {
        // ledger FILE STEP: appends what the player's files hold now, as one line made durable before the
        // play goes on, so that a kill leaves the steps done and at most one line cut short.
        if (!Need(step, 2, 2, error)) {
            error = "use: ledger FILE STEP";
            return false;
        }
        std::vector<std::string> faults;
        const Snapshot snapshot = TakeSnapshot(app_->Saves(), faults);
        if (!faults.empty()) {
            error = "a save file cannot be read: " + faults.front();
            return false;
        }
        nlohmann::json line = {{"step", step.args[1]}, {"values", snapshot}};
        const std::string text = line.dump() + "\n";
        const int fd = ::open(step.args[0].c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) {
            error = "cannot open the ledger " + step.args[0];
            return false;
        }
        const bool written =
            ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
        ::close(fd);
        if (!written) {
            error = "cannot write the ledger " + step.args[0];
        }
        return written;
    };
    commands_["ledger-check"] = [this](const Step& step, std::string& error) {
        // ledger-check LEDGER REFERENCE [UP-TO-STEP]: what the player's files hold now lies, for every watched
        // quantity, between the reference's values after the last step the ledger completed and after the
        // next one; with UP-TO-STEP the upper bound reaches that step of the reference too, for what the
        // start itself pays (the day's attendance) when the kill came before it.
        if (!Need(step, 2, 3, error)) {
            error = "use: ledger-check LEDGER REFERENCE [UP-TO-STEP]";
            return false;
        }
        const std::vector<Line> done = ReadLedger(step.args[0]);
        const std::vector<Line> reference = ReadLedger(step.args[1]);
        if (reference.empty()) {
            error = "the reference ledger " + step.args[1] + " has no steps";
            return false;
        }
        if (done.size() > reference.size()) {
            error = "the ledger has more steps than the reference";
            return false;
        }
        for (std::size_t i = 0; i < done.size(); ++i) {
            if (done[i].step != reference[i].step || done[i].values != reference[i].values) {
                error = "the killed play differs from the reference at step " + reference[i].step +
                        ": it did not play the same, so the ledger cannot judge it";
                return false;
            }
        }
        std::vector<std::string> faults;
        const Snapshot now = TakeSnapshot(app_->Saves(), faults);
        if (!faults.empty()) {
            error = "after the kill a save file cannot be read: " + faults.front();
            return false;
        }
        // The bracket: the last step done (or nothing but a new account, before the first) and the next.
        const std::size_t next = std::min(done.size(), reference.size() - 1);
        std::size_t last = next;
        if (step.args.size() == 3) {
            for (std::size_t i = 0; i < reference.size(); ++i) {
                if (reference[i].step == step.args[2]) {
                    last = std::max(last, i);
                }
            }
        }
        std::vector<const Snapshot*> bracket;
        if (!done.empty()) {
            bracket.push_back(&reference[done.size() - 1].values);
        }
        static const Snapshot kNothing;
        if (done.empty()) {
            bracket.push_back(&kNothing);
        }
        for (std::size_t i = next; i <= last; ++i) {
            bracket.push_back(&reference[i].values);
        }
        std::set<std::string> places;
        for (const Snapshot* snapshot : bracket) {
            for (const auto& [place, value] : *snapshot) {
                places.insert(place);
            }
        }
        for (const auto& [place, value] : now) {
            places.insert(place);
        }
        std::string faultsFound;
        for (const std::string& place : places) {
            const Rule* rule = RuleFor(place);
            if (rule == nullptr) {
                continue;
            }
            std::int64_t low = ValueAt(*bracket.front(), place);
            std::int64_t high = low;
            for (const Snapshot* snapshot : bracket) {
                low = std::min(low, ValueAt(*snapshot, place));
                high = std::max(high, ValueAt(*snapshot, place));
            }
            const std::int64_t value = ValueAt(now, place);
            if (value > high) {
                faultsFound += "\n    " + place + " is " + std::to_string(value) + ", above " + std::to_string(high) +
                               ": paid twice";
            } else if (value < low && !rule->mayLose) {
                faultsFound += "\n    " + place + " is " + std::to_string(value) + ", below " + std::to_string(low) +
                               ": credited and lost";
            }
        }
        if (!faultsFound.empty()) {
            error = "killed after step " + (done.empty() ? std::string("(none)") : done.back().step) + ", during " +
                    reference[next].step + ":" + faultsFound;
            return false;
        }
        return true;
    };
}

}  // namespace driver
