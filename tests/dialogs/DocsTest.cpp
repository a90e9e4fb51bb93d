// The examples of docs/dialogs.md and of the choosing controls in
// docs/controls.md, compiled and run as they stand there, the dialogs
// answered by a scripted service.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <string>

#include "tests/support/ScriptedDialogs.h"
#include "turtle/Turtle.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

namespace dialogs_docs {
namespace {

using namespace vcl;

// A form as a user's program has one, the docs' code in its methods.
class TDocsForm : public TForm {
public:
    explicit TDocsForm(TComponent* owner) : TForm(owner) {
        Turtle = new TTurtle(this);
        Turtle->SetParent(this);
        Turtle->SetAlign(alClient);
    }

    void Confirm() {
        if (MessageDlg("Discard the drawing?", mtConfirmation, {mbYes, mbNo}, 0) == mrYes)
            Turtle->Clear();
    }
    // Shows three boxes, or two when the second is answered with Cancel. The last one passes mbNo
    // as its default button, so Enter does not confirm the deletion.
    void Messages() {
        ShowMessage("The picture is saved.");
        TModalResult answer = MessageDlg("Save the changes?", mtWarning, mbYesNoCancel, 0);
        if (answer == mrCancel) return;
        MessageDlg("Delete every turtle?", mtConfirmation, {mbYes, mbNo}, 0, mbNo);
    }
    std::string Inputs() {
        std::string width = "1";
        // InputQuery writes the answer back into width and returns false on Cancel, which leaves
        // the pen as it was. StrToInt throws if the answer is not an integer.
        if (InputQuery("Pen", "Pen width:", width)) Turtle->Pen()->SetWidth(StrToInt(width));
        std::string name = InputBox("Turtle", "Name of the picture:", "figure");
        return name;
    }
    void Save() {
        // The form owns the dialog and frees it with itself, so there is no delete here; each call
        // adds another dialog to the form.
        auto* save = new TSaveDialog(this);
        save->SetFilter("PNG pictures|*.png|Windows bitmaps|*.bmp");
        save->SetDefaultExt("png");
        // Adds one option to those already set; assigning a new set would drop the defaults.
        save->SetOptions(save->Options() << ofOverwritePrompt);
        if (save->Execute()) Turtle->Bitmap()->SaveToFile(save->FileName());
    }
    void Open(TBitmap& picture) {
        auto* open = new TOpenDialog(this);
        open->SetOptions(open->Options() << ofAllowMultiSelect << ofFileMustExist);
        // Every chosen file is loaded into the same picture, so the last one remains. A cancelled
        // dialog leaves the picture untouched.
        if (open->Execute())
            for (int i = 0; i < open->Files()->Count(); ++i) picture.LoadFromFile(open->Files()->Strings(i));
    }
    void Colours() {
        auto* colours = new TColorDialog(this);
        // The dialog opens on the pen's present colour, and only a confirmed choice reaches the
        // pen.
        colours->SetColor(Turtle->Pen()->Color());
        if (colours->Execute()) Turtle->Pen()->SetColor(colours->Color());
    }

