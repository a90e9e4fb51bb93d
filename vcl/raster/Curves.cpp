// The ellipse and the rounded rectangle: a box whose corners are the four
// quarters of one corner ellipse (the whole box's, for the ellipse), joined
// by the straight sides. A box or corner two pixels or less across has no
// room to round, and the GDI draws it as a plain rectangle.
#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "vcl/raster/Blitter.h"
#include "vcl/raster/Curves.h"
#include "vcl/raster/Ellipse.h"
#include "vcl/raster/RasterOps.h"
#include "vcl/raster/Shapes.h"
#include "vcl/raster/WidePen.h"

namespace raster {

namespace detail {

Box Box::between(Rect c) {
    const i64 l = std::min(c.left, c.right), t = std::min(c.top, c.bottom);
    return {l, t, std::max<i64>(c.left, c.right) - l, std::max<i64>(c.top, c.bottom) - t};
}

StrokeMask::StrokeMask(const Surface& s, i64 top, i64 bottom, std::span<const Point> path, int width)
    : top_(top), mask_(s.width(), static_cast<int>(bottom - top), 0) {
    std::vector<Point> moved(path.begin(), path.end());
    for (Point& p : moved) p.y = static_cast<int>(p.y - top);
    wide_polyline(mask_, DrawOp::CopyPen, moved, width, 1);
}

}  // namespace detail

namespace {

using detail::Box;
using detail::i64;
using detail::Span;
using Quarter = detail::EllipseQuarter;
using Run = Quarter::Run;

// The outline of a box with rounded corners, by rows.
class RoundedBox {
public:
    // The rows may be held in the box itself: it stays where it is made.
    RoundedBox(const RoundedBox&) = delete;
    RoundedBox& operator=(const RoundedBox&) = delete;

    RoundedBox(const Box& b, i64 ew, i64 eh)
        : b_(b), q_(ew, eh), ox_(b.w - ew), ae_(ew - 1), walked_(ew + eh <= Quarter::kWalkedSides) {
        if (walked_) {
            // Small corners: every row at once, by one walk, into the rows
            // held in place where they fit.
            low_.from = 0;
            Run* runs = held_.data();
            if (q_.max_rows() > static_cast<i64>(held_.size())) {
                low_.kept.resize(static_cast<std::size_t>(q_.max_rows()));
                runs = low_.kept.data();
            }
            const i64 rows = q_.walk(runs);
            low_.runs = {runs, static_cast<std::size_t>(rows)};
            last_ = rows - 1;
            low_.to = last_;
        } else {
            last_ = q_.rows() - 1;
        }
        top0_ = b.top + (eh - 1) - q_.first_row();
        bottom0_ = b.top + (b.h - eh) + q_.first_row();
    }

    // The rows the outline reaches: [top(), bottom()).
    i64 top() const { return top0_ - last_; }
    i64 bottom() const { return bottom0_ + last_ + 1; }

    // The quarter rows [from, to] for the bottom corners and for the top
    // ones (clamped to the quarter's), each worked out on its own, where
    // the corners are too large to have been walked whole.
    void load(std::array<i64, 2> low, std::array<i64, 2> high) {
        if (walked_) return;
        low_.reset(low, last_);
        high_.reset(high, last_);
        low_.work_out(q_);
        high_.work_out(q_);
    }

    // The loaded quarter row serving surface row y, from below (bottom
    // corners) or above; nullptr if none.
    const Run* below(i64 y) const { return low_.at(y - bottom0_); }
    const Run* above(i64 y) const { return (walked_ ? low_ : high_).at(top0_ - y); }
    bool on_side(i64 y) const { return y > top0_ && y < bottom0_; }
    // Whether r is the quarter's last row, which the straight top or bottom side continues.
    bool is_end(const Run* r) const { return low_.is_last(r, last_) || (!walked_ && high_.is_last(r, last_)); }
    // Columns of a run on the left and right corners.
    i64 left(i64 k) const { return b_.left + k; }
    i64 right(i64 k) const { return b_.left + ox_ + ae_ - k; }

