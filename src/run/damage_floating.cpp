#include "run/damage_floating.h"

#include "engine/scene/object.h"

// The numbers' own behaviour (the pop, the rise and fade, the pools) is still to come.

namespace run {

void CDamageFloating::Describe(engine::Schema<CDamageFloating>& /*schema*/) {}

void CDamageFloating::OnDamageFloating(glm::vec3 /*point*/, const std::string& /*floatingText*/, bool /*ScaleUP*/,
                                       bool /*bIsCritical*/, std::optional<glm::vec4> /*floatingColor*/) {}

CDamageFloating* CDamageFloatingManager::GetDamageFloating(const std::string& /*objectName*/) {
    return nullptr;
}
void CDamageFloatingManager::PushDamageObj(const std::string& /*objectName*/, engine::Object& object) {
    object.SetActive(false);
}
void CDamageFloatingManager::CanvasSetting() {}

}  // namespace run
