// Direct drawing on a shown window: 100,000 short lines through a control
// canvas, beside the floor of the same lines through a bitmap's canvas.
// Presenting what was drawn should add little, and no line may cause a
// paint. Run alone, the binary ends with the ratio of the two medians of
// nine interleaved repetitions, which a busy machine disturbs least; flags
// given on the command line take precedence.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/Ratio.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"

namespace {

constexpr int kLines = 100000;
constexpr int kClientWidth = 545;
constexpr int kClientHeight = 441;

// Short lines in every direction, spread over the client area.
struct Line {
    int x0, y0, x1, y1;
};

const std::vector<Line>& Lines() {
    static const std::vector<Line> lines = [] {
        std::vector<Line> v;
        v.reserve(kLines);
        unsigned seed = 12345;
        const auto next = [&seed](int n) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
        };
        for (int i = 0; i < kLines; ++i) {
            const int x = next(kClientWidth), y = next(kClientHeight);
            v.push_back({x, y, x + next(21) - 10, y + next(21) - 10});
        }
        return v;
    }();
    return lines;
}

void DrawLines(vcl::TCanvas& canvas) {
    for (const Line& l : Lines()) {
        canvas.MoveTo(l.x0, l.y0);
        canvas.LineTo(l.x1, l.y1);
    }
}

class CountingControl : public vcl::TScrollingWinControl {
public:
    using vcl::TScrollingWinControl::TScrollingWinControl;
    int paints = 0;
    void WMPaint(vcl::TWMPaint& message) override {
        ++paints;
        vcl::TScrollingWinControl::WMPaint(message);
    }
};

// A shown form with a 561 x 457 control whose bars leave 545 x 441.
class Scene {
public:
    Scene() : form_(std::make_unique<vcl::TForm>(nullptr)) {
        form_->SetBounds(0, 0, 600 + vcl::TForm::kFrameWidth, 480 + vcl::TForm::kFrameHeight);
        control = new CountingControl(form_.get());
        control->SetParent(form_.get());
        control->SetBounds(0, 0, 561, 457);
        control->HorzScrollBar()->SetRange(1090);
        control->VertScrollBar()->SetRange(882);
        form_->Show();
        for (int i = 0; i < 50 && control->paints == 0; ++i) vcl::Application->ProcessMessages();
        canvas.SetControl(control);
    }
    bool Ready() const {
        return control->paints > 0 && control->ClientWidth() == kClientWidth && control->ClientHeight() == kClientHeight;
    }

    CountingControl* control = nullptr;
    vcl::TControlCanvas canvas;

private:
    std::unique_ptr<vcl::TForm> form_;
};

Scene& Shown() {
    static Scene scene;
    return scene;
}

void BM_ControlCanvasLines(benchmark::State& state) {
    Scene& scene = Shown();
    if (!scene.Ready()) {
        state.SkipWithError("the control is not shown at 545 x 441");
        return;
    }
    vcl::Application->ProcessMessages();
    const int paints = scene.control->paints;
    for (auto _ : state) {
        DrawLines(scene.canvas);
        benchmark::ClobberMemory();
    }
    vcl::Application->ProcessMessages();
    if (scene.control->paints != paints) state.SkipWithError("drawing caused a paint");
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_ControlCanvasLinesFloor(benchmark::State& state) {
    vcl::TBitmap bitmap;
    bitmap.SetWidth(kClientWidth);
    bitmap.SetHeight(kClientHeight);
    for (auto _ : state) {
        DrawLines(*bitmap.Canvas());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

BENCHMARK(BM_ControlCanvasLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ControlCanvasLinesFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    vcl::Application->Initialize();
    static char repetitions[] = "--benchmark_repetitions=9";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    std::vector<char*> args{argv[0], repetitions, interleaving, aggregates};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    return bench_support::RunWithRatios(count, args.data());
}
