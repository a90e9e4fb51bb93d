// TCanvas on bitmaps and on a surface of its own: lines, fills, copies,
// pixels, text through the renderer seam, and the touched rectangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <vector>

#include "vcl/Graphics.h"

namespace {

using namespace vcl;

// Draws on small surfaces and reads the outcome back pixel by pixel. The bitmap tests use the
// canvas a TBitmap provides; the seam tests derive from TCanvas, hand it a surface or none through
// RequireSurface and collect the rectangles it reports through Changed. Text goes to a renderer
// that is set globally, so the fixture that installs one must take it away again, and the test
// without a renderer relies on that.
constexpr TColor kWhite = 0xFFFFFF;

// Scans row by row from the top, each row from the left, so expected lists must be in that order.
// The size must not exceed the canvas: a read outside gives 0xFFFFFFFF, which would count as lit.
std::vector<TPoint> Lit(TCanvas& canvas, int w, int h, TColor background = kWhite) {
    std::vector<TPoint> lit;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (canvas.Pixels(x, y) != background) lit.push_back({x, y});
    return lit;
}

struct BitmapCanvas : testing::Test {
    BitmapCanvas() {
        bitmap.SetWidth(12);
        bitmap.SetHeight(10);
    }
    TBitmap bitmap;
    // Bound before the constructor body sizes the bitmap, so the canvas must stay the same object
    // through a resize. It must also be declared after bitmap, which it is initialised from.
    TCanvas& canvas = *bitmap.Canvas();
};

TEST_F(BitmapCanvas, NewBitmapIsWhiteAndSized) {
    EXPECT_EQ(bitmap.Width(), 12);
    EXPECT_EQ(bitmap.Height(), 10);
    EXPECT_TRUE(Lit(canvas, 12, 10).empty());
    EXPECT_EQ(bitmap.Canvas(), &canvas);
    // A negative width becomes 0, and then even (0, 0) lies outside and reads as 0xFFFFFFFF.
    bitmap.SetWidth(-3);
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_EQ(canvas.Pixels(0, 0), 0xFFFFFFFFu);
}

TEST_F(BitmapCanvas, ThinLineLeavesOutItsEndAndMovesThePen) {
    canvas.Pen()->SetColor(clRed);
    canvas.MoveTo(1, 2);
    canvas.LineTo(5, 2);
    EXPECT_EQ(canvas.PenPos(), (TPoint{5, 2}));
    // The first line lit x 1 to 4 and left out (5, 2); this one starts there, so the corner is
    // drawn once and (5, 6) stays white.
    canvas.LineTo(5, 6);
    const std::vector<TPoint> expected{{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {5, 3}, {5, 4}, {5, 5}};
    EXPECT_EQ(Lit(canvas, 12, 10), expected);
    EXPECT_EQ(canvas.Pixels(5, 6), kWhite);
    EXPECT_EQ(canvas.Pixels(3, 2), clRed);
}

TEST_F(BitmapCanvas, WidePenCoversBothEnds) {
    canvas.Pen()->SetWidth(3);
    canvas.Pen()->SetColor(clBlue);
    canvas.MoveTo(3, 4);
    canvas.LineTo(8, 4);
    // A width of 3 centred on y 4 covers rows 3 to 5, and unlike the thin line it includes the end
    // at x 8.
    for (int x = 3; x <= 8; ++x)
        for (int y = 3; y <= 5; ++y) EXPECT_EQ(canvas.Pixels(x, y), clBlue) << x << "," << y;
    EXPECT_EQ(canvas.Pixels(8, 7), kWhite);
}

TEST_F(BitmapCanvas, PenColourResolvesSystemColours) {
    canvas.Pen()->SetColor(clHighlight);
    canvas.MoveTo(0, 0);
    canvas.LineTo(3, 0);
    EXPECT_EQ(canvas.Pixels(1, 0), ColorToRGB(clHighlight));
}

TEST_F(BitmapCanvas, XorTwiceRestoresAndClearPenDrawsNothing) {
    canvas.Brush()->SetColor(clTeal);
    canvas.FillRect(Rect(0, 0, 12, 10));
    canvas.Pen()->SetMode(pmXor);
    canvas.Pen()->SetColor(clYellow);
    for (int w : {1, 4}) {
        canvas.Pen()->SetWidth(w);
        const std::array<TPoint, 4> triangle{TPoint{6, 1}, TPoint{10, 8}, TPoint{2, 8}, TPoint{6, 1}};
        canvas.Polyline(triangle);
        // The path starts and ends at (6, 1), yet the corner must be inverted just once; twice
        // would bring teal back. The thin pen manages that by leaving out the end, while the wide
        // pen's first and last segments overlap here and must act as one shape.
        EXPECT_EQ(canvas.Pixels(6, 1), clTeal ^ clYellow) << w;
        EXPECT_FALSE(Lit(canvas, 12, 10, clTeal).empty());
        canvas.Polyline(triangle);
        EXPECT_TRUE(Lit(canvas, 12, 10, clTeal).empty()) << w;
    }
    canvas.Pen()->SetStyle(psClear);
    canvas.MoveTo(0, 0);
    canvas.LineTo(11, 9);
    EXPECT_TRUE(Lit(canvas, 12, 10, clTeal).empty());
    // A clear pen draws nothing, but LineTo still moves the position.
    EXPECT_EQ(canvas.PenPos(), (TPoint{11, 9}));
}

TEST_F(BitmapCanvas, PolylineLeavesThePenPositionAlone) {
    canvas.MoveTo(7, 7);
    const std::array<TPoint, 3> path{TPoint{1, 1}, TPoint{4, 1}, TPoint{4, 4}};
    canvas.Polyline(path);
    EXPECT_EQ(canvas.PenPos(), (TPoint{7, 7}));
    EXPECT_EQ(canvas.Pixels(4, 1), clBlack);
    EXPECT_EQ(canvas.Pixels(4, 4), kWhite);
}

// A thin Polyline draws what LineTo draws from point to point, short and long paths alike.
TEST(CanvasPolyline, ThinPathEqualsItsLines) {
    for (int count : {2, 5, 16, 17, 40}) {
        TBitmap a, b;
        for (TBitmap* bm : {&a, &b}) {
            bm->SetWidth(30);
            bm->SetHeight(30);
            // With xor a pixel drawn twice cancels out, so a joint drawn once too often or too
            // seldom shows as a difference.
            bm->Canvas()->Pen()->SetMode(pmXor);
            bm->Canvas()->Pen()->SetColor(clRed);
        }
        std::vector<TPoint> path;
        // x stays within 0 to 28, but y can reach 30: in the path of 40, point 25 is (1, 30), one
        // row below the bitmap, so clipping is compared too.
        for (int i = 0; i < count; ++i) path.push_back({(i * 7) % 29, (i * 11 + 3) % 31});
        a.Canvas()->Polyline(path);
        b.Canvas()->MoveTo(path[0].X, path[0].Y);
        for (std::size_t i = 1; i < path.size(); ++i) b.Canvas()->LineTo(path[i].X, path[i].Y);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                ASSERT_EQ(a.Canvas()->Pixels(x, y), b.Canvas()->Pixels(x, y)) << count << ": " << x << "," << y;
        // Two blank bitmaps would also compare equal, so this makes sure something was drawn.
        EXPECT_FALSE(Lit(*a.Canvas(), 30, 30).empty());
    }
}

TEST_F(BitmapCanvas, FillRectUsesTheBrush) {
    canvas.Brush()->SetColor(clRed);
    // Right and bottom are exclusive: columns 2 to 4 and rows 3 to 5 make the 9 pixels.
    canvas.FillRect(Rect(2, 3, 5, 6));
    EXPECT_EQ(Lit(canvas, 12, 10).size(), 9u);
    EXPECT_EQ(canvas.Pixels(4, 5), clRed);
    EXPECT_EQ(canvas.Pixels(5, 5), kWhite);

    canvas.Brush()->SetStyle(bsClear);
    // Setting a colour does not end the clear style, so the fill below still changes nothing.
    canvas.Brush()->SetColor(clBlue);
    canvas.FillRect(Rect(0, 0, 12, 10));
    EXPECT_EQ(Lit(canvas, 12, 10).size(), 9u);

    canvas.Brush()->SetStyle(bsHorizontal);
    canvas.FillRect(Rect(0, 0, 12, 10));
    EXPECT_EQ(canvas.Pixels(0, 3), clBlue);
    EXPECT_EQ(canvas.Pixels(0, 2), kWhite);
    EXPECT_EQ(canvas.Pixels(3, 4), clRed);  // the gaps keep what was there
}

TEST_F(BitmapCanvas, DrawCopiesTheWholeBitmapAtItsOffset) {
    TBitmap small;
    small.SetWidth(3);
    small.SetHeight(2);
    small.Canvas()->SetPixels(0, 0, clRed);
    small.Canvas()->SetPixels(2, 1, clLime);
    // Cut at the left edge: only the lime pixel arrives, at (-2 + 2, 8 + 1) = (0, 9).
    canvas.Draw(-2, 8, &small);
    // Cut at the right and bottom: red lands on (10, 9), while lime would fall on (12, 10),
    // outside.
    canvas.Draw(10, 9, &small);
    canvas.Draw(4, 4, &small);
    // A null bitmap is accepted and draws nothing.
    canvas.Draw(0, 0, nullptr);
    const std::vector<TPoint> expected{{4, 4}, {6, 5}, {0, 9}, {10, 9}};
    EXPECT_EQ(Lit(canvas, 12, 10), expected);
    EXPECT_EQ(canvas.Pixels(0, 9), clLime);
    EXPECT_EQ(canvas.Pixels(10, 9), clRed);
}

TEST_F(BitmapCanvas, PixelsReadAndWrite) {
    canvas.SetPixels(3, 4, clBtnFace);
    EXPECT_EQ(canvas.Pixels(3, 4), ColorToRGB(clBtnFace));
    // Writes outside are ignored: x 12 is the first column past the edge, and it must not wrap
    // into the next row.
    canvas.SetPixels(-1, 4, clRed);
    canvas.SetPixels(12, 0, clRed);
    EXPECT_EQ(Lit(canvas, 12, 10).size(), 1u);
    for (TPoint p : {TPoint{-1, 0}, TPoint{0, -1}, TPoint{12, 0}, TPoint{0, 10}, TPoint{INT_MIN, INT_MAX}})
        EXPECT_EQ(canvas.Pixels(p.X, p.Y), 0xFFFFFFFFu);
}

TEST_F(BitmapCanvas, WithoutTextRendererTextDrawsNothing) {
    ASSERT_EQ(GetTextRenderer(), nullptr);
    canvas.TextOut(1, 1, "Los");
    EXPECT_EQ(canvas.TextWidth("Los"), 0);
    EXPECT_EQ(canvas.TextHeight("Los"), 0);
    EXPECT_TRUE(Lit(canvas, 12, 10).empty());
    // With no renderer the text has width 0, so the pen ends where the text began.
    EXPECT_EQ(canvas.PenPos(), (TPoint{1, 1}));
}

// A canvas over a surface of its own that records what it reports.
class RecordingCanvas : public TCanvas {
public:
    raster::Surface surface{16, 8};
    // When false, RequireSurface returns an empty TSurfaceWrite, which stands for having nothing
    // to draw on.
    bool available = true;
    std::vector<raster::Rect> changes;

protected:
    TSurfaceWrite RequireSurface() override { return available ? TSurfaceWrite(surface) : TSurfaceWrite(); }
    void Changed(const raster::Rect& touched) override { changes.push_back(touched); }
};

TEST(CanvasSeam, ReportsTouchedRectanglesClipped) {
    RecordingCanvas c;
    c.MoveTo(-5, 2);
    c.LineTo(4, 2);
    c.Brush()->SetColor(clRed);
    c.FillRect(Rect(10, 5, 40, 40));
    c.SetPixels(15, 7, clBlue);
    c.Pen()->SetWidth(3);
    c.MoveTo(3, 100);
    c.LineTo(9, 100);  // entirely outside: nothing to report
    // Rectangles exclude right and bottom and are cut to the 16 x 8 surface. The line from x -5 to
    // 4 touches columns 0 to 3, giving {0, 2, 4, 3}; the fill up to 40 ends at 16 and 8.
    const std::vector<raster::Rect> expected{{0, 2, 4, 3}, {10, 5, 16, 8}, {15, 7, 16, 8}};
    EXPECT_EQ(c.changes, expected);
}

TEST(CanvasSeam, WithoutSurfaceNothingHappens) {
    RecordingCanvas c;
    c.available = false;
    c.MoveTo(0, 0);
    c.LineTo(5, 5);
    EXPECT_EQ(c.PenPos(), (TPoint{5, 5}));
    c.FillRect(Rect(0, 0, 16, 8));
    c.SetPixels(1, 1, clRed);
    EXPECT_EQ(c.Pixels(1, 1), 0xFFFFFFFFu);
    EXPECT_TRUE(c.changes.empty());
    c.available = true;
    // Still white once the surface is back: the calls made without it were dropped, not kept for
    // later.
    EXPECT_EQ(c.Pixels(1, 1), kWhite);
}

// Stands in for a real text renderer with fixed measures, so expected positions can be worked out
// by hand. It records what the canvas passes on and marks one pixel at the text's origin to show
// which surface it was given.
class FakeRenderer : public TTextRenderer {
public:
    struct Call {
        int x, y;
        std::string text;
        TColor font_color, background;
    };
    std::vector<Call> calls;

    raster::Rect DrawText(raster::Surface& surface, int x, int y, const std::string& text, const TFont& font,
                          TColor background) override {
        calls.push_back({x, y, text, font.Color(), background});
        surface.set_pixel(x, y, 0x010101);
        // A 100 x 100 cell, cut at the integer range's edge.
        const auto end = [](int from) { return static_cast<int>(std::min<long long>(from + 100LL, INT_MAX)); };
        // Far larger than the test surface, so the canvas has to clip it: text at (2, 3) claims
        // {2, 3, 102, 103}, and {2, 3, 16, 8} is reported.
        return {x, y, end(x), end(y)};
    }
    TPoint TextExtent(const std::string& text, const TFont& font) override {
        // Five pixels for each byte of the text; the font's height is negative here, so the sign
        // is turned.
        return {static_cast<int>(text.size()) * 5, -font.Height()};
    }
};

struct WithRenderer : testing::Test {
    WithRenderer() { SetTextRenderer(&renderer); }
    // The body runs before the member renderer is destroyed, so the global pointer does not
    // outlive it.
    ~WithRenderer() override { SetTextRenderer(nullptr); }
    FakeRenderer renderer;
};

TEST_F(WithRenderer, TextGoesThroughTheRenderer) {
    RecordingCanvas c;
    c.Font()->SetColor(clRed);
    c.Brush()->SetColor(clBtnFace);
    c.TextOut(2, 3, "Winkel");
    // Six characters of 5 pixels move the pen from 2 to 32, past the surface's edge without being
    // clipped.
    EXPECT_EQ(c.PenPos(), (TPoint{32, 3}));
    c.Brush()->SetStyle(bsClear);
    c.TextOut(4, 5, "10");
    ASSERT_EQ(renderer.calls.size(), 2u);
    EXPECT_EQ(renderer.calls[0].text, "Winkel");
    EXPECT_EQ(renderer.calls[0].font_color, clRed);
    EXPECT_EQ(renderer.calls[0].background, ColorToRGB(clBtnFace));
    // A clear brush passes clNone as the background instead of a colour.
    EXPECT_EQ(renderer.calls[1].background, clNone);
    EXPECT_EQ(c.TextWidth("Los"), 15);
    EXPECT_EQ(c.TextHeight("Los"), 11);
    EXPECT_EQ(c.Pixels(2, 3), 0x010101u);
    const std::vector<raster::Rect> expected{{2, 3, 16, 8}, {4, 5, 16, 8}};
    EXPECT_EQ(c.changes, expected);
}

TEST_F(WithRenderer, ThePenAfterTextAtTheRangesEdgeStaysThere) {
    RecordingCanvas c;
    c.TextOut(INT_MAX - 3, 7, "Winkel");
    // INT_MAX - 3 plus 30 would overflow, so the position stops at INT_MAX. At the lower end
    // INT_MIN + 15 fits and is not changed.
    EXPECT_EQ(c.PenPos(), (TPoint{INT_MAX, 7}));
    c.TextOut(INT_MIN, 8, "Los");
    EXPECT_EQ(c.PenPos(), (TPoint{INT_MIN + 15, 8}));
}

}  // namespace
