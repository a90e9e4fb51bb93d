/*
 * Turns the program's dialog calls into plain request structures, hands them to a dialog service
 * and carries the answer back into return values or the component's fields. Each dialog reaches
 * its service through one lookup, which prefers an installed service to the widget set's own. The
 * file and colour components raise OnShow before the service runs and OnClose after it, and change
 * their fields only when the user accepts. The last part registers the components and their
 * published properties for form definitions.
 */
#include "vcl/Dialogs.h"

#include <array>

#include "vcl/Forms.h"
#include "vcl/SysUtils.h"
#include "vcl/WidgetSet.h"
#include "vcl/streaming/Publish.h"

namespace vcl {

namespace {

// Not owned: whoever installs a service keeps it alive until another replaces it.
TDialogService* installed_service = nullptr;

// Looked up at each use, so a replaced service takes effect with the next dialog, and the widget
// set is not asked while one is installed.
TDialogService* Service() { return installed_service ? installed_service : WidgetSet()->Dialogs(); }

// Falls back to the widget set's name both before Application exists and while its title is empty.
std::string ApplicationTitle() {
    if (Application && !Application->Title().empty()) return Application->Title();
    return WidgetSet()->ApplicationName();
}

std::string CaptionOf(TMsgDlgType type) {
    switch (type) {
        case mtWarning: return "Warning";
        case mtError: return "Error";
        case mtInformation: return "Information";
        case mtConfirmation: return "Confirm";
        case mtCustom: break;
    }
    return ApplicationTitle();
}

// "Text files|*.txt|All|*": a description and its patterns, in turn; a
// description left without patterns is dropped.
std::vector<std::pair<std::string, std::string>> ParseFilter(const std::string& filter) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // An empty filter gives no parts at all. A start equal to the size is still let in, so a
    // closing bar yields an empty last part: "A|" becomes "A" and "", which makes one pair.
    while (start <= filter.size() && !filter.empty()) {
        const std::size_t bar = filter.find('|', start);
        parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    std::vector<std::pair<std::string, std::string>> filters;
    // Steps over whole pairs; "A|*.a|B" has three parts, and B is left out because i + 1 would be
    // 3.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) filters.emplace_back(parts[i], parts[i + 1]);
    return filters;
}

// The extension of the last path component, without its dot.
std::string ExtensionOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a directory: "/tmp.d/readme" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    // A dot that opens the name marks a hidden file, not an extension: ".profile" and
    // "/home/.profile" both give an empty string, while "a.tar.gz" gives "gz".
    if (dot == (slash == std::string::npos ? 0 : slash + 1)) return {};
    return path.substr(dot + 1);
}

}  // namespace

TDialogService* SetDialogService(TDialogService* service) {
    TDialogService* previous = installed_service;
    installed_service = service;
    // Handing back the previous pointer lets a caller put it back when done.
    return previous;
}

TModalResult ModalResultOf(TMsgDlgBtn button) {
    // Indexed by the button's value, so the entries must stay in the order of TMsgDlgBtn: mbOK is
    // 2 and finds mrOk, mbHelp is 10 and finds mrNone.
    static constexpr std::array<TModalResult, 11> kResults{mrYes,   mrNo,    mrOk,     mrCancel, mrAbort,   mrRetry,
                                                           mrIgnore, mrAll, mrNoToAll, mrYesToAll, mrNone};
    return kResults[static_cast<std::size_t>(button)];
}

TModalResult MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int help_ctx,
                        TMsgDlgBtn default_button) {
    (void)help_ctx;
    TMessageRequest request;
    request.Caption = CaptionOf(type);
    request.Text = msg;
    request.Type = type;
    // Walks the enumeration, so the order in which the caller listed the buttons has no effect:
    // {mbCancel, mbYes} shows Yes, then Cancel.
    for (int b = mbYes; b <= mbHelp; ++b)
        if (buttons.Contains(static_cast<TMsgDlgBtn>(b))) request.Buttons.push_back(static_cast<TMsgDlgBtn>(b));
    // A box with no button at all still needs one to close it by.
    if (request.Buttons.empty()) request.Buttons.push_back(mbOK);
    const auto has = [&](TMsgDlgBtn b) {
        for (TMsgDlgBtn x : request.Buttons)
            if (x == b) return true;
        return false;
    };
    // A default that is not among the buttons gives way to the first one shown.
    request.Default = has(default_button) ? default_button : request.Buttons.front();
    // May name an OK that is not in the box: Abort, Retry and Ignore leave mbOK here, and Esc then
    // presses nothing.
    request.Cancel = has(mbCancel) ? mbCancel : has(mbNo) ? mbNo : mbOK;
    return Service()->Message(request);
}

TModalResult MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int help_ctx) {
    // With neither OK nor Yes, Retry is tried: mbAbortRetryIgnore starts on Retry, while
    // mbAbortIgnore lacks it and falls back to Abort, its first button.
    const TMsgDlgBtn preferred = buttons.Contains(mbOK) ? mbOK : buttons.Contains(mbYes) ? mbYes : mbRetry;
    return MessageDlg(msg, type, buttons, help_ctx, preferred);
}

void ShowMessage(const std::string& msg) { MessageDlg(msg, mtCustom, {mbOK}, 0); }

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    // The service edits a copy, so whatever it wrote before a cancel does not reach the caller's
    // value.
    std::string text = value;
    if (!Service()->Input(caption, prompt, text)) return false;
    value = text;
    return true;
}

