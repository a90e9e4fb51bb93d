#pragma once
// PNG files through Qt's image I/O, for TBitmap's SaveToFile and
// LoadFromFile.
#include "vcl/Graphics.h"

namespace vcl::qt {

class QtImageCodec : public TImageCodec {
public:
    std::vector<std::uint8_t> EncodePng(const raster::Surface& picture) override;
    bool DecodePng(picture_file::TSource& png, int width, int height, raster::Surface& picture) override;
};

}  // namespace vcl::qt
