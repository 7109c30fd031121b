#include "core/popup.h"

#include "core/popup_manager.h"

namespace core {

void CPopup::PauseWhileShown() {
    CPopupManager::Instance(GetWorld()).StopQueueEnqueue();
}

void CPopup::ResumeOnHide() {
    // At shutdown the manager may be gone before its popups: then there is nothing to resume.
    if (auto* manager = CPopupManager::Existing(GetWorld())) {
        manager->StopQueueDequeue();
    }
}

}  // namespace core
