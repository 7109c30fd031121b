// The monkey: seeded random input against the whole game, the way a restless child plays a phone. It taps
// and drags anywhere, presses shown buttons (half its taps, so that it gets past screens), presses keys,
// types, sends the application away and back, turns the phone's clock, restarts the game, and now and then
// lets the bot play a room so that runs get somewhere. Between actions it checks what a player would call
// broken: an error in the log, time standing still with nothing a tap can end, a room that cannot be left, and
// objects or memory that grow from one visit of the lobby to the next.

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <sstream>

#if defined(__SANITIZE_ADDRESS__)
// From the address sanitizer's runtime: the bytes the program holds, not counting freed memory kept aside.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "core/popup_manager.h"
#include "driver/driver.h"
#include "engine/time/delayed_calls.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "equipment/equip_manager.h"
#include "equipment/equipment_button.h"
#include "playerdata/player_resource_manager.h"
#include "run/map_maker.h"
#include "run/player_health.h"
#include "run/player_manager.h"
#include "services/local/local_ads.h"
#include "services/local/local_services.h"

namespace driver {

namespace {

// Time standing still for this long with nothing on the screen that takes a tap is a hang.
constexpr double kFrozenWithNothing = 8.0;
// Standing still this long is a hang even with a popup's buttons shown: the monkey and the bot press them.
constexpr double kFrozenAtAll = 180.0;
// The bot has this much play in one room to clear it and open a way out.
constexpr double kRoomBotLimit = 180.0;
// After this much play in a room the bot mostly takes over, so that rooms get cleared.
constexpr double kRoomMonkeyShare = 20.0;
// Rises in a row of a figure taken at each return to the lobby that count as growth from run to run.
constexpr std::size_t kRisesInARow = 5;
constexpr std::size_t kRecentActions = 12;
// The same things to press, in the same scene and room, for this long: a screen that cannot be left.
constexpr double kSameScreen = 600.0;
constexpr double kLookEvery = 5.0;

long HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<long>(mallinfo2().uordblks);
#endif
}

}  // namespace

/// One long `monkey` command: the random actions, their record and the checks.
class Monkey {
public:
    Monkey(Driver& driver, std::uint64_t seed, bool stay) : d_(driver), seed_(seed), stay_(stay), random_(seed) {}

    bool Play(double seconds, std::string& error);

private:
    /// What is counted at each return to the lobby.
    struct Census {
        long objects = 0;
        long shown = 0;
        long components = 0;
        long routines = 0;
        long tweens = 0;
        long calls = 0;
        long heap = 0;
        /// Item views, left out of the figures above: the bag has one for every item, and it grows with the
        /// player's loot; beside them the items the player owns.
        long itemViews = 0;
        long items = 0;
        /// Shown objects that outlive scenes (managers, pools, popups), by name.
        std::map<std::string, int> surviving;
        /// The objects that the managers keep near their top, shown or not, by name: a pool's objects, popups.
        std::map<std::string, int> kept;
    };
    struct Target {
        std::string name;
        glm::vec2 at;
        /// On a shown popup: what can end a pause (the run's own buttons cannot).
        bool onPopup = false;
    };

    engine::World& World() { return d_.app_->World(); }
    double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
    int Below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    bool Chance(double p) { return Uniform(0, 1) < p; }
    glm::vec2 AnyPoint() { return {static_cast<float>(Uniform(0, width_)), static_cast<float>(Uniform(0, height_))}; }

    void Note(const std::string& action);
    bool Fail(const std::string& what, std::string& error);
    /// Runs one frame, the bot's thumbs first when it plays, and the checks that watch every frame.
    bool Frame(std::string& error);
    bool Frames(double seconds, std::string& error);
    bool Act(std::string& error);
    bool CheckBetween(std::string& error);
    /// What no play may lead to: a resource below zero, the hero's hit points outside 0 to his maximum.
    bool CheckHoldings(std::string& error);
    /// Everything on the screen that a tap reaches and that does something with it, by its middle.
    std::vector<Target> Targets();
    void Press(int finger, glm::vec2 at) { d_.Pointer(engine::InputEvent::Type::PointerDown, finger, at); }
    void Move(int finger, glm::vec2 at) { d_.Pointer(engine::InputEvent::Type::PointerMove, finger, at); }
    void Lift(int finger, glm::vec2 at) { d_.Pointer(engine::InputEvent::Type::PointerUp, finger, at); }
    bool Tap(glm::vec2 at, std::string& error);
    bool Drag(glm::vec2 from, glm::vec2 by, double seconds, std::string& error);
    bool Key(engine::Key key, std::string& error);
    bool Restart(const std::string& why, std::string& error);
    void SetClock();
    bool InRun();
    bool BotPlays(double seconds, std::string& error);
    Census Count();
    bool CheckGrowth(std::string& error);
    void WatchRoom();
    std::string Summary() const;

