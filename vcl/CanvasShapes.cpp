// The canvas's straight-edged shapes: the raster core's, with the canvas's
// pen, brush and fill mode.
#include <span>

#include "vcl/Graphics.h"
#include "vcl/PointCopy.h"
#include "vcl/Windows.h"
#include "vcl/raster/Shapes.h"

namespace vcl {

namespace {

// The span only views the points, so whatever holds them must outlive the DrawShape call that
// reads them; in Polygon that is `path`.
struct PolygonArgs {
    std::span<const raster::Point> points;
    raster::FillMode mode;
};

}  // namespace

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    const raster::Rect box{x1, y1, x2, y2};
    DrawShape([](raster::Surface& s, raster::DrawOp op, const raster::ShapeStyle& style, const void* args) {
        return raster::draw_rectangle(s, op, *static_cast<const raster::Rect*>(args), style);
    }, &box);
}

void TCanvas::FrameRect(const TRect& rect) {
    // A frame is painted with the brush alone, so a clear brush leaves nothing to draw.
    if (brush_->Style() == bsClear) return;
    const raster::Rect r{rect.Left, rect.Top, rect.Right, rect.Bottom};
    // The draw operation stays unnamed because frame_rect takes none; of the style, only the brush
    // and its hatch are used.
    DrawShape([](raster::Surface& s, raster::DrawOp, const raster::ShapeStyle& style, const void* args) {
        return raster::frame_rect(s, *static_cast<const raster::Rect*>(args), style.brush, style.hatch);
    }, &r);
}

void TCanvas::Polygon(std::span<const TPoint> points) {
    // A polygon of a few points, as most are, goes on the stack.
    const detail::TRasterPoints<16> path(points);
    const PolygonArgs args{path.span(),
                           poly_fill_mode_ == WINDING ? raster::FillMode::Winding : raster::FillMode::Alternate};
    DrawShape([](raster::Surface& s, raster::DrawOp op, const raster::ShapeStyle& style, const void* p) {
        const auto& a = *static_cast<const PolygonArgs*>(p);
        return raster::draw_polygon(s, op, a.points, a.mode, style);
    }, &args);
}

// Gives back the mode that was in force, so a caller can restore it later. An unknown mode returns
// 0 and changes nothing.
int TCanvas::SetPolyFillMode(int mode) {
    if (mode != ALTERNATE && mode != WINDING) return 0;
    const int before = poly_fill_mode_;
    poly_fill_mode_ = mode;
    return before;
}

}  // namespace vcl
