#pragma once
// A spiral drawn by a timer: every 20 ms the red turtle goes one step
// further than before and turns right by 89 degrees, from 1 up to 300.
// "Stop" holds the timer and becomes "Go", which lets it run again.
#include "turtle/Turtle.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class TSpiral : public vcl::TForm {
public:
    static constexpr int kLast = 300;

    explicit TSpiral(vcl::TComponent* owner) : vcl::TForm(owner) {
        SetCaption("Spiral");
        SetBounds(100, 100, 696, 506);  // a client area of 689 x 463
        Turtle = new TTurtle(this);
        Turtle->SetParent(this);
        Turtle->SetBounds(0, 0, 561, 457);
        Turtle->SetBGColor(vcl::clWhite);
        Turtle->Pen()->SetColor(vcl::clRed);
        Panel = new vcl::TPanel(this);
        Panel->SetParent(this);
        Panel->SetWidth(128);
        Panel->SetAlign(vcl::alRight);
        Button = new vcl::TButton(this);
        Button->SetParent(Panel);
        Button->SetBounds(24, 96, 89, 41);
        Button->SetCaption("Stop");
        Button->OnClick = {this, &TSpiral::ButtonClick};
        Timer = new vcl::TTimer(this);
        Timer->SetInterval(20);
        Timer->OnTimer = {this, &TSpiral::TimerTick};
    }

    void TimerTick(vcl::TObject*) {
        // The picture's first paint clears it: it runs now, before the
        // first line, however late the window comes into view.
        if (N == 1) Turtle->Update();
        Turtle->Forward(N);
        Turtle->TurnRight(89);
        if (++N > kLast) {
            Timer->SetEnabled(false);
            Button->SetEnabled(false);  // nothing left to stop or go on with
        }
    }

    void ButtonClick(vcl::TObject*) {
        Timer->SetEnabled(!Timer->Enabled());
        Button->SetCaption(Timer->Enabled() ? "Stop" : "Go");
    }

    TTurtle* Turtle;
    vcl::TPanel* Panel;
    vcl::TButton* Button;
    vcl::TTimer* Timer;
    int N = 1;  // the next step's length
};
