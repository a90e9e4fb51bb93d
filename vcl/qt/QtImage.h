#pragma once
// PNG files through Qt's image I/O, for TBitmap's SaveToFile and
// LoadFromFile.
#include "vcl/Graphics.h"

namespace vcl::qt {

class QtImageCodec : public TImageCodec {
public:
    std::vector<std::uint8_t> EncodePng(const raster::Surface& picture) override;
    bool PngSize(std::span<const std::uint8_t> data, int& width, int& height) override;
    bool DecodePng(std::span<const std::uint8_t> data, raster::Surface& picture) override;
};

}  // namespace vcl::qt
