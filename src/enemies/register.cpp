/*
 * Ties each enemy component type to the text name by which content refers to it. One function
 * makes all the entries, and each string repeats its class name exactly, so renaming a class means
 * deciding whether content must change with it. A new component needs both its header included
 * here and its own entry. The list mixes brains, hit boxes, projectiles, telegraphs and effects,
 * because templates are put together from all of these.
 */
#include "enemies/register.h"

#include "enemies/agent_script.h"
#include "enemies/area_attack_effect.h"
#include "enemies/attack_range.h"
#include "enemies/base_enemy_effect.h"
#include "enemies/bat_body_crash_ai.h"
#include "enemies/bat_follow_ai.h"
#include "enemies/beholder_ai.h"
#include "enemies/danger_area.h"
#include "enemies/danger_effect.h"
#include "enemies/danger_line.h"
#include "enemies/devil_fish_ai.h"
#include "enemies/enemy_attack_collider.h"
#include "enemies/enemy_attack_object.h"
#include "enemies/enemy_bullets.h"
#include "enemies/enemy_health.h"
#include "enemies/enemy_indicator.h"
#include "enemies/enemy_rush.h"
#include "enemies/enemy_sight.h"
#include "enemies/enemy_spawner.h"
#include "enemies/ents_one_shot_ai.h"
#include "enemies/ents_thorns.h"
#include "enemies/ghost_ai.h"
#include "enemies/ghost_boom_effect.h"
#include "enemies/ignis_fatuus.h"
#include "enemies/kraken_boom_ink_effect.h"
#include "enemies/lamia_spear_effect.h"
#include "enemies/lurker_ents_ai.h"
#include "enemies/marks_ai.h"
#include "enemies/mb_ents_ai.h"
#include "enemies/mb_ignis_fatuus.h"
#include "enemies/melee_ai.h"
#include "enemies/melee_lamia_ai.h"
#include "enemies/octopus_ai.h"
#include "enemies/octopus_ink.h"
#include "enemies/octopus_spin_ai.h"
#include "enemies/ranged_lamia_ai.h"
#include "enemies/scarecrow.h"
#include "enemies/screen_ink.h"
#include "enemies/skill_book_monster_ai.h"
#include "enemies/skull_gun_ai.h"
#include "enemies/skull_sword_ai.h"
#include "enemies/slime_ai.h"
#include "enemies/specter_ai.h"
#include "enemies/specter_e_ai.h"
#include "enemies/telegraph_showcase.h"
#include "enemies/werewolf_ai.h"
#include "enemies/werewolf_king_ai.h"
#include "enemies/wolf_ai.h"
#include "enemies/wolf_avatar.h"
#include "engine/content/schema.h"

namespace enemies {

void RegisterEnemyComponents(engine::ComponentRegistry& registry) {
    registry.Register<CEnemyHealth>("CEnemyHealth");
    registry.Register<CBossEnemyHealth>("CBossEnemyHealth");
    registry.Register<AgentScript>("AgentScript");
    registry.Register<CEnemySight>("CEnemySight");
    registry.Register<CEnemyAttackRange>("CEnemyAttackRange");
    registry.Register<CMarksEnemyAttackRange>("CMarksEnemyAttackRange");
    // Registered in its own right although it is also the base that CRangedLamiaAI builds its
    // schema on.
    registry.Register<CMarksMoveAI>("CMarksMoveAI");
    registry.Register<CSkillBookMonsterAI>("CSkillBookMonsterAI");
    // The capital C in "Crow" is part of the name; content has to spell it the same way.
    registry.Register<CEnemyScareCrowAI>("CEnemyScareCrowAI");
    registry.Register<CSpawnBox>("CSpawnBox");
    registry.Register<CEnemySpawner>("CEnemySpawner");
    registry.Register<CEnemyIndicator>("CEnemyIndicator");
    registry.Register<CEnemyAttackCollider>("CEnemyAttackCollider");
    registry.Register<CEnemyBodyAttackCollider>("CEnemyBodyAttackCollider");
    // LaunchShot looks for this component on a pooled projectile to set its attack and knockback;
    // a projectile without it still flies, but is not armed there.
    registry.Register<CEnemyAttackObject>("CEnemyAttackObject");
    registry.Register<CSpinBullet>("CSpinBullet");
    registry.Register<CSpiralBullet>("CSpiralBullet");
    registry.Register<CBaseEnemyEffect>("CBaseEnemyEffect");
    registry.Register<CAreaAttackEffect>("CAreaAttackEffect");
    registry.Register<CEnemyRush>("CEnemyRush");
    // CRangedObjectManager prewarms twelve of these when it is created. That manager has no entry
    // here, since it is reached through Instance and not placed by content.
    registry.Register<CDangerArea>("CDangerArea");
    // CRangedLamiaAI searches her children for this component when her handle is empty, and
    // MakeDangerLine does nothing without one.
    registry.Register<CDangerLine>("CDangerLine");
    registry.Register<CDangerEffect>("CDangerEffect");
    // Its Describe is empty, so content can place the component but has no fields to set on it.
    registry.Register<CScreenInk>("CScreenInk");
    registry.Register<CTelegraphShowcase>("CTelegraphShowcase");
    registry.Register<CDevilFishAI>("CDevilFishAI");
    // CMeleeAI, its base, has no entry of its own, so content names the derived brain.
    registry.Register<COctopusSpinAI>("COctopusSpinAI");
    registry.Register<CSkullSwordAI>("CSkullSwordAI");
    registry.Register<CLamiaSpearEffect>("CLamiaSpearEffect");
    registry.Register<CSlimeAI>("CSlimeAI");
    registry.Register<CBatFollowAI>("CBatFollowAI");
    registry.Register<CBatBodyCrashAI>("CBatBodyCrashAI");
    registry.Register<CGhostAI>("CGhostAI");
    registry.Register<CGhostBoomEffect>("CGhostBoomEffect");
    registry.Register<CKrakenBoomInkEffect>("CKrakenBoomInkEffect");
    // One letter apart from CSpecterAI further down; they are separate types with separate
    // headers, so a mistyped name selects the other brain.
    registry.Register<CSpecterEAI>("CSpecterEAI");
    registry.Register<CWerewolfAI>("CWerewolfAI");
    registry.Register<CWerewolfKingAI>("CWerewolfKingAI");
    registry.Register<CLurkerEntsAI>("CLurkerEntsAI");
    registry.Register<CMBEntsAI>("CMBEntsAI");
    registry.Register<CLurkerEntsThornEffect>("CLurkerEntsThornEffect");
    registry.Register<CLurkerEntsThorn>("CLurkerEntsThorn");
    registry.Register<CEntsOneShotAI>("CEntsOneShotAI");
    registry.Register<CEntsThornEffect>("CEntsThornEffect");
    registry.Register<CIgnisFatuus>("CIgnisFatuus");
    registry.Register<CMBIgnisFatuus>("CMBIgnisFatuus");
    registry.Register<CBeholderAI>("CBeholderAI");
    registry.Register<CSkullGunAI>("CSkullGunAI");
    registry.Register<COctopusAI>("COctopusAI");
    registry.Register<COctopusInk>("COctopusInk");
    // Its schema also offers MakeDangerLine and Attack as operations, so those names are bound to
    // content as well.
    registry.Register<CRangedLamiaAI>("CRangedLamiaAI");
    registry.Register<CWolfAI>("CWolfAI");
    registry.Register<CWolfAvatar>("CWolfAvatar");
    registry.Register<CSpecterAI>("CSpecterAI");
    registry.Register<CMeleeLamiaAI>("CMeleeLamiaAI");
}

}  // namespace enemies
