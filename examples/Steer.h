#pragma once
// A turtle steered with the keyboard: Up and Down go 10 forward and back,
// Left and Right turn by 15 degrees, Space lifts or lowers the pen; the
// wheel scrolls the view (with Shift sideways).
#include "turtle/Turtle.h"
#include "vcl/Forms.h"

class TSteer : public vcl::TForm {
public:
    explicit TSteer(vcl::TComponent* owner) : vcl::TForm(owner) {
        SetCaption("Steer");
        SetBounds(100, 100, 696, 506);
        Turtle = new TTurtle(this);
        Turtle->SetParent(this);
        Turtle->SetAlign(vcl::alClient);
        Turtle->SetBGColor(vcl::clWhite);
        // The form sees the keys first, whether the picture has the focus
        // (a click gives it) or the window itself.
        SetKeyPreview(true);
        OnKeyDown = {this, &TSteer::FormKeyDown};
    }

    void FormKeyDown(vcl::TObject*, vcl::WORD& key, vcl::TShiftState) {
        switch (key) {
        case vcl::VK_UP: Turtle->Forward(10); break;
        case vcl::VK_DOWN: Turtle->Forward(-10); break;
        case vcl::VK_LEFT: Turtle->TurnLeft(15); break;
        case vcl::VK_RIGHT: Turtle->TurnRight(15); break;
        case vcl::VK_SPACE:
            if (Turtle->PenIsDown())
                Turtle->PenUp();
            else
                Turtle->PenDown();
            break;
        default: return;
        }
        key = 0;
    }

    TTurtle* Turtle;
};
