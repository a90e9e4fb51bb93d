// The application object: the forms it owns, the message loop, and the
// error box every exception a handler lets out ends in.
#include "vcl/Forms.h"

#include "vcl/SysUtils.h"
#include "vcl/WidgetSet.h"

// Last: the system's macros would clash with the names above.
#ifdef _WIN32
#include "vcl/WinApi.h"
#else
#include <unistd.h>
#endif

namespace vcl {

// Runs the program's event loop, keeps track of the active form and turns escaped exceptions into
// an error box. Run shows the main form, loops until Terminate and then deletes the owned
// components, the last first. The TWidgetEvents methods carry window events to the forms:
// activation ends in SetActiveForm, a close request in TForm::Close, and a lost window in DoClose
// and hiding. They check the global Application for null before using it.
TApplication::TApplication(TComponent* owner) : TComponent(owner) {}

TApplication::~TApplication() = default;

void TApplication::Initialize() {
    SetTextRenderer(WidgetSet()->TextRenderer());
    SetImageCodec(WidgetSet()->ImageCodec());
}

#ifdef _WIN32
std::string TApplication::ExeName() const {
    std::wstring wide(32768, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, wide.data(), static_cast<DWORD>(wide.size()));
    // A path that does not fit is cut and reported as the full buffer size, so that answer counts
    // as failure and not as a name.
    if (n == 0 || n >= wide.size()) return {};
    // The first call only measures the UTF-8 bytes. Since n leaves out the terminating NUL, the
    // string gets none in its length.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(n), nullptr, 0, nullptr, nullptr);
    std::string name(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0) WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(n), name.data(), bytes, nullptr, nullptr);
    return name;
}
#else
std::string TApplication::ExeName() const {
    std::string name(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", name.data(), name.size());
    // readlink cuts silently and adds no NUL, so a completely filled buffer may hold a cut path
    // and is answered with an empty name.
    if (n <= 0 || static_cast<std::size_t>(n) >= name.size()) return {};
    name.resize(static_cast<std::size_t>(n));
    return name;
}
#endif

void TApplication::Run() {
    if (main_form_ && !terminated_) TWidgetEvents::Dispatch([this] { main_form_->Show(); });
    // Checked again because a handler of OnShow may have called Terminate or released the main
    // form.
    if (main_form_ && !terminated_) WidgetSet()->RunLoop();
    terminated_ = true;
    // Cleared before the teardown, so OnDestroy handlers find no main form, and a Close from one
    // of them no longer takes the main form's path.
    main_form_ = nullptr;
    while (ComponentCount() > 0) {
        TComponent* last = Components(ComponentCount() - 1);
        if (auto* form = dynamic_cast<TForm*>(last)) form->BeforeDestruction();
        // OnDestroy may have released other components, this one included.
        if (ComponentCount() > 0 && Components(ComponentCount() - 1) == last) delete last;
    }
}

// The new form is recorded before Deactivate runs, so the handler already sees it as active. That
// handler may also activate another form or delete this one; active_form_ then differs and
// Activate is skipped.
void TApplication::SetActiveForm(TForm* form) {
    if (form == active_form_) return;
    TForm* before = active_form_;
    active_form_ = form;
    if (before) before->Deactivate();
    if (form && active_form_ == form) form->Activate();
}

void TApplication::Terminate() {
    terminated_ = true;
    WidgetSet()->QuitLoop();
}

void TApplication::ProcessMessages() {
    WidgetSet()->ProcessMessages();
}

void TApplication::HandleException(TObject*) {
    HandleException(std::current_exception());
}

void TApplication::HandleException(const std::exception_ptr& error) {
    // Null when no exception is being handled, as when HandleException(Sender) is called outside a
    // catch block.
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        ShowException(Exception("Unknown exception"));
    }
}

void TApplication::ShowException(const std::exception& error) {
    // The layer's own exceptions carry their whole message, a NUL inside
    // it included; what() would stop at the first one.
    const auto* own = dynamic_cast<const Exception*>(&error);
    std::string text = own ? own->Message() : std::string(error.what());
    if (!text.empty() && text.back() != '.') text += '.';
    const std::string title = title_.empty() ? WidgetSet()->ApplicationName() : title_;
    if (ErrorBoxHook)
        ErrorBoxHook(title, text);
    else
        WidgetSet()->ShowErrorBox(title, text);
}

void TApplication::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // Also covers a form deleted directly, without Close; neither pointer may outlive its form.
    if (operation == opRemove && component == main_form_) main_form_ = nullptr;
    if (operation == opRemove && component == active_form_) active_form_ = nullptr;
}

TApplication* Application = new TApplication(nullptr);


void TWidgetEvents::HandleCurrentException() noexcept {
    try {
        if (Application) Application->HandleException(std::current_exception());
    } catch (...) {
        // An error box that fails has nowhere left to report to.
    }
}

void TWidgetEvents::Activated(TWinControl* control) {
    Dispatch([control] {
        auto* form = dynamic_cast<TForm*>(control);
        if (form && form->Visible() && Application) Application->SetActiveForm(form);
    });
}

// The window is already gone, so OnCloseQuery is not asked and the action OnClose chooses is
// ignored: even caNone ends with the form hidden.
void TWidgetEvents::WindowDestroyed(TWinControl* control) {
    Dispatch([control] {
        auto* form = dynamic_cast<TForm*>(control);
        if (!form) return;
        TCloseAction action = caHide;
        form->DoClose(action);
        form->SetVisible(false);
        // Shown again, it gets a window of its own.
        form->DestroyHandle();
        if (Application && Application->MainForm() == form) Application->Terminate();
    });
}

bool TWidgetEvents::CloseRequested(TWinControl* control) {
    bool closed = true;
    Dispatch([&] {
        if (auto* form = dynamic_cast<TForm*>(control)) {
            form->Close();
            // Refused, caNone and caMinimize leave the form visible and give false. After caFree
            // the form can still be read here, because Release deletes it only later from the
            // event loop.
            closed = !form->Visible();
        }
    });
    return closed;
}

}  // namespace vcl
