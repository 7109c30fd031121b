#include "core/effect_animation.h"

#include "core/effect.h"
#include "core/effect_manager.h"
#include "engine/scene/object.h"

namespace core {

void CEffectAnimation::Describe(engine::Schema<CEffectAnimation>& schema) {
    schema.Operation("EffectEnd", &CEffectAnimation::EffectEnd);
}

void CEffectAnimation::OnCreate() {
    // Named after its template, so that it goes back to the pool it was taken from.
    engine::Object& self = GetObject();
    self.SetName(PoolName(self.Name()));
}

void CEffectAnimation::EffectEnd() {
    engine::Object& self = GetObject();
    CEffectManager::Instance(GetWorld()).PushEffect(self, self.Name());
}

}  // namespace core
