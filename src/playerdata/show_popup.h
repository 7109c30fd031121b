#pragma once
// Shows a popup template over every scene, for the start-up's own messages.

#include <string>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace playerdata {

/// A shown copy of the popup template, on a canvas that survives scene loads; nullptr (and a line in the
/// log) when the template cannot be loaded.
engine::Object* ShowPopup(engine::World& world, const std::string& path);

}  // namespace playerdata
