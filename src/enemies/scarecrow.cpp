/*
 * A training dummy's brain that restarts its return delay at each knock and ignores stat scaling.
 */
#include "enemies/scarecrow.h"

#include "enemies/enemy_health.h"
#include "engine/scene/object.h"

namespace enemies {

void CEnemyScareCrowAI::Describe(engine::Schema<CEnemyScareCrowAI>& schema) {
    schema.Base<CBaseEnemyAI>();
    schema.Field("fHPReturnDelay", &CEnemyScareCrowAI::fHPReturnDelay);
}

void CEnemyScareCrowAI::OnEnable() {
    health = GetObject().Get<CEnemyHealth>();
    // Zero or a negative value counts as not given and becomes 0.5 seconds.
    if (fHPReturnDelay <= 0.0f) {
        fHPReturnDelay = kDefaultReturnDelay;
    }
}

void CEnemyScareCrowAI::Knockback(float power, glm::vec2 knockDir, float timer) {
    CBaseEnemyAI::Knockback(power, knockDir, timer);
    // Set to the full delay, not added to, so quick repeated knocks never build up a longer one.
    fCurrentHPReturnDelay = fHPReturnDelay;
}

void CEnemyScareCrowAI::SetStat(float /*fBasePercent*/, float /*fPercentAmount*/, float /*fAtkPercent*/,
                                float /*fBaseAtkPercent*/, int /*powerUpCount*/) {}

}  // namespace enemies
