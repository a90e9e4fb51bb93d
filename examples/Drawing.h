#pragma once
// A window with a turtle picture: every click draws a square whose
// lower-left corner is the clicked point.
#include "turtle/Turtle.h"
#include "vcl/Forms.h"

class TDrawing : public vcl::TForm {
public:
    explicit TDrawing(vcl::TComponent* owner) : vcl::TForm(owner) {
        SetCaption("Squares");
        SetBounds(100, 100, 696, 506);
        Turtle = new TTurtle(this);
        Turtle->SetParent(this);
        Turtle->SetBounds(0, 0, 561, 457);
        Turtle->SetBGColor(vcl::clWhite);     // clears the picture
        Turtle->Pen()->SetColor(vcl::clRed);  // the current turtle draws red
        Turtle->OnMouseDown = {this, &TDrawing::Clicked};
    }

    void Clicked(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int x, int y) {
        // x and y are world coordinates: (0, 0) is the picture's centre.
        Turtle->PenUp();
        Turtle->SetPos(x, y);
        Turtle->PenDown();
        for (int i = 0; i < 4; ++i) {
            Turtle->Forward(50);
            Turtle->TurnRight(90);
        }
    }

    TTurtle* Turtle;
};
