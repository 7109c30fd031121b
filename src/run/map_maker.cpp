/*
 * Runs a chapter from sign-in to the last room: it loads the room templates, builds or restores a
 * floor, and moves the hero from room to room. StartSequence waits for the player's data and then
 * picks the guided floor, the stored run or a new one; all three lead to EnterRoom. EnterRoom
 * points the single CMap at a template and stores progress, and when that room is finished CMap
 * calls Clear, whose RoomExit opens either the room choice or the run's result. The floor, the
 * route and the unused rooms live here and are copied to and from SProgressData. StopMove ends
 * this cycle for good, as nothing here lowers its flag again.
 */
#include "run/map_maker.h"
#include "run/player_health.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/alpha_variation.h"
#include "core/csv_reader.h"
#include "core/effect_manager.h"
#include "core/fade_in_out.h"
#include "core/game.h"
#include "core/game_manager.h"
#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "core/sound_manager.h"
#include "enemies/enemy_manager.h"
#include "enemies/ranged_object_manager.h"
#include "engine/assets/resources.h"
#include "engine/content/template.h"
#include "engine/log.h"
#include "engine/render/atlas.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/storage/save_codec.h"
#include "engine/storage/save_folder.h"
#include "engine/time/time.h"
#include "engine/ui/label.h"
#include "playerdata/firebase_manager.h"
#include "run/chance.h"
#include "run/encounter_buff.h"
#include "run/gold_view.h"
#include "run/living_entity.h"
#include "run/map_manager.h"
#include "run/move_map_popup.h"
#include "run/pause_popup.h"
#include "run/player_manager.h"
#include "run/room_loader.h"
#include "run/run_end.h"
#include "run/tutorial.h"
#include "skills/skill_buttons.h"
#include "skills/skill_manager.h"

