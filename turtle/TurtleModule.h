#pragma once
// The turtle module's own state: one set of values for the whole program,
// shared by every TTurtle. Programs read it to inspect where the latest move
// ended or how the view is offset; the component alone changes it.
#include <array>

#include "turtle/Extended.h"
#include "vcl/Classes.h"

namespace turtle_module {

struct TPrevPoint {
    double x;
    double y;
};

// Bitmap coordinates of the world origin, set by each constructor.
extern int OriginX;
extern int OriginY;
// Rounded bitmap coordinates of the end point of the latest move, of
// whichever turtle made it.
extern int CurX;
extern int CurY;
// Bitmap coordinates of the client area's top-left corner, set at each paint.
extern int OffX;
extern int OffY;
extern vcl::TRect CanvasRect;
// Which turtles exist.
extern std::array<bool, 256> Active;
// Each turtle's position, in bitmap coordinates, before its latest move.
extern std::array<TPrevPoint, 256> Prev;
// True from start-up until the first paint of any TTurtle.
extern bool FirstPaint;

// A value becoming a pixel coordinate: the nearest integer, halves to the
// even neighbour, saturated at the 32-bit limits. NaN gives 0, the one
// coordinate that is neither limit (the component never stores a NaN
// position, so only a direct caller meets this).
int Round(Extended value);

// A heading in degrees as an angle in radians, rounded to a double.
double Radians(double heading);

// a - b for pixel coordinates, saturated at the 32-bit limits.
int Sub(int a, int b);

}  // namespace turtle_module
