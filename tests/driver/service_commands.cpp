// The driver's commands on the local services: fail or stall a service, decide the ads, cut the network,
// and read or write the database and the saved games as an operator would.

#include <nlohmann/json.hpp>

#include "driver/driver.h"
#include "services/local/dispatcher.h"
#include "services/local/local_services.h"

namespace driver {
namespace {

// Looks up the word a script uses for a service. An unknown name returns false and leaves `out` as
// it was.
bool ServiceNamed(const std::string& name, services::local::Service& out) {
    using services::local::Service;
    static const std::map<std::string, Service> names = {{"account", Service::Account},
                                                         {"signin", Service::PlatformSignIn},
                                                         {"database", Service::Database},
                                                         {"saved-games", Service::SavedGames},
                                                         {"ads", Service::Ads},
                                                         {"push", Service::Push},
                                                         {"analytics", Service::Analytics}};
    auto it = names.find(name);
    if (it == names.end()) {
        return false;
    }
    out = it->second;
    return true;
}

/// "Users/$user/Ban" as the database's keys; $user was replaced before.
services::NodePath PathOf(const std::string& text) {
    // Empty parts are dropped, so "/Users//7/" gives the keys Users and 7, and an empty text gives
    // an empty path.
    services::NodePath path;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t slash = text.find('/', start);
        if (slash == std::string::npos) {
            slash = text.size();
        }
        if (slash > start) {
            path.push_back(text.substr(start, slash - start));
        }
        // For the last part slash is text.size(), so start becomes size + 1 and ends the loop.
        start = slash + 1;
    }
    return path;
}

// Compares parsed values, not text: blanks and the order of keys don't matter, and 5 equals 5.0.
// The parser is told not to throw; text that isn't JSON comes back discarded and equals nothing,
// not even the same text.
bool SameJson(const std::string& a, const std::string& b) {
    auto left = nlohmann::json::parse(a, nullptr, false);
    auto right = nlohmann::json::parse(b, nullptr, false);
    return !left.is_discarded() && !right.is_discarded() && left == right;
}

}  // namespace

// Gives the running game's local services, or null with the reason in `error`. Handlers that get
// null return false and leave this message for the script's reader.
services::local::LocalServices* Driver::Local(std::string& error) {
    services::local::LocalServices* local = app_ != nullptr ? app_->LocalServices() : nullptr;
    if (local == nullptr) {
        error = "the game runs without the local services";
    }
    return local;
}

// Applies a setting at once if the services are there, and keeps it in serviceSettings_ either
// way. The setting outlives the step that made it, so it must capture values, and it takes the
// services as an argument instead of holding a pointer to them.
void Driver::Remember(std::function<void(services::local::LocalServices&)> setting) {
    if (auto* local = app_ != nullptr ? app_->LocalServices() : nullptr) {
        setting(*local);
    }
    // Moving comes last, since the call above still needs the function.
    serviceSettings_.push_back(std::move(setting));
}

