/*
 * Enters the skill buttons, the change popup, the status effects and the skill effects in the
 * engine's component registry, each under a string equal to its class name.
 */
#include "skills/register.h"

#include "engine/content/schema.h"
#include "skills/effects/fire_ball.h"
#include "skills/effects/flame_shock.h"
#include "skills/effects/ice_spear.h"
#include "skills/effects/ice_spin.h"
#include "skills/effects/stone_strike.h"
#include "skills/skill_buttons.h"
#include "skills/skill_change_popup.h"
#include "skills/status_effect.h"

namespace skills {

// Content files refer to components by these strings, so changing one breaks the content that uses
// it. A new skill class needs its header included above and a line here.
void RegisterSkillComponents(engine::ComponentRegistry& registry) {
    registry.Register<CSkillButton>("CSkillButton");
    registry.Register<CSkillButtons>("CSkillButtons");
    registry.Register<CSkillChangePopup>("CSkillChangePopup");
    registry.Register<CStatusEffect>("CStatusEffect");
    registry.Register<CBurnStatusEffect>("CBurnStatusEffect");
    registry.Register<CSlowStatusEffect>("CSlowStatusEffect");
    registry.Register<CStunStatusEffect>("CStunStatusEffect");
    registry.Register<CBindStatusEffect>("CBindStatusEffect");
    // The skills, one class each.
    registry.Register<CFireBall>("CFireBall");
    registry.Register<CIceSpear>("CIceSpear");
    registry.Register<CIceSpin>("CIceSpin");
    registry.Register<CFlameShock>("CFlameShock");
    registry.Register<CStoneStrike>("CStoneStrike");
}

}  // namespace skills
