// Replaces the global operator new of this test program with one that
// records the largest request while a test watches; reads the resident
// memory from the system's account of the process.
#include "tests/picture/Allocations.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>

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

namespace {

// A line of /proc/self/status, in bytes.
std::size_t StatusBytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == key + ":") {
            std::size_t kb = 0;
            status >> kb;
            return kb * 1024;
        }
    ADD_FAILURE() << "no " << key << " in /proc/self/status";
    return 0;
}

}  // namespace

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

std::size_t PeakMemoryGrowthDuring(const std::function<void()>& body) {
    // Writing 5 there sets the peak the system keeps back to the present.
    std::ofstream("/proc/self/clear_refs") << "5";
    const std::size_t before = StatusBytes("VmRSS");
    if (StatusBytes("VmHWM") > before + (std::size_t{1} << 20))
        ADD_FAILURE() << "the peak of resident memory could not be set back";
    body();
    const std::size_t peak = StatusBytes("VmHWM");
    return peak > before ? peak - before : 0;
}

}  // namespace picture_test
