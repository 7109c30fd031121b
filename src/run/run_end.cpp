#include "run/run_end.h"

#include "core/kdefine.h"
#include "core/popup_manager.h"

namespace run {

void OpenRunResult(engine::World& world, bool /*allClear*/) {
    // The result screen's own steps (progress, loot) come with its popup.
    core::CPopupManager::Instance(world).OpenPopup(core::KDefine::POPUP_GAMEOVER);
}

}  // namespace run
