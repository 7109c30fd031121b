#include "sample_boss_king.h"

#include "enemies/werewolf_king_ai.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "run/player_health.h"
#include "run/player_manager.h"

namespace sample {
namespace {

constexpr const char* kKing = "WerewolfKing";
constexpr int kPatterns = 4;

}  // namespace

void CSampleKingPatterns::Describe(engine::Schema<CSampleKingPatterns>& schema) {
    schema.Field("nNext", &CSampleKingPatterns::nNext);
    schema.Field("markers", &CSampleKingPatterns::markers);
}

void CSampleKingPatterns::DrawOnly(enemies::CWerewolfKingAI& king, int pattern) {
    for (std::size_t i = 0; i < king.patternWeight.size(); ++i) {
        king.patternWeight[i].patternWeight = static_cast<int>(i) == pattern ? 1 : 0;
    }
    king.allWeight = 1;
}

void CSampleKingPatterns::OnFrame() {
    if (!king_) {
        engine::Object* found = GetWorld().FindActive(kKing);
        if (found == nullptr || found->Get<enemies::CWerewolfKingAI>() == nullptr) {
            return;
        }
        king_ = found->Get<enemies::CWerewolfKingAI>();
        DrawOnly(*king_, nNext);
    }
    enemies::CWerewolfKingAI* king = king_.Get();
    if (king == nullptr) {
        return;
    }
    // Once an attack has begun, the next one in the table is lined up.
    if (king->bIsAttack != bWasAttacking_) {
        for (std::size_t i = 0; i < markers.size(); ++i) {
            if (engine::Object* marker = markers[i].Get()) {
                marker->SetActive(king->bIsAttack && static_cast<int>(i) == king->nPatternIndex);
            }
        }
    }
    if (king->bIsAttack && !bWasAttacking_) {
        nNext = (nNext + 1) % kPatterns;
        DrawOnly(*king, nNext);
        // The hero only stands and watches: he is healed before each attack so that the rounds go on.
        run::CPlayerManager& player = run::CPlayerManager::Instance(GetWorld());
        if (run::CPlayerHealth* health = player.PlayerHealth()) {
            health->SetCurrentHp(player.playerStat.nMaxHealth);
        }
    }
    if (!king->bIsAttack && bWasAttacking_) {
        // The howl's werewolf goes once it has been seen, so that only the king's own attacks are watched.
        enemies::KillSummons(king->summonList, enemies::CWerewolfKingAI::kSummonKillDamage);
    }
    bWasAttacking_ = king->bIsAttack;
}

}  // namespace sample
