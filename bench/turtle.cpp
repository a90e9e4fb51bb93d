// The component's commands and its paint on a shown window, each beside a
// floor: the same pixels written by bare loops over plain buffers of the
// same sizes. Run alone, the binary ends with each command's time as a
// ratio to its floor.
//
// The bitmap is as large as the screen, so the window system runs on its
// offscreen platform with a configured 1920 x 1080 screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/Ratio.h"
#include "turtle/Turtle.h"
#include "turtle/TurtleModule.h"
#include "vcl/Forms.h"
#include "vcl/Windows.h"
#include "vcl/raster/Painter.h"
#include "vcl/raster/Surface.h"

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kClientWidth = 545;
constexpr int kClientHeight = 441;

// A form with a 561 x 457 TTurtle (545 x 441 inside its scroll bars),
// shown and painted once.
class Scene {
public:
    Scene() {
        form_ = std::make_unique<vcl::TForm>(nullptr);
        form_->SetBounds(0, 0, 600 + vcl::TForm::kFrameWidth, 480 + vcl::TForm::kFrameHeight);
        turtle = new TTurtle(form_.get());
        turtle->SetParent(form_.get());
        turtle->SetBounds(0, 0, 561, 457);
        form_->Show();
        for (int i = 0; i < 20 && turtle_module::FirstPaint; ++i) vcl::Application->ProcessMessages();
        Settle();
    }
    // Lets the window system take what the last commands drew, outside
    // the timed region.
    void Settle() {
        for (int i = 0; i < 3; ++i) vcl::Application->ProcessMessages();
    }
    bool Ready() const {
        return !turtle_module::FirstPaint && turtle->ClientWidth() == kClientWidth &&
               turtle->ClientHeight() == kClientHeight && turtle->CanvasWidth() == kScreenWidth &&
               turtle->CanvasHeight() == kScreenHeight;
    }

    TTurtle* turtle = nullptr;

private:
    std::unique_ptr<vcl::TForm> form_;
};

Scene& Shown() {
    static Scene scene;
    return scene;
}

bool Check(benchmark::State& state, Scene& scene) {
    if (scene.Ready()) return true;
    state.SkipWithError("the component is not shown at 545 x 441 with a 1920 x 1080 bitmap");
    return false;
}

// The floors' buffers: a bitmap and a window surface of the same sizes.
struct Buffers {
    std::vector<raster::Color> bitmap = std::vector<raster::Color>(kScreenWidth * kScreenHeight, 0xFFFFFF);
    std::vector<raster::Color> window = std::vector<raster::Color>(kClientWidth * kClientHeight, 0xFFFFFF);
};

Buffers& Floors() {
    static Buffers buffers;
    return buffers;
}

// The pixels of a cursor triangle (height 12, at (20, 20) of a 41 x 41
// square), as offsets from the turtle's pixel in a surface `stride` wide;
// found once with the raster core, outside any timed loop.
std::vector<std::ptrdiff_t> CursorOffsets(double heading, std::ptrdiff_t stride) {
    raster::Surface s(41, 41, 0);
    raster::Painter p(s);
    p.set_draw_op(raster::DrawOp::XorPen);
    const double a = heading * 3.14159265358979323846 / 180;
    const double sn = std::sin(a) * 12, cs = std::cos(a) * 12;
    const raster::Point tip{static_cast<int>(std::nearbyint(20 + sn)), static_cast<int>(std::nearbyint(20 - cs))};
    const raster::Point corners[4] = {tip,
                                      {static_cast<int>(std::nearbyint(20 + cs)), static_cast<int>(std::nearbyint(20 + sn))},
                                      {static_cast<int>(std::nearbyint(20 - cs)), static_cast<int>(std::nearbyint(20 - sn))},
                                      tip};
    p.draw_polyline(corners, 0, 0xFFFFFF);
    std::vector<std::ptrdiff_t> offsets;
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 41; ++x)
            if (s.pixel(x, y) != 0) offsets.push_back((y - 20) * stride + (x - 20));
    return offsets;
}

inline void XorAt(raster::Color* at, const std::vector<std::ptrdiff_t>& offsets) {
    for (std::ptrdiff_t o : offsets) at[o] ^= 0xFFFFFF;
}

