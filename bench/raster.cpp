// The canvas's drawing calls, each beside a floor: the same pixel writes as
// a bare loop over a plain buffer of the same size (memcpy for the copy).
// A shape's floor writes its runs with the raster core's own run writer,
// the fastest there is for short runs, so that the ratio is the cost of
// making the shape's outline and nothing else.
// Run alone, the binary ends with each call's time as a ratio to its floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/Ratio.h"
#include "vcl/Graphics.h"
#include "vcl/Windows.h"
#include "vcl/raster/Painter.h"
#include "vcl/raster/RasterOps.h"
#include "vcl/raster/Surface.h"

namespace {

constexpr int kCanvasWidth = 545;
constexpr int kCanvasHeight = 441;
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

// A 100-pixel line, flat and not axis-parallel: (100, 200) to (200, 237).
constexpr int kX0 = 100, kY0 = 200, kDx = 100, kDy = 37;

std::unique_ptr<vcl::TBitmap> MakeBitmap(int w, int h) {
    auto bitmap = std::make_unique<vcl::TBitmap>();
    bitmap->SetWidth(w);
    bitmap->SetHeight(h);
    return bitmap;
}

void ThinLine(benchmark::State& state, vcl::TPenMode mode) {
    auto bitmap = MakeBitmap(kCanvasWidth, kCanvasHeight);
    vcl::TCanvas* canvas = bitmap->Canvas();
    canvas->Pen()->SetColor(vcl::clRed);
    canvas->Pen()->SetMode(mode);
    for (auto _ : state) {
        canvas->MoveTo(kX0, kY0);
        canvas->LineTo(kX0 + kDx, kY0 + kDy);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(kDx * state.iterations());
}

// Runs of pixels, each within one row of a canvas-sized buffer.
struct Run {
    int offset, count;
};

// The runs of pixels that drawing the line in `mode` changes, taken from
// one drawing of it on a white canvas.
std::vector<Run> LineRuns(vcl::TPenMode mode) {
    auto probe = MakeBitmap(kCanvasWidth, kCanvasHeight);
    vcl::TCanvas* canvas = probe->Canvas();
    canvas->Pen()->SetColor(vcl::clRed);
    canvas->Pen()->SetMode(mode);
    canvas->MoveTo(kX0, kY0);
    canvas->LineTo(kX0 + kDx, kY0 + kDy);
    const raster::Surface& s = probe->Surface();
    std::vector<Run> runs;
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            if (s.pixel(x, y) == 0xFFFFFF) continue;
            int end = x;
            while (end < s.width() && s.pixel(end, y) != 0xFFFFFF) ++end;
            runs.push_back({y * kCanvasWidth + x, end - x});
            x = end;
        }
    }
    return runs;
}

