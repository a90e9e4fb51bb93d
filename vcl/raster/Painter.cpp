#include "vcl/raster/Painter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "vcl/raster/RasterOps.h"
#include "vcl/raster/ThinLine.h"
#include "vcl/raster/WidePen.h"

namespace raster {

namespace {

// The GDI's 8x8 hatch patterns, one byte per row; bit n is column n.
// They repeat from the surface's origin, not from the filled rectangle.
constexpr std::array<std::uint8_t, 8> hatch_rows(Hatch h) {
    std::array<std::uint8_t, 8> rows{};
    for (int y = 0; y < 8; ++y) {
        const std::uint8_t horizontal = y == 3 ? 0xFF : 0;
        const std::uint8_t vertical = 1u << 4;
        const std::uint8_t fdiagonal = static_cast<std::uint8_t>(1u << y);
        const std::uint8_t bdiagonal = static_cast<std::uint8_t>(1u << (7 - y));
        switch (h) {
            case Hatch::None: rows[y] = 0xFF; break;
            case Hatch::Horizontal: rows[y] = horizontal; break;
            case Hatch::Vertical: rows[y] = vertical; break;
            case Hatch::FDiagonal: rows[y] = fdiagonal; break;
            case Hatch::BDiagonal: rows[y] = bdiagonal; break;
            case Hatch::Cross: rows[y] = horizontal | vertical; break;
            case Hatch::DiagCross: rows[y] = fdiagonal | bdiagonal; break;
        }
    }
    return rows;
}

}  // namespace

Rect Painter::draw_line(Point from, Point to, int pen_width, Color c) {
    if (pen_width <= 1) return detail::thin_line(target_, op_, from, to, c);
    const std::array<Point, 2> points{from, to};
    return detail::wide_polyline(target_, op_, points, pen_width, c);
}

Rect Painter::draw_polyline(std::span<const Point> points, int pen_width, Color c) {
    if (points.size() < 2) return {};
    if (pen_width > 1) return detail::wide_polyline(target_, op_, points, pen_width, c);
    return detail::thin_polyline(target_, op_, points, c);
}

Rect Painter::fill_rect(Rect r, Color c, Hatch hatch) {
    // An inverted rectangle is filled as the GDI fills it: mirrored, so that
    // its left (top) column stays in and its right (bottom) one stays out.
    auto order = [](int a, int b) {
        const std::int64_t lo = std::min<std::int64_t>(a, std::int64_t{b} + 1);
        const std::int64_t hi = a <= b ? b : std::int64_t{a} + 1;
        return std::array<int, 2>{static_cast<int>(lo), static_cast<int>(std::min<std::int64_t>(hi, INT32_MAX))};
    };
    const auto [left, right] = order(r.left, r.right);
    const auto [top, bottom] = order(r.top, r.bottom);
    const Rect clip = Rect{left, top, right, bottom}.intersected(target_.rect());
    if (clip.empty()) return {};
    c &= kColorMask;
    const int w = clip.width();
    if (hatch == Hatch::None) {
        for (int y = clip.top; y < clip.bottom; ++y) detail::fill_pixels(target_.scanline(y) + clip.left, w, c);
        return clip;
    }
    const auto rows = hatch_rows(hatch);
    for (int y = clip.top; y < clip.bottom; ++y) {
        const std::uint8_t bits = rows[y & 7];
        if (bits == 0) continue;
        Color* line = target_.scanline(y);
        for (int x = clip.left; x < clip.right; ++x)
            if (bits & (1u << (x & 7))) line[x] = c;
    }
    return clip;
}

Rect Painter::blit(const Surface& src, Point dest) {
    if (&src == &target_) {
        // Rows of a surface copied onto itself would overwrite their own source.
        const Surface copy = src;
        return blit(copy, dest);
    }
    const Rect placed{dest.x, dest.y, static_cast<int>(std::min<std::int64_t>(std::int64_t{dest.x} + src.width(), INT32_MAX)),
                      static_cast<int>(std::min<std::int64_t>(std::int64_t{dest.y} + src.height(), INT32_MAX))};
    const Rect clip = placed.intersected(target_.rect());
    if (clip.empty()) return {};
    const std::size_t bytes = static_cast<std::size_t>(clip.width()) * sizeof(Color);
    for (int y = clip.top; y < clip.bottom; ++y)
        std::memcpy(target_.scanline(y) + clip.left, src.scanline(y - dest.y) + (clip.left - dest.x), bytes);
    return clip;
}

Rect Painter::plot(int x, int y, Color c) {
    if (!target_.rect().contains(x, y)) return {};
    Color& p = target_.scanline(y)[x];
    detail::with_op(op_, [&](auto tag) { p = detail::apply<decltype(tag)::value>(c, p); });
    return {x, y, x + 1, y + 1};
}

}  // namespace raster