// A thin line from (x0, y0) over dx (>= |dy|) columns, one pixel each,
// the last point left out.
inline void FloorLine(raster::Color* buffer, int stride, int x0, int y0, int dx, int dy, raster::Color c) {
    const int n = dx < 0 ? -dx : dx;
    const int step = dx < 0 ? -1 : 1;
    for (int i = 0; i < n; ++i) buffer[(y0 + (2 * dy * i + n) / (2 * n)) * stride + x0 + step * i] = c;
}

// Window coordinates of the world origin in the centred view.
constexpr int kOriginWindowX = kClientWidth - kClientWidth / 2;
constexpr int kOriginWindowY = kClientHeight - kClientHeight / 2;

// Times a pair of commands that leave the shown component as they found
// it (a move or a turn there and back).
template <class Pair>
void TimePairs(benchmark::State& state, Pair pair) {
    Scene& scene = Shown();
    if (!Check(state, scene)) return;
    TTurtle& t = *scene.turtle;
    t.SetBGColor(vcl::clWhite);
    for (auto _ : state) pair(t);
    benchmark::DoNotOptimize(t.Color());
    state.SetItemsProcessed(2 * state.iterations());
    scene.Settle();
}

void BM_Forward(benchmark::State& state) {
    TimePairs(state, [](TTurtle& t) {
        t.Forward(100);
        t.Forward(-100);
    });
}

void BM_ForwardFloor(benchmark::State& state) {
    Buffers& b = Floors();
    const auto cursor = CursorOffsets(0, kClientWidth);
    raster::Color* bmp = b.bitmap.data();
    raster::Color* win = b.window.data();
    const int ox = kScreenWidth / 2, oy = kScreenHeight / 2;
    raster::Color* home = win + kOriginWindowY * kClientWidth + kOriginWindowX;
    raster::Color* ahead = home - 100 * kClientWidth;
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            const int from = pass == 0 ? 0 : -100, dir = pass == 0 ? -1 : 1;
            XorAt(pass == 0 ? home : ahead, cursor);
            for (int i = 0; i < 100; ++i) bmp[(oy + from + dir * i) * kScreenWidth + ox] = 0;
            benchmark::DoNotOptimize(bmp[(oy + from + dir * 100) * kScreenWidth + ox]);
            for (int i = 0; i < 100; ++i) win[(kOriginWindowY + from + dir * i) * kClientWidth + kOriginWindowX] = 0;
            XorAt(pass == 0 ? ahead : home, cursor);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(2 * state.iterations());
}

void BM_Turn(benchmark::State& state) {
    TimePairs(state, [](TTurtle& t) {
        t.TurnRight(30);
        t.TurnRight(-30);
    });
}

