// Arcs, chords and pies: a stretch of the ellipse's outline between two
// rays from the centre.
//
// The outline is the ellipse's quarter walk four times over, numbered
// clockwise in a frame whose y axis points up, so that counting up goes
// round anticlockwise on the surface; the odd quarters run the walk
// backwards. Each ray picks the first point at or past it (cross products
// on the quarter's points, in the frame mirrored into the first quarter),
// and the arc runs from the start ray's point up to, not including, the end
// ray's. The centre is the box's middle pixel, rounded down and to the right.
//
// However large the box, only what the surface can show is made. The rays
// are found by searching the quarter's rows, and the outline is kept on the
// rows the surface and the pen's reach cover, each row's run of pixels one
// straight step there: a step's stroke is its pixels' strokes together, and
// a row's own edges fill nothing. The outline leaves those rows and comes
// back on the same side (it moves a row at a time), so the straight line
// standing in for what was left out stays off the surface.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "vcl/raster/Blitter.h"
#include "vcl/raster/Curves.h"
#include "vcl/raster/Edges.h"
#include "vcl/raster/Ellipse.h"
#include "vcl/raster/Int128.h"
#include "vcl/raster/ThinLine.h"

namespace raster {

namespace {

using detail::Box;
using detail::i128;
using detail::i64;
using detail::Span;
using Quarter = detail::EllipseQuarter;
using Run = Quarter::Run;

// A point of the quarter's walk: its row j and column k, as in Run.
struct WalkPoint {
    i64 j = 0, k = 0;
    bool operator==(const WalkPoint&) const = default;
};

// The walk never goes back up or back to the right.
bool before(WalkPoint a, WalkPoint b) {
    return a.j < b.j || (a.j == b.j && a.k < b.k);
}

// The rows of the quarter's walk: held whole for a small box, each worked
// out where it is asked for in a large one.
class QuarterRows {
public:
    QuarterRows(i64 w, i64 h) : quarter_(w, h), w_(w), h_(h), kmax_(w - 1 - w / 2) {
        if (w <= 2 || h <= 2) {
            // The walk is one row: a single pixel, or a flat run to the middle column.
            held_.push_back({0, w <= 2 ? 0 : kmax_});
        } else if (w + h <= Quarter::kWalkedSides) {
            held_.resize(static_cast<std::size_t>(quarter_.max_rows()));
            held_.resize(static_cast<std::size_t>(quarter_.walk(held_.data())));
        }
        rows_ = held_.empty() ? quarter_.rows() : static_cast<i64>(held_.size());
    }

    i64 rows() const { return rows_; }
    Run run(i64 j) const { return held_.empty() ? quarter_.run(j) : held_[static_cast<std::size_t>(j)]; }
    // f(j, run(j)) for the rows [from, to] in order.
    template <class F>
    void each(i64 from, i64 to, F&& f) const {
        if (held_.empty()) return quarter_.runs(from, to, f);
        for (i64 j = from; j <= to; ++j) f(j, held_[static_cast<std::size_t>(j)]);
    }

    WalkPoint first() const { return {0, 0}; }
    WalkPoint last() const { return {rows_ - 1, run(rows_ - 1).last}; }
    // One past the last point.
    WalkPoint none() const { return {rows_, 0}; }
    // The point before p ({-1, 0} before the first) and the one after it
    // (none() after the last).
    WalkPoint previous(WalkPoint p) const {
        if (p.k > run(p.j).first) return {p.j, p.k - 1};
        return p.j == 0 ? WalkPoint{-1, 0} : WalkPoint{p.j - 1, run(p.j - 1).last};
    }
    WalkPoint next(WalkPoint p) const {
        if (p.k < run(p.j).last) return {p.j, p.k + 1};
        return p.j + 1 == rows_ ? none() : WalkPoint{p.j + 1, run(p.j + 1).first};
    }

