// The wide pen, built as the GDI builds it: each segment's body is a
// parallelogram whose half-widths are rounded to whole pixels (a plain
// rectangle for horizontal and vertical segments), every point carries a
// round cap inscribed in a width x width square, and the union of all of
// them is filled scanline by scanline. Polygon rows are sampled at integer
// coordinates, left edges inclusive and right edges exclusive.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <new>
#include <type_traits>
#include <vector>

#include "vcl/raster/RasterOps.h"
#include "vcl/raster/WidePen.h"

namespace raster::detail {

namespace {

using i64 = std::int64_t;

struct Span {
    i64 left;
    i64 right;
};

// The cap's rows: row r of a w x w cap spans [inset(r), w - inset(r)).
class CapProfile {
public:
    explicit CapProfile(int w) : w_(w) {
        if (w_ > kTracedLimit) return;
        if (w_ <= kKeptLimit) {
            // A pen keeps its width from stroke to stroke: the last small
            // profile traced on this thread is kept. One stroke is drawn
            // at a time, with one profile.
            thread_local struct {
                int w = -1;
                std::array<int, kKeptLimit> insets;
            } kept;
            if (kept.w != w_) {
                std::fill_n(kept.insets.data(), w_, 0);
                trace(kept.insets.data());
                kept.w = w_;
            }
            insets_ = kept.insets.data();
            return;
        }
        large_.resize(w_);
        trace(large_.data());
        insets_ = large_.data();
    }
    int width() const { return w_; }
    [[gnu::always_inline]] i64 inset(i64 r) const {
        if (insets_) [[likely]]
            return insets_[r];
        return circle_inset(r);
    }

private:
    // Beyond the traced sizes: the pixels whose centres lie in the circle.
    [[gnu::noinline]] i64 circle_inset(i64 r) const {
        const i64 d = 2 * r + 1 - w_;
        const i64 rest = static_cast<i64>(w_) * w_ - d * d;
        i64 s = static_cast<i64>(std::sqrt(static_cast<double>(rest)));
        while (s * s > rest) --s;
        while ((s + 1) * (s + 1) <= rest) ++s;
        return static_cast<i64>(ceil_div(w_ - 1 - s, 2));
    }

    // Caps up to this size follow the GDI's incremental ellipse exactly;
    // the trace costs one step per pixel of the width.
    static constexpr int kTracedLimit = 1 << 17;

