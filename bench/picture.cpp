// Saving a screen-sized picture as PNG, beside the floor of Qt's own PNG
// encoding of the same pixels into memory: what SaveToFile adds is the copy
// of the encoded bytes and writing them to a file beside, flushed to the
// disk and renamed into place.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "bench/Ratio.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"

namespace {

// Draws one picture on first use and hands it to both benchmarks, so that they encode the same
// pixels. Each calls for it before its timed loop and reports the size of its PNG. The main
// function initializes the application before either runs, then puts default flags ahead of the
// caller's.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A turtle drawing: thin and wide lines of a few colours on white.
vcl::TBitmap& Picture() {
    static vcl::TBitmap* bitmap = [] {
        auto* b = new vcl::TBitmap;
        b->SetWidth(kWidth);
        b->SetHeight(kHeight);
        vcl::TCanvas* canvas = b->Canvas();
        unsigned seed = 12345;
        // The fixed seed repeats the sequence in every run. The shift drops the low bits, whose
        // periods are short in such a generator; n must be positive.
        const auto next = [&seed](int n) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
        };
        constexpr vcl::TColor kColours[] = {vcl::clRed, vcl::clGreen, vcl::clBlue, vcl::clBlack, vcl::clPurple};
        for (int i = 0; i < 3000; ++i) {
            canvas->Pen()->SetColor(kColours[i % 5]);
            canvas->Pen()->SetWidth(i % 7 == 0 ? 5 : 1);
            const int x = next(kWidth), y = next(kHeight);
            canvas->MoveTo(x, y);
            // Each offset is -100 to 100, so a line may leave the bitmap: x = 1900 can end at
            // 2000.
            canvas->LineTo(x + next(201) - 100, y + next(201) - 100);
        }
        return b;
    }();
    return *bitmap;
}

std::string FileName() {
    return (std::filesystem::temp_directory_path() / ("bench-picture-" + std::to_string(getpid()) + ".png")).string();
}

void BM_SavePng(benchmark::State& state) {
    vcl::TBitmap& picture = Picture();
    const std::string name = FileName();
    for (auto _ : state) picture.SaveToFile(name);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(name));
    std::filesystem::remove(name);
}

void BM_SavePngFloor(benchmark::State& state) {
    const raster::Surface& s = Picture().Surface();
    // The image borrows the surface's pixels without copying, with rows of 1920 * 4 = 7680 bytes,
    // so the picture must outlive it.
    const QImage image(reinterpret_cast<const uchar*>(s.data()), s.width(), s.height(),
                       static_cast<qsizetype>(s.width()) * 4, QImage::Format_RGBX8888);
    qsizetype size = 0;
    for (auto _ : state) {
        // A new array each time makes every iteration pay for its growth.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        if (!writer.write(image)) state.SkipWithError("Qt could not encode the picture");
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}

// Both use one unit because the ratio divides times already scaled to it.
BENCHMARK(BM_SavePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePngFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The 0 keeps a platform already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    vcl::Application->Initialize();
    static char repetitions[] = "--benchmark_repetitions=5";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    std::vector<char*> args{argv[0], repetitions, interleaving, aggregates};
    // The caller's flags come last, so they override these defaults.
    args.insert(args.end(), argv + 1, argv + argc);
    // Counted before the terminating null: one caller flag gives 5.
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    return bench_support::RunWithRatios(count, args.data());
}
