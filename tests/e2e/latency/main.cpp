// A window whose "Go" button draws on a drawing area and then holds the
// event loop for 1.5 s without drawing, as a long computation does. The
// last line it draws, blue, comes within a frame of an earlier showing, so
// only the background presenting can show it before the handler returns.
// LATENCY_SCENARIO picks what comes before the blue line:
//   pair   a red line, 2 ms before it;
//   burst  3000 short red lines, then 60 ms without drawing (so the blue
//          line comes after the background presenting has shown the red);
//   move   as pair, and the button moves after the blue line.
// Prints "drawn" and the wall-clock time in nanoseconds when the blue line
// is drawn; the window then closes, and the program ends with status 0.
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
        Canvas.Pen()->SetColor(vcl::clRed);
        if (scenario == "burst") {
            for (int i = 0; i < 3000; ++i) {
                Canvas.MoveTo(10 + i % 280, 30);
                Canvas.LineTo(10 + i % 280, 70);
            }
            BusyFor(std::chrono::milliseconds(60));
        } else {
            Canvas.MoveTo(10, 50);
            Canvas.LineTo(290, 50);
            BusyFor(std::chrono::milliseconds(2));
        }
        Canvas.Pen()->SetColor(vcl::clBlue);
        Canvas.MoveTo(10, 100);
        Canvas.LineTo(290, 100);
        if (scenario == "move") Go->SetBounds(312, 20, 80, 30);
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::printf("drawn %lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fflush(stdout);
        BusyFor(std::chrono::milliseconds(1500));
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
