#include "run/run_end.h"

#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "engine/scene/object.h"
#include "run/gameover_popup.h"
#include "run/map_maker.h"
#include "run/map_manager.h"

namespace run {

void OpenRunResult(engine::World& world, bool allClear) {
    using core::KDefine;
    // Nothing of the run may follow its end: no room exit, spawn or room-choice map, and none of its popups.
    if (CMapMaker* chapter = CMapManager::Instance(world).ChapterScene()) {
        chapter->StopMove();
    }
    core::CPopupManager& popups = core::CPopupManager::Instance(world);
    for (const char* path :
         {KDefine::POPUP_PAUSE, KDefine::POPUP_LOBBYRETURN, KDefine::POPUP_REVIVE, KDefine::POPUP_MOVEMAP,
          KDefine::POPUP_SKILLCHANGE, KDefine::POPUP_ENCOUNTER, KDefine::POPUP_CHESTAD}) {
        popups.ExitPopup(path);
    }
    engine::Object* popup = popups.OpenPopup(KDefine::POPUP_GAMEOVER);
    if (auto* result = popup != nullptr ? popup->Get<CGameoverPopup>() : nullptr) {
        result->Set(allClear);
    }
}

}  // namespace run
