/*
 * Draws a filled star: 36 turns of 170 degrees make 17 whole circles, closing the outline.
 */
#include "turtle/Program.h"

int main() {
    return RunTurtle([](TTurtle& t) {
        t.Pen()->SetColor(vcl::clRed);
        t.Brush()->SetColor(vcl::clYellow);
        t.BeginFill();
        for (int i = 0; i < 36; ++i) { t.Forward(200); t.TurnLeft(170); }
        t.EndFill();
    });
}
