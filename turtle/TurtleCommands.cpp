// The commands learners expect beyond moving and turning: circles, dots,
// text, stamps, absolute headings and bearings. Each is made of the moves
// and turns of the turtle table or draws as they do: into the bitmap, and
// onto the window at the view offset, with the cursor taken off first and
// put back after.
#include <algorithm>
#include <cmath>
#include <limits>

#include "turtle/Turtle.h"
#include "turtle/TurtleModule.h"

using namespace turtle_module;

namespace {

constexpr long double kRadiansPerDegree = 3.14159265358979323846264338327950288L / 180.0L;
constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

// Beyond this a circle of any size is drawn in this many chords, which
// keeps the half-pixel bound up to a radius of some 4 * 10^8 pixels.
constexpr double kMostCircleSteps = 1 << 16;

// A heading within -180..180.
double Normalized(double heading) {
    return std::remainder(heading, 360.0);
}

// The largest turn, in degrees, between chords of a circle of `radius`
// pixels that keeps each chord within half a pixel of the circle.
double LargestStep(double radius) {
    if (radius <= 0.5) return 180;
    return 2 * std::acos(1 - 0.5 / radius) * kDegreesPerRadian;
}

}  // namespace

void TTurtle::Circle(double radius, double extent) {
    if (!std::isfinite(radius) || !std::isfinite(extent)) return;
    const double steps = std::min(std::ceil(std::fabs(extent) / LargestStep(std::fabs(radius))), kMostCircleSteps);
    if (steps < 1) return;
    const double step = extent / steps;
    const double chord = 2 * std::fabs(radius) * std::sin(step / 2 * static_cast<double>(kRadiansPerDegree));
    // Turning left makes the heading smaller; a centre to the right turns right.
    const double turn = radius >= 0 ? -1 : 1;
    const double start = Heading();
    // Each chord's heading is found from the start, not by adding turns,
    // so no rounding builds up over the circle.
    const auto count = static_cast<int>(steps);
    for (int k = 0; k < count; ++k) {
        SetHeading(Normalized(start + turn * (step / 2 + k * step)));
        Forward(chord);
    }
    SetHeading(Normalized(start + turn * extent));
}

void TTurtle::Write(const std::string& text) {
    DrawCursor();
    const TTurtleRec& t = FTurtles[static_cast<std::size_t>(FNum)];
    const int x = Round(t.x), y = Round(t.y);
    for (vcl::TCanvas* canvas : {static_cast<vcl::TCanvas*>(FBitmap->Canvas()), static_cast<vcl::TCanvas*>(FWindowCanvas.get())}) {
        const bool window = canvas == FWindowCanvas.get();
        vcl::TBrush* brush = canvas->Brush();
        const vcl::TBrushStyle style = brush->Style();
        brush->SetStyle(vcl::bsClear);
        canvas->TextOut(window ? Sub(x, OffX) : x, window ? Sub(y, OffY) : y, text);
        brush->SetStyle(style);
    }
    DrawCursor();
}

void TTurtle::Stamp() {
    DrawCursor();
    const TTurtleRec& t = FTurtles[static_cast<std::size_t>(FNum)];
    // The corners DrawCursor finds, in bitmap coordinates.
    const auto a = static_cast<long double>(static_cast<double>(t.heading * kRadiansPerDegree));
    const long double sn = static_cast<double>(std::sin(a) * FTurtleHeight);
    const long double cs = static_cast<double>(std::cos(a) * FTurtleHeight);
    const long double x = t.x, y = t.y;
    const vcl::TPoint tip{Round(x + sn), Round(y - cs)};
    const std::array<vcl::TPoint, 4> corners{tip, vcl::TPoint{Round(x + cs), Round(y + sn)},
                                             vcl::TPoint{Round(x - cs), Round(y - sn)}, tip};
    std::array<vcl::TPoint, 4> shown{};
    std::transform(corners.begin(), corners.end(), shown.begin(),
                   [](vcl::TPoint p) { return vcl::TPoint{Sub(p.X, OffX), Sub(p.Y, OffY)}; });
    for (vcl::TCanvas* canvas : {static_cast<vcl::TCanvas*>(FBitmap->Canvas()), static_cast<vcl::TCanvas*>(FWindowCanvas.get())}) {
        vcl::TPen* pen = canvas->Pen();
        const vcl::TPenMode mode = pen->Mode();
        pen->SetColor(t.color);
        pen->SetWidth(t.width);
        pen->SetMode(vcl::pmCopy);
        canvas->Polyline(canvas == FWindowCanvas.get() ? shown : corners);
        pen->SetMode(mode);
    }
    DrawCursor();
}

double TTurtle::Heading() const {
    return FTurtles[static_cast<std::size_t>(FNum)].heading;
}

void TTurtle::SetHeading(double angle) {
    DrawCursor();
    if (std::isfinite(angle)) FTurtles[static_cast<std::size_t>(FNum)].heading = angle;
    DrawCursor();
}

void TTurtle::Home() {
    SetPos(0, 0);
    SetHeading(0);
}

double TTurtle::Distance(double x, double y) const {
    const TTurtleRec& t = FTurtles[static_cast<std::size_t>(FNum)];
    return std::hypot(x - (t.x - OriginX), y - (OriginY - t.y));
}

double TTurtle::Towards(double x, double y) const {
    const TTurtleRec& t = FTurtles[static_cast<std::size_t>(FNum)];
    const double heading = std::atan2(x - (t.x - OriginX), y - (OriginY - t.y)) * kDegreesPerRadian;
    // atan2 gives -180 for a point straight below when the difference in x
    // is -0; the turns give 180 there.
    return heading == -180 ? 180 : heading + 0.0;
}

void TTurtle::Dot(double diameter) {
    if (!(diameter >= 0.5)) return;
    DrawCursor();
    const TTurtleRec& t = FTurtles[static_cast<std::size_t>(FNum)];
    // A dot 2^30 pixels across covers any picture already, and keeps its
    // box within the 32-bit range.
    const long long d = Round(std::min(diameter, static_cast<double>(1 << 30)));
    const long long left = Round(t.x) - d / 2, top = Round(t.y) - d / 2;
    const auto clamp = [](long long v) {
        return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    for (vcl::TCanvas* canvas : {static_cast<vcl::TCanvas*>(FBitmap->Canvas()), static_cast<vcl::TCanvas*>(FWindowCanvas.get())}) {
        const long long dx = canvas == FWindowCanvas.get() ? OffX : 0;
        const long long dy = canvas == FWindowCanvas.get() ? OffY : 0;
        vcl::TPen* pen = canvas->Pen();
        vcl::TBrush* brush = canvas->Brush();
        vcl::TBrush kept;
        kept.Assign(brush);
        const vcl::TPenMode mode = pen->Mode();
        const vcl::TPenStyle style = pen->Style();
        pen->SetColor(t.color);
        pen->SetWidth(1);
        pen->SetMode(vcl::pmCopy);
        pen->SetStyle(vcl::psSolid);
        brush->SetColor(t.color);
        brush->SetStyle(vcl::bsSolid);
        // The platform's ellipse in a box of one pixel is empty.
        if (d == 1)
            canvas->SetPixels(clamp(left - dx), clamp(top - dy), t.color);
        else
            canvas->Ellipse(clamp(left - dx), clamp(top - dy), clamp(left + d - dx), clamp(top + d - dy));
        brush->Assign(&kept);
        pen->SetMode(mode);
        pen->SetStyle(style);
    }
    DrawCursor();
}
