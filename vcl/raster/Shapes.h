#pragma once
// The straight-edged shapes of the canvas, drawn as the GDI draws them:
// a rectangle and a polygon outlined with the pen and filled with the
// brush, both through the draw op, and a frame painted with the brush.
//
// A box is given by two corners either way round; its right column and
// bottom row stay out. A thin pen (width 0 or 1) walks the outline pixel
// by pixel, a wide one strokes it round-joined as one shape, and the brush
// keeps off a wide stroke. The work is bounded by the visible rows.
#include <span>

#include "vcl/raster/Curves.h"
#include "vcl/raster/Painter.h"

namespace raster {

// The box's outline through its outermost pixels with the pen, and what
// the pen leaves inside with the brush (without a pen, the box less its
// right column and bottom row). An empty box draws nothing.
Rect draw_rectangle(Surface& s, DrawOp op, Rect corners, const ShapeStyle& style);

// The one-pixel border of the half-open `r` painted with the brush colour
// and hatch, the draw op not applying (the GDI's PATCOPY). An inverted or
// empty rectangle paints nothing.
Rect frame_rect(Surface& s, Rect r, Color c, Hatch hatch);

// The closed polygon through `points`, the last joined back to the first:
// its inside (by `mode`) with the brush, then its outline with the pen. A
// thin pen's outline lies over the brush; a wide one's is kept apart.
Rect draw_polygon(Surface& s, DrawOp op, std::span<const Point> points, FillMode mode, const ShapeStyle& style);

namespace detail {

// draw_rectangle for a box already in order (w and h > 0).
Rect draw_box(Surface& s, DrawOp op, const Box& b, const ShapeStyle& style);

}  // namespace detail

}  // namespace raster
