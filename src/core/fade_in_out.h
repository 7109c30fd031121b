#pragma once
// The full-screen fade from black, or white, that a room entry plays: an image "FadeImage" over the popups
// on the popup canvas, made on first use, fading to clear in real time and hiding itself when done. A fade
// asked for while one runs is ignored; ResetFade lets the next one run even if the last was cut short.
//
// The fade's state lives on the image's own component, so it dies with the game.

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace engine {
class World;
}

namespace core {

class CFadeInOut : public engine::Component {
public:
    static void Describe(engine::Schema<CFadeInOut>& /*schema*/) {}

    /// Fades from opaque black (or white) to clear over `seconds` of real time.
    static void FadeIn(engine::World& world, float seconds, bool white);
    static void ResetFade(engine::World& world);
    /// Whether a fade runs now.
    static bool IsFading(engine::World& world);

    bool bIsFading = false;

private:
    static CFadeInOut* Find(engine::World& world);
    static CFadeInOut* Make(engine::World& world);
};

}  // namespace core
