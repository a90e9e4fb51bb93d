// A bitmap's canvas under any sequence of calls: bytes pick the bitmap's
// size, then up to kMostCalls pen, brush and font settings and drawing
// calls, their coordinates mostly from a table of extremes (the surface's
// edges, 2^15, 2^30, the ends of int) and some free. Every call must stay
// inside the surface (AddressSanitizer), finish (libFuzzer's timeout),
// touch no pixel outside its shape's box grown by the pen, keep every
// pixel a plain colour and read $FFFFFFFF outside the surface.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/Windows.h"

namespace {

using vcl::TPoint;
using vcl::TRect;

// Enough calls to build up state, few enough to keep a run short.
constexpr int kMostCalls = 48;
// Points() takes a byte modulo 17, so a list holds 0 to 16 points, the empty one included.
constexpr int kMostPoints = 16;
constexpr int kSides[] = {0, 1, 2, 3, 16, 37, 64};

// Hands out the fuzzer's bytes front to back. Past the end it yields zeros, so a call begun on the
// last byte still gets defined arguments and the same input replays the same way.
class Input {
public:
    explicit Input(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool Done() const { return at_ >= bytes_.size(); }
    std::uint8_t Byte() { return at_ < bytes_.size() ? bytes_[at_++] : 0; }
    // Most significant byte first; with only 01 02 left it gives 0x01020000.
    std::uint32_t Word() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = v << 8 | Byte();
        return v;
    }

private:
    // A view, not a copy: the fuzzer's buffer must outlive the Session.
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

class Session {
public:
    // The first four bytes pick both bitmaps' sides: byte 5 gives 37, byte 7 wraps round to 0, an
    // empty bitmap.
    explicit Session(std::span<const std::uint8_t> bytes) : in_(bytes) {
        bitmap_.SetWidth(kSides[in_.Byte() % std::size(kSides)]);
        bitmap_.SetHeight(kSides[in_.Byte() % std::size(kSides)]);
        other_.SetWidth(kSides[in_.Byte() % std::size(kSides)]);
        other_.SetHeight(kSides[in_.Byte() % std::size(kSides)]);
        other_.Canvas()->FillRect({0, 0, other_.Width(), other_.Height()});
    }

    // Pixels are checked after every call, so an abort points at the call that spoiled them and
    // not at a later one.
    void Run() {
        for (int call = 0; call < kMostCalls && !in_.Done(); ++call) {
            Call();
            CheckPixels();
        }
    }

private:
    vcl::TCanvas& canvas() { return *bitmap_.Canvas(); }

    // Bytes 0 to 23 index the table, whose edge values follow the bitmap's present size; 255 takes
    // four more bytes for a free int.
    int Coord() {
        const int w = bitmap_.Width(), h = bitmap_.Height();
        const int table[] = {0,          1,           -1,      2,       w - 1,         w,           w + 1,
                             h - 1,      h,           h + 1,   w / 2,   h / 2,         32767,       32768,
                             -32768,     -32769,      65536,   1 << 30, -(1 << 30),    (1 << 30) + 1,
                             INT_MIN,    INT_MAX,     INT_MIN + 1,      INT_MAX - 1};
        const std::uint8_t b = in_.Byte();
        if (b < std::size(table)) return table[b];
        if (b == 0xFF) return static_cast<int>(in_.Word());
        // Bytes 24 to 254 become -72 to 158, which reaches past both sides of a bitmap at most 64
        // wide.
        return b - 96;
    }

    // Bytes 0 to 12 pick a special value, some with bits set above the 24 colour bits; 255 takes
    // any 32 bits, and the rest give a plain colour.
    vcl::TColor Colour() {
        const vcl::TColor table[] = {vcl::clBlack,   vcl::clWhite,  vcl::clRed,  vcl::clNone, vcl::clDefault,
                                     vcl::clBtnFace, 0x800000FFu,   0x80000019u, 0xFFFFFFFFu, 0x7FFFFFFFu,
                                     0x01000000u,    0x02FFFFFFu,   0x00FFFFFFu};
        const std::uint8_t b = in_.Byte();
        if (b < std::size(table)) return table[b];
        if (b == 0xFF) return in_.Word();
        return (in_.Word() & 0xFFFFFF);
    }

