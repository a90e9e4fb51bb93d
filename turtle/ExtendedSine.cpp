// The sine and cosine of a double, correctly rounded to a 64-bit mantissa,
// worked out in fixed point: the same bits on every processor, which no
// library's long double functions promise (they differ in the last bit
// among themselves, and a last bit can move a stored position).
//
// The angle is reduced to a quarter turn by multiplying it with enough bits
// of 2/pi that the remainder keeps more than 120 significant bits even for
// the doubles nearest a multiple of pi/2; the sine and cosine of what is
// left come from a table at every 64th of a radian and their series in 190
// fraction bits. A result that close decides its rounding to 64 bits.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "turtle/Extended.h"

namespace turtle_module {

namespace {

using u64 = std::uint64_t;

// The binary fraction of 2/pi, 1344 bits, enough to reduce any double.
constexpr std::array<u64, 21> kTwoOverPi = {
    0xA2F9836E4E441529, 0xFC2757D1F534DDC0, 0xDB6295993C439041, 0xFE5163ABDEBBC561, 0xB7246E3A424DD2E0,
    0x06492EEA09D1921C, 0xFE1DEB1CB129A73E, 0xE88235F52EBB4484, 0xE99C7026B45F7E41, 0x3991D639835339F4,
    0x9C845F8BBDF9283B, 0x1FF897FFDE05980F, 0xEF2F118B5A0A6D1F, 0x6D367ECF27CB09B7, 0x4F463F669E5FEA2D,
    0x7527BAC7EBE5F17B, 0x3D0739F78A5292EA, 0x6BFB5FB11F8D5D08, 0x56033046FC7B6BAB, 0xF0CFBC209AF4361D,
    0xA9E391615EE61B08};

// Fixed point with 2 integer and 190 fraction bits, the most significant
// word first.
using Fixed = std::array<u64, 3>;
constexpr Fixed kOne = {u64{1} << 62, 0, 0};
constexpr Fixed kHalfPi = {0x6487ED5110B4611A, 0x62633145C06E0E68, 0x948127044533E63A};

constexpr void MultiplyWords(u64 a, u64 b, u64& high, u64& low) {
    const u64 a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const u64 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const u64 mid = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    high = p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32);
    low = (mid << 32) | (p00 & 0xFFFFFFFFu);
}

// out += a * b at word `at` (0 the least significant) of a little-endian
// accumulator.
template <std::size_t N>
constexpr void AddProduct(std::array<u64, N>& out, std::size_t at, u64 a, u64 b) {
    u64 high = 0, low = 0;
    MultiplyWords(a, b, high, low);
    u64 carry = 0;
    out[at] += low;
    carry = out[at] < low ? 1 : 0;
    for (std::size_t i = at + 1; i < N && (high != 0 || carry != 0); ++i) {
        const u64 add = high + carry;
        carry = add < high ? 1 : 0;
        out[i] += add;
        carry += out[i] < add ? 1 : 0;
        high = 0;
    }
}

// The product's words below the last kept one add at most a few units
// in the 250th fraction bit, so only their carries are taken, from the
// high halves of the words next below.
constexpr Fixed Multiply(const Fixed& a, const Fixed& b) {
    // Words 1..4 of the little-endian product, word 4 the top.
    std::array<u64, 5> p{};
    u64 high = 0, low = 0;
    MultiplyWords(a[1], b[2], high, low);
    p[1] = high;
    MultiplyWords(a[2], b[1], high, low);
    p[1] += high;
    p[2] = p[1] < high ? 1 : 0;
    AddProduct(p, 1, a[0], b[2]);
    AddProduct(p, 1, a[1], b[1]);
    AddProduct(p, 1, a[2], b[0]);
    AddProduct(p, 2, a[0], b[1]);
    AddProduct(p, 2, a[1], b[0]);
    AddProduct(p, 3, a[0], b[0]);
    // The product has 380 fraction bits; keep 190.
    return {(p[4] << 2) | (p[3] >> 62), (p[3] << 2) | (p[2] >> 62), (p[2] << 2) | (p[1] >> 62)};
}

constexpr Fixed Divide(const Fixed& a, u64 divisor) {
    Fixed out{};
    u64 rest = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        u64 word = 0;
        for (int half = 1; half >= 0; --half) {
            const u64 part = (rest << 32) | ((a[i] >> (32 * half)) & 0xFFFFFFFFu);
            word = (word << 32) | (part / divisor);
            rest = part % divisor;
        }
        out[i] = word;
    }
    return out;
}

constexpr Fixed Add(const Fixed& a, const Fixed& b) {
    Fixed out{};
    u64 carry = 0;
    for (int i = 2; i >= 0; --i) {
        const u64 s = a[i] + b[i];
        const u64 t = s + carry;
        carry = (s < a[i] || t < s) ? 1 : 0;
        out[i] = t;
    }
    return out;
}

