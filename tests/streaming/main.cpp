// The platform classes' tests make real controls: the application object
// starts the window system before any of them.
#include <gtest/gtest.h>

#include "vcl/Forms.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    vcl::Application->Initialize();
    return RUN_ALL_TESTS();
}