    std::vector<TPoint> Points() {
        std::vector<TPoint> points(in_.Byte() % (kMostPoints + 1));
        for (TPoint& p : points) p = {Coord(), Coord()};
        return points;
    }

    // Up to 16 arbitrary bytes, so zeros and malformed UTF-8 can occur.
    std::string Text() {
        std::string text(in_.Byte() % 17, ' ');
        for (char& c : text) c = static_cast<char>(in_.Byte());
        return text;
    }

    // How far a shape's pixels may lie outside its box: half the pen.
    long long Reach() const { return std::max(bitmap_.Canvas()->Pen()->Width(), 1) / 2 + 2; }

    // The box of `points`, grown by `reach`.
    struct Box {
        // Wider than int, because growing a box around INT_MAX or INT_MIN would overflow. All four
        // edges are inclusive.
        long long left, top, right, bottom;
    };
    // Points (3,5) and (10,2) with a reach of 2 give left 1, top 0, right 12, bottom 7.
    static Box BoxOf(std::span<const TPoint> points, long long reach) {
        // Starts inside out. With no points it stays so even after growing, every pixel counts as
        // outside, and a shape without points may change nothing.
        Box b{LLONG_MAX, LLONG_MAX, LLONG_MIN, LLONG_MIN};
        for (const TPoint& p : points) {
            b.left = std::min<long long>(b.left, p.X);
            b.top = std::min<long long>(b.top, p.Y);
            b.right = std::max<long long>(b.right, p.X);
            b.bottom = std::max<long long>(b.bottom, p.Y);
        }
        return {b.left - reach, b.top - reach, b.right + reach, b.bottom + reach};
    }

    // Runs `draw` and aborts when it changed a pixel outside `box`.
    template <class F>
    void Within(const Box& box, F draw) {
        // Held by value: `draw` changes the bitmap, and the comparison needs the pixels from
        // before.
        const raster::Surface before = bitmap_.Surface();
        draw();
        const raster::Surface& after = bitmap_.Surface();
        // Drawing may not resize the bitmap; equal sizes also let the loops below use one pair of
        // coordinates for both surfaces.
        if (after.width() != before.width() || after.height() != before.height()) std::abort();
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (after.pixel(x, y) != before.pixel(x, y) &&
                    (x < box.left || x > box.right || y < box.top || y > box.bottom))
                    std::abort();
    }

