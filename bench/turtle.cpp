// The component's commands and its paint on a shown window, each beside a
// floor: the same pixels written by bare loops over plain buffers of the
// same sizes. Run alone, the binary ends with each command's time as a
// ratio to its floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "bench/TurtleScene.h"
#include "vcl/raster/RasterOps.h"

namespace {

using namespace bench_turtle;

// Times a pair of commands that leave the shown component as they found
// it (a move or a turn there and back).
template <class Pair>
void TimePairs(benchmark::State& state, Pair pair) {
    TTurtle* t = Fresh(state);
    if (!t) return;
    for (auto _ : state) pair(*t);
    benchmark::DoNotOptimize(t->Color());
    state.SetItemsProcessed(2 * state.iterations());
    Shown().Settle();
}

void BM_Forward(benchmark::State& state) {
    TimePairs(state, [](TTurtle& t) {
        t.Forward(100);
        t.Forward(-100);
    });
}

// `n` pixels of a column from `p`, `stride` apart, four stores a round, as
// the raster core walks a straight line.
inline void FloorColumn(raster::Color* p, int n, std::ptrdiff_t stride, raster::Color c) {
    for (; n >= 4; n -= 4, p += 4 * stride) {
        p[0] = c;
        p[stride] = c;
        p[2 * stride] = c;
        p[3 * stride] = c;
    }
    for (; n > 0; --n, p += stride) *p = c;
}

// The pixels of a cursor whose own pixel lies `at` pixels into a buffer,
// less those a segment drawn after it in a copy covers at once (`covering`,
// from the buffer's first pixel).
Pixels Uncovered(const Pixels& cursor, std::ptrdiff_t at, const Pixels& covering) {
    Pixels left;
    for (std::ptrdiff_t o : cursor.offsets)
        if (std::find(covering.offsets.begin(), covering.offsets.end(), at + o) == covering.offsets.end())
            left.offsets.push_back(o);
    return left;
}

// Each move takes the cursor off where the segment does not cover it at
// once, draws the segment on the bitmap and the window and puts the cursor
// on at its end.
void BM_ForwardFloor(benchmark::State& state) {
    Buffers& b = Floors();
    const Pixels cursor = CursorPixels(0, 0, kClientWidth);
    const raster::Point winHome{kOriginWindowX, kOriginWindowY}, winAhead{kOriginWindowX, kOriginWindowY - 100};
    raster::Color* home = b.WindowAt(winHome.x, winHome.y);
    raster::Color* ahead = b.WindowAt(winAhead.x, winAhead.y);
    const Pixels off[2] = {
        Uncovered(cursor, home - b.window.data(), LinePixels(kClientWidth, kClientHeight, winHome, winAhead, 0)),
        Uncovered(cursor, ahead - b.window.data(), LinePixels(kClientWidth, kClientHeight, winAhead, winHome, 0))};
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            const int dir = pass == 0 ? -1 : 1;
            XorAt(pass == 0 ? home : ahead, off[pass]);
            raster::Color* from = b.BitmapAt(kOriginX, pass == 0 ? kOriginY : kOriginY - 100);
            FloorColumn(from, 100, dir * kScreenWidth, 0);
            benchmark::DoNotOptimize(from[dir * 100 * kScreenWidth]);
            FloorColumn(pass == 0 ? home : ahead, 100, dir * kClientWidth, 0);
            XorAt(pass == 0 ? ahead : home, cursor);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(2 * state.iterations());
}

// The same moves in a pen 5 pixels wide: round-capped strokes, and the
// cursor drawn in the turtle's width.
constexpr int kWide = 5;

void BM_ForwardWide(benchmark::State& state) {
    TTurtle* t = Fresh(state);
    if (!t) return;
    t->Pen()->SetWidth(kWide);
    for (auto _ : state) {
        t->Forward(100);
        t->Forward(-100);
    }
    benchmark::DoNotOptimize(t->Color());
    t->Pen()->SetWidth(1);
    state.SetItemsProcessed(2 * state.iterations());
    Shown().Settle();
}

void BM_ForwardWideFloor(benchmark::State& state) {
    Buffers& b = Floors();
    const Pixels cursor = CursorPixels(0, kWide, kClientWidth);
    const raster::Point bmpHome{kOriginX, kOriginY}, bmpAhead{kOriginX, kOriginY - 100};
    const raster::Point winHome{kOriginWindowX, kOriginWindowY}, winAhead{kOriginWindowX, kOriginWindowY - 100};
    const Pixels bmpLines[2] = {LinePixels(kScreenWidth, kScreenHeight, bmpHome, bmpAhead, kWide),
                                LinePixels(kScreenWidth, kScreenHeight, bmpAhead, bmpHome, kWide)};
    const Pixels winLines[2] = {LinePixels(kClientWidth, kClientHeight, winHome, winAhead, kWide),
                                LinePixels(kClientWidth, kClientHeight, winAhead, winHome, kWide)};
    raster::Color* home = b.WindowAt(winHome.x, winHome.y);
    raster::Color* ahead = b.WindowAt(winAhead.x, winAhead.y);
    const Pixels off[2] = {Uncovered(cursor, home - b.window.data(), winLines[0]),
                           Uncovered(cursor, ahead - b.window.data(), winLines[1])};
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            XorAt(pass == 0 ? home : ahead, off[pass]);
            FillAt(b.bitmap.data(), bmpLines[pass], 0);
            benchmark::DoNotOptimize(*b.BitmapAt(kOriginX, pass == 0 ? kOriginY - 100 : kOriginY));
            FillAt(b.window.data(), winLines[pass], 0);
            XorAt(pass == 0 ? ahead : home, cursor);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(2 * state.iterations());
}

// A turn there and back: each turn takes the cursor off and draws it at
// the new heading, whose sine and cosine the floor computes too.
constexpr double kTurn = 7;

void BM_Turn(benchmark::State& state) {
    TimePairs(state, [](TTurtle& t) {
        t.TurnRight(kTurn);
        t.TurnRight(-kTurn);
    });
}

void BM_TurnFloor(benchmark::State& state) {
    Buffers& b = Floors();
    const Pixels up = CursorPixels(0, 0, kClientWidth);
    const Pixels turned = CursorPixels(kTurn, 0, kClientWidth);
    raster::Color* home = b.WindowAt(kOriginWindowX, kOriginWindowY);
    for (auto _ : state) {
        for (double heading : {kTurn, 0.0}) {
            double a = heading * (3.14159265358979323846 / 180);
            benchmark::DoNotOptimize(a);
            double sn = std::sin(a), cs = std::cos(a);
            benchmark::DoNotOptimize(sn);
            benchmark::DoNotOptimize(cs);
            XorAt(home, heading == 0 ? turned : up);
            XorAt(home, heading == 0 ? up : turned);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(2 * state.iterations());
}

void BM_SetPos(benchmark::State& state) {
    TimePairs(state, [](TTurtle& t) {
        t.SetPos(100, 50);
        t.SetPos(0, 0);
    });
}

// As a move's floor, along a slanting segment whose pixels, chosen by the
// raster core's rule, are recorded once.
void BM_SetPosFloor(benchmark::State& state) {
    Buffers& b = Floors();
    const Pixels cursor = CursorPixels(0, 0, kClientWidth);
    const raster::Point winHome{kOriginWindowX, kOriginWindowY}, winThere{kOriginWindowX + 100, kOriginWindowY - 50};
    const raster::Point bmpHome{kOriginX, kOriginY}, bmpThere{kOriginX + 100, kOriginY - 50};
    const Pixels winLines[2] = {LinePixels(kClientWidth, kClientHeight, winHome, winThere, 0),
                                LinePixels(kClientWidth, kClientHeight, winThere, winHome, 0)};
    const Pixels bmpLines[2] = {LinePixels(kScreenWidth, kScreenHeight, bmpHome, bmpThere, 0),
                                LinePixels(kScreenWidth, kScreenHeight, bmpThere, bmpHome, 0)};
    raster::Color* home = b.WindowAt(winHome.x, winHome.y);
    raster::Color* there = b.WindowAt(winThere.x, winThere.y);
    const Pixels off[2] = {Uncovered(cursor, home - b.window.data(), winLines[0]),
                           Uncovered(cursor, there - b.window.data(), winLines[1])};
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            XorAt(pass == 0 ? home : there, off[pass]);
            FillAt(b.window.data(), winLines[pass], 0);
            FillAt(b.bitmap.data(), bmpLines[pass], 0);
            benchmark::DoNotOptimize(*b.BitmapAt(pass == 0 ? bmpThere.x : bmpHome.x, pass == 0 ? bmpThere.y : bmpHome.y));
            XorAt(pass == 0 ? there : home, cursor);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(2 * state.iterations());
}

// Where the paint benchmarks put their 256 turtles: a 16 x 16 grid over
// the view, 26 pixels apart, all heading up, every cursor inside the view.
constexpr int kGrid = 16;
constexpr int kSpacing = 26;
int GridX(int i) { return (i % kGrid - kGrid / 2) * kSpacing; }
int GridY(int i) { return (i / kGrid - kGrid / 2) * kSpacing; }

void BM_Paint256(benchmark::State& state) {
    TTurtle* t = Fresh(state);
    if (!t) return;
    t->PenUp();
    for (int i = 0; i < TTurtle::kTurtleCount; ++i) {
        t->SetNum(i);
        t->SetPos(GridX(i), GridY(i));
    }
    t->SetNum(0);
    t->PenDown();
    // The paint as the window layer runs it, which puts nothing on screen
    // until the paint is done; putting it there afterwards is the window
    // system's work. (The handler called on its own would present its
    // drawing in the middle, once a frame, as a command's drawing does.)
    for (auto _ : state) t->Repaint();
    Shown().Settle();
}

// The bitmap copied row by row at the view offset, then the 256 cursors'
// pixels at their offsets. The rows go through the C library's copy, as a
// blit's do: a copy of a length the compiler knows would be inlined as a
// string move, several times slower here.
void BM_Paint256Floor(benchmark::State& state) {
    Buffers& b = Floors();
    const Pixels cursor = CursorPixels(0, 0, kClientWidth);
    std::vector<raster::Color*> cursors;
    for (int i = 0; i < TTurtle::kTurtleCount; ++i)
        cursors.push_back(b.WindowAt(kOriginWindowX + GridX(i), kOriginWindowY - GridY(i)));
    const raster::Color* view = b.BitmapAt(kOriginX - kOriginWindowX, kOriginY - kOriginWindowY);
    raster::Color* win = b.window.data();
    std::size_t row = kClientWidth * sizeof(raster::Color);
    benchmark::DoNotOptimize(row);
    for (auto _ : state) {
        for (int y = 0; y < kClientHeight; ++y) std::memcpy(win + y * kClientWidth, view + y * kScreenWidth, row);
        for (raster::Color* at : cursors) XorAt(at, cursor);
        benchmark::ClobberMemory();
    }
}

void BM_Clear(benchmark::State& state) {
    TTurtle* t = Fresh(state);
    if (!t) return;
    for (auto _ : state) t->Clear();
    Shown().Settle();
}

// The least pixel work that leaves Clear's pixels, by the raster core's
// fills: the bitmap and the window (which the bitmap covers) in the
// background colour, then the cursor. The homing's cursor toggles on the
// window cancel out before the fill covers them, and are left out.
void BM_ClearFloor(benchmark::State& state) {
    Buffers& b = Floors();
    const Pixels cursor = CursorPixels(0, 0, kClientWidth);
    raster::Color* home = b.WindowAt(kOriginWindowX, kOriginWindowY);
    for (auto _ : state) {
        // Homing reads the colour at the origin before the fill.
        benchmark::DoNotOptimize(*b.BitmapAt(kOriginX, kOriginY));
        raster::detail::fill_pixels(b.bitmap.data(), kScreenWidth * kScreenHeight, 0xFFFFFF);
        raster::detail::fill_pixels(b.window.data(), kClientWidth * kClientHeight, 0xFFFFFF);
        XorAt(home, cursor);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_Forward);
BENCHMARK(BM_ForwardFloor);
BENCHMARK(BM_ForwardWide);
BENCHMARK(BM_ForwardWideFloor);
BENCHMARK(BM_Turn);
BENCHMARK(BM_TurnFloor);
BENCHMARK(BM_SetPos);
BENCHMARK(BM_SetPosFloor);
BENCHMARK(BM_Clear);
BENCHMARK(BM_ClearFloor);
// Last, as it leaves 256 turtles behind.
BENCHMARK(BM_Paint256);
BENCHMARK(BM_Paint256Floor);

}  // namespace

int main(int argc, char** argv) {
    return bench_turtle::RunOnScreen(argc, argv);
}