std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& default_value) {
    std::string value = default_value;
    // The result can be ignored because a cancel leaves value at the default.
    InputQuery(caption, prompt, value);
    return value;
}

TOpenDialog::TOpenDialog(TComponent* owner) : TCommonDialog(owner), files_(new TStringList) {}

TOpenDialog::~TOpenDialog() = default;

bool TOpenDialog::Execute() { return Run(false); }

bool TOpenDialog::Run(bool save) {
    TFileRequest request;
    request.Save = save;
    request.Title = title_;
    request.InitialDir = initial_dir_;
    request.FileName = file_name_;
    request.DefaultExt = default_ext_;
    request.Filters = ParseFilter(filter_);
    request.FilterIndex = filter_index_;
    request.MultiSelect = options_.Contains(ofAllowMultiSelect);
    request.MustExist = options_.Contains(ofFileMustExist);
    request.OverwritePrompt = options_.Contains(ofOverwritePrompt);
    request.ShowHidden = options_.Contains(ofForceShowHidden);

    OnShow(this);
    TFileAnswer answer;
    bool accepted = false;
    try {
        // An acceptance without files counts as a cancel; the code below relies on there being a
        // first file.
        accepted = Service()->File(request, answer) && !answer.Files.empty();
    } catch (...) {
        // OnClose also follows a failing service, so it pairs with OnShow before the exception
        // goes on.
        OnClose(this);
        throw;
    }
    if (accepted) {
        // Brackets the refill, so that it counts as one update of the list rather than one for
        // each name.
        files_->BeginUpdate();
        files_->Clear();
        // Taken by reference so that the added extension also lands in answer.Files, where
        // FileName is read below. With DefaultExt "txt", "notes" becomes "notes.txt" and
        // "notes.md" stays.
        for (std::string& name : answer.Files) {
            if (!default_ext_.empty() && ExtensionOf(name).empty()) name += "." + default_ext_;
            files_->Add(name);
        }
        files_->EndUpdate();
        file_name_ = answer.Files.front();
        filter_index_ = answer.FilterIndex;
        const std::string ext = ExtensionOf(file_name_);
        // The comparison ignores case, so "photo.JPG" does not differ from "jpg". Without a
        // DefaultExt the option is cleared, which also removes one left by an earlier run.
        if (!default_ext_.empty() && !SameText(ext, default_ext_))
            options_ << ofExtensionDifferent;
        else
            options_ >> ofExtensionDifferent;
    }
    OnClose(this);
    return accepted;
}

bool TSaveDialog::Execute() { return Run(true); }

TColorDialog::TColorDialog(TComponent* owner) : TCommonDialog(owner) {}

bool TColorDialog::Execute() {
    // The service deals in plain RGB, so a system colour is resolved into a local; color_ keeps
    // the original if the user cancels.
    TColor color = ColorToRGB(color_);
    OnShow(this);
    bool accepted = false;
    try {
        accepted = Service()->Color("Color", color);
    } catch (...) {
        OnClose(this);
        throw;
    }
    // Keeps the low 24 bits, the red, green and blue bytes.
    if (accepted) color_ = color & 0xFFFFFFu;
    OnClose(this);
    return accepted;
}

namespace detail {

// Run by the initializer of dialogs_registered in the header; the returned true is there to give
// that variable a value.
bool RegisterDialogs() {
    using namespace streaming;
    // In the order of TOpenOption; a new option has to be added at the same place in both.
    static constexpr std::string_view kOpenOptionIdents[] = {
        "ofReadOnly", "ofOverwritePrompt", "ofHideReadOnly", "ofNoChangeDir", "ofShowHelp", "ofNoValidate",
        "ofAllowMultiSelect", "ofExtensionDifferent", "ofPathMustExist", "ofFileMustExist", "ofCreatePrompt",
        "ofShareAware", "ofNoReadOnlyReturn", "ofNoTestFileCreate", "ofNoNetworkButton", "ofNoLongNames",
        "ofOldStyleDialog", "ofNoDereferenceLinks", "ofEnableIncludeNotify", "ofEnableSizing",
        "ofDontAddToRecent", "ofForceShowHidden"};
    // Each class is registered after the dialog class it names as its parent.
    RegisterClass<TCommonDialog>("TCommonDialog", "TComponent")
        .Event("OnClose", &TCommonDialog::OnClose)
        .Event("OnShow", &TCommonDialog::OnShow);
    auto open = RegisterClass<TOpenDialog>("TOpenDialog", "TCommonDialog");
    // The defaults given here repeat the initial values of the fields in the class, so the two
    // have to change together.
    open.String("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt, "")
        .String("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName, "")
        .String("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter, "")
        .Integer("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex, 1)
        .String("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir, "")
        .Set("Options", &TOpenDialog::Options, &TOpenDialog::SetOptions, kOpenOptionIdents,
             TOpenOptions{ofHideReadOnly, ofEnableSizing})
        .String("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle, "");
    DesignPosition(open);
    RegisterClass<TSaveDialog>("TSaveDialog", "TOpenDialog");
    auto color = RegisterClass<TColorDialog>("TColorDialog", "TCommonDialog");
    color.Color("Color", &TColorDialog::Color, &TColorDialog::SetColor, clBlack);
    DesignPosition(color);
    return true;
}

}  // namespace detail

}  // namespace vcl
