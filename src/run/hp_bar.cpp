#include "run/hp_bar.h"

#include "engine/scene/object.h"

// The bars' own behaviour (fill, trail, the canvas and the pools) is still to come; until then a bar takes
// its values and shows nothing.

namespace run {

void CHPBar::Describe(engine::Schema<CHPBar>& schema) {
    schema.Field("imagePoint", &CHPBar::imagePoint);
}
void CHPBar::BarAlphaVariation(float /*alpha*/) {}

void CEnemyHPBar::Describe(engine::Schema<CEnemyHPBar>& schema) {
    schema.Base<CHPBar>();
}
void CEnemyHPBar::SetFillAmount(float /*amount*/, bool /*disabled*/) {}
void CEnemyHPBar::Init(bool /*disabled*/) {}
void CEnemyHPBar::SetImageOn() {}
void CEnemyHPBar::SetImageOff() {}

void CBossHPBar::Describe(engine::Schema<CBossHPBar>& schema) {
    schema.Base<CEnemyHPBar>();
}

void CPlayerHPBar::Describe(engine::Schema<CPlayerHPBar>& schema) {
    schema.Base<CHPBar>();
}
void CPlayerHPBar::SetFillAmount(float /*amount*/, bool /*disabled*/) {}
void CPlayerHPBar::Init(bool /*disabled*/) {}
void CPlayerHPBar::SetText(int /*hp*/) {}

engine::Object* CHPBarManager::GetBar(const std::string& /*objectName*/) {
    return nullptr;
}
void CHPBarManager::PushBar(const std::string& /*objectName*/, engine::Object& bar) {
    bar.SetActive(false);
}
void CHPBarManager::AllPush() {}
void CHPBarManager::CanvasSetting() {}

}  // namespace run
