#pragma once
// Running the event loop from a test until something has happened.
#include <chrono>

#include "vcl/Forms.h"

namespace test_support {

// Runs the event loop until `done` holds or two seconds pass; false when
// it never held.
template <class F>
bool PumpUntil(F done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        vcl::Application->ProcessMessages();
    }
    return true;
}

}  // namespace test_support
