// The commands learners expect beyond moving and turning: circles, dots,
// text, stamps, absolute headings and bearings. Each is made of the moves
// and turns of the turtle table or draws as they do: into the bitmap, and
// onto the window at the view offset, with the cursor taken off first and
// put back after.
#include <algorithm>
#include <cmath>

#include "turtle/Turtle.h"
#include "turtle/TurtleModule.h"
#include "vcl/Saturated.h"

using namespace turtle_module;

namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

// Beyond this a circle of any size is drawn in this many chords, which
// keeps the half-pixel bound up to a radius of some 4 * 10^8 pixels.
constexpr double kMostCircleSteps = 1 << 16;

// The two places a command draws: the picture, and the window, where a
// pixel of the picture shows less the view offset.
struct Place {
    vcl::TCanvas* canvas;
    int offX, offY;
    vcl::TPoint At(vcl::TPoint p) const { return {Sub(p.X, offX), Sub(p.Y, offY)}; }
};

std::array<Place, 2> Places(const TTurtle& turtle) {
    return {{{turtle.Bitmap()->Canvas(), 0, 0}, {turtle.WindowCanvas(), OffX, OffY}}};
}

// A command draws with pen and brush settings of its own; the canvas gets
// back the brush, the pen mode and the pen style it had, as the moves rely
// on them. Colour and width are the moves' to set, before each line.
class TKeptSettings {
public:
    explicit TKeptSettings(vcl::TCanvas* canvas)
        : canvas_(canvas), mode_(canvas->Pen()->Mode()), style_(canvas->Pen()->Style()) {
        brush_.Assign(canvas->Brush());
    }
    ~TKeptSettings() {
        canvas_->Brush()->Assign(&brush_);
        canvas_->Pen()->SetMode(mode_);
        canvas_->Pen()->SetStyle(style_);
    }
    TKeptSettings(const TKeptSettings&) = delete;
    TKeptSettings& operator=(const TKeptSettings&) = delete;

private:
    vcl::TCanvas* canvas_;
    vcl::TBrush brush_;
    vcl::TPenMode mode_;
    vcl::TPenStyle style_;
};

using vcl::detail::Saturated;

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
    Circle(radius, extent, 0);
}

void TTurtle::Circle(double radius, double extent, int sides) {
    if (!std::isfinite(radius) || !std::isfinite(extent)) return;
    const double steps = sides >= 1 ? std::min(static_cast<double>(sides), kMostCircleSteps)
                                    : std::min(std::ceil(std::fabs(extent) / LargestStep(std::fabs(radius))), kMostCircleSteps);
    if (steps < 1) return;
    const double step = extent / steps;
    const double chord = 2 * std::fabs(radius) * std::sin(step / 2 * Radians(1));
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
    for (const Place& place : Places(*this)) {
        const TKeptSettings kept(place.canvas);
        place.canvas->Brush()->SetStyle(vcl::bsClear);
        const vcl::TPoint at = place.At({Round(t.x), Round(t.y)});
        place.canvas->TextOut(at.X, at.Y, text);
    }
    DrawCursor();
}

