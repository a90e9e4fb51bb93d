// The component's extended arithmetic: each operation rounded once to a
// 64-bit mantissa as the x87 unit rounds, and sines and cosines correctly
// rounded, the same bits whether long double is the x87 format or not.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "turtle/Extended.h"
#include "turtle/TurtleModule.h"

namespace turtle_module {

// Checks the extended arithmetic at three levels: single sums and products against hand-worked
// mantissas, stores to double, and sines and cosines against tabulated bits. The typed suite runs
// the same cases on SoftExtended and Extended, so both must give identical results. Where long
// double has the x87 format, a random comparison also sets SoftExtended against the hardware.
// Results are compared as sign, mantissa and exponent, because a conversion to double would hide
// the low 11 bits; this printer shows those parts when a comparison fails, and goes back to
// decimal for the exponent.
void PrintTo(const ExtendedParts& p, std::ostream* os) {
    *os << (p.negative ? "-" : "+") << std::hex << "0x" << p.mantissa << std::dec << "p" << p.exponent;
}

}  // namespace turtle_module

namespace turtle_test {
namespace {

using turtle_module::Extended;
using turtle_module::ExtendedParts;
using turtle_module::SoftExtended;

template <typename T>
ExtendedParts PartsOf(T v) {
    return v.Parts();
}

// The mantissa of every power of two, with only the top bit set. A value is mantissa times
// 2^(exponent - 63), so this mantissa with exponent 0 is 1.0 and with exponent -63 is 2^-63, the
// last place of 1.0.
constexpr std::uint64_t kOneMantissa = std::uint64_t{1} << 63;

// Holds no state; it exists so that each typed test is built once for each type in the list below.
template <typename T>
class ExtendedArithmetic : public ::testing::Test {};
using Types = ::testing::Types<SoftExtended, Extended>;
TYPED_TEST_SUITE(ExtendedArithmetic, Types);

// Each result is rounded once to 64 bits, halves to the even mantissa.
TYPED_TEST(ExtendedArithmetic, SumsAndProductsRoundOnceToSixtyFourBits) {
    using T = TypeParam;
    // The last place of 1.0 is 2^-63, so adding 2^-64 is an exact tie. From the even mantissa 2^63
    // it falls back to 1.0; from the odd 2^63 + 1 it goes up to 2^63 + 2. Just below 1.0 the
    // spacing halves, which is why 1 - 2^-64 is exact, with all 64 bits set and exponent -1.
    const struct {
        const char* what;
        T value;
        ExtendedParts parts;
    } cases[] = {
        {"a half of the last place, to even", T(1.0) + T(0x1p-64), {false, kOneMantissa, 0}},
        {"a half of the last place, to even upwards", (T(1.0) + T(0x1p-63)) + T(0x1p-64),
         {false, kOneMantissa + 2, 0}},
        {"just above a half", T(1.0) + T(0x1.8p-64), {false, kOneMantissa + 1, 0}},
        {"a sum exact only in the extended format", T(1.0) + T(0x1p-63), {false, kOneMantissa + 1, 0}},
        {"the last place back out", (T(1.0) + T(0x1p-63)) - T(1.0), {false, kOneMantissa, -63}},
        {"a difference just below a power of two", T(1.0) - T(0x1p-100), {false, kOneMantissa, 0}},
        {"a difference of far apart values", T(1.0) - T(0x1p-64), {false, ~std::uint64_t{0}, -1}},
        {"a carry into the next power of two", T(2.0 - 0x1p-52) + T(0x1p-52), {false, kOneMantissa, 1}},
        {"a product of doubles", T(0.1) * T(0.1), {false, 0xA3D70A3D70A3DC29, -7}},
        {"a product of negatives", T(-3.0) * T(-0.1), {false, 0x9999999999999C00, -2}},
        {"a tiny product beyond the range of a double", T(0x1p-1000) * T(0x1p-1000), {false, kOneMantissa, -2000}},
        {"a huge product beyond the range of a double", T(DBL_MAX) * T(DBL_MAX),
         {false, 0xFFFFFFFFFFFFF000, 2047}},
    };
    for (const auto& c : cases) EXPECT_EQ(PartsOf(c.value), c.parts) << c.what;
}

// A store to a double rounds once more, halves to even, underflows
// gradually and overflows to infinity.
TYPED_TEST(ExtendedArithmetic, StoresRoundToTheNearestDouble) {
    using T = TypeParam;
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // FitsDouble is about range, not exactness: a value rounded to zero still fits, but DBL_MAX +
    // 2^969 does not, although it is stored as DBL_MAX. Adding 2^970 reaches the midpoint to the
    // next power of two, and the tie goes to infinity. For a gradual underflow, 0x1.7p-1072 is
    // 5.75 times the smallest subnormal 2^-1074 and is stored as 6 times it, 0x1.8p-1072.
    const struct {
        const char* what;
        T value;
        double stored;
        bool fits;
    } cases[] = {
        {"a half of a double's last place, to even", T(1.0) + T(0x1p-53), 1.0, true},
        {"just above that half", T(1.0) + T(0x1p-53) + T(0x1p-63), 1.0 + 0x1p-52, true},
        {"a half to the odd neighbour's even one", T(1.0 + 0x1p-52) + T(0x1p-53), 1.0 + 0x1p-51, true},
        {"the smallest subnormal", T(0x1p-1000) * T(0x1p-74), 0x1p-1074, true},
        {"three quarters of it", T(0x1p-1000) * T(0x1.8p-75), 0x1p-1074, true},
        {"half of it, to zero", T(0x1p-1000) * T(0x1p-75), 0.0, true},
        {"a negative subnormal rounded", -(T(0x1p-1000) * T(0x1.7p-72)), -0x1.8p-1072, true},
        {"beyond the largest double, within its rounding", T(DBL_MAX) + T(0x1p969), DBL_MAX, false},
        {"beyond the largest double's rounding", T(DBL_MAX) + T(0x1p970), kInf, false},
        {"the largest double", T(DBL_MAX), DBL_MAX, true},
        {"infinity", T(-kInf), -kInf, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToDouble(), c.stored) << c.what;
        EXPECT_EQ(c.value.FitsDouble(), c.fits) << c.what;
    }
    // The table compares with ==, which takes -0.0 and 0.0 as equal, so the signs of zeros need
    // their own checks. An exact cancellation gives a positive zero.
    EXPECT_TRUE(std::signbit((T(-0.0) * T(5.0)).ToDouble()));
    EXPECT_FALSE(std::signbit((T(3.0) - T(3.0)).ToDouble()));
    EXPECT_TRUE((T(kInf) - T(kInf)).IsNaN());
    EXPECT_TRUE((T(kInf) * T(0.0)).IsNaN());
    // NaN is unordered, so both comparisons must be false; writing one as the negation of the
    // other would break this.
    EXPECT_FALSE(T(std::nan("")) >= T(0.0));
    EXPECT_FALSE(T(std::nan("")) <= T(0.0));
    EXPECT_TRUE(T(-2.0) <= T(-1.0) && !(T(-2.0) >= T(-1.0)) && T(-0.0) >= T(0.0));
}

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
// Where the x87 unit is at hand, SoftExtended gives its bits for doubles
// of every size and sign, and the sums and products of them.
TEST(SoftExtendedAgainstTheUnit, GivesTheUnitsBits) {
    // The fixed seed repeats the same operands on every run, so a failure can be reproduced.
    std::mt19937_64 random(21);
    // Mixes three kinds of operand: raw bit patterns, which include infinities, NaNs and
    // subnormals; moderate values, whose exponents lie close enough for sums to overlap and
    // cancel; and 53-bit integers scaled by 2^-1150 to 2^1049, which reach past both ends of the
    // double range.
    auto draw = [&random]() {
        switch (random() % 3) {
        case 0: {
            const std::uint64_t bits = random();
            double v = 0;
            std::memcpy(&v, &bits, sizeof v);
            return v;
        }
        case 1:
            return std::uniform_real_distribution<double>(-1000, 1000)(random);
        default:
            return std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 2200) - 1150);
        }
    };
    auto same = [](long double unit, SoftExtended soft) {
        // Any NaN matches any other, since sign and payload are not compared.
        if (std::isnan(unit)) return soft.IsNaN();
        const double stored = static_cast<double>(unit), softStored = soft.ToDouble();
        const ExtendedParts parts = soft.Parts();
        const long double value = std::ldexp(static_cast<long double>(parts.mantissa), parts.exponent - 63);
        // The bytes of the stored doubles are compared so that the sign of a zero counts. The full
        // 64-bit value is then rebuilt from the parts and compared too, except for infinities,
        // where the stored double already settles it.
        return std::memcmp(&stored, &softStored, sizeof stored) == 0 && (std::isinf(unit) || unit == (parts.negative ? -value : value)) &&
               (std::fabs(unit) <= static_cast<long double>(DBL_MAX)) == soft.FitsDouble();
    };
    int wrong = 0;
    // Stops after five failures so that a systematic error does not flood the log.
    for (int i = 0; i < 200000 && wrong < 5; ++i) {
        const double a = draw(), b = draw(), c = draw();
        const long double la = a, lb = b, lc = c;
        const SoftExtended sa = a, sb = b, sc = c;
        // The intermediate products stay in extended format on both sides, so a result rounded to
        // double too early shows up here.
        const bool ok = same(la + lb * lc, sa + sb * sc) && same(la - lb, sa - sb) && same((la * lb) * lc, (sa * sb) * sc);
        if (!ok) ADD_FAILURE() << std::hexfloat << a << " " << b << " " << c;
        wrong += ok ? 0 : 1;
    }
}
#endif

