#pragma once
// What the turtle benchmarks share: the component shown on a form at the
// demonstration's size, and the floors' means: plain buffers of the same
// sizes and the pixels a drawing call changes, recorded once with the
// raster core outside any timed loop, for bare loops to write again.
//
// The bitmap is as large as the screen, so the window system runs on its
// offscreen platform with a configured 1920 x 1080 screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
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
#include "vcl/raster/RasterOps.h"
#include "vcl/raster/Surface.h"

namespace bench_turtle {

inline constexpr int kScreenWidth = 1920;
inline constexpr int kScreenHeight = 1080;
inline constexpr int kClientWidth = 545;
inline constexpr int kClientHeight = 441;

// Window coordinates of the world origin in the centred view.
inline constexpr int kOriginWindowX = kClientWidth - kClientWidth / 2;
inline constexpr int kOriginWindowY = kClientHeight - kClientHeight / 2;
// Bitmap coordinates of the world origin.
inline constexpr int kOriginX = kScreenWidth / 2;
inline constexpr int kOriginY = kScreenHeight / 2;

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

inline Scene& Shown() {
    static Scene scene;
    return scene;
}

// The shown component, cleared to white, with the default pen; nullptr
// (and the benchmark skipped) when it is not at the expected sizes.
inline TTurtle* Fresh(benchmark::State& state) {
    Scene& scene = Shown();
    if (!scene.Ready()) {
        state.SkipWithError("the component is not shown at 545 x 441 with a 1920 x 1080 bitmap");
        return nullptr;
    }
    TTurtle& t = *scene.turtle;
    t.Pen()->SetWidth(0);
    t.SetBGColor(vcl::clWhite);
    return &t;
}

// The floors' buffers: a bitmap and a window surface of the same sizes.
struct Buffers {
    std::vector<raster::Color> bitmap = std::vector<raster::Color>(kScreenWidth * kScreenHeight, 0xFFFFFF);
    std::vector<raster::Color> window = std::vector<raster::Color>(kClientWidth * kClientHeight, 0xFFFFFF);
    raster::Color* BitmapAt(int x, int y) { return bitmap.data() + y * kScreenWidth + x; }
    raster::Color* WindowAt(int x, int y) { return window.data() + y * kClientWidth + x; }
};

inline Buffers& Floors() {
    static Buffers buffers;
    return buffers;
}

// The pixels a drawing changes: offsets from a reference pixel in a buffer
// `stride` pixels wide, single and in rows' runs. Bare loops write them.
struct Pixels {
    std::vector<std::ptrdiff_t> offsets;
    struct Run {
        std::ptrdiff_t at;
        int length;
    };
    std::vector<Run> runs;
};

// Records what `draw` changes on a w x h surface, relative to (refX, refY).
// It draws in XOR with white on black, so a pixel changed twice counts as
// unchanged, as it ends.
template <class Draw>
Pixels Record(int w, int h, int refX, int refY, std::ptrdiff_t stride, Draw draw) {
    raster::Surface s(w, h, 0);
    raster::Painter p(s);
    p.set_draw_op(raster::DrawOp::XorPen);
    draw(p);
    Pixels pixels;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (s.pixel(x, y) == 0) continue;
            const std::ptrdiff_t at = (y - refY) * stride + (x - refX);
            pixels.offsets.push_back(at);
            if (x > 0 && s.pixel(x - 1, y) != 0)
                ++pixels.runs.back().length;
            else
                pixels.runs.push_back({at, 1});
        }
    }
    return pixels;
}

// A cursor triangle of height 12 in a pen `width` wide at `heading`, as
// the component draws it around a turtle at a whole pixel.
inline Pixels CursorPixels(double heading, int width, std::ptrdiff_t stride) {
    constexpr int kHalf = 30;
    return Record(2 * kHalf + 1, 2 * kHalf + 1, kHalf, kHalf, stride, [&](raster::Painter& p) {
        const double a = heading * 3.14159265358979323846 / 180;
        const double sn = std::sin(a) * 12, cs = std::cos(a) * 12;
        auto at = [](double x, double y) {
            return raster::Point{static_cast<int>(std::nearbyint(kHalf + x)), static_cast<int>(std::nearbyint(kHalf + y))};
        };
        const raster::Point corners[4] = {at(sn, -cs), at(cs, sn), at(-cs, -sn), at(sn, -cs)};
        p.draw_polyline(corners, width, 0xFFFFFF);
    });
}

// The line `width` wide from `from` to `to` on a surface w x h, as offsets
// from its top-left pixel.
inline Pixels LinePixels(int w, int h, raster::Point from, raster::Point to, int width) {
    return Record(w, h, 0, 0, w, [&](raster::Painter& p) { p.draw_line(from, to, width, 0xFFFFFF); });
}

// The floors' pixel work.
inline void XorAt(raster::Color* at, const Pixels& pixels, raster::Color c = 0xFFFFFF) {
    for (std::ptrdiff_t o : pixels.offsets) at[o] ^= c;
}

// Each run by the raster core's fastest store.
inline void FillAt(raster::Color* at, const Pixels& pixels, raster::Color c) {
    for (const Pixels::Run& r : pixels.runs) raster::detail::fill_pixels(at + r.at, r.length, c);
}

// The offscreen platform reads its screens from a file named in the
// platform argument; the suite then runs with the ratio reporter.
inline int RunOnScreen(int argc, char** argv) {
    const auto config = std::filesystem::temp_directory_path() /
                        ("turtle-bench-screen-" + std::to_string(::getpid()) + ".json");
    std::ofstream(config) << R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": )" << kScreenWidth
                          << R"(, "height": )" << kScreenHeight
                          << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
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

}  // namespace bench_turtle