    // Quarter rows whose surface rows fall in [from, to) from below / above.
    std::array<i64, 2> rows_below(i64 from, i64 to) const { return {from - bottom0_, to - 1 - bottom0_}; }
    std::array<i64, 2> rows_above(i64 from, i64 to) const { return {top0_ - (to - 1), top0_ - from}; }

    // f(y, row) for every row of the outline from the top down, all of
    // them loaded: row y's thin outline, one pass over it, is the pen's
    // [left, inner_left) and [inner_right, right) with the inside between.
    struct Row {
        i64 left, inner_left, inner_right, right;
    };
    template <class F>
    void each_row(F&& f) const;

    // The closed path round the outline, its rows kept where they fall in
    // [from, to) and one beyond, and at every corner's ends: what a pen
    // less wide than the margin of [from, to) round the surface can show.
    // A row's run is one straight step, as the stroke of its pixels is.
    std::vector<Point> path(i64 from, i64 to);

private:
    // Consecutive quarter rows, from `from` on: in `kept`, or held in
    // place by the box.
    struct Window {
        i64 from = 0, to = -1;
        std::span<const Run> runs;
        std::vector<Run> kept;

        void reset(std::array<i64, 2> rows, i64 last) {
            from = std::max<i64>(rows[0], 0);
            to = std::min(rows[1], last);
            kept.clear();
            runs = {};
        }
        void work_out(const Quarter& q) {
            kept.reserve(static_cast<std::size_t>(std::max<i64>(to - from + 1, 0)));
            q.runs(from, to, [this](i64, Run r) { kept.push_back(r); });
            runs = kept;
        }
        const Run* at(i64 j) const {
            const i64 i = j - from;
            return j >= 0 && i >= 0 && i < static_cast<i64>(runs.size()) ? &runs[static_cast<std::size_t>(i)] : nullptr;
        }
        bool is_last(const Run* r, i64 last) const { return !runs.empty() && r == &runs.back() && to == last; }
    };

    Run run_of(const Window& w, i64 j) const {
        const Run* r = w.at(j);
        return r ? *r : q_.run(j);
    }

