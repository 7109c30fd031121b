/*
 * Puts a copy of a popup template on one shared canvas and returns it, or logs an error and
 * returns nullptr when the copy fails or throws. The canvas is found again by its name while it is
 * active and built otherwise, so successive popups share it.
 */
#include "playerdata/show_popup.h"

#include <exception>

#include "engine/content/template.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace playerdata {

namespace {
constexpr const char* kCanvasName = "StartupPopupCanvas";

engine::Object& Canvas(engine::World& world) {
    if (engine::Object* existing = world.FindActive(kCanvasName)) {
        return *existing;
    }
    // Created inactive so that the rect, the canvas and its sorting layer are in place before
    // SetActive(true) brings the object to life. The layer is set only in a world that has a
    // renderer.
    engine::Object& object = world.CreateInactive(kCanvasName, nullptr, engine::Lifetime::Surviving);
    object.Add<engine::RectTransform>();
    engine::Canvas& canvas = object.Add<engine::Canvas>();
    if (world.Find<engine::Renderer>() != nullptr) {
        canvas.SetSortingLayer("Popup");  // Over every scene's own canvases.
    }
    object.SetActive(true);
    return object;
}
}  // namespace

engine::Object* ShowPopup(engine::World& world, const std::string& path) {
    try {
        engine::CopyOptions options;
        options.parent = &Canvas(world);
        options.lifetime = engine::Lifetime::Surviving;
        engine::Object* popup = world.GetTemplates().Copy(world, path, options);
        if (popup == nullptr) {
            engine::log::Error("The popup {} cannot be shown: its template is missing or broken", path);
        }
        return popup;
    } catch (const std::exception& error) {
        engine::log::Error("The popup {} cannot be shown: {}", path, error.what());
        return nullptr;
    }
}

}  // namespace playerdata
