// What the dialogs ask the window system for and what they make of its
// answer: captions, buttons in order with their default and cancel ones,
// input that stays on Cancel, file filters, default extensions, colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ScriptedDialogs.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

namespace dialogs_test {
namespace {

using namespace vcl;
using test_support::WithScriptedDialogs;

// Here buttons is what the caller asks for, in whatever order the case lists it, while shown is a
// vector because the order of the buttons in the request is compared too.
struct BoxCase {
    const char* name;
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    const char* caption;
    std::vector<TMsgDlgBtn> shown;
    TMsgDlgBtn default_button;
    TMsgDlgBtn cancel_button;
};

// The scripted fixture already brings the googletest base class, so only the parameter interface
// is added; TestWithParam would bring that base in a second time.
class MessageBoxes : public WithScriptedDialogs, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxes, ShowThePlatformsCaptionButtonsAndKeys) {
    const BoxCase& c = GetParam();
    // The script answers mrNo whatever buttons the box has, even when it has OK alone, so the test
    // also shows that the answer is handed back unchanged.
    dialogs.message_answer = mrNo;
    EXPECT_EQ(MessageDlg("Line 1\n<b>not bold</b>", c.type, c.buttons, 0), mrNo);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const TMessageRequest& r = dialogs.messages[0];
    EXPECT_EQ(r.Caption, c.caption);
    // Line breaks and tags must reach the window system untouched; showing them as plain text is
    // its part.
    EXPECT_EQ(r.Text, "Line 1\n<b>not bold</b>");
    EXPECT_EQ(r.Type, c.type);
    EXPECT_EQ(r.Buttons, c.shown);
    EXPECT_EQ(r.Default, c.default_button);
    EXPECT_EQ(r.Cancel, c.cancel_button);
}

// The default is the first button shown, except that Abort, Retry and Ignore take Retry. The
// cancel button is Cancel when shown, otherwise No, and mbOK when there is neither, even where OK
// is not shown. In ButtonsInPlatformOrder, Cancel, YesToAll, No, Yes comes out as Yes, No, Cancel,
// YesToAll.
INSTANTIATE_TEST_SUITE_P(
    Types, MessageBoxes,
    ::testing::Values(
        BoxCase{"ConfirmYesNo", mtConfirmation, {mbYes, mbNo}, "Confirm", {mbYes, mbNo}, mbYes, mbNo},
        BoxCase{"WarningOkCancel", mtWarning, mbOKCancel, "Warning", {mbOK, mbCancel}, mbOK, mbCancel},
        BoxCase{"ErrorAbortRetryIgnore", mtError, mbAbortRetryIgnore, "Error", {mbAbort, mbRetry, mbIgnore},
                mbRetry, mbOK},
        BoxCase{"InformationYesNoCancel", mtInformation, mbYesNoCancel, "Information", {mbYes, mbNo, mbCancel},
                mbYes, mbCancel},
        BoxCase{"ButtonsInPlatformOrder", mtConfirmation, {mbCancel, mbYesToAll, mbNo, mbYes},
                "Confirm", {mbYes, mbNo, mbCancel, mbYesToAll}, mbYes, mbCancel},
        BoxCase{"NoButtonsGetsOk", mtInformation, {}, "Information", {mbOK}, mbOK, mbOK}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WithScriptedDialogs, ADefaultButtonCanBeChosen) {
    // These buttons have Yes as their default when none is named, as ConfirmYesNo shows, so mbNo
    // can only come from the last argument.
    MessageDlg("Discard?", mtConfirmation, {mbYes, mbNo}, 0, mbNo);
    MessageDlg("Discard?", mtConfirmation, {mbYes, mbNo}, 0, mbAbort);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].Default, mbNo);
    EXPECT_EQ(dialogs.messages[1].Default, mbYes) << "a default that is not shown falls back to the first";
}

