#pragma once
// The run's HUD scene with sample values, for looking at it: the bars over the figures, a boss bar, numbers
// popping over the wolves, and the fury gauge and the combo counter stepping through a few values on real
// time, so that one look at the scene shows each of them.

#include <string>
#include <vector>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"

namespace sample {

class CSampleHud : public engine::Component {
public:
    static void Describe(engine::Schema<CSampleHud>& schema);

    /// The values the gauge and the counter step through, one set every `stepSeconds` of real time.
    std::vector<float> furyStates;
    std::vector<int> comboStates;
    /// Encounter buffs taken, as the pause popup lists them.
    std::vector<int> buffs;
    float stepSeconds = 1;

    // The objects, by name: they stand in several roots of the scene.
    std::string playerBar;
    int playerHp = 0;
    float playerFill = 1;
    float playerTrail = 1;
    std::vector<std::string> enemyBars;
    /// Each enemy bar's point, fill and trail, in the order of the bars.
    std::vector<std::string> enemyPoints;
    std::vector<float> enemyFills;
    std::vector<float> enemyTrails;
    std::string bossBar;
    float bossFill = 1;
    float bossTrail = 1;
    /// Where a critical and a plain number pop up at every step.
    std::string criticalPoint;
    std::string normalPoint;

private:
    void OnStart() override;
    void OnFrame() override;
    engine::Routine Cycle();
    void ShowState(int index);
};

}  // namespace sample