void BM_TurnFloor(benchmark::State& state) {
    Buffers& b = Floors();
    const auto up = CursorOffsets(0, kClientWidth);
    const auto turned = CursorOffsets(30, kClientWidth);
    raster::Color* home = b.window.data() + kOriginWindowY * kClientWidth + kOriginWindowX;
    for (auto _ : state) {
        XorAt(home, up);
        XorAt(home, turned);
        XorAt(home, turned);
        XorAt(home, up);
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

void BM_SetPosFloor(benchmark::State& state) {
    Buffers& b = Floors();
    const auto cursor = CursorOffsets(0, kClientWidth);
    raster::Color* bmp = b.bitmap.data();
    raster::Color* win = b.window.data();
    const int ox = kScreenWidth / 2, oy = kScreenHeight / 2;
    raster::Color* home = win + kOriginWindowY * kClientWidth + kOriginWindowX;
    raster::Color* there = home - 50 * kClientWidth + 100;
    for (auto _ : state) {
        XorAt(home, cursor);
        FloorLine(win, kClientWidth, kOriginWindowX, kOriginWindowY, 100, -50, 0);
        FloorLine(bmp, kScreenWidth, ox, oy, 100, -50, 0);
        benchmark::DoNotOptimize(bmp[(oy - 50) * kScreenWidth + ox + 100]);
        XorAt(there, cursor);
        XorAt(there, cursor);
        FloorLine(win, kClientWidth, kOriginWindowX + 100, kOriginWindowY - 50, -100, 50, 0);
        FloorLine(bmp, kScreenWidth, ox + 100, oy - 50, -100, 50, 0);
        benchmark::DoNotOptimize(bmp[oy * kScreenWidth + ox]);
        XorAt(home, cursor);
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
    Scene& scene = Shown();
    if (!Check(state, scene)) return;
    TTurtle& t = *scene.turtle;
    t.SetBGColor(vcl::clWhite);
    t.PenUp();
    for (int i = 0; i < TTurtle::kTurtleCount; ++i) {
        t.SetNum(i);
        t.SetPos(GridX(i), GridY(i));
    }
    t.SetNum(0);
    t.PenDown();
    // The component's paint handler itself, as the window layer runs it;
    // putting the surface on screen afterwards is the window system's work.
    vcl::TWMPaint message;
    for (auto _ : state) t.WMPaint(message);
    scene.Settle();
}

void BM_Paint256Floor(benchmark::State& state) {
    Buffers& b = Floors();
    const auto cursor = CursorOffsets(0, kClientWidth);
    const raster::Color* bmp = b.bitmap.data();
    raster::Color* win = b.window.data();
    const int offX = kScreenWidth / 2 - kOriginWindowX, offY = kScreenHeight / 2 - kOriginWindowY;
    std::vector<raster::Color*> cursors;
    for (int i = 0; i < TTurtle::kTurtleCount; ++i)
        cursors.push_back(win + (kOriginWindowY - GridY(i)) * kClientWidth + kOriginWindowX + GridX(i));
    for (auto _ : state) {
        // The base control's fill, the bitmap at the view offset, the cursors.
        std::fill(win, win + kClientWidth * kClientHeight, 0xC8D0D4);
        for (int y = 0; y < kClientHeight; ++y)
            std::copy_n(bmp + (offY + y) * kScreenWidth + offX, kClientWidth, win + y * kClientWidth);
        for (raster::Color* at : cursors) XorAt(at, cursor);
        benchmark::ClobberMemory();
    }
}

void BM_Clear(benchmark::State& state) {
    Scene& scene = Shown();
    if (!Check(state, scene)) return;
    TTurtle& t = *scene.turtle;
    t.SetBGColor(vcl::clWhite);
    for (auto _ : state) t.Clear();
    scene.Settle();
}

void BM_ClearFloor(benchmark::State& state) {
    Buffers& b = Floors();
    const auto cursor = CursorOffsets(0, kClientWidth);
    raster::Color* bmp = b.bitmap.data();
    raster::Color* win = b.window.data();
    const int offX = kScreenWidth / 2 - kOriginWindowX, offY = kScreenHeight / 2 - kOriginWindowY;
    raster::Color* home = win + kOriginWindowY * kClientWidth + kOriginWindowX;
    for (auto _ : state) {
        // Homing: SetPos and TurnLeft each take the cursor off and put it back.
        for (int i = 0; i < 4; ++i) XorAt(home, cursor);
        benchmark::DoNotOptimize(bmp[(kScreenHeight / 2) * kScreenWidth + kScreenWidth / 2]);
        std::fill(bmp, bmp + kScreenWidth * kScreenHeight, 0xFFFFFF);
        for (int y = 0; y < kClientHeight; ++y)
            std::copy_n(bmp + (offY + y) * kScreenWidth + offX, kClientWidth, win + y * kClientWidth);
        XorAt(home, cursor);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_Forward);
BENCHMARK(BM_ForwardFloor);
BENCHMARK(BM_Turn);
BENCHMARK(BM_TurnFloor);
BENCHMARK(BM_SetPos);
BENCHMARK(BM_SetPosFloor);
BENCHMARK(BM_Clear);
BENCHMARK(BM_ClearFloor);
// Last, as it leaves 256 turtles behind.
BENCHMARK(BM_Paint256);
BENCHMARK(BM_Paint256Floor);

// The offscreen platform reads its screens from a file named in the
// platform argument.
std::filesystem::path WriteScreenConfig() {
    const auto path = std::filesystem::temp_directory_path() /
                      ("turtle-bench-screen-" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": )" << kScreenWidth
                        << R"(, "height": )" << kScreenHeight
                        << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path config = WriteScreenConfig();
    const std::string platform = "offscreen:configfile=" + config.string();
    setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    vcl::Application->Initialize();
    std::filesystem::remove(config);
    if (vcl::GetSystemMetrics(vcl::SM_CXSCREEN) != kScreenWidth ||
        vcl::GetSystemMetrics(vcl::SM_CYSCREEN) != kScreenHeight) {
        std::fprintf(stderr, "the offscreen screen is %d x %d, not %d x %d\n", vcl::GetSystemMetrics(vcl::SM_CXSCREEN),
                     vcl::GetSystemMetrics(vcl::SM_CYSCREEN), kScreenWidth, kScreenHeight);
        return 1;
    }
    return bench_support::RunWithRatios(argc, argv);
}
