// Saving and loading pictures: the bitmap file as the platform writes it,
// the bitmap files other programs write, PNG through the image codec, and
// the file left in place only when whole.
#include <QImage>

#include <string>
#include <utility>
#include <vector>

#include "tests/picture/Support.h"

namespace picture_test {
namespace {

// Saves painted bitmaps and checks the result from outside the saving code: byte by byte against
// the bitmap format, through QImage for PNG, or by loading into a second bitmap and comparing
// pixels. Files built by hand go the opposite way and test the loader alone. The fixture supplies
// a folder for each test, and listing it after a save shows whether temporary files were left. The
// later tests save over existing files and through symbolic links, where the path, the link and
// the permissions must survive as well as the picture.
TEST_F(PictureFiles, BitmapFileIsTwentyFourBitsBottomUpWithPaddedRows) {
    vcl::TBitmap bitmap;
    Paint(bitmap, 3, 2);
    bitmap.SaveToFile(File("small.bmp"));

    const Bytes b = ReadBytes(File("small.bmp"));
    // 3 pixels of 3 bytes make a row of 9, padded to 12.
    ASSERT_EQ(b.size(), 14u + 40 + 2 * 12);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    // The header records the whole file's length: 14 + 40 + 24 = 78.
    EXPECT_EQ(Get32(b, 2), b.size());
    // The pixels start right after both headers, as no palette lies between them.
    EXPECT_EQ(Get32(b, 10), 54u);
    EXPECT_EQ(Get32(b, 14), 40u);
    EXPECT_EQ(Get32(b, 18), 3u);
    EXPECT_EQ(Get32(b, 22), 2u);  // positive: the bottom row comes first
    // Planes and bits a pixel are 16-bit fields, put together here from their low and high bytes.
    EXPECT_EQ(b[26] | b[27] << 8, 1);
    EXPECT_EQ(b[28] | b[29] << 8, 24);
    EXPECT_EQ(Get32(b, 30), 0u);
    // The size of the pixel data includes the padding: two rows of 12.
    EXPECT_EQ(Get32(b, 34), 24u);
    const raster::Surface& s = bitmap.Surface();
    for (int row = 0; row < 2; ++row) {
        const std::size_t at = 54 + static_cast<std::size_t>(row) * 12;
        for (int x = 0; x < 3; ++x) {
            // Row 0 of the file is the bottom row of the picture, so with two rows it is compared
            // with y = 1.
            const raster::Color c = s.pixel(x, 1 - row);
            // A colour in memory has red in its low byte, while the file puts blue first: 0x1E140A
            // is stored as 1E 14 0A.
            EXPECT_EQ(b[at + 3 * x], (c >> 16) & 0xFF) << "blue " << x << "," << row;
            EXPECT_EQ(b[at + 3 * x + 1], (c >> 8) & 0xFF);
            EXPECT_EQ(b[at + 3 * x + 2], c & 0xFF);
        }
        // Joined by "or", the three bytes give 0 just when each of them is 0.
        EXPECT_EQ(b[at + 9] | b[at + 10] | b[at + 11], 0) << "padding";
    }
}

struct RoundTrip {
    // Serves as the file name too, so its ending selects the format under test.
    const char* name;
    int width;
    int height;
};

void PrintTo(const RoundTrip& c, std::ostream* out) {
    *out << c.name;
}

class RoundTripTest : public PictureFiles, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(RoundTripTest, LoadsWhatItSaved) {
    const RoundTrip c = GetParam();
    vcl::TBitmap saved;
    Paint(saved, c.width, c.height);
    saved.SaveToFile(File(c.name));
    // A fresh bitmap, so no pixel can be left over from the one that was saved.
    vcl::TBitmap loaded;
    loaded.LoadFromFile(File(c.name));
    EXPECT_TRUE(SamePixels(loaded.Surface(), saved.Surface()));
    EXPECT_EQ(Names(), std::vector<std::string>{c.name}) << "only the file itself is left";
    // The canvas draws on what was loaded.
    loaded.Canvas()->SetPixels(0, 0, vcl::clRed);
    EXPECT_EQ(loaded.Canvas()->Pixels(0, 0), vcl::clRed);
}

// The bitmap widths vary the row padding: 37 pixels are 111 bytes and need 1 more, 4 pixels are 12
// and need none, 6 pixels are 18 and need 2. The PNG rows vary the case of the extension.
INSTANTIATE_TEST_SUITE_P(Files, RoundTripTest,
                         ::testing::Values(RoundTrip{"wide.bmp", 37, 5}, RoundTrip{"row.bmp", 1, 1},
                                           RoundTrip{"tall.bmp", 4, 41}, RoundTrip{"noext", 6, 6},
                                           RoundTrip{"wide.png", 37, 5}, RoundTrip{"caps.PNG", 9, 13},
                                           RoundTrip{"dot.png", 1, 1}),
                         [](const auto& info) {
                             // Test names may not hold a dot, so "wide.bmp" becomes "wide_bmp".
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == '.') ch = '_';
                             return name;
                         });

TEST_F(PictureFiles, EmptyBitmapRoundTripsAsBitmapFile) {
    vcl::TBitmap empty;
    empty.SaveToFile(File("empty.bmp"));
    vcl::TBitmap loaded;
    // Painted first, so a size of 0 x 0 afterwards comes from the load and not from a new bitmap.
    Paint(loaded, 2, 2);
    loaded.LoadFromFile(File("empty.bmp"));
    EXPECT_EQ(loaded.Width(), 0);
    EXPECT_EQ(loaded.Height(), 0);
}

TEST_F(PictureFiles, PngIsChosenByNameAndReadsInOtherPrograms) {
    vcl::TBitmap bitmap;
    Paint(bitmap, 20, 10);
    bitmap.SaveToFile(File("a.Png"));
    const Bytes b = ReadBytes(File("a.Png"));
    ASSERT_GE(b.size(), 8u);
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 8), (Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    // The format is given outright, so QImage decodes the contents as PNG whatever the name
    // suggests.
    const QImage image(QString::fromStdString(File("a.Png")), "png");
    ASSERT_EQ(image.width(), 20);
    ASSERT_EQ(image.height(), 10);
    EXPECT_FALSE(image.hasAlphaChannel());
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            const QRgb p = image.pixel(x, y);
            // QRgb keeps red in bits 16 to 23 and blue in the lowest byte, the reverse of
            // raster::Color, so the parts are put together anew before comparing.
            EXPECT_EQ(static_cast<raster::Color>(qRed(p) | qGreen(p) << 8 | qBlue(p) << 16), bitmap.Surface().pixel(x, y));
        }
    // A name without ".png" at its end gets a bitmap file.
    bitmap.SaveToFile(File("a.png.bmp"));
    EXPECT_EQ(ReadBytes(File("a.png.bmp"))[0], 'B');
}

