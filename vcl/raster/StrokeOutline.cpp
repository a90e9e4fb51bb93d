#include "vcl/raster/StrokeOutline.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace raster::detail {

namespace {

// floor(v + 0.5) for the half-widths, which lie well inside the 64-bit
// range: the sum truncated, less one where truncation went up. No call
// into the maths library.
i64 gdi_round(double v) {
    const double t = v + 0.5;
    const i64 i = static_cast<i64>(t);
    return i - (static_cast<double>(i) > t ? 1 : 0);
}

// An incremental ellipse tracer for a w x w cell: it walks one quadrant
// from the middle row outwards and mirrors it upwards into out[0, w),
// which starts out zeroed.
constexpr void trace(int w, int* out) {
    const int h = w;
    const i64 a = w - 1, b = h - 1;
    const i64 asq = 8 * a * a, bsq = 8 * b * b;
    i64 dx = 4 * b * b * (1 - a);
    i64 dy = 4 * a * a * (1 + (b % 2));
    i64 err = dx + dy + a * a * (b % 2);
    int x = 0;
    int y = h / 2;
    out[y] = 0;
    while (x <= w / 2) {
        const i64 e2 = 2 * err;
        if (e2 >= dx) {
            ++x;
            dx += bsq;
            err += dx;
        }
        if (e2 <= dy) {
            ++y;
            dy += asq;
            err += dy;
            if (y < h) out[y] = x;
        }
    }
    for (int i = 0; i < h / 2; ++i) out[i] = out[b - i];
}

// Pens up to this width (every pen in practice) read their caps' profiles
// from a table made as the program is built, so a stroke traces nothing.
constexpr int kTabledLimit = 64;

constexpr std::size_t table_offset(int w) {
    return static_cast<std::size_t>(w - 1) * static_cast<std::size_t>(w) / 2;
}

constexpr auto kProfiles = [] {
    std::array<int, table_offset(kTabledLimit + 1)> t{};
    for (int w = 1; w <= kTabledLimit; ++w) trace(w, t.data() + table_offset(w));
    return t;
}();

}  // namespace

CapProfile::CapProfile(int w) : w_(w) {
    if (w_ >= 1 && w_ <= kTabledLimit) {
        insets_ = kProfiles.data() + table_offset(w_);
    } else if (w_ > kTabledLimit && w_ <= kTracedLimit) {
        large_.assign(w_, 0);
        trace(w_, large_.data());
        insets_ = large_.data();
    }
}

i64 CapProfile::circle_inset(i64 r) const {
    const i64 d = 2 * r + 1 - w_;
    const i64 rest = static_cast<i64>(w_) * w_ - d * d;
    i64 s = static_cast<i64>(std::sqrt(static_cast<double>(rest)));
    while (s * s > rest) --s;
    while ((s + 1) * (s + 1) <= rest) ++s;
    return static_cast<i64>(ceil_div(w_ - 1 - s, 2));
}

std::array<std::array<i64, 2>, 4> body_corners(Point a, Point b, int w) {
    const i64 dx = static_cast<i64>(b.x) - a.x, dy = static_cast<i64>(b.y) - a.y;
    const double len = std::hypot(static_cast<double>(dx), static_cast<double>(dy));
    const double width_x = w * std::fabs(static_cast<double>(dy)) / len;
    const double width_y = w * std::fabs(static_cast<double>(dx)) / len;
    std::array<i64, 2> narrow{gdi_round(width_x / 2), gdi_round(width_y / 2)};
    std::array<i64, 2> wide{gdi_round((width_x + 1) / 2), gdi_round((width_y + 1) / 2)};
    if (dx < 0) {
        narrow[1] = -narrow[1];
        wide[1] = -wide[1];
    }
    if (dy < 0) {
        std::swap(narrow, wide);
        narrow[0] = -narrow[0];
        wide[0] = -wide[0];
    }
    return {{{a.x - narrow[0], a.y + narrow[1]},
             {a.x + wide[0], a.y - wide[1]},
             {b.x + wide[0], b.y - wide[1]},
             {b.x - narrow[0], b.y + narrow[1]}}};
}

}  // namespace raster::detail
