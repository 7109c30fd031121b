#pragma once
// Counts every heap allocation of the test program, for the tests that prove a steady frame allocates
// nothing. The sanitizers bring their own operator new, which must not be replaced: there nothing is
// counted and those tests skip themselves.

namespace fury_test {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCountsAllocations = false;
#else
constexpr bool kCountsAllocations = true;
#endif

long Allocations();

}  // namespace fury_test
