#include "lobby/lobby_scene.h"

#include "core/game_manager.h"
#include "core/kdefine.h"
#include "core/sound_manager.h"
#include "engine/scene/scene_fader.h"
#include "engine/scene/world.h"
#include "run/map_manager.h"
#include "run/player_manager.h"

namespace lobby {
namespace {

constexpr float kSceneFadeSeconds = 1.0f;

}  // namespace

void CLobbyScene::OnCreate() {
    CSceneManager::OnCreate();
    engine::World& world = GetWorld();
    auto& manager = core::CGameManager::Instance(world);
    if (!manager.CheckIdLoad()) {
        manager.IdCheckStart();
    }
    // Every run from the lobby starts from the hero's equipment alone: no fury, no blessings.
    auto& player = run::CPlayerManager::Instance(world);
    player.playerStat.Init(0, 0, 800, 5);
    player.ClearBuff();
    player.playerStat = player.CalculateStat();
    core::CSoundManager::Instance(world).PlayBackgroundSound(core::KDefine::SFP_BGM_LOBBY, true);
}

void CLobbyScene::PlayButton() {
    engine::World& world = GetWorld();
    auto* fader = world.Find<engine::SceneFader>();
    // One run at a time, and not while the lobby is still fading in: the press would be lost.
    if (bStarted || fader == nullptr || fader->IsFading()) {
        return;
    }
    core::CSoundManager::Instance(world).PlayEffectSound(core::KDefine::SFP_UI_TOUCH, 1.0f);
    run::CMapManager::Instance(world).SetCurrentChapterNum(1);
    bStarted = fader->FadeTo("ChapterScene", {0.0f, 0.0f, 0.0f, 1.0f}, kSceneFadeSeconds);
}

}  // namespace lobby