constexpr Fixed Subtract(const Fixed& a, const Fixed& b) {
    Fixed out{};
    u64 borrow = 0;
    for (int i = 2; i >= 0; --i) {
        const u64 d = a[i] - b[i];
        const u64 t = d - borrow;
        borrow = (a[i] < b[i] || d < borrow) ? 1 : 0;
        out[i] = t;
    }
    return out;
}

constexpr bool IsZero(const Fixed& a) {
    return a[0] == 0 && a[1] == 0 && a[2] == 0;
}

// 1/k! up to where it vanishes in 190 bits past pi/4: the series'
// coefficients, worked out by the compiler.
constexpr int kTerms = 46;
constexpr std::array<Fixed, kTerms> InverseFactorials() {
    std::array<Fixed, kTerms> out{};
    out[0] = kOne;
    for (int k = 1; k < kTerms; ++k) out[k] = Divide(out[k - 1], static_cast<u64>(k));
    return out;
}
constexpr std::array<Fixed, kTerms> kInverseFactorial = InverseFactorials();

// sum over j of (-1)^j u^j / (2j + first)! for 2j + first < terms, by
// Horner's rule from the smallest term: each partial sum stays below its
// coefficient, so no step goes negative.
constexpr Fixed Series(const Fixed& u, int first, int terms) {
    int k = terms - 1;
    if ((k - first) % 2 != 0) --k;
    Fixed sum = kInverseFactorial[k];
    for (k -= 2; k >= first; k -= 2) sum = Subtract(kInverseFactorial[k], Multiply(u, sum));
    return sum;
}

// The sine and cosine at every 64th of a radian up to pi/4, so that the
// series run over a 64th only, where 22 terms reach 190 bits.
constexpr int kStepBits = 6;
constexpr int kSteps = 51;
constexpr int kShortTerms = 22;
struct Step {
    Fixed sine, cosine;
};
constexpr std::array<Step, kSteps> Steps() {
    std::array<Step, kSteps> out{};
    for (int j = 0; j < kSteps; ++j) {
        const Fixed angle = {static_cast<u64>(j) << (62 - kStepBits), 0, 0};
        const Fixed square = Multiply(angle, angle);
        out[j] = {Multiply(angle, Series(square, 1, kTerms)), Series(square, 0, kTerms)};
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
void Reduce(double x, int& quarter, Fixed& fraction) {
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

// A fixed-point value in [0, 2) rounded to a 64-bit mantissa.
ExtendedParts Round64(const Fixed& v, bool negative) {
    ExtendedParts parts;
    parts.negative = negative;
    int zeros = 0;
    for (u64 word : v) {
        zeros += std::countl_zero(word);
        if (word != 0) break;
    }
    if (zeros == 192) return parts;
    Fixed n = v;
    for (int s = zeros; s > 0;) {
        const int step = s >= 64 ? 63 : s;
        n = {(n[0] << step) | (n[1] >> (64 - step)), (n[1] << step) | (n[2] >> (64 - step)), n[2] << step};
        s -= step;
    }
    constexpr u64 kTop = u64{1} << 63;
    const bool up = n[1] > kTop || (n[1] == kTop && (n[2] != 0 || (n[0] & 1) != 0));
    parts.mantissa = n[0] + (up ? 1 : 0);
    parts.exponent = 1 - zeros;
    if (parts.mantissa == 0) {
        parts.mantissa = kTop;
        ++parts.exponent;
    }
    return parts;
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
    Fixed fraction;
    Reduce(x, quarter, fraction);
    // Past half a quarter turn the sine of the rest is the cosine of what
    // remains to the next quarter, so the series run up to pi/4 only.
    const bool mirrored = fraction[0] >= (u64{1} << 61);
    const Fixed angle = Multiply(mirrored ? Subtract(kOne, fraction) : fraction, kHalfPi);
    // angle = j/64 + d: sin = sin(j/64) cos d + cos(j/64) sin d, and
    // cos = cos(j/64) cos d - sin(j/64) sin d.
    const Step& step = kStep[angle[0] >> (62 - kStepBits)];
    const Fixed d = {angle[0] & ((u64{1} << (62 - kStepBits)) - 1), angle[1], angle[2]};
    const Fixed square = Multiply(d, d);
    const Fixed sd = Multiply(d, Series(square, 1, kShortTerms)), cd = Series(square, 0, kShortTerms);
    const Fixed s = Add(Multiply(step.sine, cd), Multiply(step.cosine, sd));
    const Fixed c = Subtract(Multiply(step.cosine, cd), Multiply(step.sine, sd));
    const Fixed& sinPart = mirrored ? c : s;
    const Fixed& cosPart = mirrored ? s : c;
    // A quarter turn takes (sin, cos) to (cos, -sin).
    const Fixed& sinValue = quarter % 2 == 0 ? sinPart : cosPart;
    const Fixed& cosValue = quarter % 2 == 0 ? cosPart : sinPart;
    sine = Round64(sinValue, (quarter >= 2) != negative);
    cosine = Round64(cosValue, quarter == 1 || quarter == 2);
}

}  // namespace turtle_module