    Driver& d_;
    std::uint64_t seed_;
    // Whether the game is kept running: no restarts and no yes to the quit popup, so that the growth from
    // run to run is watched over many returns to the lobby.
    bool stay_;
    std::mt19937_64 random_;
    float width_ = 720;
    float height_ = 1280;
    double played_ = 0;
    std::deque<std::string> recent_;
    // The phone's clock: UTC seconds, run on by every frame and every moment the game is sent away.
    double wallUtc_ = 0;
    int utcOffset_ = 9 * 3600;
    double frozenFor_ = 0;
    bool botPlaying_ = false;
    // The room being played: its floor and cell, and how long it has been played and by the bot.
    engine::Handle<run::CMapMaker> mapMaker_;
    int roomKey_ = -1;
    double roomPlay_ = 0;
    double roomBot_ = 0;
    std::string scene_;
    bool runEnded_ = false;
    std::vector<Census> censuses_;
    // What the screen offered to press when last looked at, and since when.
    std::string screen_;
    double screenSince_ = 0;
    double lastLook_ = -1e9;
    // For the closing line.
    int actions_ = 0;
    int runs_ = 0;
    int rooms_ = 0;
    int lobbyReturns_ = 0;
    int restarts_ = 0;
    double botTime_ = 0;
    std::set<std::string> popupsSeen_;
    std::set<std::string> scenesSeen_;
    std::set<std::string> pressed_;
};

void Monkey::Note(const std::string& action) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%8.2f s  ", played_);
    recent_.push_back(stamp + action);
    if (recent_.size() > kRecentActions) {
        recent_.pop_front();
    }
    ++actions_;
}

bool Monkey::Fail(const std::string& what, std::string& error) {
    std::ostringstream out;
    char stamp[64];
    std::snprintf(stamp, sizeof stamp,
                  "monkey seed %llu at %.2f s of game time: ", static_cast<unsigned long long>(seed_), played_);
    out << stamp << what << "\n    scene " << World().SceneName() << "; the last actions:";
    for (const auto& action : recent_) {
        out << "\n      " << action;
    }
    error = out.str();
    return false;
}

void Monkey::SetClock() {
    // The phone's clock keeps its own time across restarts of the game; the game only reads it.
    const double* utc = &wallUtc_;
    const int offset = utcOffset_;
    d_.clockSetting_ = [utc, offset](engine::World& world) { world.Clock().Set([utc] { return *utc; }, offset); };
    d_.clockSetting_(World());
}

bool Monkey::Frame(std::string& error) {
    if (botPlaying_ && d_.bot_) {
        d_.bot_->Step(Driver::kFrame);
        botTime_ += Driver::kFrame;
    }
    d_.app_->Frame(Driver::kFrame);
    played_ += Driver::kFrame;
    wallUtc_ += Driver::kFrame;
    // The game's slow motion of 0.001 is as still as a pause to the player.
    const bool still = World().GetTime().Scale() < 0.01f ||
                       (d_.app_->LocalServices() != nullptr && d_.app_->LocalServices()->AdScreen().IsShowing());
    frozenFor_ = still ? frozenFor_ + Driver::kFrame : 0.0;
    WatchRoom();
    if (!still && roomKey_ >= 0) {
        roomPlay_ += Driver::kFrame;
        if (botPlaying_) {
            roomBot_ += Driver::kFrame;
        }
    }
    if (roomBot_ > kRoomBotLimit) {
        char what[160];
        std::snprintf(what, sizeof what,
                      "room %d of floor %d has no way out after %.0f s of play, %.0f s of it by the bot",
                      roomKey_ % 100, roomKey_ / 100, roomPlay_, roomBot_);
        return Fail(what, error);
    }
    if (std::string why; d_.UnexpectedError(why)) {
        return Fail(why, error);
    }
    return true;
}

bool Monkey::Frames(double seconds, std::string& error) {
    const auto frames = static_cast<long>(seconds / Driver::kFrame + 0.5);
    for (long i = 0; i < frames; ++i) {
        if (!Frame(error)) {
            return false;
        }
    }
    return true;
}

