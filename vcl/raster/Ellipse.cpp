// The walk of EllipseQuarter, in closed form.
//
// With k columns stepped leftwards and j rows down, the walk's error is
//   E(k, j) = E0 + k dx0 + 4 b^2 k (k + 1) + j dy0 + 4 a^2 j (j + 1)
// (a = w - 1, b = h - 1). At (k, j) the walk steps left when 2E >= dx0 +
// 8 b^2 k and down when 2E <= dy0 + 8 a^2 j, both decided on the same E.
// E falls as k grows over the quarter's columns, so "may step down" holds
// from a first column K(j) on, and K grows with j. The walk then leaves row
// j at the column last(j) = max(K(j), K(j - 1) + [steps left at K(j - 1)]):
// on a row the walk is either where the last row sent it or at K(j).
#include "vcl/raster/Ellipse.h"

#include <algorithm>
#include <cmath>

namespace raster::detail {

namespace {

using i64 = EllipseQuarter::i64;

// floor(sqrt(d)) for 0 <= d < 2^124.
i128 isqrt(i128 d) {
    i128 s = static_cast<i128>(std::sqrt(static_cast<long double>(d)));
    while (s > 0 && s * s > d) --s;
    while ((s + 1) * (s + 1) <= d) ++s;
    return s;
}

}  // namespace

EllipseQuarter::EllipseQuarter(i64 w, i64 h) : w_(w), h_(h), a_(w - 1), b_(h - 1), kmax_(a_ - w / 2) {
    const i128 a = a_, b = b_, odd = b_ & 1;
    dx0_ = 4 * b * b * (1 - a);
    dy0_ = 4 * a * a * (1 + odd);
    e0_ = dx0_ + dy0_ + a * a * odd;
    if (w < 3 || h < 3) {
        // A box one or two pixels across, where the error's closed form
        // has no room: its walk is short on one side at least.
        walk([this](i64 j, Run) { rows_ = j + 1; });
        return;
    }
    // The walk ends on the first row it leaves past column kmax; the rows
    // before it do not.
    i64 lo = 0, hi = h_;
    while (lo < hi) {
        const i64 mid = lo + (hi - lo) / 2;
        if (ends_on(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    rows_ = lo + 1;
}

i128 EllipseQuarter::error(i64 k, i64 j) const {
    const i128 a = a_, b = b_, kk = k, jj = j;
    return e0_ + kk * dx0_ + 4 * b * b * kk * (kk + 1) + jj * dy0_ + 4 * a * a * jj * (jj + 1);
}

bool EllipseQuarter::steps_x(i64 k, i64 j) const {
    const i128 b = b_;
    return 2 * error(k, j) >= dx0_ + 8 * b * b * k;
}

i64 EllipseQuarter::first_down(i64 j) const {
    // 2E <= dy  <=>  8 b^2 q(k) <= R with q(k) = k (k - (a - 2)), so
    // q(k) <= M = floor(R / 8 b^2); q is smallest at k = (a - 2) / 2.
    const i128 a = a_, b = b_, jj = j;
    const i128 rest = dy0_ + 8 * a * a * jj - 2 * (e0_ + jj * dy0_ + 4 * a * a * jj * (jj + 1));
    const i128 m = floor_div(rest, 8 * b * b);
    if (m >= 0) return 0;
    const i128 c = a - 2;
    auto q = [c](i128 k) { return k * (k - c); };
    if (q(c / 2) > m) return -1;
    const i128 s = isqrt(c * c + 4 * m);
    i128 k = std::max<i128>(0, (c - s + 1) / 2);
    while (k > 0 && q(k - 1) <= m) --k;
    while (q(k) > m) ++k;
    return static_cast<i64>(k);
}

i64 EllipseQuarter::last_of(i64 j) const {
    const i64 none = kmax_ + 1;
    const i64 here = first_down(j);
    const i64 at = here < 0 ? none : here;
    if (j == 0) return at;
    const i64 before = first_down(j - 1);
    const i64 sent = before < 0 ? none : before + (steps_x(before, j - 1) ? 1 : 0);
    return std::max(at, sent);
}

bool EllipseQuarter::ends_on(i64 j) const {
    const i64 last = last_of(j);
    return last > kmax_ || (last == kmax_ && steps_x(kmax_, j));
}

EllipseQuarter::Run EllipseQuarter::run(i64 j) const {
    const i64 last = std::min(last_of(j), kmax_);
    if (j == 0) return {0, last};
    const i64 before = last_of(j - 1);
    return {before + (steps_x(before, j - 1) ? 1 : 0), last};
}

}  // namespace raster::detail
