#pragma once
#include "vcl/raster/Painter.h"

namespace raster::detail {

// The pixels a 1-pixel pen draws from `from` up to, not including, `to`.
Rect thin_line(Surface& s, DrawOp op, Point from, Point to, Color c);

}  // namespace raster::detail
