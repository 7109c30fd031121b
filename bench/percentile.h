#pragma once
// The one way the benchmark's figures read a spread of frame times.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench {

/// The value `share` of the way up the sorted values (0.5 the median, 0.99 the 99th percentile), to the nearest
/// one; the values must not be empty.
inline double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5)];
}

}  // namespace bench