    // The first point for which past(x, y) holds, (x, y) being the point
    // from the centre, rightwards and upwards in the first quarter; none()
    // if there is none. Along the walk x never grows and y never falls, so
    // a cross product against a ray turns true once and stays so: the row
    // is searched for first, then the column. The search starts where the
    // ray (toward_x, toward_y), mirrored into the first quarter, meets the
    // ellipse through the outermost pixels' centres, and widens its step
    // until it holds the row between two it has tried.
    template <class Past>
    WalkPoint first_past(Past&& past, double toward_x, double toward_y) const {
        auto holds = [&](i64 j, i64 k) { return past(i128{kmax_ - k}, i128{j}); };
        auto row_holds = [&](i64 j) { return holds(j, run(j).last); };
        const double ax = (w_ - 1) / 2.0, by = (h_ - 1) / 2.0;
        const double reach = std::hypot(toward_x / std::max(ax, 1.0), toward_y / std::max(by, 1.0));
        const i64 guess = reach > 0 ? std::clamp<i64>(std::llround(toward_y / reach), 0, rows_ - 1) : 0;
        // Rows known not to hold, and to hold (none() standing for a row past the last).
        i64 below = -1, above = rows_;
        if (row_holds(guess)) {
            above = guess;
            for (i64 step = 1; above - step > below; step *= 2) {
                if (!row_holds(above - step)) {
                    below = above - step;
                    break;
                }
                above -= step;
            }
        } else {
            below = guess;
            for (i64 step = 1; below + step < above; step *= 2) {
                if (row_holds(below + step)) {
                    above = below + step;
                    break;
                }
                below += step;
            }
        }
        while (above - below > 1) {
            const i64 mid = below + (above - below) / 2;
            if (row_holds(mid))
                above = mid;
            else
                below = mid;
        }
        if (above == rows_) return none();
        const Run r = run(above);
        i64 first = r.first, last = r.last;
        while (first < last) {
            const i64 mid = first + (last - first) / 2;
            if (holds(above, mid))
                last = mid;
            else
                first = mid + 1;
        }
        return {above, first};
    }

private:
    Quarter quarter_;
    i64 w_, h_, kmax_, rows_ = 0;
    std::vector<Run> held_;
};

// A point of the outline: its quarter, counted on past the fourth where
// the arc goes round again, and the walk's point there.
struct OutlinePoint {
    int quarter;
    WalkPoint at;
};

bool before(const OutlinePoint& a, const OutlinePoint& b) {
    if (a.quarter != b.quarter) return a.quarter < b.quarter;
    return a.quarter % 2 == 0 ? before(a.at, b.at) : before(b.at, a.at);
}

// The first point of the outline at or past the ray (x, y), y pointing up.
// A ray that no point of its quarter reaches picks the next quarter's first.
OutlinePoint find_ray(const QuarterRows& q, i128 x, i128 y) {
    const double toward_x = static_cast<double>(x < 0 ? -x : x), toward_y = static_cast<double>(y < 0 ? -y : y);
    auto first_past = [&](auto&& past) { return q.first_past(past, toward_x, toward_y); };
    if (y >= 0 && x >= 0) {
        const WalkPoint f = first_past([&](i128 px, i128 py) { return px * y <= py * x; });
        return f == q.none() ? OutlinePoint{1, q.last()} : OutlinePoint{0, f};
    }
    if (y >= 0) {
        const WalkPoint f = first_past([&](i128 px, i128 py) { return px * y < py * -x; });
        if (f == q.first()) return {2, f};
        return {1, f == q.none() ? q.last() : q.previous(f)};
    }
    if (x >= 0) {
        const WalkPoint f = first_past([&](i128 px, i128 py) { return px * -y <= py * x; });
        if (f == q.first()) return {4, f};
        return {3, f == q.none() ? q.last() : q.previous(f)};
    }
    const WalkPoint f = first_past([&](i128 px, i128 py) { return px * -y < py * -x; });
    return f == q.none() ? OutlinePoint{3, q.last()} : OutlinePoint{2, f};
}

// One row's stretch of the arc, in the arc's order: columns `from` to `to`
// of quarter row j. The thin pen leaves the last one out where the arc's
// next point is the same pixel, or where the arc ends.
struct RowRun {
    int quarter;
    i64 j, from, to;
    bool last_left_out;
};

class ArcOutline {
public:
    ArcOutline(const Box& b, Point start, Point end) : b_(b), rows_(b.w, b.h) {
        const i64 cx = b.left + b.w / 2, cy = b.top + b.h / 2;
        const OutlinePoint s = find_ray(rows_, i128{start.x} - cx, cy - i128{start.y});
        OutlinePoint e = find_ray(rows_, i128{end.x} - cx, cy - i128{end.y});
        if (!before(s, e)) e.quarter += 4;
        for (int q = s.quarter; q <= e.quarter; ++q) {
            // The quarter's points from its start (or the start ray's) up
            // to its end (or the end ray's), in walk order.
            WalkPoint from = rows_.first(), to = rows_.last();
            if (q % 2 == 0) {
                if (q == s.quarter) from = s.at;
                if (q == e.quarter) to = rows_.previous(e.at);
            } else {
                if (q == s.quarter) to = s.at;
                if (q == e.quarter) from = rows_.next(e.at);
            }
            if (!before(to, from)) pieces_.push_back({q % 4, from, to});
        }
    }

