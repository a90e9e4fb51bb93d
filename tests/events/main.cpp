// The event tests need the application object started before any form.
#include <gtest/gtest.h>

#include "vcl/Forms.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    vcl::Application->Initialize();
    return RUN_ALL_TESTS();
}
