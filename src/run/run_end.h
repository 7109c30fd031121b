#pragma once
// The end of a run: the result screen opens as a victory or a defeat. Death, giving up and clearing the
// last floor's boss room all end a run here.

namespace engine {
class World;
}

namespace run {

void OpenRunResult(engine::World& world, bool allClear);

}  // namespace run