// The line's runs as the fastest stores of them measured: a copy's by the
// raster core's fill of a run; an XOR's pixel by pixel, as a bare loop over
// their offsets, which beats the core's XOR of a run on runs this short.
template <bool Xor>
void ThinLineFloor(benchmark::State& state) {
    const std::vector<Run> runs = LineRuns(Xor ? vcl::pmXor : vcl::pmCopy);
    std::vector<int> offsets;
    for (const Run& r : runs)
        for (int i = 0; i < r.count; ++i) offsets.push_back(r.offset + i);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kCanvasWidth) * kCanvasHeight, 0xFFFFFF);
    for (auto _ : state) {
        if constexpr (Xor) {
            for (const int at : offsets) pixels[static_cast<std::size_t>(at)] ^= 0x0000FFu;
        } else {
            for (const Run& r : runs) raster::detail::fill_pixels(pixels.data() + r.offset, r.count, 0x0000FFu);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(kDx * state.iterations());
}

void BM_LineCopy(benchmark::State& state) {
    ThinLine(state, vcl::pmCopy);
}
void BM_LineCopyFloor(benchmark::State& state) {
    ThinLineFloor<false>(state);
}
void BM_LineXor(benchmark::State& state) {
    ThinLine(state, vcl::pmXor);
}
void BM_LineXorFloor(benchmark::State& state) {
    ThinLineFloor<true>(state);
}

void BM_WideLine(benchmark::State& state) {
    auto bitmap = MakeBitmap(kCanvasWidth, kCanvasHeight);
    vcl::TCanvas* canvas = bitmap->Canvas();
    canvas->Pen()->SetColor(vcl::clRed);
    canvas->Pen()->SetWidth(5);
    for (auto _ : state) {
        canvas->MoveTo(kX0, kY0);
        canvas->LineTo(kX0 + kDx, kY0 + kDy);
        benchmark::ClobberMemory();
    }
}

// A wide line's runs of pixels: where each row's run starts in the canvas,
// and how long it is.
struct PixelRun {
    int offset, count;
};

// The runs of the stroke from `from` to `to` in a 5-pixel pen, taken from
// one drawing of it, appended to `runs`.
void AppendStrokeRuns(raster::Point from, raster::Point to, std::vector<PixelRun>& runs) {
    raster::Surface probe(kCanvasWidth, kCanvasHeight, 0xFFFFFF);
    raster::Painter(probe).draw_line(from, to, 5, 0x0000FF);
    for (int y = 0; y < probe.height(); ++y) {
        for (int x = 0; x < probe.width(); ++x) {
            if (probe.pixel(x, y) != 0x0000FF) continue;
            int end = x;
            while (end < probe.width() && probe.pixel(end, y) == 0x0000FF) ++end;
            runs.push_back({y * kCanvasWidth + x, end - x});
            x = end;
        }
    }
}

// Runs filled by a bare loop.
void FillRunsFloor(benchmark::State& state, const std::vector<PixelRun>& runs) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kCanvasWidth) * kCanvasHeight, 0xFFFFFF);
    for (auto _ : state) {
        for (const PixelRun& r : runs) raster::detail::fill_pixels(pixels.data() + r.offset, r.count, 0x0000FFu);
        benchmark::ClobberMemory();
    }
}

// The rows of the same stroke, taken from one drawing of it, filled by a
// bare loop.
void BM_WideLineFloor(benchmark::State& state) {
    std::vector<PixelRun> runs;
    AppendStrokeRuns({kX0, kY0}, {kX0 + kDx, kY0 + kDy}, runs);
    FillRunsFloor(state, runs);
}

// A fan of wide lines from the canvas's middle, each of another direction
// and length, so that no stroke is drawn as the one before it: what a
// stroke costs when nothing of it was kept.
constexpr int kFanLines = 64;

std::array<raster::Point, kFanLines> FanEnds() {
    std::array<raster::Point, kFanLines> ends{};
    for (int i = 0; i < kFanLines; ++i) {
        const double angle = 2 * 3.14159265358979323846 * i / kFanLines;
        const double length = 40 + (i * 37) % 64;
        ends[static_cast<std::size_t>(i)] = {kCanvasWidth / 2 + static_cast<int>(std::lround(length * std::cos(angle))),
                                             kCanvasHeight / 2 + static_cast<int>(std::lround(length * std::sin(angle)))};
    }
    return ends;
}

void BM_WideFan(benchmark::State& state) {
    auto bitmap = MakeBitmap(kCanvasWidth, kCanvasHeight);
    vcl::TCanvas* canvas = bitmap->Canvas();
    canvas->Pen()->SetColor(vcl::clRed);
    canvas->Pen()->SetWidth(5);
    const auto ends = FanEnds();
    for (auto _ : state) {
        for (const raster::Point& end : ends) {
            canvas->MoveTo(kCanvasWidth / 2, kCanvasHeight / 2);
            canvas->LineTo(end.x, end.y);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(kFanLines * state.iterations());
}

// Each line's runs taken from a drawing of it alone, filled in turn.
void BM_WideFanFloor(benchmark::State& state) {
    std::vector<PixelRun> runs;
    for (const raster::Point& end : FanEnds()) AppendStrokeRuns({kCanvasWidth / 2, kCanvasHeight / 2}, end, runs);
    FillRunsFloor(state, runs);
    state.SetItemsProcessed(kFanLines * state.iterations());
}

void BM_FillScreen(benchmark::State& state) {
    auto bitmap = MakeBitmap(kScreenWidth, kScreenHeight);
    vcl::TCanvas* canvas = bitmap->Canvas();
    canvas->Brush()->SetColor(vcl::clWhite);
    for (auto _ : state) {
        canvas->FillRect(vcl::Rect(0, 0, kScreenWidth, kScreenHeight));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t{kScreenWidth} * kScreenHeight * 4 * state.iterations());
}

void BM_FillScreenFloor(benchmark::State& state) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0);
    for (auto _ : state) {
        // The rows lie end to end: one run over all of them, by the raster
        // core's fill.
        raster::detail::fill_pixels(pixels.data(), std::ptrdiff_t{kScreenWidth} * kScreenHeight, 0xFFFFFFu);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t{kScreenWidth} * kScreenHeight * 4 * state.iterations());
}

