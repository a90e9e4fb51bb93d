#pragma once
// What a piece of code costs in memory: the largest single request to
// operator new while it runs, so a test can tell that a refused file
// allocated nothing for its pixels, and how far the process's resident
// memory rose above where it stood, which sees the window system's own
// allocations too.
#include <cstddef>
#include <functional>

namespace picture_test {

std::size_t LargestAllocationDuring(const std::function<void()>& body);

// In bytes; the body's exceptions pass through.
std::size_t PeakMemoryGrowthDuring(const std::function<void()>& body);

}  // namespace picture_test
