// The canvas's curved shapes: the raster core's, with the canvas's pen and brush.
#include <array>

#include "vcl/Graphics.h"
#include "vcl/raster/Curves.h"

namespace vcl {

namespace {

// What Arc, Chord and Pie hand to DrawArcShape through DrawShape's untyped pointer; the three
// calls differ only in `kind`.
struct ArcArgs {
    raster::ArcKind kind;
    raster::Rect box;
    raster::Point start, end;
};

// The cast is unchecked, so this function may only be paired with a pointer to an ArcArgs.
raster::Rect DrawArcShape(raster::Surface& s, raster::DrawOp op, const raster::ShapeStyle& style, const void* args) {
    const auto& a = *static_cast<const ArcArgs*>(args);
    return raster::draw_arc(s, op, a.kind, a.box, a.start, a.end, style);
}

}  // namespace

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    const raster::Rect box{x1, y1, x2, y2};
    // The lambda captures nothing, so the box reaches it through the untyped pointer, and the cast
    // inside must name the exact type of the local passed below.
    DrawShape([](raster::Surface& s, raster::DrawOp op, const raster::ShapeStyle& style, const void* args) {
        return raster::draw_ellipse(s, op, *static_cast<const raster::Rect*>(args), style);
    }, &box);
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
    const std::array<int, 6> args{x1, y1, x2, y2, x3, y3};
    DrawShape([](raster::Surface& s, raster::DrawOp op, const raster::ShapeStyle& style, const void* p) {
        const auto& a = *static_cast<const std::array<int, 6>*>(p);
        // RoundRect(0, 0, 100, 50, 20, 10) arrives as the box {0, 0, 100, 50}, with 20 and 10
        // passed on separately for the corners.
        return raster::draw_round_rect(s, op, {a[0], a[1], a[2], a[3]}, a[4], a[5], style);
    }, &args);
}

void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    const ArcArgs args{raster::ArcKind::Arc, {x1, y1, x2, y2}, {x3, y3}, {x4, y4}};
    DrawShape(DrawArcShape, &args);
}

void TCanvas::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    const ArcArgs args{raster::ArcKind::Chord, {x1, y1, x2, y2}, {x3, y3}, {x4, y4}};
    DrawShape(DrawArcShape, &args);
}

void TCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    const ArcArgs args{raster::ArcKind::Pie, {x1, y1, x2, y2}, {x3, y3}, {x4, y4}};
    DrawShape(DrawArcShape, &args);
}

}  // namespace vcl
