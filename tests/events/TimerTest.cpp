// TTimer: ticks on the GUI thread from the event loop, stops with Enabled
// False or Interval 0, never piles calls up behind a slow handler, and
// survives a handler that frees it or throws.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "tests/support/Pump.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/streaming/Streaming.h"

namespace events_test {
namespace {

using namespace vcl;
using Clock = std::chrono::steady_clock;

// Runs the event loop for `ms` milliseconds.
void PumpFor(int ms) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

class Counter : public TObject {
public:
    void Tick(TObject* sender) {
        ++ticks;
        last_sender = sender;
        on_gui_thread = std::this_thread::get_id() == gui_thread;
        if (action) action();
    }
    int ticks = 0;
    TObject* last_sender = nullptr;
    bool on_gui_thread = false;
    std::thread::id gui_thread = std::this_thread::get_id();
    std::function<void()> action;
};

TEST(Timer, TicksFromTheEventLoopOnTheGuiThread) {
    Counter counter;
    TTimer timer(nullptr);
    EXPECT_EQ(timer.Interval(), 1000u);
    EXPECT_TRUE(timer.Enabled());
    timer.SetInterval(10);
    timer.OnTimer = {&counter, &Counter::Tick};
    // Nothing happens outside the event loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(counter.ticks, 0);
    ASSERT_TRUE(test_support::PumpUntil([&] { return counter.ticks >= 3; }));
    EXPECT_EQ(counter.last_sender, &timer);
    EXPECT_TRUE(counter.on_gui_thread);
}

TEST(Timer, EnabledFalseOrIntervalZeroStopsIt) {
    Counter counter;
    TTimer timer(nullptr);
    timer.SetInterval(10);
    timer.OnTimer = {&counter, &Counter::Tick};
    ASSERT_TRUE(test_support::PumpUntil([&] { return counter.ticks > 0; }));

    timer.SetEnabled(false);
    counter.ticks = 0;
    PumpFor(80);
    EXPECT_EQ(counter.ticks, 0) << "Enabled = False";

    timer.SetEnabled(true);
    ASSERT_TRUE(test_support::PumpUntil([&] { return counter.ticks > 0; })) << "enabled again";

    timer.SetInterval(0);
    counter.ticks = 0;
    PumpFor(80);
    EXPECT_EQ(counter.ticks, 0) << "Interval = 0";

    timer.SetInterval(10);
    ASSERT_TRUE(test_support::PumpUntil([&] { return counter.ticks > 0; })) << "an interval again";
}

// A handler that takes five intervals gets about one call per handler
// run, not the calls it missed.
TEST(Timer, ASlowHandlerGetsNoBacklog) {
    Counter counter;
    TTimer timer(nullptr);
    timer.SetInterval(5);
    timer.OnTimer = {&counter, &Counter::Tick};
    counter.action = [] { std::this_thread::sleep_for(std::chrono::milliseconds(25)); };
    const auto start = Clock::now();
    PumpFor(300);
    timer.SetEnabled(false);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    ASSERT_GT(counter.ticks, 0);
    // Each call holds the loop 25 ms: no more calls fit, and a backlog of
    // missed 5 ms ticks would show as bursts beyond this.
    EXPECT_LE(counter.ticks, ms / 25 + 1);
}

// A handler that runs the event loop itself is not entered again.
TEST(Timer, AHandlerRunningTheLoopIsNotReentered) {
    Counter counter;
    TTimer timer(nullptr);
    timer.SetInterval(5);
    timer.OnTimer = {&counter, &Counter::Tick};
    int depth = 0, deepest = 0;
    counter.action = [&] {
        ++depth;
        deepest = std::max(deepest, depth);
        PumpFor(40);
        --depth;
    };
    ASSERT_TRUE(test_support::PumpUntil([&] { return counter.ticks >= 2; }));
    timer.SetEnabled(false);
    EXPECT_EQ(deepest, 1);
}

TEST(Timer, AHandlerMayFreeItsTimer) {
    Counter counter;
    auto* timer = new TTimer(nullptr);
    timer->SetInterval(5);
    timer->OnTimer = {&counter, &Counter::Tick};
    counter.action = [&] { delete timer; };
    ASSERT_TRUE(test_support::PumpUntil([&] { return counter.ticks == 1; }));
    PumpFor(40);
    EXPECT_EQ(counter.ticks, 1);
}

TEST(Timer, AnExceptionGoesToTheErrorBoxAndTheTimerGoesOn) {
    Counter counter;
    TTimer timer(nullptr);
    timer.SetInterval(5);
    timer.OnTimer = {&counter, &Counter::Tick};
    counter.action = [] { throw std::runtime_error("tick failed"); };
    std::string shown;
    Application->ErrorBoxHook = [&](const std::string&, const std::string& text) { shown = text; };
    ASSERT_TRUE(test_support::PumpUntil([&] { return counter.ticks >= 2; }));
    Application->ErrorBoxHook = nullptr;
    EXPECT_EQ(shown, "tick failed.");
}

class TTimerForm : public TForm {
public:
    using TForm::TForm;
    TTimer* Timer1 = nullptr;
    int ticks = 0;
    void Timer1Timer(TObject*) { ++ticks; }
};

void RegisterTimerForm() {
    static const bool registered = [] {
        streaming::RegisterPlatformClasses();
        streaming::RegisterClass<TTimerForm>("TTimerForm", "TForm")
            .Field("Timer1", &TTimerForm::Timer1)
            .Method("Timer1Timer", &TTimerForm::Timer1Timer);
        return true;
    }();
    (void)registered;
}

// The platform publishes Enabled, Interval, OnTimer and the designer's
// place of the component.
TEST(Timer, ReadsAndWritesItsDefinition) {
    RegisterTimerForm();
    const std::string text = R"(object TimerForm: TTimerForm
  Left = 0
  Top = 0
  Width = 327
  Height = 283
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object Timer1: TTimer
    Interval = 20
    OnTimer = Timer1Timer
    Left = 8
    Top = 16
  end
end
)";
    TTimerForm form(nullptr);
    streaming::ReadComponent(&form, text);
    ASSERT_NE(form.Timer1, nullptr);
    EXPECT_EQ(form.Timer1->Interval(), 20u);
    ASSERT_TRUE(test_support::PumpUntil([&] { return form.ticks > 0; }));
    EXPECT_EQ(streaming::WriteComponent(&form), text);

    form.Timer1->SetEnabled(false);
    EXPECT_NE(streaming::WriteComponent(&form).find("    Enabled = False\n    Interval = 20\n"), std::string::npos);
}

}  // namespace
}  // namespace events_test
