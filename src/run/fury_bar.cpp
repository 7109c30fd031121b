#include "run/fury_bar.h"

#include "run/player_manager.h"

// The gauge's and the counter's drawing (fill, flash, digits, fade) is still to come.

namespace run {

void CFuryBar::Describe(engine::Schema<CFuryBar>& /*schema*/) {}
void CFuryBar::SetFuryBar(bool /*bFlash*/) {}
float CFuryBar::GetCurrentFury() const {
    return CPlayerManager::Instance(GetWorld()).playerStat.fcurrentFury;
}

void CNumberFont::Describe(engine::Schema<CNumberFont>& /*schema*/) {}
void CNumberFont::SetNum(int /*num*/) {}
void CNumberFont::SetScaleComboFont(float /*scale*/) {}

}  // namespace run
