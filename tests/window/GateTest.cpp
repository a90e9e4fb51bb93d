// The surface gate between the GUI thread and a thread that reads window
// surfaces: the reader never sees a write half done, and unarmed writes
// open no stretches.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>

#include "vcl/SurfaceGate.h"

namespace window_test {
namespace {

namespace gate = vcl::surface_gate;

TEST(SurfaceGate, UnarmedWritesOpenNoStretch) {
    ASSERT_FALSE(gate::Armed());
    {
        const gate::WriteScope writing;
        EXPECT_FALSE(gate::Writing());
    }
    EXPECT_FALSE(gate::BeginWrite());
    EXPECT_FALSE(gate::Writing());
}

TEST(SurfaceGate, AReaderNeverSeesAWriteHalfDone) {
    gate::Arm();
    // Each write stretch fills the whole buffer with one value, in nested
    // stretches now and then; between stretches it holds one value.
    std::array<int, 4096> pixels{};
    std::atomic<bool> done{false};
    std::atomic<int> reads{0}, torn{0};
    std::thread reader([&] {
        while (!done.load(std::memory_order_relaxed)) {
            // A reader comes now and then, as the presenting thread does;
            // one that came back at once would keep the writer waiting.
            std::this_thread::sleep_for(std::chrono::microseconds(20));
            if (!gate::TryBeginRead()) continue;
            ++reads;
            for (int v : pixels)
                if (v != pixels[0]) {
                    ++torn;
                    break;
                }
            gate::EndRead();
        }
    });
    // Enough writes and reads to meet often, or a reader shut out for ten
    // seconds, which fails below.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int i = 1; (i <= 20000 || reads.load() < 1000) && std::chrono::steady_clock::now() < give_up; ++i) {
        const gate::WriteScope outer;
        for (int k = 0; k < 2048; ++k) pixels[static_cast<std::size_t>(k)] = i;
        if (i % 7 == 0) {
            const gate::WriteScope inner;
            for (int k = 2048; k < 4096; ++k) pixels[static_cast<std::size_t>(k)] = i;
        } else {
            for (int k = 2048; k < 4096; ++k) pixels[static_cast<std::size_t>(k)] = i;
        }
    }
    done = true;
    reader.join();
    gate::Disarm();
    EXPECT_GE(reads.load(), 1000) << "the reader was shut out";
    EXPECT_EQ(torn.load(), 0) << "of " << reads.load() << " reads";
    EXPECT_FALSE(gate::Writing());
    EXPECT_TRUE(gate::TryBeginRead()) << "the gate stays shut";
    gate::EndRead();
}

}  // namespace
}  // namespace window_test
