// "Los" pressed as the user presses it: a real click on the button, with
// what the edits hold at that moment.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <ostream>

#include "DemoWindow.h"
#include "tests/support/CaseName.h"
#include "turtle/TurtleModule.h"

namespace demo_test {
namespace {

// The first figure with the start values: four segments of 100 pixels from
// (-200, -200) to (100, -200), the middle two forming a 60-degree peak.
const std::vector<WorldPoint> kFirstFigure = {
    {-200, -200}, {-100, -200}, {-50, -200 + 86.6025}, {0, -200}, {100, -200}};

// Checks a press by its traces: the red pixels on the turtle's bitmap, compared with a reference
// picture of the same lines, and the turtle's own position and heading in world coordinates. The
// tests only press and read, so a second press in the same test goes on from the state the first
// one left.
class LosPress : public DemoWindow {
protected:
    // Colour alone picks out the figure, because a press leaves the turtle drawing in clRed. The
    // list comes back sorted, so it can be compared with Expected by a plain ==.
    std::vector<vcl::TPoint> RedOnBitmap() const {
        return PixelsOf(form_->Turtle1->Bitmap()->Surface(), vcl::clRed);
    }
    // Each inner list is a polyline of its own. Two figures must therefore be passed as two lists,
    // or the reference would gain a line joining them that the turtle does not draw. The size is
    // the turtle's own canvas, which keeps the coordinates of both lists comparable.
    std::vector<vcl::TPoint> Expected(const std::vector<std::vector<WorldPoint>>& lines) const {
        return RedLines(form_->Turtle1->CanvasWidth(), form_->Turtle1->CanvasHeight(), lines);
    }
    const TTurtleRec& Turtle() const { return form_->Turtle1->Turtles(form_->Turtle1->Num()); }
    // Turtle y grows downwards and world y upwards, hence the swapped subtraction: a turtle 200
    // pixels below the origin has y = OriginY + 200, which gives -200 here.
    WorldPoint Position() const {
        return {Turtle().x - turtle_module::OriginX, turtle_module::OriginY - Turtle().y};
    }
};

// The heading returns to its start because the turns cancel: 90 - 60 = 30 for the rising side of
// the peak, 30 + 120 = 150 for the falling side, 150 - 60 = 90 for the last segment. The heading
// is compared exactly, the position with a tolerance, since the slanted segments go through
// rounded sines and cosines.
TEST_F(LosPress, FirstPressDrawsTheGeneratorFigureInRedEndingFacingRight) {
    Click(form_->Button1);

    EXPECT_TRUE(errors_.empty());
    const auto red = RedOnBitmap();
    const auto expected = Expected({kFirstFigure});
    EXPECT_EQ(red, expected) << Difference(red, expected);
    EXPECT_NEAR(Position().x, 100, 1e-9);
    EXPECT_NEAR(Position().y, -200, 1e-9);
    EXPECT_EQ(Turtle().heading, 90);
    EXPECT_EQ(Turtle().color, vcl::clRed);
    EXPECT_EQ(Turtle().width, 1);
    EXPECT_TRUE(form_->Turtle1->PenIsDown());
}

TEST_F(LosPress, FigureShowsOnTheWindowAtOnceWithTheRedCursorAtItsEnd) {
    Click(form_->Button1);

    // Window pixel = bitmap pixel - view offset; the view is centred, so
    // the world origin shows at (273, 221) of the 545 x 441 client area.
    ASSERT_EQ(turtle_module::OriginX - turtle_module::OffX, 273);
    ASSERT_EQ(turtle_module::OriginY - turtle_module::OffY, 221);
    const raster::Surface& window = *form_->Turtle1->WindowSurface();
    // The cursor is red like the line and covers its end, so the red pixels are split by place.
    // The end point (100, -200) shows at (273 + 100, 221 + 200) = (373, 421), and the cursor
    // reaches 12 pixels from there.
    std::vector<vcl::TPoint> figure, cursor;
    for (vcl::TPoint p : PixelsOf(window, vcl::clRed)) {
        const bool near_end = std::abs(p.X - 373) <= 12 && std::abs(p.Y - 421) <= 12;
        (near_end ? cursor : figure).push_back(p);
    }
    std::vector<vcl::TPoint> expected;
    // The same square is cut out of the reference, shifted from bitmap to window pixels. Otherwise
    // the line's last pixels, from x = 361 on, would be expected in the figure although they were
    // sorted under the cursor.
    for (vcl::TPoint p : Expected({kFirstFigure})) {
        const vcl::TPoint w{p.X - turtle_module::OffX, p.Y - turtle_module::OffY};
        if (!(std::abs(w.X - 373) <= 12 && std::abs(w.Y - 421) <= 12)) expected.push_back(w);
    }
    EXPECT_EQ(figure, expected) << Difference(figure, expected);
    // The cursor: tip 12 pixels right of the end point, base corners 12
    // above and below it.
    const auto has = [&cursor](int x, int y) {
        return std::find(cursor.begin(), cursor.end(), vcl::TPoint{x, y}) != cursor.end();
    };
    EXPECT_TRUE(has(385, 421));
    EXPECT_TRUE(has(373, 409));
    EXPECT_TRUE(has(373, 433));
}

TEST_F(LosPress, SecondPressContinuesDownwardsFromWhereTheFirstEnded) {
    Click(form_->Button1);
    Click(form_->Button1);

    EXPECT_TRUE(errors_.empty());
    // The first figure's shape turned to face down: four steps of 100 along the way, with the peak
    // that pointed up now pointing right, to x = -100 + 86.6.
    const std::vector<WorldPoint> second = {
        {-100, 0}, {-100, -100}, {-100 + 86.6025, -150}, {-100, -200}, {-100, -300}};
    const auto red = RedOnBitmap();
    const auto expected = Expected({kFirstFigure, second});
    EXPECT_EQ(red, expected) << Difference(red, expected);
    EXPECT_NEAR(Position().x, -100, 1e-9);
    EXPECT_NEAR(Position().y, -300, 1e-9);
    EXPECT_EQ(Turtle().heading, -180);
}

TEST_F(LosPress, TypedHexadecimalAngleWorksAsSixty) {
    // Typing goes through the native widget, unlike SetText. The check of Text() that follows
    // makes sure the keystrokes reached the edit before the press relies on them; $3C is 3 * 16 +
    // 12 = 60.
    Type(form_->Edit2, "$3C");
    ASSERT_EQ(form_->Edit2->Text(), "$3C");

    Click(form_->Button1);

    EXPECT_TRUE(errors_.empty());
    const auto red = RedOnBitmap();
    const auto expected = Expected({kFirstFigure});
    EXPECT_EQ(red, expected) << Difference(red, expected);
}

struct EditCase {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores and
    // must differ from case to case.
    const char* name;
    // The threshold is read before anything is drawn, the angle only after the first segment and
    // only if the generator is drawn. A bad edit1 thus leaves no line, while a bad edit2 leaves
    // one segment or goes unnoticed.
    const char* edit1;
    const char* edit2;
    // What is drawn, and where the turtle stands and faces afterwards.
    std::vector<WorldPoint> drawn;
    WorldPoint end;
    double heading;
    // The message box's text, empty when none shows.
    const char* error;
};
// Failures name the case rather than dumping its bytes.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }


class LosWithEdits : public LosPress, public testing::WithParamInterface<EditCase> {};

// One press with the given field texts, then four results: the message, the red pixels, the
// turtle's place and heading, and the pen. The pen must be down even when a conversion error cut
// the figure short.
TEST_P(LosWithEdits, DrawsAndReportsAsTheFieldsSay) {
    const EditCase& c = GetParam();
    form_->Edit1->SetText(c.edit1);
    form_->Edit2->SetText(c.edit2);

    Click(form_->Button1);

    // An empty text means no message is expected. The size is asserted first, so a missing message
    // ends the test before errors_[0] is read.
    if (*c.error) {
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_EQ(errors_[0], c.error);
    } else {
        // The streamed errors_[0] is evaluated only when the check fails, that is, when the list
        // has an element.
        EXPECT_TRUE(errors_.empty()) << errors_[0];
    }
    const auto red = RedOnBitmap();
    // A case without lines expects no red pixel at all, although the turtle has already moved to
    // (-200, -200).
    const auto expected = c.drawn.empty() ? std::vector<vcl::TPoint>{} : Expected({c.drawn});
    EXPECT_EQ(red, expected) << Difference(red, expected);
    EXPECT_NEAR(Position().x, c.end.x, 1e-9);
    EXPECT_NEAR(Position().y, c.end.y, 1e-9);
    EXPECT_EQ(Turtle().heading, c.heading);
    EXPECT_TRUE(form_->Turtle1->PenIsDown());
}

// The messages end in a full stop that the exception's own Message() does not have. A blank is
// accepted before a number but not after it, and a threshold equal to the segment length of 100
// already gives one straight segment.
INSTANTIATE_TEST_SUITE_P(
    Fields, LosWithEdits,
    testing::Values(
        EditCase{"StartValues", "10", "60", kFirstFigure, {100, -200}, 90, ""},
        EditCase{"AngleZeroDrawsOneStraightLine", "10", "0",
                 {{-200, -200}, {-100, -200}, {0, -200}, {100, -200}, {200, -200}}, {200, -200}, 90, ""},
        EditCase{"AngleNinetyGoesUpAndStraightBack", "10", "90",
                 {{-200, -200}, {-100, -200}, {-100, -100}, {-100, -200}, {0, -200}}, {0, -200}, 90, ""},
        EditCase{"AngleInHexadecimal", "10", "$3C", kFirstFigure, {100, -200}, 90, ""},
        EditCase{"AngleWithLeadingBlank", "10", " 60", kFirstFigure, {100, -200}, 90, ""},
        EditCase{"AngleWithTrailingBlankStopsAfterTheFirstSegment", "10", "60 ",
                 {{-200, -200}, {-100, -200}}, {-100, -200}, 90,
                 "'60 ' ist kein gültiger Integerwert."},
        EditCase{"AngleNotANumberStopsAfterTheFirstSegment", "10", "sechzig",
                 {{-200, -200}, {-100, -200}}, {-100, -200}, 90,
                 "'sechzig' ist kein gültiger Integerwert."},
        EditCase{"ThresholdAtLengthDrawsOneSegmentAndReadsNoAngle", "100", "abc",
                 {{-200, -200}, {-100, -200}}, {-100, -200}, 90, ""},
        EditCase{"ThresholdAboveLength", "250", "60", {{-200, -200}, {-100, -200}}, {-100, -200}, 90, ""},
        EditCase{"ThresholdWithLeadingBlanks", "  10", "60", kFirstFigure, {100, -200}, 90, ""},
        EditCase{"ThresholdNotANumberDrawsNothing", "abc", "60", {}, {-200, -200}, 90,
                 "'abc' ist kein gültiger Integerwert."},
        EditCase{"ThresholdWithTrailingBlank", "10 ", "60", {}, {-200, -200}, 90,
                 "'10 ' ist kein gültiger Integerwert."},
        EditCase{"ThresholdEmpty", "", "60", {}, {-200, -200}, 90, "'' ist kein gültiger Integerwert."},
        EditCase{"ThresholdDecimal", "10.5", "60", {}, {-200, -200}, 90,
                 "'10.5' ist kein gültiger Integerwert."}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST_F(LosPress, AfterAnErrorTheProgramGoesOnAndKeepsWhatWasDrawn) {
    form_->Edit2->SetText("x");
    Click(form_->Button1);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], "'x' ist kein gültiger Integerwert.");

    // The next press continues from the first segment's end, heading 90:
    // back 200 to (-300, -200), turn to face down, back 200 to (-300, 0).
    form_->Edit2->SetText("60");
    Click(form_->Button1);

    // The list collects over the whole test, so a count that is still 1 shows that the second
    // press reported nothing.
    EXPECT_EQ(errors_.size(), 1u);
    const std::vector<WorldPoint> second = {
        {-300, 0}, {-300, -100}, {-300 + 86.6025, -150}, {-300, -200}, {-300, -300}};
    const auto red = RedOnBitmap();
    // The single segment from the failed press stays on the picture beside the complete second
    // figure.
    const auto expected = Expected({{{-200, -200}, {-100, -200}}, second});
    EXPECT_EQ(red, expected) << Difference(red, expected);
}

// What the real error box showed, read while it is open, before its OK
// button is clicked.
struct ShownBox {
    bool shown = false;
    std::string text;
    // The starting format and icon differ from those the test expects, so values that were never
    // read cannot pass for the right ones.
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    std::vector<QMessageBox::StandardButton> buttons;
};

class ErrorBox : public LosPress, public testing::WithParamInterface<const char*> {
protected:
    // Answers the first modal message box with a click on its OK button.
    void AnswerTheBox() {
        // The timer must be set before the press, because Click does not return while the modal
        // box is open; the box's own event loop runs this function. If no message box is active by
        // then, shown stays false and the test reports it.
        QTimer::singleShot(0, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            box_.shown = true;
            box_.text = box->text().toStdString();
            box_.format = box->textFormat();
            box_.icon = box->icon();
            for (QAbstractButton* b : box->buttons()) box_.buttons.push_back(box->standardButton(b));
            if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                QTest::mouseClick(ok, Qt::LeftButton, Qt::NoModifier, ok->rect().center());
            }
        });
    }
    // A member and not a local, since the timer fills it after AnswerTheBox has returned.
    ShownBox box_;
};

