// The sine and cosine of a double, correctly rounded to a 64-bit mantissa,
// worked out in fixed point: the same bits on every processor, which no
// library's long double functions promise (they differ in the last bit
// among themselves, and a last bit can move a stored position).
//
// The angle is reduced to a quarter turn by multiplying it with enough bits
// of 2/pi that the remainder keeps more than 120 significant bits even for
// the doubles nearest a multiple of pi/2; the sine and cosine of what is
// left come from a table at every 64th of a radian and their series. They
// are first worked out in 126 fraction bits, which decide the rounding to
// 64 bits for all but about one angle in 2^50 (and the few angles whose
// sine or cosine is tiny); those are worked out again in 190 bits, within
// 2^-180 of the true value, which decides the rounding of any result that
// is not that close to half-way.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "turtle/Extended.h"
#include "turtle/FixedPoint.h"

namespace turtle_module {

namespace {

using namespace fixed;

// The binary fraction of 2/pi, 1344 bits, enough to reduce any double.
constexpr std::array<u64, 21> kTwoOverPi = {
    0xA2F9836E4E441529, 0xFC2757D1F534DDC0, 0xDB6295993C439041, 0xFE5163ABDEBBC561, 0xB7246E3A424DD2E0,
    0x06492EEA09D1921C, 0xFE1DEB1CB129A73E, 0xE88235F52EBB4484, 0xE99C7026B45F7E41, 0x3991D639835339F4,
    0x9C845F8BBDF9283B, 0x1FF897FFDE05980F, 0xEF2F118B5A0A6D1F, 0x6D367ECF27CB09B7, 0x4F463F669E5FEA2D,
    0x7527BAC7EBE5F17B, 0x3D0739F78A5292EA, 0x6BFB5FB11F8D5D08, 0x56033046FC7B6BAB, 0xF0CFBC209AF4361D,
    0xA9E391615EE61B08};

// The wide form, in which every other constant is worked out.
constexpr std::size_t kWide = 3;
constexpr Fixed<kWide> kHalfPi = {0x6487ED5110B4611A, 0x62633145C06E0E68, 0x948127044533E63A};

// 1/k! up to where it vanishes in 190 bits past pi/4, by the compiler.
constexpr int kTerms = 46;
constexpr std::array<Fixed<kWide>, kTerms> InverseFactorials() {
    std::array<Fixed<kWide>, kTerms> out{};
    out[0] = One<kWide>();
    for (int k = 1; k < kTerms; ++k) out[k] = Divide(out[k - 1], static_cast<std::uint32_t>(k));
    return out;
}
constexpr std::array<Fixed<kWide>, kTerms> kInverseFactorial = InverseFactorials();

// sum over j of (-1)^j u^j / (2j + first)! for 2j + first < terms, by
// Horner's rule from the smallest term: each partial sum stays below its
// coefficient, so no step goes negative.
template <std::size_t N>
constexpr Fixed<N> Series(const Fixed<N>& u, int first, int terms) {
    int k = terms - 1;
    if ((k - first) % 2 != 0) --k;
    Fixed<N> sum = Truncated<N>(kInverseFactorial[k]);
    for (k -= 2; k >= first; k -= 2) sum = Subtract(Truncated<N>(kInverseFactorial[k]), Multiply(u, sum));
    return sum;
}

// The sine and cosine at every 64th of a radian up to pi/4, so that the
// series run over a 64th only. Each is the one before turned by a 64th,
// which keeps the compiler's work small; the 50 turns add under 2^-183.
constexpr int kStepBits = 6;
constexpr int kSteps = 51;
struct Step {
    Fixed<kWide> sine, cosine;
};
constexpr std::array<Step, kSteps> Steps() {
    const Fixed<kWide> angle = {u64{1} << (62 - kStepBits), 0, 0};
    const Fixed<kWide> square = Multiply(angle, angle);
    const Step turn = {Multiply(angle, Series(square, 1, kTerms)), Series(square, 0, kTerms)};
    std::array<Step, kSteps> out{};
    out[0] = {Fixed<kWide>{}, One<kWide>()};
    for (int j = 1; j < kSteps; ++j) {
        const Step& last = out[j - 1];
        out[j] = {Add(Multiply(last.sine, turn.cosine), Multiply(last.cosine, turn.sine)),
                  Subtract(Multiply(last.cosine, turn.cosine), Multiply(last.sine, turn.sine))};
    }
    return out;
}
constexpr std::array<Step, kSteps> kStep = Steps();

// 64 bits of 2/pi's fraction from bit `first` on (bit 1 is the first after
// the point; bits before it are zero).
u64 TwoOverPiBits(int first) {
    const int p = first - 1;
    if (p <= -64) return 0;
    if (p < 0) return kTwoOverPi[0] >> -p;
    const auto word = static_cast<std::size_t>(p / 64);
    const int bit = p % 64;
    const u64 next = bit != 0 ? kTwoOverPi[word + 1] >> (64 - bit) : 0;
    return (kTwoOverPi[word] << bit) | next;
}

// |x| * 2/pi modulo 4: the quarter turns and the fraction of the next.
void Reduce(double x, int& quarter, Fixed<kWide>& fraction) {
    const auto bits = std::bit_cast<u64>(x);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const u64 m = (u64{1} << 52) | (bits & ((u64{1} << 52) - 1));
    const int e = biased - 1075;  // |x| = m * 2^e
    // With bit i of 2/pi worth m * 2^(e - i), bits before e - 1 add whole
    // multiples of 4. Five words from there, times m, hold the quarters at
    // the top and 318 fraction bits.
    std::array<u64, 6> r{};
    for (std::size_t k = 0; k < 5; ++k) AddProduct(r, 4 - k, m, TwoOverPiBits(e - 1 + static_cast<int>(64 * k)));
    quarter = static_cast<int>(r[4] >> 62);
    fraction = {r[4] & ((u64{1} << 62) - 1), r[3], r[2]};
}

// The sine and cosine of `fraction` quarter turns, each within
// Error<N>() units of its last bit.
template <std::size_t N>
void SineCosine(const Fixed<N>& fraction, Fixed<N>& sine, Fixed<N>& cosine) {
    // Past half a quarter turn the sine of the rest is the cosine of what
    // remains to the next quarter, so the series run up to pi/4 only.
    const bool mirrored = fraction[0] >= (u64{1} << 61);
    const Fixed<N> angle = Multiply(mirrored ? Subtract(One<N>(), fraction) : fraction, Truncated<N>(kHalfPi));
    // angle = j/64 + d: sin = sin(j/64) cos d + cos(j/64) sin d, and
    // cos = cos(j/64) cos d - sin(j/64) sin d. Below 1/64, 16 terms reach
    // 126 bits and 22 reach 190.
    const Step& step = kStep[angle[0] >> (62 - kStepBits)];
    const Fixed<N> stepSine = Truncated<N>(step.sine), stepCosine = Truncated<N>(step.cosine);
    Fixed<N> d = angle;
    d[0] &= (u64{1} << (62 - kStepBits)) - 1;
    const int terms = N == kWide ? 22 : 16;
    const Fixed<N> square = Multiply(d, d);
    const Fixed<N> sd = Multiply(d, Series(square, 1, terms)), cd = Series(square, 0, terms);
    const Fixed<N> s = Add(Multiply(stepSine, cd), Multiply(stepCosine, sd));
    const Fixed<N> c = Subtract(Multiply(stepCosine, cd), Multiply(stepSine, sd));
    sine = mirrored ? c : s;
    cosine = mirrored ? s : c;
}

// Each truncation above is off by less than a unit of the last bit: the
// reduction, pi/2 and the tables by one each, the angle by under four,
// the series by about seven, the sums by about ten. 64 units leave room.
constexpr int kErrorBits = 6;

// A value in [0, 4) rounded to a 64-bit mantissa; false when the value's
// error may reach across the half-way point between two mantissas (never
// for the wide form, whose error lies far below every such distance).
template <std::size_t N>
bool Round64(const Fixed<N>& v, bool negative, ExtendedParts& parts) {
    parts = {negative, 0, 0};
    const int zeros = LeadingZeros(v);
    if (zeros == static_cast<int>(64 * N)) return N == kWide;
    const Fixed<N> n = ShiftedLeft(v, zeros);
    constexpr u64 kHalf = u64{1} << 63;
    bool restZero = true;
    for (std::size_t i = 2; i < N; ++i) restZero = restZero && n[i] == 0;
    if (N != kWide) {
        // The error, in units of the word below the mantissa.
        if (kErrorBits + zeros >= 63) return false;
        const u64 error = u64{1} << (kErrorBits + zeros);
        const u64 distance = n[1] > kHalf ? n[1] - kHalf : kHalf - n[1];
        if (distance <= error) return false;
    }
    const bool up = n[1] > kHalf || (n[1] == kHalf && (!restZero || (n[0] & 1) != 0));
    parts.mantissa = n[0] + (up ? 1 : 0);
    parts.exponent = 1 - zeros;
    if (parts.mantissa == 0) {
        parts.mantissa = kHalf;
        ++parts.exponent;
    }
    return true;
}

// The sine and cosine of `quarter` and `fraction` quarter turns, in N words.
template <std::size_t N>
bool Rounded(int quarter, const Fixed<kWide>& fraction, bool negative, ExtendedParts& sine, ExtendedParts& cosine) {
    Fixed<N> s, c;
    SineCosine(Truncated<N>(fraction), s, c);
    // A quarter turn takes (sin, cos) to (cos, -sin).
    const bool odd = quarter % 2 != 0;
    return Round64(odd ? c : s, (quarter >= 2) != negative, sine) &&
           Round64(odd ? s : c, quarter == 1 || quarter == 2, cosine);
}

}  // namespace

void SineCosineParts(double radians, ExtendedParts& sine, ExtendedParts& cosine) {
    const bool negative = std::signbit(radians);
    const double x = std::fabs(radians);
    // Below 2^-34 the sine rounds to the angle and the cosine to 1: the
    // series' next terms lie under half a last place.
    if (x < 0x1p-34) {
        sine = SoftExtended(radians).Parts();
        cosine = {false, u64{1} << 63, 0};
        return;
    }
    int quarter = 0;
    Fixed<kWide> fraction;
    Reduce(x, quarter, fraction);
    if (!Rounded<2>(quarter, fraction, negative, sine, cosine)) Rounded<kWide>(quarter, fraction, negative, sine, cosine);
}

}  // namespace turtle_module
