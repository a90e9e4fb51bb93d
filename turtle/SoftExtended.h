#pragma once
// Numbers in the precision of the x87 extended format, carried out in
// integers: a 64-bit mantissa, every result rounded once to the nearest
// value (halves to the even mantissa), as the x87 unit rounds with its
// precision set to 64 bits. The exponent is an int: the component's sums
// and products of doubles stay far inside the x87 exponent range, so
// results agree with that unit wherever it runs.
#include <bit>
#include <cstdint>

namespace turtle_module {

// A finite value mantissa * 2^(exponent - 63), the mantissa's top bit set,
// or a zero (mantissa 0).
struct ExtendedParts {
    bool negative = false;
    std::uint64_t mantissa = 0;
    int exponent = 0;
    friend bool operator==(const ExtendedParts&, const ExtendedParts&) = default;
};

class SoftExtended {
public:
    constexpr SoftExtended() = default;
    // Exact: every double is an extended value.
    // Implicit, as a double converts to long double.
    SoftExtended(double value);
    static constexpr SoftExtended FromParts(ExtendedParts parts) {
        SoftExtended out;
        out.negative_ = parts.negative;
        if (parts.mantissa == 0) return out;
        const int shift = std::countl_zero(parts.mantissa);
        out.kind_ = Kind::Finite;
        out.mantissa_ = parts.mantissa << shift;
        out.exponent_ = parts.exponent - shift;
        return out;
    }

    friend SoftExtended operator+(SoftExtended a, SoftExtended b) { return Sum(a, b); }
    friend SoftExtended operator-(SoftExtended a, SoftExtended b) { return Sum(a, -b); }
    friend SoftExtended operator*(SoftExtended a, SoftExtended b) { return Product(a, b); }
    friend SoftExtended operator-(SoftExtended a) {
        a.negative_ = !a.negative_;
        return a;
    }
    friend bool operator<=(SoftExtended a, SoftExtended b) { return Order(a, b) <= 0; }
    friend bool operator>=(SoftExtended a, SoftExtended b) {
        const int order = Order(a, b);
        return order >= 0 && order != kUnordered;
    }

    // The nearest double, halves to even, with the gradual underflow and
    // the overflow to infinity of the x87 unit's store to a double.
    double ToDouble() const;
    bool IsNaN() const { return kind_ == Kind::NaN; }
    // |value| <= the largest double.
    bool FitsDouble() const;
    // The parts of a finite value.
    ExtendedParts Parts() const { return {negative_, mantissa_, exponent_}; }

private:
    enum class Kind : std::uint8_t { Zero, Finite, Infinite, NaN };
    static constexpr int kUnordered = 2;

    static SoftExtended Sum(SoftExtended a, SoftExtended b);
    static SoftExtended Product(SoftExtended a, SoftExtended b);
    // -1, 0 or 1 as a is below, at or above b; kUnordered with a NaN.
    static int Order(SoftExtended a, SoftExtended b);
    static SoftExtended Special(Kind kind, bool negative);

    Kind kind_ = Kind::Zero;
    bool negative_ = false;
    std::uint64_t mantissa_ = 0;
    int exponent_ = 0;
};

}  // namespace turtle_module
