#pragma once
// The attack choice every pattern boss shares. A boss keeps a small table of its attacks, each with a weight
// (0 or more), set in its template; whenever it is ready it draws a whole number r from 1 to the weights'
// total and walks the table with a running sum: the first entry whose share holds r is played. An entry of
// weight 0 is never drawn, and a table that is empty or all zero draws nothing, so its boss only chases.
// With weights 3, 1, 1 the first entry answers r = 1 to 3, the second r = 4 and the third r = 5.
//
// When a boss goes (killed, or its room left), the summons it called that are still up go with it.

#include <span>
#include <vector>

#include "engine/scene/handle.h"

namespace engine {
class Random;
}  // namespace engine

namespace run {
class CLivingEntity;
}  // namespace run

namespace enemies {

/// One entry of a boss's table: its own attack enumeration and how often it is drawn.
template <class EPattern>
struct CAttackPattern {
    EPattern myAttackPattern{};
    int patternWeight = 0;
};

/// The weights of a table, in table order.
template <class EPattern>
std::vector<int> PatternWeights(const std::vector<CAttackPattern<EPattern>>& table) {
    std::vector<int> weights;
    weights.reserve(table.size());
    for (const auto& entry : table) {
        weights.push_back(entry.patternWeight);
    }
    return weights;
}

/// The sum of the weights; negative weights count as 0.
int TotalPatternWeight(std::span<const int> weights);
/// The entry the draw r answers (1 to the total), or -1 when none does.
int PatternForRoll(std::span<const int> weights, int roll);
/// Draws r from 1 to `allWeight` (1 when it is 0) and answers it: the index played, or -1.
int SelectPattern(std::span<const int> weights, int allWeight, engine::Random& random);

/// Deals every summon still up a blow it cannot survive and forgets them all; the dead are skipped.
void KillSummons(std::vector<engine::Handle<run::CLivingEntity>>& summonList, float damage);

}  // namespace enemies
