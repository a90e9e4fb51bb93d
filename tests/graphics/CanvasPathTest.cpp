// TCanvas::DrawPaths: several polylines, each in a pen of its own, drawn
// as Polyline draws them one by one, with one surface and one change.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "vcl/Graphics.h"
#include "vcl/raster/PixelSet.h"

namespace {

using namespace vcl;

// A canvas over a surface of its own that counts how often it is asked
// for the surface and told of a change.
class CountingCanvas : public TCanvas {
public:
    CountingCanvas() : surface(40, 30) {}
    raster::Surface surface;
    int lookups = 0;
    std::vector<raster::Rect> changes;

protected:
    TSurfaceWrite RequireSurface() override {
        ++lookups;
        return TSurfaceWrite(surface);
    }
    void Changed(const raster::Rect& touched) override { changes.push_back(touched); }
};

const std::array<TPoint, 4> kCursor{{{10, 4}, {18, 16}, {2, 16}, {10, 4}}};
const std::array<TPoint, 2> kSegment{{{0, 10}, {39, 12}}};
const std::array<TPoint, 3> kBend{{{30, 2}, {36, 25}, {20, 28}}};

const std::vector<TCanvasPath> kPaths = {
    {kCursor, clRed, 0, pmXor, true},          {kSegment, clBlue, 1, pmCopy, false},
    {kBend, clBtnShadow, 3, pmNot, false},     {kCursor, 0x123456, 5, pmXor, true},
    {kSegment, clLime, 4, pmMergePenNot, true}, {kCursor, clRed, 1, pmXor, true},
};

TEST(CanvasPaths, DrawAsPolylineDoesOneByOne) {
    CountingCanvas paths, single;
    paths.Pen()->SetColor(clGreen);
    paths.Pen()->SetWidth(2);
    paths.DrawPaths(kPaths);
    for (const TCanvasPath& p : kPaths) {
        single.Pen()->SetColor(p.color);
        single.Pen()->SetWidth(p.width);
        single.Pen()->SetMode(p.mode);
        single.Polyline(p.points);
    }
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(paths.surface.pixel(x, y), single.surface.pixel(x, y)) << x << "," << y;

    // One lookup and one change, the union of the single ones; the pen as it was.
    EXPECT_EQ(paths.lookups, 1);
    ASSERT_EQ(paths.changes.size(), 1u);
    raster::Rect united;
    for (const raster::Rect& r : single.changes) united = united.united(r);
    EXPECT_EQ(paths.changes[0], united);
    EXPECT_EQ(paths.Pen()->Color(), clGreen);
    EXPECT_EQ(paths.Pen()->Width(), 2);
    EXPECT_EQ(paths.Pen()->Mode(), pmCopy);
}

// A path that brings its pixels, as PathPixels gave them for its shape, is
// drawn as the path is, at its first point: here the cursor's shape moved,
// in every pen, after paths that are drawn.
TEST(CanvasPaths, KeptPixelsDrawThePathTheyWereMadeFor) {
    const std::array<TPoint, 4> moved{{{25, 9}, {33, 21}, {17, 21}, {25, 9}}};
    for (int width : {0, 1, 4}) {
        const std::shared_ptr<const raster::PixelSet> pixels = PathPixels(kCursor, width);
        ASSERT_TRUE(pixels);
        CountingCanvas kept, drawn;
        std::vector<TCanvasPath> paths = {{kSegment, clBlue, 1, pmCopy, false},
                                          {moved, 0x00FF7F, width, pmXor, true, pixels.get()},
                                          {kCursor, clRed, width, pmNot, true, pixels.get()},
                                          {moved, clRed, width, pmMerge, true}};
        kept.DrawPaths(paths);
        for (TCanvasPath& p : paths) p.pixels = nullptr, p.recurring = false;
        drawn.DrawPaths(paths);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(kept.surface.pixel(x, y), drawn.surface.pixel(x, y)) << width << ": " << x << "," << y;
        ASSERT_EQ(kept.changes.size(), 1u);
        EXPECT_EQ(kept.changes, drawn.changes);
    }
    const std::array<TPoint, 2> far{{{0, 0}, {raster::PixelSet::kMaxReach + 1, 0}}};
    EXPECT_FALSE(PathPixels(far, 1));
}

// Paths after one another that bring the same pixels (every cursor of a
// paint) are drawn as each alone, also in runs longer than one pass takes,
// broken by a path of another mode or colour, and reaching over the edges.
TEST(CanvasPaths, RunsOfKeptPixelsDrawAsEachPathAlone) {
    const std::shared_ptr<const raster::PixelSet> pixels = PathPixels(kCursor, 0);
    ASSERT_TRUE(pixels);
    std::vector<std::array<TPoint, 4>> corners;
    for (int i = 0; i < 150; ++i) {
        const TPoint at{i * 7 % 60 - 15, i * 11 % 50 - 15};
        corners.push_back({TPoint{at.X + 10, at.Y + 4}, TPoint{at.X + 18, at.Y + 16}, TPoint{at.X + 2, at.Y + 16},
                           TPoint{at.X + 10, at.Y + 4}});
    }
    std::vector<TCanvasPath> paths;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const TColor color = i == 100 ? clBlue : clRed;
        const TPenMode mode = i == 90 ? pmNot : pmXor;
        paths.push_back({corners[i], color, 0, mode, true, pixels.get()});
    }
    CountingCanvas kept, drawn;
    kept.DrawPaths(paths);
    for (TCanvasPath& p : paths) p.pixels = nullptr, p.recurring = false;
    drawn.DrawPaths(paths);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(kept.surface.pixel(x, y), drawn.surface.pixel(x, y)) << x << "," << y;
    EXPECT_EQ(kept.changes, drawn.changes);
}

TEST(CanvasPaths, ClearPenAndPathsOfOnePointDrawNothing) {
    CountingCanvas canvas;
    const raster::Surface blank = canvas.surface;
    const std::array<TPoint, 1> dot{{{5, 5}}};
    canvas.DrawPaths(std::vector<TCanvasPath>{{dot, clRed, 3, pmCopy, true}, {{}, clRed, 0, pmCopy, false}});
    EXPECT_TRUE(canvas.changes.empty());
    canvas.Pen()->SetStyle(psClear);
    canvas.DrawPaths(kPaths);
    EXPECT_TRUE(canvas.changes.empty());
    EXPECT_EQ(canvas.surface.pixel(10, 4), blank.pixel(10, 4));
    canvas.DrawPaths({});
    EXPECT_EQ(canvas.lookups, 1);
}

}  // namespace