// A filled 100 x 100 rectangle through the canvas, beside its rows
// written by the standard library's fill, which the compiler turns into
// wide stores.
constexpr int kRectLeft = 120, kRectTop = 100, kRectSide = 100;

void BM_FillRect(benchmark::State& state) {
    auto bitmap = MakeBitmap(kCanvasWidth, kCanvasHeight);
    vcl::TCanvas* canvas = bitmap->Canvas();
    canvas->Brush()->SetColor(vcl::clLime);
    const vcl::TRect r{kRectLeft, kRectTop, kRectLeft + kRectSide, kRectTop + kRectSide};
    for (auto _ : state) {
        canvas->FillRect(r);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(std::int64_t{kRectSide} * kRectSide * state.iterations());
}

void BM_FillRectFloor(benchmark::State& state) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kCanvasWidth) * kCanvasHeight, 0xFFFFFF);
    for (auto _ : state) {
        std::uint32_t* row = pixels.data() + kRectTop * kCanvasWidth + kRectLeft;
        for (int y = 0; y < kRectSide; ++y, row += kCanvasWidth) std::fill(row, row + kRectSide, 0x00FF00u);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(std::int64_t{kRectSide} * kRectSide * state.iterations());
}

// The turtle's paint: the screen-sized bitmap onto its window, offset so
// that the window shows the middle.
constexpr int kOffX = (kScreenWidth - kCanvasWidth) / 2, kOffY = (kScreenHeight - kCanvasHeight) / 2;

