/*
 * Performs the drawing commands through the TCanvas of a TBitmap. The target keeps no drawing
 * state of its own: pen, brush, fill mode and position are set on the canvas, and later calls draw
 * with what it holds. What is left here is translation, from the language's styles, points and
 * rectangles to the vcl types and argument lists. Filling and reading the whole picture go to the
 * bitmap's surface instead.
 */
#include "tools/canvas-replay/Replay.h"

#include <memory>
#include <span>
#include <vector>

#include "tools/canvas-replay/Language.h"
#include "vcl/Graphics.h"
#include "vcl/Windows.h"

namespace canvas_replay {

namespace {

vcl::TBrushStyle VclStyle(BrushStyle style) {
    switch (style) {
        case BrushStyle::Solid: return vcl::bsSolid;
        case BrushStyle::Clear: return vcl::bsClear;
        case BrushStyle::Horizontal: return vcl::bsHorizontal;
        case BrushStyle::Vertical: return vcl::bsVertical;
        case BrushStyle::FDiagonal: return vcl::bsFDiagonal;
        case BrushStyle::BDiagonal: return vcl::bsBDiagonal;
        case BrushStyle::Cross: return vcl::bsCross;
        case BrushStyle::DiagCross: return vcl::bsDiagCross;
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return vcl::bsSolid;
}

// Copies the points in order into the type the canvas takes; an empty span gives an empty vector.
std::vector<vcl::TPoint> VclPoints(std::span<const raster::Point> points) {
    std::vector<vcl::TPoint> out;
    out.reserve(points.size());
    for (const raster::Point& p : points) out.push_back({p.x, p.y});
    return out;
}

class CanvasTarget final : public Target {
public:
    CanvasTarget(int w, int h) {
        bitmap_.SetWidth(w);
        bitmap_.SetHeight(h);
    }

    const raster::Surface& Pixels() const override { return bitmap_.Surface(); }
    raster::Color Pixel(int x, int y) override { return canvas()->Pixels(x, y); }

    void SetPen(int width, raster::Color c) override {
        canvas()->Pen()->SetStyle(vcl::psSolid);
        canvas()->Pen()->SetWidth(width);
        canvas()->Pen()->SetColor(c);
    }
    // The mode belongs to the canvas's pen, and SetPen does not set it, so the two commands can
    // come in either order.
    void SetXor(bool xor_mode) override { canvas()->Pen()->SetMode(xor_mode ? vcl::pmXor : vcl::pmCopy); }
    void SetBrush(BrushStyle style, raster::Color c) override {
        canvas()->Brush()->SetStyle(VclStyle(style));
        canvas()->Brush()->SetColor(c);
    }
    void SetWinding(bool winding) override { canvas()->SetPolyFillMode(winding ? vcl::WINDING : vcl::ALTERNATE); }

    // Goes past the canvas to the surface, so neither brush nor pen mode is consulted.
    void Fill(raster::Color c) override { bitmap_.Surface().fill(c); }
    void MoveTo(raster::Point p) override { canvas()->MoveTo(p.x, p.y); }
    // Only the end is passed; the start is the position the canvas holds from the MoveTo or LineTo
    // before.
    void LineTo(raster::Point p) override { canvas()->LineTo(p.x, p.y); }
    void Polyline(std::span<const raster::Point> points) override { canvas()->Polyline(VclPoints(points)); }
    void FillRect(raster::Rect r) override { canvas()->FillRect(vcl::Rect(r.left, r.top, r.right, r.bottom)); }
    void FrameRect(raster::Rect r) override { canvas()->FrameRect(vcl::Rect(r.left, r.top, r.right, r.bottom)); }
    void Rectangle(raster::Rect r) override { canvas()->Rectangle(r.left, r.top, r.right, r.bottom); }
    void Polygon(std::span<const raster::Point> points) override { canvas()->Polygon(VclPoints(points)); }
    void Ellipse(raster::Rect b) override { canvas()->Ellipse(b.left, b.top, b.right, b.bottom); }
    void RoundRect(raster::Rect b, int corner_w, int corner_h) override {
        canvas()->RoundRect(b.left, b.top, b.right, b.bottom, corner_w, corner_h);
    }
    // The box goes first, then the start and end points: a box 0 0 20 10 with points 20 5 and 10 0
    // is passed as 0, 0, 20, 10, 20, 5, 10, 0 for all three kinds.
    void Arc(ArcKind kind, raster::Rect b, raster::Point s, raster::Point e) override {
        if (kind == ArcKind::Arc) canvas()->Arc(b.left, b.top, b.right, b.bottom, s.x, s.y, e.x, e.y);
        else if (kind == ArcKind::Chord) canvas()->Chord(b.left, b.top, b.right, b.bottom, s.x, s.y, e.x, e.y);
        else canvas()->Pie(b.left, b.top, b.right, b.bottom, s.x, s.y, e.x, e.y);
    }

private:
    // Asked of the bitmap at each use, so no pointer is stored that would have to follow the
    // bitmap.
    vcl::TCanvas* canvas() const { return bitmap_.Canvas(); }
    vcl::TBitmap bitmap_;
};

}  // namespace

int Run(std::istream& in, std::ostream& out, std::ostream& err) {
    // The fourth argument selects the Run of Language.h, which reads the commands; without it this
    // function would call itself. Each call of the lambda gives a new bitmap, so no pen, brush or
    // position carries over from the target before.
    return Run(in, out, err, [](int w, int h) -> std::unique_ptr<Target> { return std::make_unique<CanvasTarget>(w, h); });
}

}  // namespace canvas_replay
