#pragma once
// A 32-bit pixel surface. Pixels hold colours as $00BBGGRR (the byte order
// of a COLORREF), so a surface's memory reads R, G, B, X byte by byte.
//
// The fourth byte of every pixel is zero: the surface clears it in every
// colour it is given, every draw op keeps it zero, and whoever writes
// through scanline() or data() leaves it zero too. The draw ops rely on
// it: they then need not clear it again pixel by pixel.
#include <cstdint>
#include <vector>

#include "vcl/raster/Geometry.h"

namespace raster {

using Color = std::uint32_t;

// The colour bytes of a pixel.
inline constexpr Color kColorMask = 0x00FFFFFFu;

// What a pixel read outside a surface answers.
inline constexpr Color kInvalidColor = 0xFFFFFFFFu;

class Surface {
public:
    Surface() = default;
    // A surface of w x h pixels (negative sizes count as 0), every pixel
    // `fill`. Here and below, a colour's fourth byte is dropped.
    Surface(int w, int h, Color fill = 0x00FFFFFFu);

    int width() const { return width_; }
    int height() const { return height_; }
    Rect rect() const { return {0, 0, width_, height_}; }

    // Changes the size; the pixels that stay inside keep their colour, new ones get `fill`.
    void resize(int w, int h, Color fill = 0x00FFFFFFu);
    void fill(Color c);

    // kInvalidColor outside the surface.
    Color pixel(int x, int y) const { return rect().contains(x, y) ? scanline(y)[x] : kInvalidColor; }
    // Does nothing outside the surface.
    void set_pixel(int x, int y, Color c) {
        if (rect().contains(x, y)) scanline(y)[x] = c & kColorMask;
    }

    Color* scanline(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const Color* scanline(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    Color* data() { return pixels_.data(); }
    const Color* data() const { return pixels_.data(); }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color> pixels_;
};

}  // namespace raster