void BM_DrawScreen(benchmark::State& state) {
    auto source = MakeBitmap(kScreenWidth, kScreenHeight);
    auto target = MakeBitmap(kCanvasWidth, kCanvasHeight);
    vcl::TCanvas* canvas = target->Canvas();
    for (auto _ : state) {
        canvas->Draw(-kOffX, -kOffY, source.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t{kCanvasWidth} * kCanvasHeight * 4 * state.iterations());
}

// The visible rows copied by the C library, as a blit copies them: a copy
// of a length the compiler knows is inlined as a string move, several
// times slower on some processors, and would be no floor.
void BM_DrawScreenFloor(benchmark::State& state) {
    std::vector<std::uint32_t> source(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0xFFFFFF);
    std::vector<std::uint32_t> target(static_cast<std::size_t>(kCanvasWidth) * kCanvasHeight, 0);
    std::size_t row = kCanvasWidth * sizeof(std::uint32_t);
    benchmark::DoNotOptimize(row);
    for (auto _ : state) {
        for (int y = 0; y < kCanvasHeight; ++y)
            std::memcpy(target.data() + y * kCanvasWidth, source.data() + (y + kOffY) * kScreenWidth + kOffX, row);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t{kCanvasWidth} * kCanvasHeight * 4 * state.iterations());
}

BENCHMARK(BM_LineCopy);
BENCHMARK(BM_LineCopyFloor);
BENCHMARK(BM_LineXor);
BENCHMARK(BM_LineXorFloor);
BENCHMARK(BM_WideLine);
BENCHMARK(BM_WideLineFloor);
BENCHMARK(BM_WideFan);
BENCHMARK(BM_WideFanFloor);
BENCHMARK(BM_FillScreen);
BENCHMARK(BM_FillScreenFloor);
BENCHMARK(BM_FillRect);
BENCHMARK(BM_FillRectFloor);
BENCHMARK(BM_DrawScreen);
BENCHMARK(BM_DrawScreenFloor);

// A filled ellipse, 100 x 100, thin pen, copy mode; and one a million
// pixels across crossing the canvas, of which only the visible rows cost.
constexpr int kEllipseLeft = 100, kEllipseTop = 120, kEllipseSide = 100;
constexpr int kHugeLeft = -1000000 + kCanvasWidth / 2, kHugeTop = kCanvasHeight / 3, kHugeSide = 2000000;

void DrawEllipse(benchmark::State& state, int left, int top, int side) {
    auto bitmap = MakeBitmap(kCanvasWidth, kCanvasHeight);
    vcl::TCanvas* canvas = bitmap->Canvas();
    canvas->Pen()->SetColor(vcl::clRed);
    canvas->Brush()->SetColor(vcl::clLime);
    for (auto _ : state) {
        canvas->Ellipse(left, top, left + side, top + side);
        benchmark::ClobberMemory();
    }
}

// The runs of each colour of one drawing by `draw` (with a red pen and a
// lime brush), each filled by the raster core's fastest store of a run
// (blocks of 16 pixels): each pixel written once, where a shape writes its
// thin outline's pixels twice (brush, then pen).
template <class Draw>
void ColourRunsFloor(benchmark::State& state, Draw draw) {
    auto probe = MakeBitmap(kCanvasWidth, kCanvasHeight);
    probe->Canvas()->Pen()->SetColor(vcl::clRed);
    probe->Canvas()->Brush()->SetColor(vcl::clLime);
    draw(probe->Canvas());
    const raster::Surface& s = probe->Surface();
    struct Span {
        int offset, count;
        std::uint32_t color;
    };
    std::vector<Span> spans;
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width();) {
            const std::uint32_t c = s.pixel(x, y);
            int end = x;
            while (end < s.width() && s.pixel(end, y) == c) ++end;
            if (c != 0xFFFFFF) spans.push_back({y * kCanvasWidth + x, end - x, c});
            x = end;
        }
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kCanvasWidth) * kCanvasHeight, 0xFFFFFF);
    for (auto _ : state) {
        for (const Span& sp : spans) raster::detail::fill_pixels(pixels.data() + sp.offset, sp.count, sp.color);
        benchmark::ClobberMemory();
    }
}

void EllipseFloor(benchmark::State& state, int left, int top, int side) {
    ColourRunsFloor(state, [&](vcl::TCanvas* c) { c->Ellipse(left, top, left + side, top + side); });
}

void BM_Ellipse(benchmark::State& state) {
    DrawEllipse(state, kEllipseLeft, kEllipseTop, kEllipseSide);
}
void BM_EllipseFloor(benchmark::State& state) {
    EllipseFloor(state, kEllipseLeft, kEllipseTop, kEllipseSide);
}
void BM_EllipseHuge(benchmark::State& state) {
    DrawEllipse(state, kHugeLeft, kHugeTop, kHugeSide);
}
void BM_EllipseHugeFloor(benchmark::State& state) {
    EllipseFloor(state, kHugeLeft, kHugeTop, kHugeSide);
}

// A polygon filling most of a 100 x 100 box: an octagon with edges of
// every slope, copy mode, thin pen.
constexpr std::array<vcl::TPoint, 8> kOctagon{vcl::TPoint{130, 120}, vcl::TPoint{170, 120}, vcl::TPoint{200, 150},
                                              vcl::TPoint{200, 190}, vcl::TPoint{170, 220}, vcl::TPoint{130, 220},
                                              vcl::TPoint{100, 190}, vcl::TPoint{100, 150}};

