#pragma once
// An exact 128-bit signed integer for the intermediate products that
// coordinates near the ends of the int range make (an edge's crossing far
// down a tall polygon, an ellipse's error on a huge box): i64 * i64 and a
// little more, never rounded. Where the compiler has a 128-bit integer
// (GCC and clang on 64-bit targets) `i128` is that; elsewhere (MSVC) it
// is Int128, the same arithmetic in two 64-bit words. Int128 is built
// everywhere, so that the tests hold it to the compiler's own, and
// RASTER_PORTABLE_INT128 makes the core use it even where the compiler
// has its own, to see that every shape comes out the same.
#include <compare>
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace raster::detail {

class Int128 {
public:
    constexpr Int128() = default;
    template <std::integral T>
    constexpr Int128(T v) : hi_(sign_word(v)), lo_(static_cast<std::uint64_t>(v)) {}
    // Rounds towards zero, as a conversion of a floating value to an
    // integer does; the value must fit.
    template <std::floating_point F>
    explicit constexpr Int128(F v) {
        const bool negative = v < 0;
        const F m = negative ? -v : v;
        constexpr F kWord = static_cast<F>(18446744073709551616.0);  // 2^64
        const auto high = static_cast<std::uint64_t>(m / kWord);
        const auto low = static_cast<std::uint64_t>(m - static_cast<F>(high) * kWord);
        *this = Int128::words(high, low);
        if (negative) *this = -*this;
    }

    // The low bits, as a conversion to a narrower integer keeps them.
    template <std::integral T>
    explicit constexpr operator T() const {
        return static_cast<T>(lo_);
    }
    template <std::floating_point F>
    explicit constexpr operator F() const {
        if (negative()) return -static_cast<F>(-*this);
        return static_cast<F>(hi_) * static_cast<F>(18446744073709551616.0) + static_cast<F>(lo_);
    }

    friend constexpr Int128 operator+(Int128 a, Int128 b) {
        const std::uint64_t lo = a.lo_ + b.lo_;
        return words(a.hi_ + b.hi_ + (lo < a.lo_ ? 1 : 0), lo);
    }
    friend constexpr Int128 operator-(Int128 a) { return ~a + 1; }
    friend constexpr Int128 operator~(Int128 a) { return words(~a.hi_, ~a.lo_); }
    friend constexpr Int128 operator-(Int128 a, Int128 b) { return a + -b; }
    // The low 128 bits of the product, which are the product itself
    // whenever it fits, whatever the signs.
    friend constexpr Int128 operator*(Int128 a, Int128 b) {
        const Int128 low = product(a.lo_, b.lo_);
        return words(low.hi_ + a.hi_ * b.lo_ + a.lo_ * b.hi_, low.lo_);
    }
    // Rounds towards zero, as the built-in division does.
    friend constexpr Int128 operator/(Int128 a, Int128 b) {
        Int128 q, r;
        divide(a.magnitude(), b.magnitude(), q, r);
        return a.negative() != b.negative() ? -q : q;
    }
    friend constexpr Int128 operator%(Int128 a, Int128 b) {
        Int128 q, r;
        divide(a.magnitude(), b.magnitude(), q, r);
        return a.negative() ? -r : r;
    }
    friend constexpr Int128 operator&(Int128 a, Int128 b) { return words(a.hi_ & b.hi_, a.lo_ & b.lo_); }
    friend constexpr Int128 operator|(Int128 a, Int128 b) { return words(a.hi_ | b.hi_, a.lo_ | b.lo_); }
    friend constexpr Int128 operator^(Int128 a, Int128 b) { return words(a.hi_ ^ b.hi_, a.lo_ ^ b.lo_); }
    // Arithmetic: the sign fills from the left. 0 <= n < 128.
    friend constexpr Int128 operator>>(Int128 a, int n) {
        const auto hi = static_cast<std::int64_t>(a.hi_);
        if (n == 0) return a;
        if (n >= 64) return words(static_cast<std::uint64_t>(hi >> 63), static_cast<std::uint64_t>(hi >> (n - 64)));
        return words(static_cast<std::uint64_t>(hi >> n), (a.lo_ >> n) | (a.hi_ << (64 - n)));
    }
    friend constexpr Int128 operator<<(Int128 a, int n) {
        if (n == 0) return a;
        if (n >= 64) return words(a.lo_ << (n - 64), 0);
        return words((a.hi_ << n) | (a.lo_ >> (64 - n)), a.lo_ << n);
    }

    friend constexpr bool operator==(Int128 a, Int128 b) { return a.hi_ == b.hi_ && a.lo_ == b.lo_; }
    friend constexpr std::strong_ordering operator<=>(Int128 a, Int128 b) {
        if (a.hi_ != b.hi_) return static_cast<std::int64_t>(a.hi_) <=> static_cast<std::int64_t>(b.hi_);
        return a.lo_ <=> b.lo_;
    }

    constexpr Int128& operator+=(Int128 b) { return *this = *this + b; }
    constexpr Int128& operator-=(Int128 b) { return *this = *this - b; }
    constexpr Int128& operator*=(Int128 b) { return *this = *this * b; }
    constexpr Int128& operator&=(Int128 b) { return *this = *this & b; }
    constexpr Int128& operator++() { return *this += 1; }
    constexpr Int128& operator--() { return *this -= 1; }

private:
    // The high word of a narrower integer: its sign, extended.
    template <std::integral T>
    static constexpr std::uint64_t sign_word(T v) {
        if constexpr (std::is_signed_v<T>) return v < 0 ? ~std::uint64_t{0} : 0;
        else return 0;
    }
    static constexpr Int128 words(std::uint64_t hi, std::uint64_t lo) {
        Int128 v;
        v.hi_ = hi;
        v.lo_ = lo;
        return v;
    }
    // The full product of two words, from their 32-bit halves.
    static constexpr Int128 product(std::uint64_t a, std::uint64_t b) {
        const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
        const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
        return words(p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFFu));
    }
    constexpr bool negative() const { return static_cast<std::int64_t>(hi_) < 0; }
    constexpr Int128 magnitude() const { return negative() ? -*this : *this; }
    // Unsigned division of magnitudes a by b != 0, a bit at a time: only
    // compilers without a 128-bit integer take it, and only on the rare
    // paths of huge coordinates.
    static constexpr void divide(Int128 a, Int128 b, Int128& q, Int128& r) {
        q = 0;
        r = 0;
        for (int bit = 127; bit >= 0; --bit) {
            r = r << 1;
            r.lo_ |= (bit >= 64 ? a.hi_ >> (bit - 64) : a.lo_ >> bit) & 1;
            if (!unsigned_less(r, b)) {
                r = r - b;
                if (bit >= 64) q.hi_ |= std::uint64_t{1} << (bit - 64);
                else q.lo_ |= std::uint64_t{1} << bit;
            }
        }
    }
    static constexpr bool unsigned_less(Int128 a, Int128 b) { return a.hi_ != b.hi_ ? a.hi_ < b.hi_ : a.lo_ < b.lo_; }

    std::uint64_t hi_ = 0, lo_ = 0;
};

#if defined(__SIZEOF_INT128__) && !defined(RASTER_PORTABLE_INT128)
__extension__ typedef __int128 i128;
#else
using i128 = Int128;
#endif

// Exact integer division rounding down / up.
constexpr i128 floor_div(i128 a, i128 b) {
    i128 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
constexpr i128 ceil_div(i128 a, i128 b) {
    return -floor_div(-a, b);
}

}  // namespace raster::detail