TEST_F(WithScriptedDialogs, ShowMessageAndCustomBoxesCarryTheApplicationTitle) {
    const std::string old = Application->Title();
    Application->SetTitle("Sketch");
    ShowMessage("Saved.");
    MessageDlg("Custom", mtCustom, {mbOK}, 0);
    // The title belongs to the one Application that the tests share. It is put back before the
    // first ASSERT, which could leave the test early and let "Sketch" reach later tests.
    Application->SetTitle(old);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].Caption, "Sketch");
    // ShowMessage asks for an mtCustom box with OK alone, as the MessageDlg call does. That type
    // has no caption of its own, so both take the application's title.
    EXPECT_EQ(dialogs.messages[0].Type, mtCustom);
    EXPECT_EQ(dialogs.messages[0].Buttons, (std::vector<TMsgDlgBtn>{mbOK}));
    EXPECT_EQ(dialogs.messages[1].Caption, "Sketch");
}

TEST(ModalResults, AreThePlatformsValues) {
    // The results do not follow the order of the buttons: OK is 1 but Yes is 6. Help gives 0,
    // which is mrNone, so it does not count as an answer. Code that compares results with plain
    // numbers depends on these values.
    const std::vector<std::pair<TMsgDlgBtn, TModalResult>> expected{
        {mbYes, 6},   {mbNo, 7},  {mbOK, 1},       {mbCancel, 2},    {mbAbort, 3},  {mbRetry, 4},
        {mbIgnore, 5}, {mbAll, 8}, {mbNoToAll, 9}, {mbYesToAll, 10}, {mbHelp, 0}};
    for (const auto& [button, result] : expected) EXPECT_EQ(ModalResultOf(button), result) << button;
}

TEST_F(WithScriptedDialogs, InputQueryChangesTheValueOnlyOnOk) {
    std::string value = "10";
    dialogs.input_answer = "25";
    EXPECT_TRUE(InputQuery("Size", "Pen width:", value));
    EXPECT_EQ(value, "25");
    ASSERT_EQ(dialogs.inputs.size(), 1u);
    EXPECT_EQ(dialogs.inputs[0].caption, "Size");
    EXPECT_EQ(dialogs.inputs[0].prompt, "Pen width:");
    EXPECT_EQ(dialogs.inputs[0].value, "10") << "the field starts with the value";

    // The scripted text is still "25" while the script refuses, so the "3" that InputBox gives
    // below can only be the default handed in.
    dialogs.input_accepts = false;
    EXPECT_FALSE(InputQuery("Size", "Pen width:", value));
    EXPECT_EQ(value, "25");
    EXPECT_EQ(InputBox("Size", "Pen width:", "3"), "3") << "InputBox gives the default on Cancel";
    dialogs.input_accepts = true;
    dialogs.input_answer = "";
    EXPECT_EQ(InputBox("Size", "Pen width:", "3"), "") << "an emptied field is an answer too";
}

TEST_F(WithScriptedDialogs, FileDialogsPassTheirSettingsAndTakeTheAnswer) {
    TSaveDialog save(nullptr);
    // The pieces between the bars pair up as description and mask. Here are five, which make two
    // pairs, and "Orphan", left without a mask, is dropped from the request.
    save.SetFilter("Pictures|*.png;*.bmp|All files|*|Orphan");
    save.SetFilterIndex(2);
    save.SetDefaultExt("png");
    save.SetInitialDir("pictures");
    save.SetTitle("Save picture");
    save.SetFileName("star");
    save.SetOptions(save.Options() << ofOverwritePrompt);
    // The answer holds the names and the filter chosen. It says 1 where the dialog was set to 2,
    // so the check on FilterIndex below shows that the user's choice is taken over.
    dialogs.file_answer = {{"pictures/star"}, 1};
    ASSERT_TRUE(save.Execute());
    ASSERT_EQ(dialogs.files.size(), 1u);
    // This refers into the recorded list, which later Execute calls may grow and move, so it is
    // read only before the next one.
    const TFileRequest& r = dialogs.files[0];
    EXPECT_TRUE(r.Save);
    using Filters = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(r.Filters, (Filters{{"Pictures", "*.png;*.bmp"}, {"All files", "*"}}));
    EXPECT_EQ(r.FilterIndex, 2);
    EXPECT_EQ(r.DefaultExt, "png");
    EXPECT_EQ(r.InitialDir, "pictures");
    EXPECT_EQ(r.Title, "Save picture");
    EXPECT_EQ(r.FileName, "star");
    EXPECT_TRUE(r.OverwritePrompt);
    EXPECT_FALSE(r.MultiSelect);
    EXPECT_EQ(save.FileName(), "pictures/star.png") << "a name without an extension gets DefaultExt";
    EXPECT_EQ(save.FilterIndex(), 1);
    // The extension was added from DefaultExt, so it cannot differ from it.
    EXPECT_FALSE(save.Options().Contains(ofExtensionDifferent));

    // A name with an extension keeps it, capitals included. BMP is not the default png, so the
    // dialog sets ofExtensionDifferent in its own options, where the caller can read it.
    dialogs.file_answer = {{"pictures/star.BMP"}, 1};
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName(), "pictures/star.BMP");
    EXPECT_TRUE(save.Options().Contains(ofExtensionDifferent));
    dialogs.file_answer = {{"a.dir/name"}, 1};
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName(), "a.dir/name.png") << "a dot in a folder is no extension";
    dialogs.file_answer = {{"pictures/.hidden"}, 1};
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName(), "pictures/.hidden.png") << "nor is a leading dot";

    dialogs.file_accepts = false;
    EXPECT_FALSE(save.Execute());
    EXPECT_EQ(save.FileName(), "pictures/.hidden.png") << "Cancel keeps the name";
}

