#pragma once
// The program's one window: the drawing area on the left, and on the right
// a panel with "Los", "Exit", the threshold edit and the "Winkel" edit.
#include <string_view>

#include "turtle/Turtle.h"
#include "vcl/Classes.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class TForm1 : public vcl::TForm {
public:
    // The window's components, set by the reader from the stored definition.
    TTurtle* Turtle1 = nullptr;
    vcl::TPanel* Panel1 = nullptr;
    vcl::TButton* Button1 = nullptr;
    vcl::TButton* Button2 = nullptr;
    vcl::TEdit* Edit1 = nullptr;
    vcl::TEdit* Edit2 = nullptr;
    vcl::TLabel* Label1 = nullptr;

    // Reads the stored definition, which creates the components above.
    explicit TForm1(vcl::TComponent* owner);

    // "Los": moves the turtle to the start point and draws one figure.
    void Button1Click(vcl::TObject* Sender);
    // "Exit": closes the window, which ends the program.
    void Button2Click(vcl::TObject* Sender);
    // One straight segment when the threshold in Edit1 is at least
    // `length`, otherwise the four-segment Koch generator with the angle
    // from Edit2.
    void Koch0(double length);
    // The outline of a square with the squares on the legs of a 30/60
    // degree right triangle standing on its top side.
    void Pythagoras(double size);
};

extern TForm1* Form1;

// The stored definition, built into the program.
extern const std::string_view kMainFormDefinition;