    Box b_;
    Quarter q_;
    i64 ox_, ae_;
    // Whether every row was walked at once, into low_.
    bool walked_;
    i64 last_ = 0, top0_ = 0, bottom0_ = 0;
    Window low_, high_;
    // The walked rows of a corner whose quarter has no more than these:
    // most corners, held with no allocation.
    std::array<Run, 256> held_;
};

template <class F>
void RoundedBox::each_row(F&& f) const {
    // A corner's row, its runs apart or, where they meet and on the row
    // the straight side continues, the pen across.
    auto corner_row = [&](const Window& w, i64 j) {
        const Run& r = w.runs[static_cast<std::size_t>(j - w.from)];
        const i64 l = left(r.first), rr = right(r.first) + 1;
        const i64 inner_l = left(r.last) + 1, inner_r = right(r.last);
        if (j == last_ || inner_l >= inner_r) return Row{l, rr, rr, rr};
        return Row{l, inner_l, inner_r, rr};
    };
    const Window& up = walked_ ? low_ : high_;
    for (i64 j = up.to; j >= up.from; --j) f(top0_ - j, corner_row(up, j));
    for (i64 y = top0_ + 1; y < bottom0_; ++y) f(y, Row{left(0), left(0) + 1, right(0), right(0) + 1});
    // A box of odd height has the middle row in both halves.
    for (i64 j = std::max(low_.from, top0_ == bottom0_ ? i64{1} : i64{0}); j <= low_.to; ++j)
        f(bottom0_ + j, corner_row(low_, j));
}

std::vector<Point> RoundedBox::path(i64 from, i64 to) {
    const auto [b0, b1] = rows_below(from, to);
    const auto [t0, t1] = rows_above(from, to);
    load({b0 - 1, b1 + 1}, {t0 - 1, t1 + 1});
    // The kept rows of the bottom (or top) quarters, in the quarter's order.
    auto kept = [&](i64 lo, i64 hi) {
        std::vector<i64> rows{0};
        for (i64 j = std::max<i64>(lo - 1, 1); j <= std::min(hi + 1, last_ - 1); ++j) rows.push_back(j);
        if (last_ > 0) rows.push_back(last_);
        return rows;
    };
    const std::vector<i64> low = kept(b0, b1), high = kept(t0, t1);
    std::vector<Point> out;
    auto put = [&](i64 x, i64 y) {
        const Point p{static_cast<int>(x), static_cast<int>(y)};
        if (out.empty() || !(out.back() == p)) out.push_back(p);
    };
    for (i64 j : low) {
        const Run r = run_of(low_, j);
        put(right(r.first), bottom0_ + j);
        put(right(r.last), bottom0_ + j);
    }
    for (auto it = low.rbegin(); it != low.rend(); ++it) {
        const Run r = run_of(low_, *it);
        put(left(r.last), bottom0_ + *it);
        put(left(r.first), bottom0_ + *it);
    }
    for (i64 j : high) {
        const Run r = run_of(walked_ ? low_ : high_, j);
        put(left(r.first), top0_ - j);
        put(left(r.last), top0_ - j);
    }
    for (auto it = high.rbegin(); it != high.rend(); ++it) {
        const Run r = run_of(walked_ ? low_ : high_, *it);
        put(right(r.last), top0_ - *it);
        put(right(r.first), top0_ - *it);
    }
    if (out.size() > 1 && out.back() == out.front()) out.pop_back();
    out.push_back(out.front());
    return out;
}

// The inside of row y: from the outline's leftmost pixel to its rightmost.
template <class Filler>
void fill_row_of(const RoundedBox& box, Filler& filler, i64 y) {
    const Run* r = box.below(y);
    if (!r) r = box.above(y);
    if (r)
        filler.row(y, Span{box.left(r->first), box.right(r->first) + 1});
    else if (box.on_side(y))
        filler.row(y, Span{box.left(0), box.right(0) + 1});
}

// A left and a right run of row y, one span where they meet.
template <class Filler>
void fill_pair(Filler& filler, i64 y, Span l, Span r) {
    if (l.right >= r.left) {
        filler.row(y, Span{l.left, std::max(l.right, r.right)});
    } else {
        filler.row(y, l);
        filler.row(y, r);
    }
}

// The thin outline's pixels of row y. The walk round the outline passes
// twice over the middle row of a corner as tall as an odd box, once on its
// way down and once on its way up; only the ends of that row's runs are
// passed once. Each pass goes through the draw op.
template <class Filler>
void outline_row(const RoundedBox& box, Filler& filler, i64 y) {
    const Run* low = box.below(y);
    const Run* high = box.above(y);
    const Run* r = low ? low : high;
    auto pair = [&](Span l, Span r) { fill_pair(filler, y, l, r); };
    if (!r) {
        if (box.on_side(y)) pair(Span{box.left(0), box.left(0) + 1}, Span{box.right(0), box.right(0) + 1});
        return;
    }
    if (box.is_end(r))
        filler.row(y, Span{box.left(r->first), box.right(r->first) + 1});
    else
        pair(Span{box.left(r->first), box.left(r->last) + 1}, Span{box.right(r->last), box.right(r->first) + 1});
    if (low && high)
        pair(Span{box.left(r->first) + 1, box.left(r->last) + 1}, Span{box.right(r->last), box.right(r->first)});
}

// Rows known to lie on the surface, each pixel painted once: the pen
// where it lands, the brush between, handed to the pen's and the brush's
// blitters a set of rows at a time.
class PenAndBrushRows {
public:
    PenAndBrushRows(detail::Blitter& pen, detail::Blitter& brush) : pen_(pen), brush_(brush) {}
    ~PenAndBrushRows() { flush(); }

    void operator()(i64 y, const RoundedBox::Row& r) {
        if (n_ > 0 && y != first_ + static_cast<i64>(n_)) flush();
        if (n_ == 0) first_ = y;
        rows_[n_++] = r;
        if (n_ == detail::RowSet::kRows) flush();
    }

private:
    void flush() {
        if (n_ == 0) return;
        auto row = [&](i64 y) -> const RoundedBox::Row& { return rows_[static_cast<std::size_t>(y - first_)]; };
        set_.fill(first_, n_, [&](i64 y) { return Span{row(y).left, row(y).inner_left}; });
        pen_.rows(set_);
        set_.fill(first_, n_, [&](i64 y) { return Span{row(y).inner_left, row(y).inner_right}; });
        brush_.rows(set_);
        set_.fill(first_, n_, [&](i64 y) { return Span{row(y).inner_right, row(y).right}; });
        pen_.rows(set_);
        n_ = 0;
    }

