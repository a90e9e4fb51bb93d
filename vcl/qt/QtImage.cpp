#include "vcl/qt/QtImage.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cstring>
#include <exception>
#include <vector>

#include "vcl/PictureFile.h"

namespace vcl::qt {

namespace {

// Qt's own picture holds at most eight bytes a pixel (16 bits a sample,
// with alpha); the caller has bounded the size already, and Qt's own,
// smaller limit would refuse pictures the platform takes.
constexpr int kLargestQtPictureMb = static_cast<int>(TBitmap::kMaxPicturePixels * 8 / (1024 * 1024));

// A file read where Qt asks, a piece at a time, and never held whole. Qt
// decodes in C, through which no exception may pass: a failed read answers
// Qt an error, and its exception is raised again once Qt is done.
class SourceDevice : public QIODevice {
public:
    explicit SourceDevice(picture_file::TSource& source) : source_(source) {
        // Unbuffered, as QBuffer is: pos() is where the next read starts.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    qint64 size() const override { return static_cast<qint64>(source_.Size()); }
    void RaiseFailedRead() const {
        if (failed_) std::rethrow_exception(failed_);
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = std::min(maxSize, size() - pos());
        if (n <= 0) return 0;
        try {
            source_.Read(static_cast<std::uint64_t>(pos()),
                         {reinterpret_cast<std::uint8_t*>(data), static_cast<std::size_t>(n)});
        } catch (...) {
            if (!failed_) failed_ = std::current_exception();
            return -1;
        }
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    picture_file::TSource& source_;
    std::exception_ptr failed_;
};

// The formats Qt's decoder writes four bytes a pixel in, 0xAARRGGBB, alpha
// or filler in the top byte: it decodes into the surface itself.
bool DecodedInPlace(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32;
}

// From 0xAARRGGBB to the surface's 0x00BBGGRR. Transparency has no place
// in a bitmap: the colours stay, alpha goes.
raster::Color FromQtOrder(raster::Color c) {
    return (c >> 16 & 0xFF) | (c & 0xFF00) | (c & 0xFF) << 16;
}

// Every value a pixel of `image`'s format holds, for the formats whose
// pixels are an index or a grey: a row of them, in that format.
QImage EveryValue(const QImage& image) {
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8: {
        QImage values(256, 1, QImage::Format_Indexed8);
        values.setColorTable(image.colorTable());
        for (int i = 0; i < 256; ++i) values.scanLine(0)[i] = static_cast<uchar>(i);
        return values;
    }
    case QImage::Format_Grayscale8: {
        QImage values(256, 1, QImage::Format_Grayscale8);
        for (int i = 0; i < 256; ++i) values.scanLine(0)[i] = static_cast<uchar>(i);
        return values;
    }
    case QImage::Format_Grayscale16: {
        QImage values(65536, 1, QImage::Format_Grayscale16);
        auto* row = reinterpret_cast<quint16*>(values.scanLine(0));
        for (int i = 0; i < 65536; ++i) row[i] = static_cast<quint16>(i);
        return values;
    }
    default: return {};
    }
}

// The colour of each of those values, as Qt's own conversion gives it: a
// table the pixels are looked up in, so that a picture converts without
// a converted copy of it.
std::vector<raster::Color> Colours(const QImage& values) {
    const QImage converted = values.convertToFormat(QImage::Format_RGBX8888);
    if (converted.isNull()) return {};
    std::vector<raster::Color> colours(static_cast<std::size_t>(values.width()));
    std::memcpy(colours.data(), converted.constScanLine(0), colours.size() * 4);
    for (raster::Color& c : colours) c &= raster::kColorMask;
    return colours;
}

template <class Colour>
void EachPixel(const QImage& image, raster::Surface& picture, Colour colour) {
    for (int y = 0; y < image.height(); ++y) {
        const uchar* in = image.constScanLine(y);
        raster::Color* out = picture.scanline(y);
        for (int x = 0; x < image.width(); ++x) out[x] = colour(in, x);
    }
}

// Qt's picture, in the format its decoder chose, into `picture`, a row at
// a time; false when Qt could not convert it.
bool Convert(QImage& image, raster::Surface& picture) {
    const QImage values = EveryValue(image);
    if (!values.isNull()) {
        const std::vector<raster::Color> colours = Colours(values);
        if (colours.empty()) return false;
        picture = raster::Surface(image.width(), image.height());
        const raster::Color* c = colours.data();
        switch (image.format()) {
        case QImage::Format_Mono:
            EachPixel(image, picture, [c](const uchar* in, int x) { return c[in[x >> 3] >> (7 - (x & 7)) & 1]; });
            break;
        case QImage::Format_MonoLSB:
            EachPixel(image, picture, [c](const uchar* in, int x) { return c[in[x >> 3] >> (x & 7) & 1]; });
            break;
        case QImage::Format_Grayscale16:
            EachPixel(image, picture,
                      [c](const uchar* in, int x) { return c[reinterpret_cast<const quint16*>(in)[x]]; });
            break;
        default: EachPixel(image, picture, [c](const uchar* in, int x) { return c[in[x]]; }); break;
        }
        return true;
    }
    if (DecodedInPlace(image.format())) {
        picture = raster::Surface(image.width(), image.height());
        EachPixel(image, picture,
                  [](const uchar* in, int x) { return FromQtOrder(reinterpret_cast<const QRgb*>(in)[x]); });
        return true;
    }
    // Qt converts the rest in place where it can: eight bytes a pixel
    // become four, and its memory shrinks to match.
    image.convertTo(QImage::Format_RGBX8888);
    if (image.format() != QImage::Format_RGBX8888) return false;
    picture = raster::Surface(image.width(), image.height());
    EachPixel(image, picture, [](const uchar* in, int x) {
        return reinterpret_cast<const raster::Color*>(in)[x] & raster::kColorMask;
    });
    return true;
}

}  // namespace

std::vector<std::uint8_t> QtImageCodec::EncodePng(const raster::Surface& picture) {
    // The surface's bytes are R, G, B, X: Qt's RGBX8888 layout, read in place.
    const QImage image(reinterpret_cast<const uchar*>(picture.data()), picture.width(), picture.height(),
                       static_cast<qsizetype>(picture.width()) * 4, QImage::Format_RGBX8888);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (image.isNull() || !writer.write(image)) return {};
    return {bytes.cbegin(), bytes.cend()};
}

bool QtImageCodec::DecodePng(picture_file::TSource& png, int width, int height, raster::Surface& picture) {
    SourceDevice device(png);
    QImageReader reader(&device, "png");
    reader.setDecideFormatFromContent(false);
    reader.setAllocationLimit(kLargestQtPictureMb);
    // Given an image of the size and format it would make, Qt's decoder
    // writes into that image's memory: here the surface's own.
    raster::Surface decoded;
    QImage image;
    if (const QImage::Format format = reader.imageFormat(); DecodedInPlace(format)) {
        decoded = raster::Surface(width, height);
        image = QImage(reinterpret_cast<uchar*>(decoded.data()), width, height, static_cast<qsizetype>(width) * 4,
                       format);
    }
    const bool read = reader.read(&image);
    device.RaiseFailedRead();
    if (!read || image.width() != width || image.height() != height) return false;
    if (image.constBits() == reinterpret_cast<const uchar*>(decoded.data())) {
        raster::Color* p = decoded.data();
        const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        for (std::size_t i = 0; i < n; ++i) p[i] = FromQtOrder(p[i]);
    } else {
        // Qt decoded into memory of its own: the surface is made once Qt's
        // picture is as small as it gets.
        decoded = raster::Surface();
        if (!Convert(image, decoded)) return false;
    }
    picture = std::move(decoded);
    return true;
}

}  // namespace vcl::qt