    // Whether the arc has no point, one, or more.
    bool empty() const { return pieces_.empty(); }
    bool single() const { return pieces_.size() == 1 && pieces_[0].from == pieces_[0].to; }
    Point first() const { return point(pieces_.front().quarter, pieces_.front().start()); }
    Point last() const { return point(pieces_.back().quarter, pieces_.back().end()); }
    Point centre() const { return {static_cast<int>(b_.left + b_.w / 2), static_cast<int>(b_.top + b_.h / 2)}; }

    Point point(int quarter, WalkPoint p) const {
        const i64 x = quarter == 1 || quarter == 2 ? p.k : b_.w - 1 - p.k;
        const i64 y = quarter <= 1 ? (b_.h - 1) - (b_.h / 2 + p.j) : b_.h / 2 + p.j;
        return {static_cast<int>(b_.left + x), static_cast<int>(b_.top + y)};
    }
    i64 row(const RowRun& r) const { return point(r.quarter, {r.j, 0}).y; }

    // The arc's stretches on the surface rows [top, bottom), in its order.
    std::vector<RowRun> runs(i64 top, i64 bottom) const {
        std::vector<RowRun> out;
        for (std::size_t i = 0; i < pieces_.size(); ++i) {
            const Piece& p = pieces_[i];
            const bool leave_last = i + 1 == pieces_.size() ||
                                    point(p.quarter, p.end()) == point(pieces_[i + 1].quarter, pieces_[i + 1].start());
            // Quarter row j lies on surface row mid - j above the middle, mid + j below.
            const bool upper = p.quarter <= 1;
            const i64 mid = upper ? b_.top + (b_.h - 1) - b_.h / 2 : b_.top + b_.h / 2;
            const i64 from = std::max(upper ? mid - bottom + 1 : top - mid, p.from.j);
            const i64 to = std::min(upper ? mid - top : bottom - 1 - mid, p.to.j);
            if (from > to) continue;
            const std::size_t first = out.size();
            const WalkPoint end = p.end();
            rows_.each(from, to, [&](i64 j, Run r) {
                const i64 l = j == p.from.j ? p.from.k : r.first, h = j == p.to.j ? p.to.k : r.last;
                const bool even = p.quarter % 2 == 0;
                const i64 to_k = even ? h : l;
                out.push_back({p.quarter, j, even ? l : h, to_k, leave_last && j == end.j && to_k == end.k});
            });
            if (p.quarter % 2 == 1) std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
        }
        return out;
    }

    // The polyline through the arc's first point, the ends of each stretch
    // and its last point.
    std::vector<Point> path(const std::vector<RowRun>& runs) const {
        std::vector<Point> out;
        out.reserve(2 * runs.size() + 4);
        out.push_back(first());
        for (const RowRun& r : runs) {
            out.push_back(point(r.quarter, {r.j, r.from}));
            if (r.to != r.from) out.push_back(point(r.quarter, {r.j, r.to}));
        }
        out.push_back(last());
        return out;
    }

    // The thin pen's pixels of a stretch, as a span of its row.
    Span span(const RowRun& r) const {
        if (r.last_left_out && r.to == r.from) return {0, 0};
        const i64 to = r.last_left_out ? r.to + (r.to > r.from ? -1 : 1) : r.to;
        const i64 a = point(r.quarter, {r.j, r.from}).x, b = point(r.quarter, {r.j, to}).x;
        return {std::min(a, b), std::max(a, b) + 1};
    }

private:
    // A quarter's stretch of the arc: the walk's points [from, to], run
    // forwards in an even quarter and backwards in an odd one.
    struct Piece {
        int quarter;
        WalkPoint from, to;
        WalkPoint start() const { return quarter % 2 == 0 ? from : to; }
        WalkPoint end() const { return quarter % 2 == 0 ? to : from; }
    };

