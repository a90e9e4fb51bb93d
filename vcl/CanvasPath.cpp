// Several paths drawn as one call: a turtle's move takes its cursor off,
// draws its segment and puts the cursor back, and each of those as a call
// of its own would find the surface, open the surface gate and report a
// change three times over.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <vector>

#include "vcl/Graphics.h"
#include "vcl/SurfaceGate.h"
#include "vcl/raster/PixelSet.h"

namespace vcl {

void TCanvas::DrawPaths(std::span<const TCanvasPath> paths) {
    if (paths.empty() || pen_->Style() == psClear) return;
    raster::Surface* surface = RequireSurface();
    if (!surface) return;
    const bool opened = write_open_;
    write_open_ = false;
    struct Close {
        bool open;
        ~Close() {
            if (open) surface_gate::EndWrite();
        }
    } close{opened};
    raster::Painter painter(*surface);
    raster::Rect touched;
    std::vector<raster::Point> large;
    for (const TCanvasPath& path : paths) {
        if (path.points.size() < 2) continue;
        // The two point types hold the same two ints (see Polyline).
        std::array<raster::Point, raster::PixelSet::kMaxPoints> small;
        raster::Point* points = small.data();
        if (path.points.size() > small.size()) {
            large.resize(path.points.size());
            points = large.data();
        }
        for (std::size_t i = 0; i < path.points.size(); ++i) points[i] = std::bit_cast<raster::Point>(path.points[i]);
        const std::span<const raster::Point> line{points, path.points.size()};
        const raster::DrawOp op = DrawOpOf(path.mode);
        const TColor color = ColorToRGB(path.color);
        const raster::PixelSet* pixels = path.recurring ? raster::KnownPixelSet(line, path.width) : nullptr;
        if (pixels) {
            touched = touched.united(pixels->draw(*surface, op, points[0], color));
        } else {
            painter.set_draw_op(op);
            // A single segment is the line LineTo draws, by the shorter way.
            touched = touched.united(line.size() == 2 ? painter.draw_line(points[0], points[1], path.width, color)
                                                      : painter.draw_polyline(line, path.width, color));
        }
    }
    if (!touched.empty()) Changed(touched);
}

}  // namespace vcl
