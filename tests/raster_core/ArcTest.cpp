// Arcs, chords and pies made only where the surface shows them draw what
// the whole outline, made pixel by pixel and drawn as one polyline, draws
// there: clipped by the surface's edges, by a box far larger than the
// surface, and with the outline just beyond the edge where a wide pen
// reaches in. The rectangle each call returns holds every pixel it changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "vcl/raster/Curves.h"
#include "vcl/raster/Edges.h"
#include "vcl/raster/Ellipse.h"

namespace {

using raster::ArcKind;
using raster::Color;
using raster::DrawOp;
using raster::Hatch;
using raster::Point;
using raster::Rect;
using raster::ShapeStyle;
using raster::Surface;
using raster::detail::Box;
using raster::detail::i128;
using raster::detail::i64;
using Quarter = raster::detail::EllipseQuarter;

// The whole outline, point by point: the quarter's walk four times over,
// counted anticlockwise on the surface, from the first point at or past the
// start ray up to the first at or past the end ray.
namespace whole {

struct QuarterPoint {
    i64 x, y;
};

i64 find_ray(const std::vector<QuarterPoint>& q, i128 x, i128 y) {
    const i64 n = static_cast<i64>(q.size());
    auto first = [&](auto&& past) {
        for (i64 i = 0; i < n; ++i)
            if (past(static_cast<i128>(q[i].x), static_cast<i128>(q[i].y))) return i;
        return n;
    };
    if (y >= 0) {
        if (x >= 0) return first([&](i128 px, i128 py) { return px * y <= py * x; });
        return 2 * n - first([&](i128 px, i128 py) { return px * y < py * -x; });
    }
    if (x >= 0) return 4 * n - first([&](i128 px, i128 py) { return px * -y <= py * x; });
    return 2 * n + first([&](i128 px, i128 py) { return px * -y < py * -x; });
}

std::vector<Point> arc_points(const Box& b, Point start, Point end) {
    const Quarter quarter(b.w, b.h);
    const i64 a = b.w - 1, bottom = b.h - 1;
    std::vector<Quarter::Run> runs(static_cast<std::size_t>(quarter.max_rows()));
    runs.resize(static_cast<std::size_t>(quarter.walk(runs.data())));
    std::vector<QuarterPoint> walk;
    for (i64 j = 0; j < static_cast<i64>(runs.size()); ++j)
        for (i64 k = runs[j].first; k <= runs[j].last; ++k) walk.push_back({a - k, quarter.first_row() + j});
    std::vector<QuarterPoint> rel = walk;
    for (QuarterPoint& p : rel) {
        p.x -= b.w / 2;
        p.y -= b.h / 2;
    }
    const i64 cx = b.left + b.w / 2, cy = b.top + b.h / 2;
    const i64 n = static_cast<i64>(walk.size());
    const i64 s = find_ray(rel, i128{start.x} - cx, cy - i128{start.y});
    i64 e = find_ray(rel, i128{end.x} - cx, cy - i128{end.y});
    if (e <= s) e += 4 * n;
    std::vector<Point> out;
    for (i64 i = s; i < e; ++i) {
        const i64 quarter_no = (i / n) % 4;
        const i64 at = (quarter_no == 1 || quarter_no == 3) ? n - 1 - (i % n) : i % n;
        const QuarterPoint p = walk[static_cast<std::size_t>(at)];
        const i64 x = (quarter_no == 1 || quarter_no == 2) ? a - p.x : p.x;
        const i64 y = quarter_no <= 1 ? bottom - p.y : p.y;
        out.push_back({static_cast<int>(b.left + x), static_cast<int>(b.top + y)});
    }
    return out;
}

Rect draw(Surface& s, DrawOp op, ArcKind kind, Rect corners, Point start, Point end, const ShapeStyle& style) {
    const Box b = Box::between(corners);
    if (b.w == 0 || b.h == 0) return {};
    std::vector<Point> outline = arc_points(b, start, end);
    if (kind == ArcKind::Arc) {
        ShapeStyle pen_only = style;
        pen_only.filled = false;
        return raster::detail::draw_outlined(s, op, outline, pen_only, 0, 0, [](auto&) {});
    }
    if (kind == ArcKind::Chord && outline.size() < 2) return {};
    if (kind == ArcKind::Pie && outline.empty()) return {};
    if (kind == ArcKind::Pie) outline.push_back({static_cast<int>(b.left + b.w / 2), static_cast<int>(b.top + b.h / 2)});
    std::vector<Point> path = outline;
    path.push_back(outline.front());
    i64 first = outline.front().y, last = first;
    for (const Point& p : outline) {
        first = std::min<i64>(first, p.y);
        last = std::max<i64>(last, p.y);
    }
    raster::detail::EdgeList edges(outline);
    return raster::detail::draw_outlined(s, op, path, style, first, last + 1,
                                         [&](auto& filler) { edges.fill(filler, raster::FillMode::Alternate); });
}

}  // namespace whole

constexpr Color kBackground = 0x808080;

struct Style {
    std::string name;
    ArcKind kind;
    int pen;  // 0 and 1 are thin; -1 is a clear pen
    DrawOp op;
    Hatch hatch;
    bool filled = true;
};

ShapeStyle ToShapeStyle(const Style& c) {
    return ShapeStyle{c.pen >= 0, std::max(c.pen, 0), 0x0000FF, c.filled, 0x00FF00, c.hatch};
}

// Rays along the axes and the diagonals, and through the middle of every octant.
std::vector<Point> Rays(const Box& b) {
    std::vector<Point> rays;
    const i64 cx = b.left + b.w / 2, cy = b.top + b.h / 2;
    for (int i = 0; i < 16; ++i) {
        const double angle = i * 22.5 * std::numbers::pi / 180;
        rays.push_back({static_cast<int>(cx + std::lround(b.w * std::cos(angle))),
                        static_cast<int>(cy - std::lround(b.h * std::sin(angle)))});
    }
    return rays;
}

std::string Describe(const Rect& box, Point start, Point end) {
    return "box " + std::to_string(box.left) + "," + std::to_string(box.top) + "," + std::to_string(box.right) + "," +
           std::to_string(box.bottom) + " rays " + std::to_string(start.x) + "," + std::to_string(start.y) + " " +
           std::to_string(end.x) + "," + std::to_string(end.y);
}

// Whether the pixels [from, to) of row y are alike in both.
bool RowAlike(const Surface& a, const Surface& b, int y, int from, int to) {
    return from >= to || std::equal(a.scanline(y) + from, a.scanline(y) + to, b.scanline(y) + from);
}

// Every pixel the call changed, compared with what it was, lies inside `touched`.
::testing::AssertionResult ChangesWithin(const Surface& before, const Surface& after, const Rect& touched) {
    const int w = after.width();
    for (int y = 0; y < after.height(); ++y) {
        const bool crossed = y >= touched.top && y < touched.bottom;
        const int l = crossed ? std::clamp(touched.left, 0, w) : w, r = crossed ? std::clamp(touched.right, l, w) : w;
        if (!RowAlike(before, after, y, 0, l) || !RowAlike(before, after, y, r, w))
            return ::testing::AssertionFailure() << "row " << y << " changed outside the touched rectangle";
    }
    return ::testing::AssertionSuccess();
}

// The part of `whole` at `origin`, pixel for pixel.
::testing::AssertionResult SameAs(const Surface& view, const Surface& whole, Point origin) {
    for (int y = 0; y < view.height(); ++y) {
        const Color* want = whole.scanline(origin.y + y) + origin.x;
        const Color* got = view.scanline(y);
        if (std::equal(got, got + view.width(), want)) continue;
        const int x = static_cast<int>(std::mismatch(got, got + view.width(), want).first - got);
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " of the view at " << origin.x << ","
                                             << origin.y << " is " << std::hex << got[x] << ", the whole outline's "
                                             << want[x];
    }
    return ::testing::AssertionSuccess();
}

constexpr int kViewWidth = 40, kViewHeight = 32;

// Places a view within the whole surface, a whole number of hatch cells
// from its origin, so that the hatch falls the same in both.
Point Aligned(double x, double y, const Surface& whole) {
    auto place = [](double v, int room) { return static_cast<int>(std::floor(std::clamp(v, 0.0, room * 1.0) / 8)) * 8; };
    return {place(x, whole.width() - kViewWidth), place(y, whole.height() - kViewHeight)};
}

// Views of 40 x 32 onto the box: on the outline at every 22.5 degrees, a
// few pixels beyond it there, on the centre, and off a corner of the box.
std::vector<Point> Views(const Box& b, const Surface& whole) {
    std::vector<Point> views;
    const double cx = b.left + b.w / 2.0, cy = b.top + b.h / 2.0;
    for (int i = 0; i < 16; ++i) {
        const double angle = i * 22.5 * std::numbers::pi / 180, c = std::cos(angle), s = -std::sin(angle);
        const double x = cx + (b.w / 2.0) * c, y = cy + (b.h / 2.0) * s;
        views.push_back(Aligned(x - 20, y - 16, whole));
        // The view's near edge just past the outline.
        views.push_back(Aligned(x + (c > 0.3 ? 1 : c < -0.3 ? -41 : -20), y + (s > 0.3 ? 1 : s < -0.3 ? -33 : -16), whole));
    }
    views.push_back(Aligned(cx - 20, cy - 16, whole));
    views.push_back(Aligned(b.left - 8, b.top - 8, whole));
    return views;
}

struct Sized {
    Style style;
    int w, h;
    // The end rays taken for each start ray, counted on from it.
    std::vector<std::size_t> ends;
};

void PrintTo(const Sized& c, std::ostream* os) {
    *os << c.style.name << " in a " << c.w << " x " << c.h << " box";
}

class BoundedArc : public testing::TestWithParam<Sized> {};

// Each pair of rays: the whole outline drawn on a surface that holds all
// of it, which then equals the bounded drawing there and in each view.
TEST_P(BoundedArc, DrawsWhatTheWholeOutlineDrawsThere) {
    const Sized& c = GetParam();
    const ShapeStyle style = ToShapeStyle(c.style);
    const int margin = 24;
    const Rect box{margin + 3, margin + 2, margin + 3 + c.w, margin + 2 + c.h};
    const Box b = Box::between(box);
    const std::vector<Point> rays = Rays(b);
    const Surface blank(c.w + 2 * margin, c.h + 2 * margin, kBackground);
    const std::vector<Point> views = Views(b, blank);
    for (std::size_t i = 0; i < rays.size(); ++i)
        for (std::size_t d : c.ends) {
            const Point start = rays[i], end = rays[(i + d) % rays.size()];
            Surface want = blank;
            whole::draw(want, c.style.op, c.style.kind, box, start, end, style);
            Surface got = blank;
            const Rect touched = raster::draw_arc(got, c.style.op, c.style.kind, box, start, end, style);
            ASSERT_TRUE(SameAs(got, want, {0, 0})) << Describe(box, start, end);
            ASSERT_TRUE(ChangesWithin(blank, got, touched)) << Describe(box, start, end);
            for (const Point& v : views) {
                const Surface view_blank(kViewWidth, kViewHeight, kBackground);
                Surface view = view_blank;
                const Rect moved{box.left - v.x, box.top - v.y, box.right - v.x, box.bottom - v.y};
                const Point s{start.x - v.x, start.y - v.y}, e{end.x - v.x, end.y - v.y};
                const Rect part = raster::draw_arc(view, c.style.op, c.style.kind, moved, s, e, style);
                ASSERT_TRUE(SameAs(view, want, v)) << Describe(box, start, end);
                ASSERT_TRUE(ChangesWithin(view_blank, view, part)) << Describe(moved, s, e);
            }
        }
}

std::vector<Style> Styles() {
    const std::vector<std::pair<std::string, Hatch>> hatches{
        {"Solid", Hatch::None},          {"Horizontal", Hatch::Horizontal}, {"Vertical", Hatch::Vertical},
        {"FDiagonal", Hatch::FDiagonal}, {"BDiagonal", Hatch::BDiagonal},   {"Cross", Hatch::Cross},
        {"DiagCross", Hatch::DiagCross}};
    const std::vector<std::pair<std::string, int>> pens{{"Pen0", 0}, {"Pen1", 1}, {"Pen4", 4}, {"Pen5", 5}};
    const std::vector<std::pair<std::string, DrawOp>> ops{{"Copy", DrawOp::CopyPen}, {"Xor", DrawOp::XorPen}};
    std::vector<Style> styles;
    for (const auto& [pen_name, pen] : pens)
        for (const auto& [op_name, op] : ops) styles.push_back({"Arc" + pen_name + op_name, ArcKind::Arc, pen, op, Hatch::None});
    for (const auto& [kind_name, kind] : {std::pair{std::string("Chord"), ArcKind::Chord}, std::pair{std::string("Pie"), ArcKind::Pie}}) {
        for (const auto& [pen_name, pen] : pens)
            for (const auto& [op_name, op] : ops)
                for (const auto& [hatch_name, hatch] : hatches)
                    // Widths 0 and 1 are the one thin pen: 0 takes the solid brush only.
                    if (pen != 0 || hatch == Hatch::None)
                        styles.push_back({kind_name + pen_name + op_name + hatch_name, kind, pen, op, hatch});
        for (const auto& [op_name, op] : ops) {
            styles.push_back({kind_name + "ClearPen" + op_name, kind, -1, op, Hatch::Cross});
            styles.push_back({kind_name + "Pen1ClearBrush" + op_name, kind, 1, op, Hatch::None, false});
            styles.push_back({kind_name + "Pen5ClearBrush" + op_name, kind, 5, op, Hatch::None, false});
        }
    }
    return styles;
}

std::vector<Sized> WithSize(const std::vector<Style>& styles, int w, int h, std::vector<std::size_t> ends) {
    std::vector<Sized> out;
    for (const Style& s : styles) out.push_back({s, w, h, ends});
    return out;
}

auto CaseName = [](const testing::TestParamInfo<Sized>& info) { return info.param.style.name; };

// A box walked whole, odd in both sides so that the walk passes its middle
// rows and columns twice.
INSTANTIATE_TEST_SUITE_P(Walked, BoundedArc, testing::ValuesIn(WithSize(Styles(), 301, 199, {0, 3, 8})), CaseName);

// A box large enough that its rows are worked out one by one.
// The thin pen once, the wide ones, with the solid brush: the brushes and
// clear pens fill and outline alike whichever way the rows come.
std::vector<Style> LargeStyles() {
    std::vector<Style> styles;
    for (const Style& s : Styles())
        if (s.hatch == Hatch::None && s.filled && s.pen > 0) styles.push_back(s);
    return styles;
}
INSTANTIATE_TEST_SUITE_P(WorkedOut, BoundedArc, testing::ValuesIn(WithSize(LargeStyles(), 4001, 201, {0, 8})), CaseName);

struct SmallPen {
    std::string name;
    int width;
    DrawOp op;
};

class SmallArcs : public testing::TestWithParam<SmallPen> {};

// Every box up to 12 x 12, inside the surface and half off it, with rays
// along the axes and diagonals, through each octant and through the centre.
TEST_P(SmallArcs, EveryBoxDrawsAsItsWholeOutline) {
    const SmallPen& pen = GetParam();
    const ShapeStyle style{true, pen.width, 0x0000FF, true, 0x00FF00, Hatch::DiagCross};
    for (int w = 1; w <= 12; ++w)
        for (int h = 1; h <= 12; ++h)
            for (const Point at : {Point{4, 3}, Point{-w / 2, 9}}) {
                const Rect box{at.x, at.y, at.x + w, at.y + h};
                std::vector<Point> rays = Rays(Box::between(box));
                rays.push_back({at.x + w / 2, at.y + h / 2});
                for (std::size_t i = 0; i < rays.size(); ++i)
                    for (std::size_t d : {0, 1, 8})
                        for (ArcKind kind : {ArcKind::Arc, ArcKind::Chord, ArcKind::Pie}) {
                            const Point start = rays[i], end = rays[(i + d) % rays.size()];
                            Surface want(20, 20, kBackground), got(20, 20, kBackground);
                            whole::draw(want, pen.op, kind, box, start, end, style);
                            raster::draw_arc(got, pen.op, kind, box, start, end, style);
                            ASSERT_TRUE(SameAs(got, want, {0, 0}))
                                << "kind " << static_cast<int>(kind) << " " << Describe(box, start, end);
                        }
            }
}

INSTANTIATE_TEST_SUITE_P(Pens, SmallArcs,
                         testing::Values(SmallPen{"ThinXor", 1, DrawOp::XorPen}, SmallPen{"Wide3Xor", 3, DrawOp::XorPen},
                                         SmallPen{"Wide4Copy", 4, DrawOp::CopyPen}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
