#include "vcl/SurfaceGate.h"

#include <chrono>
#include <thread>

namespace vcl::surface_gate {

void WaitForReader() {
    // The reader came first: step back until it is done, then announce
    // the stretch again.
    while (state.reading.load(std::memory_order_seq_cst)) {
        state.writing.store(0, std::memory_order_release);
        while (state.reading.load(std::memory_order_acquire)) std::this_thread::yield();
        state.writing.store(1, std::memory_order_seq_cst);
    }
}

bool TryBeginRead() {
    state.reading.store(true, std::memory_order_seq_cst);
    // A drawing call's stretch ends within microseconds, and the next one
    // waits for this read: a GUI thread drawing without pause does not
    // shut the reader out. A longer stretch (a paint) it leaves alone.
    const auto patience = std::chrono::steady_clock::now() + std::chrono::microseconds(100);
    while (state.writing.load(std::memory_order_seq_cst) != 0) {
        if (std::chrono::steady_clock::now() > patience) {
            state.reading.store(false, std::memory_order_release);
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

void EndRead() {
    state.reading.store(false, std::memory_order_release);
}

}  // namespace vcl::surface_gate
