#pragma once
// The platform's Dialogs unit: message and input boxes and the common file
// and colour dialogs. Each is modal and the window system's own; every
// text in them is shown as plain text, never as markup.
#include <memory>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Controls.h"
#include "vcl/Graphics.h"

namespace vcl {

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };
using TMsgDlgButtons = TSet<TMsgDlgBtn>;

inline constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline constexpr TMsgDlgButtons mbYesAllNoAllCancel{mbYes, mbYesToAll, mbNo, mbNoToAll, mbCancel};
inline constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline constexpr TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};
inline constexpr TMsgDlgButtons mbAbortIgnore{mbAbort, mbIgnore};

// The modal result a button of a message box gives (mbHelp: mrNone).
TModalResult ModalResultOf(TMsgDlgBtn button);

// A box with `msg` and an OK button, captioned with the application's title.
void ShowMessage(const std::string& msg);
// A box with `msg`, the type's icon and caption ("Warning", "Error",
// "Information", "Confirm"; mtCustom: the application's title) and the
// buttons in the order of TMsgDlgBtn. Returns the pressed button's modal
// result; Enter presses the default button (OK, else Yes, else the first),
// Esc the cancel button (Cancel, else No, else OK, where present);
// closing the box otherwise gives mrCancel.
TModalResult MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int help_ctx = 0);
TModalResult MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int help_ctx,
                        TMsgDlgBtn default_button);

// Asks for a line of text under `prompt`; true on OK, with `value` the
// text entered (it starts as `value`); on Cancel `value` stays.
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value);
// What InputQuery answers, or `default_value` when cancelled.
std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& default_value);

// A dialog placed on a form and shown by Execute.
class TCommonDialog : public TComponent {
public:
    using TComponent::TComponent;
    // True when the user accepted.
    virtual bool Execute() = 0;
    TNotifyEvent OnShow;
    TNotifyEvent OnClose;
};

enum TOpenOption {
    ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp, ofNoValidate, ofAllowMultiSelect,
    ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt, ofShareAware, ofNoReadOnlyReturn,
    ofNoTestFileCreate, ofNoNetworkButton, ofNoLongNames, ofOldStyleDialog, ofNoDereferenceLinks,
    ofEnableIncludeNotify, ofEnableSizing, ofDontAddToRecent, ofForceShowHidden,
};
using TOpenOptions = TSet<TOpenOption>;

// Asks for a file to open. Filter is pairs of a description and patterns,
// all separated by '|' ("Text files|*.txt|Pictures|*.png;*.bmp"); FilterIndex
// counts from 1. A chosen name without an extension gets DefaultExt.
// Options that act: ofAllowMultiSelect (Files holds every name chosen),
// ofFileMustExist, ofOverwritePrompt (saving), ofForceShowHidden; Execute
// sets ofExtensionDifferent when the name's extension is not DefaultExt.
class TOpenDialog : public TCommonDialog {
public:
    explicit TOpenDialog(TComponent* owner);
    ~TOpenDialog() override;

    bool Execute() override;

    const std::string& FileName() const { return file_name_; }
    void SetFileName(const std::string& value) { file_name_ = value; }
    TStrings* Files() const { return files_.get(); }
    const std::string& Filter() const { return filter_; }
    void SetFilter(const std::string& value) { filter_ = value; }
    int FilterIndex() const { return filter_index_; }
    void SetFilterIndex(int value) { filter_index_ = value; }
    const std::string& DefaultExt() const { return default_ext_; }
    void SetDefaultExt(const std::string& value) { default_ext_ = value; }
    const std::string& InitialDir() const { return initial_dir_; }
    void SetInitialDir(const std::string& value) { initial_dir_ = value; }
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& value) { title_ = value; }
    TOpenOptions Options() const { return options_; }
    void SetOptions(TOpenOptions value) { options_ = value; }

protected:
    bool Run(bool save);

private:
    std::string file_name_;
    std::unique_ptr<TStringList> files_;
    std::string filter_;
    int filter_index_ = 1;
    std::string default_ext_;
    std::string initial_dir_;
    std::string title_;
    TOpenOptions options_{ofHideReadOnly, ofEnableSizing};
};

// Asks for a name to save under.
class TSaveDialog : public TOpenDialog {
public:
    using TOpenDialog::TOpenDialog;
    bool Execute() override;
};

// Asks for a colour; Color is what it starts with and, when accepted,
// the plain colour chosen.
class TColorDialog : public TCommonDialog {
public:
    explicit TColorDialog(TComponent* owner);
    bool Execute() override;
    TColor Color() const { return color_; }
    void SetColor(TColor value) { color_ = value; }

private:
    TColor color_ = clBlack;
};

// What the window system is asked to show, and how a dialog service answers.
struct TMessageRequest {
    std::string Caption;
    std::string Text;
    TMsgDlgType Type = mtCustom;
    std::vector<TMsgDlgBtn> Buttons;  // in the order shown
    TMsgDlgBtn Default = mbOK;
    // Pressed by Esc; nothing is when the set lacks it.
    TMsgDlgBtn Cancel = mbCancel;
};

struct TFileRequest {
    bool Save = false;
    std::string Title;
    std::string InitialDir;
    std::string FileName;
    std::string DefaultExt;
    // Description and patterns ("*.png;*.bmp"), in the order given.
    std::vector<std::pair<std::string, std::string>> Filters;
    int FilterIndex = 1;
    bool MultiSelect = false;
    bool MustExist = false;
    bool OverwritePrompt = false;
    bool ShowHidden = false;
};

struct TFileAnswer {
    std::vector<std::string> Files;
    int FilterIndex = 1;
};

// The seam to the window system's dialogs; tests install one of their own
// to answer modal dialogs without a screen.
class TDialogService {
public:
    virtual ~TDialogService() = default;
    // The modal result of the button pressed; mrCancel when the box was
    // closed without one.
    virtual TModalResult Message(const TMessageRequest& request) = 0;
    virtual bool Input(const std::string& caption, const std::string& prompt, std::string& value) = 0;
    virtual bool File(const TFileRequest& request, TFileAnswer& answer) = 0;
    // `color` is plain RGB going in and coming out.
    virtual bool Color(const std::string& title, TColor& color) = 0;
};

// Installs `service` for every dialog (nullptr: the window system's own
// again) and returns the one it replaces (nullptr for the window system's).
TDialogService* SetDialogService(TDialogService* service);

namespace detail {
// Including a unit's header registers its classes for form definitions
// (vcl/streaming/Publish.h).
bool RegisterDialogs();
inline const bool dialogs_registered = RegisterDialogs();
}  // namespace detail

}  // namespace vcl
