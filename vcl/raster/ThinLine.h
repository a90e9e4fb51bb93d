#pragma once
#include <span>

#include "vcl/raster/Painter.h"

namespace raster::detail {

// The pixels a 1-pixel pen draws from `from` up to, not including, `to`.
Rect thin_line(Surface& s, DrawOp op, Point from, Point to, Color c);
// Each segment as thin_line draws it; the touched rectangles united.
Rect thin_polyline(Surface& s, DrawOp op, std::span<const Point> points, Color c);

}  // namespace raster::detail
