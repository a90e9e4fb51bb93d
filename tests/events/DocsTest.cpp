// The examples of docs/events.md, compiled and run as they stand there.
#include <gtest/gtest.h>

#include "tests/turtle/Support.h"
#include "tests/window/Support.h"
#include "turtle/Turtle.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"

namespace events_docs {
namespace {

using namespace vcl;

class TMyForm : public TForm {
public:
    explicit TMyForm(TComponent* owner) : TForm(owner) {
        SetCaption("Docs form");
        Turtle = new TTurtle(this);
        Turtle->SetParent(this);
        Turtle->SetAlign(alClient);
        // docs: timer
        Timer = new TTimer(this);
        Timer->SetInterval(20);                     // milliseconds
        Timer->OnTimer = {this, &TMyForm::Tick};
        // docs: end
        SetKeyPreview(true);
        OnKeyDown = {this, &TMyForm::FormKeyDown};
        OnCloseQuery = {this, &TMyForm::FormCloseQuery};
        Turtle->OnMouseWheel = {this, &TMyForm::TurtleWheel};
    }

    // docs: tick
    void Tick(TObject*) {
        Turtle->Forward(5);
        Turtle->TurnRight(10);
    }
    // docs: keys
    void FormKeyDown(TObject*, WORD& key, TShiftState shift) {
        if (key == VK_UP) Turtle->Forward(shift.Contains(ssShift) ? 50 : 10);
        else if (key == VK_ESCAPE) Close();
        else return;
        key = 0;  // swallowed: the focused control never sees it
    }
    // docs: close
    void FormCloseQuery(TObject*, bool& can_close) {
        can_close = !Busy;  // a refusal keeps the window open
    }
    // docs: wheel
    void TurtleWheel(TObject*, TShiftState, int wheel_delta, TPoint, bool& handled) {
        Turtle->TurnLeft(wheel_delta / 8.0);  // 15 degrees a notch
        handled = true;                       // the view does not scroll
    }
    // docs: end

    TTurtle* Turtle;
    TTimer* Timer;
    bool Busy = false;
};

TEST(EventsDocs, TheExamplesRun) {
    turtle_test::ResetModuleState();
    TMyForm* form = nullptr;
    // docs: start-up
    Application->CreateForm(form);
    form->Show();
    form->Update();               // the first paint, which clears the picture, runs now
    form->Turtle->Forward(100);   // so this line stays
    // docs: end
    const double heading = form->Turtle->Heading();
    ASSERT_TRUE(test_support::PumpUntil([&] { return form->Turtle->Heading() != heading; })) << "no tick";
    form->Timer->SetEnabled(false);

    form->Busy = true;
    WORD key = VK_ESCAPE;
    form->FormKeyDown(form, key, {});
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(form->Visible()) << "Busy refuses the close";
    form->Busy = false;
    bool handled = false;
    const double before = form->Turtle->Heading();
    form->TurtleWheel(form->Turtle, {}, 120, {}, handled);
    EXPECT_TRUE(handled);
    EXPECT_NE(form->Turtle->Heading(), before);
    delete form;
}

}  // namespace
}  // namespace events_docs
