// The canvas's shapes and the replay tool, and the recorded cases
// replayed through the canvas (--golden=TABLE, see Golden.h).
#include "tests/raster_core/Golden.h"
#include "tools/canvas-replay/Replay.h"

int main(int argc, char** argv) {
    return golden::Main(argc, argv, canvas_replay::Run);
}
