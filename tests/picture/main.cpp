// PNG goes through the window system's image codec, which the application
// object installs once before any test runs.
#include <gtest/gtest.h>

#include "vcl/Forms.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    vcl::Application->Initialize();
    return RUN_ALL_TESTS();
}
