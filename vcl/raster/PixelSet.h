#pragma once
// The pixels a short path changes, found once and written again wherever
// the same shape comes back. A turtle's cursor is drawn and taken off
// twice a move in one of a few shapes; writing its pixels straight in
// costs a fraction of building the path's outline anew each time.
//
// Written at an offset, a pixel set changes exactly the pixels that
// Painter::draw_polyline changes for the path moved by that offset, to the
// same values, for every draw op, clipped to the surface: a thin pen may
// reach a pixel twice (where segments meet or fold back), and the set
// keeps which pixels it reaches twice, as every op on a pixel bit is a
// constant, the identity or a negation, so that any odd number of passes
// ends as one and any even number as two.
#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "vcl/raster/Painter.h"

namespace raster {

class PixelSet {
public:
    // Paths of at most this many points, within this many pixels of their
    // first point, in pens up to this wide, are kept as pixel sets.
    static constexpr std::size_t kMaxPoints = 8;
    static constexpr int kMaxReach = 64;
    static constexpr int kMaxWidth = 32;
    static bool Fits(std::span<const Point> points, int pen_width);

    // The pixels of `points` (which Fits) in a pen `pen_width` wide,
    // relative to points[0].
    PixelSet(std::span<const Point> points, int pen_width);

    // Changes the pixels the path moved to start at `at` changes, and
    // returns the rectangle of them, as draw_polyline does.
    Rect draw(Surface& s, DrawOp op, Point at, Color c) const;
    // The same in an op the caller names (a cursor's XorPen), with no
    // choice among the ops to make.
    template <DrawOp Op>
    Rect draw(Surface& s, Point at, Color c) const;
    // The same for the path moved to each of `starts` in turn, in one pass
    // (every cursor of a paint); the rectangle of them all.
    Rect draw(Surface& s, DrawOp op, std::span<const Point> starts, Color c) const;

private:
    // Pixels of a row reached once or twice, relative to the first point.
    struct Run {
        int dy;
        int dx;
        int length;
        bool twice;
    };
    // Whether the set written at `at` lies wholly inside `s`, and then where.
    bool place(const Surface& s, Point at, Rect& placed) const;
    // Makes the offsets fit a surface `stride` pixels wide (other than the
    // last one's).
    void lay_out(int stride) const;
    template <DrawOp Op>
    void write_inside(Color* base, Color c) const;
    template <DrawOp Op>
    Rect draw_clipped(Surface& s, Point at, Color c) const;

    std::vector<Run> runs_;
    Rect bounds_;
    // Offsets of the pixels reached once and twice from the bounds' top
    // left corner, in a surface as wide as the last one drawn on.
    mutable int stride_ = -1;
    mutable std::vector<std::ptrdiff_t> once_;
    mutable std::vector<std::ptrdiff_t> twice_;
};

// The pixel set of a path that fits (as Fits says, and within the
// coordinate range); empty for a path that does not. Whoever keeps a set
// for shapes that come back owns it, and decides how many it keeps.
std::shared_ptr<const PixelSet> MakePixelSet(std::span<const Point> points, int pen_width);

}  // namespace raster
