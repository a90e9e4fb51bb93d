#pragma once
// Lets one other thread read window surfaces while the GUI thread writes
// none, as when a long handler computes between drawing calls, without
// any lock on the drawing path. The GUI thread marks each stretch in which
// it may write a surface; the reading thread reads between stretches.
// Each side announces itself with a sequentially consistent store and then
// looks at the other's flag, so at least one of them sees the other and
// steps back. The state lives in SurfaceGate.cpp, reached only through
// these calls.
namespace vcl::surface_gate {

// GUI thread only. Armed from before a reader is given anything to read
// until nothing is left to it; unarmed, writes open no stretches at all.
void Arm();
void Disarm();
bool Armed();

namespace detail {
// Armed() itself, read inline on every drawing call; only Arm and Disarm
// (in SurfaceGate.cpp, with the rest of the state) change it.
extern bool armed;
bool BeginArmedWrite();
}  // namespace detail

// GUI thread only. Opens a write stretch where a reader may read, waiting
// while a read is under way; returns whether it did, and then EndWrite
// closes it. Stretches nest.
inline bool BeginWrite() {
    return detail::armed && detail::BeginArmedWrite();
}
void EndWrite();
// Whether a write stretch is open.
bool Writing();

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

// For the reading thread. True when the GUI thread writes no surface now
// and writes none until EndRead; false (and nothing to end) when it goes
// on writing.
bool TryBeginRead();
void EndRead();

}  // namespace vcl::surface_gate
