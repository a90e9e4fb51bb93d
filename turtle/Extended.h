#pragma once
// The component's arithmetic between doubles: sums, products, sines and
// cosines carried in the x87 extended format's precision (a 64-bit
// mantissa) and rounded to a double or a pixel only where a value is
// stored. Positions and pixels come out the same on every processor: where
// long double is the x87 format the type is that long double; elsewhere
// (IEEE quadruple precision on aarch64, a double with some compilers) it
// is SoftExtended, which rounds every result as the x87 unit does. The
// sine and cosine are this component's own, correctly rounded to 64 bits,
// on every processor.
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "turtle/SoftExtended.h"

namespace turtle_module {

// The sine and cosine of `radians`, correctly rounded to 64 bits.
void SineCosineParts(double radians, ExtendedParts& sine, ExtendedParts& cosine);

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384

class Extended {
public:
    constexpr Extended() = default;
    // Implicit, as a double converts to long double.
    constexpr Extended(double value) : value_(value) {}
    static constexpr Extended FromParts(ExtendedParts parts) {
        // Halving and doubling are exact, and leave this usable in constants.
        auto magnitude = static_cast<long double>(parts.mantissa);
        for (int e = parts.exponent - 63; e < 0; ++e) magnitude /= 2;
        for (int e = parts.exponent - 63; e > 0; --e) magnitude *= 2;
        return Extended(parts.negative ? -magnitude : magnitude, 0);
    }

    friend Extended operator+(Extended a, Extended b) { return Extended(a.value_ + b.value_, 0); }
    friend Extended operator-(Extended a, Extended b) { return Extended(a.value_ - b.value_, 0); }
    friend Extended operator*(Extended a, Extended b) { return Extended(a.value_ * b.value_, 0); }
    friend Extended operator-(Extended a) { return Extended(-a.value_, 0); }
    friend bool operator<=(Extended a, Extended b) { return a.value_ <= b.value_; }
    friend bool operator>=(Extended a, Extended b) { return a.value_ >= b.value_; }

    double ToDouble() const { return static_cast<double>(value_); }
    bool IsNaN() const { return std::isnan(value_); }
    bool FitsDouble() const { return std::fabs(value_) <= static_cast<long double>(DBL_MAX); }
    ExtendedParts Parts() const {
        int exponent = 0;
        const long double fraction = std::frexp(std::fabs(value_), &exponent);
        if (fraction == 0) return {std::signbit(value_), 0, 0};
        return {std::signbit(value_), static_cast<std::uint64_t>(std::ldexp(fraction, 64)), exponent - 1};
    }

private:
    constexpr Extended(long double value, int) : value_(value) {}
    long double value_ = 0.0L;
};

#else

using Extended = SoftExtended;

#endif

struct SineCosine {
    Extended sine;
    Extended cosine;
};

inline SineCosine SinCos(double radians) {
    if (!std::isfinite(radians)) return {Extended(radians - radians), Extended(radians - radians)};
    ExtendedParts sine, cosine;
    SineCosineParts(radians, sine, cosine);
    return {Extended::FromParts(sine), Extended::FromParts(cosine)};
}

}  // namespace turtle_module
