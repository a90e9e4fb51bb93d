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
#include <functional>
#include <vector>

namespace raster::detail {

using i64 = EllipseQuarter::i64;

EllipseQuarter::EllipseQuarter(i64 w, i64 h) : w_(w), h_(h), a_(w - 1), b_(h - 1), kmax_(a_ - w / 2) {
    const i128 a = a_, b = b_, odd = b_ & 1;
    dx0_ = 4 * b * b * (1 - a);
    dy0_ = 4 * a * a * (1 + odd);
    e0_ = dx0_ + dy0_ + a * a * odd;
    // A box one or two pixels across, where the error's closed form has
    // no room, and a small one, are quicker walked, when first asked.
    if (w < 3 || h < 3 || w + h <= kWalkedSides) return;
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

i64 EllipseQuarter::rows() const {
    if (rows_ < 0) {
        std::vector<Run> runs(static_cast<std::size_t>(max_rows()));
        rows_ = walk(runs.data());
    }
    return rows_;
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
    // 2E <= dy  <=>  8 b^2 q(k) <= R with q(k) = k (k - (a - 2)); q is
    // smallest at k = (a - 2) / 2. The root is estimated in doubles and
    // settled exactly.
    const i128 a = a_, b = b_, jj = j, c = a - 2, scale = 8 * b * b;
    const i128 rest = dy0_ + 8 * a * a * jj - 2 * (e0_ + jj * dy0_ + 4 * a * a * jj * (jj + 1));
    if (rest >= 0) return 0;
    auto down = [&](i128 k) { return scale * (k * (k - c)) <= rest; };
    if (!down(c / 2)) return -1;
    const double cd = static_cast<double>(c);
    const double disc = cd * cd + 4 * (static_cast<double>(rest) / static_cast<double>(scale));
    i128 k = static_cast<i128>(std::ceil((cd - std::sqrt(std::max(disc, 0.0))) / 2));
    k = std::clamp<i128>(k, 0, c / 2);
    while (k > 0 && down(k - 1)) --k;
    while (!down(k)) ++k;
    return static_cast<i64>(k);
}

i64 EllipseQuarter::sent_from(i64 down, i64 j) const {
    return down < 0 ? kmax_ + 1 : down + (steps_x(down, j) ? 1 : 0);
}

i64 EllipseQuarter::last_of(i64 j) const {
    const i64 here = first_down(j);
    const i64 at = here < 0 ? kmax_ + 1 : here;
    return j == 0 ? at : std::max(at, sent_from(first_down(j - 1), j - 1));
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

void EllipseQuarter::runs(i64 from, i64 to, const std::function<void(i64, Run)>& f) const {
    if (from > to) return;
    // Carried from row to row: the previous row's first column that may
    // step down, and its last column.
    i64 down = from > 0 ? first_down(from - 1) : -1;
    i64 last = from > 0 ? last_of(from - 1) : -1;
    for (i64 j = from; j <= to; ++j) {
        const i64 here = first_down(j);
        const i64 at = here < 0 ? kmax_ + 1 : here;
        const i64 now = j == 0 ? at : std::max(at, sent_from(down, j - 1));
        const i64 first = j == 0 ? 0 : last + (steps_x(last, j - 1) ? 1 : 0);
        f(j, Run{first, std::min(now, kmax_)});
        down = here;
        last = now;
    }
}

}  // namespace raster::detail