void Monkey::WatchRoom() {
    // A new scene forgets the room; in the chapter scene the room is its floor and cell.
    const std::string& scene = World().SceneName();
    if (scene != scene_) {
        if (scene == "LobbyScene" && scene_ == "ChapterScene") {
            runEnded_ = true;
            ++lobbyReturns_;
        }
        if (scene == "ChapterScene") {
            ++runs_;
        }
        scene_ = scene;
        scenesSeen_.insert(scene);
        mapMaker_.Reset();
        roomKey_ = -1;
        if (scene == "ChapterScene") {
            std::vector<run::CMapMaker*> makers;
            World().FindAll(makers);
            if (!makers.empty()) {
                mapMaker_ = makers.front();
            }
        }
    }
    const run::CMapMaker* maker = mapMaker_.Get();
    const int key = maker != nullptr ? maker->nCurrentFloorNum * 100 + maker->nCurrentRoomIndex : -1;
    if (key != roomKey_) {
        roomKey_ = key;
        roomPlay_ = 0;
        roomBot_ = 0;
        if (key >= 0) {
            ++rooms_;
        }
    }
}

std::vector<Monkey::Target> Monkey::Targets() {
    // Whatever answers a press or a click and is the first thing a touch at its middle lands on (or holds
    // it): buttons, toggles, text fields, item views, the title's touch area.
    std::vector<Target> targets;
    const engine::Object* popups = World().FindActive(core::CPopupManager::kName);
    const auto* popupManager = popups != nullptr ? popups->Get<core::CPopupManager>() : nullptr;
    const engine::Object* safeArea = popupManager != nullptr ? popupManager->SafeAreaObject() : nullptr;
    const std::function<void(engine::Object&)> visit = [&](engine::Object& object) {
        if (!object.ActiveInHierarchy()) {
            return;
        }
        if (object.Get<engine::RectTransform>() != nullptr) {
            bool answers = false;
            for (const auto& component : object.Components()) {
                if (!component->IsLive()) {
                    continue;
                }
                if (const auto* selectable = dynamic_cast<const engine::Selectable*>(component.get())) {
                    answers = answers || selectable->IsInteractable();
                } else if (dynamic_cast<const engine::PointerClickHandler*>(component.get()) != nullptr ||
                           dynamic_cast<const engine::PointerDownHandler*>(component.get()) != nullptr ||
                           dynamic_cast<const engine::PointerUpHandler*>(component.get()) != nullptr) {
                    answers = true;
                }
            }
            glm::vec2 at;
            std::string ignored;
            if (answers && d_.ObjectPoint(object, at, ignored) && at.x >= 0 && at.y >= 0 && at.x < width_ &&
                at.y < height_) {
                const engine::Object* hit = d_.app_->Ui().HitTest(at);
                if (hit != nullptr && (hit == &object || hit->IsDescendantOf(&object))) {
                    targets.push_back({object.Name(), at, safeArea != nullptr && object.IsDescendantOf(safeArea)});
                }
            }
        }
        for (engine::Object* child : object.Children()) {
            visit(*child);
        }
    };
    for (auto lifetime : {engine::Lifetime::Scene, engine::Lifetime::Surviving}) {
        for (engine::Object* root : World().Roots(lifetime)) {
            visit(*root);
        }
    }
    return targets;
}

bool Monkey::Tap(glm::vec2 at, std::string& error) {
    Press(0, at);
    if (!Frame(error)) {
        return false;
    }
    Lift(0, at);
    return Frame(error);
}

bool Monkey::Drag(glm::vec2 from, glm::vec2 by, double seconds, std::string& error) {
    Press(0, from);
    if (!Frame(error)) {
        return false;
    }
    const int frames = std::max(1, static_cast<int>(seconds / Driver::kFrame + 0.5));
    for (int i = 1; i <= frames; ++i) {
        Move(0, from + by * (static_cast<float>(i) / frames));
        if (!Frame(error)) {
            return false;
        }
    }
    Lift(0, from + by);
    return Frame(error);
}

bool Monkey::Key(engine::Key key, std::string& error) {
    engine::InputEvent event;
    event.type = engine::InputEvent::Type::KeyDown;
    event.key = key;
    d_.app_->HandleEvent(event);
    if (!Frame(error)) {
        return false;
    }
    event.type = engine::InputEvent::Type::KeyUp;
    d_.app_->HandleEvent(event);
    return Frame(error);
}

bool Monkey::Restart(const std::string& why, std::string& error) {
    Note(why);
    std::printf("monkey seed %llu at %.2f s: %s\n", static_cast<unsigned long long>(seed_), played_, why.c_str());
    botPlaying_ = false;
    if (!d_.StartApp(error)) {
        return Fail("the game did not start again: " + error, error);
    }
    ++restarts_;
    censuses_.clear();
    scene_.clear();
    screen_.clear();
    runEnded_ = false;
    return true;
}