    Box b_;
    QuarterRows rows_;
    std::vector<Piece> pieces_;
};

// The inside of the closed polygon through `points` (the last joined back
// to the first) on the filler's rows, by the alternate rule, pixel for
// pixel as EdgeList fills it: each row's crossings (at ceil(x), row y
// sampled at y) paired off left to right. The arc's edges are mostly steps
// of one row, crossing it at their upper end, so the crossings are gathered
// row by row first rather than kept as edges stepped along.
template <class Filler>
void fill_closed(std::span<const Point> points, Filler& filler) {
    const auto [low, high] =
        std::minmax_element(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.y < b.y; });
    const i64 top = std::max<i64>(low->y, filler.top()), bottom = std::min<i64>(high->y, filler.bottom());
    if (top >= bottom) return;
    auto each_crossing = [&](auto&& f) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Point a = points[i], b = points[(i + 1) % points.size()];
            const Point upper = a.y < b.y ? a : b;
            const i64 rows = std::abs(i64{b.y} - a.y);
            if (rows == 1) {
                if (upper.y >= top && upper.y < bottom) f(upper.y, i64{upper.x});
                continue;
            }
            if (rows == 0) continue;
            const detail::Edge e = detail::Edge::between(a.x, a.y, b.x, b.y);
            const i64 from = std::max(e.top, top), to = std::min(e.bottom, bottom);
            if (from >= to) continue;
            detail::Crossing c = e.crossing(from);
            for (i64 y = from; y < to; ++y, c.advance()) f(y, c.x);
        }
    };
    // Where each row's crossings start in one array: counted, then placed.
    std::vector<std::uint32_t> start(static_cast<std::size_t>(bottom - top) + 1, 0);
    each_crossing([&](i64 y, i64) { ++start[static_cast<std::size_t>(y - top) + 1]; });
    for (std::size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
    std::vector<i64> xs(start.back());
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    each_crossing([&](i64 y, i64 x) { xs[next[static_cast<std::size_t>(y - top)]++] = x; });
    for (i64 y = top; y < bottom; ++y) {
        i64* const row = xs.data() + start[static_cast<std::size_t>(y - top)];
        const std::size_t n = start[static_cast<std::size_t>(y - top) + 1] - start[static_cast<std::size_t>(y - top)];
        for (std::size_t i = 1; i < n; ++i)
            for (std::size_t j = i; j > 0 && row[j - 1] > row[j]; --j) std::swap(row[j - 1], row[j]);
        for (std::size_t i = 0; i + 1 < n; i += 2) filler.row(y, Span{row[i], row[i + 1]});
    }
}

// The thin pen along the arc, each stretch through the draw op on its own,
// as the walk passes each pixel: twice where it passes twice.
Rect thin_arc(Surface& s, DrawOp op, const ArcOutline& arc, const std::vector<RowRun>& runs, Color c) {
    detail::Blitter pen(s, op, c);
    for (const RowRun& r : runs) {
        const i64 y = arc.row(r);
        if (y >= pen.top() && y < pen.bottom()) pen.row(y, arc.span(r));
    }
    return pen.touched();
}

}  // namespace

Rect draw_arc(Surface& s, DrawOp op, ArcKind kind, Rect corners, Point start, Point end, const ShapeStyle& given) {
    const ShapeStyle style = detail::curve_style(given);
    const Box b = Box::between(corners);
    if (b.w == 0 || b.h == 0 || b.w > Quarter::kMaxSide || b.h > Quarter::kMaxSide) return {};
    const ArcOutline arc(b, start, end);
    // An arc or a chord of a single point draws nothing, and a pie whose
    // arc has no point (rays through a box two pixels or less across can
    // meet so) has no radii either.
    if (arc.empty() || (arc.single() && kind != ArcKind::Pie)) return {};
    const bool wide = style.outlined && style.pen_width > 1;
    // Rows beyond the surface by more than a wide pen reaches show nothing.
    const i64 margin = wide ? i64{style.pen_width} + 1 : 1;
    const std::vector<RowRun> runs = arc.runs(-margin, s.height() + margin);
    std::vector<Point> outline = arc.path(runs);
    if (kind == ArcKind::Arc) {
        if (!style.outlined) return {};
        if (!wide) return thin_arc(s, op, arc, runs, style.pen);
        Painter painter(s);
        painter.set_draw_op(op);
        return painter.draw_polyline(outline, style.pen_width, style.pen);
    }
    if (kind == ArcKind::Pie) outline.push_back(arc.centre());
    std::vector<Point> path = outline;
    path.push_back(outline.front());
    const auto [low, high] =
        std::minmax_element(outline.begin(), outline.end(), [](const Point& p, const Point& q) { return p.y < q.y; });
    auto fill = [&](auto& filler) { fill_closed(outline, filler); };
    if (wide) return detail::draw_outlined(s, op, path, style, low->y, i64{high->y} + 1, fill);
    ShapeStyle brush_only = style;
    brush_only.outlined = false;
    Rect touched = detail::draw_outlined(s, op, path, brush_only, low->y, i64{high->y} + 1, fill);
    if (!style.outlined) return touched;
    touched = touched.united(thin_arc(s, op, arc, runs, style.pen));
    if (kind == ArcKind::Chord) return touched.united(detail::thin_line(s, op, arc.last(), arc.first(), style.pen));
    touched = touched.united(detail::thin_line(s, op, arc.last(), arc.centre(), style.pen));
    return touched.united(detail::thin_line(s, op, arc.centre(), arc.first(), style.pen));
}

}  // namespace raster
