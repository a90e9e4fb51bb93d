// The core's own 128-bit integer, which compilers without one build the
// shapes' wide arithmetic on, held to the compiler's own on the values at
// the ends of each word and on products of coordinates near the int
// range's ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "vcl/raster/Int128.h"

#if defined(__SIZEOF_INT128__)

namespace {

using raster::detail::Int128;
__extension__ typedef __int128 Native;

// The two words of each, compared as bits.
std::uint64_t High(Native v) {
    return static_cast<std::uint64_t>(static_cast<unsigned __int128>(v) >> 64);
}
std::uint64_t High(Int128 v) {
    return static_cast<std::uint64_t>(v >> 64);
}

::testing::AssertionResult Same(Int128 mine, Native theirs) {
    if (static_cast<std::uint64_t>(mine) == static_cast<std::uint64_t>(theirs) && High(mine) == High(theirs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "high words " << High(mine) << " and " << High(theirs) << ", low words "
                                         << static_cast<std::uint64_t>(mine) << " and "
                                         << static_cast<std::uint64_t>(theirs);
}

// Each pair's operands as both types: the ends of a 32- and a 64-bit word,
// and the wide values the shapes make of them (a product, its square's
// neighbourhood).
std::vector<Native> Operands() {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    std::vector<Native> values{0, 1, -1, 2, -2, 3, 7, -7, 255, 1 << 30, INT32_MAX, INT32_MIN, std::int64_t{1} << 32,
                               -(std::int64_t{1} << 32), kMax, kMin, kMax - 1, kMin + 1};
    values.push_back(Native{kMax} * kMax);
    values.push_back(Native{kMin} * kMax);
    values.push_back(Native{INT32_MAX} * INT32_MIN * 8);
    values.push_back(Native{kMax} * 3 + 5);
    std::mt19937_64 random(21);
    for (int i = 0; i < 40; ++i) {
        const auto a = static_cast<std::int64_t>(random()), b = static_cast<std::int64_t>(random() >> (i % 60));
        values.push_back(i % 2 ? Native{a} * b : Native{b});
    }
    return values;
}

Int128 Mine(Native v) {
    return (Int128(static_cast<std::int64_t>(High(v))) << 64) | Int128(static_cast<std::uint64_t>(v));
}

TEST(Int128Test, ArithmeticAndOrderMatchTheCompilersOwn) {
    const std::vector<Native> values = Operands();
    for (const Native a : values) {
        const Int128 ma = Mine(a);
        ASSERT_TRUE(Same(ma, a));
        EXPECT_TRUE(Same(-ma, -a));
        EXPECT_TRUE(Same(~ma, ~a));
        for (const int shift : {0, 1, 31, 63, 64, 65, 127}) {
            EXPECT_TRUE(Same(ma >> shift, a >> shift)) << "shift " << shift;
            EXPECT_TRUE(Same(ma << shift, static_cast<Native>(static_cast<unsigned __int128>(a) << shift)))
                << "shift " << shift;
        }
        for (const Native b : values) {
            const Int128 mb = Mine(b);
            // The built-in operators wrap in two's complement for the
            // products that do not fit; so does the product of words.
            const auto ua = static_cast<unsigned __int128>(a), ub = static_cast<unsigned __int128>(b);
            EXPECT_TRUE(Same(ma + mb, static_cast<Native>(ua + ub)));
            EXPECT_TRUE(Same(ma - mb, static_cast<Native>(ua - ub)));
            EXPECT_TRUE(Same(ma * mb, static_cast<Native>(ua * ub)));
            EXPECT_TRUE(Same(ma & mb, a & b));
            EXPECT_TRUE(Same(ma ^ mb, a ^ b));
            EXPECT_EQ(ma < mb, a < b);
            EXPECT_EQ(ma == mb, a == b);
            EXPECT_EQ(ma >= mb, a >= b);
            const Native lowest = Native{1} << 127;
            if (b != 0 && !(a == lowest && b == -1)) {
                EXPECT_TRUE(Same(ma / mb, a / b));
                EXPECT_TRUE(Same(ma % mb, a % b));
            }
        }
    }
}

TEST(Int128Test, ConversionsMatchTheCompilersOwn) {
    for (const Native a : Operands()) {
        const Int128 ma = Mine(a);
        EXPECT_EQ(static_cast<double>(ma), static_cast<double>(a));
        EXPECT_EQ(static_cast<std::int64_t>(ma), static_cast<std::int64_t>(a));
        EXPECT_EQ(static_cast<std::int32_t>(ma), static_cast<std::int32_t>(a));
    }
    for (const double d : {0.0, 0.5, -0.5, 1.75, -1.75, 1e18, -1e18, 3e19, -3e19, 1e30, -1e30, 1.5e38})
        EXPECT_TRUE(Same(Int128(d), static_cast<Native>(d))) << d;
}

// The rounding divisions the shapes use, on both types, for every sign.
TEST(Int128Test, FloorAndCeilingDivisionRoundAsTheirNamesSay) {
    struct Case {
        std::int64_t a, b, floor, ceil;
    };
    const Case cases[] = {
        {7, 2, 3, 4}, {-7, 2, -4, -3}, {7, -2, -4, -3}, {-7, -2, 3, 4}, {6, 3, 2, 2}, {-6, 3, -2, -2}, {0, 5, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<std::int64_t>(raster::detail::floor_div(c.a, c.b)), c.floor) << c.a << " / " << c.b;
        EXPECT_EQ(static_cast<std::int64_t>(raster::detail::ceil_div(c.a, c.b)), c.ceil) << c.a << " / " << c.b;
        const Int128 a = c.a, b = c.b;
        Int128 q = a / b;
        if (a % b != 0 && (a < 0) != (b < 0)) --q;
        EXPECT_EQ(static_cast<std::int64_t>(q), c.floor) << c.a << " / " << c.b;
    }
}

}  // namespace

#endif
