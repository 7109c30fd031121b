#pragma once
// The first scene: the team's logo, the title over its backdrop with a loading bar that follows the
// player's data as it loads, then a pulsing "touch to start". A touch opens the terms until they are
// accepted; then it goes to the lobby, or, for a new player, through the three-panel opening story to the
// guided first run.

#include <memory>
#include <string>
#include <vector>

#include "core/scene_manager.h"
#include "engine/content/schema.h"
#include "engine/render/sprite.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "engine/tween/tween_system.h"

namespace engine {
class UiImage;
class Label;
}  // namespace engine

namespace core {

class CAlphaVariation;

class CIntroScene : public CSceneManager {
public:
    static void Describe(engine::Schema<CIntroScene>& schema);

    /// The touch prompt, hidden until loading ends.
    engine::Handle<CAlphaVariation> tmp;
    /// The glow behind the title; pulses while the intro waits.
    engine::Handle<engine::UiImage> aura;
    /// The loading bar's fill; its parent is the bar's frame.
    engine::Handle<engine::UiImage> loadingImage;
    engine::Handle<engine::Label> loadingText;
    /// The maker's logo, shown first; its parent is the logo screen.
    engine::Handle<engine::UiImage> logo;
    /// The title screen, hidden when the opening story starts.
    engine::Handle<engine::Object> intro;
    /// The story's pictures: the first for panel 1, the second for panels 2 and 3.
    std::vector<engine::Handle<engine::UiImage>> opeingImg;
    /// Their drawings, named rather than held: only a new player sees the story, and two screens' worth of picture
    /// decoded before the title shows would hold up every start of the game.
    std::vector<std::string> openingSprites;
    /// The story's caption; its parent is the caption frame.
    engine::Handle<engine::Label> openingText;
    engine::Handle<engine::UiImage> skipButton;
    engine::Handle<engine::UiImage> titleImage;
    std::shared_ptr<const engine::Sprite> titleSpriteKo;
    std::shared_ptr<const engine::Sprite> titleSpriteEn;

    /// A touch on the intro screen.
    void EnterLobbyScene();
    /// The opening story's skip button.
    void SkipButton();

private:
    void OnCreate() override;
    engine::Routine Loading();
    engine::Routine Opening();
    /// Shows the title once the logo has had its time and the title's pictures are decoded.
    engine::Routine ShowTitle();
    /// The textures of the title's images, shown or not yet.
    std::vector<std::shared_ptr<const engine::Texture>> TitleTextures() const;
    /// Types a panel's text into the caption, a character every 0.05 s; a touch shows it whole.
    void Type(std::string text);
    engine::Routine Typewriter();
    void FillTo(float amount);
    bool LogoShown() const;
    void FadeToScene(const char* scene);

    bool bTouched = false;
    bool bOpening = false;
    bool logoShown_ = false;
    engine::RoutineId opening_;
    engine::RoutineId typing_;
    std::string typingText_;
    engine::TweenId fillTween_;
    engine::TweenId auraTween_;
};

}  // namespace core
