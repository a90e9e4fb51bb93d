#include "vcl/SurfaceGate.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace vcl::surface_gate {

namespace {

// The depth of the GUI thread's open stretches, and whether the reader
// reads.
std::atomic<int> writing{0};
std::atomic<bool> reading{false};

// The reader came first: step back until it is done, then announce the
// stretch again.
void WaitForReader() {
    while (reading.load(std::memory_order_seq_cst)) {
        writing.store(0, std::memory_order_release);
        while (reading.load(std::memory_order_acquire)) std::this_thread::yield();
        writing.store(1, std::memory_order_seq_cst);
    }
}

}  // namespace

bool detail::armed = false;

void Arm() {
    detail::armed = true;
}

void Disarm() {
    detail::armed = false;
}

bool Armed() {
    return detail::armed;
}

bool detail::BeginArmedWrite() {
    const int outer = writing.load(std::memory_order_relaxed);
    writing.store(outer + 1, std::memory_order_seq_cst);
    // Inside an outer stretch the reader has already stepped back.
    if (outer == 0 && reading.load(std::memory_order_seq_cst)) [[unlikely]]
        WaitForReader();
    return true;
}

void EndWrite() {
    writing.store(writing.load(std::memory_order_relaxed) - 1, std::memory_order_release);
}

bool Writing() {
    return writing.load(std::memory_order_relaxed) != 0;
}

bool TryBeginRead() {
    reading.store(true, std::memory_order_seq_cst);
    // A drawing call's stretch ends within microseconds, and the next one
    // waits for this read: a GUI thread drawing without pause does not
    // shut the reader out. A longer stretch (a paint) it leaves alone.
    const auto patience = std::chrono::steady_clock::now() + std::chrono::microseconds(100);
    while (writing.load(std::memory_order_seq_cst) != 0) {
        if (std::chrono::steady_clock::now() > patience) {
            reading.store(false, std::memory_order_release);
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

void EndRead() {
    reading.store(false, std::memory_order_release);
}

}  // namespace vcl::surface_gate
