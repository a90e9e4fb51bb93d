// The sketch example: its window and menu, drawing by dragging with the
// left button, New, the pen's colour from the colour dialog, Exit by its
// shortcut, and the question before a drawing is closed away.
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "examples/Sketch.h"
#include "tests/support/Pump.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/turtle/Support.h"

namespace {

using test_support::PumpUntil;

// Runs a real TSketch form under synthetic Qt mouse and key events and reads the outcome from the
// turtle's bitmap, with the dialogs answered by a script. SetUp shows the form before it looks for
// the native window and the widget under a point in it, since the tests send their events to that
// widget. Answers go into dialogs before the action that opens a dialog, and the requests made are
// read back from it afterwards. Drag supplies the input, and Drawn measures the result by counting
// pixels of one colour.
class Sketch : public test_support::WithScriptedDialogs {
protected:
    void SetUp() override {
        WithScriptedDialogs::SetUp();
        turtle_test::ResetModuleState();
        form = new TSketch(vcl::Application);
        form->Show();
        form->Update();
        // Hidden windows are passed over, so one left with the same caption is not taken for this
        // form's.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QLatin1String("Sketch")) window = w;
        // A failed ASSERT in SetUp skips the test body, but TearDown still runs and deletes the
        // form.
        ASSERT_NE(window, nullptr);
        picture = window->childAt(300, 200);
        ASSERT_NE(picture, nullptr);
    }
    void TearDown() override {
        // The form goes first, while what the base set up for the dialogs is still in place.
        delete form;
        WithScriptedDialogs::TearDown();
    }

    // Drags with `button` through window points, as a user does.
    void Drag(Qt::MouseButton button, std::initializer_list<QPoint> points) {
        // The list needs at least one point: the first is pressed, and the last is where the
        // button is let go.
        auto it = points.begin();
        QTest::mousePress(picture, button, {}, picture->mapFrom(window, *it));
        for (++it; it != points.end(); ++it) {
            // A move names no button as the one that changed and the dragged button as held, which
            // tells a drag from a plain hover.
            QMouseEvent move(QEvent::MouseMove, picture->mapFrom(window, *it), picture->mapToGlobal(picture->mapFrom(window, *it)),
                             Qt::NoButton, button, Qt::NoModifier);
            QApplication::sendEvent(picture, &move);
        }
        QTest::mouseRelease(picture, button, {}, picture->mapFrom(window, *std::prev(points.end())));
    }
    int Drawn(vcl::TColor color = vcl::clBlack) const {
        const raster::Surface& s = form->Turtle->Bitmap()->Surface();
        int n = 0;
        // Each comparison adds 0 or 1. ColorToRGB lets a system colour be counted too.
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) n += s.pixel(x, y) == vcl::ColorToRGB(color);
        return n;
    }

    // Owned by the fixture; window and picture are only looked up and are not deleted here.
    TSketch* form = nullptr;
    QWidget* window = nullptr;
    QWidget* picture = nullptr;
};

TEST_F(Sketch, FillsItsWindowBelowTheMenu) {
    EXPECT_EQ(form->Caption(), "Sketch");
    EXPECT_EQ(form->Menu(), form->MainMenu);
    EXPECT_EQ(form->Turtle->Align(), vcl::alClient);
    EXPECT_EQ(form->Turtle->Width(), form->ClientWidth());
    EXPECT_EQ(form->Turtle->Height(), form->ClientHeight());
    EXPECT_EQ(picture->mapTo(window, QPoint(0, 0)), QPoint(0, vcl::kMenuBarHeight));
    QMenuBar* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 1);
    EXPECT_EQ(bar->actions()[0]->text(), "&File");
    QStringList items;
    // Separators become "-" so that one list compares order, grouping and texts at once.
    for (QAction* a : bar->actions()[0]->menu()->actions()) items << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(items, (QStringList{"&New", "&Save picture\u2026", "&Colour\u2026", "-", "E&xit\tCtrl+Q"}));
    EXPECT_TRUE(form->SavePicture->Enabled());
}

