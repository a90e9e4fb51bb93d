#pragma once
// The drawing-command language of the GDI reference: one command per line,
// `#` starts a comment.
//
//   surface W H          a new W x H surface, white, with a fresh pen and brush
//   fill C               every pixel := C
//   pen W C              solid pen, W pixels wide, colour C ($00BBGGRR hex)
//   mode copy|xor        the pen mode
//   moveto X Y / lineto X Y
//   polyline X1 Y1 X2 Y2 ...
//   brush S C            S: solid clear horizontal vertical fdiagonal bdiagonal cross diagcross
//   bkmode transparent   the only background mode: hatch gaps stay untouched
//   bkcolor C            accepted; only an opaque background would show it
//   fillrect L T R B
//   framerect L T R B    a one-pixel border with the brush
//   rectangle L T R B    outlined with the pen, filled with the brush
//   polygon X1 Y1 X2 Y2 ...
//   fillmode alternate|winding   how polygon fills where it crosses itself
//   ellipse L T R B      outlined with the pen, filled with the brush
//   roundrect L T R B W H
//   arc|chord|pie L T R B X1 Y1 X2 Y2
//   pixel X Y            prints "pixel X Y CCCCCCCC"
//   dump                 prints "dump W H" and H rows of W colours
//
// The output is what the reference prints for the same input. The language
// is read here; what draws it is a Target: the canvas (Replay.h) or the
// raster core on its own (RasterReplay.h), so the recorded cases hold both.
#include <iosfwd>
#include <memory>
#include <span>

#include "vcl/raster/Geometry.h"
#include "vcl/raster/Surface.h"

namespace canvas_replay {

enum class BrushStyle { Solid, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross };

enum class ArcKind { Arc, Chord, Pie };

// One surface and the drawing state on it, as a fresh device context has
// it: a black pen one pixel wide in copy mode at (0, 0), a white solid
// brush, the alternate fill mode. Colours come checked (000000 .. FFFFFF),
// pen widths not negative.
class Target {
public:
    virtual ~Target() = default;

    virtual const raster::Surface& Pixels() const = 0;
    virtual raster::Color Pixel(int x, int y) = 0;

    virtual void SetPen(int width, raster::Color c) = 0;
    virtual void SetXor(bool xor_mode) = 0;
    virtual void SetBrush(BrushStyle style, raster::Color c) = 0;
    virtual void SetWinding(bool winding) = 0;

    virtual void Fill(raster::Color c) = 0;
    virtual void MoveTo(raster::Point p) = 0;
    virtual void LineTo(raster::Point p) = 0;
    virtual void Polyline(std::span<const raster::Point> points) = 0;
    virtual void FillRect(raster::Rect r) = 0;
    virtual void FrameRect(raster::Rect r) = 0;
    virtual void Rectangle(raster::Rect r) = 0;
    virtual void Polygon(std::span<const raster::Point> points) = 0;
    virtual void Ellipse(raster::Rect box) = 0;
    virtual void RoundRect(raster::Rect box, int corner_w, int corner_h) = 0;
    virtual void Arc(ArcKind kind, raster::Rect box, raster::Point start, raster::Point end) = 0;
};

// Makes the target of a `surface` command (and of the 64 x 64 surface a
// run starts with); the size is checked, not negative and not huge.
using MakeTarget = std::unique_ptr<Target> (*)(int width, int height);

// Runs the commands of `in` on targets made by `make`, printing to `out`. A
// malformed or unsupported line stops the run with a message naming it on
// `err`; the result is the exit status: 0, or 2 after such a line.
int Run(std::istream& in, std::ostream& out, std::ostream& err, MakeTarget make);

}  // namespace canvas_replay
