// Direct drawing and paints: what a control canvas draws goes on screen
// without a paint; Invalidate, size changes and scrolling paint once per
// batch.
#include <gtest/gtest.h>

#include <QExposeEvent>
#include <QImage>
#include <QWindow>

#include <stdexcept>
#include <thread>

#include "tests/window/Support.h"

namespace window_test {
namespace {

// Draws on a shown control through a control canvas and compares the control's window surface, a
// grab of the screen and the control's paint counter. The fixture notes the counter once the form
// has settled, and tests expect that baseline plus the paints their own changes cause. Settle runs
// the event loop: what is checked before it was shown with no event processed, what is checked
// after it includes the paints that were waiting. Surface colours keep red in the low byte and
// blue in the third, so ToQRgb reorders them before a comparison: 0x0000FF becomes qRgb(255, 0,
// 0).
QRgb ToQRgb(raster::Color c) {
    return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

class DirectDrawing : public ShownForm {
protected:
    // The base fixture creates and shows the control, so it has to run before the canvas is
    // attached. The counter is read last, when the paints owed to showing the form are already in
    // it.
    void SetUp() override {
        ShownForm::SetUp();
        canvas.SetControl(control);
        canvas.Pen()->SetColor(vcl::clRed);
        paints = control->paints;
    }

    // Pixels of the control's client area that the screen shows otherwise
    // than its window surface holds.
    int ScreenDiffersFromSurface() const {
        // One grab serves the whole comparison, so all pixels come from the same moment. The
        // control sits directly on the form, so Left and Top are its offset in the grab: surface
        // pixel (0, 0) is compared with screen pixel (10, 20).
        const QImage screen = OnScreen();
        const raster::Surface& s = *control->WindowSurface();
        int n = 0;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                if (screen.pixel(control->Left() + x, control->Top() + y) != ToQRgb(s.pixel(x, y))) ++n;
        return n;
    }

    // Takes a fresh grab on each call and runs no events, so it can be asked in the middle of a
    // stretch of drawing.
    bool OnScreenAt(int x, int y, raster::Color c) const {
        return OnScreen().pixel(control->Left() + x, control->Top() + y) == ToQRgb(c);
    }

    vcl::TControlCanvas canvas;
    // The baseline, not a live count: it stays as it is while control->paints goes on counting.
    int paints = 0;
};

TEST_F(DirectDrawing, DrawnPixelsLandOnTheSurfaceAndShowWithoutAPaint) {
    canvas.MoveTo(10, 10);
    canvas.LineTo(60, 10);
    const raster::Surface& s = *control->WindowSurface();
    EXPECT_EQ(s.pixel(10, 10), vcl::clRed);
    EXPECT_EQ(s.pixel(59, 10), vcl::clRed);
    EXPECT_NE(s.pixel(60, 10), vcl::clRed) << "the last point is not drawn";
    // A paint queued by the drawing would run here, so the unchanged count below shows that none
    // was queued.
    Settle();
    EXPECT_EQ(control->paints, paints);
    EXPECT_TRUE(OnScreenAt(30, 10, vcl::clRed));
    EXPECT_EQ(ScreenDiffersFromSurface(), 0);
}

TEST_F(DirectDrawing, ShowsWithinAFrameWhileTheEventLoopIsHeldUp) {
    canvas.MoveTo(0, 5);
    canvas.LineTo(100, 5);
    canvas.MoveTo(0, 7);
    canvas.LineTo(100, 7);
    // A handler that keeps drawing for a while, with no event processed:
    // what it drew first is on screen before it ends.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(25);
    // The loop draws on row 100, away from rows 5 and 7, so what is checked there was drawn before
    // the loop began.
    while (std::chrono::steady_clock::now() < until) {
        canvas.MoveTo(0, 100);
        canvas.LineTo(100, 100);
    }
    // There is no Settle before these checks; it would let the event loop show the lines, and the
    // held-up case would go untested.
    EXPECT_TRUE(OnScreenAt(50, 5, vcl::clRed));
    EXPECT_TRUE(OnScreenAt(50, 7, vcl::clRed));
    EXPECT_EQ(control->paints, paints);
}

TEST_F(DirectDrawing, AChangeAfterAQuietFrameShowsAtOnce) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // One line, and then the handler would go on without drawing.
    canvas.MoveTo(0, 9);
    canvas.LineTo(100, 9);
    EXPECT_TRUE(OnScreenAt(50, 9, vcl::clRed));
    EXPECT_EQ(control->paints, paints);
}

TEST_F(DirectDrawing, BetweenPaintsTheScreenHoldsExactlyWhatWasDrawn) {
    canvas.Pen()->SetWidth(5);
    canvas.MoveTo(20, 20);
    canvas.LineTo(200, 150);
    canvas.Pen()->SetWidth(1);
    canvas.Pen()->SetMode(vcl::pmXor);
    // Xor with white inverts a pixel, so red 0x0000FF turns into 0xFFFF00. The result depends on
    // what lay beneath, and a line applied twice would cancel itself.
    canvas.Pen()->SetColor(vcl::clWhite);
    for (int y = 0; y < 200; y += 3) {
        canvas.MoveTo(0, y);
        canvas.LineTo(300, y);
    }
    canvas.Brush()->SetColor(vcl::clBlue);
    // The rectangle reaches past the 300 x 200 control, so this also covers drawing cut off at the
    // edge.
    canvas.FillRect(vcl::Rect(250, 100, 400, 400));
    Settle();
    EXPECT_EQ(control->paints, paints);
    EXPECT_EQ(ScreenDiffersFromSurface(), 0);
}

TEST_F(DirectDrawing, InvalidateRunsExactlyOnePaintPerBatch) {
    control->Invalidate();
    control->Invalidate();
    control->Invalidate();
    EXPECT_EQ(control->paints, paints) << "paints wait for the event loop";
    Settle();
    EXPECT_EQ(control->paints, paints + 1);
    // A second round of events shows that the paint did not queue another one.
    Settle();
    EXPECT_EQ(control->paints, paints + 1);
}

TEST_F(DirectDrawing, APaintShowsWhatItDrewAndReplacesEarlierDrawing) {
    canvas.MoveTo(0, 50);
    canvas.LineTo(300, 50);
    // The colour change alone brings the paint. Its background covers the red line, so pixel (30,
    // 50) ends up yellow on the surface and on screen.
    control->SetColor(vcl::clYellow);
    Settle();
    EXPECT_EQ(control->paints, paints + 1);
    EXPECT_EQ(control->WindowSurface()->pixel(30, 50), vcl::clYellow);
    EXPECT_TRUE(OnScreenAt(30, 50, vcl::clYellow));
    EXPECT_EQ(ScreenDiffersFromSurface(), 0);
}

struct BatchCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*change)(CountingControl&);
};