    // One byte selects the call. Pen, brush, font and pen position persist on the canvas, so each
    // drawing call runs under whatever earlier calls set. Calls whose extent can be told from
    // their arguments go through Within.
    void Call() {
        vcl::TCanvas& c = canvas();
        switch (in_.Byte() % 27) {
        case 0: c.Pen()->SetWidth(Coord()); break;
        case 1: c.Pen()->SetStyle(static_cast<vcl::TPenStyle>(in_.Byte() % 7)); break;
        case 2: c.Pen()->SetMode(static_cast<vcl::TPenMode>(in_.Byte() % 16)); break;
        case 3: c.Pen()->SetColor(Colour()); break;
        case 4: c.Brush()->SetStyle(static_cast<vcl::TBrushStyle>(in_.Byte() % 8)); break;
        case 5: c.Brush()->SetColor(Colour()); break;
        case 6: {
            // Read into variables first: C++ leaves the order of function arguments open, and x
            // and y could otherwise swap between compilers.
            const int x = Coord(), y = Coord();
            c.MoveTo(x, y);
            break;
        }
        case 7: {
            // Taken before the call, since LineTo starts here and then moves the pen; the box
            // needs both ends.
            const TPoint from = c.PenPos();
            const TPoint to{Coord(), Coord()};
            const TPoint ends[] = {from, to};
            Within(BoxOf(ends, Reach()), [&] { c.LineTo(to.X, to.Y); });
            // The pen must arrive at the target even if no pixel of the line was visible.
            if (c.PenPos().X != to.X || c.PenPos().Y != to.Y) std::abort();
            break;
        }
        case 8: {
            const std::vector<TPoint> points = Points();
            Within(BoxOf(points, Reach()), [&] { c.Polyline(points); });
            break;
        }
        case 9: Boxed([&](int x1, int y1, int x2, int y2) { c.Rectangle(x1, y1, x2, y2); }); break;
        case 10: Boxed([&](int x1, int y1, int x2, int y2) { c.FrameRect({x1, y1, x2, y2}); }); break;
        case 11: Boxed([&](int x1, int y1, int x2, int y2) { c.Ellipse(x1, y1, x2, y2); }); break;
        case 12: {
            // The rounding sizes stay out of the box: however extreme, they may not push the shape
            // past its two corners.
            const int x3 = Coord(), y3 = Coord();
            Boxed([&](int x1, int y1, int x2, int y2) { c.RoundRect(x1, y1, x2, y2, x3, y3); });
            break;
        }
        case 13: {
            const std::vector<TPoint> points = Points();
            Within(BoxOf(points, Reach()), [&] { c.Polygon(points); });
            break;
        }
        case 14: c.SetPolyFillMode(in_.Byte() % 4); break;
        case 15:
        case 16:
        case 17: {
            const int kind = in_.Byte() % 3;
            // These two points only aim the ends of the curve, so they do not widen the box that
            // Boxed checks.
            const int x3 = Coord(), y3 = Coord(), x4 = Coord(), y4 = Coord();
            Boxed([&](int x1, int y1, int x2, int y2) {
                if (kind == 0) c.Arc(x1, y1, x2, y2, x3, y3, x4, y4);
                if (kind == 1) c.Pie(x1, y1, x2, y2, x3, y3, x4, y4);
                if (kind == 2) c.Chord(x1, y1, x2, y2, x3, y3, x4, y4);
            });
            break;
        }
        case 18: {
            // No box here, as the text's extent depends on the font; the check after the call
            // still covers the pixels' values.
            const int x = Coord(), y = Coord();
            c.TextOut(x, y, Text());
            break;
        }
        case 19: {
            // Braces evaluate left to right, so the order of reading is fixed. The reach is 0
            // because a fill uses no pen.
            const TPoint corners[] = {{Coord(), Coord()}, {Coord(), Coord()}};
            Within(BoxOf(corners, 0), [&] { c.FillRect({corners[0].X, corners[0].Y, corners[1].X, corners[1].Y}); });
            break;
        }
        case 20: {
            vcl::TBitmap* source = in_.Byte() % 2 ? &bitmap_ : &other_;
            // Kept by value because the source may be the bitmap being drawn on.
            const raster::Surface from = source->Surface();
            const TPoint at{Coord(), Coord()};
            // The -1 makes the edges inclusive: a source 16 wide at X = 3 covers 3 to 18. An empty
            // source gives a right edge left of the left one, so nothing may change.
            const Box placed{at.X, at.Y, static_cast<long long>(at.X) + from.width() - 1,
                             static_cast<long long>(at.Y) + from.height() - 1};
            Within(placed, [&] { c.Draw(at.X, at.Y, source); });
            // A copy of itself lands as the bitmap was before.
            const raster::Surface& s = bitmap_.Surface();
            for (int y = 0; y < s.height(); ++y)
                for (int x = 0; x < s.width(); ++x) {
                    // Subtracted as long long, because x minus INT_MIN does not fit an int. Pixels
                    // that no source pixel lands on are left to Within.
                    const long long sx = static_cast<long long>(x) - at.X, sy = static_cast<long long>(y) - at.Y;
                    if (sx >= 0 && sy >= 0 && sx < from.width() && sy < from.height() &&
                        s.pixel(x, y) != from.pixel(static_cast<int>(sx), static_cast<int>(sy)))
                        std::abort();
                }
            break;
        }
        case 21: {
            const int x = Coord(), y = Coord();
            const vcl::TColor colour = Colour();
            const TPoint at[] = {{x, y}};
            Within(BoxOf(at, 0), [&] { c.SetPixels(x, y, colour); });
            const bool inside = x >= 0 && y >= 0 && x < bitmap_.Width() && y < bitmap_.Height();
            if (!inside && c.Pixels(x, y) != 0xFFFFFFFFu) std::abort();
            // The colour may name a system colour, while the pixel holds the RGB value it resolves
            // to.
            if (inside && c.Pixels(x, y) != vcl::ColorToRGB(colour)) std::abort();
            break;
        }
        case 22: Paths(); break;
        case 23: {
            c.Font()->SetHeight(Coord());
            c.Font()->SetStyle(vcl::TFontStyles::FromBits(in_.Byte() & 0xF));
            break;
        }
        case 24: {
            // Done outside Within, which would abort on the changed size. Later coordinates from
            // the table follow the new sides.
            bitmap_.SetWidth(kSides[in_.Byte() % std::size(kSides)]);
            bitmap_.SetHeight(kSides[in_.Byte() % std::size(kSides)]);
            break;
        }
        case 25: {
            const std::string text = Text();
            if (c.TextWidth(text) < 0 || c.TextHeight(text) < 0) std::abort();
            break;
        }
        case 26: {
            // Extreme positions set here become the starting point of a later LineTo.
            const int x = Coord(), y = Coord();
            c.SetPenPos({x, y});
            break;
        }
        }
    }

