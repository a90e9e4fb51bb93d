// The window system's own dialogs, answered offscreen the way a user
// would: the text shows as plain text, the buttons carry the platform's
// captions in its order, Enter and Esc press the right ones, and what is
// typed or chosen comes back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>

#include "vcl/Dialogs.h"

namespace dialogs_test {
namespace {

using namespace vcl;

// Runs `answer` on the first modal dialog that opens, from the event loop
// the dialog runs; fails the test when none opens within two seconds.
class Answering {
public:
    // The timer is started here, but a tick comes only when an event loop runs, and in these tests
    // that is the loop of the dialog itself. So an Answering must be made before the call that
    // opens the dialog, and must live until that call has returned.
    explicit Answering(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // At 10 ms a tick, ticks 1 to 200 look for a dialog and tick 201, after about two
            // seconds, gives up.
            if (++ticks_ > 200) {
                timer_.stop();
                ADD_FAILURE() << "no modal dialog opened";
                return;
            }
            QWidget* modal = QApplication::activeModalWidget();
            // A modal dialog that is not visible yet is left for the next tick, so the answer gets
            // one that is on the screen.
            if (!modal || !modal->isVisible()) return;
            // Stopped before the answer runs: if the answer lets events through, a further tick
            // would answer the same dialog again.
            timer_.stop();
            answered_ = true;
            answer_(modal);
        });
        timer_.start();
    }
    // This catches what the ticks cannot: a call that returns without running an event loop lets
    // no tick through, and only this check reports it.
    ~Answering() { EXPECT_TRUE(answered_) << "the dialog was never answered"; }

private:
    std::function<void(QWidget*)> answer_;
    QTimer timer_;
    int ticks_ = 0;
    bool answered_ = false;
};

// The texts keep their mnemonic ampersand, so the expected lists say "&Yes" and not "Yes".
QStringList ButtonTexts(QMessageBox* box) {
    QStringList texts;
    for (QAbstractButton* b : box->buttons()) texts << b->text();
    return texts;
}

// Compares the whole text, ampersand included, and gives null when no button has it, so callers
// check the result before they click.
QAbstractButton* ButtonNamed(QMessageBox* box, const QString& text) {
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text) return b;
    return nullptr;
}

TEST(NativeMessageBox, ShowsPlainTextAndPlatformButtonsAndReturnsTheOnePressed) {
    Answering answer([](QWidget* w) {
        // The cast gives null for any other kind of dialog, so the next check also proves that a
        // QMessageBox opened.
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Confirm");
        EXPECT_EQ(box->text(), "Discard the <b>drawing</b>?");
        // text() gives back the string as it was set, tags and all, in either format; only the
        // format tells that the tags are shown as characters.
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_EQ(ButtonTexts(box), (QStringList{"&Yes", "&No", "Cancel"}));
        ASSERT_NE(box->defaultButton(), nullptr);
        EXPECT_EQ(box->defaultButton()->text(), "&Yes");
        ASSERT_NE(box->escapeButton(), nullptr);
        EXPECT_EQ(box->escapeButton()->text(), "Cancel");
        // No is neither the default nor the escape button, so mrNo can only come from this press
        // and not from a fallback.
        QAbstractButton* no = ButtonNamed(box, "&No");
        ASSERT_NE(no, nullptr);
        no->click();
    });
    EXPECT_EQ(MessageDlg("Discard the <b>drawing</b>?", mtConfirmation, mbYesNoCancel, 0), mrNo);
}

// The name becomes the last part of the test's name, so it must be unique in the table and hold
// only letters, digits and underscores.
struct KeyCase {
    const char* name;
    TMsgDlgButtons buttons;
    Qt::Key key;
    TModalResult result;
};

class NativeMessageKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(NativeMessageKeys, EnterPressesTheDefaultAndEscTheCancelButton) {
    const KeyCase& c = GetParam();
    // The key goes to the dialog and not to a button, so the box itself has to find the button
    // that the key stands for.
    Answering answer([&](QWidget* w) { QTest::keyClick(w, c.key); });
    EXPECT_EQ(MessageDlg("Go on?", mtWarning, c.buttons, 0), c.result);
}

