#pragma once
// Offers to take back the run the player left unfinished (the stored "ProgressData" of "GameInfo.es3").
// Continuing fades to the chapter scene, which finds the stored run and resumes it: nothing is spent and
// the chapter chosen in the lobby is left alone. Declining forgets the stored run, so that the next play
// starts a new one.
//
// The lobby opens it while its play button already takes presses, so its backdrop swallows every touch: a
// press reaching the play button behind it would pay for a run in the chapter shown instead.

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"

namespace engine {
class Label;
}

namespace lobby {

class CLoadGamePopup : public engine::Component {
public:
    static constexpr const char* kPath = "Prefabs/Popup/LoadGamePopup";
    static constexpr float kFadeSeconds = 1.5f;

    static void Describe(engine::Schema<CLoadGamePopup>& schema);

    /// The continue button.
    void LoadGame();
    /// The decline button.
    void Cancel();

    engine::Handle<engine::Label> infoText;

private:
    void OnEnable() override;
    void OnDisable() override;
    engine::Routine Show();
    engine::RoutineId showing;
};

}  // namespace lobby