    template <class F>
    void Boxed(F draw) {
        // Corners may come in either order; `draw` gets them as read, while BoxOf sorts them out
        // for the check.
        const int x1 = Coord(), y1 = Coord(), x2 = Coord(), y2 = Coord();
        const TPoint corners[] = {{x1, y1}, {x2, y2}};
        Within(BoxOf(corners, Reach()), [&] { draw(x1, y1, x2, y2); });
    }

    void Paths() {
        std::vector<std::vector<TPoint>> points(in_.Byte() % 4);
        std::vector<vcl::TCanvasPath> paths;
        // The smallest reach, that of a pen of width 1 or less; a path of width 5 raises it to 5 /
        // 2 + 2 = 4.
        long long reach = 2;
        for (std::vector<TPoint>& p : points) {
            p = Points();
            vcl::TCanvasPath path;
            path.points = p;
            path.color = Colour();
            path.width = Coord();
            path.mode = static_cast<vcl::TPenMode>(in_.Byte() % 16);
            path.recurring = in_.Byte() % 2;
            reach = std::max<long long>(reach, std::max(path.width, 1) / 2 + 2);
            paths.push_back(path);
        }
        // All paths are drawn in one call, so they share one box: every point, grown by the widest
        // path's reach.
        std::vector<TPoint> all;
        for (const std::vector<TPoint>& p : points) all.insert(all.end(), p.begin(), p.end());
        Within(BoxOf(all, reach), [&] { canvas().DrawPaths(paths); });
    }

    void CheckPixels() {
        const raster::Surface& s = bitmap_.Surface();
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                if ((s.pixel(x, y) & ~raster::kColorMask) != 0) std::abort();
        // Probes one pixel left of the surface and one just past its bottom right corner; both lie
        // outside even when the bitmap is empty.
        if (canvas().Pixels(-1, 0) != 0xFFFFFFFFu || canvas().Pixels(s.width(), s.height()) != 0xFFFFFFFFu)
            std::abort();
    }

    Input in_;
    vcl::TBitmap bitmap_;
    vcl::TBitmap other_;
};

}  // namespace

// Text goes through the window system's renderer, on its offscreen
// platform: no display is needed.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer reads these patterns and leaves out leaks whose stack passes through either
    // library.
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Must precede Initialize, since Qt chooses its platform at startup; the 1 overrides a value
    // already in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    vcl::Application->Initialize();
    return 0;
}

// Each input gets a fresh Session, so bitmaps and canvas settings do not carry over to the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Session(std::span<const std::uint8_t>(data, size)).Run();
    return 0;
}
