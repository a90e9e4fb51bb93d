// The examples of the canvas reference (docs/canvas.md), as they stand
// there, each run on a bitmap's canvas and again on a shown window's, which
// must show the same pixels without a paint.
#include <array>

#include "tests/window/Support.h"
#include "vcl/Controls.h"
#include "vcl/Graphics.h"
#include "vcl/Windows.h"

namespace window_test {
namespace {

using namespace vcl;

// The points are listed so that each edge skips a tip, which makes the outline cross itself and go
// around the middle twice. That is why the two fill modes disagree there.
const std::array<TPoint, 5> star{TPoint{100, 50}, TPoint{130, 140}, TPoint{55, 85},
                                 TPoint{145, 85}, TPoint{70, 140}};

// Holds the two things the examples need besides their own canvas: a canvas bound to the shown
// control and a small navy picture to draw from.
class CanvasDoc : public ShownForm {
protected:
    void SetUp() override {
        ShownForm::SetUp();
        window.SetControl(control);
        // A new bitmap starts out white, so the window is painted white too; otherwise untouched
        // pixels would already differ in Both.
        window.Brush()->SetColor(clWhite);
        window.FillRect(control->ClientRect());
        window.Brush()->SetColor(clWhite);
        picture.SetWidth(20);
        picture.SetHeight(10);
        picture.Canvas()->Brush()->SetColor(clNavy);
        picture.Canvas()->FillRect(Rect(0, 0, 20, 10));
    }

    // Runs `example` on a 200 x 150 bitmap and on the window, and checks
    // that the window shows what the bitmap holds, without a paint.
    template <class Example>
    const raster::Surface& Both(Example example) {
        TBitmap bitmap;
        bitmap.SetWidth(200);
        bitmap.SetHeight(150);
        TCanvas* Canvas = bitmap.Canvas();  // a new bitmap is white
        example(Canvas);
        // Read before the window is drawn on and compared after Settle, which gives a pending
        // paint the chance to run. An unchanged count shows that the pixels came from the drawing
        // calls themselves.
        const int paints = control->paints;
        example(static_cast<TCanvas*>(&window));
        Settle();
        EXPECT_EQ(control->paints, paints);
        const raster::Surface& shown = *control->WindowSurface();
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 200; ++x)
                if (shown.pixel(x, y) != bitmap.Surface().pixel(x, y)) {
                    // Stops at the first difference, so a wrong example reports one pixel and not
                    // up to 30000.
                    ADD_FAILURE() << "the window differs at (" << x << ", " << y << ")";
                    return shown;
                }
        // The reference is to the control's own surface, not to the local bitmap, which ends here.
        // Check its pixels before calling Both again, since the next example draws over them. The
        // window canvas also keeps its settings between calls, while the bitmap is new each time.
        return shown;
    }

