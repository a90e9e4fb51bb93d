// The view: the first paint, clearing with solid and hatched brushes,
// repainting, the scroll bars around the centred view, and the canvases'
// brushes and fonts.
#include "tests/turtle/Support.h"

namespace turtle_test {
namespace {

using turtle_module::OffX;
using turtle_module::OffY;
using turtle_module::OriginX;
using turtle_module::OriginY;

// The low byte is red, so red and green at full strength with no blue make yellow.
// ClearFillsWithAColouredBackgroundAndCursorsKeepTheirColour relies on these bits for its XOR sum.
inline constexpr raster::Color kYellow = 0x00FFFF;

// Pins the numbers the later tests build on. The client area is 545 x 441, each bar's range is
// twice the client size along its axis, and the bars start at half the client size, rounded down:
// 545 / 2 = 272 and 441 / 2 = 220.
TEST_F(TurtleWindow, FreshComponentShowsTurtleZeroAtTheCentreOfTheClientArea) {
    EXPECT_EQ(turtle->ClientWidth(), 545);
    EXPECT_EQ(turtle->ClientHeight(), 441);
    EXPECT_EQ(Window().width(), 545);
    EXPECT_EQ(Window().height(), 441);
    // The vertical range was set after the horizontal bar came, from the
    // client height that bar left.
    EXPECT_EQ(turtle->HorzScrollBar()->Range(), 1090);
    EXPECT_EQ(turtle->VertScrollBar()->Range(), 882);
    EXPECT_EQ(turtle->HorzScrollBar()->Position(), 272);
    EXPECT_EQ(turtle->VertScrollBar()->Position(), 220);
    EXPECT_EQ(turtle->CanvasWidth(), Picture().width());
    EXPECT_EQ(turtle->CanvasHeight(), Picture().height());
    EXPECT_EQ(OriginX, turtle->CanvasWidth() / 2);
    EXPECT_EQ(OriginY, turtle->CanvasHeight() / 2);
    EXPECT_FALSE(turtle_module::FirstPaint);

    // The turtle at window pixel (545 - 272, 441 - 220), a black triangle
    // pointing up, on a white picture.
    EXPECT_EQ(WindowX(0), 273);
    EXPECT_EQ(WindowY(0), 221);
    // The dump is laid with its pixel (20, 20) on the turtle, so its top-left corner falls on
    // window pixel (253, 201). The next two checks add that nothing else is on the window and that
    // the cursor never reaches the picture.
    EXPECT_EQ(CountDifferences(Window(), 273 - 20, 221 - 20, LoadDump("cursor_heading0.txt")), 0);
    EXPECT_EQ(CountNot(Window(), kWhite), cursor);
    EXPECT_EQ(CountNot(Picture(), kWhite), 0);
}

// Builds its own form instead of using the TurtleWindow fixture, because that fixture's component
// has already painted and left FirstPaint false. ResetModuleState has to come first: the flag
// belongs to the module, so an earlier test in the same process may have used it up.
TEST(TurtleFirstPaint, ErasesWhatWasDrawnBeforeAndSendsEveryTurtleHome) {
    ResetModuleState();
    std::unique_ptr<vcl::TForm> form(new vcl::TForm(nullptr));
    // The frame is added on top so that 600 x 480 is left for the form's client area, which holds
    // the 561 x 457 component completely.
    form->SetBounds(0, 0, 600 + vcl::TForm::kFrameWidth, 480 + vcl::TForm::kFrameHeight);
    auto* turtle = new CountingTurtle(form.get());
    turtle->SetParent(form.get());
    turtle->SetBounds(0, 0, 561, 457);
    // Turtle 0 starts at the bitmap's top-left corner until something
    // sends it home.
    turtle->SetPos(30, 30);
    turtle->TurnRight(45);
    turtle->SetNum(3);
    turtle->SetPos(-50, 20);
    turtle->SetNum(0);
    // Without something on the bitmap beforehand, the check for an all-white picture after the
    // paint would pass even if nothing had been erased.
    ASSERT_NE(CountNot(turtle->Bitmap()->Surface(), kWhite), 0);

    form->Show();
    ASSERT_TRUE(PumpUntil([&] { return turtle->paints > 0; }));
    EXPECT_EQ(CountNot(turtle->Bitmap()->Surface(), kWhite), 0);
    // Turtle 3 is not the current one when the paint comes, so this fails if only the current
    // turtle is sent home.
    for (int i : {0, 3}) {
        EXPECT_EQ(turtle->Turtles(i).x, OriginX) << i;
        EXPECT_EQ(turtle->Turtles(i).y, OriginY) << i;
        EXPECT_EQ(turtle->Turtles(i).heading, 0) << i;
    }
    EXPECT_EQ(turtle->Num(), 0);
    EXPECT_TRUE(turtle->PenIsDown());
    // Both cursors sit on each other at the origin, so XOR leaves nothing.
    EXPECT_EQ(CountNot(*turtle->WindowSurface(), kWhite), 0);

    // Only the program's first paint clears: a second component keeps what
    // was drawn before its own first paint.
    auto* second = new CountingTurtle(form.get());
    second->SetParent(form.get());
    second->SetBounds(0, 0, 300, 200);
    second->HideCursor();
    second->Forward(40);
    // Counted after the last drawing call and before events are pumped. An erasing first paint
    // would bring the count to 0, so an equal count afterwards shows that the drawing survived.
    const int drawn = CountNot(second->Bitmap()->Surface(), kWhite);
    ASSERT_NE(drawn, 0);
    ASSERT_TRUE(PumpUntil([&] { return second->paints > 0; }));
    EXPECT_EQ(CountNot(second->Bitmap()->Surface(), kWhite), drawn);
}

// The background is white already, so a setter that returned early on an unchanged value would
// fail here. Drawing, turtles 0 and 7, the current number and both bars are first moved away from
// their start values, so that each check after the call can tell a reset from no change.
TEST_F(TurtleWindow, SettingBGColorClearsAndHomesEvenWhenUnchanged) {
    turtle->Forward(100);
    turtle->TurnRight(120);
    turtle->SetNum(7);
    turtle->TurnLeft(10);
    turtle->SetPos(-80, -40);
    turtle->SetNum(0);
    turtle->HorzScrollBar()->SetPosition(0);
    turtle->VertScrollBar()->SetPosition(400);
    Repaint();
    ASSERT_NE(CountNot(Picture(), kWhite), 0);

    turtle->SetBGColor(kWhite);
    EXPECT_EQ(CountNot(Picture(), kWhite), 0);
    for (int i : {0, 7}) {
        EXPECT_EQ(turtle->Turtles(i).x, OriginX) << i;
        EXPECT_EQ(turtle->Turtles(i).y, OriginY) << i;
        EXPECT_EQ(turtle->Turtles(i).heading, 0) << i;
    }
    EXPECT_EQ(turtle->Num(), 0);
    EXPECT_TRUE(turtle->PenIsDown());
    EXPECT_EQ(turtle->HorzScrollBar()->Position(), 272);
    EXPECT_EQ(turtle->VertScrollBar()->Position(), 220);
    Repaint();
    EXPECT_EQ(WindowX(0), 273);
    EXPECT_EQ(WindowY(0), 221);
    EXPECT_EQ(CountNot(Window(), kWhite), 0) << "two cursors on one spot cancel";
}

// Follows the cursors through Clear by counting pixels. A cursor is drawn by XOR, so a toggle
// removes it where it is shown and draws it where it is not; the stray triangle later in this test
// comes from that.
TEST_F(TurtleWindow, ClearShowsTheBitmapAndOnlyTheCurrentCursor) {
    turtle->PenUp();
    turtle->SetNum(1);
    turtle->SetPos(100, 0);
    turtle->SetNum(0);
    turtle->SetPos(-100, 0);
    Repaint();
    // The lifted pen matters: a line left by either SetPos would add its own pixels, and the total
    // would no longer be a plain multiple of the cursor's size.
    ASSERT_EQ(CountNot(Window(), kWhite), 2 * cursor);

    turtle->Clear();
    // Step 3 painted the bitmap over both cursors; step 4 drew turtle 0's.
    EXPECT_EQ(CursorDifferences(0, 0, LoadDump("cursor_heading0.txt")), 0);
    EXPECT_EQ(CountNot(Window(), kWhite), cursor);

    // Turtle 0 leaves the origin; turtle 1's first toggle then draws the
    // cursor it never had there, which stays until the next paint.
    turtle->Forward(50);
    // Turtle 0's move took its triangle from the origin to (0, 50). Turtle 1 is at the origin too,
    // but not drawn, so its move first puts a triangle there and then one at (0, -50), which makes
    // three. The pen is still up after Clear, or the two moves would add line pixels to the count.
    turtle->SetNum(1);
    turtle->Forward(-50);
    EXPECT_EQ(CursorDifferences(0, 0, LoadDump("cursor_heading0.txt")), 0);
    EXPECT_EQ(CursorDifferences(0, 50, LoadDump("cursor_heading0.txt")), 0);
    EXPECT_EQ(CursorDifferences(0, -50, LoadDump("cursor_heading0.txt")), 0);
    EXPECT_EQ(CountNot(Window(), kWhite), 3 * cursor);
    Repaint();
    EXPECT_EQ(CountNot(Window(), kWhite), 2 * cursor);
    // The count equals the whole cursor because not one pixel of the triangle is left at the
    // origin once the paint has covered the stray one.
    EXPECT_EQ(CursorDifferences(0, 0, LoadDump("cursor_heading0.txt")), cursor);
}

TEST_F(TurtleWindow, ClearFillsWithAColouredBackgroundAndCursorsKeepTheirColour) {
    turtle->Forward(60);
    turtle->SetBGColor(kYellow);
    EXPECT_EQ(CountNot(Picture(), kYellow), 0);
    EXPECT_EQ(turtle->Color(), kBlack) << "read at the line's first pixel before the fill";
    // The cursor pen is the turtle's colour XOR BGColor, so on BGColor the
    // triangle shows black.
    EXPECT_EQ(Window().pixel(WindowX(0), WindowY(12)), kBlack);
    // Traced through: black 0x000000 XOR yellow 0x00FFFF gives a pen of 0x00FFFF, and that pen
    // XORed onto the yellow 0x00FFFF gives 0x000000. Equal counts of black and of non-yellow
    // pixels leave no room for a third colour.
    EXPECT_EQ(CountColor(Window(), kBlack), cursor);
    EXPECT_EQ(CountNot(Window(), kYellow), cursor);
    turtle->Forward(30);
    // The black read before the fill does not last: once the turtle has moved over the yellow
    // picture, Color follows what is there now.
    EXPECT_EQ(turtle->Color(), kYellow);
}

// Plants a red pixel to fix the order inside the clear. If the fill came before the reading, Color
// would be white, just like the pixel itself.
TEST_F(TurtleWindow, ColorAfterClearIsTheOriginPixelBeforeTheFill) {
    turtle->Canvas()->SetPixels(OriginX, OriginY, kRed);
    turtle->SetBGColor(kWhite);
    EXPECT_EQ(turtle->Color(), kRed);
    EXPECT_EQ(Picture().pixel(OriginX, OriginY), kWhite);
}

TEST_F(TurtleWindow, HatchedBrushDrawsItsLinesInBGColorOverThePicture) {
    // A line down bitmap column 3 from the top edge, under the hatch.
    turtle->HideCursor();
    // Turtle coordinates count from the origin with y upwards, so a point lands on bitmap column
    // OriginX + x and row OriginY - y. Here that is column 3, row 0, and the second SetPos goes
    // down to row 32. The pen is up for the first move only, or a line from the centre to the
    // corner would spoil the comparison.
    turtle->PenUp();
    turtle->SetPos(3 - OriginX, OriginY);
    turtle->PenDown();
    turtle->SetPos(3 - OriginX, OriginY - 32);
    turtle->Brush()->SetStyle(vcl::bsCross);
    turtle->SetBGColor(kRed);

    const raster::Surface golden = LoadDump("hatch_cross_over_line.txt");
    EXPECT_EQ(CountDifferences(Picture(), 0, 0, golden), 0);
    EXPECT_EQ(CountColor(Picture(), kBlack), CountColor(golden, kBlack)) << "no line elsewhere";
    // A hatch paints only its lines. Were the gaps filled as well, white would fall below half of
    // the picture; the sum after this shows that no colour besides white, red and black appears.
    EXPECT_GT(CountColor(Picture(), kWhite), Picture().width() * Picture().height() / 2);
    EXPECT_EQ(CountColor(Picture(), kWhite) + CountColor(Picture(), kRed) + CountColor(Picture(), kBlack),
              Picture().width() * Picture().height());
    EXPECT_EQ(WindowDiffersFromBitmap(*turtle), 0);

    // The component's brush is back on the bitmap canvas; a solid brush
    // then covers the hatch.
    EXPECT_EQ(turtle->Bitmap()->Canvas()->Brush()->Style(), vcl::bsCross);
    // The fill uses BGColor, so the canvas brush must get its own colour back as well as its
    // style; otherwise later drawing on the bitmap would come out red.
    EXPECT_EQ(turtle->Bitmap()->Canvas()->Brush()->Color(), turtle->Brush()->Color());
    turtle->Brush()->SetStyle(vcl::bsSolid);
    turtle->SetBGColor(kRed);
    EXPECT_EQ(CountNot(Picture(), kRed), 0);
}

TEST_F(TurtleWindow, ClearChangesTheWindowOnlyWhereTheBitmapLiesAndKeepsTheWindowBrush) {
    // A view scrolled so far that the bitmap leaves the window's left and
    // top uncovered; what the paint put there must stay.
    turtle->HideCursor();
    turtle->HorzScrollBar()->SetPosition(0);
    turtle->VertScrollBar()->SetPosition(0);
    Repaint();
    // The offset is the bar's position plus the origin minus the client size, so position 0 gives
    // OffX = OriginX - 545. That is negative only for a picture narrower than 1090 pixels, and the
    // uncovered strip this test needs exists only then. OffY works the same way with 441.
    ASSERT_LT(OffX, 0);
    ASSERT_LT(OffY, 0);
    turtle->WindowCanvas()->SetPixels(0, 0, kRed);
    const raster::Surface before = Window();
    vcl::TBrush* brush = turtle->WindowCanvas()->Brush();
    // A colour and style that the clear itself would not use: filling the window with this brush
    // would leave black hatching, and a brush changed but not put back shows up in the last two
    // checks.
    brush->SetColor(kBlack);
    brush->SetStyle(vcl::bsDiagCross);

    turtle->SetBGColor(kYellow);
    int differences = 0;
    for (int y = 0; y < Window().height(); ++y)
        for (int x = 0; x < Window().width(); ++x) {
            // Window pixel (x, y) shows bitmap pixel (x + OffX, y + OffY). Where that falls
            // outside the bitmap, the pixel must still be what the snapshot holds, including the
            // red one at (0, 0).
            const bool covered = Picture().rect().contains(x + OffX, y + OffY);
            const raster::Color expected = covered ? Picture().pixel(x + OffX, y + OffY) : before.pixel(x, y);
            if (Window().pixel(x, y) != expected) ++differences;
        }
    EXPECT_EQ(differences, 0);
    EXPECT_EQ(Window().pixel(0, 0), kRed);
    EXPECT_EQ(Window().pixel(Window().width() - 1, Window().height() - 1), kYellow);
    EXPECT_EQ(brush->Color(), kBlack);
    EXPECT_EQ(brush->Style(), vcl::bsDiagCross);
}

TEST_F(TurtleWindow, BrushChangesReachBothCanvasesAndClearStillFillsWithBGColor) {
    turtle->Brush()->SetColor(kYellow);
    turtle->Brush()->SetStyle(vcl::bsClear);
    // The cast gives both list elements the same pointer type, which a braced list in a range-for
    // needs.
    for (vcl::TCanvas* canvas : {static_cast<vcl::TCanvas*>(turtle->WindowCanvas()), turtle->Bitmap()->Canvas()}) {
        EXPECT_EQ(canvas->Brush()->Color(), kYellow);
        EXPECT_EQ(canvas->Brush()->Style(), vcl::bsClear);
    }
    // A clear brush would fill nothing; the fill is solid in BGColor.
    turtle->Forward(50);
    turtle->SetBGColor(kRed);
    EXPECT_EQ(CountNot(Picture(), kRed), 0);
    EXPECT_EQ(turtle->Bitmap()->Canvas()->Brush()->Color(), kYellow);
    EXPECT_EQ(turtle->Bitmap()->Canvas()->Brush()->Style(), vcl::bsClear);

    vcl::TBrush other;
    other.SetColor(kBlack);
    other.SetStyle(vcl::bsVertical);
    // Assigning a whole brush has to reach both canvases just as setting its single properties
    // does.
    turtle->SetBrush(&other);
    EXPECT_EQ(turtle->Brush()->Style(), vcl::bsVertical);
    EXPECT_EQ(turtle->WindowCanvas()->Brush()->Color(), kBlack);
    EXPECT_EQ(turtle->Bitmap()->Canvas()->Brush()->Style(), vcl::bsVertical);
}

TEST_F(TurtleWindow, FontIsTheBitmapCanvasFontAndFollowsOntoTheWindowCanvas) {
    EXPECT_EQ(turtle->Font(), turtle->Bitmap()->Canvas()->Font());
    // The change is made through the font object and not through SetFont, so the window canvas can
    // follow only if changes to that object are passed on.
    turtle->Font()->SetColor(kRed);
    EXPECT_EQ(turtle->WindowCanvas()->Font()->Color(), kRed);

    vcl::TFont other;
    other.SetName("Courier New");
    other.SetHeight(-20);
    turtle->SetFont(&other);
    EXPECT_EQ(turtle->Font()->Name(), "Courier New");
    EXPECT_EQ(turtle->Bitmap()->Canvas()->Font()->Height(), -20);
    EXPECT_EQ(turtle->WindowCanvas()->Font()->Name(), "Courier New");
    EXPECT_EQ(turtle->WindowCanvas()->Font()->Height(), -20);
}

TEST_F(TurtleWindow, TextOnTheCanvasShowsAfterTheRepaint) {
    // Taken before Canvas is read, because that read is what asks for the paint awaited below.
    const int before = turtle->paints;
    vcl::TCanvas* canvas = turtle->Canvas();
    EXPECT_EQ(canvas, turtle->Bitmap()->Canvas());
    canvas->TextOut(OriginX + 20, OriginY + 20, "Hallo");
    EXPECT_GT(CountNot(Picture(), kWhite), 0);
    EXPECT_EQ(CountNot(Window(), kWhite), cursor) << "nothing shows before the paint";

    // Pumps events instead of calling Repaint, which would bring about a paint by itself and hide
    // a missing invalidation.
    ASSERT_TRUE(PumpUntil([&] { return turtle->paints > before; })) << "reading Canvas did not invalidate";
    // The text is now the same on both surfaces, so the cursor, which is drawn on the window
    // alone, accounts for the whole difference.
    EXPECT_EQ(WindowDiffersFromBitmap(*turtle), cursor);
    EXPECT_GT(CountNot(Window(), kWhite), cursor);
}

TEST_F(TurtleWindow, PaintDrawsTheBitmapAndEveryActiveCursorAndKeepsNum) {
    const struct {
        int num;
        int x;
    } placed[] = {{0, -150}, {9, -50}, {255, 150}};
    turtle->PenUp();
    for (const auto& p : placed) {
        turtle->SetNum(p.num);
        turtle->SetPos(p.x, 60);
    }
    // Turtle 9 is neither the first nor the last one placed, so a paint that walks through the
    // turtles and leaves Num at either end is noticed.
    turtle->SetNum(9);
    // Scribbles on the window that a paint covers.
    turtle->WindowCanvas()->Pen()->SetColor(kRed);
    turtle->WindowCanvas()->MoveTo(0, 5);
    turtle->WindowCanvas()->LineTo(500, 5);
    ASSERT_GT(CountColor(Window(), kRed), 0);
    Repaint();
    EXPECT_EQ(turtle->Num(), 9);
    EXPECT_EQ(CountColor(Window(), kRed), 0);
    for (const auto& p : placed) EXPECT_EQ(CursorDifferences(p.x, 60, LoadDump("cursor_heading0.txt")), 0) << p.num;
    EXPECT_EQ(CountNot(Window(), kWhite), 3 * cursor);

    // Turtle 255 goes, and with it every cursor: HideCursor ran.
    turtle->SetNum(-255);
    // Choosing a turtle that still exists does not bring the cursors back; the next paint must
    // leave the window white.
    turtle->SetNum(9);
    Repaint();
    EXPECT_EQ(CountNot(Window(), kWhite), 0);
}

TEST_F(TurtleWindow, InAFormDesignerEveryPaintClearsAndHomes) {
    turtle->Forward(40);
    turtle->SetDesigning(true);
    Repaint();
    // The 40-pixel line drawn before the paint is gone and the turtle is back at 0, although the
    // program's first paint is long over.
    EXPECT_EQ(CountNot(Picture(), kWhite), 0);
    EXPECT_EQ(turtle->PosY(), 0);

    // Only the designing state alone: while also loading, a paint only paints.
    turtle->SetLoading(true);
    turtle->Forward(40);
    Repaint();
    EXPECT_EQ(CountNot(Picture(), kWhite), 40);
    EXPECT_EQ(turtle->PosY(), 40);
    turtle->SetLoading(false);
    turtle->SetDesigning(false);
}

// An outer size and the client size expected from it. In each case below the client is 16 pixels
// smaller both ways, for example 400 x 300 gives 384 x 284.
struct SizeCase {
    int width;
    int height;
    int clientWidth;
    int clientHeight;
};

class ResizeTest : public TurtleWindow, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ResizeTest, RecentresWithRangesTwiceTheClientSize) {
    const SizeCase c = GetParam();
    // Moves both bars off centre first; otherwise a resize that left the positions alone could be
    // mistaken for one that recentres.
    turtle->HorzScrollBar()->SetPosition(3);
    turtle->VertScrollBar()->SetPosition(500);
    turtle->SetBounds(0, 0, c.width, c.height);
    EXPECT_EQ(turtle->ClientWidth(), c.clientWidth);
    EXPECT_EQ(turtle->ClientHeight(), c.clientHeight);
    EXPECT_EQ(turtle->HorzScrollBar()->Range(), 2 * c.clientWidth);
    EXPECT_EQ(turtle->VertScrollBar()->Range(), 2 * c.clientHeight);
    EXPECT_EQ(turtle->HorzScrollBar()->Position(), c.clientWidth / 2);
    EXPECT_EQ(turtle->VertScrollBar()->Position(), c.clientHeight / 2);
    EXPECT_TRUE(turtle->HorzScrollBar()->IsScrollBarVisible());
    EXPECT_TRUE(turtle->VertScrollBar()->IsScrollBarVisible());

