// The bag of the equipment page with 1000 owned items, measured in the real game: the driver brings a player
// with that bag to the lobby, then the page is shown from the tab bar as a touch on its tab would, and its
// bag is dragged from the top to the end and back, finger stroke by finger stroke.
//
// bag_open_ms is the wall time from showing the page to the end of the frame in which its build routine
// finished (slots and bag filled), that frame's drawing included, with the pools still empty; bag_reopen_ms
// the same for the second showing, from the pools. A frame is the simulation and the drawing sent to a
// recording device, as the stress figures take it: all the work but the rasterising.

#include "bag_bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "driver/new_player.h"
#include "driver/script.h"
#include "engine/platform/input.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/scroll_view.h"
#include "equipment/equip_scroll_view.h"
#include "equipment/packed_item.h"
#include "lobby/lobby_screen.h"
#include "percentile.h"

namespace bench {

namespace {

constexpr int kItems = 1000;
constexpr int kEquipmentPage = 1;
constexpr int kMainPage = 2;
constexpr double kFrame = 1.0 / 60.0;

/// The catalogue ids the shipped catalogue holds, read from its first column.
std::vector<int> CatalogueIds(const std::filesystem::path& data) {
    std::ifstream table(data / "CSV/EquipInfo.csv");
    std::vector<int> ids;
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line)) {
        const int id = std::atoi(line.substr(0, line.find(',')).c_str());
        if (id > 0) {
            ids.push_back(id);
        }
    }
    return ids;
}

/// A bag as a long-time player has it: most items common or uncommon, a few of the top grades, levels spread
/// up to each grade's cap, a tenth not looked at yet and a tenth locked, and one item of each category worn.
std::string OwnedList(const std::vector<int>& catalogue) {
    std::mt19937 random(2027);
    auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int gradeWeights[] = {40, 25, 15, 10, 6, 4};
    std::vector<bool> worn(7, false);
    std::ostringstream list;
    list << "[";
    for (int i = 0; i < kItems; ++i) {
        int roll = below(100);
        int grade = 1;
        while (roll >= gradeWeights[grade - 1]) {
            roll -= gradeWeights[grade - 1];
            ++grade;
        }
        const int id = catalogue[static_cast<std::size_t>(below(static_cast<int>(catalogue.size())))];
        const int category = id / 100;
        const int level = below(grade * 10 + 1);
        const int state = below(10) == 0 ? equipment::ITEM_NEW : (below(9) == 0 ? equipment::ITEM_LOCKED : 0);
        const bool wear = !worn[static_cast<std::size_t>(category)] && grade >= 3;
        worn[static_cast<std::size_t>(category)] = worn[static_cast<std::size_t>(category)] || wear;
        list << (i > 0 ? "," : "")
             << equipment::MakeItem(grade, id, level, equipment::OptionRollFor(below(100) + 1),
                                    equipment::OptionRollFor(below(100) + 1), state, wear);
    }
    list << "]";
    return list.str();
}

double Milliseconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

class BagBench {
public:
    explicit BagBench(const std::filesystem::path& data) : game_("furybound-bench-bag", data, "bench-device") {
        // No GL here: the frames are drawn into a recording device, as the stress figures are.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        driver_ = std::make_unique<driver::Driver>(game_.Options());
    }

    bool ToLobby(std::string& error) {
        const std::string script = driver::NewPlayerToLobby("Bench#1") +
                                   "save $user/Resources.es3 Money 900000\n"
                                   "save $user/Resources.es3 RFStone [0,400,400,400,400,400,400]\n"
                                   "save $user/Equip.es3 EquipList " +
                                   OwnedList(CatalogueIds(game_.Options().assetsDir)) + "\n" + driver::kRestartToLobby;
        std::vector<driver::Step> steps;
        return driver::ReadScriptText(script, "bag bench", game_.Folder(), steps, error) && driver_->Run(steps, error);
    }

    /// Shows the equipment page and times it until built; nothing when it never builds.
    std::optional<double> OpenPage() {
        auto* pager = FindOne<lobby::CLobbyScreenController>();
        if (pager == nullptr) {
            return std::nullopt;
        }
        const auto start = std::chrono::steady_clock::now();
        pager->SetScreen(kEquipmentPage);
        for (int frame = 0; frame < 600; ++frame) {
            Frame();
            if (auto* page = Page(); page != nullptr && page->bIsOpend && !page->bIsEnable) {
                return Milliseconds(start);
            }
        }
        return std::nullopt;
    }

