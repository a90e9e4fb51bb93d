#include <iostream>

#include "tools/canvas-replay/Replay.h"

int main() {
    std::ios::sync_with_stdio(false);
    return canvas_replay::Run(std::cin, std::cout, std::cerr);
}
