// What loading a PNG costs in memory. The size its header claims is
// checked before anything is decoded, a chunk that claims more than the
// file holds is refused unread, the file is read a piece at a time, the
// chunks beside the pixels (text above all) are never read, and a picture
// is held at most once beside what its file's pixel format needs. Every
// kind of PNG loads with the colours Qt decodes for it.
#include <QByteArray>
#include <QImage>
#include <QString>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tests/picture/Allocations.h"
#include "tests/picture/Support.h"
#include "vcl/Classes.h"
#include "vcl/PngChunks.h"

namespace picture_test {
namespace {

constexpr std::size_t kMb = std::size_t{1} << 20;

// What the process may grow by for anything but the pictures: the
// reader's own small buffers.
constexpr std::size_t kSmall = 8 * kMb;

// AddressSanitizer keeps an eighth more for its account of the memory, and
// moves a buffer that shrinks, holding both while it copies.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

void PutBig32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (24 - 8 * i)));
}

Bytes Chunk(const char* type, const Bytes& body) {
    Bytes c;
    PutBig32(c, static_cast<std::uint32_t>(body.size()));
    c.insert(c.end(), type, type + 4);
    c.insert(c.end(), body.begin(), body.end());
    PutBig32(c, Crc32(c.data() + 4, c.size() - 4));
    return c;
}

// A chunk's start that claims `claimed` bytes, `body` after it and no end:
// a chunk longer than what is left of the file.
Bytes ChunkStart(const char* type, std::uint32_t claimed, const std::string& body) {
    Bytes c;
    PutBig32(c, claimed);
    c.insert(c.end(), type, type + 4);
    c.insert(c.end(), body.begin(), body.end());
    return c;
}

