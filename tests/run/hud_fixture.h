#pragma once
// The run's HUD pieces in a running game: the core fixture's popups, tweens, sound and UI, the run's
// components, stand-in sprites (every sprite path loads as a sprite of that name, and the digit sheet as ten
// digits) and small templates of the bars, numbers and digits, so a test sees the pieces' own behaviour.

#include <memory>
#include <string>

#include "../core/core_fixture.h"
#include "engine/render/atlas.h"
#include "engine/render/sprite.h"
#include "run/register.h"

namespace testing_game {

class HudFixture : public CoreFixture {
protected:
    HudFixture() {
        run::RegisterRunComponents(registry);
        resources.AddKind<engine::Sprite>("sprite", [](engine::Resources&, const std::string& path) {
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->path = path;
            return std::shared_ptr<const engine::Sprite>(sprite);
        });
        resources.AddKind<engine::Atlas>("atlas", [](engine::Resources& r, const std::string& folder) {
            auto sheet = std::make_shared<engine::Atlas>();
            sheet->folder = folder;
            if (folder == "Sprites/NumberFont") {
                for (int digit = 0; digit < 10; ++digit) {
                    sheet->sprites.push_back(r.Load<engine::Sprite>("sprite", folder + "/" + std::to_string(digit)));
                }
            }
            return std::shared_ptr<const engine::Atlas>(sheet);
        });
        const std::string bar = R"({ "name": "BG", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
            { "name": "GrayBar", "components": [ { "type": "RectTransform" }, { "type": "Image", "imageType": "Filled" } ] },
            { "name": "Bar", "components": [ { "type": "RectTransform" }, { "type": "Image", "imageType": "Filled" } ] })";
        WriteAsset("Prefabs/UI/Bar/EnemyHPBar.json",
                   R"({ "components": [ { "type": "RectTransform" }, { "type": "CEnemyHPBar" } ], "children": [ )" +
                       bar + " ] }");
        WriteAsset(
            "Prefabs/UI/Bar/PlayerHPBar.json",
            R"({ "components": [ { "type": "RectTransform" }, { "type": "CPlayerHPBar", "hpText": "HPText" } ],
                        "children": [ )" +
                bar +
                R"(, { "name": "HPText", "components": [ { "type": "RectTransform" }, { "type": "Label" } ] } ] })");
        WriteAsset("Prefabs/UI/Damage/DamageFloating.json", R"({
            "components": [ { "type": "CDamageFloating", "criticalBG": "Canvas/CriticalBG" } ],
            "children": [ { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas", "space": "World" } ],
              "children": [
                { "name": "CriticalBG", "active": false, "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
                { "name": "DamageText", "components": [ { "type": "RectTransform" }, { "type": "Label" } ] } ] } ] })");
        WriteAsset(
            "Prefabs/UI/SpriteFont.json",
            R"({ "components": [ { "type": "RectTransform" }, { "type": "Image", "sprite": "Sprites/NumberFont/0" } ] })");
    }
};

}  // namespace testing_game
