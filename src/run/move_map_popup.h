#pragma once
// The room-choice map that opens when a room is cleared: the floor's grid with the rooms already entered,
// the rooms their doors lead to and the corridors between them. Touching a room that can be reached
// enters it. One instance, kept by the popup manager ("Prefabs/Popup/MoveMapPopup").

#include <string>
#include <unordered_map>
#include <vector>

#include "core/popup.h"
#include "engine/render/sprite.h"
#include "engine/scene/handle.h"
#include "run/floor_generation.h"

namespace engine {
class Label;
class UiImage;
}  // namespace engine

namespace run {

/// What one cell of the room-choice map shows.
enum class EMoveMapRoom { hidden, cleared, current, next, stairs, finalBoss };

struct MoveMapView {
    std::vector<EMoveMapRoom> rooms;  // by cell
    /// The corridors shown, named by their two cells, smaller first ("47", "710").
    std::vector<std::string> corridors;

    bool Touchable(int cell) const {
        const EMoveMapRoom room = rooms[static_cast<std::size_t>(cell)];
        return room == EMoveMapRoom::next || room == EMoveMapRoom::stairs || room == EMoveMapRoom::finalBoss;
    }
};

/// The map of a floor after the route: every cell of the route (the last one current) and, behind each of
/// their doors, the rooms not yet entered.
MoveMapView MakeMoveMapView(const Floor& floor, const std::vector<int>& route, int columns, int rows);
/// The corridor between two neighbouring cells.
std::string CorridorName(int a, int b);

class CMoveMapPopup : public core::CPopup {
public:
    static void Describe(engine::Schema<CMoveMapPopup>& schema);

    /// Fills the map for the floor and the route walked on it.
    void Set(const Floor& floor, const std::vector<int>& route, int floorNum);
    /// A room image was touched: enter that cell.
    void ClickRoom(int cell);
    void DisableButton();
    void EnableButton();
    void DisAppear() override;

    engine::Handle<engine::Object> roomsObject;
    std::shared_ptr<const engine::Sprite> myRoom;
    std::shared_ptr<const engine::Sprite> clearedRoom;
    std::shared_ptr<const engine::Sprite> finalBossRoom;
    std::shared_ptr<const engine::Sprite> nextRoom;
    std::shared_ptr<const engine::Sprite> stairRoom;
    std::shared_ptr<const engine::Sprite> edge;
    engine::Handle<engine::UiImage> bgImage;
    engine::Handle<engine::Label> stageNumText;
    engine::Handle<engine::Object> edgesParent;
    std::vector<std::shared_ptr<const engine::Sprite>> chapterBGSprites;
    int xSize = 3;
    int ySize = 4;
    int currentIdx = 0;
    std::vector<int> route;
    Floor maps;
    MoveMapView view;

private:
    void OnCreate() override;
    void OnEnable() override;
    engine::Object* RoomImage(int cell) const;
    void ShowRoom(int cell, EMoveMapRoom kind);

    std::unordered_map<std::string, engine::Handle<engine::Object>> edges;
};

}  // namespace run