    TControlCanvas window;
    TBitmap picture;
};

TEST_F(CanvasDoc, PenBrushAndLines) {
    const raster::Surface& s = Both([](TCanvas* Canvas) {
        Canvas->Pen()->SetColor(clRed);
        Canvas->Pen()->SetWidth(3);
        Canvas->Brush()->SetStyle(bsDiagCross);
        Canvas->MoveTo(10, 10);
        Canvas->LineTo(190, 60);
        const std::array<TPoint, 3> zigzag{TPoint{10, 80}, TPoint{60, 40}, TPoint{110, 80}};
        Canvas->Polyline(zigzag);
        // Polyline leaves the pen position alone, so it is still the end of the LineTo before it.
        EXPECT_EQ(Canvas->PenPos(), (TPoint{190, 60}));
        const std::array<TPoint, 2> across{TPoint{10, 140}, TPoint{190, 140}};
        const std::array<TCanvasPath, 2> paths{TCanvasPath{zigzag, clBlue, 1, pmXor},
                                               TCanvasPath{across, clGreen, 3}};
        Canvas->DrawPaths(paths);  // both in one call
        EXPECT_EQ(Canvas->Pen()->Color(), clRed) << "the canvas's pen stays";
    });
    // On the sloping line: at x = 100 it has gone 90 of 180 columns, so y = 10 + 50 / 2 = 35.
    EXPECT_EQ(s.pixel(100, 35), clRed);
    EXPECT_EQ(s.pixel(60, 40), clRed ^ clBlue) << "the thin XOR path over the red zigzag";
    // A pen 3 wide around y = 140 covers rows 139 to 141, so this pixel also proves the width.
    EXPECT_EQ(s.pixel(100, 141), clGreen);
}

TEST_F(CanvasDoc, RectanglesAndFrames) {
    const raster::Surface& s = Both([](TCanvas* Canvas) {
        Canvas->Brush()->SetColor(clLime);
        Canvas->FillRect(Rect(10, 10, 60, 40));
        Canvas->FrameRect(Rect(70, 10, 120, 40));
        Canvas->Rectangle(130, 10, 190, 40);
    });
    // Right and bottom edges are exclusive: the rectangle to (60, 40) ends at pixel (59, 39), and
    // the one to (190, 40) ends at (189, 39), leaving (190, 40) white.
    EXPECT_EQ(s.pixel(59, 39), clLime);
    EXPECT_EQ(s.pixel(70, 39), clLime);
    EXPECT_EQ(s.pixel(71, 38), clWhite);  // a frame is only its border
    EXPECT_EQ(s.pixel(130, 10), clBlack);  // the default pen
    EXPECT_EQ(s.pixel(189, 39), clBlack);
    EXPECT_EQ(s.pixel(150, 25), clLime);
    EXPECT_EQ(s.pixel(190, 40), clWhite);
}

TEST_F(CanvasDoc, PolygonsInBothFillModes) {
    const raster::Surface& alternate = Both([](TCanvas* Canvas) {
        Canvas->Brush()->SetColor(clYellow);
        Canvas->Polygon(star);
    });
    // A ray from the middle crosses two edges, an even number, so ALTERNATE leaves it open, while
    // the tip at (100, 65) is enclosed once and filled. WINDING counts both turns in the same
    // direction, gets 2 and not 0, and fills the middle.
    EXPECT_EQ(alternate.pixel(100, 95), clWhite);  // the star's middle stays open
    EXPECT_EQ(alternate.pixel(100, 65), clYellow);
    const raster::Surface& winding = Both([](TCanvas* Canvas) {
        Canvas->Brush()->SetColor(clYellow);
        Canvas->SetPolyFillMode(WINDING);
        Canvas->Polygon(star);  // the middle filled too
        EXPECT_EQ(Canvas->PolyFillMode(), WINDING);
    });
    EXPECT_EQ(winding.pixel(100, 95), clYellow);
}

TEST_F(CanvasDoc, PixelsPicturesAndText) {
    const raster::Surface& s = Both([&](TCanvas* Canvas) {
        Canvas->SetPixels(5, 5, clBlue);
        Canvas->Draw(0, 100, &picture);  // picture: another TBitmap
        Canvas->Font()->SetColor(clRed);
        // With a clear brush the text is drawn without a filled box behind it.
        Canvas->Brush()->SetStyle(bsClear);
        Canvas->TextOut(10, 120, "Garden");
        const int w = Canvas->TextWidth("Garden");
        EXPECT_GT(w, 20);
        EXPECT_GT(Canvas->TextHeight("Garden"), 5);
        EXPECT_EQ(Canvas->PenPos(), (TPoint{10 + w, 120}));
    });
    EXPECT_EQ(s.pixel(5, 5), clBlue);
    // The last pixel of the 20 x 10 picture drawn at (0, 100): 0 + 19 and 100 + 9.
    EXPECT_EQ(s.pixel(19, 109), clNavy);
}

// The canvas measures text the same whatever it draws on.
TEST_F(CanvasDoc, TextMeasuresAlikeOnEveryCanvas) {
    TBitmap bitmap;
    for (const char* text : {"", "W", "Turtle graphics", "Hg"}) {
        // Layout worked out on a bitmap holds on a window only if both measure alike, the empty
        // string included.
        EXPECT_EQ(bitmap.Canvas()->TextWidth(text), window.TextWidth(text)) << text;
        EXPECT_EQ(bitmap.Canvas()->TextHeight(text), window.TextHeight(text)) << text;
    }
    EXPECT_EQ(window.TextWidth(""), 0);
    EXPECT_LT(window.TextWidth("W"), window.TextWidth("WW"));
}

// The setter returns the mode it replaces, or 0 when it refuses the value. A refused value changes
// nothing, so after 3 and 0 the mode is still WINDING, and the last call reports it as the
// previous one.
TEST(CanvasFillMode, OnlyTheTwoModesAreTaken) {
    TBitmap bitmap;
    TCanvas* c = bitmap.Canvas();
    EXPECT_EQ(c->PolyFillMode(), ALTERNATE);
    EXPECT_EQ(c->SetPolyFillMode(WINDING), ALTERNATE);
    EXPECT_EQ(c->SetPolyFillMode(3), 0);
    EXPECT_EQ(c->SetPolyFillMode(0), 0);
    EXPECT_EQ(c->PolyFillMode(), WINDING);
    EXPECT_EQ(c->SetPolyFillMode(ALTERNATE), WINDING);
}

}  // namespace
}  // namespace window_test
