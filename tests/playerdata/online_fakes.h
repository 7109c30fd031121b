/*
 * Keeps the database, saved games, account and device in plain members that a test fills
 * beforehand and inspects afterwards. A request changes those members at once, unless it is held,
 * and posts its answer to a shared queue. OnlineGame::Run() empties that queue before it ticks the
 * world, so an answer to a request made during a tick arrives no sooner than the next frame. The
 * usual order is to fill the fakes and settings, call Start(), then Run() enough frames for the
 * chain of answers.
 */
#pragma once
// Small stand-ins of the online services for the player-data tests, answering through a completion queue
// that the harness runs each frame, as the application does. Each can be told to fail or stall a request.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../core/game_fixture.h"
#include "core/game_manager.h"
#include "lobby/register.h"
#include "playerdata/firebase_manager.h"
#include "playerdata/register.h"
#include "services/services.h"

namespace testing_online {

// A flat map from full path to JSON text, with no tree behind it: a parent and its child are
// unrelated keys. Reading "/Users/u1" therefore does not gather the nodes below it.
class FakeDatabase : public services::Database {
public:
    explicit FakeDatabase(services::CompletionQueue& queue) : queue_(queue) {}
    // Puts a slash before every part, so {"Users", "u1"} becomes "/Users/u1". Tests must write
    // their keys in the same form, leading slash included.
    static std::string Key(const services::NodePath& path) {
        std::string key;
        for (const auto& part : path) {
            key += "/" + part;
        }
        return key;
    }
    std::map<std::string, std::string> nodes;  // "/Users/u1/FirstUser" -> "true"
    std::set<std::string> failing, stalling;   // Reads (and transactions) of these nodes fail or never answer.
    std::set<std::string> stallWrites;         // Writes of these nodes answer only when released.
    // Counts requests, not answers: a stalled or failed read is counted too.
    std::map<std::string, int> reads;
    std::vector<std::string> writes;  // In order, "key=json".
    std::vector<std::function<void()>> heldWrites;

    void Get(const services::NodePath& path, std::function<void(services::NodeValue)> done) override {
        // Stalling is tested before failing, so a node in both sets never answers. The value is
        // copied now, and a write made before the answer arrives does not show in it. A missing
        // node is not an error; it just leaves `present` unset.
        const std::string key = Key(path);
        ++reads[key];
        if (stalling.count(key)) {
            return;
        }
        services::NodeValue value;
        if (failing.count(key)) {
            value.status = services::Status::Failed("unreachable");
        } else if (auto it = nodes.find(key); it != nodes.end()) {
            value.present = true;
            value.json = it->second;
        }
        queue_.Post([done, value] { done(value); });
    }
    void Set(const services::NodePath& path, const std::string& json,
             std::function<void(services::Status)> done) override {
        const std::string key = Key(path);
        // Captures its own copies of the key, text and callback, because a held write runs long
        // after Set() has returned.
        auto apply = [this, key, json, done] {
            nodes[key] = json;
            writes.push_back(key + "=" + json);
            // Listeners hear exact matches only; a write to a child does not wake a listener on
            // its parent. They are queued ahead of the writer's own answer.
            for (auto& [listenKey, listener] : listeners_) {
                if (listenKey == key) {
                    services::NodeValue value{services::Status::Ok(), true, json};
                    // The callback is copied into the task, so the task stays valid even if a
                    // later Listen() makes the vector move its elements.
                    queue_.Post([listener = listener, value] { listener(value); });
                }
            }
            if (done) {
                queue_.Post([done] { done(services::Status::Ok()); });
            }
        };
        if (stallWrites.count(key)) {
            // While held, the write shows neither in `nodes` nor in `writes`, so reads still
            // return the old value.
            heldWrites.push_back(apply);
        } else {
            apply();
        }
    }
    // Erases exactly this key and leaves longer paths in place. Unlike Set(), it adds nothing to
    // `writes` and wakes no listener.
    void Remove(const services::NodePath& path, std::function<void(services::Status)> done) override {
        nodes.erase(Key(path));
        if (done) {
            queue_.Post([done] { done(services::Status::Ok()); });
        }
    }
    void Transaction(const services::NodePath& path,
                     std::function<std::string(const std::optional<std::string>&)> update,
                     std::function<void(services::Status, std::string)> done) override {
        const std::string key = Key(path);
        if (failing.count(key)) {
            queue_.Post([done] { done(services::Status::Failed("unreachable"), ""); });
            return;
        }
        auto it = nodes.find(key);
        // The update runs once, inside the call, and gets no value when the node is missing. The
        // new text is stored before the answer is queued, so a second transaction in the same
        // frame builds on the first.
        std::string next = update(it == nodes.end() ? std::nullopt : std::optional<std::string>(it->second));
        nodes[key] = next;
        queue_.Post([done, next] { done(services::Status::Ok(), next); });
    }
    services::ListenerId Listen(const services::NodePath& path,
                                std::function<void(services::NodeValue)> changed) override {
        listeners_.emplace_back(Key(path), changed);
        // A new listener is first told the current state, even when the node is missing, so a
        // caller gets one answer without any write.
        services::NodeValue value;
        if (auto it = nodes.find(Key(path)); it != nodes.end()) {
            value.present = true;
            value.json = it->second;
        }
        queue_.Post([changed, value] { changed(value); });
        // Ids are the list size after the insert, so the first listener gets 1.
        return services::ListenerId{listeners_.size()};
    }
    // Listeners stay registered for the life of the fake, so whatever a callback refers to has to
    // stay valid after this call.
    void StopListening(services::ListenerId) override {}
    // Runs the held writes in the order they were made. The list is moved out first, so a write
    // held meanwhile cannot disturb the loop. The stored tasks skip the `stallWrites` check and go
    // through even if their key is still listed there.
    void ReleaseWrites() {
        auto held = std::move(heldWrites);
        for (auto& write : held) {
            write();
        }
    }

private:
    services::CompletionQueue& queue_;
    std::vector<std::pair<std::string, std::function<void(services::NodeValue)>>> listeners_;
};

// Saved games kept as text by entry name. `readCount` includes stalled reads, so a test can see
// that a read was asked for even though it gets no answer.
class FakeCloud : public services::SavedGames {
public:
    explicit FakeCloud(services::CompletionQueue& queue) : queue_(queue) {}
    std::map<std::string, std::string> entries;
    std::set<std::string> stallReads;
    std::map<std::string, int> readCount;
    std::vector<std::string> deleted;