TEST_F(WithScriptedDialogs, OpenDialogTakesSeveralFilesWhenAllowed) {
    TOpenDialog open(nullptr);
    EXPECT_EQ(open.Options(), (TOpenOptions{ofHideReadOnly, ofEnableSizing}));
    // The two options are added to the defaults checked above and do not take their place.
    open.SetOptions(open.Options() << ofAllowMultiSelect << ofFileMustExist);
    dialogs.file_answer = {{"a.txt", "b.txt"}, 1};
    ASSERT_TRUE(open.Execute());
    EXPECT_FALSE(dialogs.files[0].Save);
    EXPECT_TRUE(dialogs.files[0].MultiSelect);
    EXPECT_TRUE(dialogs.files[0].MustExist);
    // A dialog without a filter string sends an empty list, not one pair of empty strings.
    EXPECT_TRUE(dialogs.files[0].Filters.empty());
    // FileName is the first of the chosen files, while Files holds them all and counts from 0, so
    // Strings(1) is the second.
    EXPECT_EQ(open.FileName(), "a.txt");
    ASSERT_EQ(open.Files()->Count(), 2);
    EXPECT_EQ(open.Files()->Strings(1), "b.txt");

    // The script still accepts here but names no file; Execute treats that like a Cancel and
    // leaves the earlier name alone.
    dialogs.file_answer = {{}, 1};
    EXPECT_FALSE(open.Execute()) << "an answer without a file is no answer";
    EXPECT_EQ(open.FileName(), "a.txt");
}

// Both handlers write to one log, so it shows the order of the two events as well as that they
// came.
class Events : public TObject {
public:
    void Shown(TObject*) { log += "show "; }
    void Closed(TObject*) { log += "close "; }
    std::string log;
};

TEST_F(WithScriptedDialogs, ColorDialogStartsFromPlainRgbAndKeepsItOnCancel) {
    TColorDialog dialog(nullptr);
    Events events;
    dialog.OnShow = TNotifyEvent(&events, &Events::Shown);
    dialog.OnClose = TNotifyEvent(&events, &Events::Closed);
    EXPECT_EQ(dialog.Color(), clBlack);
    // A system colour stands for an entry in the system's palette and is no RGB value, so it has
    // to be resolved before a colour dialog can start from it.
    dialog.SetColor(clBtnFace);
    dialogs.color_answer = 0x123456;
    ASSERT_TRUE(dialog.Execute());
    ASSERT_EQ(dialogs.colors.size(), 1u);
    EXPECT_EQ(dialogs.colors[0].color, ColorToRGB(clBtnFace)) << "a system colour goes in as its RGB";
    EXPECT_EQ(dialogs.colors[0].title, "Color");
    EXPECT_EQ(dialog.Color(), 0x123456u);
    // Both events have come, once each and in this order, by the time Execute returns.
    EXPECT_EQ(events.log, "show close ");
    dialogs.color_accepts = false;
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.Color(), 0x123456u);
}

}  // namespace
}  // namespace dialogs_test