    detail::Blitter& pen_;
    detail::Blitter& brush_;
    i64 first_ = 0;
    std::size_t n_ = 0;
    std::array<RoundedBox::Row, detail::RowSet::kRows> rows_;
    detail::RowSet set_;
};

Rect draw_rounded(Surface& s, DrawOp op, const Box& b, i64 ew, i64 eh, const ShapeStyle& style) {
    RoundedBox box(b, ew, eh);
    const i64 first = std::max<i64>(box.top(), 0), last = std::min<i64>(box.bottom(), s.height());
    if (style.outlined && style.pen_width > 1) {
        // The stroke reaches past the outline's rows, onto the surface even
        // where the outline itself stays off it.
        const i64 margin = i64{style.pen_width} + 1;
        if (box.top() - margin >= s.height() || box.bottom() + margin <= 0) return {};
        const std::vector<Point> path = box.path(first - margin, last + margin);
        return detail::draw_outlined(s, op, path, style, first, last, [&](auto& filler) {
            for (i64 y = std::max(first, filler.top()); y < std::min(last, filler.bottom()); ++y)
                fill_row_of(box, filler, y);
        });
    }
    if (first >= last) return {};
    box.load(box.rows_below(first, last), box.rows_above(first, last));
    const bool inside = b.left >= 0 && b.left + b.w <= s.width() && box.top() >= 0 && box.bottom() <= s.height();
    if (detail::overwrites(op) && inside && style.hatch == Hatch::None && style.filled && style.outlined) {
        // Wholly on the surface, and only a pixel's last painting shows:
        // each pixel painted once, by the pen where it lands and by the
        // brush between.
        detail::Blitter pen(s, op, style.pen), brush(s, op, style.brush);
        {
            PenAndBrushRows rows(pen, brush);
            box.each_row(rows);
        }
        return pen.touched().united(brush.touched());
    }
    Rect touched;
    if (style.filled) {
        detail::Blitter brush(s, op, style.brush, style.hatch);
        for (i64 y = first; y < last; ++y) fill_row_of(box, brush, y);
        touched = brush.touched();
    }
    if (!style.outlined) return touched;
    detail::Blitter pen(s, op, style.pen);
    for (i64 y = first; y < last; ++y) outline_row(box, pen, y);
    return touched.united(pen.touched());
}

// Boxes beyond the exact arithmetic's reach are drawn as nothing.
bool drawable(const Box& b) {
    return b.w <= Quarter::kMaxSide && b.h <= Quarter::kMaxSide;
}

}  // namespace

Rect draw_ellipse(Surface& s, DrawOp op, Rect corners, const ShapeStyle& given) {
    const ShapeStyle style = detail::curve_style(given);
    const Box b = Box::between(corners);
    if (b.w == 0 || b.h == 0 || !drawable(b)) return {};
    if (b.w <= 2 || b.h <= 2) return detail::draw_box(s, op, b, style);
    return draw_rounded(s, op, b, b.w, b.h, style);
}

Rect draw_round_rect(Surface& s, DrawOp op, Rect corners, int corner_w, int corner_h, const ShapeStyle& given) {
    const ShapeStyle style = detail::curve_style(given);
    const Box b = Box::between(corners);
    if (b.w == 0 || b.h == 0 || !drawable(b)) return {};
    const i64 ew = std::min<i64>(std::abs(static_cast<i64>(corner_w)), b.w);
    const i64 eh = std::min<i64>(std::abs(static_cast<i64>(corner_h)), b.h);
    if (ew <= 2 || eh <= 2) return detail::draw_box(s, op, b, style);
    return draw_rounded(s, op, b, ew, eh, style);
}

}  // namespace raster
