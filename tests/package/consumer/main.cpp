// Places a turtle on a form in code, draws a square's first side and a
// turn, and checks the picture: the installed headers and libraries must
// be enough for a program of another project.
#include <cstdio>

#include "turtle/Turtle.h"
#include "vcl/Forms.h"

namespace {

class TDrawing : public vcl::TForm {
public:
    explicit TDrawing(vcl::TComponent* owner) : vcl::TForm(owner) {
        SetBounds(0, 0, 400, 300);
        Turtle = new TTurtle(this);
        Turtle->SetParent(this);
        Turtle->SetAlign(vcl::alClient);
        Turtle->SetBGColor(vcl::clWhite);
        Turtle->Pen()->SetColor(vcl::clRed);
    }
    TTurtle* Turtle;
};

int Check(bool ok, const char* what) {
    if (!ok) std::fprintf(stderr, "consumer: %s\n", what);
    return ok ? 0 : 1;
}

}  // namespace

int main() {
    TDrawing* form = nullptr;
    vcl::Application->Initialize();
    vcl::Application->CreateForm(form);
    form->Show();
    vcl::Application->ProcessMessages();

    TTurtle* t = form->Turtle;
    t->Forward(40);
    t->TurnRight(90);
    t->Forward(30);
    int failures = 0;
    failures += Check(t->PosX() == 30 && t->PosY() == 40, "the turtle is not at world (30, 40)");
    const int cx = t->CanvasWidth() / 2, cy = t->CanvasHeight() / 2;
    vcl::TCanvas* picture = t->Canvas();
    failures += Check(picture->Pixels(cx, cy - 20) == vcl::clRed, "the first side is not red in the picture");
    failures += Check(picture->Pixels(cx + 15, cy - 40) == vcl::clRed, "the second side is not red in the picture");
    failures += Check(picture->Pixels(cx + 15, cy - 20) == vcl::clWhite, "the picture is not white beside the lines");
    return failures == 0 ? 0 : 1;
}