bool Monkey::InRun() {
    return World().SceneName() == "ChapterScene" && World().FindActive("Player") != nullptr;
}

bool Monkey::BotPlays(double seconds, std::string& error) {
    char text[64];
    std::snprintf(text, sizeof text, "the bot plays %.1f s", seconds);
    Note(text);
    d_.Player();
    botPlaying_ = true;
    const double until = played_ + seconds;
    const int key = roomKey_;
    // The bot plays until its time is up or the room is left; the run may also end under it.
    while (played_ < until && InRun() && (roomKey_ == key || roomKey_ < 0)) {
        if (!Frame(error)) {
            return false;
        }
    }
    botPlaying_ = false;
    if (d_.bot_) {
        d_.bot_->Release();
    }
    return Frame(error);
}

Monkey::Census Monkey::Count() {
    Census census;
    const std::function<void(const engine::Object&)> visit = [&](const engine::Object& object) {
        if (object.Get<equipment::CEquipmentButton>() != nullptr) {
            ++census.itemViews;
            return;
        }
        ++census.objects;
        census.shown += object.ActiveInHierarchy() ? 1 : 0;
        census.components += static_cast<long>(object.Components().size());
        for (const engine::Object* child : object.Children()) {
            visit(*child);
        }
    };
    for (auto lifetime : {engine::Lifetime::Scene, engine::Lifetime::Surviving}) {
        for (const engine::Object* root : World().Roots(lifetime)) {
            visit(*root);
        }
    }
    const std::function<void(const engine::Object&)> shown = [&](const engine::Object& object) {
        if (object.ActiveInHierarchy()) {
            census.surviving[object.Name()]++;
            for (const engine::Object* child : object.Children()) {
                shown(*child);
            }
        }
    };
    for (const engine::Object* root : World().Roots(engine::Lifetime::Surviving)) {
        shown(*root);
    }
    // Kinds: what the managers keep near their top (pools, popups, canvases), by name, down to the popups
    // under the popup canvas's safe area.
    const std::function<void(const engine::Object&, int)> kept = [&](const engine::Object& object, int depth) {
        if (object.Get<equipment::CEquipmentButton>() != nullptr) {
            return;
        }
        census.kept[object.Name()]++;
        for (const engine::Object* child : object.Children()) {
            if (depth < 3) {
                kept(*child, depth + 1);
            }
        }
    };
    for (const engine::Object* root : World().Roots(engine::Lifetime::Surviving)) {
        kept(*root, 0);
    }
    census.routines = static_cast<long>(World().Routines().Count());
    census.calls = static_cast<long>(World().Calls().Count());
    if (const auto* tweens = World().Find<engine::TweenSystem>()) {
        census.tweens = tweens->Count();
    }
    census.heap = HeapInUse();
    if (const engine::Object* holder = World().FindActive(equipment::CEquipManager::kName)) {
        if (const auto* equip = holder->Get<equipment::CEquipManager>()) {
            census.items = static_cast<long>(equip->ownedIdList.size());
        }
    }
    return census;
}

