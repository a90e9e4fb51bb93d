#pragma once
#include <span>

#include "vcl/raster/Painter.h"

namespace raster::detail {

// A pen `width` (> 1) pixels wide along `points`: one shape made of each
// segment's body and a round cap at every point, so that each pixel of
// it is changed once whatever the draw op.
Rect wide_polyline(Surface& s, DrawOp op, std::span<const Point> points, int width, Color c);

}  // namespace raster::detail
