#pragma once
// What a TTurtle keeps between commands to draw them quickly, private to
// the component's own sources: the cursor it drew last, the last few
// headings' sines and cursor pixels, and pixels given up while a drawing
// may still point at them. One TDrawCache per component, which owns every
// pixel set in it; each part has its own size limit below.
#include <array>
#include <memory>
#include <vector>

#include "turtle/Turtle.h"
#include "turtle/TurtleModule.h"

// The cursor drawn last, what its corners were computed from and its
// pixels: each command first takes off the cursor the one before it put
// on.
struct TTurtle::TCursorShape {
    bool known = false;
    double x = 0, y = 0, heading = 0;
    int offX = 0, offY = 0, height = 0, width = 0;
    // Whether the corners lie at the turtle's pixel plus these offsets.
    bool shifts = false;
    int rsn = 0, rcs = 0;
    std::array<vcl::TPoint, 4> corners{};
    // The pixels, kept by a heading below or, once no heading keeps them,
    // by `owned`.
    const raster::PixelSet* pixels = nullptr;
    std::shared_ptr<const raster::PixelSet> owned;
};

// What a heading gives the moves and cursors (see TurtleMotion.cpp).
struct TTurtle::THeading {
    double heading = 0;
    turtle_module::Extended sin = 0.0;
    turtle_module::Extended cos = 1.0;
    bool reach = false;
    int height = 0;
    double sn = 0, cs = 0;
    bool shifts = false;
    int rsn = 0, rcs = 0;
    int pixelsWidth = 0;
    std::shared_ptr<const raster::PixelSet> pixels;
};

// A cursor as the window shows it: its corners, and its pixels where they
// are kept.
struct TTurtle::TCursorDrawing {
    const raster::PixelSet* pixels = nullptr;
    std::array<vcl::TPoint, 4> corners{};
};

struct TTurtle::TDrawCache {
    TCursorShape lastCursor;
    // The last headings asked for, replaced oldest first: turtles keep a
    // heading for many moves and mostly come back to a few.
    static constexpr std::size_t kHeadings = 8;
    std::array<THeading, kHeadings> headings;
    int lastHeading = 0;
    int oldestHeading = 0;
    // Pixels given up while paths a caller is still to draw may point at
    // them (a paint makes every cursor's path first); they go once the
    // drawing is done, as the window's pen is left (LeaveWindowPen). At
    // most a few a command: each command gives up its cursor's and its
    // headings' pixels once.
    std::vector<std::shared_ptr<const raster::PixelSet>> retired;
    void Retire(std::shared_ptr<const raster::PixelSet>& pixels) {
        if (pixels) retired.push_back(std::move(pixels));
    }
};
