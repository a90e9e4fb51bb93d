#pragma once
#include <array>
#include <bit>
#include <cstddef>
#include <span>
#include <vector>

#include "vcl/Graphics.h"
#include "vcl/raster/Geometry.h"

namespace vcl::detail {

// The two point types hold the same two ints, so each point is copied as
// its bytes.
static_assert(sizeof(TPoint) == sizeof(raster::Point) && offsetof(TPoint, X) == offsetof(raster::Point, x) &&
              offsetof(TPoint, Y) == offsetof(raster::Point, y));

// A caller's points as the raster core's. Up to N of them, as most paths
// and polygons are, are copied to the stack; N stays small, since those
// points start out zeroed.
template <std::size_t N>
class TRasterPoints {
public:
    explicit TRasterPoints(std::span<const TPoint> points) : size_(points.size()) {
        if (points.size() > small_.size()) {
            large_.resize(points.size());
            data_ = large_.data();
        }
        for (std::size_t i = 0; i < points.size(); ++i) data_[i] = std::bit_cast<raster::Point>(points[i]);
    }
    TRasterPoints(const TRasterPoints&) = delete;
    TRasterPoints& operator=(const TRasterPoints&) = delete;

    std::span<const raster::Point> span() const { return {data_, size_}; }

private:
    std::array<raster::Point, N> small_;
    std::vector<raster::Point> large_;
    raster::Point* data_ = small_.data();
    std::size_t size_;
};

}  // namespace vcl::detail
