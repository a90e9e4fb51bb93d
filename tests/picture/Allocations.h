#pragma once
// The largest single request to operator new while a piece of code runs,
// so a test can tell that a refused file allocated nothing for its pixels.
#include <cstddef>
#include <functional>

namespace picture_test {

std::size_t LargestAllocationDuring(const std::function<void()>& body);

}  // namespace picture_test
