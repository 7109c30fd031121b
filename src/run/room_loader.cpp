/*
 * Reads rooms drawn as text into MapData and checks that they can be played. ParseRoom goes
 * through the lines once, collecting the type, the legend and the drawing, then lays the drawing
 * into a larger grid whose border is wall. Rows count upwards from the bottom and the room is
 * centred on the origin; RoomCellIndex and RoomCellCentre convert between cells and points. A
 * malformed text throws core::DataError with file, line and column, while RoomProblems is a
 * separate step that returns what is wrong with a well-formed room as a list.
 */
#include "run/room_loader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <queue>
#include <sstream>

#include <fmt/format.h>

#include "core/csv_reader.h"
#include "engine/assets/resources.h"

namespace run {

namespace {

using ETile = CMap::ETile;

/// What a character of the drawing stands for.
struct LegendEntry {
    // `tile` counts only for Kind::tile; the other kinds mark a point on plain floor. `obstacle`
    // stays 0 for all but obstacle tiles, and `enemy` is filled only for enemies.
    enum class Kind { tile, start, encounter, enemy } kind = Kind::tile;
    ETile tile = ETile::plane;
    int obstacle = 0;
    std::string enemy;
};

// Line and column count from 1. Being noreturn, it can end a function that otherwise has to return
// a value, as in ParseType.
[[noreturn]] void Fail(const std::string& file, int line, int column, const std::string& why) {
    throw core::DataError(fmt::format("{}:{}:{}: {}", file, line, column, why));
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// The files are read in binary, so a Windows line end leaves a '\r' here. Trailing blanks go too,
// which means a drawing row cannot be padded to its width with spaces.
std::string TrimRight(std::string text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) {
        text.pop_back();
    }
    return text;
}

// The match is exact, capitals included. Column 6 is where the word starts in "type KIND".
MapData::ERoomType ParseType(const std::string& word, const std::string& file, int line) {
    static const std::pair<const char*, MapData::ERoomType> kTypes[] = {{"NORMAL", MapData::ERoomType::NORMAL},
                                                                        {"BOSS", MapData::ERoomType::BOSS},
                                                                        {"BUFF", MapData::ERoomType::BUFF},
                                                                        {"CHEST", MapData::ERoomType::CHEST}};
    for (const auto& [name, type] : kTypes) {
        if (word == name) {
            return type;
        }
    }
    Fail(file, line, 6, fmt::format("the room type \"{}\" is none of NORMAL, BOSS, BUFF, CHEST", word));
}

// Expects at least two words, which ParseRoom checks before the call. The counts given to `needs`
// include the character itself: "o obstacle 12" is three words.
LegendEntry ParseLegend(const std::vector<std::string>& words, const std::string& file, int line) {
    LegendEntry entry;
    const std::string& what = words[1];
    auto needs = [&](std::size_t count, const char* form) {
        if (words.size() != count) {
            Fail(file, line, 1, fmt::format("a legend line of \"{}\" reads \"{}\"", what, form));
        }
    };
    if (what == "wall" || what == "plane" || what == "water" || what == "none" || what == "innerWall") {
        needs(2, "C kind");
        entry.tile = what == "wall"    ? ETile::wall
                     : what == "plane" ? ETile::plane
                     : what == "water" ? ETile::water
                     : what == "none"  ? ETile::none
                                       : ETile::innerWall;
    } else if (what == "obstacle") {
        needs(3, "C obstacle TILE-NUMBER");
        entry.tile = ETile::obstacle;
        // std::stoi throws on text that is no number and on one too large for an int. Both become
        // 0 and so fail the same test as a written 0 or -3.
        try {
            entry.obstacle = std::stoi(words[2]);
        } catch (const std::exception&) {
            entry.obstacle = 0;
        }
        if (entry.obstacle < 1) {
            Fail(file, line, 1, fmt::format("the obstacle tile \"{}\" is not a number of 1 or more", words[2]));
        }
    } else if (what == "start" || what == "encounter") {
        needs(2, "C start");
        entry.kind = what == "start" ? LegendEntry::Kind::start : LegendEntry::Kind::encounter;
    } else if (what == "enemy") {
        needs(3, "C enemy NAME");
        entry.kind = LegendEntry::Kind::enemy;
        entry.enemy = words[2];
    } else {
        Fail(file, line, 3,
             fmt::format("\"{}\" is no kind a character can stand for (wall, plane, water, obstacle, none, "
                         "innerWall, start, encounter, enemy)",
                         what));
    }
    return entry;
}

std::string Stem(const std::string& file) {
    return std::filesystem::path(file).stem().string();
}

// The bounds come first, so TileAt is not asked about a cell off the grid. Water, obstacles, inner
// walls and empty cells all block; start, shrine and enemy cells pass, since ParseRoom stores them
// as plain floor.
bool Walkable(const MapData& room, int column, int row) {
    return column >= 0 && row >= 0 && column < room.maxSizeX && row < room.maxSizeY &&
           room.TileAt(column, row) == static_cast<int>(ETile::plane);
}

}  // namespace

// Floor, not a plain cast, because points left of or below the origin are negative: in a room 20
// wide, x = -0.5 floors to -1 and gives column 9, where a cast would give 0 and column 10. A point
// off the grid gives -1, which callers must test before indexing.
int RoomCellIndex(const MapData& room, glm::vec2 point) {
    const int column = static_cast<int>(std::floor(point.x)) + room.maxSizeX / 2;
    const int row = static_cast<int>(std::floor(point.y)) + room.maxSizeY / 2;
    if (column < 0 || row < 0 || column >= room.maxSizeX || row >= room.maxSizeY) {
        return -1;
    }
    return row * room.maxSizeX + column;
}

// The inverse of RoomCellIndex for cells on the grid: column 9 of 20 gives x = -0.5. Both halve
// the size as an integer, so an odd width still converts back to the same cell.
glm::vec2 RoomCellCentre(const MapData& room, int column, int row) {
    return {static_cast<float>(column - room.maxSizeX / 2) + 0.5f, static_cast<float>(row - room.maxSizeY / 2) + 0.5f};
}

MapData ParseRoom(std::string_view text, const std::string& file) {
    MapData room;
    room.name = Stem(file);
    std::map<char, LegendEntry> legend;
    std::vector<std::string> drawing;
    int drawingLine = 0;
    bool typeSeen = false;
    // Moves from head to key at "legend" and to rows at "map". Nothing leads out of rows, so the
    // drawing has to come last; a "type" line may stand before or after the legend.
    enum class Section { head, key, rows } section = Section::head;

    std::istringstream in{std::string(text)};
    int lineNumber = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++lineNumber;
        const std::string line = TrimRight(raw);
        if (section == Section::rows) {
            if (line.empty()) {
                continue;
            }
            if (drawing.empty()) {
                drawingLine = lineNumber;
            } else if (drawingLine + static_cast<int>(drawing.size()) != lineNumber) {
                Fail(file, lineNumber, 1, "the drawing has a blank line in it");
            }
            drawing.push_back(line);
            continue;
        }
        const std::vector<std::string> words = Words(line);
        if (words.empty()) {
            continue;
        }
        // Indentation tells a legend entry from a keyword. This test comes before the one for
        // comments, so an indented '#' in the legend defines that character, while one at the
        // start of a line is a comment.
        if (section == Section::key && line.size() > 1 && (line[0] == ' ' || line[0] == '\t')) {
            // The size is in bytes, so a character that takes several bytes in the file is
            // refused.
            if (words[0].size() != 1 || words.size() < 2) {
                Fail(file, lineNumber, 3, "a legend line is one character and what it stands for");
            }
            const char character = words[0][0];
            if (legend.count(character) != 0) {
                Fail(file, lineNumber, 3, fmt::format("'{}' is in the legend twice", character));
            }
            legend[character] = ParseLegend(words, file, lineNumber);
            continue;
        }
        if (words[0][0] == '#') {
            continue;
        }
        if (words[0] == "type" && words.size() == 2) {
            room.roomType = ParseType(words[1], file, lineNumber);
            typeSeen = true;
        } else if (words[0] == "legend" && words.size() == 1) {
            section = Section::key;
        } else if (words[0] == "map" && words.size() == 1) {
            section = Section::rows;
        } else {
            Fail(file, lineNumber, 1, fmt::format("\"{}\" is not \"type KIND\", \"legend\" or \"map\"", line));
        }
    }
    if (!typeSeen) {
        Fail(file, 1, 1, "the room has no \"type\" line");
    }
    if (drawing.empty()) {
        Fail(file, lineNumber, 1, "the room has no drawing after \"map\"");
    }

