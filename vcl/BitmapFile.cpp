// TBitmap's files: Windows bitmaps written and read here; PNG checked here
// (its header and chunks, PngChunks.h) and coded by the image codec the
// window layer installs.
#include <algorithm>
#include <limits>
#include <vector>

#include "vcl/Graphics.h"
#include "vcl/PictureFile.h"
#include "vcl/PngChunks.h"
#include "vcl/SysUtils.h"

namespace vcl {

namespace {

TImageCodec* image_codec = nullptr;

using picture_file::FileNamed;

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
// Headers of later versions hold the first one's fields and more.
constexpr std::uint32_t kLargestInfoHeader = 124;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;

bool IsPngName(const std::string& fileName) {
    constexpr std::string_view kPng = ".png";
    if (fileName.size() < kPng.size()) return false;
    return SameText(std::string_view(fileName).substr(fileName.size() - kPng.size()), kPng);
}

TImageCodec& Codec(const std::string& fileName) {
    if (!image_codec)
        throw EInvalidGraphic("Cannot handle " + FileNamed(fileName) +
                              " as PNG: no image codec is installed (Application->Initialize installs it)");
    return *image_codec;
}

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
std::uint32_t Get16(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}
std::uint32_t Get32(const std::uint8_t* p) {
    return Get16(p) | Get16(p + 2) << 16;
}

// Rows of a Windows bitmap are padded to whole 32-bit words.
std::uint64_t RowBytes(std::uint64_t width, unsigned bits) {
    return (width * bits + 31) / 32 * 4;
}

// A bitmap file as the platform writes a device bitmap: the file header,
// the first version of the info header, and 24-bit rows from the bottom up.
std::vector<std::uint8_t> EncodeBmp(const std::string& fileName, const raster::Surface& picture) {
    if (kFileHeaderSize + kInfoHeaderSize + RowBytes(static_cast<std::uint64_t>(picture.width()), 24) *
                                                    static_cast<std::uint64_t>(picture.height()) >
        std::numeric_limits<std::uint32_t>::max())
        throw EInvalidGraphic("Cannot save the picture as " + FileNamed(fileName) +
                              ": it is larger than a Windows bitmap can hold");
    const auto width = static_cast<std::uint32_t>(picture.width());
    const auto height = static_cast<std::uint32_t>(picture.height());
    const auto row_bytes = static_cast<std::uint32_t>(RowBytes(width, 24));
    const std::uint32_t image_size = row_bytes * height;
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize;
    std::vector<std::uint8_t> out;
    out.reserve(offset + image_size);
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + image_size);
    Put32(out, 0);  // two reserved words
    Put32(out, offset);
    Put32(out, kInfoHeaderSize);
    Put32(out, width);
    Put32(out, height);
    Put16(out, 1);   // planes
    Put16(out, 24);  // bits a pixel
    Put32(out, kBiRgb);
    Put32(out, image_size);
    Put32(out, 0);  // pixels a metre, across and down: not recorded
    Put32(out, 0);
    Put32(out, 0);  // colours used and important: no palette
    Put32(out, 0);
    for (int y = picture.height() - 1; y >= 0; --y) {
        const raster::Color* row = picture.scanline(y);
        for (int x = 0; x < picture.width(); ++x) {
            out.push_back(static_cast<std::uint8_t>(row[x] >> 16));  // blue
            out.push_back(static_cast<std::uint8_t>(row[x] >> 8));   // green
            out.push_back(static_cast<std::uint8_t>(row[x]));        // red
        }
        out.resize(out.size() + (row_bytes - width * 3), 0);
    }
    return out;
}

[[noreturn]] void NotValid(const std::string& fileName, const std::string& why) {
    throw EInvalidGraphic("Bitmap image is not valid: " + FileNamed(fileName) + " " + why);
}

// Refused before anything is allocated for it.
void CheckSize(const std::string& fileName, long long width, long long height) {
    if (width > TBitmap::kMaxPictureSide || height > TBitmap::kMaxPictureSide ||
        width * height > TBitmap::kMaxPicturePixels)
        NotValid(fileName, "is " + std::to_string(width) + " x " + std::to_string(height) +
                               " pixels, more than a picture may have (" + std::to_string(TBitmap::kMaxPictureSide) +
                               " a side, " + std::to_string(TBitmap::kMaxPicturePixels) + " in all)");
}

raster::Surface DecodeBmp(const std::string& fileName, picture_file::TSource& file) {
    std::uint8_t head[kFileHeaderSize + kLargestInfoHeader + 12] = {};
    const std::size_t head_read = static_cast<std::size_t>(std::min<std::uint64_t>(file.Size(), sizeof head));
    file.Read(0, {head, head_read});
    if (head_read < 2 || head[0] != 'B' || head[1] != 'M') NotValid(fileName, "is no Windows bitmap");
    // Reading what a header holds fails on a file cut short.
    if (head_read < kFileHeaderSize + 4) file.Read(0, {head, kFileHeaderSize + 4});
    const std::uint32_t pixels_at = Get32(head + 10);
    const std::uint32_t info_size = Get32(head + kFileHeaderSize);
    if (info_size < kInfoHeaderSize || info_size > kLargestInfoHeader)
        NotValid(fileName, "has an info header of " + std::to_string(info_size) + " bytes; 40 to 124 are read");
    const std::uint8_t* info = head + kFileHeaderSize;
    // The rest of the header must be there before its fields are believed.
    const std::size_t masks = Get32(info + 16) == kBiBitfields && info_size == kInfoHeaderSize ? 12 : 0;
    if (head_read < kFileHeaderSize + info_size + masks) file.Read(0, {head, kFileHeaderSize + info_size + masks});
    const auto width = static_cast<std::int32_t>(Get32(info + 4));
    const auto stored_height = static_cast<std::int32_t>(Get32(info + 8));
    const unsigned bits = Get16(info + 14);
    const std::uint32_t compression = Get32(info + 16);
    const bool top_down = stored_height < 0;
    const long long height = top_down ? -static_cast<long long>(stored_height) : stored_height;
    if (width < 0) NotValid(fileName, "has a negative width");
    if (Get16(info + 12) != 1) NotValid(fileName, "has more than one plane");
    if (bits != 24 && bits != 32)
        NotValid(fileName, "has " + std::to_string(bits) + " bits a pixel; 24 and 32 are read");
    if (compression == kBiBitfields && bits == 32) {
        const std::uint8_t* mask = info + kInfoHeaderSize;
        if (Get32(mask) != 0xFF0000 || Get32(mask + 4) != 0x00FF00 || Get32(mask + 8) != 0x0000FF)
            NotValid(fileName, "has colour masks other than 8 bits each of red, green and blue");
    } else if (compression != kBiRgb) {
        NotValid(fileName, "is compressed (method " + std::to_string(compression) + ")");
    }
    CheckSize(fileName, width, height);
    const std::uint64_t row_bytes = RowBytes(static_cast<std::uint64_t>(width), bits);
    if (pixels_at < kFileHeaderSize + info_size + masks) NotValid(fileName, "has its pixels inside its header");
    if (pixels_at + row_bytes * static_cast<std::uint64_t>(height) > file.Size())
        throw EReadError("Stream read error: " + FileNamed(fileName) + " ends before its last pixel");

    raster::Surface picture(width, static_cast<int>(height));
    std::vector<std::uint8_t> row(static_cast<std::size_t>(row_bytes));
    const unsigned step = bits / 8;
    for (long long i = 0; i < height; ++i) {
        file.Read(pixels_at + static_cast<std::uint64_t>(i) * row_bytes, row);
        raster::Color* out = picture.scanline(static_cast<int>(top_down ? i : height - 1 - i));
        const std::uint8_t* p = row.data();
        for (int x = 0; x < width; ++x, p += step)
            out[x] = static_cast<raster::Color>(p[2]) | static_cast<raster::Color>(p[1]) << 8 |
                     static_cast<raster::Color>(p[0]) << 16;
    }
    return picture;
}

raster::Surface DecodePng(const std::string& fileName, picture_file::TSource& file) {
    TImageCodec& codec = Codec(fileName);
    // No PNG of an allowed size comes near this: its pixels could not be
    // stored larger than plainly, with a little framing.
    constexpr std::uint64_t kLargestFile = TBitmap::kMaxPicturePixels * 5;
    if (file.Size() > kLargestFile)
        throw EInvalidGraphic("PNG image is not valid: " + FileNamed(fileName) + " is too large for a picture");
    picture_file::TPngHeader header;
    if (!picture_file::ReadPngHeader(file, header))
        throw EInvalidGraphic("PNG image is not valid: " + FileNamed(fileName) + " is no PNG image");
    CheckSize(fileName, header.width, header.height);
    // Deflate packs at most 1032 bytes into one, and a row holds at least
    // its filter byte and its pixels at the header's bits a pixel: a file
    // too short to hold that many rows is refused before the picture's
    // pixels are allocated.
    constexpr std::uint64_t kMostDeflated = 1032;
    const std::uint64_t least_rows =
        static_cast<std::uint64_t>(header.height) *
        (1 + (static_cast<std::uint64_t>(header.width) * header.BitsAPixel() + 7) / 8);
    if (file.Size() < least_rows / kMostDeflated)
        throw EReadError("Stream read error: " + FileNamed(fileName) + " is damaged or ends early");
    picture_file::TPngPixelChunks pixels(fileName, file);
    raster::Surface picture;
    if (!codec.DecodePng(pixels, header.width, header.height, picture))
        throw EReadError("Stream read error: " + FileNamed(fileName) + " is damaged or ends early");
    return picture;
}

}  // namespace