Bytes Deflated(const QByteArray& raw) {
    // Qt's compressed form is the zlib stream PNG holds, after four bytes
    // of length.
    const QByteArray z = qCompress(raw);
    return Bytes(z.begin() + 4, z.end());
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A kind of PNG: its depth, colour type and transparency, and how much Qt
// holds of it beside the picture at the peak of a load, in pictures (of
// four bytes a pixel): what it decodes into, where that is not the
// picture's own memory; and whether Qt shrinks that in place.
struct Kind {
    const char* name;
    int depth;
    int colourType;
    bool transparency;
    double besides;
    bool shrunk = false;
};

void PrintTo(const Kind& c, std::ostream* out) {
    *out << c.name;
}

int Samples(int colourType) {
    return colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
}

std::size_t RowBytes(const Kind& k, int width) {
    return (static_cast<std::size_t>(width) * k.depth * Samples(k.colourType) + 7) / 8;
}

Bytes Header(int width, int height, int depth, int colourType) {
    Bytes ihdr;
    PutBig32(ihdr, static_cast<std::uint32_t>(width));
    PutBig32(ihdr, static_cast<std::uint32_t>(height));
    ihdr.insert(ihdr.end(), {static_cast<std::uint8_t>(depth), static_cast<std::uint8_t>(colourType), 0, 0, 0});
    return Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'} + Chunk("IHDR", ihdr);
}

// The palette and transparency a kind needs; `between` goes before the pixels.
Bytes Png(const Kind& k, int width, int height, const QByteArray& rows, const Bytes& between = {}) {
    Bytes b = Header(width, height, k.depth, k.colourType);
    if (k.colourType == 3) {
        Bytes palette;
        for (int i = 0; i < 1 << k.depth; ++i)
            palette.insert(palette.end(), {static_cast<std::uint8_t>(i * 17), static_cast<std::uint8_t>(255 - i * 3),
                                           static_cast<std::uint8_t>(i * 91)});
        b = b + Chunk("PLTE", palette);
    }
    if (k.transparency) {
        Bytes alpha;
        if (k.colourType == 3)
            for (int i = 0; i < 1 << k.depth; i += 2) alpha.push_back(static_cast<std::uint8_t>(i * 40));
        else
            alpha.assign(k.colourType == 2 ? 6 : 2, 0x2A);
        b = b + Chunk("tRNS", alpha);
    }
    return b + between + Chunk("IDAT", Deflated(rows)) + Chunk("IEND", {});
}

// Rows of samples that differ from pixel to pixel and row to row.
QByteArray Varied(const Kind& k, int width, int height) {
    QByteArray rows;
    for (int y = 0; y < height; ++y) {
        rows.append('\0');  // no filter
        for (std::size_t i = 0; i < RowBytes(k, width); ++i) rows.append(static_cast<char>(i * 29 + y * 71 + 13));
    }
    return rows;
}

// What the platform made of a PNG before it read PNG itself: Qt's picture,
// converted whole, its fourth byte cleared.
raster::Surface AsQtDecodesIt(const std::string& file) {
    const QImage image = QImage(QString::fromStdString(file), "png").convertToFormat(QImage::Format_RGBX8888);
    raster::Surface s(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(s.scanline(y), image.constScanLine(y), static_cast<std::size_t>(image.width()) * 4);
        for (int x = 0; x < image.width(); ++x) s.scanline(y)[x] &= raster::kColorMask;
    }
    return s;
}

class PngKindTest : public PictureFiles, public ::testing::WithParamInterface<Kind> {};

TEST_P(PngKindTest, LoadsTheColoursQtDecodes) {
    const Kind k = GetParam();
    const QByteArray rows = Varied(k, 37, 5);
    WriteBytes(File("in.png"), Png(k, 37, 5, rows));
    vcl::TBitmap bitmap;
    bitmap.LoadFromFile(File("in.png"));
    ASSERT_EQ(bitmap.Width(), 37);
    ASSERT_EQ(bitmap.Height(), 5);
    EXPECT_TRUE(SamePixels(bitmap.Surface(), AsQtDecodesIt(File("in.png"))));
    if (k.depth != 8 || (k.colourType != 2 && k.colourType != 6)) return;
    // Red, green and blue as the file holds them, whatever the alpha.
    int wrong = 0;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 37; ++x) {
            const auto* p = reinterpret_cast<const std::uint8_t*>(rows.constData()) + y * (1 + RowBytes(k, 37)) + 1 +
                            x * Samples(k.colourType);
            if (bitmap.Surface().pixel(x, y) != static_cast<raster::Color>(p[0] | p[1] << 8 | p[2] << 16)) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
}

// The picture is large enough that a copy of it stands out from whatever
// else the process does, and small enough to load quickly under the
// sanitizers.
TEST_P(PngKindTest, HoldsThePictureOnceBesideWhatItsFormatNeeds) {
    const Kind k = GetParam();
    constexpr int kWidth = 4096, kHeight = 2048;
    QByteArray rows(static_cast<qsizetype>((1 + RowBytes(k, kWidth)) * kHeight), '\0');
    WriteBytes(File("big.png"), Png(k, kWidth, kHeight, rows));
    rows = QByteArray();
    vcl::TBitmap bitmap;
    const std::size_t grew = PeakMemoryGrowthDuring([&] { bitmap.LoadFromFile(File("big.png")); });
    ASSERT_EQ(bitmap.Width(), kWidth);
    // The sanitizer copies a buffer that shrinks and keeps what is freed in
    // quarantine, so resident memory says nothing of the halving in place:
    // the optimised build holds the bound for those kinds.
    if (kSanitized && k.shrunk) GTEST_SKIP() << "resident memory under the sanitizer holds its own copies";
    const double picture = static_cast<double>(kWidth) * kHeight * 4;
    const double held = 1 + k.besides;
    EXPECT_LE(static_cast<double>(grew), picture * held * (kSanitized ? 1.125 : 1) + picture / 8 + kSmall)
        << "the load grew by " << grew / kMb << " MB for a picture of " << picture / kMb << " MB";
}

INSTANTIATE_TEST_SUITE_P(
    PngKinds, PngKindTest,
    ::testing::Values(Kind{"Grey1", 1, 0, false, 1.0 / 32}, Kind{"Grey8", 8, 0, false, 0.25},
                      Kind{"Grey16", 16, 0, false, 0.5}, Kind{"GreyTransparent", 8, 0, true, 0.25},
                      Kind{"Palette1", 1, 3, false, 1.0 / 32}, Kind{"Palette2", 2, 3, false, 0.25},
                      Kind{"Palette8Transparent", 8, 3, true, 0.25},
                      Kind{"Rgb8", 8, 2, false, 0}, Kind{"Rgb8Transparent", 8, 2, true, 0},
                      Kind{"GreyAlpha8", 8, 4, false, 0}, Kind{"Rgba8", 8, 6, false, 0},
                      // Eight bytes a pixel, halved in place before the picture is made.
                      Kind{"GreyAlpha16", 16, 4, false, 1, true}, Kind{"Rgb16", 16, 2, false, 1, true},
                      Kind{"Rgba16", 16, 6, false, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

constexpr Kind kRgb8{"Rgb8", 8, 2, false, 0};

Bytes Small(const Bytes& between = {}) {
    return Png(kRgb8, 4, 3, Varied(kRgb8, 4, 3), between);
}

// A small picture's signature and header chunk, and nothing after.
Bytes SmallWithoutItsPixels() {
    const Bytes b = Small();
    return Bytes(b.begin(), b.begin() + 33);
}

Bytes Repeated(const Bytes& chunk, int times) {
    Bytes b;
    for (int i = 0; i < times; ++i) b = b + chunk;
    return b;
}

Bytes Text(std::size_t size) {
    Bytes body{'C', 'o', 'm', 'm', 'e', 'n', 't', 0};
    body.resize(size, 'a');
    return body;
}

// Text that inflates to `size` bytes: a few kilobytes of file each.
Bytes PackedText(std::size_t size) {
    Bytes body{'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
    return body + Deflated(QByteArray(static_cast<qsizetype>(size), 'a'));
}

enum class Ends { Loaded, Read, Invalid };

struct Costly {
    const char* name;
    Bytes (*contents)();
    // Zeros after the contents, up to the largest file a PNG may be.
    bool sparse;
    Ends ends;
    const char* reason;
};

void PrintTo(const Costly& c, std::ostream* out) {
    *out << c.name;
}

class CostlyFileTest : public PictureFiles, public ::testing::WithParamInterface<Costly> {};

TEST_P(CostlyFileTest, CostsNoMoreThanItsPicture) {
    const Costly c = GetParam();
    WriteBytes(File("in.png"), c.contents());
    if (c.sparse) {
        ASSERT_EQ(truncate(File("in.png").c_str(), vcl::TBitmap::kMaxPicturePixels * 5), 0);
    }
    vcl::TBitmap bitmap;
    std::string raised = "nothing";
    std::size_t largest = 0;
    const std::size_t grew = PeakMemoryGrowthDuring([&] {
        try {
            largest = LargestAllocationDuring([&] { bitmap.LoadFromFile(File("in.png")); });
        } catch (const vcl::EReadError& e) {
            raised = "EReadError: " + e.Message();
        } catch (const vcl::EInvalidGraphic& e) {
            raised = "EInvalidGraphic: " + e.Message();
        }
    });
    EXPECT_LE(grew, kSmall) << "the load grew by " << grew / kMb << " MB";
    EXPECT_LT(largest, 64 * 1024);
    switch (c.ends) {
    case Ends::Loaded:
        EXPECT_EQ(raised, "nothing");
        WriteBytes(File("plain.png"), Small());
        EXPECT_TRUE(SamePixels(bitmap.Surface(), AsQtDecodesIt(File("plain.png"))));
        break;
    case Ends::Read: EXPECT_EQ(raised.rfind("EReadError", 0), 0u) << raised; break;
    case Ends::Invalid: EXPECT_EQ(raised.rfind("EInvalidGraphic", 0), 0u) << raised; break;
    }
    EXPECT_NE(raised.find(c.reason), std::string::npos) << raised;
}

INSTANTIATE_TEST_SUITE_P(
    Files, CostlyFileTest,
    ::testing::Values(
        // 141 bytes: 4 x 3 pixels, and then text that claims 2^31 - 1 bytes.
        Costly{"TextPastTheEnd",
               [] { return SmallWithoutItsPixels() + ChunkStart("tEXt", 0x7FFFFFFF, std::string(100, 'a')); }, false,
               Ends::Read, "damaged or ends early"},
        Costly{"HugeHeaderThenTextPastTheEnd",
               [] { return Header(100000, 100000, 8, 2) + ChunkStart("tEXt", 0x7FFFFFFF, std::string(96, 'a')); },
               false, Ends::Invalid, "more than a picture may have"},
        Costly{"PixelsPastTheEnd", [] { return SmallWithoutItsPixels() + ChunkStart("IDAT", 1 << 30, "x"); }, false,
               Ends::Read, "damaged or ends early"},
        Costly{"ZerosAfterTheEnd", [] { return Small(); }, true, Ends::Loaded, ""},
        Costly{"ZerosInsteadOfThePixels", SmallWithoutItsPixels, true, Ends::Read, "damaged or ends early"},
        Costly{"Texts", [] { return Small(Repeated(Chunk("tEXt", Text(4 * kMb)), 8)); }, false, Ends::Loaded, ""},
        Costly{"PackedTexts", [] { return Small(Repeated(Chunk("zTXt", PackedText(4 * kMb)), 8)); }, false,
               Ends::Loaded, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The bytes of a file, with a record of what was read of them; reading
// past `failsFrom` fails as a disk would.
class Watched : public vcl::picture_file::TSource {
public:
    explicit Watched(Bytes bytes, std::uint64_t failsFrom = UINT64_MAX)
        : bytes_(std::move(bytes)), fails_from_(failsFrom) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    void Read(std::uint64_t offset, std::span<std::uint8_t> into) override {
        if (offset + into.size() > fails_from_)
            throw vcl::EReadError("Stream read error on file \"watched.png\". Input/output error");
        reads.push_back({offset, into.size()});
        vcl::picture_file::TBytesReader("watched.png", bytes_).Read(offset, into);
    }

    std::vector<std::pair<std::uint64_t, std::size_t>> reads;

private:
    Bytes bytes_;
    std::uint64_t fails_from_;
};

// Pixels that deflate cannot pack: a file of a few hundred kilobytes.
QByteArray Noise(const Kind& k, int width, int height) {
    QByteArray rows;
    std::uint32_t state = 12345;
    for (int y = 0; y < height; ++y) {
        rows.append('\0');
        for (std::size_t i = 0; i < RowBytes(k, width); ++i) {
            state = state * 1103515245 + 12345;
            rows.append(static_cast<char>(state >> 24));
        }
    }
    return rows;
}

TEST_F(PictureFiles, PngIsReadAPieceAtATimeAndItsTextNotAtAll) {
    constexpr std::size_t kText = 100000;
    const Bytes file = Png(kRgb8, 300, 200, Noise(kRgb8, 300, 200), Chunk("tEXt", Text(kText)));
    ASSERT_GT(file.size(), 250000u);
    Watched source(file);
    const raster::Surface picture = vcl::picture_file::DecodePicture("watched.png", source);
    WriteBytes(File("watched.png"), file);
    EXPECT_TRUE(SamePixels(picture, AsQtDecodesIt(File("watched.png"))));
    // The text's body lies after the header and its own chunk's start; of
    // it no more is read than a look at the chunk headers near it takes.
    const std::uint64_t text_from = 33 + 8, text_to = text_from + kText;
    std::size_t largest = 0;
    std::uint64_t text_read = 0;
    for (const auto& [at, size] : source.reads) {
        largest = std::max(largest, size);
        const std::uint64_t from = std::max(at, text_from), to = std::min(at + size, text_to);
        if (from < to) text_read += to - from;
    }
    EXPECT_LE(largest, 64 * 1024u);
    EXPECT_LE(text_read, 8 * 1024u);
}

TEST(PngReadingTest, AFailedReadIsRaisedAsTheFilesOwn) {
    const Bytes file = Png(kRgb8, 300, 200, Noise(kRgb8, 300, 200));
    Watched source(file, file.size() / 2);
    try {
        vcl::picture_file::DecodePicture("watched.png", source);
        ADD_FAILURE() << "nothing was raised";
    } catch (const vcl::EReadError& e) {
        EXPECT_EQ(e.Message(), "Stream read error on file \"watched.png\". Input/output error");
    }
}

// A source larger than a PNG file may be: a header, then a text chunk
// that claims `claimed` bytes, then, where that text ends, the end chunk.
// Zeros between.
class Vast : public vcl::picture_file::TSource {
public:
    explicit Vast(std::uint32_t claimed)
        : head_(SmallWithoutItsPixels() + ChunkStart("tEXt", claimed, "")), end_at_(head_.size() + claimed + 4) {}
    std::uint64_t Size() const override { return end_at_ + end_.size(); }
    void Read(std::uint64_t offset, std::span<std::uint8_t> into) override {
        for (std::uint8_t& b : into) {
            b = offset < head_.size()                       ? head_[static_cast<std::size_t>(offset)]
                : offset >= end_at_ && offset < Size() ? end_[static_cast<std::size_t>(offset - end_at_)]
                                                            : 0;
            ++offset;
        }
    }

private:
    Bytes head_;
    std::uint64_t end_at_;
    Bytes end_ = Chunk("IEND", {});
};

TEST(PngChunksTest, ChunkLongerThanPngAllowsIsRefusedThoughTheSourceHoldsIt) {
    for (const std::uint32_t claimed : {0x80000000u, 0xFFFFFFFFu}) {
        Vast source(claimed);
        try {
            vcl::picture_file::TPngPixelChunks pixels("vast.png", source);
            ADD_FAILURE() << claimed << " was taken";
        } catch (const vcl::EReadError& e) {
            EXPECT_NE(e.Message().find("\"vast.png\" is damaged"), std::string::npos) << e.Message();
        }
    }
    // The longest chunk PNG allows is walked over, unread.
    Vast source(0x7FFFFFFF);
    vcl::picture_file::TPngPixelChunks pixels("vast.png", source);
    ASSERT_EQ(pixels.Size(), 33u + 12) << "the header and the end chunk, and no text";
    Bytes end(12);
    pixels.Read(33, end);
    EXPECT_EQ(end, Chunk("IEND", {}));
}

}  // namespace
}  // namespace picture_test