bool Monkey::CheckGrowth(std::string& error) {
    // Counted a few seconds into each visit of the lobby after a run: pools fill up to what the busiest room
    // needed and then stay; a figure that rises at every visit is something left behind by each run.
    censuses_.push_back(Count());
    const Census& now = censuses_.back();
    std::printf(
        "monkey seed %llu, lobby after run: objects %ld (shown %ld), components %ld, routines %ld, "
        "tweens %ld, delayed calls %ld, heap %ld KiB; %ld item views for %ld items\n",
        static_cast<unsigned long long>(seed_), now.objects, now.shown, now.components, now.routines, now.tweens,
        now.calls, now.heap / 1024, now.itemViews, now.items);
    if (censuses_.size() >= 2) {
        // What is shown now that was not at the first return: the first place to look when a figure grows.
        std::string more;
        for (const auto& [name, count] : now.surviving) {
            const auto before = censuses_.front().surviving.find(name);
            const int had = before == censuses_.front().surviving.end() ? 0 : before->second;
            if (count > had) {
                more += " " + name + " +" + std::to_string(count - had);
            }
        }
        if (!more.empty()) {
            std::printf("    shown now beyond the first return:%s\n", more.c_str());
        }
        // And what was added since the last return, most first.
        const Census& last = censuses_[censuses_.size() - 2];
        std::vector<std::pair<int, std::string>> added;
        for (const auto& [name, count] : now.kept) {
            const auto before = last.kept.find(name);
            const int had = before == last.kept.end() ? 0 : before->second;
            if (count > had) {
                added.emplace_back(count - had, name);
            }
        }
        std::sort(added.rbegin(), added.rend());
        std::string grown;
        for (std::size_t i = 0; i < added.size() && i < 10; ++i) {
            grown += " " + added[i].second + " +" + std::to_string(added[i].first);
        }
        if (!grown.empty()) {
            std::printf("    kept objects added since the last return:%s\n", grown.c_str());
        }
    }
    // A figure rising at every return is growth; but while the game is young each new enemy, effect, sound and
    // popup is made once, at the first room or screen that needs it, so that objects and memory rise for many
    // runs with nothing left behind (a first hour of play rises six returns in a row). They must rise at ten
    // returns in a row; routines, tweens, delayed calls and shown objects at five.
    struct Figure {
        const char* name;
        long Census::*field;
        std::size_t rises;
        long margin;  // each rise of the row must be larger than this
    };
    const Figure figures[] = {{"shown objects", &Census::shown, kRisesInARow, 0},
                              {"routines", &Census::routines, kRisesInARow, 0},
                              {"tweens", &Census::tweens, kRisesInARow, 0},
                              {"delayed calls", &Census::calls, kRisesInARow, 0},
                              {"objects", &Census::objects, 2 * kRisesInARow, 0},
                              {"components", &Census::components, 2 * kRisesInARow, 0},
                              // The bag's item views and the saves grow with the loot, by tens of KiB a run.
                              {"heap bytes", &Census::heap, 2 * kRisesInARow, 256 << 10}};
    const auto rising = [this](std::size_t rises, const std::function<long(const Census&)>& value, long margin = 0) {
        if (censuses_.size() < rises + 1) {
            return false;
        }
        for (std::size_t i = censuses_.size() - rises; i < censuses_.size(); ++i) {
            if (value(censuses_[i]) - value(censuses_[i - 1]) <= margin) {
                return false;
            }
        }
        return true;
    };
    const auto row = [this](std::size_t rises, const std::function<long(const Census&)>& value) {
        std::string text;
        for (std::size_t i = censuses_.size() - rises - 1; i < censuses_.size(); ++i) {
            text += (text.empty() ? "" : ", ") + std::to_string(value(censuses_[i]));
        }
        return text;
    };
    for (const Figure& figure : figures) {
        const auto value = [&figure](const Census& census) { return census.*figure.field; };
        if (rising(figure.rises, value, figure.margin)) {
            return Fail(std::string(figure.name) + " grew at each of the last " + std::to_string(figure.rises) +
                            " returns to the lobby: " + row(figure.rises, value),
                        error);
        }
    }
    for (const auto& [name, count] : now.kept) {
        const std::string kind = name;
        const auto value = [&kind](const Census& census) {
            const auto it = census.kept.find(kind);
            return it == census.kept.end() ? 0L : static_cast<long>(it->second);
        };
        if (rising(2 * kRisesInARow, value)) {
            return Fail("the kept objects named \"" + kind + "\" grew at each of the last " +
                            std::to_string(2 * kRisesInARow) + " returns to the lobby: " + row(2 * kRisesInARow, value),
                        error);
        }
    }
    return true;
}

bool Monkey::CheckHoldings(std::string& error) {
    // Looked up by name, not through Instance(), which would make a manager the game has not made yet.
    const engine::Object* holder = World().FindActive(playerdata::CPlayerResourceManager::kName);
    const auto* resources = holder != nullptr ? holder->Get<playerdata::CPlayerResourceManager>() : nullptr;
    if (resources != nullptr && resources->resourceLoaded) {
        const std::pair<const char*, int> held[] = {{"gold", resources->money},
                                                    {"free crystals", resources->freeCrystal},
                                                    {"paid crystals", resources->cashCrystal},
                                                    {"skill chips", resources->skillChip},
                                                    {"energy", resources->energy}};
        for (const auto& [what, amount] : held) {
            if (amount < 0) {
                return Fail("the player holds " + std::to_string(amount) + " " + what, error);
            }
        }
        for (std::size_t kind = 0; kind < resources->nRFStoneList.size(); ++kind) {
            if (resources->nRFStoneList[kind] < 0) {
                return Fail("the player holds " + std::to_string(resources->nRFStoneList[kind]) +
                                " reinforce stones of kind " + std::to_string(kind),
                            error);
            }
        }
    }
    const engine::Object* hero = World().FindActive("Player");
    const auto* health = hero != nullptr ? hero->Get<run::CPlayerHealth>() : nullptr;
    const engine::Object* players = World().FindActive(run::CPlayerManager::kName);
    const auto* player = players != nullptr ? players->Get<run::CPlayerManager>() : nullptr;
    if (health != nullptr && player != nullptr && player->playerStat.nMaxHealth > 0 &&
        (health->nCurrentHp < 0 || health->nCurrentHp > player->playerStat.nMaxHealth)) {
        return Fail("the hero has " + std::to_string(health->nCurrentHp) + " of " +
                        std::to_string(player->playerStat.nMaxHealth) + " hit points",
                    error);
    }
    return true;
}

