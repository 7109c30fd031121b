#include "skills/register.h"

#include "engine/content/schema.h"
#include "skills/skill_buttons.h"

namespace skills {

void RegisterSkillComponents(engine::ComponentRegistry& registry) {
    registry.Register<CSkillButton>("CSkillButton");
    registry.Register<CSkillButtons>("CSkillButtons");
}

}  // namespace skills
