#include "allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
}

namespace fury_test {
long Allocations() {
    return allocations.load(std::memory_order_relaxed);
}
}  // namespace fury_test

#if !defined(__SANITIZE_ADDRESS__)
// The library's other forms (arrays, nothrow, sized delete) are written in terms of these.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#endif