void SetImageCodec(TImageCodec* codec) {
    image_codec = codec;
}

TImageCodec* GetImageCodec() {
    return image_codec;
}

namespace picture_file {

raster::Surface DecodePicture(const std::string& fileName, TSource& source) {
    return IsPngName(fileName) ? DecodePng(fileName, source) : DecodeBmp(fileName, source);
}

std::vector<std::uint8_t> EncodePicture(const std::string& fileName, const raster::Surface& picture) {
    if (!IsPngName(fileName)) return EncodeBmp(fileName, picture);
    TImageCodec& codec = Codec(fileName);
    if (picture.width() == 0 || picture.height() == 0)
        throw EInvalidGraphic("Cannot save an empty picture as PNG: " + FileNamed(fileName));
    std::vector<std::uint8_t> png = codec.EncodePng(picture);
    if (png.empty()) throw EWriteError("Stream write error: " + FileNamed(fileName) + " could not be encoded");
    return png;
}

}  // namespace picture_file

void TBitmap::SaveToFile(const std::string& fileName) {
    picture_file::SaveFile(fileName, picture_file::EncodePicture(fileName, surface_));
}

void TBitmap::LoadFromFile(const std::string& fileName) {
    picture_file::TFileReader file(fileName);
    surface_ = picture_file::DecodePicture(fileName, file);
}

}  // namespace vcl
