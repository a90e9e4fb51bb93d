/*
 * Drives the demo form through its native window and compares pictures pixel by pixel. SetUp shows
 * the form and waits for its first paint; Click and Type then find a control's widget and send it
 * mouse and key events, handling pending events afterwards. For pictures, RedLines draws the
 * expected lines on a bitmap of its own, PixelsOf lists the points of one colour, and Difference
 * reports where two such lists disagree. Those lists must stay in row order, which PixelsOf
 * produces and Difference needs.
 */
#include "DemoWindow.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "turtle/TurtleModule.h"
#include "vcl/Graphics.h"

namespace demo_test {

// Runs several passes because handling one event can queue others; each pass is limited to about
// 20 ms.
void ProcessEvents() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void DemoWindow::SetUp() {
    // Set before the form is built, so that errors raised while it loads are collected too.
    vcl::Application->ErrorBoxHook = [this](const std::string&, const std::string& text) {
        errors_.push_back(text);
    };
    form_ = std::make_unique<TForm1>(nullptr);
    form_->Show();
    QWidget* window = Window();
    ASSERT_NE(window, nullptr) << "the form shows no native window";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ProcessEvents();
    ASSERT_FALSE(turtle_module::FirstPaint) << "the drawing area was never painted";
}

// The hook captures this fixture, so it is cleared, but only after the form is gone and its last
// events have run.
void DemoWindow::TearDown() {
    form_.reset();
    ProcessEvents();
    vcl::Application->ErrorBoxHook = nullptr;
}

QWidget* NativeWindow(const vcl::TForm& form) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowTitle() == QString::fromStdString(form.Caption())) return w;
    }
    return nullptr;
}

// Adds up offsets from the control to the form. Button1, at 24, 96 in a panel at 561, 0, has its
// centre 44, 20 at 629, 116 in the window. The control must be on this form, or the climb never
// meets it.
QWidget* NativeWidget(const vcl::TForm& form, vcl::TControl* control) {
    QPoint centre(control->Width() / 2, control->Height() / 2);
    for (vcl::TControl* c = control; c != &form; c = c->Parent()) {
        centre += QPoint(c->Left(), c->Top());
    }
    QWidget* window = NativeWindow(form);
    if (window == nullptr) return nullptr;
    return window->childAt(centre);
}

void DemoWindow::Click(vcl::TControl* control) {
    QWidget* widget = WidgetOf(control);
    ASSERT_NE(widget, nullptr) << "no widget under " << control->Name();
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    ProcessEvents();
}

void DemoWindow::Type(vcl::TEdit* edit, const QString& text) {
    QWidget* widget = WidgetOf(edit);
    ASSERT_NE(widget, nullptr) << "no widget under " << edit->Name();
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    // Selecting and deleting first makes the typed text replace the old one instead of adding to
    // it.
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(widget, Qt::Key_Delete);
    QTest::keyClicks(widget, text);
    ProcessEvents();
}

// World y grows upwards and bitmap y downwards, hence the minus. With an origin of 100, 80 the
// point 10.5, 20 becomes 111, 60, as halves round away from zero.
vcl::TPoint ToBitmap(WorldPoint p) {
    return {static_cast<int>(std::lround(turtle_module::OriginX + p.x)),
            static_cast<int>(std::lround(turtle_module::OriginY - p.y))};
}

std::vector<vcl::TPoint> PixelsOf(const raster::Surface& surface, vcl::TColor color) {
    std::vector<vcl::TPoint> found;
    for (int y = 0; y < surface.height(); ++y) {
        const raster::Color* row = surface.scanline(y);
        for (int x = 0; x < surface.width(); ++x) {
            if (row[x] == color) found.push_back({x, y});
        }
    }
    return found;
}

// Each polyline starts with MoveTo, so separate lines are not joined. Reading the result back from
// the bitmap counts a pixel once even where lines cross.
std::vector<vcl::TPoint> RedLines(int width, int height,
                                  const std::vector<std::vector<WorldPoint>>& polylines) {
    vcl::TBitmap picture;
    picture.SetWidth(width);
    picture.SetHeight(height);
    picture.Surface().fill(vcl::clWhite);
    vcl::TCanvas* canvas = picture.Canvas();
    canvas->Pen()->SetColor(vcl::clRed);
    canvas->Pen()->SetWidth(1);
    for (const auto& line : polylines) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            const vcl::TPoint p = ToBitmap(line[i]);
            if (i == 0) {
                canvas->MoveTo(p.X, p.Y);
            } else {
                canvas->LineTo(p.X, p.Y);
            }
        }
    }
    return PixelsOf(picture.Surface(), vcl::clRed);
}

std::string Difference(const std::vector<vcl::TPoint>& actual,
                       const std::vector<vcl::TPoint>& expected) {
    // Must match the order of PixelsOf, by row and then by column, because set_difference needs
    // both inputs sorted this way.
    const auto less = [](vcl::TPoint a, vcl::TPoint b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; };
    std::vector<vcl::TPoint> extra, missing;
    std::set_difference(actual.begin(), actual.end(), expected.begin(), expected.end(),
                        std::back_inserter(extra), less);
    std::set_difference(expected.begin(), expected.end(), actual.begin(), actual.end(),
                        std::back_inserter(missing), less);
    std::ostringstream out;
    const auto list = [&out](const char* what, const std::vector<vcl::TPoint>& points) {
        out << points.size() << ' ' << what;
        // Lists at most eight points, while the count before them is the full one. Equal inputs
        // give two lines with 0, not an empty string.
        for (std::size_t i = 0; i < points.size() && i < 8; ++i) {
            out << " (" << points[i].X << ',' << points[i].Y << ')';
        }
        out << '\n';
    };
    list("unexpected", extra);
    list("missing", missing);
    return out.str();
}

}  // namespace demo_test
