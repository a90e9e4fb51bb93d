// A window whose "Go" button draws on a drawing area and then holds the
// event loop for 1.5 s without drawing, as a long computation does. The
// last line it draws, blue, comes within a frame of an earlier showing, so
// only the background presenting can show it before the handler returns.
// LATENCY_SCENARIO picks what comes before the blue line:
//   pair   a red line, 2 ms before it;
//   burst  a red line, 3000 short red lines, then 60 ms without drawing
//          (so the blue line comes after the background presenting has
//          shown the red);
//   move   as pair, and the button moves after the blue line;
//   stall  no blue line: it prints "drawing", draws lines for two seconds
//          and prints "slowest" and the longest any drawing call took, in
//          microseconds.
// Prints "drawn" and the wall-clock time in nanoseconds when the blue line
// is drawn, and "first" and how long the slowest of the handler's first two
// drawing calls took, in microseconds: the first drawing after the first
// paint, which starts the presenting; the window then closes, and the
// program ends with status 0.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace {

using Clock = std::chrono::steady_clock;

void BusyFor(std::chrono::milliseconds span) {
    const auto end = Clock::now() + span;
    while (Clock::now() < end) {
    }
}

class TLatencyForm : public vcl::TForm {
public:
    explicit TLatencyForm(vcl::TComponent* owner) : vcl::TForm(owner) {
        SetCaption("Latency");
        SetBounds(40, 40, 400 + kFrameWidth, 300 + kFrameHeight);
        Area = new vcl::TScrollingWinControl(this);
        Area->SetParent(this);
        Area->SetBounds(0, 0, 300, 200);
        Area->SetColor(vcl::clWhite);
        Go = new vcl::TButton(this);
        Go->SetParent(this);
        Go->SetBounds(310, 20, 80, 30);
        Go->SetCaption("Go");
        Go->OnClick = {this, &TLatencyForm::GoClick};
        Canvas.SetControl(Area);
    }

    void GoClick(vcl::TObject*) {
        const char* chosen = std::getenv("LATENCY_SCENARIO");
        const std::string scenario = chosen ? chosen : "pair";
        if (scenario == "stall") return Stall();
        Canvas.Pen()->SetColor(vcl::clRed);
        const auto first = Clock::now();
        Canvas.MoveTo(10, 50);
        Canvas.LineTo(290, 50);
        auto slowest = Clock::now() - first;
        if (scenario == "burst") {
            for (int i = 0; i < 3000; ++i) {
                Canvas.MoveTo(10 + i % 280, 30);
                Canvas.LineTo(10 + i % 280, 70);
            }
            BusyFor(std::chrono::milliseconds(60));
        } else {
            BusyFor(std::chrono::milliseconds(2));
        }
        Canvas.Pen()->SetColor(vcl::clBlue);
        const auto second = Clock::now();
        Canvas.MoveTo(10, 100);
        Canvas.LineTo(290, 100);
        slowest = std::max(slowest, Clock::now() - second);
        if (scenario == "move") Go->SetBounds(312, 20, 80, 30);
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::printf("drawn %lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::printf("first %lld\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(slowest).count()));
        std::fflush(stdout);
        BusyFor(std::chrono::milliseconds(1500));
        Close();
    }

    // Draws for two seconds, in pairs of lines 2 ms apart with 12 ms
    // between pairs, so the presenting thread presents the second of each
    // pair and the first of the next pair finds it still presenting
    // whenever the X server is slow.
    void Stall() {
        std::printf("drawing\n");
        std::fflush(stdout);
        Clock::duration slowest{};
        const auto end = Clock::now() + std::chrono::seconds(2);
        for (int i = 0; Clock::now() < end; ++i) {
            for (int k = 0; k < 2; ++k) {
                const auto before = Clock::now();
                Canvas.Pen()->SetColor(k == 0 ? vcl::clRed : vcl::clBlue);
                Canvas.MoveTo(10 + i % 280, 10);
                Canvas.LineTo(10 + i % 280, 190);
                slowest = std::max(slowest, Clock::now() - before);
                BusyFor(std::chrono::milliseconds(k == 0 ? 2 : 12));
            }
        }
        std::printf("slowest %lld\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(slowest).count()));
        std::fflush(stdout);
        Close();
    }

    vcl::TScrollingWinControl* Area;
    vcl::TButton* Go;
    vcl::TControlCanvas Canvas;
};

}  // namespace

int main() {
    TLatencyForm* form = nullptr;
    vcl::Application->Initialize();
    vcl::Application->CreateForm(form);
    vcl::Application->Run();
    return 0;
}