// Fills commands_ with one handler a command word; a handler returns false with its reason in
// `error`. Lasting settings (service, signin, ads ready, network) go through Remember, while
// single acts and checks go straight to the running services and are not kept.
void Driver::AddServiceCommands() {
    commands_["service"] = [this](const Step& step, std::string& error) {
        // service NAME normal|fail|stall
        services::local::Service service{};
        // Need comes first because args[0] may be read only once the count is known to be right.
        if (!Need(step, 2, 2, error) || !ServiceNamed(step.args[0], service)) {
            error = "use: service account|signin|database|saved-games|ads|push|analytics normal|fail|stall";
            return false;
        }
        const std::optional<services::local::Mode> mode = services::local::ModeNamed(step.args[1]);
        if (!mode) {
            error = "a service is normal, fail or stall, not \"" + step.args[1] + "\"";
            return false;
        }
        // The pointer serves just as a check, as Remember finds the services itself. Without them
        // this command fails, while signin and network keep their setting and succeed.
        auto* local = Local(error);
        if (local == nullptr) {
            return false;
        }
        // The mode is copied out of the optional, which ends with this handler.
        Remember([service, chosen = *mode](services::local::LocalServices& services) {
            services.Control().SetMode(service, chosen);
        });
        return true;
    };
    commands_["signin"] = [this](const Step& step, std::string& error) {
        // signin grant|refuse: what the platform answers the next sign-in.
        if (!Need(step, 1, 1, error) || (step.args[0] != "grant" && step.args[0] != "refuse")) {
            error = "use: signin grant|refuse";
            return false;
        }
        const bool refuse = step.args[0] == "refuse";
        Remember(
            [refuse](services::local::LocalServices& services) { services.Control().RefusePlatformSignIn(refuse); });
        return true;
    };
    commands_["ads"] = [this](const Step& step, std::string& error) {
        // ads ready PLACEMENT yes|no, ads next completed|skipped (the next ad closes at once so), or ads show
        // PLACEMENT.
        auto* local = Local(error);
        // Checked before the words are, so without the services even a misspelt ads line reports
        // that and not its usage.
        if (local == nullptr) {
            return false;
        }
        // The size is tested before the words are read. A line such as "ads ready X maybe" matches
        // none of the three forms and falls through to the usage message.
        if (step.args.size() == 3 && step.args[0] == "ready" && (step.args[2] == "yes" || step.args[2] == "no")) {
            const std::string placement = step.args[1];
            const bool ready = step.args[2] == "yes";
            Remember([placement, ready](services::local::LocalServices& services) {
                services.Control().SetAdReady(placement, ready);
            });
            return true;
        }
        if (step.args.size() == 2 && step.args[0] == "next" &&
            (step.args[1] == "completed" || step.args[1] == "skipped")) {
            // Meant for one coming ad, so it is not remembered as a setting.
            local->Control().FinishNextAd(step.args[1] == "completed" ? services::AdOutcome::Completed
                                                                      : services::AdOutcome::Skipped);
            return true;
        }
        if (step.args.size() == 2 && step.args[0] == "show") {
            // The services' ad of a placement, shown as a feature would ask for it.
            local->Bundle().ads->Show(step.args[1], [](services::AdOutcome) {});
            // One frame runs before the command returns, so the next step finds the game after it
            // has had a frame with the ad asked for. app_ can't be null here, because Local found
            // the services through it.
            app_->Frame(kFrame);
            return true;
        }
        error = "use: ads ready PLACEMENT yes|no, ads next completed|skipped, or ads show PLACEMENT";
        return false;
    };
    commands_["network"] = [this](const Step& step, std::string& error) {
        if (!Need(step, 1, 1, error) || (step.args[0] != "up" && step.args[0] != "down")) {
            error = "use: network up|down";
            return false;
        }
        const bool up = step.args[0] == "up";
        Remember([up](services::local::LocalServices& services) { services.Control().SetReachable(up); });
        return true;
    };
    commands_["db"] = [this](const Step& step, std::string& error) {
        // db set PATH JSON, or db remove PATH: as an operator, at once.
        auto* local = Local(error);
        if (local == nullptr) {
            return false;
        }
        services::Status status;
        if (step.args.size() == 3 && step.args[0] == "set") {
            // Bad text is turned away here, before anything is written. A string value needs its
            // own quotes inside the script's: "\"abc\"" arrives as "abc" in quotes and is JSON,
            // while a bare abc is not.
            if (nlohmann::json::parse(step.args[2], nullptr, false).is_discarded()) {
                error = "not JSON: " + step.args[2];
                return false;
            }
            status = local->Control().WriteNode(PathOf(step.args[1]), step.args[2]);
        } else if (step.args.size() == 2 && step.args[0] == "remove") {
            status = local->Control().RemoveNode(PathOf(step.args[1]));
        } else {
            error = "use: db set PATH JSON, or db remove PATH";
            return false;
        }
        if (!status) {
            error = "the database refused: " + status.message;
        }
        return status.ok();
    };
    commands_["expect-db"] = [this](const Step& step, std::string& error) {
        // expect-db PATH JSON|absent
        if (!Need(step, 2, 2, error)) {
            return false;
        }
        auto* local = Local(error);
        if (local == nullptr) {
            return false;
        }
        services::NodeValue value = local->Control().ReadNode(PathOf(step.args[0]));
        // A failed read is an error even when "absent" is expected, so a read that didn't work
        // never counts as a missing node.
        if (!value.status) {
            error = "the database read failed: " + value.status.message;
            return false;
        }
        // The bare word absent isn't JSON, so it can't be mistaken for a value; the string
        // "absent" would arrive with its quotes.
        const bool wantAbsent = step.args[1] == "absent";
        // The conditional covers the whole rest of the line: for "absent" any present node fails,
        // otherwise a missing node or a different value does. A node holding 5 passes for 5.0 and
        // fails for "5" in quotes.
        if (wantAbsent ? value.present : !value.present || !SameJson(value.json, step.args[1])) {
            error = step.args[0] + " holds " + (value.present ? value.json : std::string("nothing"));
            return false;
        }
        return true;
    };
    commands_["cloud"] = [this](const Step& step, std::string& error) {
        // cloud set NAME TEXT: replaces a saved game's bytes, as another phone's commit would.
        if (step.args.size() != 3 || step.args[0] != "set") {
            error = "use: cloud set NAME TEXT";
            return false;
        }
        auto* local = Local(error);
        if (local == nullptr) {
            return false;
        }
        const std::string& text = step.args[2];
        // The bytes are the characters of TEXT as they stand, with no end mark or line break
        // added.
        auto status = local->Control().WriteEntry(step.args[1], std::vector<std::uint8_t>(text.begin(), text.end()));
        if (!status) {
            error = "the saved games refused: " + status.message;
        }
        return status.ok();
    };
    commands_["expect-cloud"] = [this](const Step& step, std::string& error) {
        // expect-cloud NAME has TEXT, or expect-cloud NAME absent
        if (!(step.args.size() == 3 && step.args[1] == "has") && !(step.args.size() == 2 && step.args[1] == "absent")) {
            error = "use: expect-cloud NAME has TEXT, or expect-cloud NAME absent";
            return false;
        }
        auto* local = Local(error);
        if (local == nullptr) {
            return false;
        }
        std::optional<std::vector<std::uint8_t>> bytes;
        auto status = local->Control().ReadEntry(step.args[0], bytes);
        if (!status) {
            error = "the saved games read failed: " + status.message;
            return false;
        }
        // No entry and an entry of zero bytes both become an empty text here.
        const std::string text = bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
        if (step.args[1] == "absent") {
            // An entry of zero bytes counts as absent.
            if (bytes && !bytes->empty()) {
                error = step.args[0] + " holds " + text;
                return false;
            }
            return true;
        }
        // "has" looks for TEXT anywhere in the entry, so "has 12" passes for an entry of "level
        // 123".
        if (text.find(step.args[2]) == std::string::npos) {
            error = step.args[0] + " holds " + (text.empty() ? std::string("nothing") : text);
            return false;
        }
        return true;
    };
}

}  // namespace driver
