/*
 * Keeps layer names in fixed slots and, for each slot, a mask of the slots it meets. Define takes
 * the first free slot, so indices follow the order of definition; an empty name marks a free slot
 * and is therefore refused as a layer name. SetMeet writes both rows of a pair to keep the table
 * symmetric.
 */
#include "engine/scene/layers.h"

#include "engine/log.h"

namespace engine {

LayerTable::LayerTable() {
    // This covers unnamed slots too, so a layer defined later meets the others without further
    // setup.
    meets_.fill(kAllLayers);
    names_[0] = "Default";
}

int LayerTable::Define(std::string_view name) {
    if (const int existing = Find(name); existing >= 0) {
        return existing;
    }
    if (name.empty()) {
        log::Error("a physics layer needs a name");
        return -1;
    }
    for (int i = 0; i < kMaxLayers; ++i) {
        if (names_[static_cast<std::size_t>(i)].empty()) {
            names_[static_cast<std::size_t>(i)] = name;
            version_++;
            return i;
        }
    }
    log::Error("physics layer \"{}\" cannot be added: all {} layers are taken", name, kMaxLayers);
    return -1;
}

int LayerTable::Find(std::string_view name) const {
    for (int i = 0; i < kMaxLayers; ++i) {
        // An empty name would otherwise match the first free slot.
        if (!name.empty() && names_[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

const std::string& LayerTable::Name(int index) const {
    // The method returns a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    return IsValid(index) ? names_[static_cast<std::size_t>(index)] : none;
}

LayerMask LayerTable::Mask(std::initializer_list<std::string_view> names) const {
    LayerMask mask = 0;
    for (std::string_view name : names) {
        const int index = Find(name);
        if (index < 0) {
            log::Error("unknown physics layer \"{}\"", name);
            continue;
        }
        mask |= Bit(index);
    }
    return mask;
}

bool LayerTable::Meet(int a, int b) const {
    return IsValid(a) && IsValid(b) && (meets_[static_cast<std::size_t>(a)] & Bit(b)) != 0;
}

void LayerTable::SetMeet(int a, int b, bool meet) {
    if (!IsValid(a) || !IsValid(b)) {
        log::Error("physics layers {} and {}: an index must be 0 to {}", a, b, kMaxLayers - 1);
        return;
    }
    auto& rowA = meets_[static_cast<std::size_t>(a)];
    auto& rowB = meets_[static_cast<std::size_t>(b)];
    // Parting layers 1 and 3 clears bit 3 in row 1 and bit 1 in row 3. When a equals b both
    // references are the same row, and the second write repeats the first.
    rowA = meet ? (rowA | Bit(b)) : (rowA & ~Bit(b));
    rowB = meet ? (rowB | Bit(a)) : (rowB & ~Bit(a));
    version_++;
}

}  // namespace engine
