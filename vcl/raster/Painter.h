#pragma once
// Drawing on a Surface with the GDI's pixel rules. Every operation is
// clipped to the surface and returns the rectangle of pixels it may have
// changed (already clipped; empty when nothing changed), which the window
// layer uses to present only what was touched.
#include <span>

#include "vcl/raster/Geometry.h"
#include "vcl/raster/Surface.h"

namespace raster {

// How a pen colour P combines with a pixel D: the GDI's sixteen binary
// raster operations, in R2_ order minus one (Black = R2_BLACK ...).
enum class DrawOp {
    Black, NotMergePen, MaskNotPen, NotCopyPen, MaskPenNot, Not, XorPen, NotMaskPen,
    MaskPen, NotXorPen, Nop, MergeNotPen, CopyPen, MergePenNot, MergePen, White,
};

enum class Hatch { None, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross };

// Which pixels of a polygon that crosses itself are inside, as the GDI's
// polygon fill modes: Alternate, those an odd number of edges away from
// the outside; Winding, those the outline winds round at all.
enum class FillMode { Alternate, Winding };

class Painter {
public:
    explicit Painter(Surface& target) : target_(target) {}

    void set_draw_op(DrawOp op) { op_ = op; }
    DrawOp draw_op() const { return op_; }

    // A pen of width 0 or 1 draws from `from` up to, not including, `to`;
    // a wider pen draws a round-capped stroke covering both ends.
    Rect draw_line(Point from, Point to, int pen_width, Color c);
    // One shape through all points: thin pens leave out the last point only,
    // wide pens join the segments round and change each pixel once.
    Rect draw_polyline(std::span<const Point> points, int pen_width, Color c);
    // Fills with the brush colour; Hatch::None is a solid brush. Hatch
    // patterns are 8x8 and aligned to the surface origin; their gaps are
    // left untouched. The draw op does not apply (the GDI's PATCOPY).
    Rect fill_rect(Rect r, Color c, Hatch hatch = Hatch::None);
    // The pixels of the half-open `r` (nothing when inverted or empty)
    // through the draw op, a hatch's gaps untouched: a shape's interior.
    Rect paint_rect(Rect r, Color c, Hatch hatch = Hatch::None);
    // The inside of the closed polygon through `points` (the last joined
    // back to the first) through the draw op, a hatch's gaps untouched. A
    // pixel is inside when its centre is, or lies on a left or top edge.
    Rect fill_polygon(std::span<const Point> points, FillMode mode, Color c, Hatch hatch = Hatch::None);
    // Copies `src` with its top-left corner at `dest`.
    Rect blit(const Surface& src, Point dest);
    // One pixel through the draw op.
    Rect plot(int x, int y, Color c);

private:
    Surface& target_;
    DrawOp op_ = DrawOp::CopyPen;
};

}  // namespace raster
