// Direct drawing on a shown window: 100,000 short lines through a control
// canvas, beside the floor of the same lines through a bitmap's canvas.
// Presenting what was drawn should add little, and no line may cause a
// paint; with the surface gate armed (as while the presenting thread holds
// a window) the same lines open a write stretch each, and a reader comes
// every millisecond.
//
// The Gate benchmarks weigh ways of keeping such a reader apart from the
// writes, each line in a stretch of its own on a bitmap, against the same
// lines without one: the gate's sequentially consistent flags; plain
// stores and a compiler barrier on the writer's side with the reader
// ordering both through the system's process-wide barrier (membarrier);
// and a mutex.
//
// Run alone, the binary ends with each benchmark's ratio to its floor, of
// the medians of nine interleaved repetitions, which a busy machine
// disturbs least; flags given on the command line take precedence.
#include <benchmark/benchmark.h>

#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/Ratio.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/SurfaceGate.h"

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

// A reader on a thread of its own, coming every millisecond as the
// presenting thread comes at most once a frame, for the benchmark's life.
template <class TryRead, class EndRead>
class Reader {
public:
    Reader(TryRead try_read, EndRead end_read)
        : thread_([this, try_read, end_read] {
              while (!done_.load(std::memory_order_relaxed)) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
                  if (try_read()) end_read();
              }
          }) {}
    ~Reader() {
        done_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

void BM_ControlCanvasLinesArmed(benchmark::State& state) {
    Scene& scene = Shown();
    if (!scene.Ready()) {
        state.SkipWithError("the control is not shown at 545 x 441");
        return;
    }
    vcl::surface_gate::Arm();
    {
        const Reader reader([] { return vcl::surface_gate::TryBeginRead(); }, [] { vcl::surface_gate::EndRead(); });
        for (auto _ : state) {
            DrawLines(scene.canvas);
            benchmark::ClobberMemory();
        }
    }
    vcl::surface_gate::Disarm();
    state.SetItemsProcessed(state.iterations() * kLines);
}

// Each line through a bitmap's canvas inside a stretch that `Stretch`
// opens and closes, while a reader comes.
template <class Stretch, class TryRead, class EndRead>
void GatedLines(benchmark::State& state, TryRead try_read, EndRead end_read) {
    vcl::TBitmap bitmap;
    bitmap.SetWidth(kClientWidth);
    bitmap.SetHeight(kClientHeight);
    vcl::TCanvas& canvas = *bitmap.Canvas();
    const Reader reader(try_read, end_read);
    for (auto _ : state) {
        for (const Line& l : Lines()) {
            const Stretch writing;
            canvas.MoveTo(l.x0, l.y0);
            canvas.LineTo(l.x1, l.y1);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// The gate itself, armed.
struct SeqCstStretch {
    SeqCstStretch() { vcl::surface_gate::BeginWrite(); }
    ~SeqCstStretch() { vcl::surface_gate::EndWrite(); }
};

void BM_GateSeqCst(benchmark::State& state) {
    vcl::surface_gate::Arm();
    GatedLines<SeqCstStretch>(
        state, [] { return vcl::surface_gate::TryBeginRead(); }, [] { vcl::surface_gate::EndRead(); });
    vcl::surface_gate::Disarm();
}

// The writer's side costs a compiler barrier only; the reader makes every
// thread of the process pass a full barrier before it looks.
namespace membarrier_gate {

std::atomic<int> writing{0};
std::atomic<bool> reading{false};

long Membarrier(int command) {
    return syscall(__NR_membarrier, command, 0, 0);
}

bool Available() {
    static const bool available = [] {
        const long commands = Membarrier(MEMBARRIER_CMD_QUERY);
        return commands > 0 && (commands & MEMBARRIER_CMD_PRIVATE_EXPEDITED) &&
               Membarrier(MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED) == 0;
    }();
    return available;
}

struct Stretch {
    Stretch() {
        writing.store(writing.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        std::atomic_signal_fence(std::memory_order_seq_cst);
        while (reading.load(std::memory_order_acquire)) [[unlikely]] {
            writing.store(0, std::memory_order_release);
            while (reading.load(std::memory_order_acquire)) std::this_thread::yield();
            writing.store(1, std::memory_order_relaxed);
            std::atomic_signal_fence(std::memory_order_seq_cst);
        }
    }
    ~Stretch() { writing.store(writing.load(std::memory_order_relaxed) - 1, std::memory_order_release); }
};

bool TryRead() {
    reading.store(true, std::memory_order_relaxed);
    if (Membarrier(MEMBARRIER_CMD_PRIVATE_EXPEDITED) != 0 || writing.load(std::memory_order_acquire) != 0) {
        reading.store(false, std::memory_order_release);
        return false;
    }
    return true;
}

void EndRead() {
    reading.store(false, std::memory_order_release);
}

}  // namespace membarrier_gate

void BM_GateMembarrier(benchmark::State& state) {
    if (!membarrier_gate::Available()) {
        state.SkipWithError("the system offers no process-wide barrier");
        return;
    }
    GatedLines<membarrier_gate::Stretch>(state, membarrier_gate::TryRead, membarrier_gate::EndRead);
}

std::mutex gate_mutex;

struct MutexStretch {
    MutexStretch() { gate_mutex.lock(); }
    ~MutexStretch() { gate_mutex.unlock(); }
};

void BM_GateMutex(benchmark::State& state) {
    GatedLines<MutexStretch>(
        state, [] { return gate_mutex.try_lock(); }, [] { gate_mutex.unlock(); });
}

// The same lines without a stretch, for each.
struct NoStretch {
    NoStretch() {}
};

void GateFloor(benchmark::State& state) {
    GatedLines<NoStretch>(
        state, [] { return false; }, [] {});
}

BENCHMARK(BM_ControlCanvasLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ControlCanvasLinesFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ControlCanvasLinesArmed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GateSeqCst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GateMembarrier)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GateMutex)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Registered before any other thread exists, where it is cheap.
    membarrier_gate::Available();
    vcl::Application->Initialize();
    benchmark::RegisterBenchmark("BM_ControlCanvasLinesArmedFloor", BM_ControlCanvasLinesFloor)
        ->Unit(benchmark::kMillisecond);
    for (const char* name : {"BM_GateSeqCstFloor", "BM_GateMembarrierFloor", "BM_GateMutexFloor"})
        benchmark::RegisterBenchmark(name, GateFloor)->Unit(benchmark::kMillisecond);
    static char repetitions[] = "--benchmark_repetitions=9";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    std::vector<char*> args{argv[0], repetitions, interleaving, aggregates};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    return bench_support::RunWithRatios(count, args.data());
}
