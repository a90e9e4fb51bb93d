// Several paths drawn as one call: a turtle's move takes its cursor off,
// draws its segment and puts the cursor back, and each of those as a call
// of its own would find the surface, hold it and report a change three
// times over.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "vcl/Graphics.h"
#include "vcl/raster/PixelSet.h"

namespace vcl {

namespace {

// A path's points as the raster core's, made point by point in storage
// that starts out uninitialised (a short path is converted for every call,
// and neither clearing the storage first nor a library copy is free).
class RasterPoints {
public:
    std::span<const raster::Point> of(std::span<const TPoint> points) {
        void* to = small_;
        if (points.size() > kSmall) {
            large_.resize(points.size());
            to = large_.data();
        }
        auto* first = static_cast<raster::Point*>(to);
        for (std::size_t i = 0; i < points.size(); ++i) ::new (first + i) raster::Point{points[i].X, points[i].Y};
        return {first, points.size()};
    }

private:
    static constexpr std::size_t kSmall = raster::PixelSet::kMaxPoints;
    alignas(raster::Point) unsigned char small_[kSmall * sizeof(raster::Point)];
    std::vector<raster::Point> large_;
};

// The first points of paths, as the raster core's, in storage that starts
// out uninitialised, as above.
class RasterStarts {
public:
    static constexpr std::size_t kSize = 64;
    std::span<const raster::Point> of(std::span<const TCanvasPath> paths) {
        auto* first = reinterpret_cast<raster::Point*>(storage_);
        for (std::size_t i = 0; i < paths.size(); ++i)
            ::new (first + i) raster::Point{paths[i].points[0].X, paths[i].points[0].Y};
        return {std::launder(first), paths.size()};
    }

private:
    alignas(raster::Point) unsigned char storage_[kSize * sizeof(raster::Point)];
};

// Whether a path is drawn as `path` is, by the same pixels, at its own place.
bool SamePixels(const TCanvasPath& a, const TCanvasPath& path) {
    return a.pixels == path.pixels && a.points.size() >= 2 && a.mode == path.mode && a.color == path.color;
}

// Whether two paths have one shape: the same points, less their first.
bool SameShape(std::span<const TPoint> a, std::span<const TPoint> b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 1; i < a.size(); ++i)
        if (0LL + a[i].X - a[0].X != 0LL + b[i].X - b[0].X || 0LL + a[i].Y - a[0].Y != 0LL + b[i].Y - b[0].Y)
            return false;
    return true;
}

}  // namespace

void TCanvas::DrawPaths(std::span<const TCanvasPath> paths) {
    if (paths.empty() || pen_->Style() == psClear) return;
    const TSurfaceWrite surface = RequireSurface();
    if (!surface) return;
    raster::Painter painter(*surface);
    RasterPoints converted;
    raster::Rect touched;
    // The recurring path before, mostly of the same shape (the cursor taken
    // off and put back, or every turtle's in a paint), and its pixels,
    // worked out for this call.
    const TCanvasPath* before = nullptr;
    const raster::PixelSet* known = nullptr;
    std::shared_ptr<const raster::PixelSet> made;
    RasterStarts starts;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const TCanvasPath& path = paths[i];
        if (path.points.size() < 2) continue;
        const raster::DrawOp op = DrawOpOf(path.mode);
        const TColor color = ColorToRGB(path.color);
        if (path.pixels) {
            // With the paths after it that take the same pixels the same
            // way (every cursor of a paint), in one pass.
            std::size_t end = i + 1;
            while (end < paths.size() && end - i < RasterStarts::kSize && SamePixels(paths[end], path)) ++end;
            const TPoint at = path.points[0];
            touched = touched.united(
                end == i + 1 ? path.pixels->draw(*surface, op, raster::Point{at.X, at.Y}, color)
                             : path.pixels->draw(*surface, op, starts.of(paths.subspan(i, end - i)), color));
            i = end - 1;
            before = &paths[i];
            known = path.pixels;
            continue;
        }
        const std::span<const raster::Point> points = converted.of(path.points);
        if (path.recurring) {
            const bool same = before && std::max(before->width, 1) == std::max(path.width, 1) &&
                              SameShape(before->points, path.points);
            if (!same) {
                made = raster::MakePixelSet(points, path.width);
                known = made.get();
            }
            before = &path;
            if (known) {
                touched = touched.united(known->draw(*surface, op, points[0], color));
                continue;
            }
        }
        painter.set_draw_op(op);
        // A single segment is the line LineTo draws, by the shorter way.
        touched = touched.united(points.size() == 2 ? painter.draw_line(points[0], points[1], path.width, color)
                                                    : painter.draw_polyline(points, path.width, color));
    }
    if (!touched.empty()) Changed(touched);
}

std::shared_ptr<const raster::PixelSet> PathPixels(std::span<const TPoint> points, int width) {
    RasterPoints converted;
    return raster::MakePixelSet(converted.of(points), width);
}

}  // namespace vcl
