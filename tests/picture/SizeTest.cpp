// A bitmap's size: any int is asked for, sizes below 0 count as 0, and one
// past the limits a picture file may have is refused before anything is
// allocated, the bitmap kept as it was.
#include <climits>

#include "tests/picture/Allocations.h"
#include "tests/picture/Support.h"

namespace picture_test {
namespace {

// Each case resizes a painted 3 x 2 bitmap, width first and then height. An accepted case must
// read back its sizes, negatives as 0; a refused one must raise EInvalidGraphic and keep the
// height of 2.
struct Size {
    // Becomes the test's name suffix, so it must be unique and alphanumeric.
    const char* name;
    int width;
    int height;
    bool refused;
};

// googletest finds this by argument-dependent lookup, so it stays in Size's namespace.
void PrintTo(const Size& c, std::ostream* out) {
    *out << c.name;
}

class SizeTest : public ::testing::TestWithParam<Size> {};

TEST_P(SizeTest, TakesWhatAPictureMayHaveAndRefusesTheRest) {
    const Size c = GetParam();
    vcl::TBitmap bitmap;
    Paint(bitmap, 3, 2);
    const raster::Surface kept = bitmap.Surface();
    std::size_t largest = 0;
    try {
        largest = LargestAllocationDuring([&] {
            // The height is still 2 here, so TooWide is judged as kMaxPictureSide + 1 by 2.
            bitmap.SetWidth(c.width);
            bitmap.SetHeight(c.height);
        });
        EXPECT_FALSE(c.refused) << "nothing was raised";
        // Negative asks for -5 by INT_MIN and reads back 0 by 0.
        EXPECT_EQ(bitmap.Width(), std::max(c.width, 0));
        EXPECT_EQ(bitmap.Height(), std::max(c.height, 0));
    } catch (const vcl::EInvalidGraphic& e) {
        EXPECT_TRUE(c.refused) << e.Message();
        EXPECT_NE(e.Message().find("more than a picture may have"), std::string::npos) << e.Message();
        EXPECT_LT(largest, std::size_t{1} << 20);
        EXPECT_EQ(bitmap.Height(), 2) << "the height is kept";
        // When the width was taken before the height was refused, the surface no longer matches
        // the copy's size, so pixels are compared only at width 3.
        if (bitmap.Width() == 3) {
            EXPECT_TRUE(SamePixels(bitmap.Surface(), kept));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SizeTest,
    ::testing::Values(Size{"Negative", -5, INT_MIN, false}, Size{"WidestRow", vcl::TBitmap::kMaxPictureSide, 1, false},
                      Size{"TallestColumn", 1, vcl::TBitmap::kMaxPictureSide, false},
                      Size{"TooWide", vcl::TBitmap::kMaxPictureSide + 1, 2, true},
                      Size{"TooTall", 3, vcl::TBitmap::kMaxPictureSide + 1, true},
                      Size{"WidestInt", INT_MAX, 2, true}, Size{"TallestInt", 3, INT_MAX, true},
                      Size{"TooManyPixels", 20000, 20000, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace picture_test
