// The picture is as large as the largest screen attached, so that a window
// on any screen shows picture all over and keeps every stroke; the primary
// screen's size stays what GetSystemMetrics answers. ctest runs the
// two-screen case under an offscreen configuration of two screens
// (data/two-screens.json: the offscreen platform makes the screen first
// by name the primary one).
#include <cstdlib>

#include "tests/turtle/Support.h"
#include "vcl/Windows.h"

namespace turtle_test {
namespace {

TEST(TurtleScreens, ThePrimaryScreenComesFirstAndGivesTheSystemMetrics) {
    ASSERT_GE(vcl::Screen->MonitorCount(), 1);
    const vcl::TMonitor* primary = vcl::Screen->Monitors(0);
    ASSERT_NE(primary, nullptr);
    EXPECT_TRUE(primary->Primary());
    EXPECT_EQ(primary->Width(), vcl::GetSystemMetrics(vcl::SM_CXSCREEN));
    EXPECT_EQ(primary->Height(), vcl::GetSystemMetrics(vcl::SM_CYSCREEN));
    EXPECT_EQ(vcl::Screen->Width(), primary->Width());
    EXPECT_EQ(vcl::Screen->Monitors(vcl::Screen->MonitorCount()), nullptr);
    EXPECT_EQ(vcl::Screen->Monitors(-1), nullptr);
}

TEST(TurtleScreens, ThePictureIsAsLargeAsTheLargestScreen) {
    if (!std::getenv("TURTLE_TWO_SCREENS") && vcl::Screen->MonitorCount() < 2)
        GTEST_SKIP() << "one screen here; ctest runs this under a configuration of two";
    ASSERT_EQ(vcl::Screen->MonitorCount(), 2);
    const vcl::TMonitor* primary = vcl::Screen->Monitors(0);
    const vcl::TMonitor* other = vcl::Screen->Monitors(1);
    EXPECT_TRUE(primary->Primary());
    EXPECT_FALSE(other->Primary());
    EXPECT_EQ(vcl::GetSystemMetrics(vcl::SM_CXSCREEN), 1280);
    EXPECT_EQ(vcl::GetSystemMetrics(vcl::SM_CYSCREEN), 1024);
    EXPECT_EQ(other->Left(), 1280);
    EXPECT_EQ(other->Width(), 2560);

    ResetModuleState();
    TTurtle turtle(nullptr);
    EXPECT_EQ(turtle.CanvasWidth(), 2560);
    EXPECT_EQ(turtle.CanvasHeight(), 1440);
    EXPECT_EQ(turtle.Bitmap()->Width(), 2560);
    EXPECT_EQ(turtle.Bitmap()->Height(), 1440);
    EXPECT_EQ(turtle_module::OriginX, 1280);
    EXPECT_EQ(turtle_module::OriginY, 720);
    // A stroke that leaves the primary screen's extent stays in the picture.
    turtle.SetPos(1000, 0);
    EXPECT_EQ(turtle.Bitmap()->Canvas()->Pixels(1280 + 999, 720), vcl::clBlack);
}

}  // namespace
}  // namespace turtle_test