    // Opening succeeds for any name, whether or not the entry exists, and the conflict rule plays
    // no part.
    void Open(const std::string& name, services::ConflictRule,
              std::function<void(services::Status, services::SavedGame)> done) override {
        queue_.Post([done, name] { done(services::Status::Ok(), services::SavedGame{name, 1}); });
    }
    void Read(const services::SavedGame& entry,
              std::function<void(services::Status, std::vector<std::uint8_t>)> done) override {
        ++readCount[entry.name];
        if (stallReads.count(entry.name)) {
            return;
        }
        auto it = entries.find(entry.name);
        // An entry that was never saved reads as Ok with zero bytes, not as a failure, so the
        // caller has to treat empty data as a case of its own.
        const std::string text = it == entries.end() ? std::string() : it->second;
        std::vector<std::uint8_t> bytes(text.begin(), text.end());
        queue_.Post([done, bytes] { done(services::Status::Ok(), bytes); });
    }
    // The entry is replaced before the answer is queued. The callback is called without a check,
    // so an empty one would throw when the queue runs.
    void Commit(const services::SavedGame& entry, std::vector<std::uint8_t> bytes,
                std::function<void(services::Status)> done) override {
        entries[entry.name] = std::string(bytes.begin(), bytes.end());
        queue_.Post([done] { done(services::Status::Ok()); });
    }
    void Delete(const services::SavedGame& entry) override {
        entries.erase(entry.name);
        // Noted even if there was no such entry, so the list shows what was asked for rather than
        // what existed.
        deleted.push_back(entry.name);
    }

private:
    services::CompletionQueue& queue_;
};

class FakeAccount : public services::Account {
public:
    explicit FakeAccount(services::CompletionQueue& queue) : queue_(queue) {}
    bool platformSignedIn = false;
    // Read when the queued answer runs, not when sign-in is requested, so a test can still change
    // it in between.
    bool grant = true;
    int accountSignIns = 0;
    bool IsPlatformSignedIn() const override { return platformSignedIn; }
    void PlatformSignIn(std::function<void(bool)> done) override {
        queue_.Post([this, done] {
            platformSignedIn = grant;
            done(grant);
        });
    }
    std::string PlatformIdToken() const override { return platformSignedIn ? "token" : ""; }
    void PlatformSignOut() override { platformSignedIn = false; }
    void CheckAvailability(std::function<void(bool)> done) override {
        queue_.Post([done] { done(true); });
    }
    // Any token signs in as "u1", the user whose folder OnlineGame::File() opens. Anonymous
    // sign-in gives "guest" and leaves the counter alone.
    void SignInWithToken(const std::string&, std::function<void(services::Status, std::string)> done) override {
        ++accountSignIns;
        queue_.Post([done] { done(services::Status::Ok(), "u1"); });
    }
    void SignInAnonymously(std::function<void(services::Status, std::string)> done) override {
        queue_.Post([done] { done(services::Status::Ok(), "guest"); });
    }
    std::string CurrentUser() const override { return ""; }
    void SignOut() override {}

private:
    services::CompletionQueue& queue_;
};

class FakeDevice : public services::Device {
public:
    std::string id = "devA";
    std::string language = "en";
    std::vector<std::string> opened;
    services::Platform GetPlatform() const override { return services::Platform::Desktop; }
    std::string UniqueId() const override { return id; }
    std::string SystemLanguage() const override { return language; }
    std::string AppVersion() const override { return "1.0.10"; }
    // The address is recorded before it is judged, so an attempt to open an empty one shows up in
    // `opened` as well.
    bool OpenPage(const std::string& address) override {
        opened.push_back(address);
        return !address.empty();
    }
    bool IsReachable() const override { return true; }
    void KeepScreenOn(bool) override {}
    void Quit() override {}
};

/// A game with the fakes. Frames run the arrived completions first, as the application does. Public, so
/// that a table of cases can make a fresh game per case.
class OnlineGame : public testing_game::GameFixture {
public:
    using testing_game::GameFixture::data;
    using testing_game::GameFixture::saves;
    using testing_game::GameFixture::world;

