// Replaces the global operator new of this test program with one that
// records the largest request while a test watches.
#include "tests/picture/Allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> watching{false};
std::atomic<std::size_t> largest{0};

}  // namespace

void* operator new(std::size_t size) {
    if (watching.load(std::memory_order_relaxed)) {
        std::size_t seen = largest.load(std::memory_order_relaxed);
        while (size > seen && !largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
        }
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace picture_test {

std::size_t LargestAllocationDuring(const std::function<void()>& body) {
    largest = 0;
    watching = true;
    try {
        body();
    } catch (...) {
        watching = false;
        throw;
    }
    watching = false;
    return largest;
}

}  // namespace picture_test