TEST_F(Sketch, SavePictureWritesTheFileTheDialogNames) {
    Drag(Qt::LeftButton, {{100, 100}, {200, 150}});
    const std::string name = ::testing::TempDir() + "sketch-" + std::to_string(getpid()) + ".png";
    // A file left by an earlier run would make the check after Cancel fail.
    std::filesystem::remove(name);
    dialogs.file_accepts = false;
    form->SavePicture->Click();
    EXPECT_FALSE(std::filesystem::exists(name)) << "Cancel saves nothing";
    dialogs.file_accepts = true;
    dialogs.file_answer.Files = {name};
    form->SavePicture->Click();
    // The cancelled dialog is recorded as well, hence two.
    ASSERT_EQ(dialogs.files.size(), 2u);
    vcl::TBitmap saved;
    saved.LoadFromFile(name);
    const raster::Surface& shown = form->Turtle->Bitmap()->Surface();
    // Equal sizes are asserted first, since the loop below reads both surfaces at the same
    // coordinates.
    ASSERT_EQ(saved.Width(), shown.width());
    ASSERT_EQ(saved.Height(), shown.height());
    int differ = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) differ += saved.Surface().pixel(x, y) != shown.pixel(x, y);
    EXPECT_EQ(differ, 0);
    // From (100, 100) to (200, 150) the longer axis is 100 steps, one pixel a step with the end
    // left out, so exactly 100.
    EXPECT_EQ(Drawn(), 100) << "the line is in the picture saved";
    std::filesystem::remove(name);
}

TEST_F(Sketch, DraggingWithTheLeftButtonDrawsAndTheTurtleFollows) {
    Drag(Qt::LeftButton, {{100, 100}, {200, 100}, {200, 200}});
    EXPECT_TRUE(form->Drawn);
    EXPECT_GT(Drawn(), 150) << "two lines of about 100 pixels";
    EXPECT_NEAR(form->Turtle->Heading(), 180, 1e-9) << "facing the way it went, down";
    const int before = Drawn();
    Drag(Qt::RightButton, {{300, 300}, {400, 300}});
    EXPECT_EQ(Drawn(), before) << "the right button draws nothing";
    form->New->Click();
    EXPECT_FALSE(form->Drawn);
    EXPECT_EQ(Drawn(), 0);
}

TEST_F(Sketch, ColourSetsThePenFromTheDialog) {
    dialogs.color_answer = 0x123456;
    form->Colour->Click();
    ASSERT_EQ(dialogs.colors.size(), 1u);
    EXPECT_EQ(dialogs.colors[0].color, vcl::clBlack) << "the dialog starts from the pen's colour";
    EXPECT_EQ(form->Turtle->Pen()->Color(), 0x123456u);
    Drag(Qt::LeftButton, {{100, 100}, {150, 100}});
    EXPECT_GT(Drawn(0x123456), 40);
    dialogs.color_accepts = false;
    form->Colour->Click();
    EXPECT_EQ(form->Turtle->Pen()->Color(), 0x123456u) << "Cancel keeps the colour";
}

TEST_F(Sketch, ClosingADrawingAsksAndNoKeepsTheWindow) {
    Drag(Qt::LeftButton, {{100, 100}, {200, 150}});
    // Set before the key is sent, because the question is asked and answered while the key is
    // handled.
    dialogs.message_answer = vcl::mrNo;
    QTest::keyClick(picture, Qt::Key_Q, Qt::ControlModifier);
    ASSERT_EQ(dialogs.messages.size(), 1u) << "Ctrl+Q is Exit";
    // Refers into dialogs.messages, so it is read before Close adds a second request.
    const vcl::TMessageRequest& asked = dialogs.messages[0];
    EXPECT_EQ(asked.Text, "Discard the drawing?");
    EXPECT_EQ(asked.Type, vcl::mtConfirmation);
    EXPECT_EQ(asked.Buttons, (std::vector<vcl::TMsgDlgBtn>{vcl::mbYes, vcl::mbNo}));
    EXPECT_TRUE(form->Visible()) << "No keeps the drawing";
    dialogs.message_answer = vcl::mrYes;
    form->Close();
    EXPECT_EQ(dialogs.messages.size(), 2u);
    // Closing only hides the form; the object lives on for this check and for TearDown.
    EXPECT_FALSE(form->Visible());
}

TEST_F(Sketch, ClosingNothingDrawnAsksNothing) {
    form->Exit->Click();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(form->Visible());
}

}  // namespace
