// Every test binary runs Qt on its offscreen platform unless the caller
// chose another one, also when CTest lists the tests before running them.
#include <cstdlib>

namespace {
const bool kOffscreen = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return true;
}();
}  // namespace
