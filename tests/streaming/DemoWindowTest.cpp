// The demonstration window, read from its stored definition, writes back
// that same definition, line for line.
#include <gtest/gtest.h>

#include <string>

#include "demo/MainForm.h"
#include "vcl/streaming/Streaming.h"

namespace streaming_test {
namespace {

TEST(DemoWindow, WritesBackItsStoredDefinition) {
    TForm1 form(nullptr);
    EXPECT_EQ(vcl::streaming::WriteComponent(&form), std::string(kMainFormDefinition));
}

}  // namespace
}  // namespace streaming_test
