// Client areas, scroll bars and alignment: the sizes the platform gives.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <climits>

#include "tests/window/Support.h"
#include "vcl/ExtCtrls.h"

namespace window_test {
namespace {

// The outer size and the two ranges go in; the client size and which bars show are expected. A
// visible bar takes 16 pixels off the other direction: the horizontal one off the height, the
// vertical one off the width.
struct BarCase {
    const char* name;
    int width, height;
    int horzRange, vertRange;
    int clientWidth, clientHeight;
    bool horz, vert;
};

class ScrollBarLayout : public ::testing::TestWithParam<BarCase> {};

// Checks the layout twice: computed without a window, then as the size of the surface once a shown
// form has given the control one.
TEST_P(ScrollBarLayout, BarsShowWhileTheRangeExceedsTheClientExtent) {
    const BarCase c = GetParam();
    vcl::TScrollingWinControl control(nullptr);
    control.SetBounds(0, 0, c.width, c.height);
    control.HorzScrollBar()->SetRange(c.horzRange);
    control.VertScrollBar()->SetRange(c.vertRange);
    EXPECT_EQ(control.ClientWidth(), c.clientWidth);
    EXPECT_EQ(control.ClientHeight(), c.clientHeight);
    EXPECT_EQ(control.HorzScrollBar()->IsScrollBarVisible(), c.horz);
    EXPECT_EQ(control.VertScrollBar()->IsScrollBarVisible(), c.vert);
    // Without a window the control shows nothing and holds no pixels; its
    // window's surface takes the client size when the window is made.
    EXPECT_TRUE(control.WindowSurface()->rect().empty());
    vcl::TForm form(nullptr);
    form.SetBounds(0, 0, 1200, 900);
    control.SetParent(&form);
    form.Show();
    EXPECT_EQ(control.WindowSurface()->width(), c.clientWidth);
    EXPECT_EQ(control.WindowSurface()->height(), c.clientHeight);
    // The form is declared later and so destroyed first. Taking the control out beforehand keeps
    // the form from going down with a child that lives on the stack.
    control.SetParent(nullptr);
}

// A bar needs a range strictly above the extent: 561 in 561 shows none, 562 does. In
// HorizontalBringsUpVertical, 600 > 561 leaves 457 - 16 = 441 rows, then 450 > 441 leaves 561 - 16
// = 545 columns, so one pass over the two bars isn't enough. In TooSmallForBars, 10 - 16 would be
// negative and the client size stops at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollBarLayout,
    ::testing::Values(BarCase{"NoRange", 561, 457, 0, 0, 561, 457, false, false},
                      BarCase{"BothBars", 561, 457, 1090, 882, 545, 441, true, true},
                      BarCase{"RangeEqualToExtentShowsNone", 561, 457, 561, 457, 561, 457, false, false},
                      BarCase{"HorizontalOnly", 561, 457, 562, 100, 561, 441, true, false},
                      BarCase{"VerticalOnly", 561, 457, 100, 458, 545, 457, false, true},
                      // The horizontal bar takes 16 rows, which the vertical range then exceeds.
                      BarCase{"HorizontalBringsUpVertical", 561, 457, 600, 450, 545, 441, true, true},
                      // The vertical bar takes 16 columns, which the horizontal range then exceeds.
                      BarCase{"VerticalBringsUpHorizontal", 561, 457, 550, 500, 545, 441, true, true},
                      BarCase{"TooSmallForBars", 10, 10, 100, 100, 0, 0, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Each range is set from the client size as the step before left it, so a layout put off until
// later would give other numbers.
TEST(ScrollBarRules, SettingRangeChangesTheClientSizeAtOnce) {
    vcl::TScrollingWinControl control(nullptr);
    control.SetBounds(0, 0, 561, 457);
    control.HorzScrollBar()->SetRange(2 * control.ClientWidth());
    EXPECT_EQ(control.ClientHeight(), 441);
    EXPECT_EQ(control.ClientWidth(), 561);
    // The height is 441 by now, so the range is 882, which exceeds it and brings the second bar
    // up.
    control.VertScrollBar()->SetRange(2 * control.ClientHeight());
    EXPECT_EQ(control.ClientWidth(), 545);
    // Without the horizontal bar the height is 457 again. The vertical range of 882 still exceeds
    // that, so the width stays 545.
    control.HorzScrollBar()->SetRange(0);
    EXPECT_EQ(control.ClientHeight(), 457);
    EXPECT_EQ(control.ClientWidth(), 545);
}

// With both bars up the limits are 1090 - 545 = 545 across and 882 - 441 = 441 down. Both bars are
// asked for the same value, so 545 is just allowed for one and cut to 441 for the other.
TEST(ScrollBarRules, PositionStaysWithinZeroAndRangeLessExtent) {
    vcl::TScrollingWinControl control(nullptr);
    control.SetBounds(0, 0, 561, 457);
    control.HorzScrollBar()->SetRange(1090);
    control.VertScrollBar()->SetRange(882);
    struct Case {
        int asked, horz, vert;
    };
    for (const Case c : {Case{272, 272, 272}, Case{-1, 0, 0}, Case{545, 545, 441}, Case{546, 545, 441},
                         Case{100000, 545, 441}, Case{0, 0, 0}}) {
        control.HorzScrollBar()->SetPosition(c.asked);
        control.VertScrollBar()->SetPosition(c.asked);
        EXPECT_EQ(control.HorzScrollBar()->Position(), c.horz) << c.asked;
        EXPECT_EQ(control.VertScrollBar()->Position(), c.vert) << c.asked;
    }
}

// The position is corrected by the change itself, without another SetPosition. At range 1090 the
// 500 is allowed, as the limit is 1090 - 561 = 529; at range 700 it drops to 139.
TEST(ScrollBarRules, ShrinkingTheRangeOrHidingTheBarPullsThePositionBack) {
    vcl::TScrollingWinControl control(nullptr);
    control.SetBounds(0, 0, 561, 457);
    control.HorzScrollBar()->SetRange(1090);
    control.HorzScrollBar()->SetPosition(500);
    control.HorzScrollBar()->SetRange(700);
    EXPECT_EQ(control.HorzScrollBar()->Position(), 700 - 561);
    // Hiding gives the 16 rows back and resets the position, although the range of 700 still
    // exceeds the width of 561.
    control.HorzScrollBar()->SetVisible(false);
    EXPECT_EQ(control.HorzScrollBar()->Position(), 0);
    EXPECT_EQ(control.ClientHeight(), 457);
}

TEST(ScrollBarRules, SettingTheRangeSwitchesAutomaticRangesOff) {
    vcl::TScrollingWinControl control(nullptr);
    ASSERT_TRUE(control.AutoScroll());
    // A range of 10 needs no bar in 457 rows; it is the assignment that switches AutoScroll off,
    // not a bar coming up.
    control.VertScrollBar()->SetRange(10);
    EXPECT_FALSE(control.AutoScroll());
}

// Stored properties may arrive with the position ahead of the range. Limiting at once would cut
// 272 to 0 while the range is still 0, so the limit has to wait for the end of loading.
TEST(ScrollBarRules, WhileLoadingPositionIsKeptUntilTheRangeIsKnown) {
    vcl::TScrollingWinControl control(nullptr);
    control.SetLoading(true);
    control.SetBounds(0, 0, 561, 457);
    control.HorzScrollBar()->SetPosition(272);
    control.HorzScrollBar()->SetRange(1090);
    control.VertScrollBar()->SetPosition(5000);
    control.VertScrollBar()->SetRange(882);
    // Loaded is called while the loading flag is still set. Afterwards 272 stands, being within
    // 545, and 5000 is cut to 882 - 441 = 441.
    control.Loaded();
    control.SetLoading(false);
    EXPECT_EQ(control.HorzScrollBar()->Position(), 272);
    EXPECT_EQ(control.VertScrollBar()->Position(), 441);
}

// The frame takes 696 - 689 = 7 columns and 506 - 463 = 43 rows. Setting the client size adds them
// back, 600 + 7 and 400 + 43, and leaves the top left corner in place.
TEST(FormGeometry, OuterSizeLessTheFrameIsTheClientArea) {
    vcl::TForm form(nullptr);
    form.SetBounds(304, 107, 696, 506);
    EXPECT_EQ(form.ClientWidth(), 689);
    EXPECT_EQ(form.ClientHeight(), 463);
    form.SetClientWidth(600);
    form.SetClientHeight(400);
    EXPECT_EQ(form.Width(), 607);
    EXPECT_EQ(form.Height(), 443);
    EXPECT_EQ(form.Left(), 304);
    EXPECT_EQ(form.Top(), 107);
}

struct AlignCase {
    const char* name;
    vcl::TAlign align;
    vcl::TRect expected;  // in a 400 x 300 client area
};

class Alignment : public ::testing::TestWithParam<AlignCase> {};

// The panel is aligned in a client area of 300 x 200, which then grows to 400 x 300, so the
// expected rectangles come out only if the resize aligns it again.
TEST_P(Alignment, AlignedControlsFollowTheParentsResize) {
    const AlignCase c = GetParam();
    vcl::TForm form(nullptr);
    form.SetBounds(0, 0, 300 + vcl::TForm::kFrameWidth, 200 + vcl::TForm::kFrameHeight);
    auto* panel = new vcl::TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(30, 40, 50, 60);
    panel->SetAlign(c.align);
    auto* fixed = new vcl::TPanel(&form);
    fixed->SetParent(&form);
    fixed->SetBounds(5, 6, 70, 80);

    form.SetClientWidth(400);
    form.SetClientHeight(300);
    EXPECT_EQ(panel->BoundsRect(), c.expected);
    EXPECT_EQ(fixed->BoundsRect(), vcl::Rect(5, 6, 75, 86)) << "an unaligned control keeps its place and size";
}

// The panel is 50 x 60 before alignment. Top and bottom keep the height of 60 and take the full
// width, so bottom starts at 300 - 60 = 240. Left and right keep the width of 50, so right starts
// at 400 - 50 = 350. None keeps its place at (30, 40).
INSTANTIATE_TEST_SUITE_P(Cases, Alignment,
                         ::testing::Values(AlignCase{"None", vcl::alNone, {30, 40, 80, 100}},
                                           AlignCase{"Top", vcl::alTop, {0, 0, 400, 60}},
                                           AlignCase{"Bottom", vcl::alBottom, {0, 240, 400, 300}},
                                           AlignCase{"Left", vcl::alLeft, {0, 0, 50, 300}},
                                           AlignCase{"Right", vcl::alRight, {350, 0, 400, 300}},
                                           AlignCase{"Client", vcl::alClient, {0, 0, 400, 300}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The order of taking goes by alignment, not by creation: top and bottom get the full width, left
// and right the rows between them, and the client what remains. The panels are therefore made in
// another order, the client first.
TEST(Alignment, EdgesAreTakenInTurnAndTheClientGetsTheRest) {
    vcl::TPanel parent(nullptr);
    parent.SetBounds(0, 0, 200, 100);
    const auto add = [&](vcl::TAlign align, int w, int h) {
        auto* p = new vcl::TPanel(&parent);
        p->SetParent(&parent);
        p->SetBounds(0, 0, w, h);
        p->SetAlign(align);
        return p;
    };
    vcl::TPanel* client = add(vcl::alClient, 1, 1);
    vcl::TPanel* right = add(vcl::alRight, 30, 1);
    vcl::TPanel* top = add(vcl::alTop, 1, 10);
    vcl::TPanel* bottom = add(vcl::alBottom, 1, 20);
    vcl::TPanel* left = add(vcl::alLeft, 40, 1);
    EXPECT_EQ(top->BoundsRect(), vcl::Rect(0, 0, 200, 10));
    EXPECT_EQ(bottom->BoundsRect(), vcl::Rect(0, 80, 200, 100));
    EXPECT_EQ(left->BoundsRect(), vcl::Rect(0, 10, 40, 80));
    EXPECT_EQ(right->BoundsRect(), vcl::Rect(170, 10, 200, 80));
    EXPECT_EQ(client->BoundsRect(), vcl::Rect(40, 10, 170, 80));

    // A changed width, a hidden panel and a deleted one must each align the rest again: the
    // client's right edge goes from 170 to 150, then to 200, and its left edge from 40 to 0.
    right->SetWidth(50);
    EXPECT_EQ(right->BoundsRect(), vcl::Rect(150, 10, 200, 80));
    EXPECT_EQ(client->BoundsRect(), vcl::Rect(40, 10, 150, 80));
    right->SetVisible(false);
    EXPECT_EQ(client->BoundsRect(), vcl::Rect(40, 10, 200, 80));
    delete left;
    EXPECT_EQ(client->BoundsRect(), vcl::Rect(0, 10, 200, 80));
}

// Here the size comes from the native side, as when a user drags the window's edge, and must reach
// the form and its controls. The right panel keeps its 128 columns and starts at 700 - 128 = 572;
// the unaligned control stays.
TEST_F(ShownForm, ResizingTheNativeWindowResizesTheFormAndRealigns) {
    auto* panel = new vcl::TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(0, 0, 128, 10);
    panel->SetAlign(vcl::alRight);
    Window()->resize(700, 500);
    Settle();
    EXPECT_EQ(form->ClientWidth(), 700);
    EXPECT_EQ(form->ClientHeight(), 500);
    EXPECT_EQ(form->Width(), 700 + vcl::TForm::kFrameWidth);
    EXPECT_EQ(panel->BoundsRect(), vcl::Rect(572, 0, 700, 500));
    EXPECT_EQ(control->BoundsRect(), vcl::Rect(10, 20, 310, 220));
    EXPECT_EQ(WidgetOf(panel)->geometry(), QRect(572, 0, 128, 500));
}

// The control is 300 x 200, so two bars leave 284 x 184. The point (100, 190) lies in the bottom
// strip and (290, 100) in the right one. Neither bar reaches into the 16 x 16 corner between them.
TEST_F(ShownForm, NativeScrollBarsAreSixteenPixelsAlongTheClientArea) {
    control->HorzScrollBar()->SetRange(1000);
    control->VertScrollBar()->SetRange(1000);
    ASSERT_EQ(control->ClientWidth(), 284);
    ASSERT_EQ(control->ClientHeight(), 184);
    QPoint local;
    QWidget* horz = WidgetAt(control, 100, 190, local);
    QWidget* vert = WidgetAt(control, 290, 100, local);
    ASSERT_NE(horz, nullptr);
    ASSERT_NE(vert, nullptr);
    EXPECT_EQ(horz->geometry(), QRect(0, 184, 284, 16));
    EXPECT_EQ(vert->geometry(), QRect(284, 0, 16, 184));
    EXPECT_NE(horz, vert);
    EXPECT_EQ(WidgetAt(control, 100, 100, local), WidgetAt(control, 0, 0, local)) << "the client area is one widget";
}

// The control records the size of each message, so the length of the list tells whether one came.
// It reports the client size, not the outer one: with the bar up, 120 - 16 = 104.
TEST_F(ShownForm, SizeMessagesComeWithTheHandleAndEachSizeChange) {
    auto* late = new CountingControl(form);
    late->SetBounds(0, 0, 100, 50);
    EXPECT_TRUE(late->sizes.empty()) << "no window yet, no WM_SIZE";
    late->SetParent(form);
    ASSERT_EQ(late->sizes.size(), 1u);
    EXPECT_EQ(late->sizes.back(), vcl::Point(100, 50));
    late->SetBounds(5, 5, 100, 50);
    EXPECT_EQ(late->sizes.size(), 1u) << "a move is no size change";
    late->SetBounds(5, 5, 120, 60);
    ASSERT_EQ(late->sizes.size(), 2u);
    EXPECT_EQ(late->sizes.back(), vcl::Point(120, 60));
    late->VertScrollBar()->SetRange(500);
    ASSERT_EQ(late->sizes.size(), 3u) << "a bar coming up changes the client size";
    EXPECT_EQ(late->sizes.back(), vcl::Point(104, 60));
}

}  // namespace
}  // namespace window_test

namespace window_test {
namespace {

// Scrolling moves the child's own bounds: (100, 80) less the offsets 50 and 30 gives (50, 50).
// Going back to 0 must return it to 100 exactly. The left-aligned panel belongs to the edge of the
// view and ignores the offset.
TEST(Scrolling, ChildrenMoveWithTheViewAlignedOnesStay) {
    vcl::TScrollingWinControl control(nullptr);
    control.SetBounds(0, 0, 300, 200);
    auto* loose = new vcl::TPanel(&control);
    loose->SetParent(&control);
    loose->SetBounds(100, 80, 20, 20);
    auto* docked = new vcl::TPanel(&control);
    docked->SetParent(&control);
    docked->SetBounds(0, 0, 30, 30);
    docked->SetAlign(vcl::alLeft);
    control.HorzScrollBar()->SetRange(1000);
    control.VertScrollBar()->SetRange(1000);
    control.HorzScrollBar()->SetPosition(50);
    control.VertScrollBar()->SetPosition(30);
    EXPECT_EQ(loose->BoundsRect(), vcl::Rect(50, 50, 70, 70));
    EXPECT_EQ(docked->Left(), 0);
    control.HorzScrollBar()->SetPosition(0);
    EXPECT_EQ(loose->Left(), 100);
}

// The position (3, 4) gives way to the centred one on Show. It is the outer size, frame included,
// that is centred, and it stays 207 x 143.
TEST(FormGeometry, AScreenCentredFormShowsInTheMiddleOfTheScreen) {
    vcl::TForm form(nullptr);
    form.SetBounds(3, 4, 207, 143);
    form.SetPosition(vcl::poScreenCenter);
    form.Show();
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(form.Left(), (screen.width() - 207) / 2);
    EXPECT_EQ(form.Top(), (screen.height() - 143) / 2);
    EXPECT_EQ(form.Width(), 207);
}

TEST_F(ShownForm, TheNativeWindowCarriesCaptionAndClientSize) {
    EXPECT_EQ(Window()->size(), QSize(600, 480));
    form->SetCaption("Renamed");
    EXPECT_NE(TopLevelNamed("Renamed"), nullptr);
    // Puts the caption back, so that the window can be found under kCaption again.
    form->SetCaption(kCaption);
    EXPECT_EQ(WidgetOf(control)->geometry(), QRect(10, 20, 300, 200));
}

}  // namespace
}  // namespace window_test

namespace window_test {
namespace {

TEST_F(ShownForm, ExtremeBoundsAndRangesAreHarmless) {
    // Sizes stay small in one direction at least, as a window's pixels are
    // really allocated.
    auto* child = new vcl::TPanel(control);
    child->SetParent(control);
    // The right edge would be INT_MAX + 5, beyond int, so the bounds have to be limited; the check
    // of Left against Right below would catch one that wrapped round.
    child->SetBounds(INT_MAX - 5, INT_MIN + 5, 10, 10);
    const int values[] = {INT_MIN, -1, 0, 1, INT_MAX};
    for (int v : values) {
        control->SetBounds(v, v, 50, 40);
        control->HorzScrollBar()->SetRange(v);
        control->VertScrollBar()->SetRange(v);
        control->HorzScrollBar()->SetPosition(v);
        // INT_MIN has no positive counterpart in int and negating it is undefined, so INT_MAX
        // stands in for it. The two bars otherwise get opposite signs, which tries both limits in
        // one round.
        control->VertScrollBar()->SetPosition(v == INT_MIN ? INT_MAX : -v);
        EXPECT_GE(control->HorzScrollBar()->Position(), 0);
        EXPECT_GE(control->VertScrollBar()->Position(), 0);
        if (v <= 0) control->SetClientWidth(v);
        EXPECT_GE(control->ClientWidth(), 0);
        EXPECT_GE(control->ClientHeight(), 0);
        if (v > vcl::TControl::kMaxSize) {
            // Beyond the largest size a form stays as it was.
            const vcl::TRect before = form->BoundsRect();
            // The size must be refused before anything is stored, or the bounds compared next
            // would be half changed.
            EXPECT_THROW(form->SetBounds(v, v, v, 0), vcl::EInvalidOperation);
            EXPECT_EQ(form->BoundsRect(), before);
            // The largest size itself is accepted. The height of 0 keeps the window from needing
            // pixels for such a width.
            form->SetBounds(v, v, vcl::TControl::kMaxSize, 0);
        } else {
            form->SetBounds(v, v, v, 0);
        }
        EXPECT_GE(form->ClientWidth(), 0);
        // An outer height of 0 less the 43 rows of the frame must give 0, not a negative height.
        EXPECT_EQ(form->ClientHeight(), 0);
        const vcl::TRect r = child->BoundsRect();
        EXPECT_LE(r.Left, r.Right);
        // Called in each round, so every set of values goes through the native window and not just
        // the last.
        Settle();
    }
}

}  // namespace
}  // namespace window_test