void TTurtle::Stamp() {
    DrawCursor();
    const TTurtleRec& t = FTurtles[static_cast<std::size_t>(FNum)];
    // The corners DrawCursor finds, in bitmap coordinates.
    const SineCosine trig = SinCos(Radians(t.heading));
    const Extended sn = (trig.sine * Extended(FTurtleHeight)).ToDouble();
    const Extended cs = (trig.cosine * Extended(FTurtleHeight)).ToDouble();
    const Extended x = t.x, y = t.y;
    const vcl::TPoint tip{Round(x + sn), Round(y - cs)};
    const std::array<vcl::TPoint, 4> corners{tip, vcl::TPoint{Round(x + cs), Round(y + sn)},
                                             vcl::TPoint{Round(x - cs), Round(y - sn)}, tip};
    for (const Place& place : Places(*this)) {
        std::array<vcl::TPoint, 4> shown{};
        std::transform(corners.begin(), corners.end(), shown.begin(), [&](vcl::TPoint p) { return place.At(p); });
        const TKeptSettings kept(place.canvas);
        vcl::TPen* pen = place.canvas->Pen();
        pen->SetColor(t.color);
        pen->SetWidth(t.width);
        pen->SetMode(vcl::pmCopy);
        place.canvas->Polyline(shown);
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

void TTurtle::SetX(double x) {
    SetPos(x, OriginY - FTurtles[static_cast<std::size_t>(FNum)].y);
}

void TTurtle::SetY(double y) {
    SetPos(FTurtles[static_cast<std::size_t>(FNum)].x - OriginX, y);
}

void TTurtle::Teleport(double x, double y) {
    const bool down = FPenIsDown;
    FPenIsDown = false;
    SetPos(x, y);
    FPenIsDown = down;
}

void TTurtle::ShowTurtle() {
    bool& hidden = FHidden[static_cast<std::size_t>(FNum)];
    if (!hidden) return;
    hidden = false;
    DrawCursor();
}

void TTurtle::HideTurtle() {
    bool& hidden = FHidden[static_cast<std::size_t>(FNum)];
    if (hidden) return;
    DrawCursor();
    hidden = true;
}

bool TTurtle::IsVisible() const {
    return FCursorVisible && !FHidden[static_cast<std::size_t>(FNum)];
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

void TTurtle::BeginFill() {
    TFillTrace& trace = FFills[static_cast<std::size_t>(FNum)];
    if (!trace.open) ++FOpenFills;
    const TTurtleRec& t = FTurtles[static_cast<std::size_t>(FNum)];
    trace.open = true;
    trace.start = {Round(t.x), Round(t.y)};
    trace.segments.clear();
}

bool TTurtle::Filling() const {
    return FFills[static_cast<std::size_t>(FNum)].open;
}

void TTurtle::TraceFill() {
    TFillTrace& trace = FFills[static_cast<std::size_t>(FNum)];
    if (!trace.open) return;
    const TTurtleRec& t = FTurtles[static_cast<std::size_t>(FNum)];
    const TPrevPoint& p = Prev[static_cast<std::size_t>(FNum)];
    trace.segments.push_back({p.x, p.y, {CurX, CurY}, t.color, t.width, FPenIsDown});
}

void TTurtle::EndFill() {
    TFillTrace& trace = FFills[static_cast<std::size_t>(FNum)];
    if (!trace.open) return;
    DrawCursor();
    std::vector<vcl::TPoint> outline{trace.start};
    for (const TFillSegment& segment : trace.segments) outline.push_back(segment.to);
    // The picture's canvas says how crossings fill, on the window too.
    const int rule = FBitmap->Canvas()->PolyFillMode();
    for (const Place& place : Places(*this)) {
        vcl::TCanvas* canvas = place.canvas;
        std::vector<vcl::TPoint> shown(outline.size());
        std::transform(outline.begin(), outline.end(), shown.begin(), [&](vcl::TPoint p) { return place.At(p); });
        vcl::TPen* pen = canvas->Pen();
        {
            const TKeptSettings kept(canvas);
            canvas->Brush()->Assign(FBrush.get());
            pen->SetStyle(vcl::psClear);
            const int mode = canvas->SetPolyFillMode(rule);
            canvas->Polygon(shown);
            canvas->SetPolyFillMode(mode);
        }
        // The lines as the moves drew them: the start rounded after the
        // view offset is taken off, as a move rounds it.
        for (const TFillSegment& segment : trace.segments) {
            if (!segment.drawn) continue;
            pen->SetColor(segment.color);
            pen->SetWidth(segment.width);
            canvas->MoveTo(Round(Extended(segment.fromX) - Extended(place.offX)),
                           Round(Extended(segment.fromY) - Extended(place.offY)));
            const vcl::TPoint to = place.At(segment.to);
            canvas->LineTo(to.X, to.Y);
        }
    }
    trace = {};
    --FOpenFills;
    DrawCursor();
}

void TTurtle::Dot(double diameter) {
    Dot(diameter, FTurtles[static_cast<std::size_t>(FNum)].color);
}

void TTurtle::Dot(double diameter, vcl::TColor color) {
    if (!(diameter >= 0.5) || std::isinf(diameter)) return;
    DrawCursor();
    const TTurtleRec& t = FTurtles[static_cast<std::size_t>(FNum)];
    // A dot 2^30 pixels across covers any picture already, and keeps its
    // box within the 32-bit range.
    const long long d = Round(std::min(diameter, static_cast<double>(1 << 30)));
    const long long left = Round(t.x) - d / 2, top = Round(t.y) - d / 2;
    for (const Place& place : Places(*this)) {
        vcl::TCanvas* canvas = place.canvas;
        const int x1 = Saturated(left - place.offX), y1 = Saturated(top - place.offY);
        const TKeptSettings kept(canvas);
        vcl::TPen* pen = canvas->Pen();
        vcl::TBrush* brush = canvas->Brush();
        pen->SetColor(color);
        pen->SetWidth(1);
        pen->SetMode(vcl::pmCopy);
        pen->SetStyle(vcl::psSolid);
        brush->SetColor(color);
        brush->SetStyle(vcl::bsSolid);
        // The platform's ellipse in a box of one pixel is empty.
        if (d == 1)
            canvas->SetPixels(x1, y1, color);
        else
            canvas->Ellipse(x1, y1, Saturated(left + d - place.offX), Saturated(top + d - place.offY));
    }
    DrawCursor();
}
