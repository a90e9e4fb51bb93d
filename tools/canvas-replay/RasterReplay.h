#pragma once
// The GDI reference's command language (Language.h) performed by the
// raster core alone, with no platform layer above it: the recorded cases
// hold for the core wherever it builds, Qt or not.
#include <iosfwd>

namespace canvas_replay {

// As Run (Replay.h), drawing with the raster core's shapes on a surface.
int RunOnRaster(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace canvas_replay
