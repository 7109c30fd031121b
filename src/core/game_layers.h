#pragma once
// The game's collision layers and which of them meet: the application sets them up once, and tests that
// run physics set up the same.

#include <string>
#include <vector>

namespace engine {
class LayerTable;
}

namespace core {

/// The object layers after "Default", as physics pairs them and templates name them.
const std::vector<std::string>& GameLayerNames();
/// Names the layers and sets which of them meet.
void DefineGameLayers(engine::LayerTable& layers);

}  // namespace core