class PaintTriggers : public DirectDrawing, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(PaintTriggers, EachChangeRunsOnePaint) {
    // Ranges of 1000 exceed the control's size, which gives the scroll cases room to move and
    // RangeHidesABar a bar to hide. The baseline is taken again after Settle so that paints from
    // this preparation do not count.
    control->HorzScrollBar()->SetRange(1000);
    control->VertScrollBar()->SetRange(1000);
    Settle();
    paints = control->paints;
    GetParam().change(*control);
    Settle();
    EXPECT_EQ(control->paints, paints + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PaintTriggers,
    ::testing::Values(BatchCase{"Resize", [](CountingControl& c) { c.SetWidth(250); }},
                      BatchCase{"ResizeTwice", [](CountingControl& c) { c.SetWidth(250), c.SetHeight(150); }},
                      BatchCase{"Scroll", [](CountingControl& c) { c.HorzScrollBar()->SetPosition(100); }},
                      BatchCase{"ScrollBothWays",
                                [](CountingControl& c) {
                                    c.HorzScrollBar()->SetPosition(100);
                                    c.VertScrollBar()->SetPosition(50);
                                }},
                      BatchCase{"RangeHidesABar", [](CountingControl& c) { c.VertScrollBar()->SetRange(0); }},
                      BatchCase{"Invalidate", [](CountingControl& c) { c.Invalidate(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DirectDrawing, NoChangeRunsNoPaint) {
    // The bounds are handed back unchanged; a setter that invalidated without comparing old and
    // new values would fail the count below.
    control->SetBounds(control->Left(), control->Top(), control->Width(), control->Height());
    control->HorzScrollBar()->SetPosition(0);
    control->VertScrollBar()->SetRange(0);
    Settle();
    EXPECT_EQ(control->paints, paints);
}

TEST_F(DirectDrawing, UserScrollingMovesPositionAndRepaints) {
    control->HorzScrollBar()->SetRange(1000);
    Settle();
    paints = control->paints;
    QPoint local;
    // The point lies 8 pixels below the client area, on the horizontal bar, so the lookup yields
    // the bar's own widget.
    QWidget* bar = WidgetAt(control, 150, control->ClientHeight() + 8, local);
    ASSERT_NE(bar, nullptr);
    // A click on the trough right of the slider scrolls one page.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() - 20, 8));
    Settle();
    EXPECT_GT(control->HorzScrollBar()->Position(), 0);
    // The last position still fills the view: with a client width of 300 it is 1000 - 300 = 700.
    EXPECT_LE(control->HorzScrollBar()->Position(), 1000 - control->ClientWidth());
    EXPECT_EQ(control->paints, paints + 1);
}

TEST_F(DirectDrawing, ShowingTheFormPaintedOnce) {
    EXPECT_EQ(paints, 1);
}

TEST_F(DirectDrawing, UncoveringRepaintsOnce) {
    // Both sends are handled at once, before the event loop runs, so the two exposures fall into
    // one batch and share a paint.
    QExposeEvent uncovered(QRegion(0, 0, 100, 100));
    QCoreApplication::sendEvent(Window()->windowHandle(), &uncovered);
    QCoreApplication::sendEvent(Window()->windowHandle(), &uncovered);
    Settle();
    EXPECT_EQ(control->paints, paints + 1);
}

TEST_F(DirectDrawing, ShowingAHiddenFormAgainRepaints) {
    form->Hide();
    Settle();
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    Settle();
    EXPECT_EQ(control->paints, paints + 1);
}

// Throws from its first paint.
class FailingPaint : public CountingControl {
public:
    using CountingControl::CountingControl;
    void WMPaint(vcl::TWMPaint& message) override {
        // The base call counts before the test below, so the first paint sees 1 and throws after
        // its work is done; later paints return normally.
        CountingControl::WMPaint(message);
        if (paints == 1) throw std::runtime_error("paint failed");
    }
};

TEST_F(DirectDrawing, AnErrorInAPaintReachesTheApplicationAndTheLoopGoesOn) {
    std::vector<std::string> errors;
    vcl::Application->ErrorBoxHook = [&](const std::string&, const std::string& text) { errors.push_back(text); };
    auto* failing = new FailingPaint(form);
    failing->SetBounds(320, 20, 50, 50);
    failing->SetParent(form);
    Settle();
    // The exception says "paint failed"; the application reports it with a full stop added.
    ASSERT_EQ(errors, std::vector<std::string>{"paint failed."});
    failing->Invalidate();
    Settle();
    // The second paint ran after the first had thrown, and it added no error.
    EXPECT_EQ(failing->paints, 2);
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace window_test
