// The content check: every template and scene of the data folder loads, and every reference and
// operation in it resolves. Run by CTest over the built data folder; prints each problem with its file and
// place, and fails when there is any.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "app/application.h"
#include "core/csv_reader.h"
#include "core/kdefine.h"
#include "enemies/enemy_ai.h"
#include "enemies/enemy_sight.h"
#include "enemies/melee_ai.h"
#include "engine/animation/clip.h"
#include "engine/content/json_source.h"
#include "engine/log.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/render/atlas.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/text/font_set.h"
#include "engine/text/rich_text.h"
#include "engine/text/utf8.h"
#include "run/living_entity.h"
#include "run/room_loader.h"

namespace {

std::vector<std::string> ResourcePaths(const std::filesystem::path& root, const char* folder) {
    std::vector<std::string> paths;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root / folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".json") {
            std::string relative = std::filesystem::relative(it->path(), root).string();
            relative.resize(relative.size() - 5);
            paths.push_back(relative);
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

/// Every character a label of a template or scene prints must have a glyph in the fonts.
void CheckLabelCoverage(const std::filesystem::path& root, const engine::FontSet& fonts,
                        std::vector<std::string>& problems) {
    for (const char* folder : {"Prefabs", "Scenes"}) {
        for (const std::string& path : ResourcePaths(root, folder)) {
            std::string error;
            auto json = engine::ParseJsonFile(root / (path + ".json"), path + ".json", error);
            if (!json) {
                continue;  // The template check reports it.
            }
            std::function<void(const engine::Json&)> visit = [&](const engine::Json& value) {
                if (value.is_object()) {
                    auto type = value.find("type");
                    auto text = value.find("text");
                    if (type != value.end() && *type == "Label" && text != value.end() && text->is_string()) {
                        const std::string printed = engine::StripTags(text->get<std::string>());
                        for (char32_t missing : fonts.MissingCharacters(printed)) {
                            std::string character;
                            engine::utf8::Append(character, missing);
                            problems.push_back(path + ".json: the fonts have no glyph for \"" + character + "\" in \"" +
                                               text->get<std::string>() + "\"");
                        }
                    }
                    for (const auto& [key, member] : value.items()) {
                        visit(member);
                    }
                } else if (value.is_array()) {
                    for (const auto& element : value) {
                        visit(element);
                    }
                }
            };
            visit(*json);
        }
    }
}

/// One folder's rooms: each can be played (enclosed, room to summon in, every enemy and the shrine or chest
/// within reach of the start), holds no more enemies than the chapter scene has spawn boxes, and names only
/// enemies that have a template. Returns the rooms, empty when the folder does not load.
std::vector<run::MapData> CheckRoomFolder(engine::Resources& resources, const std::string& folder,
                                          std::size_t spawnBoxes, std::vector<std::string>& problems) {
    std::vector<run::MapData> rooms;
    try {
        rooms = run::LoadRoomFolder(resources, folder);
    } catch (const core::DataError& fault) {
        problems.push_back(fault.what());
        return {};
    }
    for (const run::MapData& room : rooms) {
        if (room.enemyNames.size() > spawnBoxes) {
            problems.push_back(folder + "/" + room.name + ": " + std::to_string(room.enemyNames.size()) +
                               " enemies and the chapter scene has " + std::to_string(spawnBoxes) + " spawn boxes");
        }
        for (const std::string& problem : run::RoomProblems(room)) {
            problems.push_back(folder + "/" + problem);
        }
        // Enemies are named by template: every name must be one of "Prefabs/Enemy/".
        if (!resources.ListFolder("Prefabs/Enemy", ".json").empty()) {
            for (const std::string& enemy : room.enemyNames) {
                if (!resources.FindFile("Prefabs/Enemy/" + enemy, {".json"})) {
                    problems.push_back(folder + "/" + room.name + ": no enemy template Prefabs/Enemy/" + enemy);
                }
            }
        }
    }
    return rooms;
}

/// Every chapter's rooms can be played and the chapter has every kind of room a run needs; the guided run
/// has exactly its three rooms, loading as two normal rooms and then the chest room.
void CheckRooms(const std::filesystem::path& root, engine::Resources& resources, std::vector<std::string>& problems) {
    // A room may hold no more enemies than the chapter scene has spawn boxes: the rest would never come out.
    std::size_t spawnBoxes = 0;
    {
        std::ifstream scene(root / "Scenes/ChapterScene.json");
        const std::string text((std::istreambuf_iterator<char>(scene)), std::istreambuf_iterator<char>());
        for (std::size_t at = text.find("\"CSpawnBox\""); at != std::string::npos;
             at = text.find("\"CSpawnBox\"", at + 1)) {
            ++spawnBoxes;
        }
    }
    std::error_code error;
    const std::filesystem::path folder = root / "Prefabs/Map";
    for (auto it = std::filesystem::directory_iterator(folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!it->is_directory() || name.rfind("Ch", 0) != 0) {
            continue;
        }
        const std::string chapter = "Prefabs/Map/" + name;
        int kinds[4] = {0, 0, 0, 0};
        for (const run::MapData& room : CheckRoomFolder(resources, chapter, spawnBoxes, problems)) {
            ++kinds[static_cast<int>(room.roomType)];
        }
        const char* kindNames[4] = {"normal", "boss", "shrine", "chest"};
        for (int kind = 0; kind < 4; ++kind) {
            if (kinds[kind] == 0) {
                problems.push_back(chapter + ": no " + kindNames[kind] + " room");
            }
        }
    }
    const std::string guided = "Prefabs/Map/Tutorial";
    using Type = run::MapData::ERoomType;
    std::vector<Type> types;
    for (const run::MapData& room : CheckRoomFolder(resources, guided, spawnBoxes, problems)) {
        types.push_back(room.roomType);
    }
    if (types != std::vector<Type>{Type::NORMAL, Type::NORMAL, Type::CHEST}) {
        problems.push_back(guided +
                           ": the guided run needs exactly three rooms, loading as normal, normal, chest; it has " +
                           std::to_string(types.size()));
    }
}

/// Every enemy template keeps the rules the fight relies on: one collider on the layer "Enemy", on its root (the
/// hero's blows and the other enemies meet it); its hit boxes closed until a blow and never on the root; its sight
/// on neither the enemies' nor their attacks' layer, or being seen would hurt; nothing on "MarksEnemy"; its
/// health before its brain, a "BarPoint" for its bar, and a navigation agent for a melee brain (a wanderer
/// such as the skill book moves by its own body and has none).
void CheckEnemyTemplates(app::Application& application, const std::filesystem::path& root,
                         std::vector<std::string>& problems) {
    engine::World& world = application.World();
    const int enemyLayer = world.Layers().Find("Enemy");
    const int attackLayer = world.Layers().Find("EnemyAtkObject");
    const int marksLayer = world.Layers().Find("MarksEnemy");
    for (const std::string& path : ResourcePaths(root, "Prefabs/Enemy")) {
        if (path.find("/Base/") != std::string::npos) {
            continue;  // pieces that enemies extend, not enemies
        }
        engine::CopyOptions options;
        options.mode = engine::CopyMode::CreateHidden;
        engine::Object* enemy = application.Templates().Copy(world, path, options);
        if (enemy == nullptr) {
            continue;  // The template check reports why.
        }
        const auto problem = [&](const std::string& what) { problems.push_back(path + ".json: " + what); };
        std::vector<engine::Collider*> colliders;
        enemy->GetAllInChildren(colliders, true);
        int onEnemyLayer = 0;
        for (const engine::Collider* collider : colliders) {
            const engine::Object& at = collider->GetObject();
            const bool onRoot = &at == enemy;
            if (at.Layer() == enemyLayer) {
                ++onEnemyLayer;
                if (!onRoot) {
                    problem("\"" + at.Name() + "\" has a collider on the layer Enemy; only the root may");
                }
            }
            if (at.Layer() == marksLayer) {
                problem("\"" + at.Name() + "\" is on the layer MarksEnemy, which nothing uses");
            }
            if (at.Layer() == attackLayer && onRoot) {
                problem("a hit box on the root");
            }
            if (at.Layer() == attackLayer && collider->Enabled() && at.Get<enemies::CEnemySight>() == nullptr) {
                problem("the hit box \"" + at.Name() + "\" starts open");
            }
            if (at.Get<enemies::CEnemySight>() != nullptr && (at.Layer() == enemyLayer || at.Layer() == attackLayer)) {
                problem("the sight \"" + at.Name() + "\" is on the layer of enemies or their attacks");
            }
        }
        if (onEnemyLayer != 1) {
            problem(std::to_string(onEnemyLayer) + " colliders on the layer Enemy, not one");
        }
        int health = -1;
        int brain = -1;
        const auto& components = enemy->Components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            if (health < 0 && dynamic_cast<run::CLivingEntity*>(components[i].get()) != nullptr) {
                health = static_cast<int>(i);
            }
            if (brain < 0 && dynamic_cast<enemies::CBaseEnemyAI*>(components[i].get()) != nullptr) {
                brain = static_cast<int>(i);
            }
        }
        if (brain >= 0 && (health < 0 || health > brain)) {
            problem("its health must come before its brain");
        }
        if (brain >= 0 && enemy->Find("BarPoint") == nullptr) {
            problem("no \"BarPoint\" for its bar");
        }
        // A melee brain chases with its agent; a wanderer flies or walks by its own body and needs none.
        if (enemy->Get<enemies::CMeleeAI>() != nullptr && enemy->Get<engine::NavAgent>() == nullptr) {
            problem("a melee brain without a navigation agent cannot chase");
        }
        enemy->Destroy();
    }
}

/// The chapter scene loads, as it is made, the atlases of the enemies a run meets (its `preloadAtlases` and the
/// chapter's entry of `chapterAtlases`, 0 for the guided run): an enemy whose figure lies in an atlas the run does
/// not load would be read in the frame in which it comes out.
void CheckChapterAtlases(app::Application& application, const std::filesystem::path& root,
                         std::vector<std::string>& problems) {
    const std::string sceneName = "Scenes/ChapterScene.json";
    std::string error;
    const auto scene = engine::ParseJsonFile(root / sceneName, sceneName, error);
    if (!scene) {
        problems.push_back(error);
        return;
    }
    std::vector<std::string> every;
    std::vector<std::vector<std::string>> byChapter;
    std::function<void(const engine::Json&)> find = [&](const engine::Json& objects) {
        for (const engine::Json& object : objects) {
            for (const engine::Json& component : object.value("components", engine::Json::array())) {
                if (component.value("type", "") == "CMapMaker") {
                    every = component.value("preloadAtlases", std::vector<std::string>{});
                    byChapter = component.value("chapterAtlases", std::vector<std::vector<std::string>>{});
                }
            }
            find(object.value("children", engine::Json::array()));
        }
    };
    try {
        find(scene->at("objects"));
    } catch (const engine::Json::exception& fault) {
        problems.push_back(sceneName + ": the scene root's atlas lists cannot be read (" + fault.what() + ")");
        return;
    }
    engine::Resources& resources = application.Resources();
    engine::World& world = application.World();
    std::error_code listError;
    for (auto it = std::filesystem::directory_iterator(root / "Prefabs/Map", listError);
         !listError && it != std::filesystem::directory_iterator(); it.increment(listError)) {
        const std::string name = it->path().filename().string();
        std::size_t entry = 0;
        if (name.rfind("Ch", 0) == 0) {
            entry = static_cast<std::size_t>(std::atoi(name.c_str() + 2));
        } else if (name != "Tutorial") {
            continue;
        }
        std::vector<std::string> folders = every;
        if (entry < byChapter.size()) {
            folders.insert(folders.end(), byChapter[entry].begin(), byChapter[entry].end());
        }
        std::set<const engine::Texture*> loaded;
        for (const std::string& folder : folders) {
            if (auto atlas = resources.Load<engine::Atlas>("atlas", folder)) {
                loaded.insert(atlas->texture.get());
            } else {
                problems.push_back(sceneName + ": chapter entry " + std::to_string(entry) + " names " + folder +
                                   ", which has no atlas");
            }
        }
        std::set<std::string> enemies{"SkillBookMonster"};  // It comes out in any chapter's rooms.
        std::vector<run::MapData> rooms;
        try {
            rooms = run::LoadRoomFolder(resources, "Prefabs/Map/" + name);
        } catch (const core::DataError&) {
            continue;  // The rooms' check reports it.
        }
        for (const run::MapData& room : rooms) {
            enemies.insert(room.enemyNames.begin(), room.enemyNames.end());
        }
        for (const std::string& enemy : enemies) {
            engine::CopyOptions options;
            options.mode = engine::CopyMode::CreateHidden;
            engine::Object* copy = application.Templates().Copy(world, "Prefabs/Enemy/" + enemy, options);
            if (copy == nullptr) {
                continue;  // The rooms' and templates' checks report it.
            }
            std::vector<engine::SpriteRenderer*> renderers;
            copy->GetAllInChildren(renderers, true);
            std::set<std::string> missing;
            for (const engine::SpriteRenderer* renderer : renderers) {
                const auto& sprite = renderer->GetSprite();
                if (sprite && sprite->path.rfind("Sprites/Enemy/", 0) == 0 &&
                    loaded.count(sprite->texture.get()) == 0) {
                    missing.insert(sprite->path);
                }
            }
            if (!missing.empty()) {
                problems.push_back("Prefabs/Map/" + name + ": Prefabs/Enemy/" + enemy + " draws " + *missing.begin() +
                                   (missing.size() > 1 ? " and " + std::to_string(missing.size() - 1) + " more" : "") +
                                   ", from an atlas the chapter scene does not load for this chapter");
            }
            copy->Destroy();
        }
    }
}

}  // namespace

