#pragma once
// One buff taken in this run, as an icon in the pause popup's grid. Touching it shows the buff's
// description in the popup's tooltip over the icon for a moment. The popup fills and binds its icons each
// time it is shown.

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class UiImage;
}

namespace run {

class CPausePopup;

class CBuffIcon : public engine::Component {
public:
    static void Describe(engine::Schema<CBuffIcon>& schema);

    /// Binds the icon to its popup and shows the icon of its kind (`buffIndex`).
    void SetPausePopup(CPausePopup& popup);
    /// Touched: the kind's description in the popup's tooltip, over this icon, fading after a second.
    void ShowDescription();

    /// Its place in the grid, from 0; the tooltip opens toward the middle of the grid from it.
    int iconIndex = 0;
    /// The buff kind it shows.
    int buffIndex = 0;
    engine::Handle<engine::UiImage> BuffImage;
    engine::Handle<CPausePopup> pausePopup;

private:
    engine::UiImage* Image();
};

}  // namespace run
