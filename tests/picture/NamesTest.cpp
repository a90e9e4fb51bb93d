// What a file's name decides: PNG for ".png" in any case, a Windows bitmap
// for every other name (none, unknown or foreign extensions), names of
// any characters and of the longest length a folder takes; and names no
// file can have refused before anything is touched.
#include <sys/stat.h>

#include "tests/picture/Allocations.h"
#include "tests/picture/Support.h"
#include "vcl/Classes.h"

namespace picture_test {
namespace {

namespace fs = std::filesystem;

struct Name {
    const char* test;
    std::string file;
    bool png;
};

void PrintTo(const Name& c, std::ostream* out) {
    *out << c.test;
}

class NameTest : public PictureFiles, public ::testing::WithParamInterface<Name> {};

TEST_P(NameTest, SavesInTheFormatItsNameSaysAndLoadsBack) {
    const Name c = GetParam();
    vcl::TBitmap saved;
    Paint(saved, 7, 5);
    saved.SaveToFile(File(c.file));

    EXPECT_EQ(Names(), std::vector<std::string>{c.file}) << "only the file itself is left";
    const Bytes b = ReadBytes(File(c.file));
    ASSERT_GE(b.size(), 8u);
    if (c.png)
        EXPECT_EQ(Bytes(b.begin(), b.begin() + 8), (Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    else
        EXPECT_EQ(Bytes(b.begin(), b.begin() + 2), (Bytes{'B', 'M'}));

    vcl::TBitmap loaded;
    loaded.LoadFromFile(File(c.file));
    EXPECT_TRUE(SamePixels(loaded.Surface(), saved.Surface()));
}

// The longest name a folder takes, 255 bytes, ending in `extension`.
std::string Longest(const std::string& extension) {
    return std::string(255 - extension.size(), 'n') + extension;
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameTest,
    ::testing::Values(Name{"NoExtension", "picture", false}, Name{"UnknownExtension", "picture.jpg", false},
                      Name{"DotAtTheEnd", "picture.", false}, Name{"PngInCapitals", "PICTURE.PNG", true},
                      Name{"PngOnlyAtTheEnd", "picture.png.bmp", false}, Name{"HiddenPng", ".png", true},
                      Name{"Spaces", "my picture .bmp", false},
                      Name{"NonAsciiBmp", "Bild-\xC3\xA4\xC3\xB6\xC3\xBC-\xE6\xBC\xA2\xE5\xAD\x97.bmp", false},
                      Name{"NonAsciiPng", "\xF0\x9F\x90\xA2 turtle.png", true},
                      Name{"LongestBmp", Longest(".bmp"), false}, Name{"LongestPng", Longest(".png"), true}),
    [](const auto& info) { return std::string(info.param.test); });

TEST_F(PictureFiles, ErrorsNameANonAsciiFileAsGiven) {
    const std::string name = File("fehlt-\xC3\xA4\xE6\xBC\xA2.bmp");
    vcl::TBitmap bitmap;
    try {
        bitmap.LoadFromFile(name);
        FAIL() << "nothing was raised";
    } catch (const vcl::EFOpenError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file \"" + name + "\". No such file or directory");
    }
}

// A zero byte ends a name for the system: the file under the name before
// it is neither written nor read.
TEST_F(PictureFiles, NameWithAZeroByteIsRefused) {
    const std::string stored = File("kept.bmp");
    WriteBytes(stored, BuildBmp({2, 2, 24, 40}));
    const std::string name = stored + std::string(1, '\0') + "other.bmp";

    vcl::TBitmap bitmap;
    Paint(bitmap, 3, 3);
    const raster::Surface kept = bitmap.Surface();
    EXPECT_THROW(
        {
            try {
                bitmap.SaveToFile(name);
            } catch (const vcl::EFCreateError& e) {
                EXPECT_NE(e.Message().find("Invalid argument"), std::string::npos) << e.Message();
                throw;
            }
        },
        vcl::EFCreateError);
    EXPECT_EQ(ReadBytes(stored), BuildBmp({2, 2, 24, 40}));
    EXPECT_THROW(bitmap.LoadFromFile(name), vcl::EFOpenError);
    EXPECT_TRUE(SamePixels(bitmap.Surface(), kept));
    EXPECT_EQ(Names(), std::vector<std::string>{"kept.bmp"});
}

// A pipe would hold the load until something wrote into it.
TEST_F(PictureFiles, PipeIsRefusedWithoutWaiting) {
    const std::string name = File("pipe.bmp");
    ASSERT_EQ(mkfifo(name.c_str(), 0644), 0);
    vcl::TBitmap bitmap;
    EXPECT_THROW(bitmap.LoadFromFile(name), vcl::EFOpenError);
}

// A name without a folder is made, and saved over, in the working folder.
TEST_F(PictureFiles, NameWithoutAFolderIsSavedInTheWorkingFolder) {
    const fs::path working = fs::current_path();
    fs::current_path(folder);
    vcl::TBitmap saved;
    Paint(saved, 3, 3);
    EXPECT_NO_THROW(saved.SaveToFile("plain.bmp"));
    EXPECT_NO_THROW(saved.SaveToFile("plain.bmp"));
    fs::current_path(working);
    EXPECT_EQ(Names(), std::vector<std::string>{"plain.bmp"});
    vcl::TBitmap loaded;
    loaded.LoadFromFile(File("plain.bmp"));
    EXPECT_TRUE(SamePixels(loaded.Surface(), saved.Surface()));
}

TEST_F(PictureFiles, EmptyNameAndFolderNamesAreRefusedLeavingNothing) {
    vcl::TBitmap bitmap;
    Paint(bitmap, 3, 3);
    fs::create_directory(File("folder"));
    for (const std::string& name : {std::string(), File(""), File("folder/"), File("folder/."), File("folder/..")}) {
        EXPECT_THROW(bitmap.SaveToFile(name), vcl::EFCreateError) << name;
        EXPECT_THROW(bitmap.LoadFromFile(name), vcl::EFOpenError) << name;
    }
    EXPECT_EQ(Names(), std::vector<std::string>{"folder"});
    EXPECT_TRUE(fs::is_empty(File("folder")));
}

// A PNG whose header, CRC included, claims a picture of the given size,
// bit depth and colour type.
Bytes PngHeader(std::uint32_t width, std::uint32_t height, std::uint8_t depth = 8, std::uint8_t colourType = 2) {
    vcl::TBitmap bitmap;
    Paint(bitmap, 2, 2);
    const std::string name = ::testing::TempDir() + "header-" + std::to_string(getpid()) + ".png";
    bitmap.SaveToFile(name);
    Bytes b = ReadBytes(name);
    fs::remove(name);
    const auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    };
    put(16, width);
    put(20, height);
    b[24] = depth;
    b[25] = colourType;
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = 12; i < 29; ++i) {
        crc ^= b[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    put(29, ~crc);
    return b;
}

// The largest picture a file may hold, claimed by a file of a hundred
// bytes: no deflated data that short holds that many rows.
TEST_F(PictureFiles, SmallPngClaimingTheLargestPictureAllocatesNothingForIt) {
    WriteBytes(File("claim.png"), PngHeader(vcl::TBitmap::kMaxPictureSide, 4096));
    vcl::TBitmap bitmap;
    const std::size_t largest = LargestAllocationDuring([&] {
        EXPECT_THROW(bitmap.LoadFromFile(File("claim.png")), vcl::EReadError);
    });
    EXPECT_LT(largest, std::size_t{1} << 20);
    EXPECT_EQ(bitmap.Width(), 0);
}

// 2048 x 2048 pixels of 64 bits take at least 32 KB deflated; a file of
// 2 KB would hold them were they of one bit.
TEST_F(PictureFiles, PngTooShortForItsBitsAPixelAllocatesNothingForIt) {
    Bytes b = PngHeader(2048, 2048, 16, 6);
    b.resize(2048, 0);
    WriteBytes(File("deep.png"), b);
    vcl::TBitmap bitmap;
    const std::size_t largest = LargestAllocationDuring([&] {
        EXPECT_THROW(bitmap.LoadFromFile(File("deep.png")), vcl::EReadError);
    });
    EXPECT_LT(largest, std::size_t{1} << 20);
}

}  // namespace
}  // namespace picture_test
