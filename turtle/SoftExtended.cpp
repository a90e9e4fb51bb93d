// Extended-precision arithmetic in integers. Each operation forms its
// result exactly (a sum in 192 bits, a product in 128) and rounds it once,
// so it gives the x87 unit's bits on any processor.
#include "turtle/SoftExtended.h"

#include <array>
#include <bit>
#include <cstdint>

namespace turtle_module {

namespace {

using u64 = std::uint64_t;
constexpr u64 kTop = u64{1} << 63;

// Words of a wide integer, the most significant first.
template <std::size_t N>
using Wide = std::array<u64, N>;

Wide<2> MultiplyWords(u64 a, u64 b) {
    const u64 a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const u64 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const u64 mid = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), (mid << 32) | (p00 & 0xFFFFFFFFu)};
}

template <std::size_t N>
int LeadingZeros(const Wide<N>& w) {
    int zeros = 0;
    for (u64 word : w) {
        zeros += std::countl_zero(word);
        if (word != 0) break;
    }
    return zeros;
}

template <std::size_t N>
Wide<N> ShiftLeft(const Wide<N>& w, int shift) {
    Wide<N> out{};
    const int words = shift / 64, bits = shift % 64;
    for (std::size_t i = 0; i + words < N; ++i) {
        out[i] = w[i + words] << bits;
        if (bits != 0 && i + words + 1 < N) out[i] |= w[i + words + 1] >> (64 - bits);
    }
    return out;
}

template <std::size_t N>
Wide<N> ShiftRight(const Wide<N>& w, int shift) {
    Wide<N> out{};
    const int words = shift / 64, bits = shift % 64;
    for (std::size_t i = words; i < N; ++i) {
        out[i] = w[i - words] >> bits;
        if (bits != 0 && i > static_cast<std::size_t>(words)) out[i] |= w[i - words - 1] << (64 - bits);
    }
    return out;
}

// The top word of a normalised wide mantissa rounded by the words below
// it, halves to even; true when the rounding carried out of the word.
template <std::size_t N>
bool RoundTop(const Wide<N>& w, u64& top) {
    bool above = false, exact = true;
    for (std::size_t i = 2; i < N; ++i) exact = exact && w[i] == 0;
    if (N > 1) above = w[1] > kTop || (w[1] == kTop && (!exact || (w[0] & 1) != 0));
    top = w[0] + (above ? 1 : 0);
    return top == 0 && above;
}

}  // namespace

SoftExtended::SoftExtended(double value) {
    const auto bits = std::bit_cast<u64>(value);
    negative_ = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const u64 fraction = bits & ((u64{1} << 52) - 1);
    if (biased == 0x7FF) {
        kind_ = fraction != 0 ? Kind::NaN : Kind::Infinite;
    } else if (biased != 0) {
        kind_ = Kind::Finite;
        mantissa_ = ((u64{1} << 52) | fraction) << 11;
        exponent_ = biased - 1023;
    } else if (fraction != 0) {
        const int shift = std::countl_zero(fraction);
        kind_ = Kind::Finite;
        mantissa_ = fraction << shift;
        exponent_ = -1011 - shift;
    }
}

SoftExtended SoftExtended::Special(Kind kind, bool negative) {
    SoftExtended out;
    out.kind_ = kind;
    out.negative_ = negative;
    return out;
}

SoftExtended SoftExtended::Sum(SoftExtended a, SoftExtended b) {
    if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN) return Special(Kind::NaN, false);
    if (a.kind_ == Kind::Infinite || b.kind_ == Kind::Infinite) {
        if (a.kind_ == b.kind_ && a.negative_ != b.negative_) return Special(Kind::NaN, true);
        return a.kind_ == Kind::Infinite ? a : b;
    }
    if (b.kind_ == Kind::Zero) return a.kind_ == Kind::Zero ? Special(Kind::Zero, a.negative_ && b.negative_) : a;
    if (a.kind_ == Kind::Zero) return b;
    if (a.exponent_ < b.exponent_ || (a.exponent_ == b.exponent_ && a.mantissa_ < b.mantissa_)) std::swap(a, b);
    // A b below a's last place by more than 128 places moves the exact sum
    // less than a quarter of a's last place, and no nearer a rounding point.
    const int distance = a.exponent_ - b.exponent_;
    if (distance > 128) return a;
    const Wide<3> wa{a.mantissa_, 0, 0};
    const Wide<3> wb = ShiftRight(Wide<3>{b.mantissa_, 0, 0}, distance);
    Wide<3> sum{};
    int exponent = a.exponent_;
    if (a.negative_ == b.negative_) {
        u64 carry = 0;
        for (int i = 2; i >= 0; --i) {
            const u64 s = wa[i] + wb[i];
            const u64 t = s + carry;
            carry = (s < wa[i] || t < s) ? 1 : 0;
            sum[i] = t;
        }
        if (carry != 0) {
            // The carry out of the top word becomes the top bit; the bit
            // shifted out still tells an exact half from more than one.
            const u64 out = sum[2] & 1;
            sum = ShiftRight(sum, 1);
            sum[0] |= kTop;
            sum[2] |= out;
            ++exponent;
        }
    } else {
        u64 borrow = 0;
        for (int i = 2; i >= 0; --i) {
            const u64 d = wa[i] - wb[i];
            const u64 t = d - borrow;
            borrow = (wa[i] < wb[i] || d < borrow) ? 1 : 0;
            sum[i] = t;
        }
        const int zeros = LeadingZeros(sum);
        if (zeros == 192) return Special(Kind::Zero, false);
        sum = ShiftLeft(sum, zeros);
        exponent -= zeros;
    }
    SoftExtended out;
    out.kind_ = Kind::Finite;
    out.negative_ = a.negative_;
    if (RoundTop(sum, out.mantissa_)) {
        out.mantissa_ = kTop;
        ++exponent;
    }
    out.exponent_ = exponent;
    return out;
}

