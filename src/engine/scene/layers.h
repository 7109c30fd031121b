#pragma once
// Named object layers (up to 32): physics pairs them, queries mask them, templates name them.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class LayerTable {
public:
    static constexpr int kCount = 32;
    LayerTable();
    /// The layer number of a name, or -1.
    int Find(std::string_view name) const;
    const std::string& Name(int layer) const;
    void Define(int layer, std::string name);
    /// A mask of the named layers; unknown names add nothing.
    std::uint32_t Mask(std::initializer_list<std::string_view> names) const;

private:
    std::array<std::string, kCount> names_;
};

}  // namespace engine
