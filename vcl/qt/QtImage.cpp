#include "vcl/qt/QtImage.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <cstring>

namespace vcl::qt {

namespace {

// Reads `data` in place: the bytes outlive the reader.
class PngReader {
public:
    explicit PngReader(std::span<const std::uint8_t> data)
        : bytes_(QByteArray::fromRawData(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()))),
          buffer_(&bytes_) {
        buffer_.open(QIODevice::ReadOnly);
        reader_.setDevice(&buffer_);
        reader_.setFormat("png");
        reader_.setDecideFormatFromContent(false);
        // The caller has bounded the size already; Qt's own, smaller
        // limit would refuse pictures the platform takes.
        reader_.setAllocationLimit(static_cast<int>(TBitmap::kMaxPicturePixels * 4 / (1024 * 1024)));
    }
    QImageReader& reader() { return reader_; }

private:
    QByteArray bytes_;
    QBuffer buffer_;
    QImageReader reader_;
};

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

bool QtImageCodec::PngSize(std::span<const std::uint8_t> data, int& width, int& height) {
    PngReader png(data);
    if (!png.reader().canRead()) return false;
    const QSize size = png.reader().size();
    if (!size.isValid()) return false;
    width = size.width();
    height = size.height();
    return true;
}

bool QtImageCodec::DecodePng(std::span<const std::uint8_t> data, raster::Surface& picture) {
    PngReader png(data);
    QImage image;
    if (!png.reader().read(&image)) return false;
    if (image.width() != picture.width() || image.height() != picture.height()) return false;
    // Transparency has no place in a bitmap: the colours stay, alpha goes.
    image = image.convertToFormat(QImage::Format_RGBX8888);
    for (int y = 0; y < picture.height(); ++y) {
        raster::Color* row = picture.scanline(y);
        std::memcpy(row, image.constScanLine(y), static_cast<std::size_t>(picture.width()) * 4);
        for (int x = 0; x < picture.width(); ++x) row[x] &= raster::kColorMask;
    }
    return true;
}

}  // namespace vcl::qt
