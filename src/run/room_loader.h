#pragma once
// Room templates as character drawings. A room is a small text file a person edits: a legend that gives
// each character a tile kind (or a spawn point with its enemy, the start point, the shrine or chest point),
// then the drawing, top row first. The loader turns it into a MapData and puts a scenery border round it
// (trees, so the camera never looks past the room), which is also the margin a summon spot keeps free.
//
//     # A clearing with a pond.
//     type NORMAL
//     legend
//       # wall
//       . plane
//       ~ water
//       r obstacle 1        the obstacle layer's tile number
//       @ start
//       * encounter         the shrine or the chest
//       s enemy Slime       a spawn point: the template under "Prefabs/Enemy/"
//     map
//     #######
//     #.s.~~#
//     #..@..#
//     #######
//
// Points stand on floor. Blank lines and lines starting with "#" before "map" are comments.

#include <string>
#include <string_view>
#include <vector>

#include "run/map.h"

namespace engine {
class Resources;
}

namespace run {

/// Columns and rows of scenery added on each side of a drawing.
constexpr int kRoomBorderX = 6;
constexpr int kRoomBorderY = 12;

/// One room from its text. `file` names it in errors, which are core::DataError with the file, the line and
/// the column ("Prefabs/Map/Ch01/Ch01_03.txt:14:7: ..."). The template's name is the file's stem.
MapData ParseRoom(std::string_view text, const std::string& file);

/// The room templates of a folder ("Prefabs/Map/Ch01"), every ".txt" file in file-name order, so that an
/// index stays the same room between runs (stored runs hold indices). Throws DataError on a bad file.
std::vector<MapData> LoadRoomFolder(engine::Resources& resources, const std::string& folder);

/// Why a room cannot be played, one line each: not enclosed by wall, no 3 x 2 block of floor for a summon,
/// a spawn point the start cannot walk to, no start point, a shrine or chest room without its point.
std::vector<std::string> RoomProblems(const MapData& room);

/// The cell under a point of room coordinates, and the centre of a cell, as the tile layers place them.
int RoomCellIndex(const MapData& room, glm::vec2 point);
glm::vec2 RoomCellCentre(const MapData& room, int column, int row);

}  // namespace run