    TTurtle* Turtle;
};

// The smallest service that can stand in for the dialogs: it answers every message with Yes and
// reports the other three kinds as cancelled.
class AlwaysYes : public TDialogService {
public:
    TModalResult Message(const TMessageRequest&) override { return mrYes; }
    bool Input(const std::string&, const std::string&, std::string&) override { return false; }
    bool File(const TFileRequest&, TFileAnswer&) override { return false; }
    bool Color(const std::string&, TColor&) override { return false; }
};

class DialogDocs : public test_support::WithScriptedDialogs {
protected:
    // The scripted service is set up before the form exists and taken down after the form is gone,
    // so nothing the form does can open a real dialog.
    void SetUp() override {
        WithScriptedDialogs::SetUp();
        form = new TDocsForm(Application);
    }
    void TearDown() override {
        delete form;
        WithScriptedDialogs::TearDown();
    }
    TDocsForm* form = nullptr;
};

TEST_F(DialogDocs, MessageBoxesAskAndAnswer) {
    dialogs.message_answer = mrYes;
    form->Confirm();
    form->Messages();
    // One box from Confirm and three from Messages. Index 2 is therefore the warning and index 3
    // the question with No as its default.
    ASSERT_EQ(dialogs.messages.size(), 4u);
    EXPECT_EQ(dialogs.messages[2].Caption, "Warning");
    EXPECT_EQ(dialogs.messages[3].Default, mbNo);
    dialogs.message_answer = mrCancel;
    form->Messages();
    // Cancel on the second box returns before the third, so this run adds two: 4 + 2 = 6.
    EXPECT_EQ(dialogs.messages.size(), 6u) << "Cancel ends the handler";
    AlwaysYes yes;
    // SetDialogService returns the service it replaces. That one must be put back before the local
    // yes goes out of scope, and EXPECT_EQ carries on after a failure, so the restoring line is
    // still reached.
    TDialogService* scripted = SetDialogService(&yes);
    EXPECT_EQ(MessageDlg("Go?", mtConfirmation, {mbYes, mbNo}, 0), mrYes);
    SetDialogService(scripted);
}

TEST_F(DialogDocs, InputsFileAndColourDialogsDoWhatTheDocsSay) {
    // The one scripted answer serves both inputs: InputQuery turns it into a pen width of 3, and
    // InputBox returns it in place of "figure".
    dialogs.input_answer = "3";
    EXPECT_EQ(form->Inputs(), "3");
    EXPECT_EQ(form->Turtle->Pen()->Width(), 3);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string name = (dir.path() + "/figure").toStdString();
    // The name has no extension, so the saved file shows that DefaultExt appended .png. This step
    // must come before Open, which reads the file it writes.
    dialogs.file_answer = {{name}, 1};
    form->Save();
    EXPECT_TRUE(std::filesystem::exists(name + ".png"));
    // The same file twice is enough to take the loop in Open through more than one name.
    dialogs.file_answer = {{name + ".png", name + ".png"}, 1};
    TBitmap picture;
    form->Open(picture);
    EXPECT_EQ(picture.Width(), form->Turtle->Bitmap()->Width());
    dialogs.color_answer = clRed;
    form->Colours();
    EXPECT_EQ(form->Turtle->Pen()->Color(), clRed);
}

// Builds the controls with the form as owner, which frees them. Only those the test looks at are
// kept in fields; for the rest it is enough that the calls compile and run.
class TChoicesDocsForm : public TForm {
public:
    explicit TChoicesDocsForm(TComponent* owner) : TForm(owner) {
        auto* grid = new TCheckBox(this);
        grid->SetCaption("&Grid");
        auto* thin = new TRadioButton(this);
        thin->SetChecked(true);
        auto* pen = new TRadioGroup(this);
        // Each item becomes a radio button, so three names give a ButtonCount of 3. Item indexes
        // start at 0, which makes "Thin" the chosen one.
        pen->Items()->SetCommaText("Thin,Medium,Thick");
        pen->SetItemIndex(0);
        Pen = pen;
        auto* speed = new TScrollBar(this);
        speed->SetParams(50, 1, 100);  // Position, Min, Max
        auto* angle = new TTrackBar(this);
        angle->SetMax(360);
        auto* notes = new TMemo(this);
        notes->Lines()->Add("Forward(100)");
        Notes = notes;
        auto* shapes = new TListBox(this);
        shapes->Items()->SetCommaText("Square,Star,Spiral");
        auto* width = new TComboBox(this);
        width->Items()->SetCommaText("1,2,4,8");
        width->SetItemIndex(0);  // Text is "1"
        PenWidth = width;
    }
    TRadioGroup* Pen;
    TMemo* Notes;
    TComboBox* PenWidth;
};

TEST(ControlDocs, TheChoosingControlsWorkAsShown) {
    TStringList names;
    names.SetCommaText("Anna,\"Ben B\",Cleo");  // Anna | Ben B | Cleo
    // Quotes keep the blank inside an item; without them "Ben B" would be split in two.
    EXPECT_EQ(names[1], "Ben B");
    names.BeginUpdate();
    names.Add("Dora");
    names.EndUpdate();  // one OnChange
    EXPECT_EQ(names.Count(), 4);
    auto* form = new TChoicesDocsForm(Application);
    EXPECT_EQ(form->Pen->ButtonCount(), 3);
    // A single added line reads back without a line break at its end.
    EXPECT_EQ(form->Notes->Text(), "Forward(100)");
    EXPECT_EQ(form->PenWidth->Text(), "1");
    delete form;
}

// The main menu holds one item, file, with Exit beneath it; the popup menu belongs to the turtle.
// The file field is kept so that the test can reach its first child.
class TMenuDocsForm : public TForm {
public:
    explicit TMenuDocsForm(TComponent* owner) : TForm(owner) {
        Turtle = new TTurtle(this);
        Turtle->SetParent(this);
        auto* menu = new TMainMenu(this);
        SetMenu(menu);
        file = new TMenuItem(this);
        menu->Items()->Add(file);
        auto* exit = new TMenuItem(this);
        exit->SetCaption("E&xit");
        exit->SetShortCut(ShortCut('Q', {ssCtrl}));  // or TextToShortCut("Ctrl+Q")
        file->Add(exit);
        auto* popup = new TPopupMenu(this);
        Turtle->SetPopupMenu(popup);
    }
    TTurtle* Turtle;
    TMenuItem* file;
};

TEST(ControlDocs, TheMenusAreBuiltAsShown) {
    auto* form = new TMenuDocsForm(Application);
    form->SetHeight(506);
    // The menu bar takes its height from the client area: of 506 pixels, 63 go to it and the
    // window's frame, leaving 443.
    EXPECT_EQ(form->ClientHeight(), 443);
    EXPECT_EQ(form->file->Items(0)->ShortCut(), TextToShortCut("Ctrl+Q"));
    // The key code of Q, 81, plus the Ctrl flag, 16384.
    EXPECT_EQ(TextToShortCut("Ctrl+Q"), 16465);
    EXPECT_NE(form->Turtle->PopupMenu(), nullptr);
    delete form;
}

}  // namespace
}  // namespace dialogs_docs
