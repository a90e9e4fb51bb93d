#pragma once
// Lets one other thread read window surfaces while the GUI thread writes
// none, as when a long handler computes between drawing calls, without
// any lock on the drawing path. Each side announces itself with a
// sequentially consistent store and then looks at the other's flag, so at
// least one of them sees the other and steps back.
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
    const int outer = state.writing.load(std::memory_order_relaxed);
    state.writing.store(outer + 1, std::memory_order_seq_cst);
    // Inside an outer stretch the reader has already stepped back.
    if (outer == 0 && state.reading.load(std::memory_order_seq_cst)) [[unlikely]]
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

// For the reading thread. True when the GUI thread writes no surface now and writes none until
// EndRead; false (and nothing to end) when it is writing.
bool TryBeginRead();
void EndRead();

}  // namespace vcl::surface_gate