TEST_F(PictureFiles, PngWithTransparencyKeepsItsColours) {
    // This format stores colours without multiplying them by alpha, so the fully transparent
    // second pixel still has a colour to save.
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(10, 20, 30, 255));
    image.setPixel(1, 0, qRgba(200, 100, 50, 0));
    ASSERT_TRUE(image.save(QString::fromStdString(File("alpha.png")), "png"));
    vcl::TBitmap bitmap;
    bitmap.LoadFromFile(File("alpha.png"));
    // Red 10, green 20 and blue 30 are 0A, 14 and 1E, with red lowest. The transparent pixel must
    // likewise come back as its own 200, 100, 50 and not blended with a background or turned
    // black.
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), 0x1E140Au);
    EXPECT_EQ(bitmap.Canvas()->Pixels(1, 0), 0x3264C8u);
}

struct Foreign {
    const char* name;
    BmpShape shape;
};

void PrintTo(const Foreign& c, std::ostream* out) {
    *out << c.name;
}

class ForeignBitmapTest : public PictureFiles, public ::testing::WithParamInterface<Foreign> {};

TEST_P(ForeignBitmapTest, ReadsEveryPixel) {
    const BmpShape s = GetParam().shape;
    WriteBytes(File("in.bmp"), BuildBmp(s));
    vcl::TBitmap bitmap;
    bitmap.LoadFromFile(File("in.bmp"));
    // A negative height marks a file whose top row comes first; the loaded bitmap reports the
    // number of rows without the sign.
    const int rows = s.height < 0 ? -s.height : s.height;
    ASSERT_EQ(bitmap.Width(), s.width);
    ASSERT_EQ(bitmap.Height(), rows);
    // Wrong pixels are counted so that a broken loader gives one failure instead of one for each
    // pixel.
    int wrong = 0;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < s.width; ++x)
            if (bitmap.Canvas()->Pixels(x, y) != Colour(x, y)) ++wrong;
    EXPECT_EQ(wrong, 0);
}

