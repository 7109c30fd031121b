#pragma once
// Counts heap allocations of the whole program, to prove that a steady frame allocates nothing.

#include <cstdint>

namespace bench {
std::uint64_t Allocations();
}
