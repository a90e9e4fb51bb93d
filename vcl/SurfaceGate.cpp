#include "vcl/SurfaceGate.h"

#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>

namespace vcl::surface_gate {

namespace {

long Membarrier(int command) {
    return syscall(__NR_membarrier, command, 0, 0);
}

}  // namespace

void WaitForReader() {
    // Inside an outer stretch the reader has seen the GUI thread writing
    // and does not read.
    if (state.writing.load(std::memory_order_relaxed) > 1) return;
    while (state.reading.load(std::memory_order_relaxed)) {
        state.writing.store(0, std::memory_order_release);
        while (state.reading.load(std::memory_order_acquire)) std::this_thread::yield();
        state.writing.store(1, std::memory_order_relaxed);
        std::atomic_signal_fence(std::memory_order_seq_cst);
    }
}

bool ReadingPossible() {
    static const bool possible = [] {
        const long commands = Membarrier(MEMBARRIER_CMD_QUERY);
        return commands > 0 && (commands & MEMBARRIER_CMD_PRIVATE_EXPEDITED) &&
               Membarrier(MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED) == 0;
    }();
    return possible;
}

bool TryBeginRead() {
    state.reading.store(true, std::memory_order_relaxed);
    // Every thread of the process passes a full barrier: the GUI thread
    // either sees `reading` before its next write, or its `writing` is
    // seen here.
    if (Membarrier(MEMBARRIER_CMD_PRIVATE_EXPEDITED) != 0 || state.writing.load(std::memory_order_acquire) != 0) {
        state.reading.store(false, std::memory_order_release);
        return false;
    }
    return true;
}

void EndRead() {
    state.reading.store(false, std::memory_order_release);
}

}  // namespace vcl::surface_gate
