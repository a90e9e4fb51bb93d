// The turtle table in motion: selecting turtles, moving and turning the
// current one, and drawing its segment and cursor.
//
// Arithmetic is carried in the extended precision of turtle/Extended.h and
// rounded to double only where a value is stored: the angle in radians,
// sn, cs, sx, sy and the new position. The cursor corners are rounded to
// pixels straight from the extended sums.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>

#include "turtle/Turtle.h"
#include "turtle/TurtleDrawCache.h"
#include "turtle/TurtleModule.h"
#include "vcl/PointCopy.h"
#include "vcl/raster/Compiler.h"
#include "vcl/raster/Painter.h"
#include "vcl/raster/PixelSet.h"

using namespace turtle_module;

namespace {

// A degree in radians: pi in 64 bits divided by 180, rounded to 64 bits.
constexpr Extended kRadiansPerDegree = Extended::FromParts({false, 0x8EFA351294E9C8AE, -6});

// An extended result stored as a double, unless it is NaN or beyond the
// range of a double (a conversion the language leaves undefined).
bool StoreFinite(Extended value, double& stored) {
    if (!value.FitsDouble()) return false;
    stored = value.ToDouble();
    return true;
}

// a + b carried at extended precision and stored as StoreFinite stores it.
// Where the double sum is exact (its rounding error, found exactly by the
// two-sum steps, is zero) the extended sum is that same exact value, so the
// double sum is the stored one without the extended format.
bool StoreSum(double a, double b, double& stored) {
    const double sum = a + b;
    if (std::isfinite(sum)) {
        const double b_part = sum - a;
        const double a_part = sum - b_part;
        if ((a - a_part) + (b - b_part) == 0) {
            stored = sum;
            return true;
        }
    }
    return StoreFinite(Extended(a) + Extended(b), stored);
}

// Whether a cursor offset v (sn or cs) may be rounded on its own and added
// to a whole coordinate k: with |k| <= 2^30 and |v| <= 2^29, k + v carried
// at extended precision is off by at most 2^-33, so when v lies further
// than that from a half, k + v rounds to k + round(v), with no tie to
// break. A margin of 2^-20 keeps well clear.
bool Shifts(double v) {
    if (!(std::fabs(v) <= 0x1p29)) return false;
    const double fraction = v - std::floor(v);
    return std::fabs(fraction - 0.5) > 0x1p-20;
}

// A bitmap coordinate that is a whole number within 2^30, less the view
// offset, as a window coordinate within 2^30: then `window` is exactly the
// double the cursor's corners start from.
bool WholePixel(double bitmap, int offset, long long& window) {
    if (!(std::fabs(bitmap) <= 0x1p30)) return false;
    const auto whole = static_cast<long long>(bitmap);
    if (static_cast<double>(whole) != bitmap) return false;
    window = whole - offset;
    return window >= -(1LL << 30) && window <= (1LL << 30);
}

// round(v) of a double, as Round gives it: within the 32-bit range, adding
// and taking off 1.5 * 2^52 leaves the nearest integer (halves to even),
// as the sum's last mantissa bit is worth 1, without the extended format.
int RoundDouble(double v) {
    constexpr double kShift = 0x1.8p52;
    constexpr double kLimit = std::numeric_limits<int>::max();
    if (!(std::fabs(v) < kLimit)) return Round(v);
    return static_cast<int>((v + kShift) - kShift);
}

// round(v - offset) with the difference carried at extended precision, as
// Round gives it. For a whole v the difference is a whole number, exact in
// 64 bits; it only has to be held at the 32-bit limits.
int RoundOffset(double v, int offset) {
    constexpr double kShift = 0x1.8p52;
    if (std::fabs(v) <= 0x1p51 && (v + kShift) - kShift == v) {
        const long long d = static_cast<long long>(v) - offset;
        if (d > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (d < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(d);
    }
    return Round(Extended(v) - Extended(offset));
}

}  // namespace

namespace turtle_module {

double Radians(double heading) {
    return (Extended(heading) * kRadiansPerDegree).ToDouble();
}

int Round(Extended value) {
    if (value.IsNaN()) return 0;
    if (value >= Extended(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= Extended(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    // In a sum with 1.5 * 2^63 the last mantissa bit is worth 1, so the
    // addition rounds to an integer, halves to even; the library's
    // nearbyint does the same at many times the cost. The integer goes
    // through a double (exactly), as converting an x87 value to an integer
    // switches its rounding mode twice.
    const Extended shift(0x1.8p63);
    return static_cast<int>(((value + shift) - shift).ToDouble());
}

int Sub(int a, int b) {
    const long long d = static_cast<long long>(a) - b;
    if (d > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (d < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

}  // namespace turtle_module

namespace {

// Whether two cursors have one shape: the same corners less the tip.
bool SameShape(const std::array<vcl::TPoint, 4>& a, const std::array<vcl::TPoint, 4>& b) {
    for (std::size_t i = 1; i < a.size(); ++i)
        if (0LL + a[i].X - a[0].X != 0LL + b[i].X - b[0].X || 0LL + a[i].Y - a[0].Y != 0LL + b[i].Y - b[0].Y)
            return false;
    return true;
}

}  // namespace

// What a heading gives the moves and cursors: the extended sine and cosine
// of its angle in radians, and for a cursor height the corners' offsets
// sn and cs, whether a cursor at a whole pixel has its corners at that
// pixel plus their rounded values (rsn, rcs), and then the pixels of that
// cursor in a pen `pixelsWidth` wide. Turtles keep a heading for many
// moves and mostly come back to a few (a turn there and back, the four
// directions of a lattice), so each component keeps the last few.
TTurtle::THeading& TTurtle::KnownHeading(double heading) {
    // Every move asks for the heading it has just used: that answer is
    // inlined into the move, and the search and the sine and cosine of a
    // new heading (FindHeading) stay out of its way.
    THeading& last = FCache->headings[static_cast<std::size_t>(FCache->lastHeading)];
    if (last.heading == heading) return last;
    return FindHeading(heading);
}

RASTER_NOINLINE TTurtle::THeading& TTurtle::FindHeading(double heading) {
    FCache->lastHeading = -1;
    for (std::size_t i = 0; i < FCache->headings.size() && FCache->lastHeading < 0; ++i)
        if (FCache->headings[i].heading == heading) FCache->lastHeading = static_cast<int>(i);
    if (FCache->lastHeading < 0) {
        FCache->lastHeading = FCache->oldestHeading;
        FCache->oldestHeading = (FCache->oldestHeading + 1) % static_cast<int>(FCache->headings.size());
        THeading& h = FCache->headings[static_cast<std::size_t>(FCache->lastHeading)];
        DropHeadingPixels(h);
        const SineCosine trig = SinCos(Radians(heading));
        h = THeading{};
        h.heading = heading;
        h.sin = trig.sine;
        h.cos = trig.cosine;
    }
    return FCache->headings[static_cast<std::size_t>(FCache->lastHeading)];
}

// The cursor offsets of a heading for `height`.
TTurtle::THeading& TTurtle::Reach(double heading, int height) {
    THeading& h = KnownHeading(heading);
    if (!h.reach || h.height != height) {
        h.reach = true;
        h.height = height;
        h.sn = (h.sin * Extended(height)).ToDouble();
        h.cs = (h.cos * Extended(height)).ToDouble();
        h.shifts = Shifts(h.sn) && Shifts(h.cs);
        h.rsn = Round(h.sn);
        h.rcs = Round(h.cs);
        DropHeadingPixels(h);
    }
    return h;
}

void TTurtle::DropHeadingPixels(THeading& h) {
    if (!h.pixels) return;
    if (h.pixels.get() == FCache->lastCursor.pixels) {
        FCache->Retire(FCache->lastCursor.owned);
        FCache->lastCursor.owned = std::move(h.pixels);
    }
    FCache->Retire(h.pixels);
}

// Every command first takes off the cursor the one before it put on, which
// is mostly the current turtle's as it still stands: that one is found
// inline, and any other made by MakeCursor.
inline bool TTurtle::ShowsCursor() {
    if (!FCursorVisible || !Active[static_cast<std::size_t>(FNum)] || FHidden[static_cast<std::size_t>(FNum)])
        return false;
    const TTurtleRec& t = FTurtles[static_cast<std::size_t>(FNum)];
    const TCursorShape& shape = FCache->lastCursor;
    if (!shape.known || shape.x != t.x || shape.y != t.y || shape.heading != t.heading || shape.offX != OffX ||
        shape.offY != OffY || shape.height != FTurtleHeight || shape.width != std::max(t.width, 1))
        MakeCursor();
    return true;
}

void TTurtle::MakeCursor() {
    const TTurtleRec& t = FTurtles[static_cast<std::size_t>(FNum)];
    TCursorShape& shape = FCache->lastCursor;
    const int width = std::max(t.width, 1);
    const bool sameHeading = shape.known && shape.heading == t.heading && shape.height == FTurtleHeight && shape.width == width;
    // The corners are made of coordinates in registers and stored from
    // them: copied on from where they had just been stored a coordinate at
    // a time, they would wait for those stores to reach the cache.
    vcl::TPoint tip, right, left;
    long long wx = 0, wy = 0;
    const bool whole = WholePixel(t.x, OffX, wx) && WholePixel(t.y, OffY, wy);
    const int x = static_cast<int>(wx), y = static_cast<int>(wy);
    if (sameHeading && shape.shifts && whole) {
        // A move at the same heading from one whole pixel to another: the
        // same offsets, the same shape and pixels.
        tip = {x + shape.rsn, y - shape.rcs};
        right = {x + shape.rcs, y + shape.rsn};
        left = {x - shape.rcs, y - shape.rsn};
    } else {
        THeading& reach = Reach(t.heading, FTurtleHeight);
        shape.shifts = reach.shifts && whole;
        shape.rsn = reach.rsn;
        shape.rcs = reach.rcs;
        if (shape.shifts) {
            tip = {x + reach.rsn, y - reach.rcs};
            right = {x + reach.rcs, y + reach.rsn};
            left = {x - reach.rcs, y - reach.rsn};
        } else {
            const Extended lsx = (Extended(t.x) - Extended(OffX)).ToDouble();
            const Extended lsy = (Extended(t.y) - Extended(OffY)).ToDouble();
            const Extended lsn = reach.sn, lcs = reach.cs;
            tip = {Round(lsx + lsn), Round(lsy - lcs)};
            right = {Round(lsx + lcs), Round(lsy + lsn)};
            left = {Round(lsx - lcs), Round(lsy - lsn)};
        }
        const std::array<vcl::TPoint, 4> fresh{tip, right, left, tip};
        if (shape.shifts) {
            // The heading's cursor at any whole pixel: its pixels are kept
            // with the heading, for turns back to it.
            if (!reach.pixels || reach.pixelsWidth != width) {
                DropHeadingPixels(reach);
                reach.pixels = vcl::PathPixels(fresh, width);
                reach.pixelsWidth = width;
            }
            shape.pixels = reach.pixels.get();
        } else if (!sameHeading || !SameShape(fresh, shape.corners)) {
            // A cursor between pixels is mostly drawn twice, on and off,
            // before the turtle moves on to another such shape: fewer times
            // than its pixels would take to find. It is drawn as its path.
            FCache->Retire(shape.owned);
            shape.pixels = nullptr;
        }
    }
    shape.known = true;
    shape.x = t.x;
    shape.y = t.y;
    shape.heading = t.heading;
    shape.offX = OffX;
    shape.offY = OffY;
    shape.height = FTurtleHeight;
    shape.width = width;
    shape.corners = {tip, right, left, tip};
}

bool TTurtle::CursorPath(vcl::TCanvasPath& path, std::array<vcl::TPoint, 4>& corners) {
    if (!ShowsCursor()) return false;
    const TTurtleRec& t = FTurtles[static_cast<std::size_t>(FNum)];
    corners = FCache->lastCursor.corners;
    path = {corners, t.color ^ FBGColor, t.width, vcl::pmXor, true, FCache->lastCursor.pixels};
    return true;
}

bool TTurtle::SegmentPath(vcl::TCanvasPath& path, std::array<vcl::TPoint, 2>& ends, vcl::TPenMode mode) {
    const TTurtleRec& t = FTurtles[static_cast<std::size_t>(FNum)];
    const TPrevPoint& p = Prev[static_cast<std::size_t>(FNum)];
    // The start is rounded after the offset is taken off.
    ends = {vcl::TPoint{RoundOffset(p.x, OffX), RoundOffset(p.y, OffY)}, vcl::TPoint{Sub(CurX, OffX), Sub(CurY, OffY)}};
    FWindowCanvas->MoveTo(ends[1].X, ends[1].Y);
    if (!FPenIsDown) return false;
    path = {ends, t.color, t.width, mode, false};
    return true;
}

void TTurtle::LeaveWindowPen(bool cursor) {
    const TTurtleRec& t = FTurtles[static_cast<std::size_t>(FNum)];
    vcl::TPen* pen = FWindowCanvas->Pen();
    pen->SetWidth(t.width);
    pen->SetColor(cursor ? t.color ^ FBGColor : t.color);
    if (cursor) pen->SetMode(vcl::pmCopy);
    if (!FCache->retired.empty()) FCache->retired.clear();
}

// As the window canvas's DrawPaths draws the same paths, on the component's
// own surface: a cursor by its kept pixels or as a short path, a segment as
// a line. A move's three paths through the canvas's general calls cost
// about as much again as their pixels do.
void TTurtle::DrawOnWindow(const TCursorDrawing* off, const vcl::TCanvasPath* segment, bool on) {
    if (FWindowCanvas->Pen()->Style() == vcl::psClear) return;
    const TTurtleRec& t = FTurtles[static_cast<std::size_t>(FNum)];
    const vcl::TSurfaceWrite surface = WriteSurface();
    const vcl::TColor cursorColor = vcl::ColorToRGB(t.color ^ FBGColor);
    auto cursor = [&](const raster::PixelSet* pixels, const std::array<vcl::TPoint, 4>& corners) {
        if (pixels) return pixels->draw<raster::DrawOp::XorPen>(*surface, {corners[0].X, corners[0].Y}, cursorColor);
        raster::Painter painter(*surface);
        painter.set_draw_op(raster::DrawOp::XorPen);
        const vcl::detail::TRasterPoints<4> points(corners);
        return painter.draw_polyline(points.span(), t.width, cursorColor);
    };
    raster::Rect touched;
    if (off) touched = cursor(off->pixels, off->corners);
    if (segment) {
        raster::Painter painter(*surface);
        painter.set_draw_op(vcl::DrawOpOf(segment->mode));
        const std::span<const vcl::TPoint> ends = segment->points;
        touched = touched.united(painter.draw_line({ends[0].X, ends[0].Y}, {ends[1].X, ends[1].Y}, segment->width,
                                                   vcl::ColorToRGB(segment->color)));
    }
    if (on) touched = touched.united(cursor(FCache->lastCursor.pixels, FCache->lastCursor.corners));
    if (!touched.empty()) WindowSurfaceChanged(touched);
}

void TTurtle::DrawCursor() {
    if (!ShowsCursor()) return;
    DrawOnWindow(nullptr, nullptr, true);
    LeaveWindowPen(true);
}

// A command's window drawing starts with the cursor that shows: kept
// before the command moves or turns the turtle.
inline bool TTurtle::TakeOffCursor(TCursorDrawing& off) {
    if (!ShowsCursor()) return false;
    off = {FCache->lastCursor.pixels, FCache->lastCursor.corners};
    return true;
}

// A move draws on the window in one call: the cursor off, the segment, the
// cursor on. The segment takes the pen's mode, which a cursor drawn before
// it in its own pen would have set to pmCopy.
void TTurtle::SetPos(double x, double y) {
    TCursorDrawing off;
    const bool cursor = TakeOffCursor(off);
    TTurtleRec& t = FTurtles[static_cast<std::size_t>(FNum)];
    Prev[static_cast<std::size_t>(FNum)] = {t.x, t.y};
    // A target that is NaN, infinite or beyond the range of a double
    // leaves the turtle where it stands: the move becomes one of length zero.
    double nx = 0, ny = 0;
    if (StoreSum(OriginX, x, nx) && StoreSum(OriginY, -y, ny)) {
        t.x = nx;
        t.y = ny;
    }
    CurX = RoundDouble(t.x);
    CurY = RoundDouble(t.y);
    if (FOpenFills != 0) TraceFill();
    std::array<vcl::TPoint, 2> ends;
    vcl::TCanvasPath segment;
    const bool drawn = SegmentPath(segment, ends, cursor ? vcl::pmCopy : FWindowCanvas->Pen()->Mode());
    DrawSegmentOnBitmap();
    DrawOnWindow(cursor ? &off : nullptr, drawn ? &segment : nullptr, ShowsCursor());
    LeaveWindowPen(cursor);
}

void TTurtle::Forward(double distance) {
    TCursorDrawing off;
    const bool cursor = TakeOffCursor(off);
    TTurtleRec& t = FTurtles[static_cast<std::size_t>(FNum)];
    Prev[static_cast<std::size_t>(FNum)] = {t.x, t.y};
    const THeading& trig = KnownHeading(t.heading);
    // As in SetPos: a distance that is NaN or infinite, or that carries the
    // turtle beyond the range of a double, moves it nowhere.
    double nx = 0, ny = 0;
    if (StoreFinite(Extended(t.x) + trig.sin * Extended(distance), nx) &&
        StoreFinite(Extended(t.y) - trig.cos * Extended(distance), ny)) {
        t.x = nx;
        t.y = ny;
    }
    CurX = RoundDouble(t.x);
    CurY = RoundDouble(t.y);
    if (FOpenFills != 0) TraceFill();
    DrawSegmentOnBitmap();
    std::array<vcl::TPoint, 2> ends;
    vcl::TCanvasPath segment;
    const bool drawn = SegmentPath(segment, ends, cursor ? vcl::pmCopy : FWindowCanvas->Pen()->Mode());
    DrawOnWindow(cursor ? &off : nullptr, drawn ? &segment : nullptr, ShowsCursor());
    LeaveWindowPen(cursor);
}

void TTurtle::TurnLeft(double angle) {
    TCursorDrawing off;
    const bool cursor = TakeOffCursor(off);
    TTurtleRec& t = FTurtles[static_cast<std::size_t>(FNum)];
    // A NaN, infinite or out-of-range result keeps the heading the turtle
    // had. One correction only: 180 and -180 stay, and a turn of more than
    // a full circle can leave the heading outside -180..180.
    double h = 0;
    if (StoreSum(t.heading, -angle, h)) {
        if (h > 180)
            StoreSum(h, -360, h);
        else if (h < -180)
            StoreSum(h, 360, h);
        t.heading = h;
    }
    if (!cursor || !ShowsCursor()) return;
    DrawOnWindow(&off, nullptr, true);
    LeaveWindowPen(true);
}

void TTurtle::TurnRight(double angle) {
    TurnLeft(-angle);
}

void TTurtle::PenUp() {
    FPenIsDown = false;
}

void TTurtle::PenDown() {
    FPenIsDown = true;
}

void TTurtle::DrawSegmentOnWindow() {
    std::array<vcl::TPoint, 2> ends;
    vcl::TCanvasPath path;
    if (SegmentPath(path, ends, FWindowCanvas->Pen()->Mode())) DrawOnWindow(nullptr, &path, false);
    LeaveWindowPen(false);
}

void TTurtle::DrawSegmentOnBitmap() {
    const TTurtleRec& t = FTurtles[static_cast<std::size_t>(FNum)];
    const TPrevPoint& p = Prev[static_cast<std::size_t>(FNum)];
    vcl::TCanvas* canvas = FBitmap->Canvas();
    vcl::TPen* pen = canvas->Pen();
    pen->SetColor(t.color);
    pen->SetWidth(t.width);
    canvas->MoveTo(RoundDouble(p.x), RoundDouble(p.y));
    if (FPenIsDown)
        canvas->LineTo(CurX, CurY);
    else
        canvas->MoveTo(CurX, CurY);
    // As the canvas reads it, from the bitmap held straight.
    FColor = FBitmap->Surface().pixel(CurX, CurY);
}

void TTurtle::SetNum(int value) {
    if (value > 255 || value < -255) return;
    if (value >= 0) {
        FNum = value;
        const auto i = static_cast<std::size_t>(value);
        if (Active[i]) return;
        Active[i] = true;
        FTurtles[i].x = OriginX;
        FTurtles[i].y = OriginY;
        return;
    }
    const int k = -value;
    if (Active[static_cast<std::size_t>(k)]) {
        FNum = k;
        HideCursor();
    }
    Active[static_cast<std::size_t>(k)] = false;
    FNum = 0;
}

void TTurtle::HideCursor() {
    if (!FCursorVisible) return;
    DrawCursor();
    FCursorVisible = false;
}

int TTurtle::GetPosX() const {
    return Round(Extended(FTurtles[static_cast<std::size_t>(FNum)].x) - Extended(OriginX));
}

int TTurtle::GetPosY() const {
    return Round(Extended(OriginY) - Extended(FTurtles[static_cast<std::size_t>(FNum)].y));
}

void TTurtle::PenChanged(vcl::TObject*) {
    DrawCursor();
    TTurtleRec& t = FTurtles[static_cast<std::size_t>(FNum)];
    t.color = FPen->Color();
    t.width = FPen->Width();
    DrawCursor();
}