namespace run {

namespace {

constexpr const char* kGameInfoFile = "GameInfo.es3";
constexpr const char* kProgressKey = "ProgressData";
constexpr const char* kDoneTutorialKey = "DoneTutorial";
constexpr const char* kTutorialFolder = "Prefabs/Map/Tutorial";
constexpr const char* kTutorialObject = "Prefabs/TutorialObj";
// The guided floor on the 3 x 4 grid: two rooms side by side at the bottom left, the chest room above the
// second, the stairs (never reached: clearing the chest room ends the run) above that.
constexpr int kTutorialFirst = 0;
// Cells count row by row from the bottom, three to a row: 4 is row 1, column 1, right above cell
// 1, and 7 is right above that.
constexpr int kTutorialSecond = 1;
constexpr int kTutorialChest = 4;
constexpr int kTutorialStairs = 7;

// Gives null for an index outside the list. The pointer leads into the list itself, so it dies
// when SetTemplates refills the lists.
const MapData* Pick(const std::vector<MapData>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

void CMapMaker::Describe(engine::Schema<CMapMaker>& schema) {
    schema.Field("bNoActive", &CMapMaker::bNoActive);
    schema.Field("nChapterNumber", &CMapMaker::nChapterNumber);
    schema.Field("nBuffMapIndexList", &CMapMaker::nBuffMapIndexList);
    schema.Field("preloadAtlases", &CMapMaker::preloadAtlases);
    schema.Field("chapterAtlases", &CMapMaker::chapterAtlases);
    schema.Field("bAutoLoadMap", &CMapMaker::bAutoLoadMap);
    schema.Field("roomPerFloor", &CMapMaker::roomPerFloor);
    schema.Field("nMaxFloorNum", &CMapMaker::nMaxFloorNum);
    schema.Field("mainRouteLength", &CMapMaker::mainRouteLength);
    schema.Field("map", &CMapMaker::map);
    schema.Field("mapInfo", &CMapMaker::mapInfo);
    schema.Field("mapArrayXSize", &CMapMaker::mapArrayXSize);
    schema.Field("mapArrayYSize", &CMapMaker::mapArrayYSize);
    schema.Field("player", &CMapMaker::player);
    schema.Field("bossRoomPerFloor", &CMapMaker::bossRoomPerFloor);
    schema.Field("titleText", &CMapMaker::titleText);
    schema.Field("titleText2", &CMapMaker::titleText2);
    schema.Operation("Clear", &CMapMaker::Clear);
    schema.Operation("StopMove", &CMapMaker::StopMove);
}

// Both routines run side by side: the pictures load while the start sequence still waits for
// sign-in. `chapterScene` has to be set here, because the room's clear check finds this object
// through the map manager.
void CMapMaker::OnCreate() {
    core::CSceneManager::OnCreate();
    StartRoutine(PreloadAtlases());
    route.clear();
    nCurrentFloorNum = 0;
    CMapManager::Instance(GetWorld()).chapterScene = this;
    struProgressData = SProgressData{};
    StartRoutine(StartSequence());
    // The floor on which the first skill-book monster is due; EnterRoom moves the number on after
    // each one.
    nSkillMonSummonCount = 2;
}

engine::Routine CMapMaker::PreloadAtlases() {
    // Made in the tick that changes the scene, the run would read its sheets while the lobby's are still held:
    // the scene change gives those back at the end of that tick, and the run's are read in the next, still under
    // the fade. Pictures are read when first drawn: these are read now, the loader thread decoding the next
    // while this one goes to the card (one ahead, so that decoded pictures do not pile up), so that none is
    // read in a frame of play.
    co_await engine::NextFrame{};
    engine::Resources& resources = core::Game::Of(GetWorld()).Resources();
    if (!resources.HasKind("atlas")) {
        co_return;
    }
    std::vector<std::shared_ptr<const engine::Atlas>> atlases;
    for (const std::string& folder : AtlasesToPreload()) {
        if (auto atlas = resources.Load<engine::Atlas>("atlas", folder)) {
            atlases.push_back(std::move(atlas));
        }
    }
    if (!atlases.empty()) {
        // The first sheet is queued alone, then each turn of the loop queues the next before
        // loading its own. For three sheets the order is: queue 0, queue 1, load 0, queue 2, load
        // 1, load 2.
        atlases.front()->texture->Prefetch();
    }
    for (std::size_t i = 0; i < atlases.size(); ++i) {
        if (i + 1 < atlases.size()) {
            atlases[i + 1]->texture->Prefetch();
        }
        atlases[i]->texture->Load();
    }
}

// `chapterAtlases` is indexed by chapter, with entry 0 for the guided run. An entry past the end
// stands for "unknown" and adds every chapter's list, so a chapter without a list of its own
// preloads them all. Folders already in the result are not added twice.
std::vector<std::string> CMapMaker::AtlasesToPreload() {
    std::vector<std::string> folders = preloadAtlases;
    const auto add = [&folders](const std::vector<std::string>& more) {
        for (const std::string& folder : more) {
            if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
                folders.push_back(folder);
            }
        }
    };
    // Before sign-in there is no player's file to tell the chapter: the run may be any of them.
    std::size_t entry = chapterAtlases.size();
    if (SignedIn()) {
        entry =
            DoneTutorial() ? static_cast<std::size_t>(CMapManager::Instance(GetWorld()).LoadCurrentChpaterNum()) : 0;
    }
    if (entry < chapterAtlases.size()) {
        add(chapterAtlases[entry]);
    } else {
        for (const auto& list : chapterAtlases) {
            add(list);
        }
    }
    return folders;
}

// Needs both the online user and the game's own user id. DoneTutorial reads the user's file, so
// callers have to see true here before they ask it.
bool CMapMaker::SignedIn() const {
    auto* online = playerdata::CFirebaseManager::Existing(GetWorld());
    return online != nullptr && !online->GetUser().empty() && !core::Game::Of(GetWorld()).UserId().empty();
}

// The key's presence is what counts; its value is not read.
bool CMapMaker::DoneTutorial() const {
    return core::Game::Of(GetWorld()).UserFile(kGameInfoFile).Has(kDoneTutorialKey);
}

// Each wait guards something used further down, so the order of the steps is part of the logic.
// Every early return leaves the chapter without a room entered, after an error was logged or
// because `bNoActive` asked for it.
engine::Routine CMapMaker::StartSequence() {
    co_await engine::Until([this] { return SignedIn(); });
    co_await engine::Until([this] { return skills::CSkillManager::Instance(GetWorld()).bIsLoadDeck; });
    engine::World& world = GetWorld();
    // Comes before the scaling, the music and the room folder, all of which are chosen by this
    // number.
    nChapterNumber = CMapManager::Instance(world).LoadCurrentChpaterNum();
    ReadChapterScaling();
    FindSceneObjects();
    PlayChapterMusic();
    if (bNoActive) {
        co_return;
    }
    // The player character must be enabled (his hit points set) before a room places him and the run is
    // stored with them.
    co_await engine::Until([this] {
        // A scene without a player character passes the wait at once instead of hanging. A
        // character without CLivingEntity only has to be active.
        const engine::Object* character = player.Get();
        const auto* living = character != nullptr ? character->Get<CLivingEntity>() : nullptr;
        return character == nullptr || (character->ActiveInHierarchy() && (living == nullptr || living->IsAlive()));
    });
    // The skill panel fills itself from the deck once; a restore then puts the stored skills on it, and the fill
    // never overwrites them.
    co_await engine::Until([this] {
        const skills::CSkillButtons* panel = core::CGameManager::Instance(GetWorld()).skillButtons.Get();
        return panel == nullptr || panel->IsFilled();
    });
    // The guided run branches off before the chapter's own rooms are loaded, as it brings its own
    // templates and must not mix with them.
    if (!DoneTutorial()) {
        SetTutorial();
        co_return;
    }
    if (bAutoLoadMap) {
        const std::string folder = fmt::format("Prefabs/Map/Ch{:02}", nChapterNumber);
        try {
            SetTemplates(LoadRoomFolder(core::Game::Of(world).Resources(), folder));
        } catch (const core::DataError& error) {
            engine::log::Error("{}", error.what());
            co_return;
        }
    }
    // Checked before a stored run is compared with these settings or a floor is generated from
    // them. Settings that do not fit end the sequence with a log entry instead of an exception
    // leaving the routine.
    try {
        CheckFloorSettings(Settings());
    } catch (const std::invalid_argument& error) {
        engine::log::Error("{}", fmt::format("chapter {} cannot be played: {}", nChapterNumber, error.what()));
        co_return;
    }
    // LoadProgressData is called only when the key exists. If it rejects the stored run it returns
    // false, and a new run starts as if nothing had been stored. Both ways set `nCurrentRoomIndex`
    // for the call below.
    if (!(core::Game::Of(world).UserFile(kGameInfoFile).Has(kProgressKey) && LoadProgressData())) {
        StartNewRun();
    }
    EnterRoom(nCurrentRoomIndex);
}

void CMapMaker::ReadChapterScaling() {
    const core::CsvRow* row = core::CGameManager::Instance(GetWorld()).chapterData.Find(nChapterNumber);
    if (row == nullptr) {
        // The enemies keep their own strength.
        engine::log::Warning("{}", fmt::format("the chapter table has no row for chapter {}", nChapterNumber));
        return;
    }
    // A column missing from the row leaves its field as it was, so a partial row changes only what
    // it names.
    auto read = [row](const char* column, float& out) {
        if (const core::Cell* cell = row->Find(column)) {
            out = core::CellFloat(*cell);
        }
    };
    read("BASE_HP", fBaseHPScale);
    read("SQUARE_HP", fSquareHP);
    read("BASE_ATK", fBaseAtkScale);
    read("SQUARE_ATK", fSquareAtk);
}

// Fills only the fields that are still empty. The room is also searched for below this object,
// because the world search finds active objects and the room may be switched off at this point.
void CMapMaker::FindSceneObjects() {
    engine::World& world = GetWorld();
    if (!map) {
        if (engine::Object* found = world.FindActive("Map")) {
            map = found->Get<CMap>();
        } else if (engine::Object* below = GetObject().FindInSubtree("Map")) {
            map = below->Get<CMap>();
        }
    }
    auto toast = [&](engine::Handle<core::CAlphaVariation>& field, const char* name) {
        if (!field) {
            if (engine::Object* found = world.FindActive(name)) {
                field = found->Get<core::CAlphaVariation>();
            }
        }
    };
    toast(titleText, "TitleText");
    toast(titleText2, "TitleText2");
    if (!player) {
        player = world.FindActive("Player");
    }
}

// Chapters share a track in groups of three. For a number outside 1 to 9 no call is made, so
// whatever is playing goes on.
void CMapMaker::PlayChapterMusic() {
    const char* music = nChapterNumber >= 1 && nChapterNumber <= 3   ? "Sound/BGM_Forest"
                        : nChapterNumber >= 4 && nChapterNumber <= 6 ? "Sound/BGM_DeepSea"
                        : nChapterNumber >= 7 && nChapterNumber <= 9 ? "Sound/BGM_Hell"
                                                                     : nullptr;
    if (music != nullptr) {
        core::CSoundManager::Instance(GetWorld()).PlayBackgroundSound(music, true);
    }
}

// Sorts the rooms into four lists by type and resolves their enemy names. It replaces the lists,
// so every pointer TemplateOf gave before is invalid afterwards, including the one a CMap may
// hold; call it before a room is entered.
void CMapMaker::SetTemplates(std::vector<MapData> rooms) {
    normalMapList.clear();
    finalBossMapList.clear();
    buffMap.clear();
    chestMap.clear();
    core::Game& game = core::Game::Of(GetWorld());
    std::vector<std::string> missing;
    for (MapData& room : rooms) {
        room.enemies.clear();
        for (const std::string& name : room.enemyNames) {
            const std::string path = "Prefabs/Enemy/" + name;
            engine::TemplateRef ref;
            if (game.Resources().FindFile(path, {".json"})) {
                ref.templ = game.Templates().Load(path);
            } else if (std::find(missing.begin(), missing.end(), name) == missing.end()) {
                missing.push_back(name);
                engine::log::Warning("{}", fmt::format("no enemy template {} yet: its spawn points stay empty", path));
            }
            // An empty reference is pushed for a missing template too, to keep this list in step
            // with the names and spawn points. If the second of three names has no template, the
            // third still sits at index 2.
            room.enemies.push_back(ref);
        }
        switch (room.roomType) {
            case MapData::ERoomType::NORMAL:
                // The room is moved from here on, so nothing after the switch may read it.
                normalMapList.push_back(std::move(room));
                break;
            case MapData::ERoomType::BOSS:
                finalBossMapList.push_back(std::move(room));
                break;
            case MapData::ERoomType::BUFF:
                buffMap.push_back(std::move(room));
                break;
            case MapData::ERoomType::CHEST:
                chestMap.push_back(std::move(room));
                break;
        }
    }
}

// The template counts are taken at the time of the call, so it gives useful numbers only once
// SetTemplates has run.
FloorSettings CMapMaker::Settings() const {
    FloorSettings settings;
    settings.mapArrayXSize = mapArrayXSize;
    settings.mapArrayYSize = mapArrayYSize;
    settings.roomPerFloor = roomPerFloor;
    settings.nMaxFloorNum = nMaxFloorNum;
    settings.mainRouteLength = mainRouteLength;
    settings.nBuffMapIndexList = nBuffMapIndexList;
    settings.normalTemplates = static_cast<int>(normalMapList.size());
    settings.finalBossTemplates = static_cast<int>(finalBossMapList.size());
    settings.buffTemplates = static_cast<int>(buffMap.size());
    settings.chestTemplates = static_cast<int>(chestMap.size());
    return settings;
}

// A normal room's code is its template index plus one, so code 1 is `normalMapList[0]`. The
// special codes say only which list to use, and the index comes from `nTemplate`. Null means an
// empty cell, a cell off the grid or an index its list does not have.
const MapData* CMapMaker::TemplateOf(int cell) const {
    if (cell < 0 || cell >= static_cast<int>(floor.mapIndex.size())) {
        return nullptr;
    }
    const int code = floor.mapIndex[static_cast<std::size_t>(cell)];
    const int index = floor.roomMap[static_cast<std::size_t>(cell)].nTemplate;
    switch (code) {
        case kCellEmpty:
            return nullptr;
        case kCellBuff:
            return Pick(buffMap, index);
        case kCellChest:
            return Pick(chestMap, index);
        case kCellFinalBoss:
            return Pick(finalBossMapList, index);
        default:
            return Pick(normalMapList, code - 1);
    }
}

// Clears the loot in memory and sets the gold display to 0 at the same time, so that the screen
// does not keep the last run's sum.
void CMapMaker::ForgetLoot() {
    core::CGameManager& game = core::CGameManager::Instance(GetWorld());
    game.runLoot = RunLoot{};
    game.nDamageCount = 0;
    if (CGoldView* gold = game.goldViewer.Get()) {
        gold->ShowNow(0);
    }
}

void CMapMaker::StartNewRun() {
    ForgetLoot();
    // The loot of a run that ended while the game was stopping is paid before this run's takes its place.
    core::CGameManager::Instance(GetWorld()).PayEndedRunLoot();
    const FloorSettings settings = Settings();
    copyMap = FloorRun::Start(settings).copyMap;
    // With 8 rooms a floor, one entry in `nBuffMapIndexList`, one boss room and 3 floors this is
    // (8 - 1 - 1 - 1) * 3 = 15, so 12 normal rooms would bring the warning.
    const int needed =
        (settings.RoomsPerFloor() - static_cast<int>(nBuffMapIndexList.size()) - bossRoomPerFloor - 1) * nMaxFloorNum;
    if (static_cast<int>(copyMap.size()) < needed) {
        // Not a fault: the floors draw again from every normal room once the unused ones run out.
        engine::log::Warning("{}", fmt::format("chapter {} has {} normal rooms for the {} a run uses: some will repeat",
                                               nChapterNumber, copyMap.size(), needed));
    }
    nCurrentFloorNum = 0;
    MakeFloor();
}

// Used for a run's first floor and again each time the stairs are entered. It only sets the start
// room's index; the caller still has to enter it.
void CMapMaker::MakeFloor() {
    const FloorSettings settings = Settings();
    // The unused rooms and the floor number go in as a copy and are taken back below, so what
    // generating a floor changes in them carries over to the next floor.
    FloorRun run{copyMap, nCurrentFloorNum};
    RandomChance chance(GetWorld().GetRandom());
    floor = GenerateFloor(settings, run, chance);
    copyMap = run.copyMap;
    nCurrentFloorNum = run.nCurrentFloorNum;
    roomPerFloor = settings.RoomsPerFloor();
    // The route covers one floor only. EnterRoom adds the start room to it afterwards.
    route.clear();
    nCurrentRoomIndex = floor.nStartRoomIndex;
    bossRoomIdx = floor.bossRoomIdx;
    stairIdx = floor.stairIdx;
    LogFloor();
}

// Lays out the fixed floor by hand instead of generating it, then enters it like any other.
// Nothing of it reaches the save file, because SaveProgressData stops while the tutorial is not
// done.
void CMapMaker::SetTutorial() {
    engine::World& world = GetWorld();
    try {
        SetTemplates(LoadRoomFolder(core::Game::Of(world).Resources(), kTutorialFolder));
    } catch (const core::DataError& error) {
        engine::log::Error("{}", error.what());
        return;
    }
    nBuffMapIndexList.clear();
    const int cells = mapArrayXSize * mapArrayYSize;
    // The cell numbers above hold only for three columns, and the grid has to reach cell 7, so it
    // needs at least three rows. This check also protects the direct writes into `mapIndex` and
    // `roomMap` below.
    if (normalMapList.size() < 2 || chestMap.empty() || mapArrayXSize != 3 || cells <= kTutorialStairs) {
        engine::log::Error("{}", fmt::format("the guided run needs two normal rooms and a chest room in {} and a 3 "
                                             "column grid; it has {} normal and {} chest rooms on {} columns",
                                             kTutorialFolder, normalMapList.size(), chestMap.size(), mapArrayXSize));
        return;
    }
    ForgetLoot();
    // Floor 1 of 1, together with the chest room as the boss index, makes RoomExit treat that room
    // as the end of the run.
    nCurrentFloorNum = 1;
    nMaxFloorNum = 1;
    nCurrentRoomIndex = kTutorialFirst;
    roomPerFloor = mainRouteLength = 4;
    copyMap.clear();
    route.clear();
    floor = Floor{};
    floor.roomMap.assign(static_cast<std::size_t>(cells), stRoom{});
    floor.mapIndex.assign(static_cast<std::size_t>(cells), kCellEmpty);
    auto cell = [this](int index) -> stRoom& { return floor.roomMap[static_cast<std::size_t>(index)]; };
    // Normal rooms by their code (template + 1). The chest room keeps the chest's code, so that the room map
    // shows it as a room ahead and not as a boss; being the floor's last room of the last floor, clearing it
    // is the victory.
    floor.mapIndex[kTutorialFirst] = 1;
    floor.mapIndex[kTutorialSecond] = 2;
    floor.mapIndex[kTutorialChest] = kCellChest;
    cell(kTutorialChest).nTemplate = 0;
    // Doors are set in pairs: right of the first room with left of the second, up of the second
    // with down of the chest room. The chest room's upper door leads to the stairs cell.
    cell(kTutorialFirst).right = true;
    cell(kTutorialSecond).left = cell(kTutorialSecond).up = true;
    cell(kTutorialChest).down = cell(kTutorialChest).up = true;
    floor.rooms = {kTutorialFirst, kTutorialSecond, kTutorialChest, kTutorialStairs};
    floor.nStartRoomIndex = kTutorialFirst;
    floor.bossRoomIdx = bossRoomIdx = kTutorialChest;
    floor.stairIdx = stairIdx = kTutorialStairs;
    // Entered before the guide exists, so the SetNext call in EnterRoom does not advance the guide
    // for the first room.
    EnterRoom(kTutorialFirst);
    CMap* room = map.Get();
    if (room == nullptr) {
        return;
    }
    engine::CopyOptions options;
    options.parent = &room->GetObject();
    engine::Object* guide = core::Game::Of(world).Templates().Copy(world, kTutorialObject, options);
    if (guide == nullptr) {
        engine::log::Error("{}", fmt::format("the guided run has no guide: {} did not load", kTutorialObject));
        return;
    }
    guide->SetName("TutorialObj");
    tutorialObj = guide->Get<CTutorial>();
}

// Four digits in the order right, left, down, up: a room with doors to the right and upwards gives
// "1001".
std::string CMapMaker::DoorNum(const stRoom& room) {
    return fmt::format("{}{}{}{}", room.right ? 1 : 0, room.left ? 1 : 0, room.down ? 1 : 0, room.up ? 1 : 0);
}

// Prints the top row first, so the text lies as the floor does. Each cell shows its doors, its
// 1-based place in `floor.rooms` or "-", and its room's name. Grids of another size are not
// logged.
void CMapMaker::LogFloor() const {
    if (mapArrayXSize != 3 || mapArrayYSize != 4) {
        return;
    }
    std::string text = fmt::format("floor {}:", nCurrentFloorNum);
    for (int row = mapArrayYSize - 1; row >= 0; --row) {
        text += "\n";
        for (int column = 0; column < mapArrayXSize; ++column) {
            const int cell = row * mapArrayXSize + column;
            const auto order = std::find(floor.rooms.begin(), floor.rooms.end(), cell);
            const MapData* room = TemplateOf(cell);
            text += fmt::format(
                " [{} {} {:<12}]", DoorNum(floor.roomMap[static_cast<std::size_t>(cell)]),
                order == floor.rooms.end() ? std::string("-") : std::to_string(order - floor.rooms.begin() + 1),
                room != nullptr ? room->name : (cell == stairIdx ? "stairs" : ""));
        }
    }
    engine::log::Info("{}", text);
}

// The one way into a room, for the first of a run as for later ones. The room object is switched
// off and on again around the change of template, since CMap clears its old room on disabling and
// draws the new one on enabling.
void CMapMaker::EnterRoom(int index) {
    engine::World& world = GetWorld();
    core::CEffectManager::Instance(world).AllPush();
    // Enemy shots still flying would otherwise hit the hero in the next room.
    enemies::CRangedObjectManager::Instance(world).AllPush();
    if (CTutorial* guide = tutorialObj.Get()) {
        guide->SetNext();
    }
    CMap* room = map.Get();
    if (room == nullptr) {
        engine::log::Error("the chapter scene has no room object \"Map\"");
        return;
    }
    room->GetObject().SetActive(false);
    // The last room's "STAGE CLEAR" fades on real time, through the room map: the new room starts without it.
    for (core::CAlphaVariation* banner : {titleText.Get(), titleText2.Get()}) {
        if (banner != nullptr) {
            banner->GetObject().SetActive(false);
        }
    }
    nCurrentRoomIndex = index;
    // The stairs are a cell without a room. Entering them builds the next floor and calls this
    // method again for its start room; the return is needed because that inner call has done
    // everything below.
    if (index == stairIdx) {
        MakeFloor();
        EnterRoom(nCurrentRoomIndex);
        return;
    }
    // Set while the object is still off, because enabling it on the next line is what draws from
    // this pointer.
    room->mapData = TemplateOf(index);
    room->GetObject().SetActive(true);
    CMapManager::Instance(world).SetCurrentMap(room);
    if (engine::Object* character = player.Get()) {
        // Read after the room is enabled, as drawing moves the start marker to this room's point.
        // Without a marker the template's start point is used, or the room's origin if there is no
        // template. The hero keeps his own depth.
        const glm::vec3 start = room->startPoint ? room->startPoint.Get()->Position()
                                                 : room->GetObject().TransformPoint(glm::vec3(
                                                       room->mapData ? room->mapData->startPos : glm::vec2(0), 0));
        character->SetPosition({start.x, start.y, character->Position().z});
    }
    // A restored route already holds this room. The flag is still set here because
    // SaveProgressData clears it only further down.
    if (!bIsLoaded) {
        route.push_back(index);
    }
    core::CFadeInOut::ResetFade(world);
    core::CFadeInOut::FadeIn(world, 1.0f, false);
    if (engine::Label* label = mapInfo.Get(); label != nullptr && room->mapData != nullptr) {
        // The size shown leaves out the border on both sides, hence twice the border in each
        // direction.
        label->SetText(fmt::format("{}<br>{}x{}", room->mapData->name, room->mapData->maxSizeX - 2 * kRoomBorderX,
                                   room->mapData->maxSizeY - 2 * kRoomBorderY));
    }
    SaveProgressData();
    // Not in a floor's first room, as the route then has one entry, and only in a normal room. If
    // the due floor's second room is of another type, a later normal room on that floor takes its
    // place.
    if (nCurrentFloorNum == nSkillMonSummonCount && route.size() >= 2 && room->mapData != nullptr &&
        room->mapData->roomType == MapData::ERoomType::NORMAL) {
        // The roll adds at least 1, so a floor gets no more than one. After floor 2, a roll of 3
        // makes floor 5 the next.
        nSkillMonSummonCount = nCurrentFloorNum + RandomChance(world.GetRandom()).Roll(1, 4);
        room->SummonSkillMonster();
    }
}

int CMapMaker::PlayerHp() const {
    if (const engine::Object* character = player.Get()) {
        if (const auto* living = character->Get<CLivingEntity>()) {
            return living->nCurrentHp;
        }
    }
    // Until the player character carries its health, the run is stored at full health.
    return CPlayerManager::Instance(GetWorld()).playerStat.nMaxHealth;
}

// Builds the whole record on every room entry; the early returns decide only whether it is
// written. MakeProgressData replaces the record, so the hit points, skills and blessings have to
// be filled in after it.
void CMapMaker::SaveProgressData() {
    engine::World& world = GetWorld();
    struProgressData = MakeProgressData(floor, FloorRun{copyMap, nCurrentFloorNum}, nCurrentRoomIndex, route);
    struProgressData.mCurrentHp = PlayerHp();
    // The skills on the run's buttons, which an offer may have changed; the deck when there is no panel.
    if (const skills::CSkillButtons* panel = core::CGameManager::Instance(world).skillButtons.Get()) {
        struProgressData.mEquipedSkills = panel->GetEquipedSkill();
    } else {
        const auto& deck = skills::CSkillManager::Instance(world).GetEquipedSkills();
        struProgressData.mEquipedSkills.assign(deck.begin(), deck.end());
    }
    struProgressData.mEncounterBuffs = CPlayerManager::Instance(world).buffList;
    if (!DoneTutorial()) {
        return;
    }
    engine::SaveFile file = core::Game::Of(world).UserFile(kGameInfoFile);
    if (bIsLoaded) {
        // A run taken back is played from here on; leaving now starts it afresh.
        file.Delete(kProgressKey);
        // Cleared here, so the next room entered is added to the route and stored again in the
        // usual way.
        bIsLoaded = false;
        return;
    }
    // The floor and the loot so far in one write, so a crash never keeps one without the other.
    engine::SaveBatch batch = file.Batch();
    batch.Set(kProgressKey, struProgressData);
    core::CGameManager::Instance(world).SaveTempStorage(batch);
    if (auto result = batch.Commit(); !result) {
        engine::log::Error("{}", fmt::format("the run could not be stored: {}", result.Message()));
    }
}

// The stored run is read and checked in full before any field changes, so a rejected one leaves
// this object as it was. Its key is deleted, which keeps the next start from trying it again.
bool CMapMaker::LoadProgressData() {
    engine::World& world = GetWorld();
    engine::SaveFile file = core::Game::Of(world).UserFile(kGameInfoFile);
    auto stored = file.Get<SProgressData>(kProgressKey);
    std::string why;
    if (!stored) {
        why = stored.Message();
    } else if (auto misfit = ProgressDataMisfit(*stored, Settings())) {
        why = *misfit;
    }
    if (!why.empty()) {
        engine::log::Warning("{}",
                             fmt::format("the stored run does not fit the rooms of chapter {} ({}): a new run starts",
                                         nChapterNumber, why));
        file.Delete(kProgressKey);
        return false;
    }
    core::CGameManager::Instance(world).LoadTempStorage(file);
    struProgressData = *stored;
    // Tells the EnterRoom that follows not to add the room to the route a second time, and
    // SaveProgressData to remove the stored run instead of writing it.
    bIsLoaded = true;
    RandomChance chance(world.GetRandom());
    floor = RestoreFloor(struProgressData, Settings(), chance);
    copyMap = struProgressData.mCopyMap;
    nCurrentFloorNum = struProgressData.mCurrentFloorNum;
    nCurrentRoomIndex = struProgressData.mCurrentRoomIndex;
    route = struProgressData.mRoute;
    bossRoomIdx = struProgressData.mBossRoomIdx;
    stairIdx = struProgressData.mStairIdx;
    if (skills::CSkillButtons* panel = core::CGameManager::Instance(world).skillButtons.Get()) {
        panel->SetEquipedSkills(&struProgressData.mEquipedSkills);
    }
    // Has to come before the hit points are set: it recalculates the player's stats, and with them
    // the maximum.
    ApplyStoredBuffs();
    // The hit points last, so that a maximum raised by a blessing holds them; never above the maximum.
    if (engine::Object* character = player.Get()) {
        if (auto* health = character->Get<CPlayerHealth>()) {
            health->SetCurrentHp(struProgressData.mCurrentHp);
        } else if (auto* living = character->Get<CLivingEntity>()) {
            living->nCurrentHp = struProgressData.mCurrentHp;
        }
    }
    return true;
}

// Starts from unblessed stats and gives each stored blessing again in its stored order. The loop
// reads the stored list, not the player manager's, because that one has just been cleared.
void CMapMaker::ApplyStoredBuffs() {
    engine::World& world = GetWorld();
    CPlayerManager& manager = CPlayerManager::Instance(world);
    // From the numbers of a fresh run, so that taking the same run back twice never blesses twice.
    manager.playerStat = manager.CalculateStat();
    manager.ClearBuff();
    CMap* room = map.Get();
    engine::Object* slot = room != nullptr ? room->buffObj.Get() : nullptr;
    // The shrine's own table is preferred. The file is read only when there is no shrine and at
    // least one blessing to give; if reading fails, the error is logged and the run goes on with
    // an empty table.
    CEncounterBuff* shrine = slot != nullptr ? slot->GetInChildren<CEncounterBuff>(true) : nullptr;
    std::vector<EncounterBuffRow> read;
    if (shrine == nullptr && !struProgressData.mEncounterBuffs.empty()) {
        try {
            read = ReadEncounterBuffs(core::Game::Of(world).Resources());
        } catch (const std::exception& error) {
            engine::log::Error("{}", fmt::format("the stored run's blessings cannot be given again: {}", error.what()));
        }
    }
    const std::vector<EncounterBuffRow>& rows = shrine != nullptr ? shrine->BuffMap() : read;
    for (const int kind : struProgressData.mEncounterBuffs) {
        CEncounterBuff::ApplyTo(world, rows, kind);
    }
}

// Passes the number of floors already behind the hero: 0 on floor 1, 2 on floor 3.
void CMapMaker::CalculateStat() {
    enemies::CEnemyManager::Instance(GetWorld())
        .CalculateStat(fBaseHPScale, fSquareHP, fSquareAtk, fBaseAtkScale, nCurrentFloorNum - 1);
}

// Raises the flag first and then stops both the pending exit and the room's clear check, so
// neither can open a popup after the run has ended.
void CMapMaker::StopMove() {
    bStopGame = true;
    StopRoutine(roomExit_);
    if (CMap* room = map.Get()) {
        room->MapEnd();
    }
}

// The two banners are independent; one that is missing does not keep the other from showing.
void CMapMaker::OnText(const std::string& title1, const std::string& title2) {
    if (core::CAlphaVariation* first = titleText.Get()) {
        first->OnText(title1, true);
    }
    if (core::CAlphaVariation* second = titleText2.Get()) {
        second->OnText(title2, true);
    }
}

// A second call replaces the waiting exit and starts its delay again, so a room opens one popup
// and not two.
void CMapMaker::Clear() {
    if (bStopGame) {
        return;
    }
    StopRoutine(roomExit_);
    roomExit_ = StartRoutine(RoomExit());
}

// The delay leaves time for the "STAGE CLEAR" banner and the flying drops. Everything that could
// have changed meanwhile is tested after the waits, not before.
engine::Routine CMapMaker::RoomExit() {
    co_await engine::Seconds(1.2);
    co_await engine::Until(
        [this] { return !core::CPopupManager::Instance(GetWorld()).GetPopupActive(core::KDefine::POPUP_PAUSE); });
    if (bStopGame) {
        co_return;
    }
    // The hero may die after the room was cleared; the exit then opens nothing. A character
    // without CLivingEntity counts as alive.
    if (const engine::Object* character = player.Get()) {
        if (const auto* living = character->Get<CLivingEntity>(); living != nullptr && !living->IsAlive()) {
            co_return;
        }
    }
    core::CPopupManager& popups = core::CPopupManager::Instance(GetWorld());
    // Both conditions are needed: on earlier floors the boss room leads on to the room choice like
    // any other.
    if (nCurrentRoomIndex == bossRoomIdx && nCurrentFloorNum == nMaxFloorNum) {
        OpenRunResult(GetWorld(), true);
        co_return;
    }
    if (engine::Object* popup = popups.OpenPopup(core::KDefine::POPUP_MOVEMAP)) {
        if (auto* choice = popup->Get<CMoveMapPopup>()) {
            choice->Set(floor, route, nCurrentFloorNum);
        }
    }
}

// Shared by leaving and returning to the application. Before sign-in and after StopMove it does
// nothing, and otherwise the popup manager decides whether a pause may open now.
void CMapMaker::OpenPauseIfPlaying() {
    if (bStopGame || !SignedIn()) {
        return;  // After the end of a run there is nothing to pause.
    }
    core::CPopupManager& popups = core::CPopupManager::Instance(GetWorld());
    if (popups.PauseActiveCheck()) {
        CPausePopup::OpenDuringRun(GetWorld());
    }
}

void CMapMaker::OnApplicationPause() {
    OpenPauseIfPlaying();
}

void CMapMaker::OnApplicationResume() {
    OpenPauseIfPlaying();
}

}  // namespace run
