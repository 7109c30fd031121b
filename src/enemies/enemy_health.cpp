/*
 * Runs an enemy's life from leaving the pool to going back: enabling fills the hit points and
 * attaches a bar, SetHP replaces them with scaled values, damage updates the bar, and death rolls
 * the drops and returns the enemy. Common enemies borrow a floating bar from a pool and leave the
 * damage to CLivingEntity. Bosses use the one bar on the HUD canvas, count their damage here and
 * roll the drops several times. The drops depend on the current chapter's row in the drop table.
 */
#include "enemies/enemy_health.h"

#include "core/csv_reader.h"
#include "core/effect_manager.h"
#include "core/game_manager.h"
#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "enemies/enemy_ai.h"
#include "enemies/enemy_manager.h"
#include "engine/log.h"
#include "engine/physics/body.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "run/drop_kind.h"
#include "run/hp_bar.h"
#include "run/map_manager.h"
#include "run/player_manager.h"

namespace enemies {
namespace {

constexpr const char* kBarPoint = "BarPoint";
constexpr const char* kBossCanvas = "Canvas_UI";
// Drops land within half a unit of the enemy each way, so a pile reads as several things.
constexpr float kScatter = 0.5f;
// A stone of one of the six equipment categories.
constexpr int kFirstStoneKind = 1;
constexpr int kStoneKinds = 6;
constexpr const char* kDeathEffect = "FX_EnemyDeath";

// A column missing from the row counts as a rate of 0, so that drop never comes.
float RateOf(const core::CsvRow& row, const char* column) {
    const core::Cell* cell = row.Find(column);
    return cell == nullptr ? 0.0f : core::CellFloat(*cell);
}

/// A roll against a percent rate: a draw from 0 to 1000, both ends possible, under rate x 10.
bool Roll(engine::Random& random, float percent) {
    // A rate of 2.5 needs a draw under 25; a rate of 0 never succeeds, since no draw lies below 0.
    return random.Range(0.0f, 1000.0f) < percent * 10.0f;
}

}  // namespace

void CEnemyHealth::Describe(engine::Schema<CEnemyHealth>& schema) {
    schema.Base<run::CLivingEntity>();
    schema.Field("nMaxHp", &CEnemyHealth::nMaxHp);
    schema.Field("bIsUseHpBar", &CEnemyHealth::bIsUseHpBar);
}

void CEnemyHealth::OnCreate() {
    run::CLivingEntity::OnCreate();
    // A template without hit points gets 1, so OnEnable does not bring the enemy out with 0.
    if (nMaxHp == 0) {
        nMaxHp = 1;
    }
}

void CEnemyHealth::OnEnable() {
    ResetMat();
    run::CLivingEntity::OnEnable();
    nCurrentHp = nMaxHp;
    // A bar still held from a life that ended without a death (the room was left) goes back first, or it
    // would hang over nothing.
    if (run::CEnemyHPBar* old = enemyHpbar.Get()) {
        run::CHPBarManager::Instance(GetWorld()).PushBar(kBarPool, old->GetObject());
    }
    enemyHpbar.Reset();
    if (bIsUseHpBar) {
        TakeBar();
    }
}

void CEnemyHealth::OnDisable() {
    // The summon mark lasts for one outing, so the same pooled enemy drops things again when it
    // next comes out unsummoned.
    bIsSummonEnenmy = false;
    ResetMat();
}

// Runs from both OnEnable and SetHP, so it keeps a bar already held instead of taking a second
// one. When the pool gives none, the enemy simply lives without a bar.
void CEnemyHealth::TakeBar() {
    if (!barPoint) {
        barPoint = GetObject().Find(kBarPoint);
    }
    if (!enemyHpbar) {
        if (engine::Object* bar = run::CHPBarManager::Instance(GetWorld()).GetBar(kBarPool)) {
            enemyHpbar = bar->Get<run::CEnemyHPBar>();
        }
    }
    if (run::CEnemyHPBar* bar = enemyHpbar.Get()) {
        bar->imagePoint = barPoint;
        bar->SetFillAmount(1.0f, true);
    }
}

void CEnemyHealth::ShowFill(bool disabled) {
    if (run::CEnemyHPBar* bar = enemyHpbar.Get()) {
        // The casts keep the fraction: 30 of 120 gives 0.25, where integer division would give 0.
        // A maximum of 0 shows an empty bar instead of dividing by zero.
        const float fill = nMaxHp > 0 ? static_cast<float>(nCurrentHp) / static_cast<float>(nMaxHp) : 0.0f;
        bar->SetFillAmount(fill, disabled);
    }
}

void CEnemyHealth::SetHP(int nMHp, int newElement) {
    nMaxHp = nMHp;
    nCurrentHp = nMHp;
    element = newElement;
    if (bIsUseHpBar) {
        TakeBar();
    }
}

void CEnemyHealth::Damaged(float damage) {
    // A second hit of the same swing can arrive after the first has killed: the dead die once, or they
    // would drop and count twice.
    if (!bIsAlive) {
        return;
    }
    run::CLivingEntity::Damaged(damage);
    // If the hit ended in Death, the bar handle is already empty and ShowFill does nothing.
    if (bIsUseHpBar) {
        ShowFill(false);
    }
}

void CEnemyHealth::ReturnToPool() {
    engine::Object& enemy = GetObject();
    const CBaseEnemyAI* brain = enemy.Get<CBaseEnemyAI>();
    // The pool is keyed by template name, so the brain's oName is used; without a brain it is cut
    // from the object's name, "Slime(Clone)" giving "Slime".
    const std::string name = brain != nullptr ? brain->oName : TemplateNameOf(enemy.Name());
    CEnemyManager::Instance(GetWorld()).PushEnemyObject(name, enemy, enemy.LocalScale());
}

void CEnemyHealth::Death() {
    // Read before ReturnToPool, because hiding the enemy clears the mark. Drops and puff also come
    // first, while the position is still the place of death.
    if (!bIsSummonEnenmy) {
        DropItems();
    }
    // A puff where it fell, before it goes back to its pool.
    core::CEffectManager::Instance(GetWorld()).GetEffect(kDeathEffect, GetObject().Position());
    run::CLivingEntity::Death();
    ReturnToPool();
    if (run::CEnemyHPBar* bar = enemyHpbar.Get()) {
        run::CHPBarManager::Instance(GetWorld()).PushBar(kBarPool, bar->GetObject());
    }
    // Forgotten once returned, or the next OnEnable would push a bar that another enemy may hold
    // by then.
    enemyHpbar.Reset();
    core::CGameManager::Instance(GetWorld()).SetAchieveData(kKillCounter, 1);
}

// Each roll is independent, so one enemy may drop several things or nothing.
void CEnemyHealth::DropItems() {
    engine::World& world = GetWorld();
    core::CGameManager& game = core::CGameManager::Instance(world);
    engine::Random& random = world.GetRandom();
    const glm::vec3 at = GetObject().Position();
    const int chapter = run::CMapManager::Instance(world).GetCurrentChapterNum();

    std::vector<engine::Object*> scattered;
    // The heart rate loses its fraction before the roll: 12.7 counts as 12 percent.
    const float heartRate =
        static_cast<float>(static_cast<int>(run::CPlayerManager::Instance(world).playerStat.fDropHeartRate));
    if (Roll(random, heartRate)) {
        game.CreateMonsterDropItem(run::EDropItem::E_HEART, at, 0);
    }
    if (const core::CsvRow* row = game.dropData.Find(chapter)) {
        if (Roll(random, RateOf(*row, "GOLD_DROPRATE"))) {
            // The amount varies by a fifth each way and is cut to a whole number: 100 gives 80 to
            // 120, and 7 at a factor of 0.8 gives 5.
            const int amount = static_cast<int>(random.Range(0.8f, 1.2f) * RateOf(*row, "GOLD_AMOUNT"));
            scattered.push_back(game.CreateMonsterDropItem(run::EDropItem::E_MONEY, at, amount));
        }
        if (Roll(random, RateOf(*row, "ITEM_DROPRATE"))) {
            const int grade = game.GetDropItemRarity(chapter);
            scattered.push_back(game.CreateMonsterDropItem(run::EDropItem::E_EQUIPMENT, at, grade));
        }
        if (Roll(random, RateOf(*row, "RFSTONE"))) {
            const int kind = random.Range(kFirstStoneKind, kFirstStoneKind + kStoneKinds);
            scattered.push_back(game.CreateMonsterDropItem(run::EDropItem::E_UPGRADESTONE, at, kind));
        }
        if (Roll(random, RateOf(*row, "CHIP"))) {
            scattered.push_back(game.CreateMonsterDropItem(run::EDropItem::E_SKILLCHIP, at, 0));
        }
    } else {
        engine::log::Warning("The drop table has no row for chapter {}: the enemy drops only hearts", chapter);
    }
    // Hearts are not in this list and stay where the enemy fell. A drop that could not be created
    // is null and is skipped here.
    for (engine::Object* drop : scattered) {
        engine::Body* body = drop == nullptr ? nullptr : drop->Get<engine::Body>();
        if (body != nullptr) {
            const glm::vec2 offset(random.Range(-kScatter, kScatter), random.Range(-kScatter, kScatter));
            body->MoveTo(glm::vec2(at) + offset);
        }
    }
    const CBaseEnemyAI* brain = GetObject().Get<CBaseEnemyAI>();
    // Part of the drops, so a summoned enemy, whose drops Death skips, opens no offer either.
    if (brain != nullptr && brain->OpensSkillOfferOnDeath()) {
        core::CPopupManager::Instance(world).OpenPopup(core::KDefine::POPUP_SKILLCHANGE);
    }
}

void CBossEnemyHealth::Describe(engine::Schema<CBossEnemyHealth>& schema) {
    schema.Base<CEnemyHealth>();
}

void CBossEnemyHealth::OnEnable() {
    // Past CEnemyHealth's: that one takes a floating bar from the pool, and a boss shows the HUD's boss bar.
    run::CLivingEntity::OnEnable();
    engine::Object* canvas = GetWorld().FindActive(kBossCanvas);
    if (!barRect && canvas != nullptr) {
        barRect = canvas->Get<engine::RectTransform>();
    }
    if (!barPoint) {
        barPoint = GetObject().Find(kBarPoint);
    }
    // Set before the checks on the canvas, so a boss without a HUD bar still starts with full hit
    // points.
    nCurrentHp = nMaxHp;
    enemyHpbar.Reset();
    if (canvas == nullptr) {
        engine::log::Warning("{}: no \"{}\" to show the boss bar on", GetObject().Name(), kBossCanvas);
        return;
    }
    engine::Object* anchor = canvas->FindInSubtree(kBarPoint);
    enemyHpbar = canvas->GetInChildren<run::CEnemyHPBar>(true);
    run::CEnemyHPBar* bar = enemyHpbar.Get();
    if (bar == nullptr || anchor == nullptr) {
        engine::log::Warning("{}: \"{}\" has no boss bar or no \"{}\"", GetObject().Name(), kBossCanvas, kBarPoint);
        return;
    }
    engine::RectTransform* anchorRect = anchor->Get<engine::RectTransform>();
    engine::RectTransform* own = bar->GetObject().Get<engine::RectTransform>();
    if (anchorRect != nullptr && own != nullptr) {
        own->SetAnchoredPosition(anchorRect->AnchoredPosition());
    }
    // The HUD keeps the boss bar hidden outside a boss's fight; shown, it starts afresh.
    bar->GetObject().SetActive(true);
    bar->imagePoint = anchor;
    bar->SetImageOn();
    bar->SetFillAmount(1.0f, true);
}

// Takes no bar, unlike the common version: the one found in OnEnable stays, and ShowFill puts it
// at full.
void CBossEnemyHealth::SetHP(int nMHp, int newElement) {
    nMaxHp = nMHp;
    nCurrentHp = nMHp;
    element = newElement;
    ShowFill(true);
}

void CBossEnemyHealth::Damaged(float damage) {
    if (!bIsAlive) {
        return;
    }
    // The damage loses its fraction: a hit of 10.9 takes 10. With 5 left the result is -5, which
    // is set to 0 so the bar never gets a negative fill.
    nCurrentHp -= static_cast<int>(damage);
    if (nCurrentHp < 1) {
        nCurrentHp = 0;
        // Cleared before Death, so a further hit arriving meanwhile returns at the top and cannot
        // drop the loot twice.
        bIsAlive = false;
        Death();
        StopFlash();
        ResetMat();
    } else {
        StartFlash();
    }
    // Also runs after a death: Death hides the boss bar but keeps the handle, so the bar is left
    // at 0.
    ShowFill(false);
}

void CBossEnemyHealth::Death() {
    bIsAlive = false;
    // Each pass repeats the whole set of rolls, hearts included, and there is no check for a
    // summoned boss.
    for (int i = 0; i < kBossDropRolls; ++i) {
        DropItems();
    }
    ReturnToPool();
    if (run::CEnemyHPBar* bar = enemyHpbar.Get()) {
        bar->SetImageOff();
        // The bar belongs to the HUD canvas, so it is hidden and not pushed to the bar pool;
        // OnEnable shows it again.
        bar->GetObject().SetActive(false);
    }
}

}  // namespace enemies