    void LeavePage() {
        if (auto* pager = FindOne<lobby::CLobbyScreenController>()) {
            pager->SetScreen(kMainPage);
        }
        for (int frame = 0; frame < 90; ++frame) {
            Frame();
        }
    }

    /// Drags the bag to its end and back to the top, a finger stroke at a time; every frame's time.
    std::vector<double> Scroll() {
        std::vector<double> frames;
        engine::ScrollView* scroll = PageScroll();
        if (scroll == nullptr) {
            return frames;
        }
        for (int frame = 0; frame < 60; ++frame) {
            Frame();  // the page slides in and the labels settle
        }
        for (const float direction : {1.0f, -1.0f}) {
            for (int stroke = 0; stroke < 200; ++stroke) {
                const bool atEnd =
                    direction > 0 ? scroll->Offset() >= scroll->Range() - 1.0f : scroll->Offset() <= 1.0f;
                if (atEnd) {
                    break;
                }
                // A stroke of 1000 pixels over 25 frames, from above the tab bar upwards (or from the top down).
                glm::vec2 at{360.0f, direction > 0 ? 230.0f : 1100.0f};
                Pointer(engine::InputEvent::Type::PointerDown, at);
                frames.push_back(TimedFrame());
                for (int step = 0; step < 25; ++step) {
                    at.y += direction * 40.0f;
                    Pointer(engine::InputEvent::Type::PointerMove, at);
                    frames.push_back(TimedFrame());
                }
                Pointer(engine::InputEvent::Type::PointerUp, at);
                for (int glide = 0; glide < 10; ++glide) {
                    frames.push_back(TimedFrame());
                }
            }
        }
        return frames;
    }

    int BagSize() {
        auto* page = Page();
        if (page == nullptr || !page->equipments) {
            return 0;
        }
        int shown = 0;
        for (const engine::Object* child : page->equipments->Children()) {
            shown += child->ActiveSelf() ? 1 : 0;
        }
        return shown;
    }

private:
    engine::World& World() { return driver_->App().World(); }
    /// The one component of a kind in the scene, shown or hidden.
    template <class T>
    T* FindOne() {
        std::vector<T*> all;
        World().FindAll(all, true);
        return all.empty() ? nullptr : all.front();
    }
    equipment::CEquipScrollView* Page() { return FindOne<equipment::CEquipScrollView>(); }
    engine::ScrollView* PageScroll() {
        auto* page = Page();
        if (page == nullptr || page->GetObject().Children().empty()) {
            return nullptr;
        }
        return page->GetObject().Children().front()->Get<engine::ScrollView>();
    }
    void Frame() {
        driver_->App().Frame(kFrame);
        driver_->App().Draw();
    }
    double TimedFrame() {
        const auto start = std::chrono::steady_clock::now();
        Frame();
        return Milliseconds(start);
    }
    void Pointer(engine::InputEvent::Type type, glm::vec2 at) {
        engine::InputEvent event;
        event.type = type;
        event.finger = 0;
        event.position = at;
        driver_->App().HandleEvent(event);
    }

    driver::ScratchGame game_;
    std::unique_ptr<driver::Driver> driver_;
};

}  // namespace

bool MeasureBag(const std::filesystem::path& data) {
    BagBench bench(data);
    std::string error;
    if (!bench.ToLobby(error)) {
        std::fprintf(stderr, "bag bench: %s\n", error.c_str());
        return false;
    }
    const std::optional<double> open = bench.OpenPage();
    const int bag = bench.BagSize();
    bench.LeavePage();
    const std::optional<double> reopen = bench.OpenPage();
    const std::vector<double> frames = bench.Scroll();
    if (!open || !reopen || frames.empty()) {
        std::fprintf(stderr, "bag bench: the equipment page did not build or scroll\n");
        return false;
    }
    std::printf("bag_items %d\n", bag);
    std::printf("bag_open_ms %.3f\n", *open);
    std::printf("bag_reopen_ms %.3f\n", *reopen);
    std::printf("bag_scroll_frames %zu\n", frames.size());
    std::printf("bag_scroll_p99_ms %.3f\n", Percentile(frames, 0.99));
    std::printf("bag_scroll_worst_ms %.3f\n", *std::max_element(frames.begin(), frames.end()));
    return true;
}

}  // namespace bench
