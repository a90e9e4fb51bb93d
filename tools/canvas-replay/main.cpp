/*
 * Hands the process arguments and standard streams to Main, whose result becomes the exit status.
 */
#include <iostream>
#include <span>

#include "tools/canvas-replay/Usage.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    return canvas_replay::Main(std::span<char* const>(argv, static_cast<std::size_t>(argc)), std::cin, std::cout,
                               std::cerr);
}