/// Every chapter's lobby picture is a folder of exactly two drawings, "0" the normal look and "1" the locked
/// one: the lobby takes them by their order, so a missing, renamed or extra drawing shows the wrong picture.
void CheckChapterPictures(engine::Resources& resources, std::vector<std::string>& problems) {
    try {
        const core::CsvTable table = core::CSVReader::Read(resources, core::KDefine::CHAPTER_DATA);
        for (const core::CsvRow& row : table.Rows()) {
            const std::string folder = table.RequireText(row, "IMAGE_PATH");
            const std::string place = table.Path() + ".csv:" + std::to_string(row.line) + ": IMAGE_PATH " + folder;
            auto atlas = resources.Load<engine::Atlas>("atlas", folder);
            if (!atlas) {
                problems.push_back(place + " has no baked pictures");
                continue;
            }
            std::vector<std::string> names;
            for (const auto& sprite : atlas->sprites) {
                names.push_back(sprite->path.substr(folder.size()));
            }
            if (names != std::vector<std::string>{"/0", "/1"}) {
                problems.push_back(place + " should hold the pictures 0 (normal) and 1 (locked), and holds " +
                                   std::to_string(names.size()) + " drawings");
            }
        }
    } catch (const core::DataError& error) {
        problems.push_back(error.what());
    }
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: content-check DATA-FOLDER\n");
        return 2;
    }
    engine::log::SetConsoleLevel(engine::LogLevel::Warning);
    engine::log::Capture capture;
    // A folder of this run's own for the saves and the services' file: a fixed name in the shared temporary
    // folder would belong to whoever ran the check first, and two checks at once would share one database.
    std::string scratchName = (std::filesystem::temp_directory_path() / "furybound-content-check-XXXXXX").string();
    if (mkdtemp(scratchName.data()) == nullptr) {
        std::fprintf(stderr, "content check: cannot make a temporary folder %s: %s\n", scratchName.c_str(),
                     std::strerror(errno));
        return 1;
    }
    // Declared before the application, so removed after it has closed its files.
    struct Scratch {
        std::filesystem::path path;
        ~Scratch() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } scratch{scratchName};
    app::Options options;
    options.assetsDir = argv[1];
    options.dataDir = scratch.path / "data";
    options.servicesDir = scratch.path / "services";
    app::Application application({options, nullptr});
    std::string error;
    if (!application.Start(error)) {
        std::fprintf(stderr, "content check: %s\n", error.c_str());
        return 1;
    }
    std::vector<std::string> problems = application.Templates().CheckAll(application.World());
    const std::filesystem::path root = options.assetsDir;
    for (const std::string& path : ResourcePaths(root, "Clips")) {
        if (!application.Resources().Load<engine::Clip>("clip", path)) {
            problems.push_back(path + ": the clip does not load");
        }
    }
    for (const std::string& path : ResourcePaths(root, "Animators")) {
        if (!application.Resources().Load<engine::AnimatorController>("animator", path)) {
            problems.push_back(path + ": the animator does not load");
        }
    }
    for (const std::string& path : ResourcePaths(root, "Scenes")) {
        const std::string name = path.substr(std::string("Scenes/").size());
        if (!application.Templates().BuildScene(application.World(), name)) {
            problems.push_back(path + ": the scene does not build");
        }
    }
    CheckRooms(root, application.Resources(), problems);
    CheckEnemyTemplates(application, root, problems);
    CheckChapterPictures(application.Resources(), problems);
    CheckChapterAtlases(application, root, problems);
    std::string fontError;
    if (auto fonts = engine::FontSet::Load(root / "Fonts", &fontError)) {
        CheckLabelCoverage(root, *fonts, problems);
    } else {
        problems.push_back("the fonts do not load: " + fontError);
    }
    // What went to the log says why.
    for (const auto& line : capture.Lines()) {
        if (line.level == engine::LogLevel::Error) {
            problems.push_back(line.text);
        }
    }
    std::sort(problems.begin(), problems.end());
    problems.erase(std::unique(problems.begin(), problems.end()), problems.end());
    for (const std::string& problem : problems) {
        std::printf("%s\n", problem.c_str());
    }
    std::printf("content check: %zu problems\n", problems.size());
    return problems.empty() ? 0 : 1;
}
