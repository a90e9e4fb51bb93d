// The picture readers on any bytes, read as LoadFromFile reads a file
// under a bitmap's name and under a PNG's: either a picture comes back, or
// EReadError or EInvalidGraphic naming the file. A picture read saves in
// both formats and reads back to the same pixels. Anything else (a crash,
// another exception, an allocation past the size a picture may have) is a
// finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "vcl/Classes.h"
#include "vcl/Graphics.h"
#include "vcl/PictureFile.h"
#include "vcl/qt/QtImage.h"

namespace {

// Pictures up to this many pixels are saved and read back as well; larger
// ones would slow every run down for nothing new.
constexpr long long kRoundTripPixels = 1 << 14;

bool SamePixels(const raster::Surface& a, const raster::Surface& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

bool Sound(const raster::Surface& picture) {
    if (picture.width() < 0 || picture.height() < 0 || picture.width() > vcl::TBitmap::kMaxPictureSide ||
        picture.height() > vcl::TBitmap::kMaxPictureSide ||
        static_cast<long long>(picture.width()) * picture.height() > vcl::TBitmap::kMaxPicturePixels)
        return false;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & ~raster::kColorMask) != 0) return false;
    return true;
}

void ReadsBack(const std::string& fileName, const raster::Surface& picture) {
    if (picture.width() == 0 || picture.height() == 0) return;
    const std::vector<std::uint8_t> bytes = vcl::picture_file::EncodePicture(fileName, picture);
    vcl::picture_file::TBytesReader source(fileName, bytes);
    if (!SamePixels(vcl::picture_file::DecodePicture(fileName, source), picture)) std::abort();
}

void Read(const std::string& fileName, std::span<const std::uint8_t> bytes) {
    vcl::picture_file::TBytesReader source(fileName, bytes);
    raster::Surface picture;
    try {
        picture = vcl::picture_file::DecodePicture(fileName, source);
    } catch (const vcl::EReadError& e) {
        if (e.Message().find("\"" + fileName + "\"") == std::string::npos) std::abort();
        return;
    } catch (const vcl::EInvalidGraphic& e) {
        if (e.Message().find("\"" + fileName + "\"") == std::string::npos) std::abort();
        return;
    }
    if (!Sound(picture)) std::abort();
    if (static_cast<long long>(picture.width()) * picture.height() > kRoundTripPixels) return;
    ReadsBack("again.bmp", picture);
    ReadsBack("again.png", picture);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // libpng's complaints about odd chunks are no findings.
    setenv("QT_LOGGING_RULES", "*.warning=false", 0);
    static vcl::qt::QtImageCodec codec;
    vcl::SetImageCodec(&codec);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    Read("picture.bmp", bytes);
    Read("picture.png", bytes);
    return 0;
}
