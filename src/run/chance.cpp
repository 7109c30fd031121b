#include "run/chance.h"

#include "engine/time/random.h"

namespace run {

int RandomChance::Roll(int low, int high) {
    // The engine's whole-number range leaves out its top.
    return random_.Range(low, high + 1);
}

}  // namespace run