// Each shape is width, height, bits a pixel, info header size and whether colour masks are
// present. Rows of 5 and 7 pixels at 24 bits take 15 and 21 bytes, so the loader must skip 1 and 3
// bytes of padding. The headers of 108 and 124 bytes check that the longer forms are accepted.
INSTANTIATE_TEST_SUITE_P(Shapes, ForeignBitmapTest,
                         ::testing::Values(Foreign{"Bits24BottomUp", {5, 3, 24, 40}},
                                           Foreign{"Bits24TopDown", {5, -3, 24, 40}},
                                           Foreign{"Bits32BottomUp", {4, 3, 32, 40}},
                                           Foreign{"Bits32TopDown", {4, -3, 32, 40}},
                                           Foreign{"Bits32Masks", {3, 2, 32, 40, true}},
                                           Foreign{"Bits32MasksV4", {3, -2, 32, 108, true}},
                                           Foreign{"Bits24V5", {7, 2, 24, 124}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureFiles, SavingReplacesTheOldFileWhole) {
    // Far longer than the new picture, so writing over the start without shortening the file would
    // leave a tail.
    WriteBytes(File("pic.bmp"), Bytes(100000, 'x'));
    vcl::TBitmap bitmap;
    Paint(bitmap, 8, 8);
    bitmap.SaveToFile(File("pic.bmp"));
    // Eight pixels are 24 bytes and need no padding: 54 + 8 * 24 = 246.
    EXPECT_EQ(ReadBytes(File("pic.bmp")).size(), 14u + 40 + 8 * 24);
    EXPECT_EQ(Names(), std::vector<std::string>{"pic.bmp"});
}

// Saving through a symbolic link writes the file it leads to, as writing
// the file in place would, and leaves the link as it was.
struct Linked {
    const char* name;
    // The links made in the folder, each name with where it leads (%
    // stands for the folder), the first one saved through.
    std::vector<std::pair<std::string, std::string>> links;
    // Where the picture ends up, and whether a file stood there before.
    std::string file;
    // When false, the link dangles until the save creates its target.
    bool existed;
};

void PrintTo(const Linked& c, std::ostream* out) {
    *out << c.name;
}

class LinkTest : public PictureFiles, public ::testing::WithParamInterface<Linked> {};

TEST_P(LinkTest, SavingThroughALinkWritesWhereItLeadsAndKeepsTheLink) {
    const Linked c = GetParam();
    // Must come first, as both the old file and some of the links are placed inside it.
    std::filesystem::create_directory(File("pictures"));
    if (c.existed) WriteBytes(File(c.file), Bytes(100000, 'x'));
    for (const auto& [name, to] : c.links) {
        std::string target = to;
        // An absolute target cannot be written in the table because the folder is known just at
        // run time. One placeholder is replaced for each link.
        if (const auto at = target.find('%'); at != std::string::npos) target.replace(at, 1, folder);
        std::filesystem::create_symlink(target, File(name));
    }
    vcl::TBitmap saved;
    Paint(saved, 9, 6);
    saved.SaveToFile(File(c.links.front().first));

    // Renaming a finished file onto the link's own path would put a regular file in its place,
    // which this detects.
    for (const auto& [name, to] : c.links) EXPECT_TRUE(std::filesystem::is_symlink(File(name))) << name;
    ASSERT_TRUE(std::filesystem::is_regular_file(File(c.file)));
    vcl::TBitmap loaded;
    // Loaded by its real path and not through the link, so the picture is shown to be where the
    // link leads.
    loaded.LoadFromFile(File(c.file));
    EXPECT_TRUE(SamePixels(loaded.Surface(), saved.Surface()));
    // Nothing part-written is left beside the links or the file.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << entry.path();
}

// A relative target counts from the folder of the link that holds it. In the two-link case
// "real.bmp" is found from pictures/second.bmp and so means pictures/real.bmp; resolving it from
// first.bmp's folder would put the picture in the wrong place.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkTest,
    ::testing::Values(Linked{"Relative", {{"link.bmp", "pictures/real.bmp"}}, "pictures/real.bmp", true},
                      Linked{"Absolute", {{"link.png", "%/pictures/real.png"}}, "pictures/real.png", true},
                      Linked{"ThroughTwoLinks",
                             {{"first.bmp", "pictures/second.bmp"}, {"pictures/second.bmp", "real.bmp"}},
                             "pictures/real.bmp",
                             true},
                      Linked{"LeadingNowhereYet", {{"link.bmp", "pictures/new.bmp"}}, "pictures/new.bmp", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A private file stays private when saved over, in either format.
TEST_F(PictureFiles, SavingOverAFileKeepsWhoMayReadIt) {
    vcl::TBitmap bitmap;
    Paint(bitmap, 4, 4);
    for (const char* name : {"private.bmp", "private.png", "shared.bmp"}) {
        // Searching backwards from position 0 tests for a prefix: the two private files get 0600,
        // the shared one 0664.
        const auto perms = std::string(name).rfind("private", 0) == 0 ? std::filesystem::perms(0600)
                                                                      : std::filesystem::perms(0664);
        WriteBytes(File(name), Bytes(10, 'x'));
        // Set explicitly after writing, because the process's umask may remove bits from a new
        // file. A replacement with default permissions could open the private files to others or
        // take group writing from the shared one.
        std::filesystem::permissions(File(name), perms);
        bitmap.SaveToFile(File(name));
        EXPECT_EQ(std::filesystem::status(File(name)).permissions(), perms) << name;
    }
}

}  // namespace
}  // namespace picture_test
