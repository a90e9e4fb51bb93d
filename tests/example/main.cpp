// The example's window needs the window system's application object,
// started once before any test runs.
#include <gtest/gtest.h>

#include "vcl/Forms.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    vcl::Application->Initialize();
    return RUN_ALL_TESTS();
}
