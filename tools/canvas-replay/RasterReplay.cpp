/*
 * Performs the drawing commands directly on a raster::Surface, with no canvas in between. The
 * setters only record state: pen and brush in one style, and beside it the pen mode, the fill mode
 * and the current position. Each drawing call hands the recorded state it needs to the raster
 * core, lines and filled rectangles through a short-lived Painter, the other shapes through free
 * functions that take the surface itself.
 */
#include "tools/canvas-replay/RasterReplay.h"

#include <memory>
#include <span>

#include "tools/canvas-replay/Language.h"
#include "vcl/raster/Curves.h"
#include "vcl/raster/Painter.h"
#include "vcl/raster/Shapes.h"

namespace canvas_replay {

namespace {

// Solid and Clear both come out as None, so the hatch alone cannot tell them apart; SetBrush keeps
// that difference in style_.filled.
raster::Hatch HatchOf(BrushStyle style) {
    switch (style) {
        case BrushStyle::Horizontal: return raster::Hatch::Horizontal;
        case BrushStyle::Vertical: return raster::Hatch::Vertical;
        case BrushStyle::FDiagonal: return raster::Hatch::FDiagonal;
        case BrushStyle::BDiagonal: return raster::Hatch::BDiagonal;
        case BrushStyle::Cross: return raster::Hatch::Cross;
        case BrushStyle::DiagCross: return raster::Hatch::DiagCross;
        case BrushStyle::Solid:
        case BrushStyle::Clear: break;
    }
    return raster::Hatch::None;
}

raster::ArcKind RasterArc(ArcKind kind) {
    return kind == ArcKind::Arc ? raster::ArcKind::Arc : kind == ArcKind::Chord ? raster::ArcKind::Chord
                                                                                : raster::ArcKind::Pie;
}

// The pen is always solid: the language has no clear pen.
class RasterTarget final : public Target {
public:
    RasterTarget(int w, int h) : surface_(w, h) {}

    const raster::Surface& Pixels() const override { return surface_; }
    raster::Color Pixel(int x, int y) override { return surface_.pixel(x, y); }

    void SetPen(int width, raster::Color c) override {
        style_.pen_width = width;
        style_.pen = c;
    }
    // Kept apart from style_, so a later SetPen changes width and colour but leaves the mode as it
    // is.
    void SetXor(bool xor_mode) override { op_ = xor_mode ? raster::DrawOp::XorPen : raster::DrawOp::CopyPen; }
    void SetBrush(BrushStyle style, raster::Color c) override {
        style_.filled = style != BrushStyle::Clear;
        style_.brush = c;
        style_.hatch = HatchOf(style);
    }
    void SetWinding(bool winding) override { fill_mode_ = winding ? raster::FillMode::Winding : raster::FillMode::Alternate; }

    void Fill(raster::Color c) override { surface_.fill(c); }
    void MoveTo(raster::Point p) override { at_ = p; }
    // Starts at the recorded position and moves it to the end: after moveto 2 3, lineto 10 3 and
    // lineto 10 8 draw (2,3)-(10,3) and then (10,3)-(10,8).
    void LineTo(raster::Point p) override {
        painter().draw_line(at_, p, style_.pen_width, style_.pen);
        at_ = p;
    }
    // Neither reads nor moves at_, so a following lineto starts where the last moveto or lineto
    // ended.
    void Polyline(std::span<const raster::Point> points) override {
        painter().draw_polyline(points, style_.pen_width, style_.pen);
    }
    void FillRect(raster::Rect r) override {
        // A clear brush has to stop here: the call passes only colour and hatch, which are the
        // same as for a solid brush.
        if (style_.filled) painter().fill_rect(r, style_.brush, style_.hatch);
    }
    void FrameRect(raster::Rect r) override {
        if (style_.filled) raster::frame_rect(surface_, r, style_.brush, style_.hatch);
    }
    void Rectangle(raster::Rect r) override { raster::draw_rectangle(surface_, op_, r, style_); }
    void Polygon(std::span<const raster::Point> points) override {
        raster::draw_polygon(surface_, op_, points, fill_mode_, style_);
    }
    void Ellipse(raster::Rect box) override { raster::draw_ellipse(surface_, op_, box, style_); }
    void RoundRect(raster::Rect box, int corner_w, int corner_h) override {
        raster::draw_round_rect(surface_, op_, box, corner_w, corner_h, style_);
    }
    void Arc(ArcKind kind, raster::Rect box, raster::Point start, raster::Point end) override {
        raster::draw_arc(surface_, op_, RasterArc(kind), box, start, end, style_);
    }

private:
    // Built anew for each call, so a mode set between two lines is in force for the second with no
    // painter to keep in step.
    raster::Painter painter() {
        raster::Painter p(surface_);
        p.set_draw_op(op_);
        return p;
    }

    raster::Surface surface_;
    raster::DrawOp op_ = raster::DrawOp::CopyPen;
    raster::ShapeStyle style_;
    raster::FillMode fill_mode_ = raster::FillMode::Alternate;
    raster::Point at_;
};

}  // namespace

int RunOnRaster(std::istream& in, std::ostream& out, std::ostream& err) {
    // The lambda captures nothing, so it converts to the MakeTarget pointer; the spelled-out
    // return type is needed because make_unique yields a unique_ptr to the derived class.
    return Run(in, out, err, [](int w, int h) -> std::unique_ptr<Target> { return std::make_unique<RasterTarget>(w, h); });
}

}  // namespace canvas_replay
