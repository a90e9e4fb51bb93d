#pragma once
#include <algorithm>
#include <climits>

namespace vcl::detail {

// Sizes and positions come from programs and form definitions unchecked:
// a sum of two of them is worked out wide and kept at the int's limits.
inline int Saturated(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace vcl::detail
