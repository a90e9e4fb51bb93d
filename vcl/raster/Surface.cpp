/*
 * Sizes and fills the pixel block; a change of size moves to a new block, so pointers from
 * scanline() or data() go stale.
 */
#include "vcl/raster/Surface.h"

#include <algorithm>
#include <cstring>

#include "vcl/raster/RasterOps.h"

namespace raster {

Surface::Surface(int w, int h, Color fill) {
    resize(w, h, fill);
}

void Surface::resize(int w, int h, Color fill) {
    fill &= kColorMask;
    w = std::max(w, 0);
    h = std::max(h, 0);
    if (w == width_ && h == height_) return;
    std::vector<Color> next(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill);
    const int keep_w = std::min(w, width_);
    const int keep_h = std::min(h, height_);
    // Row offsets shift with the width: from 4x3 to 6x2, pixel (0, 1) moves from index 4 to 6.
    for (int y = 0; keep_w > 0 && y < keep_h; ++y)
        std::memcpy(next.data() + static_cast<std::size_t>(y) * w, scanline(y), keep_w * sizeof(Color));
    pixels_ = std::move(next);
    // Set after the copy, where scanline() still needs the old width_.
    width_ = w;
    height_ = h;
}

void Surface::fill(Color c) {
    detail::fill_pixels(pixels_.data(), static_cast<std::ptrdiff_t>(pixels_.size()), c & kColorMask);
}

}  // namespace raster