bool Monkey::CheckBetween(std::string& error) {
    if (d_.app_->QuitRequested()) {
        // The player let the game quit (the back key's quit popup): he opens it again.
        return Restart("the game quit itself; started again", error);
    }
    if (frozenFor_ > kFrozenWithNothing) {
        // A pause ends through a popup's button, or by itself under an ad.
        const std::vector<Target> targets = Targets();
        const bool ad = d_.app_->LocalServices() != nullptr && d_.app_->LocalServices()->AdScreen().IsShowing();
        if (!ad && std::none_of(targets.begin(), targets.end(), [](const Target& t) { return t.onPopup; })) {
            char what[112];
            std::snprintf(what, sizeof what, "time has stood still for %.1f s with no popup on the screen to tap",
                          frozenFor_);
            return Fail(what, error);
        }
        if (frozenFor_ > kFrozenAtAll) {
            return Fail(
                "time has stood still for " + std::to_string(static_cast<int>(frozenFor_)) + " s whatever was pressed",
                error);
        }
    }
    if (!CheckHoldings(error)) {
        return false;
    }
    if (played_ - lastLook_ >= kLookEvery) {
        lastLook_ = played_;
        std::set<std::string> names;
        for (const Target& target : Targets()) {
            names.insert(target.name);
        }
        std::string screen = World().SceneName() + " " + std::to_string(roomKey_) + ":";
        for (const auto& name : names) {
            screen += " " + name;
        }
        if (screen != screen_) {
            screen_ = screen;
            screenSince_ = played_;
        } else if (played_ - screenSince_ > kSameScreen) {
            return Fail("the screen has offered the same things to press for " +
                            std::to_string(static_cast<int>(played_ - screenSince_)) +
                            " s, whatever was pressed: " + screen_,
                        error);
        }
    }
    const engine::Object* popups = World().FindActive(core::CPopupManager::kName);
    const auto* popupManager = popups != nullptr ? popups->Get<core::CPopupManager>() : nullptr;
    if (auto* safeArea = popupManager != nullptr ? popupManager->SafeAreaObject() : nullptr) {
        for (const engine::Object* popup : safeArea->Children()) {
            if (popup->ActiveInHierarchy()) {
                popupsSeen_.insert(popup->Name());
            }
        }
    }
    // The log is checked frame by frame; what has been checked is let go, or hours of play fill memory.
    if (d_.capture_->Lines().size() > 4000) {
        d_.capture_ = std::make_unique<engine::log::Capture>();
        d_.checkedLines_ = 0;
    }
    if (runEnded_ && World().SceneName() == "LobbyScene") {
        runEnded_ = false;
        Note("waits 5 s in the lobby and counts");
        if (!Frames(5.0, error) || !CheckGrowth(error)) {
            return false;
        }
    }
    return true;
}

