#pragma once
// A running game without a window for the game's tests: a world with the Game context, resources read from
// a folder of the test's own (write tables and templates into it), a save folder and no services unless the
// test gives some.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "core/game.h"
#include "core/register.h"
#include "engine/assets/resources.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/scene/world.h"
#include "engine/storage/save_folder.h"
#include "scratch_folder.h"

namespace testing_game {

class TempFolder : public scratch::Folder {
public:
    TempFolder() : Folder("furybound-game") {}
};

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class GameFixture : public ::testing::Test {
protected:
    GameFixture() {
        core::RegisterCoreComponents(registry);
        world.SetTemplates(&templates);
    }
    ~GameFixture() override { world.Shutdown(); }

    /// Installs the Game; call after writing the resources the managers read when they are made.
    core::Game& StartGame(services::Services services = {}, core::Settings settings = {}) {
        return world.Install<core::Game>(world, resources, templates, saves, services, settings);
    }
    /// Writes "<assets>/<path>" (a table "CSV/Chapter.csv", a template "Prefabs/Popup/X.json").
    void WriteAsset(const std::string& path, const std::string& text) { WriteText(assets.Path() / path, text); }
    void Frames(int count, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) {
            world.Tick(seconds);
        }
    }

    TempFolder assets;
    TempFolder data;
    engine::ComponentRegistry registry;
    engine::Resources resources{assets.Path()};
    engine::Templates templates{resources, registry};
    engine::SaveFolder saves{data.Path()};
    engine::World world{1};
};

}  // namespace testing_game