    // The first row sets the width that the others are held to.
    const int width = static_cast<int>(drawing.front().size());
    const int height = static_cast<int>(drawing.size());
    room.maxSizeX = width + 2 * kRoomBorderX;
    room.maxSizeY = height + 2 * kRoomBorderY;
    room.padding = {static_cast<float>(kRoomBorderX), static_cast<float>(kRoomBorderY)};
    const auto cells = static_cast<std::size_t>(room.maxSizeX * room.maxSizeY);
    // The whole grid starts as wall and the loop below overwrites just the drawn cells, which
    // leaves the border as wall.
    room.mapArray.assign(cells, static_cast<int>(ETile::wall));
    room.obstacleMap.assign(cells, 0);

    for (int r = 0; r < height; ++r) {
        const std::string& rowText = drawing[static_cast<std::size_t>(r)];
        const int line = drawingLine + r;
        // The reported column is the first where the two rows differ in length: against a width of
        // 12, a row of 10 gives column 11 and a row of 14 gives column 13.
        if (static_cast<int>(rowText.size()) != width) {
            Fail(file, line, std::min(width, static_cast<int>(rowText.size())) + 1,
                 fmt::format("the row is {} characters wide, the first row {}", rowText.size(), width));
        }
        const int row = kRoomBorderY + (height - 1 - r);  // the drawing's top row is the room's highest
        for (int c = 0; c < width; ++c) {
            const char character = rowText[static_cast<std::size_t>(c)];
            auto found = legend.find(character);
            if (found == legend.end()) {
                Fail(file, line, c + 1, fmt::format("'{}' is not in the legend", character));
            }
            const LegendEntry& entry = found->second;
            const int column = kRoomBorderX + c;
            const auto index = static_cast<std::size_t>(row * room.maxSizeX + column);
            const glm::vec2 centre = RoomCellCentre(room, column, row);
            room.mapArray[index] = static_cast<int>(entry.kind == LegendEntry::Kind::tile ? entry.tile : ETile::plane);
            room.obstacleMap[index] = entry.obstacle;
            switch (entry.kind) {
                case LegendEntry::Kind::tile:
                    break;
                case LegendEntry::Kind::start:
                    // Start and shrine points are single, so a second one is an error rather than
                    // a silent replacement. Enemies may repeat.
                    if (room.bHasStartPos) {
                        Fail(file, line, c + 1, "a second start point");
                    }
                    room.startPos = centre;
                    room.bHasStartPos = true;
                    break;
                case LegendEntry::Kind::encounter:
                    if (room.bHasEncounterPos) {
                        Fail(file, line, c + 1, "a second shrine or chest point");
                    }
                    room.encounterPos = centre;
                    room.bHasEncounterPos = true;
                    break;
                case LegendEntry::Kind::enemy:
                    // Position and name are added together and share an index; RoomProblems reads
                    // the two lists side by side.
                    room.enemyPos.push_back(centre);
                    room.enemyNames.push_back(entry.enemy);
                    break;
            }
        }
    }
    // The drawing's corners, in room coordinates (the border lies outside them).
    room.topLeft = {static_cast<float>(kRoomBorderX - room.maxSizeX / 2),
                    static_cast<float>(kRoomBorderY + height - room.maxSizeY / 2)};
    // Both corners are cell edges, not centres. With a border of 4, say, a drawing 10 wide makes a
    // grid of 18, and x runs from 4 - 9 = -5 to 4 + 10 - 9 = 5.
    room.bottomRight = {static_cast<float>(kRoomBorderX + width - room.maxSizeX / 2),
                        static_cast<float>(kRoomBorderY - room.maxSizeY / 2)};
    return room;
}

