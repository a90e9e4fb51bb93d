#include "vcl/raster/StrokeOutline.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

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

std::array<std::array<i64, 2>, 4> body_corners(i64 dx, i64 dy, int w) {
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
    return {{{-narrow[0], narrow[1]}, {wide[0], -wide[1]}, {dx + wide[0], dy - wide[1]}, {dx - narrow[0], dy + narrow[1]}}};
}

namespace {

// The body of the segment from (0, 0) to (dx, dy) as bands whose edges
// step on from band to band: a box is one band between two upright
// edges; a zero-length segment has none.
QuadBands body_bands(i64 dx, i64 dy, int w) {
    if (dx != 0 && dy != 0) return quad_bands(body_corners(dx, dy, w));
    QuadBands q;
    if (dx == 0 && dy == 0) return q;
    i64 l, t, r, bottom;
    if (dy == 0) {
        l = std::min<i64>(0, dx);
        r = std::max<i64>(0, dx) + 1;
        t = -(w / 2);
        bottom = t + w;
    } else {
        l = -(w / 2);
        r = l + w;
        t = std::min<i64>(0, dy);
        bottom = std::max<i64>(0, dy) + 1;
    }
    q.edges.push_back(Edge::between(l, t, l, bottom));
    q.edges.push_back(Edge::between(r, t, r, bottom));
    q.bands.push_back({t, bottom, {0, 1}});
    q.left = l;
    q.right = r;
    return q;
}

// A row set aside holds {its index in the rows set aside, kSetAside}
// until the caps are done.
constexpr i64 kSetAside = INT64_MIN;

// `rows` rows of a band into `out`. The loop steps copies of the
// crossings, which nothing else reaches meanwhile.
void band_rows(Span* out, i64 rows, Crossing& left, Crossing& right) {
    if (left.dq == 0 && left.drem == 0 && right.dq == 0 && right.drem == 0) {
        // Upright edges, a box's: every row the same span, nothing to step.
        std::fill_n(out, rows, Span{std::min(left.x, right.x), std::max(left.x, right.x)});
        return;
    }
    Crossing l = left, r = right;
    for (i64 i = 0; i < rows; ++i) out[i] = span_between(l, r);
    left = l;
    right = r;
}

}  // namespace

SegmentRows::SegmentRows(i64 dx, i64 dy, int width)
    : caps_{cap_part(0, 0, width), cap_part(dx, dy, width)}, body_(body_bands(dx, dy, width)), profile_(width) {
    top_ = std::min(caps_[0].top, caps_[1].top);
    bottom_ = std::max(caps_[0].bottom, caps_[1].bottom);
    if (!body_.bands.empty()) {
        top_ = std::min(top_, body_.bands.begin()->top);
        bottom_ = std::max(bottom_, (body_.bands.end() - 1)->bottom);
    }
    stepped_ = top_;
}

std::size_t SegmentRows::make(i64 from, i64 to, Span* rows, SplitRow* split) {
    // First each row takes the body's span, band by band.
    i64 made = from;  // rows [from, made) hold their body's span
    for (const QuadBands::Band& band : body_.bands) {
        const i64 band_from = std::max(band.top, from), band_to = std::min(band.bottom, to);
        if (band_from >= band_to) continue;
        std::fill(rows + (made - from), rows + (band_from - from), Span{0, 0});
        if (stepped_ != band_from) edge_l_ = edge_r_ = 4;
        // An edge that goes on from the band above keeps its crossing.
        for (const std::size_t e : band.edge) {
            if (e == edge_l_ || e == edge_r_) continue;
            const std::size_t other = e == band.edge[0] ? band.edge[1] : band.edge[0];
            if (edge_l_ == other) {
                r_ = body_.edges[e].crossing(band_from);
                edge_r_ = e;
            } else {
                l_ = body_.edges[e].crossing(band_from);
                edge_l_ = e;
            }
        }
        band_rows(rows + (band_from - from), band_to - band_from, l_, r_);
        made = stepped_ = band_to;
    }
    std::fill(rows + (made - from), rows + (to - from), Span{0, 0});
    // Then the caps' rows join the spans they meet; a row where one lies
    // apart is set aside whole.
    std::size_t splits = 0;
    for (const Part& cap : caps_) {
        for (i64 row = std::max(cap.top, from), end = std::min(cap.bottom, to); row < end; ++row) {
            const i64 in = profile_.inset(row - cap.top);
            const Span cs{cap.left + in, cap.right - in};
            if (cs.right <= cs.left) continue;
            Span& h = rows[row - from];
            if (h.right == kSetAside) {
                SplitRow& sr = split[static_cast<std::size_t>(h.left)];
                sr.spans[sr.count++] = cs;
            } else if (cs.left <= h.right && h.left <= cs.right) {
                h = {std::min(h.left, cs.left), std::max(h.right, cs.right)};
            } else if (h.right <= h.left) {
                h = cs;
            } else {
                split[splits] = {row, {h, cs, Span{0, 0}}, 2};
                h = {static_cast<i64>(splits++), kSetAside};
            }
        }
    }
    for (std::size_t i = 0; i < splits; ++i) rows[split[i].row - from] = {0, 0};
    return splits;
}

}  // namespace raster::detail
