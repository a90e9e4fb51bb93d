#pragma once
// A shown form under the offscreen window system, controls that count
// their paints and size messages, and ways to reach the native widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <vector>

#include "tests/support/Pump.h"
#include "vcl/Forms.h"
#include "vcl/WidgetSet.h"

namespace window_test {

inline constexpr const char* kCaption = "Window test";

// Counts WM_PAINT and WM_SIZE and remembers the client size each WM_SIZE
// reported.
class CountingControl : public vcl::TScrollingWinControl {
public:
    using vcl::TScrollingWinControl::TScrollingWinControl;
    int paints = 0;
    std::vector<vcl::TPoint> sizes;
    void WMPaint(vcl::TWMPaint& message) override {
        ++paints;
        vcl::TScrollingWinControl::WMPaint(message);
    }
    void WMSize(vcl::TWMSize& message) override {
        sizes.push_back({message.Width, message.Height});
        vcl::TScrollingWinControl::WMSize(message);
    }
};

using test_support::PumpUntil;

// Lets every event that is due now run.
inline void Settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

inline QWidget* TopLevelNamed(const std::string& caption) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QString::fromStdString(caption)) return w;
    return nullptr;
}

// A form of 600 x 480 client pixels holding one counting control at
// (10, 20), 300 x 200, shown and painted.
class ShownForm : public ::testing::Test {
protected:
    void SetUp() override {
        form = new vcl::TForm(vcl::Application);
        form->SetCaption(kCaption);
        form->SetBounds(0, 0, 600 + vcl::TForm::kFrameWidth, 480 + vcl::TForm::kFrameHeight);
        control = new CountingControl(form);
        control->SetParent(form);
        control->SetBounds(10, 20, 300, 200);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
        ASSERT_TRUE(PumpUntil([&] { return control->paints > 0; })) << "the control was never painted";
        Settle();
    }
    void TearDown() override {
        delete form;
        vcl::Application->ErrorBoxHook = nullptr;
    }

    QWidget* Window() const { return TopLevelNamed(kCaption); }

    // The native widget under client pixel (x, y) of `c`, and that pixel in
    // the widget's own coordinates.
    QWidget* WidgetAt(vcl::TControl* c, int x, int y, QPoint& local) const {
        QPoint p(x, y);
        for (vcl::TControl* i = c; i != form; i = i->Parent()) p += QPoint(i->Left(), i->Top());
        QWidget* target = Window()->childAt(p);
        if (target) local = target->mapFrom(Window(), p);
        return target;
    }
    QWidget* WidgetOf(vcl::TControl* c) const {
        QPoint local;
        return WidgetAt(c, c->Width() / 2, c->Height() / 2, local);
    }

    // What the window system shows of the form's client area right now,
    // read without running the event loop.
    QImage OnScreen() const {
        return QGuiApplication::primaryScreen()->grabWindow(Window()->winId()).toImage().convertToFormat(
            QImage::Format_RGB32);
    }

    vcl::TForm* form = nullptr;
    CountingControl* control = nullptr;
};

}  // namespace window_test
