/*
 * Keeps two parallel tables indexed by layer id, one of names and one of ranks, a rank being the
 * layer's place from back to front. The constructors fill both and nothing here changes them
 * afterwards, so ids and ranks stay valid for the object's life.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

SortingLayers::SortingLayers() : names_{"Default"}, ranks_{0} {}

SortingLayers::SortingLayers(const std::vector<std::string>& backToFront) {
    std::vector<std::string> ordered = backToFront;
    if (std::find(ordered.begin(), ordered.end(), "Default") == ordered.end()) {
        ordered.insert(ordered.begin(), "Default");
    }
    names_.push_back("Default");
    for (const std::string& name : ordered) {
        // Two ids with one name would also share a rank, because the search below stops at the
        // first match, and List would leave a slot blank.
        if (std::count(ordered.begin(), ordered.end(), name) > 1) {
            throw std::invalid_argument("sorting layer \"" + name + "\" is named twice");
        }
        if (name != "Default") {
            names_.push_back(name);
        }
    }
    // For "Sky", "Default", "Effect" the ids are Default 0, Sky 1, Effect 2 and the ranks 1, 0, 2.
    ranks_.resize(names_.size());
    for (std::size_t id = 0; id < names_.size(); ++id) {
        ranks_[id] = static_cast<int>(std::find(ordered.begin(), ordered.end(), names_[id]) - ordered.begin());
    }
}

std::optional<LayerId> SortingLayers::Find(std::string_view name) const {
    for (std::size_t id = 0; id < names_.size(); ++id) {
        if (names_[id] == name) {
            return LayerId{static_cast<int>(id)};
        }
    }
    return std::nullopt;
}

int SortingLayers::Rank(LayerId id) const {
    if (id.value < 0 || id.value >= Count()) {
        return ranks_[0];
    }
    return ranks_[static_cast<std::size_t>(id.value)];
}

const std::string& SortingLayers::Name(LayerId id) const {
    if (id.value < 0 || id.value >= Count()) {
        return names_[0];
    }
    return names_[static_cast<std::size_t>(id.value)];
}

std::string SortingLayers::List() const {
    std::vector<std::string> ordered(names_.size());
    for (std::size_t id = 0; id < names_.size(); ++id) {
        // Ranks run from 0 to Count() - 1 without repeats, so every slot is filled once.
        ordered[static_cast<std::size_t>(ranks_[id])] = names_[id];
    }
    std::string text;
    for (const std::string& name : ordered) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

}  // namespace engine
