#pragma once
// Fits its object to the part of the screen that no notch, rounded corner or bar covers.
//
// Put it on a full-screen child of a screen canvas; the platform tells the UI system the screen's insets.

#include "engine/content/schema.h"

namespace engine {

class SafeArea : public Component {
public:
    static void Describe(Schema<SafeArea>& /*schema*/) {}

    // Used by layout: sets the anchors to the safe part of the canvas.
    void Apply();
};

}  // namespace engine