bool Monkey::Act(std::string& error) {
    if (stay_ && World().FindActive("GameQuitPopup") != nullptr) {
        // Kept running: the quit popup is put away with the back key, which closes it.
        Note("presses Escape on the quit popup");
        return Key(engine::Key::Escape, error);
    }
    const bool inRun = InRun();
    if (inRun) {
        // Past its first seconds in a room the bot mostly plays, so that rooms get cleared.
        const double share = roomPlay_ > kRoomMonkeyShare ? 0.85 : 0.25;
        if (Chance(share)) {
            return BotPlays(Uniform(5, 25), error);
        }
    }
    char text[160];
    const double roll = Uniform(0, 100);
    if (roll < 32) {
        // Half the taps land on something that answers, so that the monkey gets past screens.
        const std::vector<Target> targets = Targets();
        if (!targets.empty()) {
            const Target& target = targets[static_cast<std::size_t>(Below(static_cast<int>(targets.size())))];
            std::snprintf(text, sizeof text, "taps %s at %.0f,%.0f", target.name.c_str(), target.at.x, target.at.y);
            Note(text);
            pressed_.insert(target.name);
            return Tap(target.at, error);
        }
    }
    if (roll < 48) {
        const glm::vec2 at = AnyPoint();
        std::snprintf(text, sizeof text, "taps %.0f,%.0f", at.x, at.y);
        Note(text);
        return Tap(at, error);
    }
    if (roll < 58) {
        const glm::vec2 from = AnyPoint();
        const glm::vec2 by{static_cast<float>(Uniform(-500, 500)), static_cast<float>(Uniform(-700, 700))};
        const double seconds = Uniform(0.05, 1.2);
        std::snprintf(text, sizeof text, "drags from %.0f,%.0f by %.0f,%.0f in %.2f s", from.x, from.y, by.x, by.y,
                      seconds);
        Note(text);
        return Drag(from, by, seconds, error);
    }
    if (roll < 61) {
        const glm::vec2 at = AnyPoint();
        const double seconds = Uniform(0.3, 2.5);
        std::snprintf(text, sizeof text, "holds %.0f,%.0f for %.1f s", at.x, at.y, seconds);
        Note(text);
        Press(0, at);
        if (!Frames(seconds, error)) {
            return false;
        }
        Lift(0, at);
        return Frame(error);
    }
    if (roll < 69) {
        // The back key most of all, then what a keyboard beside the phone offers.
        static const char* const keys[] = {"Escape", "Escape", "Escape",    "Enter", "Left", "Right", "Up",
                                           "Down",   "Space",  "Backspace", "A",     "W",    "S",     "D",
                                           "J",      "K",      "L",         "Q",     "E",    "1",     "2"};
        const char* key = keys[Below(static_cast<int>(std::size(keys)))];
        Note(std::string("presses ") + key);
        return Key(Driver::KeyNamed(key), error);
    }
    const bool typing = d_.app_->Ui().Focused() != nullptr;
    if (roll < 72 || (typing && roll < 84)) {
        // Typed text: a plausible name most of the time, else something odd; into a field that has text, now
        // and then after rubbing it out, as a player does when the name is refused.
        if (typing && Chance(0.35)) {
            Note("rubs the text out");
            for (int i = 0; i < 20; ++i) {
                if (!Key(engine::Key::Backspace, error)) {
                    return false;
                }
            }
        }
        static const char* const odd[] = {"가나다", "김민준", "สมชาย", "a b", "##",      "0000000000000",
                                          "\"'\\",  "이",     "ÅÆØ",   "x",   "Mira#2b", "abcdefghijklmnopqrstuvwxyz"};
        std::string typed;
        if (Chance(0.6)) {
            const int length = 2 + Below(8);
            for (int i = 0; i < length; ++i) {
                typed += static_cast<char>(Chance(0.8) ? 'a' + Below(26) : '0' + Below(10));
            }
        } else {
            typed = odd[Below(static_cast<int>(std::size(odd)))];
        }
        Note("types \"" + typed + "\"");
        engine::InputEvent event;
        event.type = engine::InputEvent::Type::Text;
        event.text = typed;
        d_.app_->HandleEvent(event);
        return Frame(error);
    }
    if (roll < 84 && !typing) {
        const double seconds = Uniform(0.2, 4.0);
        std::snprintf(text, sizeof text, "waits %.1f s", seconds);
        Note(text);
        return Frames(seconds, error);
    }
    if (roll < 86.5) {
        // Sent away: seconds mostly, sometimes long enough for the energy to come back, the clock running on.
        const double away = Chance(0.8) ? Uniform(0.5, 30) : Uniform(60, 6 * 3600);
        std::snprintf(text, sizeof text, "sends the game away for %.0f s", away);
        Note(text);
        d_.app_->Pause();
        if (!Frame(error)) {
            return false;
        }
        wallUtc_ += away;
        d_.app_->Resume();
        return Frame(error);
    }
    if (roll < 89) {
        // The phone's clock turned: minutes, hours, days on, or back a little, now and then by days (a clock
        // set right again by the network).
        const double kinds[] = {Uniform(60, 3600), Uniform(3600, 12 * 3600), Uniform(86400, 3 * 86400),
                                -Uniform(60, 3 * 3600), -Uniform(86400, 2 * 86400)};
        const int kind = Chance(0.4) ? 0 : Chance(0.5) ? 1 : Chance(0.6) ? 2 : Chance(0.7) ? 3 : 4;
        wallUtc_ += kinds[kind];
        std::snprintf(text, sizeof text, "turns the clock %+.0f min", kinds[kind] / 60);
        Note(text);
        return Frame(error);
    }
    if (roll < 89.1 && !stay_) {
        return Restart("restarts the game", error);
    }
    const std::vector<Target> targets = Targets();
    if (targets.empty()) {
        Note("waits a frame");
        return Frame(error);
    }
    const Target& target = targets[static_cast<std::size_t>(Below(static_cast<int>(targets.size())))];
    pressed_.insert(target.name);
    if (roll < 92) {
        // An impatient double tap: the second press lands the frame after the first lift.
        std::snprintf(text, sizeof text, "double-taps %s at %.0f,%.0f", target.name.c_str(), target.at.x, target.at.y);
        Note(text);
        return Tap(target.at, error) && Tap(target.at, error);
    }
    if (roll < 94.5) {
        // Two thumbs at once: one on something that answers, the other on another or anywhere, let go in
        // either order.
        const glm::vec2 other =
            Chance(0.5) ? targets[static_cast<std::size_t>(Below(static_cast<int>(targets.size())))].at : AnyPoint();
        const double seconds = Uniform(0.0, 1.0);
        const bool firstUpFirst = Chance(0.5);
        std::snprintf(text, sizeof text, "presses %s at %.0f,%.0f and %.0f,%.0f with two thumbs for %.2f s",
                      target.name.c_str(), target.at.x, target.at.y, other.x, other.y, seconds);
        Note(text);
        Press(0, target.at);
        Press(4, other);
        if (!Frame(error) || !Frames(seconds, error)) {
            return false;
        }
        Lift(firstUpFirst ? 0 : 4, firstUpFirst ? target.at : other);
        if (!Frame(error)) {
            return false;
        }
        Lift(firstUpFirst ? 4 : 0, firstUpFirst ? other : target.at);
        return Frame(error);
    }
    std::snprintf(text, sizeof text, "taps %s at %.0f,%.0f", target.name.c_str(), target.at.x, target.at.y);
    Note(text);
    return Tap(target.at, error);
}

