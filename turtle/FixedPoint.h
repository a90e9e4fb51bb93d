#pragma once
// Unsigned fixed-point numbers of N 64-bit words with 2 integer bits (values
// in [0, 4)), the most significant word first: the plain integer arithmetic
// the component's sine and cosine are worked out in, so that they come out
// the same on every processor. Products are truncated, never rounded.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace turtle_module::fixed {

using u64 = std::uint64_t;

template <std::size_t N>
using Fixed = std::array<u64, N>;

template <std::size_t N>
constexpr Fixed<N> One() {
    Fixed<N> one{};
    one[0] = u64{1} << 62;
    return one;
}

// The first N words of a longer number: its value truncated.
template <std::size_t N, std::size_t M>
constexpr Fixed<N> Truncated(const Fixed<M>& v) {
    static_assert(N <= M);
    Fixed<N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = v[i];
    return out;
}

constexpr void MultiplyWords(u64 a, u64 b, u64& high, u64& low) {
    const u64 a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const u64 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const u64 mid = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    high = p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32);
    low = (mid << 32) | (p00 & 0xFFFFFFFFu);
}

// out += a * b at word `at` of a little-endian accumulator.
template <std::size_t N>
constexpr void AddProduct(std::array<u64, N>& out, std::size_t at, u64 a, u64 b) {
    u64 high = 0, low = 0;
    MultiplyWords(a, b, high, low);
    out[at] += low;
    u64 carry = out[at] < low ? 1 : 0;
    for (std::size_t i = at + 1; i < N && (high != 0 || carry != 0); ++i) {
        const u64 add = high + carry;
        carry = add < high ? 1 : 0;
        out[i] += add;
        carry += out[i] < add ? 1 : 0;
        high = 0;
    }
}

// a * b, with the bits past the last word dropped.
template <std::size_t N>
constexpr Fixed<N> Multiply(const Fixed<N>& a, const Fixed<N>& b) {
    std::array<u64, 2 * N + 1> p{};
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = 0; j < N; ++j) AddProduct(p, (N - 1 - i) + (N - 1 - j), a[i], b[j]);
    // The product has twice the fraction bits, 128 N - 4; keep 64 N - 2.
    Fixed<N> out{};
    for (std::size_t k = 0; k < N; ++k) out[N - 1 - k] = (p[k + N - 1] >> 62) | (p[k + N] << 2);
    return out;
}

// The same for two words, written out: the fast form of the sine spends
// most of its time here.
constexpr Fixed<2> Multiply(const Fixed<2>& a, const Fixed<2>& b) {
    u64 top = 0, upper = 0, high1 = 0, low1 = 0, high2 = 0, low2 = 0, lower = 0, bottom = 0;
    MultiplyWords(a[0], b[0], top, upper);
    MultiplyWords(a[0], b[1], high1, low1);
    MultiplyWords(a[1], b[0], high2, low2);
    MultiplyWords(a[1], b[1], lower, bottom);
    // Words 1..3 of the little-endian product.
    u64 p1 = lower + low1;
    u64 carry = p1 < low1 ? 1 : 0;
    p1 += low2;
    carry += p1 < low2 ? 1 : 0;
    u64 p2 = upper + carry;
    u64 p3 = top + (p2 < carry ? 1 : 0);
    p2 += high1;
    p3 += p2 < high1 ? 1 : 0;
    p2 += high2;
    p3 += p2 < high2 ? 1 : 0;
    return {(p3 << 2) | (p2 >> 62), (p2 << 2) | (p1 >> 62)};
}

template <std::size_t N>
constexpr Fixed<N> Divide(const Fixed<N>& a, std::uint32_t divisor) {
    Fixed<N> out{};
    u64 rest = 0;
    for (std::size_t i = 0; i < N; ++i) {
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

template <std::size_t N>
constexpr Fixed<N> Add(const Fixed<N>& a, const Fixed<N>& b) {
    Fixed<N> out{};
    u64 carry = 0;
    for (std::size_t i = N; i-- > 0;) {
        const u64 s = a[i] + b[i];
        const u64 t = s + carry;
        carry = (s < a[i] || t < s) ? 1 : 0;
        out[i] = t;
    }
    return out;
}

template <std::size_t N>
constexpr Fixed<N> Subtract(const Fixed<N>& a, const Fixed<N>& b) {
    Fixed<N> out{};
    u64 borrow = 0;
    for (std::size_t i = N; i-- > 0;) {
        const u64 d = a[i] - b[i];
        const u64 t = d - borrow;
        borrow = (a[i] < b[i] || d < borrow) ? 1 : 0;
        out[i] = t;
    }
    return out;
}

template <std::size_t N>
constexpr int LeadingZeros(const Fixed<N>& v) {
    int zeros = 0;
    for (u64 word : v) {
        zeros += std::countl_zero(word);
        if (word != 0) break;
    }
    return zeros;
}

template <std::size_t N>
constexpr Fixed<N> ShiftedLeft(Fixed<N> v, int shift) {
    for (; shift > 0; shift -= 63) {
        const int step = shift >= 63 ? 63 : shift;
        for (std::size_t i = 0; i < N; ++i) v[i] = (v[i] << step) | (i + 1 < N ? v[i + 1] >> (64 - step) : 0);
    }
    return v;
}

}  // namespace turtle_module::fixed
