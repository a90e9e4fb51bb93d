// The program's own start-up and end: the main window from its definition,
// the message loop, and the two ways out, "Exit" and closing the window.
// Each runs in a child process, since the message loop runs only once.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "DemoWindow.h"
#include "vcl/Forms.h"

namespace demo_test {
namespace {

// Starts the program as its main routine does, runs `user` once the loop
// runs, and ends the process with status 0 only if Run returned and
// released the window.
[[noreturn]] void RunProgram(const std::function<void()>& user) {
    vcl::Application->CreateForm(Form1);
    QTimer::singleShot(0, user);
    // A loop that never ends fails the test instead of hanging it.
    QTimer::singleShot(20000, [] {
        std::fputs("the message loop still runs\n", stderr);
        std::_Exit(2);
    });
    vcl::Application->Run();
    if (vcl::Application->ComponentCount() != 0) {
        std::fputs("the window outlived the message loop\n", stderr);
        std::_Exit(3);
    }
    std::fputs("the message loop ended\n", stderr);
    std::exit(0);
}

// A real click on the native widget of one of Form1's controls.
void ClickOnForm1(vcl::TControl* control) {
    QWidget* widget = NativeWidget(*Form1, control);
    if (widget == nullptr) std::_Exit(4);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

TEST(ProgramDeathTest, ExitButtonEndsTheProgram) {
    EXPECT_EXIT(RunProgram([] { ClickOnForm1(Form1->Button2); }), testing::ExitedWithCode(0),
                "the message loop ended");
}

TEST(ProgramDeathTest, LosThenExitEndsTheProgram) {
    EXPECT_EXIT(RunProgram([] {
                    ClickOnForm1(Form1->Button1);
                    ClickOnForm1(Form1->Button2);
                }),
                testing::ExitedWithCode(0), "the message loop ended");
}

TEST(ProgramDeathTest, ClosingTheWindowEndsTheProgram) {
    EXPECT_EXIT(RunProgram([] {
                    QWidget* window = NativeWindow(*Form1);
                    if (window == nullptr) std::_Exit(4);
                    window->close();
                }),
                testing::ExitedWithCode(0), "the message loop ended");
}

}  // namespace
}  // namespace demo_test
