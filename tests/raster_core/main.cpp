// The raster core's tests, and the recorded cases replayed by the core
// alone (--golden=TABLE, see Golden.h).
#include "tests/raster_core/Golden.h"
#include "tools/canvas-replay/RasterReplay.h"

int main(int argc, char** argv) {
    return golden::Main(argc, argv, canvas_replay::RunOnRaster);
}