    // An incremental ellipse tracer for a w x w cell: it walks one quadrant
    // from the middle row outwards and mirrors it upwards.
    void trace(int* out) const {
        const int h = w_;
        const i64 a = w_ - 1, b = h - 1;
        const i64 asq = 8 * a * a, bsq = 8 * b * b;
        i64 dx = 4 * b * b * (1 - a);
        i64 dy = 4 * a * a * (1 + (b % 2));
        i64 err = dx + dy + a * a * (b % 2);
        int x = 0;
        int y = h / 2;
        out[y] = 0;
        while (x <= w_ / 2) {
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

    static constexpr int kKeptLimit = 64;

    int w_;
    const int* insets_ = nullptr;
    std::vector<int> large_;
};

// A polygon edge from its upper end down, active on rows [top, bottom),
// stepping its crossing x = ceil(x1 + dx * (row - top) / dy) row by row.
struct Edge {
    i64 top = 0, bottom = 0;
    i64 x1 = 0, dx = 0, dy = 1;
    i64 q = 0, rem = 0, dq = 0, drem = 0;

    void start(i64 row) {
        // dy > 0; the quotients round down.
        dq = dx / dy - (dx % dy < 0 ? 1 : 0);
        drem = dx - dq * dy;
        // Edges on the surface mostly fit in 32 bits, where the product
        // needs no 128-bit division.
        const i64 rows = row - top;
        if (rows == 0) {
            q = rem = 0;
            return;
        }
        constexpr i64 kNarrow = i64{1} << 31;
        if (dx > -kNarrow && dx < kNarrow && rows >= 0 && rows < kNarrow) {
            const i64 num = dx * rows;
            q = num / dy - (num % dy < 0 ? 1 : 0);
            rem = num - q * dy;
            return;
        }
        const i128 num = static_cast<i128>(dx) * rows;
        q = static_cast<i64>(floor_div(num, dy));
        rem = static_cast<i64>(num - static_cast<i128>(q) * dy);
    }
    [[gnu::always_inline]] i64 x() const { return x1 + q + (rem > 0 ? 1 : 0); }
    // Branch-free: whether the remainder carries follows the slope, which
    // no predictor learns.
    [[gnu::always_inline]] void advance() {
        rem += drem;
        const i64 carry = rem >= dy;
        q += dq + carry;
        rem -= dy & -carry;
    }
};

// One part of the stroke: a rectangle, a cap, or a band of rows of a
// segment's body between two of its edges. The edges are kept apart, so
// that the parts stay small to make, sort and copy.
struct Part {
    enum Kind { Box, Cap, Band } kind = Box;
    i64 top = 0, bottom = 0;  // rows [top, bottom)
    i64 left = 0, right = 0;  // Box: columns; Cap: its cell's columns; Band: its quadrilateral's
    std::size_t edge = 0;     // Band: its edges are edges[edge] and edges[edge + 1]
};

// floor(v + 0.5) for the half-widths, which lie well inside the 64-bit
// range: the sum truncated, less one where truncation went up. No call
// into the maths library.
inline i64 gdi_round(double v) {
    const double t = v + 0.5;
    const i64 i = static_cast<i64>(t);
    return i - (static_cast<double>(i) > t ? 1 : 0);
}

Part box(i64 l, i64 t, i64 r, i64 b) {
    Part p;
    p.kind = Part::Box;
    p.left = l;
    p.top = t;
    p.right = r;
    p.bottom = b;
    return p;
}

Part cap(Point c, int w) {
    Part p;
    p.kind = Part::Cap;
    p.left = static_cast<i64>(c.x) - w / 2;
    p.top = static_cast<i64>(c.y) - w / 2;
    p.right = p.left + w;
    p.bottom = p.top + w;
    return p;
}

// A handful of parts or edges in place, for a stroke of one segment: no
// buffer to reach, and nothing cleared before it is written.
template <class T, std::size_t N>
class Few {
public:
    Few() {}
    void push_back(const T& t) { new (&store_.items[size_++]) T(t); }
    void resize(std::size_t n) { size_ = n; }  // never grows
    std::size_t size() const { return size_; }
    T& operator[](std::size_t i) { return store_.items[i]; }
    const T& operator[](std::size_t i) const { return store_.items[i]; }
    const T* begin() const { return store_.items; }
    const T* end() const { return store_.items + size_; }

private:
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    union Store {
        Store() {}
        T items[N];
    } store_;
    std::size_t size_ = 0;
};

// A convex quadrilateral as bands of rows, each between the two edges that
// cross all of its rows; a row crosses exactly two edges of it or none.
template <class Parts, class Edges>
void add_quad(const std::array<std::array<i64, 2>, 4>& v, Parts& parts, Edges& band_edges) {
    Few<Edge, 4> edges;
    std::array<i64, 4> ys{};
    for (int i = 0; i < 4; ++i) {
        auto a = v[i], b = v[(i + 1) % 4];
        ys[i] = a[1];
        if (a[1] == b[1]) continue;
        if (a[1] > b[1]) std::swap(a, b);
        Edge e;
        e.top = a[1];
        e.bottom = b[1];
        e.x1 = a[0];
        e.dx = b[0] - a[0];
        e.dy = b[1] - a[1];
        edges.push_back(e);
    }
    const int count = static_cast<int>(edges.size());
    std::sort(ys.begin(), ys.end());
    const auto [min_x, max_x] = std::minmax({v[0][0], v[1][0], v[2][0], v[3][0]});
    for (int i = 0; i + 1 < 4; ++i) {
        if (ys[i] == ys[i + 1]) continue;
        Part p;
        p.kind = Part::Band;
        p.top = ys[i];
        p.bottom = ys[i + 1];
        p.left = min_x;
        p.right = max_x + 1;
        p.edge = band_edges.size();
        int found = 0;
        for (int j = 0; j < count && found < 2; ++j) {
            if (edges[j].top <= p.top && edges[j].bottom >= p.bottom) {
                band_edges.push_back(edges[j]);
                ++found;
            }
        }
        if (found == 2)
            parts.push_back(p);
        else
            band_edges.resize(p.edge);
    }
}

// The body of the segment a-b; nothing for a zero-length segment.
template <class Parts, class Edges>
void add_body(Point a, Point b, int w, Parts& parts, Edges& edges) {
    const i64 dx = static_cast<i64>(b.x) - a.x, dy = static_cast<i64>(b.y) - a.y;
    if (dx == 0 && dy == 0) return;
    if (dy == 0) {
        const i64 t = static_cast<i64>(a.y) - w / 2;
        parts.push_back(box(std::min(a.x, b.x), t, static_cast<i64>(std::max(a.x, b.x)) + 1, t + w));
        return;
    }
    if (dx == 0) {
        const i64 l = static_cast<i64>(a.x) - w / 2;
        parts.push_back(box(l, std::min(a.y, b.y), l + w, static_cast<i64>(std::max(a.y, b.y)) + 1));
        return;
    }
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
    add_quad({{{a.x - narrow[0], a.y + narrow[1]},
               {a.x + wide[0], a.y - wide[1]},
               {b.x + wide[0], b.y - wide[1]},
               {b.x - narrow[0], b.y + narrow[1]}}},
             parts, edges);
}

[[gnu::always_inline]] inline Span band_span(Edge& a, Edge& b) {
    const i64 xa = a.x(), xb = b.x();
    a.advance();
    b.advance();
    return xa < xb ? Span{xa, xb} : Span{xb, xa};
}

// An edge's crossing as Edge steps it, with only what the stepping needs,
// so that it stays in registers from row to row. It keeps the crossing
// itself, x1 + ceil(num / dy), and how far that lies beyond the exact one,
// rem = ceil(num / dy) * dy - num in [0, dy): a row then costs no test for
// the rounding, and the step borrows where Edge carries.
struct EdgeWalk {
    i64 x, rem, dq, drem, dy;

    explicit EdgeWalk(const Edge& e)
        : x(e.x()), rem(e.rem > 0 ? e.dy - e.rem : 0), dq(e.dq), drem(e.drem), dy(e.dy) {}
    i64 at() const { return x; }
    // The borrow as a select: a chain of three operations from row to row.
    void advance() {
        const i64 less = rem - drem;
        const bool borrow = less < 0;
        rem = borrow ? less + dy : less;
        x += dq + borrow;
    }
};

inline bool same_edge(const Edge& a, const Edge& b) {
    return a.top == b.top && a.bottom == b.bottom && a.x1 == b.x1 && a.dx == b.dx && a.dy == b.dy;
}

// A stroke of one segment whose parts all lie inside the surface, row by
// row as the general fill makes it, without its clipping and bookkeeping.
// First each row takes its span of the body, then the caps' rows join the
// spans they meet or overlap, and last every row is painted once. A cap
// row apart from the rest of its row is painted by itself where the op
// allows a pixel changed twice; for any other op the stroke is left to the
// general fill: false, and nothing changed. So is a stroke taller than the
// rows kept for it.
template <DrawOp Op, class Parts, class Edges>
bool inside_stroke(Surface& s, const Parts& parts, const Edges& edges, const CapProfile& profile, Color c,
                   Rect& touched) {
    i64 first = parts[0].top, last = parts[0].bottom;
    for (const Part& p : parts) {
        first = std::min(first, p.top);
        last = std::max(last, p.bottom);
    }
    // The rows' buffer is kept from stroke to stroke, up to a size; a taller
    // stroke takes the general fill.
    constexpr std::size_t kKeptRows = 4096;
    const auto rows = static_cast<std::size_t>(last - first);
    if (rows > kKeptRows) return false;
    thread_local std::vector<Span> row_spans;
    if (row_spans.size() < rows) row_spans.resize(rows);
    Span* held = row_spans.data();
    // Rows that no part of the body reaches start empty.
    i64 filled_to = first;
    auto clear_to = [&](i64 row) {
        std::fill_n(held + (filled_to - first), row - filled_to, Span{0, 0});
        filled_to = row;
    };

    // The body's parts follow the caps, top to bottom and apart. An edge
    // that goes on from one band to the next is stepped on, not started
    // again.
    const Edge* left_from = nullptr;
    const Edge* right_from = nullptr;
    i64 walked_to = first;
    EdgeWalk left{Edge{}}, right{Edge{}};
    for (std::size_t i = 2; i < parts.size(); ++i) {
        const Part& p = parts[i];
        clear_to(p.top);
        filled_to = p.bottom;
        Span* out = held + (p.top - first);
        if (p.kind == Part::Box) {
            std::fill_n(out, p.bottom - p.top, Span{p.left, p.right});
            continue;
        }
        auto walk_for = [&](const Edge& e) {
            if (walked_to == p.top && left_from && same_edge(*left_from, e)) return left;
            if (walked_to == p.top && right_from && same_edge(*right_from, e)) return right;
            Edge started = e;
            started.start(p.top);
            return EdgeWalk(started);
        };
        EdgeWalk a = walk_for(edges[p.edge]), b = walk_for(edges[p.edge + 1]);
        for (i64 row = p.top; row < p.bottom; ++row, ++out) {
            const i64 xa = a.at(), xb = b.at();
            a.advance();
            b.advance();
            *out = xa < xb ? Span{xa, xb} : Span{xb, xa};
        }
        left = a;
        right = b;
        left_from = &edges[p.edge];
        right_from = &edges[p.edge + 1];
        walked_to = p.bottom;
    }
    clear_to(last);

    i64 touched_l = s.width(), touched_r = 0, touched_t = last, touched_b = first;
    auto paint = [&](i64 row, Span sp) {
        paint_span<Op>(s.scanline(static_cast<int>(row)) + sp.left, static_cast<int>(sp.right - sp.left), c);
        touched_l = std::min(touched_l, sp.left);
        touched_r = std::max(touched_r, sp.right);
        touched_t = std::min(touched_t, row);
        touched_b = std::max(touched_b, row + 1);
    };
    for (int k = 0; k < 2; ++k) {
        const Part& p = parts[k];
        for (i64 row = p.top; row < p.bottom; ++row) {
            const i64 in = profile.inset(row - p.top);
            const Span cap_row{p.left + in, p.right - in};
            if (cap_row.right <= cap_row.left) continue;
            Span& h = held[row - first];
            if (h.right <= h.left) {
                h = cap_row;
            } else if (h.left <= cap_row.right && cap_row.left <= h.right) {
                h = {std::min(h.left, cap_row.left), std::max(h.right, cap_row.right)};
            } else if constexpr (kRepeatable<Op>) {
                paint(row, cap_row);
            } else {
                return false;
            }
        }
    }
    Color* line = s.scanline(static_cast<int>(first));
    std::size_t lit_first = rows, lit_last = 0;
    for (std::size_t i = 0; i < rows; ++i, line += s.width()) {
        const Span h = held[i];
        if (h.right <= h.left) continue;
        paint_span<Op>(line + h.left, static_cast<int>(h.right - h.left), c);
        touched_l = std::min(touched_l, h.left);
        touched_r = std::max(touched_r, h.right);
        lit_first = std::min(lit_first, i);
        lit_last = i;
    }
    if (lit_first < rows) {
        touched_t = std::min(touched_t, first + static_cast<i64>(lit_first));
        touched_b = std::max(touched_b, first + static_cast<i64>(lit_last) + 1);
    }
    touched = touched_b <= touched_t ? Rect{}
                                     : Rect{static_cast<int>(touched_l), static_cast<int>(touched_t),
                                            static_cast<int>(touched_r), static_cast<int>(touched_b)};
    return true;
}

}  // namespace

Rect wide_polyline(Surface& s, DrawOp op, std::span<const Point> points, int width, Color c) {
    if (points.empty() || s.width() == 0 || s.height() == 0) return {};
    const CapProfile profile(width);
    const i64 limit_w = s.width(), limit_h = s.height();
    if (points.size() == 2) {
        // One segment, as a line is: mostly all inside, where its parts
        // need no buffer and its rows no clipping.
        Few<Part, 5> few_parts;
        Few<Edge, 6> few_edges;
        few_parts.push_back(cap(points[0], width));
        few_parts.push_back(cap(points[1], width));
        add_body(points[0], points[1], width, few_parts, few_edges);
        if (std::all_of(few_parts.begin(), few_parts.end(), [&](const Part& p) {
                return p.top >= 0 && p.bottom <= limit_h && p.left >= 0 && p.right <= limit_w;
            }))
        {
            Rect touched;
            if (with_op(op, [&](auto tag) {
                    return inside_stroke<decltype(tag)::value>(s, few_parts, few_edges, profile, c, touched);
                }))
                return touched;
        }
    }
    // Reused from call to call: a stroke is drawn far more often than its
    // parts outgrow the last one's. A very long polyline's are let go.
    constexpr std::size_t kKeptParts = 4096;
    thread_local std::vector<Part> parts;
    thread_local std::vector<Span> spans;
    thread_local std::vector<Part*> active;
    thread_local std::vector<Edge> edges;
    parts.clear();
    edges.clear();
    auto visible = [&](const Part& p) { return p.bottom > 0 && p.top < limit_h && p.right > 0 && p.left < limit_w; };
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Part p = cap(points[i], width);
        if (visible(p)) parts.push_back(p);
        if (i + 1 < points.size()) {
            const std::size_t before = parts.size();
            add_body(points[i], points[i + 1], width, parts, edges);
            parts.erase(std::remove_if(parts.begin() + before, parts.end(), [&](const Part& q) { return !visible(q); }),
                        parts.end());
        }
    }
    if (parts.empty()) return {};
    for (Part& p : parts) {
        if (p.kind != Part::Band) continue;
        edges[p.edge].start(std::max<i64>(p.top, 0));
        edges[p.edge + 1].start(std::max<i64>(p.top, 0));
    }

