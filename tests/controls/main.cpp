// The controls' tests make real native widgets offscreen: the application
// object starts the window system first.
#include <gtest/gtest.h>

#include "vcl/Forms.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    vcl::Application->Initialize();
    return RUN_ALL_TESTS();
}