    OnlineGame() {
        // Component types are registered before anything can create the prefabs below, which refer
        // to them by name.
        playerdata::RegisterPlayerdataComponents(registry);
        lobby::RegisterLobbyComponents(registry);
        // Tables cut down to a row or two, written before Start() so that the managers find them.
        WriteAsset("CSV/EquipReinforce.csv", "LV,GOLD,RFSTONE\nUPGRADE0,100,1\n");
        WriteAsset("CSV/LocalizeTable.csv", "KEY,_KO,_EN,_TH\nOK,a,b,c\n");
        WriteAsset("CSV/AchieveTable.csv", "KEY,MAX\nK1,10\n");
        WriteAsset("CSV/DailyQuest.csv", "KEY,MAX\nUSE_SKILL,10\n");
        WriteAsset("CSV/Chapter.csv", "NUM,NAME_KEY\n1,C1\n");
        WriteAsset("CSV/Drop.csv", "CHAPTER,COMMON_WEIGHT,UNCOMMON_WEIGHT\n1,3,1\n2,0,0\n");
        WriteAsset(
            "Prefabs/UI/SafeArea.json",
            R"({ "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } ] })");
        WriteAsset("Prefabs/Popup/LoadFailPopup.json", R"({ "components": [ { "type": "CLoadFailPopup" } ] })");
        WriteAsset("Prefabs/Popup/UpdateCheckPopup.json", R"({ "components": [ { "type": "CUpdateCheckPopup" } ] })");
    }
    // The world belongs to the base class and would outlive the fakes, which are destroyed first.
    // Shutting it down here lets its objects finish while the services they use still exist.
    ~OnlineGame() override { world.Shutdown(); }

    /// Starts the game as a scene's bootstrap would: the game manager, then the online manager.
    void Start() {
        services::Services bundle;
        bundle.account = &account;
        bundle.database = &db;
        bundle.savedGames = &cloud;
        bundle.device = &device;
        bundle.completions = &queue;
        StartGame(bundle, settings);
        core::CGameManager::Create(world);
        playerdata::CFirebaseManager::Create(world);
    }
    // One loop is one frame of 1/60 s by default, answers first and then the tick. A chain of n
    // requests, with each sent from the tick that follows the last answer, needs about n + 1
    // frames.
    void Run(int frames, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) {
            queue.RunArrived();
            world.Tick(seconds);
        }
    }
    /// Per-user file of the signed-in test account.
    engine::SaveFile File(const std::string& name) { return saves.File("u1", name); }
    core::CGameManager& Game() { return core::CGameManager::Instance(world); }

    // Declared ahead of the fakes because they take a reference to it when constructed; members
    // are also destroyed in reverse order, so it goes last.
    services::CompletionQueue queue;
    FakeDatabase db{queue};
    FakeCloud cloud{queue};
    FakeAccount account{queue};
    FakeDevice device;
    // Passed on in Start(), so a test fills it in before that call.
    core::Settings settings;
};

}  // namespace testing_online