std::string Monkey::Summary() const {
    std::ostringstream out;
    out << "monkey seed " << seed_ << ": " << static_cast<long>(played_) << " s of game time, " << actions_
        << " actions, " << static_cast<long>(botTime_) << " s of them the bot's, " << runs_ << " runs, " << rooms_
        << " rooms, " << lobbyReturns_ << " returns to the lobby, " << restarts_ << " restarts; " << pressed_.size()
        << " things pressed; scenes:";
    for (const auto& scene : scenesSeen_) {
        out << " " << scene;
    }
    out << "; popups:";
    for (const auto& popup : popupsSeen_) {
        out << " " << popup;
    }
    out << "; pressed:";
    for (const auto& name : pressed_) {
        out << " " << name;
    }
    return out.str();
}

bool Monkey::Play(double seconds, std::string& error) {
    if (d_.window_) {
        width_ = static_cast<float>(d_.window_->DrawableSize().x);
        height_ = static_cast<float>(d_.window_->DrawableSize().y);
    }
    // A fixed start, a new one for each seed: 1 March 2027 plus up to four days, at an offset of nine hours.
    wallUtc_ = 1803859200.0 + static_cast<double>(seed_ % 97) * 3613.0;
    SetClock();
    const double end = played_ + seconds;
    bool ok = true;
    while (ok && played_ < end) {
        ok = CheckBetween(error) && Act(error);
    }
    if (d_.bot_) {
        d_.bot_->Release();
    }
    // The clock runs on from where the monkey left it with the game's real time, as the `clock` command's does.
    d_.clockSetting_ = nullptr;
    engine::World& world = World();
    const double utc = wallUtc_;
    const double startReal = world.GetTime().Real();
    world.Clock().Set([&world, utc, startReal] { return utc + (world.GetTime().Real() - startReal); }, utcOffset_);
    if (ok) {
        std::printf("%s\n", Summary().c_str());
    }
    return ok;
}

void Driver::AddMonkeyCommands() {
    commands_["monkey"] = [this](const Step& step, std::string& error) {
        // monkey SECONDS [seed N] [stay]: that much game time of seeded random input, checked between actions;
        // with `stay` it does not restart the game.
        std::vector<std::string> args = step.args;
        const bool stay = !args.empty() && args.back() == "stay";
        if (stay) {
            args.pop_back();
        }
        double seconds = 0;
        long long seed = 1;
        bool ok = (args.size() == 1 || (args.size() == 3 && args[1] == "seed"));
        try {
            std::size_t used = 0;
            seconds = ok ? std::stod(args[0], &used) : 0;
            ok = ok && used == args[0].size() && seconds >= 0;
            if (ok && args.size() == 3) {
                seed = std::stoll(args[2], &used);
                ok = used == args[2].size() && seed >= 0;
            }
        } catch (const std::exception&) {
            ok = false;
        }
        if (!ok) {
            error = "use: monkey SECONDS [seed N] [stay]";
            return false;
        }
        Monkey monkey(*this, static_cast<std::uint64_t>(seed), stay);
        return monkey.Play(seconds, error);
    };
}

}  // namespace driver
