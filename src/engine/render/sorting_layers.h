#pragma once
// The named sorting layers, back to front. Everything drawn sorts by layer first, then by its order in the
// layer, then lower on the screen in front.
//
// A layer is kept by its id, which never changes while the application runs; "Default" always has id 0,
// wherever it stands in the drawing order, so a renderer made by code starts on it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A sorting layer as components keep it; templates name it ("sortingLayer": "Effect").
struct LayerId {
    int value = 0;
    friend bool operator==(LayerId, LayerId) = default;
};

class SortingLayers {
public:
    /// Just "Default".
    SortingLayers();
    /// The layers back to front; "Default" is added at the front if missing. Duplicate names are refused
    /// (std::invalid_argument).
    explicit SortingLayers(const std::vector<std::string>& backToFront);

    /// The id of a layer, or nullopt for an unknown name.
    std::optional<LayerId> Find(std::string_view name) const;
    /// Where a layer draws: a larger rank is drawn later, in front. An unknown id draws as "Default".
    int Rank(LayerId id) const;
    const std::string& Name(LayerId id) const;
    int Count() const { return static_cast<int>(names_.size()); }
    /// The names back to front, for messages.
    std::string List() const;

private:
    std::vector<std::string> names_;  // By id.
    std::vector<int> ranks_;          // By id.
};

}  // namespace engine
