// RunTurtle: the window, the turtle in it and the first drawing after the
// first paint.
#include "turtle/Program.h"

#include <utility>

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"

namespace {

// Tells its window when it has painted for the first time.
class TFirstPaintTurtle : public TTurtle {
public:
    using TTurtle::TTurtle;
    vcl::TNotifyEvent OnFirstPaint;

protected:
    void WMPaint(vcl::TWMPaint& message) override {
        TTurtle::WMPaint(message);
        if (painted_) return;
        painted_ = true;
        OnFirstPaint(this);
    }

private:
    bool painted_ = false;
};

class TTurtleWindow : public vcl::TForm {
public:
    explicit TTurtleWindow(vcl::TComponent* owner) : vcl::TForm(owner) {
        Turtle = new TFirstPaintTurtle(this);
        Turtle->SetParent(this);
        Turtle->SetAlign(vcl::alClient);
        Turtle->SetBGColor(vcl::clWhite);
        Turtle->OnFirstPaint = {this, &TTurtleWindow::FirstPainted};
        // The drawing runs from the event loop, after the paint has
        // returned: drawing inside a paint would be painted over.
        Start = new vcl::TTimer(this);
        Start->SetEnabled(false);
        Start->SetInterval(1);
        Start->OnTimer = {this, &TTurtleWindow::Started};
    }

    void FirstPainted(vcl::TObject*) { Start->SetEnabled(true); }

    void Started(vcl::TObject*) {
        Start->SetEnabled(false);
        if (Draw) std::exchange(Draw, nullptr)(*Turtle);
    }

    TFirstPaintTurtle* Turtle;
    vcl::TTimer* Start;
    std::function<void(TTurtle&)> Draw;
};

}  // namespace

int RunTurtle(std::function<void(TTurtle&)> draw) {
    return RunTurtle(std::move(draw), 800, 600, "Turtle");
}

int RunTurtle(std::function<void(TTurtle&)> draw, int clientWidth, int clientHeight, const std::string& caption) {
    vcl::Application->Initialize();
    TTurtleWindow* window = nullptr;
    vcl::Application->CreateForm(window);
    window->SetCaption(caption);
    window->SetClientWidth(clientWidth);
    window->SetClientHeight(clientHeight);
    window->Draw = std::move(draw);
    vcl::Application->Run();
    return 0;
}
