#pragma once
// Celebrates an account level gained: the level reached in large, a burst of gold stars, the level-up
// fanfare, and a line saying the energy was filled up (every level gained adds a full meter of energy).
// Several levels gained at once show one popup with the level reached: a level gained while it is up only
// changes the number, with no second fanfare or burst. The resource manager opens it.

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Label;
class Object;
class ParticleSystem;
}  // namespace engine

namespace lobby {

class CLevelUpPopup : public engine::Component {
public:
    static constexpr const char* kPath = "Prefabs/Popup/LevelUpPopup";

    static void Describe(engine::Schema<CLevelUpPopup>& schema);

    /// The close button and the OK button.
    void Close();

    engine::Handle<engine::Label> levelText;
    engine::Handle<engine::ParticleSystem> particle;
    /// The line saying energy was filled up: shown while the meter is full.
    engine::Handle<engine::Object> energyLine;

private:
    void OnEnable() override;
    void OnFrame() override;
    void ShowLevel();

    int shownLevel = -1;
};

}  // namespace lobby
