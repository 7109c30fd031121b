#pragma once
// Named collision layers and the table of which layers meet.
//
// An object's layer is an index into this table (0 is "Default"). Colliders of two layers touch, trigger
// and block each other only when the table says the layers meet; queries and rays pick layers by mask.
// Every layer meets every other until told otherwise.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// One bit for each layer index; kAllLayers selects them all.
using LayerMask = std::uint32_t;
constexpr LayerMask kAllLayers = ~LayerMask{0};

class LayerTable {
public:
    static constexpr int kMaxLayers = 32;

    LayerTable();

    /// The index of a named layer, adding it when it is new; -1 (and an error in the log) once all 32 are taken.
    int Define(std::string_view name);
    /// The index of a named layer, or -1.
    int Find(std::string_view name) const;
    /// The name of a layer, empty for an unused index.
    const std::string& Name(int index) const;
    /// The mask of the named layers; an unknown name is left out and written to the log.
    LayerMask Mask(std::initializer_list<std::string_view> names) const;
    static LayerMask Bit(int index) { return IsValid(index) ? LayerMask{1} << index : 0; }
    static bool IsValid(int index) { return index >= 0 && index < kMaxLayers; }

    bool Meet(int a, int b) const;
    void SetMeet(int a, int b, bool meet);
    /// The layers that `index` meets.
    LayerMask MetBy(int index) const { return IsValid(index) ? meets_[static_cast<std::size_t>(index)] : 0; }

    /// Changes whenever the table does, so that contacts already found are checked again.
    std::uint32_t Version() const { return version_; }

private:
    std::array<std::string, kMaxLayers> names_;
    std::array<LayerMask, kMaxLayers> meets_;
    std::uint32_t version_ = 1;
};

}  // namespace engine
