/*
 * Turns a MapData template into a playable room and watches for the moment it is finished.
 * Enabling the object draws the tile layers, places the encounter and fills the spawn boxes; half
 * a second later the navigation mesh is built, the enemies spawn and the clear check starts. That
 * check ends by handing control back to the chapter scene's CMapMaker. `mapData` has to be set
 * before the object is enabled, since enabling is what reads it, and disabling empties the layers
 * for the next room. The static search functions work on a template alone, in cell numbers, and
 * return room coordinates.
 */
#include "run/map.h"

#include <fmt/format.h>

#include <cmath>
#include <string_view>

#include "core/game.h"
#include "core/game_manager.h"
#include "enemies/enemy_manager.h"
#include "enemies/enemy_spawner.h"
#include "engine/assets/resources.h"
#include "engine/log.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/render/atlas.h"
#include "engine/render/sprite.h"
#include "engine/render/tilemap_renderer.h"
#include "engine/scene/object.h"
#include "engine/tilemap/tilemap.h"
#include "engine/time/routine.h"
#include "engine/time/time.h"
#include "run/encounter_trigger.h"
#include "run/map_maker.h"
#include "run/map_manager.h"

namespace run {

namespace {

constexpr int kPlane = static_cast<int>(CMap::ETile::plane);
constexpr int kWater = static_cast<int>(CMap::ETile::water);
constexpr int kWall = static_cast<int>(CMap::ETile::wall);
constexpr int kObstacle = static_cast<int>(CMap::ETile::obstacle);
// Tile numbers a layer may draw: more than any layer uses.
constexpr int kMaxPaletteTiles = 32;

/// A fixed scatter per cell, so a room looks the same at every visit.
unsigned CellHash(int column, int row) {
    // Unsigned arithmetic, so the products may wrap without being undefined. The two arguments are
    // multiplied by different factors, so swapping them gives another pattern; Draw uses that to
    // keep the wall mix apart from the floor scatter.
    unsigned h = static_cast<unsigned>(column) * 73856093u ^ static_cast<unsigned>(row) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

// Does nothing for a missing layer or one whose object has no renderer, so a scene may leave
// layers out.
void SetOrder(engine::Tilemap* layer, int order) {
    if (layer != nullptr) {
        if (auto* renderer = layer->GetObject().Get<engine::TilemapRenderer>()) {
            renderer->SetSortingOrder(order);
        }
    }
}

}  // namespace

void CMap::Describe(engine::Schema<CMap>& schema) {
    schema.Field("bNoSpawn", &CMap::bNoSpawn);
    schema.Field("wallTilemap", &CMap::wallTilemap);
    schema.Field("waterTilemap", &CMap::waterTilemap);
    schema.Field("planeTilemap", &CMap::planeTilemap);
    schema.Field("obstacleTilemap", &CMap::obstacleTilemap);
    schema.Field("buffObj", &CMap::buffObj);
    schema.Field("chestObj", &CMap::chestObj);
    schema.Field("startPoint", &CMap::startPoint);
    schema.Field("topLeft", &CMap::topLeft);
    schema.Field("bottomRight", &CMap::bottomRight);
    schema.Field("surface", &CMap::surface);
    schema.Field("nPlaneVariants", &CMap::nPlaneVariants);
    schema.Field("nWallVariants", &CMap::nWallVariants);
    schema.Operation("ChkClear", &CMap::ChkClear);
    schema.Operation("Bake", &CMap::Bake);
    schema.Operation("MapEnd", &CMap::MapEnd);
    schema.Operation("SummonSkillMonster", &CMap::SummonSkillMonster);
}

// Runs its search once, from whichever of OnCreate and OnEnable comes first. A layer already set
// keeps its value; the child names are only a fallback for empty fields.
void CMap::LookUp() {
    if (bLookedUp_) {
        return;
    }
    bLookedUp_ = true;
    engine::Object& self = GetObject();
    auto layer = [&](engine::Handle<engine::Tilemap>& field, const char* name) {
        if (!field) {
            if (engine::Object* found = self.FindInSubtree(name)) {
                field = found->Get<engine::Tilemap>();
            }
        }
    };
    layer(wallTilemap, "Wall");
    layer(waterTilemap, "Water");
    layer(planeTilemap, "Plane");
    layer(obstacleTilemap, "Obstacles");
    if (!surface) {
        surface = self.FindInSubtree("Navmesh2D");
    }
    std::vector<enemies::CEnemySpawner*> found;
    self.GetAllInChildren(found, true);
    spawners.clear();
    for (enemies::CEnemySpawner* spawner : found) {
        spawners.emplace_back(spawner);
    }
}

// Both encounter slots start hidden, so that one shows only after PlaceEncounter has turned it on
// for its own room type.
void CMap::OnCreate() {
    LookUp();
    for (engine::Object* slot : {buffObj.Get(), chestObj.Get()}) {
        if (slot != nullptr) {
            slot->SetActive(false);
        }
    }
    // Higher numbers are meant to lie on top: walls over water over floor. The obstacle layer is
    // left at the order it already has.
    SetOrder(wallTilemap.Get(), 0);
    SetOrder(waterTilemap.Get(), -5);
    SetOrder(planeTilemap.Get(), -10);
}

// The order matters: Draw sets `roomType`, which PlaceEncounter reads, and HandOutEnemies must
// have filled the boxes before BakeAndSpawn spawns from them. Without a template the object
// registers as the current map and stays empty.
void CMap::OnEnable() {
    LookUp();
    CMapManager::Instance(GetWorld()).SetCurrentMap(this);
    if (mapData == nullptr) {
        return;
    }
    Draw();
    PlaceEncounter();
    HandOutEnemies();
    // `bakeCall_` holds one pending call at a time. Bake uses the same id, so calling it within
    // this half second replaces the spawn with a mesh build alone.
    bakeCall_ = Invoke(0.5, [this] { BakeAndSpawn(); });
}

// Undoes what OnEnable set up. MapEnd goes first, so that no clear check or pending spawn runs on
// while the slots, tiles and spawn lists are emptied. Clearing the layers is essential: Draw
// writes cells but does not erase what an earlier room left.
void CMap::OnDisable() {
    MapEnd();
    for (engine::Object* slot : {buffObj.Get(), chestObj.Get()}) {
        if (slot != nullptr) {
            slot->SetActive(false);
        }
    }
    trigger = nullptr;
    for (engine::Tilemap* layer : {wallTilemap.Get(), waterTilemap.Get(), planeTilemap.Get(), obstacleTilemap.Get()}) {
        if (layer != nullptr) {
            layer->ClearAll();
        }
    }
    ClearSpawnLists();
}

// Expects a path from the base set: in chapter 3 "Sprites/Room/wall-2" becomes
// "Sprites/Room/Ch03/wall-2", but a path that already holds a chapter folder would get a second
// one. Paths outside the room folder come back unchanged.
std::string CMap::PalettePath(const std::string& path, int chapter) {
    constexpr std::string_view kRoomFolder = "Sprites/Room/";
    if (chapter <= 1 || path.rfind(kRoomFolder, 0) != 0) {
        return path;
    }
    return fmt::format("{}Ch{:02}/{}", kRoomFolder, chapter, path.substr(kRoomFolder.size()));
}

// Every switch starts from the drawings saved on the first call, not from those on show, so going
// from chapter 2 to 3 or back to 1 gives the right names.
void CMap::UsePalette(int chapter) {
    std::vector<engine::TilemapRenderer*> renderers;
    for (engine::Tilemap* layer : {wallTilemap.Get(), waterTilemap.Get(), planeTilemap.Get(), obstacleTilemap.Get()}) {
        renderers.push_back(layer != nullptr ? layer->GetObject().Get<engine::TilemapRenderer>() : nullptr);
    }
    // Must happen before the first SetTileSprite below, or replaced drawings would be kept as the
    // base. A missing renderer still adds an empty list, so that the index here matches the one in
    // `renderers`.
    if (baseSprites_.empty()) {
        for (engine::TilemapRenderer* renderer : renderers) {
            std::vector<std::shared_ptr<const engine::Sprite>> sprites;
            for (int tile = 1; renderer != nullptr && tile <= kMaxPaletteTiles; ++tile) {
                sprites.push_back(renderer->TileSprite(tile));
            }
            baseSprites_.push_back(std::move(sprites));
        }
    }
    // `paletteChapter_` starts at 1, the chapter the scene's own drawings stand for, so a first
    // call with chapter 1 saves the base set and changes nothing.
    if (chapter == paletteChapter_) {
        return;
    }
    paletteChapter_ = chapter;
    // The chapter's own drawings, looked up by name in its atlas; a chapter without a folder keeps chapter 1's.
    engine::Resources& resources = core::Game::Of(GetWorld()).Resources();
    const std::string folder = fmt::format("Sprites/Room/Ch{:02}", chapter);
    std::shared_ptr<const engine::Atlas> atlas;
    if (chapter > 1 && resources.HasKind("atlas") && resources.FindFile(folder + ".atlas", {".json"})) {
        atlas = resources.Load<engine::Atlas>("atlas", folder);
    }
    // Falls back one sprite at a time: an atlas that redraws only some tiles leaves the others
    // with their base drawing. With no atlas every tile gets its base back, which is how chapter 1
    // is restored.
    auto own = [&](const std::shared_ptr<const engine::Sprite>& base) -> std::shared_ptr<const engine::Sprite> {
        if (base == nullptr || atlas == nullptr) {
            return base;
        }
        const std::string wanted = PalettePath(base->path, chapter);
        for (const auto& sprite : atlas->sprites) {
            if (sprite != nullptr && sprite->path == wanted) {
                return sprite;
            }
        }
        return base;
    };
    for (std::size_t layer = 0; layer < renderers.size(); ++layer) {
        if (renderers[layer] == nullptr) {
            continue;
        }
        const auto& base = baseSprites_[layer];
        for (std::size_t i = 0; i < base.size(); ++i) {
            if (base[i] != nullptr) {
                // Tile numbers start at 1 because 0 is an empty cell, so list entry 0 belongs to
                // tile 1.
                renderers[layer]->SetTileSprite(static_cast<int>(i) + 1, own(base[i]));
            }
        }
    }
}

// Needs a non-null `mapData` whose `mapArray` covers the whole grid, and layers that are empty.
// The obstacle list may be shorter than the grid; cells past its end get 0.
void CMap::Draw() {
    const MapData& room = *mapData;
    UsePalette(CMapManager::Instance(GetWorld()).GetCurrentChapterNum());
    roomType = room.roomType;
    auto place = [&](engine::Handle<engine::Object>& marker, glm::vec2 point) {
        if (engine::Object* object = marker.Get()) {
            object->SetLocalPosition({point.x, point.y, object->LocalPosition().z});
        }
    };
    place(startPoint, room.startPos);
    place(topLeft, room.topLeft);
    place(bottomRight, room.bottomRight);

    engine::Tilemap* wall = wallTilemap.Get();
    engine::Tilemap* water = waterTilemap.Get();
    engine::Tilemap* plane = planeTilemap.Get();
    engine::Tilemap* obstacles = obstacleTilemap.Get();
    const int variants = std::max(1, nPlaneVariants);
    const int walls = std::max(1, nWallVariants);
    // The bounds are tested first because TileAt does not test them. Anything outside the room
    // counts as land, so water at the room's edge gets a shore there.
    auto isWater = [&](int column, int row) {
        return column >= 0 && row >= 0 && column < room.maxSizeX && row < room.maxSizeY &&
               room.TileAt(column, row) == kWater;
    };
    for (int row = 0; row < room.maxSizeY; ++row) {
        for (int column = 0; column < room.maxSizeX; ++column) {
            const std::size_t index = static_cast<std::size_t>(row * room.maxSizeX + column);
            // Centres the room on the object's origin by whole-number halves: 15 columns run from
            // -7 to 7, 14 columns from -7 to 6. FindSummonablePos uses the same shift, so the two
            // must change together.
            const engine::Cell cell{column - room.maxSizeX / 2, row - room.maxSizeY / 2};
            if (obstacles != nullptr) {
                obstacles->Set(cell, index < room.obstacleMap.size() ? room.obstacleMap[index] : 0);
            }
            const int kind = room.mapArray[index];
            // An obstacle cell also gets floor, so the obstacle drawn over it does not stand on a
            // hole. Kinds without a branch here leave the wall, floor and water layers empty.
            if (kind == kWall && wall != nullptr) {
                wall->Set(cell, 1 + static_cast<int>(CellHash(row, column) % static_cast<unsigned>(walls)));
            } else if ((kind == kPlane || kind == kObstacle) && plane != nullptr) {
                // A checker of light and dark grass; now and then a tuft, a flower or a pebble.
                const unsigned hash = CellHash(column, row);
                const bool dark = ((column + row) & 1) != 0;
                int tile = dark ? 2 : 1;
                // About one cell in seven gets a detail tile. The quotient picks which one, since
                // the remainder is known to be 0 here. With 5 variants, hash 70 gives 10 % 3 = 1
                // and so tile 4; the details span tiles 3 to 5.
                if (variants > 2 && hash % 7 == 0) {
                    const int detailed = (variants - 2);
                    tile = 3 + static_cast<int>((hash / 7) % static_cast<unsigned>(detailed));
                }
                plane->Set(cell, tile);
            } else if (kind == kWater && water != nullptr) {
                // Tile 1 + the sides on which the water meets land: 1 left, 2 right, 4 down, 8 up.
                const int shore = (isWater(column - 1, row) ? 0 : 1) | (isWater(column + 1, row) ? 0 : 2) |
                                  (isWater(column, row - 1) ? 0 : 4) | (isWater(column, row + 1) ? 0 : 8);
                // Land to the left and above gives 1 | 8 = 9, so tile 10. Open water on all sides
                // is tile 1 and a lone pool tile 16.
                water->Set(cell, 1 + shore);
            }
        }
    }
}

// Reads the `roomType` that Draw has just set. Whether `trigger` ends up null decides later which
// way ClearCheck goes.
void CMap::PlaceEncounter() {
    trigger = nullptr;
    engine::Object* slot = roomType == MapData::ERoomType::CHEST  ? chestObj.Get()
                           : roomType == MapData::ERoomType::BUFF ? buffObj.Get()
                                                                  : nullptr;
    if (slot == nullptr) {
        return;
    }
    slot->SetLocalPosition({mapData->encounterPos.x, mapData->encounterPos.y, slot->LocalPosition().z});
    slot->SetActive(true);
    // The slot holds the shrine or chest; until one is put there the room clears on its enemies alone.
    trigger = slot->GetInChildren<CEncounterTrigger>(true);
}

enemies::CEnemySpawner* CMap::FirstSpawner() {
    return spawners.empty() ? nullptr : spawners.front().Get();
}

// Box j of the first spawner takes enemy j and moves to point j. With 8 boxes and 5 points, boxes
// 5 to 7 are left empty; points beyond the last box are not used. An empty template reference
// still moves the box but puts nothing in it.
void CMap::HandOutEnemies() {
    enemies::CEnemySpawner* spawner = FirstSpawner();
    if (spawner == nullptr) {
        return;
    }
    const auto& boxes = spawner->MySpawnBoxes();
    for (std::size_t j = 0; j < boxes.size(); ++j) {
        enemies::CSpawnBox* box = boxes[j].Get();
        if (box == nullptr) {
            continue;
        }
        box->enemies.clear();
        if (j < mapData->enemyPos.size()) {
            if (j < mapData->enemies.size() && mapData->enemies[j]) {
                box->enemies.push_back(mapData->enemies[j]);
            }
            const glm::vec2 point = mapData->enemyPos[j];
            box->GetObject().SetPosition(GetObject().TransformPoint({point.x, point.y, 0}));
        }
    }
}

void CMap::ClearSpawnLists() {
    if (enemies::CEnemySpawner* spawner = FirstSpawner()) {
        for (const auto& handle : spawner->MySpawnBoxes()) {
            if (enemies::CSpawnBox* box = handle.Get()) {
                box->enemies.clear();
            }
        }
    }
}

// Walkable ground is the drawn floor minus the cells of the other layers, so the tiles have to be
// drawn first. Without a navigation system or a floor layer no mesh is built.
void CMap::BuildMesh() {
    engine::Navigation* navigation = GetWorld().Find<engine::Navigation>();
    if (navigation == nullptr || !planeTilemap) {
        return;
    }
    std::vector<const engine::Tilemap*> blocking;
    for (engine::Tilemap* layer : {wallTilemap.Get(), waterTilemap.Get(), obstacleTilemap.Get()}) {
        if (layer != nullptr) {
            blocking.push_back(layer);
        }
    }
    navigation->Build({.floor = planeTilemap.Get(), .obstacles = blocking});
}

void CMap::Bake() {
    CancelInvoke(bakeCall_);
    bakeCall_ = Invoke(0.5, [this] { BuildMesh(); });
}

// The mesh comes before the spawn so that walkers have ground to path on from their first step.
// With `bNoSpawn` the mesh is still built, but the clear check is not started.
void CMap::BakeAndSpawn() {
    BuildMesh();
    if (!GetObject().ActiveInHierarchy() || bNoSpawn) {
        return;
    }
    if (enemies::CEnemySpawner* spawner = FirstSpawner()) {
        spawner->AllSpawn();
    }
    ChkClear();
}

// Stops a running check first, so that two of them never finish the same room twice.
void CMap::ChkClear() {
    StopRoutine(clearCheck_);
    clearCheck_ = StartRoutine(ClearCheck());
}

void CMap::MapEnd() {
    StopRoutine(clearCheck_);
    CancelInvoke(bakeCall_);
    bIsClear = false;
    for (auto& handle : spawners) {
        if (enemies::CEnemySpawner* spawner = handle.Get()) {
            spawner->Init();
        }
    }
}

// Waits for the enemies, then for the encounter if there is one, and then hands over to the scene.
// The first second passes before any enemy is counted, so even a room without enemies takes that
// long to clear.
engine::Routine CMap::ClearCheck() {
    co_await engine::Seconds(1.0);
    co_await engine::Until([this] { return IsAllClear(); });
    CMapMaker* maker = CMapManager::Instance(GetWorld()).ChapterScene();
    const bool hadTrigger = static_cast<bool>(trigger);
    if (!hadTrigger) {
        if (maker != nullptr && !maker->bIsStopGame()) {
            maker->OnText("STAGE", "CLEAR");
        }
    } else {
        // A trigger that has been destroyed also ends the wait, so the room cannot hang on an
        // object that is gone.
        co_await engine::Until([this] {
            const CEncounterTrigger* used = trigger.Get();
            return used == nullptr || !used->IsUsable();
        });
    }
    // Counted afresh, because the wait for the trigger gives the number of live enemies time to
    // change.
    bIsClear = IsAllClear();
    for (auto& handle : spawners) {
        if (enemies::CEnemySpawner* spawner = handle.Get()) {
            spawner->Init();
        }
    }
    // Looked up again instead of reusing the earlier pointer, since the scene may have changed
    // during the waits.
    maker = CMapManager::Instance(GetWorld()).ChapterScene();
    if (maker != nullptr && !maker->bIsStopGame()) {
        // Every drop of the room flies to the hero, and arrives before the room is left.
        core::CGameManager::Instance(GetWorld()).PlayMagetic();
        maker->Clear();
    }
}

// Requires six cells of kind `plane`. A cell in the first or last column, or in the bottom row,
// always fails because its block would leave the room.
bool CMap::IsSummonableCell(const MapData& room, int column, int row) {
    for (int r = row - 1; r <= row; ++r) {
        for (int c = column - 1; c <= column + 1; ++c) {
            if (c < 0 || r < 0 || c >= room.maxSizeX || r >= room.maxSizeY || room.TileAt(c, r) != kPlane) {
                return false;
            }
        }
    }
    return true;
}

// Draws columns and rows inside the padding: 15 columns with a padding of 2 give 2 to 12. If the
// padding leaves no cell it returns false without drawing. `out` is written only on success.
bool CMap::FindSummonablePos(const MapData& room, const std::function<int(int, int)>& roll, glm::vec2& out) {
    const int columnLow = static_cast<int>(std::floor(room.padding.x));
    const int columnHigh = static_cast<int>(std::floor(room.maxSizeX - room.padding.x)) - 1;
    const int rowLow = static_cast<int>(std::floor(room.padding.y));
    const int rowHigh = static_cast<int>(std::floor(room.maxSizeY - room.padding.y)) - 1;
    if (columnHigh < columnLow || rowHigh < rowLow) {
        return false;
    }
    // The cap ends the search in a room without an open spot. As the draws are random, false means
    // none was hit, not that none exists.
    for (int attempt = 0; attempt < 10000; ++attempt) {
        const int column = roll(columnLow, columnHigh);
        const int row = roll(rowLow, rowHigh);
        if (IsSummonableCell(room, column, row)) {
            // The half moves the point from the cell's corner to its centre: column 2 of 15 gives
            // 2 - 7 + 0.5 = -4.5.
            out = {static_cast<float>(column - room.maxSizeX / 2) + 0.5f,
                   static_cast<float>(row - room.maxSizeY / 2) + 0.5f};
            return true;
        }
    }
    return false;
}

glm::vec2 CMap::GetSummonablePos(glm::vec2 defaultPoint) {
    if (mapData == nullptr) {
        return defaultPoint;
    }
    // FindSummonablePos asks for draws with both ends included, hence the `high + 1` passed to
    // Range.
    engine::Random& random = GetWorld().GetRandom();
    glm::vec2 spot;
    if (FindSummonablePos(
            *mapData, [&random](int low, int high) { return random.Range(low, high + 1); }, spot)) {
        return spot;
    }
    return defaultPoint;
}

void CMap::SummonSkillMonster() {
    // The search works in room coordinates; the last spawn box is the fallback when the room has no open spot.
    engine::Object& self = GetObject();
    // The room's origin, used when there is no spawner or its last box is missing. A box position
    // is a world position, so it is turned into room coordinates to match what the search returns.
    glm::vec2 fallback{0, 0};
    if (enemies::CEnemySpawner* spawner = FirstSpawner()) {
        const auto& boxes = spawner->MySpawnBoxes();
        if (!boxes.empty() && boxes.back()) {
            fallback = glm::vec2(self.InverseTransformPoint(boxes.back().Get()->GetObject().Position()));
        }
    }
    const glm::vec3 spot = self.TransformPoint(glm::vec3(GetSummonablePos(fallback), 0));
    engine::Object* monster = enemies::CEnemyManager::Instance(GetWorld()).GetEnemyObject("SkillBookMonster", spot);
    // The skill book flies by its own body and has no agent; a walker put in its place would need its agent on.
    if (auto* agent = monster != nullptr ? monster->Get<engine::NavAgent>() : nullptr) {
        agent->SetEnabled(true);
    }
}

// Counts every active enemy of the manager, not just those this room's spawner brought out, so an
// enemy added by other means also holds the room.
bool CMap::IsAllClear() {
    return enemies::CEnemyManager::Instance(GetWorld()).GetActiveChildCount() == 0;
}

// The marker wins, and Draw has moved it to the template's corner. Without a marker the template's
// point is converted to world coordinates; with neither, the result is the world origin.
glm::vec3 CMap::GetTLPoint() {
    if (engine::Object* marker = topLeft.Get()) {
        return marker->Position();
    }
    return mapData != nullptr ? GetObject().TransformPoint(glm::vec3(mapData->topLeft, 0)) : glm::vec3(0);
}

glm::vec3 CMap::GetBRPoint() {
    if (engine::Object* marker = bottomRight.Get()) {
        return marker->Position();
    }
    return mapData != nullptr ? GetObject().TransformPoint(glm::vec3(mapData->bottomRight, 0)) : glm::vec3(0);
}

}  // namespace run
