/*
 * Draws an index from a table of weights and strikes down a list of summons. SelectPattern rolls a
 * number and PatternForRoll looks for the entry whose share holds it, so allWeight has to be the
 * total of the same table.
 */
#include "enemies/attack_pattern.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/time/random.h"
#include "run/living_entity.h"

namespace enemies {

int TotalPatternWeight(std::span<const int> weights) {
    int total = 0;
    for (int weight : weights) {
        total += std::max(0, weight);
    }
    return total;
}

int PatternForRoll(std::span<const int> weights, int roll) {
    int sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const int weight = std::max(0, weights[i]);
        // With weights 2, 0, 3 a roll of 3 is past the first share, passes over the zero and
        // returns index 2, since 2 < 3 <= 5.
        if (weight > 0 && sum < roll && roll <= sum + weight) {
            return static_cast<int>(i);
        }
        sum += weight;
    }
    return -1;
}

int SelectPattern(std::span<const int> weights, int allWeight, engine::Random& random) {
    // Range's upper end is left out: 1 to allWeight, both included.
    const int roll = allWeight > 0 ? random.Range(1, allWeight + 1) : 1;
    return PatternForRoll(weights, roll);
}

void KillSummons(std::vector<engine::Handle<run::CLivingEntity>>& summonList, float damage) {
    for (auto& summon : summonList) {
        run::CLivingEntity* entity = summon.Get();
        // Inactive summons take no damage either, yet they leave the list with the rest.
        if (entity != nullptr && entity->IsAlive() && entity->GetObject().ActiveInHierarchy()) {
            entity->Damaged(damage);
        }
    }
    summonList.clear();
}

}  // namespace enemies
