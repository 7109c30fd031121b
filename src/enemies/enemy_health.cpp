#include "enemies/enemy_health.h"

// Death, drops, the bar and the boss health are still to come; the base rules of damage already hold.

namespace enemies {

void CEnemyHealth::Describe(engine::Schema<CEnemyHealth>& schema) {
    schema.Base<run::CLivingEntity>();
    schema.Field("nMaxHp", &CEnemyHealth::nMaxHp);
    schema.Field("bIsUseHpBar", &CEnemyHealth::bIsUseHpBar);
}

void CEnemyHealth::SetHP(int nMHp, int newElement) {
    nMaxHp = nMHp;
    nCurrentHp = nMHp;
    element = newElement;
}

}  // namespace enemies