    i64 touched_l = limit_w, touched_r = 0, touched_t = limit_h, touched_b = 0;
    with_op(op, [&](auto tag) {
        constexpr DrawOp kOp = decltype(tag)::value;
        auto paint_run = [&](Color* line, i64 row, i64 l, i64 r) {
            l = std::max<i64>(l, 0);
            r = std::min(r, limit_w);
            if (r <= l) return;
            paint_span<kOp>(line + l, static_cast<int>(r - l), c);
            touched_l = std::min(touched_l, l);
            touched_r = std::max(touched_r, r);
            touched_t = std::min(touched_t, row);
            touched_b = std::max(touched_b, row + 1);
        };
        i64 first = limit_h, last = 0;
        for (const Part& p : parts) {
            first = std::min(first, std::max<i64>(p.top, 0));
            last = std::max(last, std::min(p.bottom, limit_h));
        }
        if constexpr (kRepeatable<kOp>) {
            // Where a pixel changed twice ends as if changed once, each part
            // paints its own rows, without the union of all of them a row at
            // a time. Only the caps are held back per row, to be joined to the
            // body they mostly overlap: a cap row alone is then a few extra
            // writes, never a second pass over the body's pixels.
            spans.assign(static_cast<std::size_t>(last - first), Span{0, 0});
            auto joins = [](const Span& x, const Span& y) { return x.left <= y.right && y.left <= x.right; };
            for (const Part& p : parts) {
                if (p.kind != Part::Cap) continue;
                for (i64 row = std::max<i64>(p.top, 0), end = std::min(p.bottom, limit_h); row < end; ++row) {
                    const i64 in = profile.inset(row - p.top);
                    const Span cap_row{p.left + in, p.right - in};
                    Span& held = spans[static_cast<std::size_t>(row - first)];
                    if (held.right <= held.left) {
                        held = cap_row;
                    } else if (joins(held, cap_row)) {
                        held = {std::min(held.left, cap_row.left), std::max(held.right, cap_row.right)};
                    } else {
                        paint_run(s.scanline(static_cast<int>(row)), row, cap_row.left, cap_row.right);
                    }
                }
            }
            auto paint_body_row = [&](i64 row, Span sp) {
                Span& held = spans[static_cast<std::size_t>(row - first)];
                if (held.left < held.right && joins(held, sp)) {
                    sp = {std::min(held.left, sp.left), std::max(held.right, sp.right)};
                    held = {0, 0};
                }
                paint_run(s.scanline(static_cast<int>(row)), row, sp.left, sp.right);
            };
            for (const Part& p : parts) {
                const i64 top = std::max<i64>(p.top, 0), bottom = std::min(p.bottom, limit_h);
                if (p.kind == Part::Box) {
                    for (i64 row = top; row < bottom; ++row) paint_body_row(row, {p.left, p.right});
                } else if (p.kind == Part::Band) {
                    Edge ea = edges[p.edge], eb = edges[p.edge + 1];
                    for (i64 row = top; row < bottom; ++row) paint_body_row(row, band_span(ea, eb));
                }
            }
            for (i64 row = first; row < last; ++row) {
                const Span& held = spans[static_cast<std::size_t>(row - first)];
                paint_run(s.scanline(static_cast<int>(row)), row, held.left, held.right);
            }
            return;
        }
        spans.resize(parts.size());
        // Parts join the active ones when the rows reach them and leave after
        // their last row, so that a row looks only at the parts it crosses.
        std::sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.top < b.top; });
        active.clear();
        std::size_t next = 0;
        for (i64 row = first; row < last; ++row) {
            while (next < parts.size() && parts[next].top <= row) active.push_back(&parts[next++]);
            // Each part gives at most one span per row.
            std::size_t n = 0;
            for (std::size_t i = 0; i < active.size();) {
                Part& p = *active[i];
                if (p.bottom <= row) {
                    active[i] = active.back();
                    active.pop_back();
                    continue;
                }
                ++i;
                switch (p.kind) {
                    case Part::Box:
                        spans[n++] = {p.left, p.right};
                        break;
                    case Part::Cap: {
                        const i64 in = profile.inset(row - p.top);
                        spans[n++] = {p.left + in, p.right - in};
                        break;
                    }
                    case Part::Band:
                        spans[n++] = band_span(edges[p.edge], edges[p.edge + 1]);
                        break;
                }
            }
            // Mostly a few spans per row, where an insertion sort beats a general one.
            if (n <= 16) {
                for (std::size_t i = 1; i < n; ++i)
                    for (std::size_t j = i; j > 0 && spans[j - 1].left > spans[j].left; --j)
                        std::swap(spans[j - 1], spans[j]);
            } else {
                std::sort(spans.begin(), spans.begin() + static_cast<std::ptrdiff_t>(n),
                          [](const Span& a, const Span& b) { return a.left < b.left; });
            }
            Color* line = s.scanline(static_cast<int>(row));
            i64 run_l = 0, run_r = 0;
            auto flush = [&] { paint_run(line, row, run_l, run_r); };
            for (std::size_t i = 0; i < n; ++i) {
                const Span& sp = spans[i];
                if (sp.right <= sp.left) continue;
                if (sp.left > run_r || run_r <= run_l) {
                    flush();
                    run_l = sp.left;
                    run_r = sp.right;
                } else {
                    run_r = std::max(run_r, sp.right);
                }
            }
            flush();
        }
    });
    if (parts.capacity() > kKeptParts) {
        parts = {};
        spans = {};
        active = {};
        edges = {};
    }
    if (touched_b <= touched_t) return {};
    return {static_cast<int>(touched_l), static_cast<int>(touched_t), static_cast<int>(touched_r),
            static_cast<int>(touched_b)};
}

}  // namespace raster::detail
