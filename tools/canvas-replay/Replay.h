#pragma once
// The drawing-command language of the GDI reference, performed with our
// TCanvas on a TBitmap: one command per line, `#` starts a comment.
//
//   surface W H          a new W x H bitmap, white, with a fresh canvas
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
// The output is what the reference prints for the same input.
#include <iosfwd>

namespace canvas_replay {

// Runs the commands of `in`, printing to `out`. A malformed or unsupported
// line stops the run with a message naming it on `err`; the result is the
// exit status: 0, or 2 after such a line.
int Run(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace canvas_replay