// The rooms come in the order ListFolder gives. The first file that cannot be read or parsed
// throws, so the caller gets all of the folder's rooms or none.
std::vector<MapData> LoadRoomFolder(engine::Resources& resources, const std::string& folder) {
    std::vector<MapData> rooms;
    for (const std::string& path : resources.ListFolder(folder, ".txt")) {
        const std::string file = path + ".txt";
        auto found = resources.FindFile(path, {".txt"});
        std::ifstream in(found ? *found : std::filesystem::path(), std::ios::binary);
        if (!found || !in) {
            throw core::DataError(fmt::format("{}: the room cannot be read", file));
        }
        std::ostringstream text;
        text << in.rdbuf();
        rooms.push_back(ParseRoom(text.str(), file));
    }
    return rooms;
}

// An empty list means no problem was found. A missing start ends the check at once, because the
// flood below has nowhere to begin; the later checks each add to the list and go on.
std::vector<std::string> RoomProblems(const MapData& room) {
    std::vector<std::string> problems;
    const std::string& name = room.name;
    if (!room.bHasStartPos) {
        problems.push_back(name + ": the room has no start point");
        return problems;
    }
    // Enclosed: nothing the player can walk on reaches the scenery border.
    const int x0 = kRoomBorderX;
    const int y0 = kRoomBorderY;
    // x1 and y1 are the last drawn column and row, inclusive.
    const int x1 = room.maxSizeX - kRoomBorderX - 1;
    const int y1 = room.maxSizeY - kRoomBorderY - 1;
    for (int row = y0; row <= y1; ++row) {
        for (int column = x0; column <= x1; ++column) {
            const bool edge = row == y0 || row == y1 || column == x0 || column == x1;
            // Only ETile::wall closes the edge; an inner wall or an obstacle there counts as open.
            if (edge && room.TileAt(column, row) != static_cast<int>(ETile::wall)) {
                problems.push_back(fmt::format("{}: the room is open at drawing column {}, row {} from the top", name,
                                               column - x0 + 1, y1 - row + 1));
                // The break leaves just the inner loop, so the row is pushed past the end as well.
                // One opening is reported, the first found from the bottom row up, with its row
                // counted from the top as in the drawing.
                row = y1 + 1;
                break;
            }
        }
    }
    bool found = false;
    // These ends are exclusive. The padding equals the border, so the search covers the drawn
    // cells and stops at the first block that fits.
    const int columnEnd = static_cast<int>(std::floor(room.maxSizeX - room.padding.x));
    const int rowEnd = static_cast<int>(std::floor(room.maxSizeY - room.padding.y));
    for (int row = static_cast<int>(room.padding.y); row < rowEnd && !found; ++row) {
        for (int column = static_cast<int>(room.padding.x); column < columnEnd && !found; ++column) {
            found = CMap::IsSummonableCell(room, column, row);
        }
    }
    if (!found) {
        problems.push_back(name + ": no 3 x 2 block of floor to summon on");
    }
    // Reachable: flood the plain floor from the start point.
    std::vector<bool> reached(room.mapArray.size(), false);
    std::queue<int> open;
    // The index is used without a test for -1: startPos has to lie on the grid, as it does when
    // ParseRoom sets it to the centre of a drawn cell.
    const int start = RoomCellIndex(room, room.startPos);
    reached[static_cast<std::size_t>(start)] = true;
    open.push(start);
    while (!open.empty()) {
        const int cell = open.front();
        open.pop();
        const int column = cell % room.maxSizeX;
        const int row = cell / room.maxSizeX;
        // Four neighbours only, so a gap that touches just at a corner does not connect two areas.
        // Cells are marked when queued, not when taken out, which keeps a cell from being queued
        // twice.
        for (auto [dc, dr] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            if (Walkable(room, column + dc, row + dr)) {
                const int next = (row + dr) * room.maxSizeX + column + dc;
                if (!reached[static_cast<std::size_t>(next)]) {
                    reached[static_cast<std::size_t>(next)] = true;
                    open.push(next);
                }
            }
        }
    }
    for (std::size_t j = 0; j < room.enemyPos.size(); ++j) {
        const int cell = RoomCellIndex(room, room.enemyPos[j]);
        // The test for -1 has to come first, as the cast would turn it into a huge index.
        if (cell < 0 || !reached[static_cast<std::size_t>(cell)]) {
            problems.push_back(fmt::format("{}: the {} at ({}, {}) cannot be reached from the start", name,
                                           room.enemyNames[j], room.enemyPos[j].x, room.enemyPos[j].y));
        }
    }
    const bool needsPoint = room.roomType == MapData::ERoomType::BUFF || room.roomType == MapData::ERoomType::CHEST;
    if (needsPoint && !room.bHasEncounterPos) {
        problems.push_back(name + ": a shrine or chest room without its point");
    }
    // Checked for every room type: a normal room needs no such point, but one that is drawn must
    // be reachable too.
    if (room.bHasEncounterPos) {
        const int cell = RoomCellIndex(room, room.encounterPos);
        if (cell < 0 || !reached[static_cast<std::size_t>(cell)]) {
            problems.push_back(name + ": the shrine or chest cannot be reached from the start");
        }
    }
    return problems;
}

}  // namespace run
