#pragma once
// The lobby's top bar with sample amounts, for looking at it: once the resources are loaded it sets the
// gold, the crystals and the energy, and spends energy every few seconds of real time, so that one look
// shows the counters, the countdown under the energy and the amount spent floating down.

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"

namespace sample {

class CSampleTopBar : public engine::Component {
public:
    static void Describe(engine::Schema<CSampleTopBar>& schema);

    int gold = 0;
    int crystals = 0;
    int energy = 0;
    /// How far the next energy point is, in seconds.
    int secondsToNextPoint = 0;
    int spend = 6;
    float spendEvery = 2;

private:
    void OnStart() override;
    engine::Routine Play();
};

}  // namespace sample
