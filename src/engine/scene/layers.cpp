#include "engine/scene/layers.h"

namespace engine {

LayerTable::LayerTable() {
    names_[0] = "Default";
}

int LayerTable::Find(std::string_view name) const {
    for (int i = 0; i < kCount; ++i) {
        if (!names_[static_cast<std::size_t>(i)].empty() && names_[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

const std::string& LayerTable::Name(int layer) const {
    static const std::string none;
    return layer >= 0 && layer < kCount ? names_[static_cast<std::size_t>(layer)] : none;
}

void LayerTable::Define(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) {
        names_[static_cast<std::size_t>(layer)] = std::move(name);
    }
}

std::uint32_t LayerTable::Mask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = Find(name);
        if (layer >= 0) {
            mask |= 1u << static_cast<unsigned>(layer);
        }
    }
    return mask;
}

}  // namespace engine
