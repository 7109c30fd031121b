#pragma once
// The equipment page with a large bag, in the real game: how long it takes to build and how its frames hold
// up while the bag is dragged from end to end.

#include <filesystem>

namespace bench {

/// Prints "bag_open_ms", "bag_reopen_ms", "bag_scroll_worst_ms" and "bag_scroll_p99_ms"; false when the game
/// could not be brought to its lobby, with the reason printed.
bool MeasureBag(const std::filesystem::path& data);

}  // namespace bench
