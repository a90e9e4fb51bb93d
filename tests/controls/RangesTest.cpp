// Scroll bars and track bars: the range rules, OnChange for every move by
// the user or the program and for no other call, the native bar following.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QSlider>

#include "Support.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"

namespace controls_test {
namespace {

using namespace vcl;

using Ranges = OnForm;

// The handler is bound before SetParams, so the first jump from 0 to 50 counts as well. The moves
// are then 0 to 50, 50 to 60, 60 to 50 through the page size, and 50 to 10.
TEST_F(Ranges, AScrollBarKeepsPositionInsideItsRange) {
    auto* bar = Place<TScrollBar>(10, 10);
    bar->OnChange = listener.OnChange();
    bar->SetParams(50, 10, 60);
    EXPECT_EQ(bar->Position(), 50);
    bar->SetPosition(70);
    EXPECT_EQ(bar->Position(), 60);
    // The highest position is Max - PageSize + 1, here 60 - 11 + 1 = 50, so growing the page pulls
    // the position back from 60 and raises OnChange although no one set a position.
    bar->SetPageSize(11);
    EXPECT_EQ(bar->Position(), 50) << "the last position shows the last page whole";
    bar->SetPosition(5);
    EXPECT_EQ(bar->Position(), 10);
    bar->SetPosition(10);
    EXPECT_EQ(listener.log.size(), 4u) << "one OnChange per move, none without one";
    EXPECT_THROW(bar->SetMax(5), EInvalidOperation);
    EXPECT_THROW(bar->SetMin(61), EInvalidOperation);
    // From 10 to 60 there are 51 positions, so a page of 52 cannot fit.
    EXPECT_THROW(bar->SetPageSize(52), EInvalidOperation);
    EXPECT_EQ(bar->Max(), 60) << "a refused change leaves the bar as it was";
    EXPECT_EQ(bar->Min(), 10);
    auto* native = NativeOf<QScrollBar>(bar);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->minimum(), 10);
    // The native maximum is the last reachable position, 50, and not Max, which stays 60.
    EXPECT_EQ(native->maximum(), 50);
    EXPECT_EQ(native->value(), 10);
}

// Triggering actions on the native bar takes the user's path: LargeChange gives the page step, 0
// to 20, and the untouched small step adds 1.
TEST_F(Ranges, TheUserMovingTheBarRaisesOnChange) {
    auto* bar = Place<TScrollBar>(10, 10);
    bar->SetLargeChange(20);
    bar->OnChange = listener.OnChange();
    auto* native = NativeOf<QScrollBar>(bar);
    native->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(bar->Position(), 20);
    native->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar->Position(), 21);
    EXPECT_EQ(listener.log.size(), 2u);
}

TEST_F(Ranges, TurningABarSwapsItsSides) {
    auto* bar = Place<TScrollBar>(10, 10);
    EXPECT_EQ(bar->Width(), 121);
    EXPECT_EQ(bar->Height(), 16);
    bar->SetKind(sbVertical);
    EXPECT_EQ(bar->Width(), 16);
    EXPECT_EQ(bar->Height(), 121);
    EXPECT_EQ(NativeOf<QScrollBar>(bar)->orientation(), Qt::Vertical);
    // The track bar starts at its default size too, so turning it gives 45 wide and 150 high.
    auto* track = Place<TTrackBar>(10, 100);
    track->SetOrientation(trVertical);
    EXPECT_EQ(track->Width(), 45);
    EXPECT_EQ(track->Height(), 150);
}

TEST_F(Ranges, ATrackBarMovesWithinMinAndMaxWithItsTicks) {
    auto* track = Place<TTrackBar>(10, 10);
    track->OnChange = listener.OnChange();
    EXPECT_EQ(track->Max(), 10);
    // 12 is cut to the default Max of 10, which is still a move from 0 and the first of the two
    // OnChange calls; the page step from 10 to 8 is the second. Changes to ticks add none.
    track->SetPosition(12);
    EXPECT_EQ(track->Position(), 10);
    track->SetFrequency(5);
    track->SetTickMarks(tmBoth);
    auto* native = NativeOf<QSlider>(track);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->tickInterval(), 5);
    EXPECT_EQ(native->tickPosition(), QSlider::TicksBothSides);
    EXPECT_EQ(native->value(), 10);
    native->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(track->Position(), 8) << "Page Up moves PageSize";
    EXPECT_THROW(track->SetMin(11), EInvalidOperation);
    // tsNone wins over the tmBoth set earlier, so the native slider shows no ticks.
    track->SetTickStyle(tsNone);
    EXPECT_EQ(native->tickPosition(), QSlider::NoTicks);
    EXPECT_EQ(listener.log.size(), 2u);
}

}  // namespace
}  // namespace controls_test
