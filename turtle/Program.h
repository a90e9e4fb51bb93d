#pragma once
// A whole turtle program in a few lines: a window filled by one white
// TTurtle, the drawing run once the window shows, and the message loop.
//
//   #include "turtle/Program.h"
//   int main() {
//       return RunTurtle([](TTurtle& t) { t.Forward(100); });
//   }
#include <functional>
#include <string>

#include "turtle/Turtle.h"

// Opens a window of an 800 x 600 client area captioned "Turtle", filled by
// a TTurtle with a white picture; calls `draw` with it once the window has
// painted for the first time (so nothing it draws is erased), runs the
// message loop and returns 0 when the window closes. An exception that
// leaves `draw` is shown in an error box, as any handler's is, and the
// window stays.
int RunTurtle(std::function<void(TTurtle&)> draw);
// The same with a client area of `clientWidth` x `clientHeight` pixels
// and its own caption.
int RunTurtle(std::function<void(TTurtle&)> draw, int clientWidth, int clientHeight, const std::string& caption);
