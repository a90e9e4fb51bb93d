// The main window's handlers and figure routines.
#include "demo/MainForm.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "vcl/SysUtils.h"
#include "vcl/streaming/Streaming.h"

// Builds the window from its stored definition and turns button clicks into turtle drawing. The
// constructor registers the class before reading, so that the reader can match names to fields and
// handlers; the handlers then use the component pointers unchecked. A click on Button1 positions
// the turtle with the pen up and hands over to Koch0, which reads the edits afresh on each call.
TForm1* Form1 = nullptr;

namespace {

// The reader fills the fields and binds the events by these names.
void RegisterForm1() {
    RegisterTurtleClasses();
    vcl::streaming::RegisterClass<TForm1>("TForm1", "TForm")
        .Field("Turtle1", &TForm1::Turtle1)
        .Field("Panel1", &TForm1::Panel1)
        .Field("Button1", &TForm1::Button1)
        .Field("Button2", &TForm1::Button2)
        .Field("Edit1", &TForm1::Edit1)
        .Field("Edit2", &TForm1::Edit2)
        .Field("Label1", &TForm1::Label1)
        .Method("Button1Click", &TForm1::Button1Click)
        .Method("Button2Click", &TForm1::Button2Click)
        .Method("Koch0", &TForm1::Koch0)
        .Method("Pythagoras", &TForm1::Pythagoras);
}

// v + 0.5 truncated towards zero, carried at extended precision as the
// platform's arithmetic does, and passed on as a double.
double Whole(long double v) {
    // Negative values are not rounded to the nearest: 43.5 gives 44, but -2.7 gives -2.
    return static_cast<double>(std::trunc(v + 0.5L));
}

// The angle field's integer negated and doubled as 32-bit arithmetic does:
// -(-2147483648) stays -2147483648 and 2 * 2147483647 gives -2.
std::int32_t Negated(std::int32_t value) {
    // Unsigned arithmetic wraps, where negating the lowest signed value would be undefined.
    return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value));
}
std::int32_t Doubled(std::int32_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) * 2u);
}

}  // namespace

TForm1::TForm1(vcl::TComponent* owner) : vcl::TForm(owner) {
    // The static initialiser runs at the first construction only, so further forms do not register
    // again.
    static const bool registered = (RegisterForm1(), true);
    (void)registered;
    vcl::streaming::ReadComponent(this, kMainFormDefinition);
}

void TForm1::Button1Click(vcl::TObject* /*Sender*/) {
    Turtle1->Pen()->SetColor(vcl::clRed);
    Turtle1->PenUp();
    // From a heading of up, the two backward moves end 200 below and 200 left, facing right. They
    // are relative, so another click starts where the last figure ended.
    Turtle1->Forward(-200);
    Turtle1->TurnRight(90);
    Turtle1->Forward(-200);
    Turtle1->PenDown();
    Koch0(100);
}

void TForm1::Button2Click(vcl::TObject* /*Sender*/) {
    Close();
}

void TForm1::Koch0(double length) {
    const std::int32_t min = vcl::StrToInt(Edit1->Text());
    if (static_cast<double>(min) >= length) {
        Turtle1->Forward(Whole(length));
        return;
    }
    // Each segment has the full length: 100 at 60 degrees spans 300, and the turns -60, 120 and
    // -60 restore the heading.
    const double d = Whole(length);
    Turtle1->Forward(d);
    Turtle1->TurnRight(static_cast<double>(Negated(vcl::StrToInt(Edit2->Text()))));
    Turtle1->Forward(d);
    Turtle1->TurnRight(static_cast<double>(Doubled(vcl::StrToInt(Edit2->Text()))));
    Turtle1->Forward(d);
    Turtle1->TurnRight(static_cast<double>(Negated(vcl::StrToInt(Edit2->Text()))));
    Turtle1->Forward(d);
}

void TForm1::Pythagoras(double size) {
    if (size < 1) return;
    constexpr long double w = 30;
    constexpr long double radians = std::numbers::pi_v<long double> * w / 180;
    // Size 50 gives sides of 50, 43 and 25.
    const auto L = [size] { return Whole(size); };
    const auto a = [&L] { return Whole(L() * std::cos(radians)); };
    const auto b = [&L] { return Whole(L() * std::sin(radians)); };

    // The turns add up to 360 degrees, so the turtle ends with its old heading, near its start but
    // for the rounded sides. The triangle's own sides are not drawn.
    Turtle1->Forward(L());
    Turtle1->TurnRight(-w);
    Turtle1->Forward(a());
    Turtle1->TurnRight(90);
    Turtle1->Forward(a());
    Turtle1->TurnRight(90);
    Turtle1->Forward(a());
    Turtle1->TurnRight(-90);
    Turtle1->Forward(b());
    Turtle1->TurnRight(90);
    Turtle1->Forward(b());
    Turtle1->TurnRight(90);
    Turtle1->Forward(b());
    Turtle1->TurnRight(w - 90);
    Turtle1->Forward(L());
    Turtle1->TurnRight(90);
    Turtle1->Forward(L());
    Turtle1->TurnRight(90);
}
