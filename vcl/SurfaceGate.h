#pragma once
// Lets one other thread read window surfaces while the GUI thread writes
// none, as when a long handler computes between drawing calls, without
// any lock on the drawing path. The GUI thread marks each stretch in
// which it may write a surface with plain stores and a compiler barrier;
// the reading thread, which comes rarely, makes the ordering hold for
// both sides with a process-wide memory barrier of the operating system.
#include <atomic>

namespace vcl::surface_gate {

struct State {
    std::atomic<int> writing{0};
    std::atomic<bool> reading{false};
};

inline State state;

// GUI thread only: set while a reader may read, from before it is given
// anything to read until nothing is left to it. Unarmed, writes need no
// stretches at all.
inline bool armed = false;

// Out of line: waits while the reading thread reads.
void WaitForReader();

// GUI thread only. Opens a write stretch where a reader may read; returns
// whether it did, and then EndWrite closes it. Stretches nest.
inline bool BeginWrite() {
    if (!armed) return false;
    state.writing.store(state.writing.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (state.reading.load(std::memory_order_acquire)) [[unlikely]]
        WaitForReader();
    return true;
}

inline void EndWrite() {
    state.writing.store(state.writing.load(std::memory_order_relaxed) - 1, std::memory_order_release);
}

class WriteScope {
public:
    WriteScope() : open_(BeginWrite()) {}
    ~WriteScope() {
        if (open_) EndWrite();
    }
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;

private:
    bool open_;
};

// For the reading thread. Whether the operating system offers the barrier
// the gate needs; without it no thread may read.
bool ReadingPossible();
// True when the GUI thread writes no surface now and writes none until
// EndRead; false (and nothing to end) when it is writing.
bool TryBeginRead();
void EndRead();

}  // namespace vcl::surface_gate