// One angle, as an exact double, with the expected 64-bit sine and cosine of that double, not of
// the ideal angle it approximates.
struct TrigCase {
    double radians;
    ExtendedParts sine;
    ExtendedParts cosine;
};

class SineCosineTest : public ::testing::TestWithParam<TrigCase> {};

// Correctly rounded, as the quadruple-precision library rounds them to 64
// bits; the x87 library's own functions miss in the last bit at some of
// these (at -179.95 degrees and beside -113.6 and -98.5).
TEST_P(SineCosineTest, AreCorrectlyRoundedToSixtyFourBits) {
    const TrigCase c = GetParam();
    const turtle_module::SineCosine trig = turtle_module::SinCos(c.radians);
    EXPECT_EQ(PartsOf(trig.sine), c.sine);
    EXPECT_EQ(PartsOf(trig.cosine), c.cosine);
    // The same angle goes through the function that yields bare parts, so its bits are checked
    // whatever type Extended is.
    ExtendedParts sine, cosine;
    turtle_module::SineCosineParts(c.radians, sine, cosine);
    EXPECT_EQ(PartsOf(SoftExtended::FromParts(sine)), c.sine);
    EXPECT_EQ(PartsOf(SoftExtended::FromParts(cosine)), c.cosine);
}

// The double nearest pi falls short of it by about 1.2e-16, so its sine is that small remainder,
// not zero; the cosine at half the angle has the same mantissa and an exponent one lower. The huge
// angles need a reduction that keeps many bits of pi: at 0x1.6ac5b262ca1ffp+849 the cosine is only
// about 2^-61. At 2^-33 the cubic term of the sine is below half a last place, so the angle itself
// comes back.
INSTANTIATE_TEST_SUITE_P(
    Angles, SineCosineTest,
    ::testing::Values(
        TrigCase{0x1.0c152382d7366p-1, {false, 0x8000000000000358, -1}, {false, 0xDDB3D742C26551AF, -1}},
        TrigCase{0x1.921fb54442d18p-1, {false, 0xB504F333F9DE62F5, -1}, {false, 0xB504F333F9DE6614, -1}},
        TrigCase{-0x1.92031cd33f1a2p+1, {true, 0xE4C386369831FB09, -11}, {true, 0xFFFFF99C99086065, -1}},
        TrigCase{-0x1.fb91d601f70abp+0, {true, 0xEA96BF72BE3C9238, -1}, {true, 0xCCFA8C63A25B40AC, -2}},
        TrigCase{-0x1.b81a2b5d325fap+0, {true, 0xFD3024C45D58E004, -1}, {true, 0x975B59AB5EEBBDD4, -3}},
        TrigCase{0x1.921fb54442d18p+1, {false, 0x8D313198A2E03707, -53}, {true, kOneMantissa, 0}},
        TrigCase{0x1.921fb54442d18p+0, {false, kOneMantissa, 0}, {false, 0x8D313198A2E03707, -54}},
        TrigCase{0x1.6ac5b262ca1ffp+849, {false, kOneMantissa, 0}, {true, 0x8A5739735D1177A3, -61}},
        TrigCase{0x1.7e43c8800759cp+996, {true, 0xD160B580871C2B72, -1}, {true, 0x934C81156E260612, -1}},
        TrigCase{0x1.fffffffffffffp+1023, {false, 0xA297E4C59A74B5B1, -8}, {true, 0xFFFF31767D5BA9E0, -1}},
        TrigCase{0x1p-33, {false, kOneMantissa, -33}, {false, kOneMantissa, 0}},
        TrigCase{-0x1p-40, {true, kOneMantissa, -40}, {false, kOneMantissa, 0}},
        TrigCase{-0x1p+1, {true, 0xE8C7B7568DA22EFD, -1}, {true, 0xD51132BA9B902522, -2}},
        TrigCase{0x1.e848p+19, {true, 0xB332592B46C33A4D, -2}, {false, 0xEFCEFCC836996357, -1}}));

