// TTurtle in form definitions: the class and its published properties, in
// declaration order, after those of the scrolling control it derives from.
#include "turtle/Turtle.h"
#include "vcl/streaming/Idents.h"
#include "vcl/streaming/Streaming.h"

namespace {

void Register() {
    using vcl::TControl;
    vcl::streaming::RegisterPlatformClasses();
    vcl::streaming::RegisterClass<TTurtle>("TTurtle", "TScrollingWinControl")
        .Enum("align", &TControl::Align, &TControl::SetAlign, vcl::streaming::AlignIdents, vcl::alNone)
        .Boolean("BeamEnabled", &TTurtle::BeamEnabled, &TTurtle::SetBeamEnabled, false)
        .Color("BGColor", &TTurtle::BGColor, &TTurtle::SetBGColor)
        .Object("Pen", &TTurtle::Pen)
        .Object("Brush", &TTurtle::Brush)
        // Reading the canvas invalidates the window, and it holds nothing a
        // definition could restore: never written.
        .Object("Canvas", &TTurtle::Canvas)
        .NotStored()
        .Color("Color", &TTurtle::Color, nullptr)
        .NotStored()
        .Object("Font", &TTurtle::Font)
        .Integer("TurtleHeight", &TTurtle::TurtleHeight, &TTurtle::SetTurtleHeight, 12)
        .Integer("Num", &TTurtle::Num, &TTurtle::SetNum, 0)
        .Integer("PosX", &TTurtle::PosX, nullptr)
        .NotStored()
        .Integer("PosY", &TTurtle::PosY, nullptr)
        .NotStored()
        .Boolean("WriteRel", &TTurtle::WriteRel, &TTurtle::SetWriteRel, false)
        .Integer("CanvasWidth", &TTurtle::CanvasWidth, nullptr)
        .NotStored()
        .Integer("CanvasHeight", &TTurtle::CanvasHeight, nullptr)
        .NotStored()
        .Event("OnMouseDown", &TControl::OnMouseDown)
        .Event("OnMouseUp", &TControl::OnMouseUp)
        .Event("OnMouseMove", &TControl::OnMouseMove);
}

}  // namespace

void RegisterTurtleClasses() {
    static const bool registered = (Register(), true);
    (void)registered;
}