SoftExtended SoftExtended::Product(SoftExtended a, SoftExtended b) {
    const bool negative = a.negative_ != b.negative_;
    if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN) return Special(Kind::NaN, false);
    if (a.kind_ == Kind::Infinite || b.kind_ == Kind::Infinite) {
        if (a.kind_ == Kind::Zero || b.kind_ == Kind::Zero) return Special(Kind::NaN, true);
        return Special(Kind::Infinite, negative);
    }
    if (a.kind_ == Kind::Zero || b.kind_ == Kind::Zero) return Special(Kind::Zero, negative);
    Wide<2> product = MultiplyWords(a.mantissa_, b.mantissa_);
    int exponent = a.exponent_ + b.exponent_ + 1;
    if ((product[0] & kTop) == 0) {
        product = ShiftLeft(product, 1);
        --exponent;
    }
    SoftExtended out;
    out.kind_ = Kind::Finite;
    out.negative_ = negative;
    if (RoundTop(product, out.mantissa_)) {
        out.mantissa_ = kTop;
        ++exponent;
    }
    out.exponent_ = exponent;
    return out;
}

int SoftExtended::Order(SoftExtended a, SoftExtended b) {
    if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN) return kUnordered;
    if (a.kind_ == Kind::Zero && b.kind_ == Kind::Zero) return 0;
    // Magnitudes ordered as (kind, exponent, mantissa), zeros lowest.
    auto magnitude = [](const SoftExtended& v) {
        if (v.kind_ == Kind::Zero) return 0;
        return v.kind_ == Kind::Infinite ? 2 : 1;
    };
    const bool aNegative = a.negative_ && a.kind_ != Kind::Zero, bNegative = b.negative_ && b.kind_ != Kind::Zero;
    if (aNegative != bNegative) return aNegative ? -1 : 1;
    int order = 0;
    if (magnitude(a) != magnitude(b))
        order = magnitude(a) < magnitude(b) ? -1 : 1;
    else if (a.kind_ == Kind::Finite && a.exponent_ != b.exponent_)
        order = a.exponent_ < b.exponent_ ? -1 : 1;
    else if (a.kind_ == Kind::Finite && a.mantissa_ != b.mantissa_)
        order = a.mantissa_ < b.mantissa_ ? -1 : 1;
    return aNegative ? -order : order;
}

double SoftExtended::ToDouble() const {
    const u64 sign = negative_ ? kTop : 0;
    if (kind_ == Kind::NaN) return std::bit_cast<double>(sign | 0x7FF8000000000000u);
    if (kind_ == Kind::Infinite || (kind_ == Kind::Finite && exponent_ > 1023))
        return std::bit_cast<double>(sign | 0x7FF0000000000000u);
    if (kind_ == Kind::Zero) return std::bit_cast<double>(sign);
    // Below the normal range a double keeps fewer of the mantissa's bits.
    const int shift = exponent_ >= -1022 ? 11 : 11 + (-1022 - exponent_);
    if (shift > 64) return std::bit_cast<double>(sign);
    const u64 kept = shift == 64 ? 0 : mantissa_ >> shift;
    const u64 rest = shift == 64 ? mantissa_ : mantissa_ & ((u64{1} << shift) - 1);
    const u64 half = u64{1} << (shift - 1);
    const u64 rounded = kept + ((rest > half || (rest == half && (kept & 1) != 0)) ? 1 : 0);
    // The hidden bit of `rounded` carries into the exponent field, and a
    // rounding up to the next power of two with it.
    const u64 field = exponent_ >= -1022 ? static_cast<u64>(exponent_ + 1022) << 52 : 0;
    const u64 bits = field + rounded;
    if (bits >= 0x7FF0000000000000u) return std::bit_cast<double>(sign | 0x7FF0000000000000u);
    return std::bit_cast<double>(sign | bits);
}

bool SoftExtended::FitsDouble() const {
    if (kind_ == Kind::Zero) return true;
    if (kind_ != Kind::Finite) return false;
    return exponent_ < 1023 || (exponent_ == 1023 && mantissa_ <= 0xFFFFFFFFFFFFF800u);
}

}  // namespace turtle_module