// With Yes and No alone, Esc means No, as there is no Cancel to press. Among Abort, Retry and
// Ignore, Enter takes Retry although Abort comes before it.
INSTANTIATE_TEST_SUITE_P(
    Keys, NativeMessageKeys,
    ::testing::Values(KeyCase{"EnterYesNo", {mbYes, mbNo}, Qt::Key_Return, mrYes},
                      KeyCase{"EscYesNo", {mbYes, mbNo}, Qt::Key_Escape, mrNo},
                      KeyCase{"EnterOkCancel", mbOKCancel, Qt::Key_Return, mrOk},
                      KeyCase{"EscOkCancel", mbOKCancel, Qt::Key_Escape, mrCancel},
                      KeyCase{"EnterRetry", mbAbortRetryIgnore, Qt::Key_Return, mrRetry}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NativeMessageBox, ShowMessageHasOneOkButtonAndNoIcon) {
    Answering answer([](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(ButtonTexts(box), (QStringList{"OK"}));
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        // ShowMessage gives no result to compare; that it returns at all shows that Esc closed a
        // box whose only button is OK.
        QTest::keyClick(w, Qt::Key_Escape);
    });
    ShowMessage("a & b <i>c</i>");
}

TEST(NativeInput, TypedTextComesBackOnOkAndTheOldValueStaysOnCancel) {
    std::string value = "10";
    {
        // The block ends this Answering right after its own dialog, so its check is made before
        // the second one starts waiting.
        Answering answer([](QWidget* w) {
            auto* label = w->findChild<QLabel*>();
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), "Width <in pixels>:");
            // As rich text, "<in pixels>" would be taken for a tag and vanish from the label.
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            auto* edit = w->findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->text(), "10");
            // Typing replaces the selection; without it the digits could join the old value and
            // give "1042".
            edit->selectAll();
            QTest::keyClicks(edit, "42");
            QTest::keyClick(edit, Qt::Key_Return);
        });
        EXPECT_TRUE(InputQuery("Pen", "Width <in pixels>:", value));
    }
    EXPECT_EQ(value, "42");
    {
        Answering answer([](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), "Pen");
            // Something is typed before Esc, so that text leaking through a Cancel would change
            // the result from the default "1".
            QTest::keyClicks(w->findChild<QLineEdit*>(), "7");
            QTest::keyClick(w, Qt::Key_Escape);
        });
        EXPECT_EQ(InputBox("Pen", "Width:", "1"), "1");
    }
}

TEST(NativeFileDialog, SavesUnderTheNameTypedWithTheDefaultExtension) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TSaveDialog save(nullptr);
    save.SetInitialDir(dir.path().toStdString());
    save.SetFilter("Pictures|*.png|All files|*");
    save.SetDefaultExt("png");
    save.SetTitle("Save picture");
    Answering answer([](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Save picture");
        // The filter string is read in pairs of description and mask, so its four pieces make two
        // entries, each written the Qt way with the mask in brackets.
        EXPECT_EQ(dialog->nameFilters(), (QStringList{"Pictures (*.png)", "All files (*)"}));
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        dialog->selectFile("star");
        // QFileDialog keeps accept() protected, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName(), (dir.path() + "/star.png").toStdString());
    // Filters count from 1, so this is the "Pictures" pair.
    EXPECT_EQ(save.FilterIndex(), 1);
}

TEST(NativeFileDialog, CancelKeepsTheName) {
    TOpenDialog open(nullptr);
    open.SetFileName("kept.txt");
    Answering answer([](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        // No title was set, so the dialog supplies this one.
        EXPECT_EQ(dialog->windowTitle(), "Open");
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        dialog->reject();
    });
    EXPECT_FALSE(open.Execute());
    EXPECT_EQ(open.FileName(), "kept.txt");
}

TEST(NativeColorDialog, StartsWithTheColourAndGivesTheChosenOne) {
    TColorDialog dialog(nullptr);
    dialog.SetColor(clRed);
    Answering answer([](QWidget* w) {
        auto* colors = qobject_cast<QColorDialog*>(w);
        ASSERT_NE(colors, nullptr);
        // clRed is 0x0000FF with red in the lowest byte, so it must arrive as red 255 and not as
        // blue.
        EXPECT_EQ(colors->currentColor(), QColor(255, 0, 0));
        colors->setCurrentColor(QColor(0x12, 0x34, 0x56));
        QMetaObject::invokeMethod(colors, "accept");
    });
    ASSERT_TRUE(dialog.Execute());
    // Red 0x12 goes to the lowest byte and blue 0x56 to the highest. The three parts differ, so
    // any swap of channels would show.
    EXPECT_EQ(dialog.Color(), 0x563412u) << "$00BBGGRR";
}

}  // namespace
}  // namespace dialogs_test