// Over a full turn and beyond, the sine and cosine agree with the double
// library's to a double's last place.
TEST(SineCosine, AgreeWithTheDoubleLibrary) {
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> angle(-10, 10);
    for (int i = 0; i < 2000; ++i) {
        const double a = angle(random);
        const turtle_module::SineCosine trig = turtle_module::SinCos(a);
        // The bound is absolute, the spacing of doubles just above 1, so results near zero are
        // checked less tightly relative to their size. The first miss ends the test.
        ASSERT_NEAR(trig.sine.ToDouble(), std::sin(a), 0x1p-52) << a;
        ASSERT_NEAR(trig.cosine.ToDouble(), std::cos(a), 0x1p-52) << a;
    }
}

// Compared exactly, since one bit in the angle would change the low bits of its sine. These four
// results are also angles in the SineCosineTest table, which ties that table to whole degrees and
// to -179.95.
TEST(Radians, ADegreeIsPiInSixtyFourBitsOver180) {
    EXPECT_EQ(turtle_module::Radians(180), 0x1.921fb54442d18p+1);
    EXPECT_EQ(turtle_module::Radians(90), 0x1.921fb54442d18p+0);
    EXPECT_EQ(turtle_module::Radians(30), 0x1.0c152382d7366p-1);
    EXPECT_EQ(turtle_module::Radians(-179.95), -0x1.92031cd33f1a2p+1);
}

}  // namespace
}  // namespace turtle_test