TEST_P(ErrorBox, ShowsTheWholeTextAsPlainTextWithOkAndTheProgramGoesOn) {
    // Without the hook the error opens a real QMessageBox instead of being handed to the hook.
    vcl::Application->ErrorBoxHook = nullptr;
    const std::string text = GetParam();
    form_->Edit1->SetText(text);

    AnswerTheBox();
    Click(form_->Button1);

    ASSERT_TRUE(box_.shown) << "no error box";
    // Markup in the field must come back character for character; as rich text, <b>10</b> would
    // show as a bold 10 and hide what was typed.
    EXPECT_EQ(box_.text, "'" + text + "' ist kein gültiger Integerwert.");
    EXPECT_EQ(box_.format, Qt::PlainText);
    EXPECT_EQ(box_.icon, QMessageBox::Critical);
    EXPECT_EQ(box_.buttons, std::vector<QMessageBox::StandardButton>{QMessageBox::Ok});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(RedOnBitmap().empty());

    // Back in the loop: the next press starts where the failed one left the
    // turtle (the start point, facing right) and draws its figure.
    form_->Edit1->SetText("10");
    Click(form_->Button1);
    EXPECT_FALSE(RedOnBitmap().empty());
}

// Two of the texts look like HTML, a tag and an entity. They hold characters that a test name may
// not contain, so CaseName supplies the names.
INSTANTIATE_TEST_SUITE_P(Texts, ErrorBox, testing::Values("abc", "<b>10</b>", "10&nbsp;"), [](const auto& info) { return test_support::CaseName(info.param); });

}  // namespace
}  // namespace demo_test