void BM_Polygon(benchmark::State& state) {
    auto bitmap = MakeBitmap(kCanvasWidth, kCanvasHeight);
    vcl::TCanvas* canvas = bitmap->Canvas();
    canvas->Pen()->SetColor(vcl::clRed);
    canvas->Brush()->SetColor(vcl::clLime);
    for (auto _ : state) {
        canvas->Polygon(kOctagon);
        benchmark::ClobberMemory();
    }
}
void BM_PolygonFloor(benchmark::State& state) {
    ColourRunsFloor(state, [](vcl::TCanvas* c) { c->Polygon(kOctagon); });
}

// A five-pointed star, 200 pixels across, its edges crossing: filled by
// the winding rule, so that the pentagon in the middle is inside too.
constexpr std::array<vcl::TPoint, 5> kStar{vcl::TPoint{200, 100}, vcl::TPoint{259, 281}, vcl::TPoint{105, 169},
                                           vcl::TPoint{295, 169}, vcl::TPoint{141, 281}};

void DrawStar(vcl::TCanvas* c) {
    c->Polygon(kStar);
}

void BM_Star(benchmark::State& state) {
    auto bitmap = MakeBitmap(kCanvasWidth, kCanvasHeight);
    vcl::TCanvas* canvas = bitmap->Canvas();
    canvas->Pen()->SetColor(vcl::clRed);
    canvas->Brush()->SetColor(vcl::clLime);
    canvas->SetPolyFillMode(vcl::WINDING);
    for (auto _ : state) {
        DrawStar(canvas);
        benchmark::ClobberMemory();
    }
}
void BM_StarFloor(benchmark::State& state) {
    ColourRunsFloor(state, [](vcl::TCanvas* c) {
        c->SetPolyFillMode(vcl::WINDING);
        DrawStar(c);
    });
}

// A pie, 100 x 100, three quarters of it; and a narrow slice of a
// pie two million pixels across, its centre far below the canvas: a wedge
// under the flat top of the arc, of which only the visible part costs.
constexpr int kPieLeft = 100, kPieTop = 120, kPieSide = 100;
constexpr int kSliceHalf = kCanvasWidth / 3;

struct PieCall {
    int left, top, side;
    vcl::TPoint start, end;
    void operator()(vcl::TCanvas* c) const {
        c->Pie(left, top, left + side, top + side, start.X, start.Y, end.X, end.Y);
    }
};

constexpr PieCall kPie{kPieLeft, kPieTop, kPieSide, {kPieLeft + kPieSide, kPieTop + kPieSide / 2},
                       {kPieLeft + kPieSide / 2, kPieTop + kPieSide}};
constexpr PieCall kHugePie{kHugeLeft, kHugeTop, kHugeSide, {kCanvasWidth / 2 + kSliceHalf, 0},
                           {kCanvasWidth / 2 - kSliceHalf, 0}};

void DrawPie(benchmark::State& state, const PieCall& pie) {
    auto bitmap = MakeBitmap(kCanvasWidth, kCanvasHeight);
    vcl::TCanvas* canvas = bitmap->Canvas();
    canvas->Pen()->SetColor(vcl::clRed);
    canvas->Brush()->SetColor(vcl::clLime);
    for (auto _ : state) {
        pie(canvas);
        benchmark::ClobberMemory();
    }
}

void BM_Pie(benchmark::State& state) {
    DrawPie(state, kPie);
}
void BM_PieFloor(benchmark::State& state) {
    ColourRunsFloor(state, kPie);
}
void BM_PieHuge(benchmark::State& state) {
    DrawPie(state, kHugePie);
}
void BM_PieHugeFloor(benchmark::State& state) {
    ColourRunsFloor(state, kHugePie);
}

BENCHMARK(BM_Ellipse);
BENCHMARK(BM_EllipseFloor);
BENCHMARK(BM_EllipseHuge);
BENCHMARK(BM_EllipseHugeFloor);
BENCHMARK(BM_Polygon);
BENCHMARK(BM_PolygonFloor);
BENCHMARK(BM_Star);
BENCHMARK(BM_StarFloor);
BENCHMARK(BM_Pie);
BENCHMARK(BM_PieFloor);
BENCHMARK(BM_PieHuge);
BENCHMARK(BM_PieHugeFloor);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunWithRatios(argc, argv);
}