    Repaint();
    EXPECT_EQ(Window().width(), c.clientWidth);
    EXPECT_EQ(Window().height(), c.clientHeight);
    // Written as size minus half, since halves round down: a client width of 745 gives 745 - 372 =
    // 373, an even 384 gives 192.
    EXPECT_EQ(WindowX(0), c.clientWidth - c.clientWidth / 2);
    EXPECT_EQ(WindowY(0), c.clientHeight - c.clientHeight / 2);
    EXPECT_EQ(CursorDifferences(0, 0, LoadDump("cursor_heading0.txt")), 0);
    EXPECT_EQ(CountNot(Window(), kWhite), cursor);
}

// Mixes smaller and larger clients, odd and even sizes, and a narrow, tall one where width shrinks
// while height grows. 562 x 458 ends up just one pixel larger each way than the usual 545 x 441
// client.
INSTANTIATE_TEST_SUITE_P(Sizes, ResizeTest,
                         ::testing::Values(SizeCase{400, 300, 384, 284}, SizeCase{761, 557, 745, 541},
                                           SizeCase{300, 200, 284, 184}, SizeCase{562, 458, 546, 442},
                                           SizeCase{100, 600, 84, 584}),
                         [](const auto& info) {
                             // Names a case by its outer size, such as 400x300, because test names
                             // may hold only letters, digits and underscores.
                             return NameOf(info.param.width) + "x" + NameOf(info.param.height);
                         });

TEST_F(TurtleWindow, ScrollingMovesTheViewWithoutTouchingThePicture) {
    turtle->Forward(50);
    Repaint();
    const int drawn = CountNot(Picture(), kWhite);
    ASSERT_EQ(drawn, 50);

    // A view that stays inside the bitmap, however small the screen.
    turtle->HorzScrollBar()->SetPosition(545 - OriginX + 20);
    turtle->VertScrollBar()->SetPosition(441 - OriginY + 10);
    Repaint();
    // The position was 545 - OriginX + 20, and adding OriginX - 545 leaves 20. The origin
    // therefore shows 20 pixels left of its bitmap column and 10 above its row.
    EXPECT_EQ(OffX, 20);
    EXPECT_EQ(OffY, 10);
    EXPECT_EQ(WindowX(0), OriginX - 20);
    EXPECT_EQ(WindowY(0), OriginY - 10);
    EXPECT_EQ(CountNot(Picture(), kWhite), drawn);
    EXPECT_EQ(WindowDiffersFromBitmap(*turtle), cursor) << "the bitmap at the new offset and the cursor";
    EXPECT_EQ(CountNot(Window(), kWhite), drawn + cursor);

    // Half a client width and height either way, no further.
    turtle->HorzScrollBar()->SetPosition(-5);
    turtle->VertScrollBar()->SetPosition(10000);
    EXPECT_EQ(turtle->HorzScrollBar()->Position(), 0);
    // The highest position is the range less one client size: 882 - 441 = 441.
    EXPECT_EQ(turtle->VertScrollBar()->Position(), 441);
    Repaint();
    // At position 0 the origin lies at 545 - 0, one pixel beyond the last column, 544. Vertically
    // it lies at 441 - 441 = 0, the top row.
    EXPECT_EQ(WindowX(0), 545);
    EXPECT_EQ(WindowY(0), 0);
}

}  // namespace
}  // namespace turtle_test
