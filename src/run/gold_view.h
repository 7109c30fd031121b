#pragma once
// The run's gold on the HUD: the count climbs to each new total a few steps a frame, so that picked-up gold
// is seen adding up. It shows the run's gold so far when made and tells the game manager it is the counter
// to update while it is shown.

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"

namespace engine {
class Label;
}

namespace run {

/// One frame of the count: up by a thirtieth of the way from where it started (at least 1), never past the goal.
int GoldCountStep(int current, int start, int goal);

class CGoldView : public engine::Component {
public:
    static void Describe(engine::Schema<CGoldView>& schema);

    /// Counts up to `num`; a new goal while counting is reached by the count already running.
    void SetNum(int num);
    /// Shows `num` at once.
    void ShowNow(int num);

    int startNum = 0;
    int currentNum = 0;
    int goalNum = 0;
    /// The label found below the object when not set.
    engine::Handle<engine::Label> text;
    bool bNowCounting = false;

private:
    void OnCreate() override;
    void OnEnable() override;
    engine::Routine Count();
    void Show();
};

}  // namespace run
