/*
 * Enters the UI component types in the registry, each under a string key.
 */
#include "engine/ui/register.h"

#include "engine/content/schema.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/key_fingers.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/scale_to_cover.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_field.h"
#include "engine/ui/toggle.h"

namespace engine {

// The string is what content refers to, so changing one breaks the content that uses it, while the
// C++ type behind it can be renamed freely. UiImage is the one type whose key differs from its
// class name. A new UI component needs a line here before content can name it.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Canvas>("Canvas");
    registry.Register<SafeArea>("SafeArea");
    registry.Register<RectClip>("RectClip");
    registry.Register<UiImage>("Image");
    registry.Register<Label>("Label");
    registry.Register<Button>("Button");
    registry.Register<Toggle>("Toggle");
    registry.Register<ToggleGroup>("ToggleGroup");
    registry.Register<Slider>("Slider");
    registry.Register<TextField>("TextField");
    registry.Register<ScrollView>("ScrollView");
    registry.Register<RowLayout>("RowLayout");
    registry.Register<ColumnLayout>("ColumnLayout");
    registry.Register<GridLayout>("GridLayout");
    registry.Register<KeyFingers>("KeyFingers");
    registry.Register<ScaleToCover>("ScaleToCover");
}

}  // namespace engine
