#pragma once
// The GDI reference's command language (Language.h) performed with our
// TCanvas on a TBitmap, as a program draws: the replay tool's, and the
// recorded cases' through the platform layer.
#include <iosfwd>

namespace canvas_replay {

// Runs the commands of `in` on a bitmap's canvas, printing to `out`. A
// malformed or unsupported line stops the run with a message naming it on
// `err`; the result is the exit status: 0, or 2 after such a line.
int Run(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace canvas_replay
