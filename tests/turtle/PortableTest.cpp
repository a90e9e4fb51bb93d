// A walk that leaves every heading and length to chance draws the same
// pixels and ends at the same position bit for bit on every processor:
// its digests are those of the x87 build. The headings come from whole
// random numbers, so that no library's distributions enter.
#include <bit>
#include <cstdint>
#include <random>

#include "tests/turtle/Support.h"

namespace turtle_test {
namespace {

// 64-bit FNV-1a.
class Digest {
public:
    void Add(std::uint64_t word) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (word >> (8 * i)) & 0xFF;
            hash_ *= 0x100000001B3u;
        }
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325u;
};

std::uint64_t PixelsDigest(const raster::Surface& surface) {
    Digest digest;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x) digest.Add(surface.scanline(y)[x]);
    return digest.Value();
}

TEST_F(TurtleWindow, ARandomWalkDrawsTheSamePixelsOnEveryProcessor) {
    std::mt19937_64 random(2027);
    Digest positions;
    for (int move = 0; move < 3000; ++move) {
        const std::uint64_t r = random();
        turtle->Pen()->SetWidth(1 + static_cast<int>(r % 5));
        turtle->TurnRight(static_cast<double>((r >> 8) % 36000) / 97.0 - 180);
        turtle->Forward(static_cast<double>((r >> 24) % 6000) / 100.0);
        const TTurtleRec& t = turtle->Turtles(0);
        positions.Add(std::bit_cast<std::uint64_t>(t.x));
        positions.Add(std::bit_cast<std::uint64_t>(t.y));
        positions.Add(std::bit_cast<std::uint64_t>(t.heading));
    }
    ASSERT_GT(CountNot(Picture(), kWhite), 20000);
    EXPECT_EQ(positions.Value(), 0xF372B63FB24C2304u);
    EXPECT_EQ(PixelsDigest(Picture()), 0xA740054F8C2EBC7Cu);
    EXPECT_EQ(PixelsDigest(Window()), 0x58AD00D449C9FCDCu);
}

}  // namespace
}  // namespace turtle_test
