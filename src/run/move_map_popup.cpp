/*
 * Turns a floor and the route walked on it into a picture of the grid, then applies that picture
 * to the popup's scene objects. MakeMoveMapView does the reasoning without touching the scene: it
 * yields a room kind for each cell and the names of the corridors to show. Set stores that result
 * in view, lights the corridor objects collected at creation and passes each cell to ShowRoom,
 * which reads view again to decide what may be touched. A touch comes back through ClickRoom,
 * which hands the cell to the map maker and closes the popup.
 */
#include "run/move_map_popup.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/game.h"
#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "core/sound_manager.h"
#include "engine/animation/animator.h"
#include "engine/scene/object.h"
#include "engine/storage/save_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "run/map_maker.h"
#include "run/map_manager.h"

namespace run {

// Sorting the two cells makes the name the same from either end: (7, 4) and (4, 7) both give "47".
// The scene's corridor objects have to carry these names to be found.
std::string CorridorName(int a, int b) {
    return fmt::format("{}{}", std::min(a, b), std::max(a, b));
}

// Walks the route once and looks through the doors of each of its rooms. Cells that no door leads
// to stay hidden, and an empty route leaves the whole grid hidden.
MoveMapView MakeMoveMapView(const Floor& floor, const std::vector<int>& route, int columns, int rows) {
    MoveMapView view;
    const int cells = columns * rows;
    view.rooms.assign(static_cast<std::size_t>(cells), EMoveMapRoom::hidden);
    auto inRoute = [&](int cell) { return std::find(route.begin(), route.end(), cell) != route.end(); };
    for (std::size_t i = 0; i < route.size(); ++i) {
        const int cell = route[i];
        // A route cell outside the grid or the floor's room list is skipped before it can index
        // either one.
        if (cell < 0 || cell >= cells || cell >= static_cast<int>(floor.roomMap.size())) {
            continue;
        }
        // If a cell occurs twice in the route the later entry wins, so a room returned to last is
        // shown as current.
        view.rooms[static_cast<std::size_t>(cell)] =
            i + 1 == route.size() ? EMoveMapRoom::current : EMoveMapRoom::cleared;
        const stRoom& room = floor.roomMap[static_cast<std::size_t>(cell)];
        const int column = cell % columns;
        // Handles one side of the room; onGrid is false where that side is the edge of the grid.
        auto follow = [&](bool door, bool onGrid, int next) {
            if (!door || !onGrid) {
                return;
            }
            const std::string name = CorridorName(cell, next);
            // A corridor between two entered rooms is met from both ends but listed once. It is
            // recorded before the route test below, so corridors between entered rooms are shown
            // too.
            if (std::find(view.corridors.begin(), view.corridors.end(), name) == view.corridors.end()) {
                view.corridors.push_back(name);
            }
            // Entered rooms keep the cleared or current mark that the outer loop gives them.
            if (inRoute(next)) {
                return;
            }
            const int code = floor.mapIndex[static_cast<std::size_t>(next)];
            // The stairs test comes first, so it wins over the final boss code. The kind depends
            // on the cell alone, so reaching it from two rooms gives the same mark.
            view.rooms[static_cast<std::size_t>(next)] = next == floor.stairIdx || code == kCellEmpty
                                                             ? EMoveMapRoom::stairs
                                                         : code == kCellFinalBoss ? EMoveMapRoom::finalBoss
                                                                                  : EMoveMapRoom::next;
        };
        // Row 0 is the bottom row. With 3 columns and 4 rows, cell 4 leads to 3, 5, 1 and 7; cell
        // 3 has no left side, which would otherwise wrap to cell 2, and cell 9 has no up side
        // because 9 < 9 fails.
        follow(room.left, column != 0, cell - 1);
        follow(room.right, column != columns - 1, cell + 1);
        follow(room.down, cell >= columns, cell - columns);
        follow(room.up, cell < columns * (rows - 1), cell + columns);
    }
    return view;
}

// Only the template settings and the operations are described; route, maps, view and edges are
// filled at run time.
void CMoveMapPopup::Describe(engine::Schema<CMoveMapPopup>& schema) {
    schema.Field("roomsObject", &CMoveMapPopup::roomsObject);
    schema.Field("myRoom", &CMoveMapPopup::myRoom);
    schema.Field("clearedRoom", &CMoveMapPopup::clearedRoom);
    schema.Field("finalBossRoom", &CMoveMapPopup::finalBossRoom);
    schema.Field("nextRoom", &CMoveMapPopup::nextRoom);
    schema.Field("stairRoom", &CMoveMapPopup::stairRoom);
    schema.Field("edge", &CMoveMapPopup::edge);
    schema.Field("bgImage", &CMoveMapPopup::bgImage);
    schema.Field("stageNumText", &CMoveMapPopup::stageNumText);
    schema.Field("edgesParent", &CMoveMapPopup::edgesParent);
    schema.Field("chapterBGSprites", &CMoveMapPopup::chapterBGSprites);
    schema.Field("xSize", &CMoveMapPopup::xSize);
    schema.Field("ySize", &CMoveMapPopup::ySize);
    schema.Operation("ClickRoom", &CMoveMapPopup::ClickRoom);
    schema.Operation("DisableButton", &CMoveMapPopup::DisableButton);
    schema.Operation("EnableButton", &CMoveMapPopup::EnableButton);
    schema.Operation("DisAppear", &CMoveMapPopup::DisAppear);
}

void CMoveMapPopup::OnCreate() {
    // A column count of zero would make the cell % columns in MakeMoveMapView a division by zero.
    if (xSize <= 0) {
        xSize = 3;
    }
    if (ySize <= 0) {
        ySize = 4;
    }
    // Indexes the corridor objects by name once, so Set can look them up directly. If two children
    // share a name, the later one is kept.
    if (engine::Object* parent = edgesParent.Get()) {
        for (engine::Object* corridor : parent->Children()) {
            edges[corridor->Name()] = corridor;
        }
    }
}

// Hides the room images left from the last opening. Set has to run after the popup is enabled, or
// this would hide what it has just shown.
void CMoveMapPopup::OnEnable() {
    if (engine::Object* rooms = roomsObject.Get()) {
        for (engine::Object* image : rooms->Children()) {
            image->SetActive(false);
        }
    }
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound("Sound/UI_PopUp02(2)", 1.5f);
}

// The child order under roomsObject is the cell numbering, so reordering those children would move
// rooms on the map.
engine::Object* CMoveMapPopup::RoomImage(int cell) const {
    engine::Object* rooms = roomsObject.Get();
    return rooms != nullptr ? rooms->Child(cell) : nullptr;
}

// Needs view to be assigned already, since Touchable reads it. A hidden room returns early and
// keeps its old sprite and button state, which are set anew when it is next shown.
void CMoveMapPopup::ShowRoom(int cell, EMoveMapRoom kind) {
    engine::Object* image = RoomImage(cell);
    if (image == nullptr) {
        return;
    }
    const bool hidden = kind == EMoveMapRoom::hidden;
    image->SetActive(!hidden);
    if (hidden) {
        return;
    }
    const bool touchable = view.Touchable(cell);
    std::shared_ptr<const engine::Sprite> sprite = kind == EMoveMapRoom::current     ? myRoom
                                                   : kind == EMoveMapRoom::cleared   ? clearedRoom
                                                   : kind == EMoveMapRoom::stairs    ? stairRoom
                                                   : kind == EMoveMapRoom::finalBoss ? finalBossRoom
                                                                                     : nextRoom;
    if (auto* picture = image->Get<engine::UiImage>()) {
        picture->SetSprite(sprite);
    }
    if (auto* button = image->Get<engine::Button>()) {
        button->SetEnabled(touchable);
    }
    if (auto* animator = image->Get<engine::Animator>()) {
        animator->SetBool("Play", touchable);
    }
}

void CMoveMapPopup::Set(const Floor& floor, const std::vector<int>& floorRoute, int floorNum) {
    // The popup is reused, so corridors of the previous floor are switched off before the new ones
    // are lit.
    for (auto& [name, corridor] : edges) {
        if (engine::Object* object = corridor.Get()) {
            object->SetActive(false);
        }
    }
    maps = floor;
    route = floorRoute;
    currentIdx = route.empty() ? 0 : route.back();

    engine::World& world = GetWorld();
    const bool doneTutorial = core::Game::Of(world).UserFile("GameInfo.es3").Has("DoneTutorial");
    const int chapter = CMapManager::Instance(world).GetCurrentChapterNum();
    engine::Label* title = stageNumText.Get();
    engine::UiImage* background = bgImage.Get();
    if (doneTutorial) {
        if (title != nullptr) {
            title->SetText(fmt::format("{}-{}", chapter, floorNum));
        }
        // Three backgrounds per chapter, counted from 0: chapter 1 floor 1 gives 1 + 3 - 4 = 0,
        // and chapter 2 floor 1 gives 3. An index outside the list hides the background.
        const int index = floorNum + chapter * 3 - 4;
        if (background != nullptr) {
            const bool has = index >= 0 && index < static_cast<int>(chapterBGSprites.size());
            background->GetObject().SetActive(has);
            if (has) {
                background->SetSprite(chapterBGSprites[static_cast<std::size_t>(index)]);
            }
        }
    } else {
        if (title != nullptr) {
            title->SetText("Tutorial");
        }
        if (background != nullptr && !chapterBGSprites.empty()) {
            background->SetSprite(chapterBGSprites.front());
        }
    }

    view = MakeMoveMapView(floor, route, xSize, ySize);
    for (const std::string& name : view.corridors) {
        auto found = edges.find(name);
        // A corridor without a matching scene object is passed over.
        if (found != edges.end() && found->second) {
            found->second.Get()->SetActive(true);
        }
    }
    for (int cell = 0; cell < static_cast<int>(view.rooms.size()); ++cell) {
        ShowRoom(cell, view.rooms[static_cast<std::size_t>(cell)]);
    }
}

// Relies on ShowRoom having enabled only the buttons of reachable rooms; the cell is passed on as
// it comes.
void CMoveMapPopup::ClickRoom(int cell) {
    engine::World& world = GetWorld();
    core::CSoundManager::Instance(world).PlayEffectSound("Sound/UI_Touch(2)", 1.0f);
    if (CMapMaker* maker = CMapManager::Instance(world).ChapterScene()) {
        maker->EnterRoom(cell);
    }
    DisAppear();
}

// Changes the interactable flag of all room buttons alike, while the choice per room is made in
// ShowRoom through SetEnabled.
void CMoveMapPopup::DisableButton() {
    if (engine::Object* rooms = roomsObject.Get()) {
        for (engine::Object* image : rooms->Children()) {
            if (auto* button = image->Get<engine::Button>()) {
                button->SetInteractable(false);
            }
        }
    }
}

void CMoveMapPopup::EnableButton() {
    if (engine::Object* rooms = roomsObject.Get()) {
        for (engine::Object* image : rooms->Children()) {
            if (auto* button = image->Get<engine::Button>()) {
                button->SetInteractable(true);
            }
        }
    }
}

// Deactivates the object and keeps it, so the corridor index from OnCreate serves the next
// opening.
void CMoveMapPopup::DisAppear() {
    GetObject().SetActive(false);
}

}  // namespace run
