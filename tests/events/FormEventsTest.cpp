// A form's events in the platform's order: made, shown, painted, resized,
// activated and deactivated between forms, closed (asked first, by Close
// and by the window's close button, with each close action) and released.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

#include "tests/support/Pump.h"
#include "tests/window/Support.h"
#include "vcl/Forms.h"
#include "vcl/WidgetSet.h"
#include "vcl/streaming/Streaming.h"

namespace events_test {
namespace {

using namespace vcl;
using Log = std::vector<std::string>;

// Logs its events with its name: "A.Show".
class TLogForm : public TForm {
public:
    // Handlers are bound here, in the constructor, so that an OnCreate raised later, by
    // AfterConstruction or by the first Show, already finds Created in place. The name goes in
    // front of every log entry, and the caption made from it is what Native searches for.
    TLogForm(TComponent* owner, const std::string& name, Log& log) : TForm(owner), log_(log) {
        SetCaption("Log " + name);
        SetName(name);
        OnCreate = {this, &TLogForm::Created};
        OnShow = {this, &TLogForm::Shown};
        OnActivate = {this, &TLogForm::Activated};
        OnDeactivate = {this, &TLogForm::Deactivated};
        OnPaint = {this, &TLogForm::Painted};
        OnResize = {this, &TLogForm::Resized};
        OnCloseQuery = {this, &TLogForm::Asked};
        OnClose = {this, &TLogForm::Closed};
        OnHide = {this, &TLogForm::Hidden};
        OnDestroy = {this, &TLogForm::Destroyed};
    }

    // What the next OnCloseQuery answers. A test sets it before it closes the form.
    bool can_close = true;
    // What OnClose hands back. The value here equals the one the form offers, so a test that
    // leaves it alone sees the default close.
    TCloseAction action = caHide;

    void Created(TObject*) { Add("Create"); }
    void Shown(TObject*) { Add("Show"); }
    void Activated(TObject*) { Add("Activate"); }
    void Deactivated(TObject*) { Add("Deactivate"); }
    void Painted(TObject*) { Add("Paint"); }
    void Resized(TObject*) { Add("Resize"); }
    void Asked(TObject*, bool& can) {
        Add("CloseQuery");
        can = can_close;
    }
    // Checks that the form offers caHide before putting the test's choice in its place, so each
    // close also tests the default.
    void Closed(TObject*, TCloseAction& a) {
        Add("Close");
        EXPECT_EQ(a, caHide);
        a = action;
    }
    void Hidden(TObject*) { Add("Hide"); }
    void Destroyed(TObject*) { Add("Destroy"); }

    // Finds the window by caption, so two forms open at once need different names. The result is
    // null when the form has no window, which the test of a destroyed window relies on.
    QWidget* Native() const { return window_test::TopLevelNamed(Caption()); }

private:
    void Add(const std::string& what) { log_.push_back(Name() + "." + what); }
    // Held by reference: the form may log until it is destroyed, so the log has to outlive it.
    Log& log_;
};

// Both forms write to one log, so a test can compare the order of events between forms as well as
// within one.
class FormEvents : public ::testing::Test {
protected:
    // A form shown and painted, its log cleared.
    TLogForm* ShownForm(const std::string& name) {
        auto* form = new TLogForm(Application, name, log);
        form->AfterConstruction();
        form->SetBounds(40, 40, 320, 240);
        form->Show();
        // EXPECT and not ASSERT, because a fatal assertion needs a function returning void and
        // this one returns the form.
        EXPECT_TRUE(test_support::PumpUntil([&] { return Logged(name + ".Paint"); }));
        // Events that arrive while things settle are dropped by the clear below, so a test sees
        // only what it causes itself.
        window_test::Settle();
        log.clear();
        return form;
    }
    // Looks for the whole entry, such as "A.Paint", among those logged since the last clear.
    bool Logged(const std::string& what) const { return std::find(log.begin(), log.end(), what) != log.end(); }
    void TearDown() override {
        // Deleting a null pointer does nothing, so a test may use one form or none. A test whose
        // form is freed some other way must set its pointer to null first.
        for (TLogForm* f : {a, b}) delete f;
    }

    Log log;
    TLogForm* a = nullptr;
    TLogForm* b = nullptr;
};

TEST_F(FormEvents, ComeInThePlatformsOrderWhenShown) {
    a = new TLogForm(Application, "A", log);
    a->AfterConstruction();
    // The second call must add nothing: the log still holds a single "A.Create".
    a->AfterConstruction();
    EXPECT_EQ(log, Log{"A.Create"});
    a->Show();
    ASSERT_TRUE(test_support::PumpUntil([&] { return Logged("A.Paint"); }));
    // The window is made (its first size) before it shows.
    EXPECT_EQ(log, (Log{"A.Create", "A.Resize", "A.Show", "A.Activate", "A.Paint"}));

    log.clear();
    // No loop runs between this call and the check, so the resize has to be logged before SetWidth
    // returns.
    a->SetWidth(400);
    EXPECT_EQ(log, Log{"A.Resize"});
}

TEST_F(FormEvents, TheFirstShowRaisesOnCreateOfAFormMadeWithNew) {
    // AfterConstruction is left out on purpose here, so the Show has to raise OnCreate itself,
    // ahead of its other events.
    a = new TLogForm(Application, "A", log);
    a->Show();
    // Fatal, because front() on an empty vector is undefined.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "A.Create");
    a->Hide();
    log.clear();
    a->Show();
    // A later show repeats neither Create nor the Resize of the first one.
    EXPECT_EQ(log, (Log{"A.Show", "A.Activate"}));
}

TEST_F(FormEvents, CloseAsksThenHides) {
    a = ShownForm("A");
    a->Close();
    EXPECT_EQ(log, (Log{"A.CloseQuery", "A.Close", "A.Deactivate", "A.Hide"}));
    EXPECT_FALSE(a->Visible());
    EXPECT_EQ(Application->ActiveForm(), nullptr);
}

TEST_F(FormEvents, OnCloseQueryCanRefuse) {
    a = ShownForm("A");
    a->can_close = false;
    a->Close();
    // A refusal ends the sequence at the question: OnClose is not raised and the form stays active
    // and shown.
    EXPECT_EQ(log, Log{"A.CloseQuery"});
    EXPECT_TRUE(a->Visible());
}

TEST_F(FormEvents, TheWindowsCloseButtonAsksToo) {
    a = ShownForm("A");
    QWidget* native = a->Native();
    ASSERT_NE(native, nullptr);
    a->can_close = false;
    // QWidget::close returns false when its close event is ignored, so this shows that the refusal
    // reaches Qt and not just the form.
    EXPECT_FALSE(native->close());
    EXPECT_TRUE(native->isVisible());
    EXPECT_TRUE(a->Visible());
    EXPECT_EQ(log, Log{"A.CloseQuery"});

    a->can_close = true;
    log.clear();
    EXPECT_TRUE(native->close());
    EXPECT_FALSE(native->isVisible());
    EXPECT_FALSE(a->Visible());
    EXPECT_EQ(log, (Log{"A.CloseQuery", "A.Close", "A.Deactivate", "A.Hide"}));
}

// Its window destroyed by another program, a form closes without being
// asked, whatever its handlers would answer, and shows again in a window
// of its own.
TEST_F(FormEvents, AWindowDestroyedFromOutsideClosesItsForm) {
    a = ShownForm("A");
    // Both answers would keep the form open in an ordinary close. The log below has no CloseQuery,
    // and the form hides although OnClose returned caNone.
    a->can_close = false;
    a->action = caNone;
    QWidget* before = a->Native();
    ASSERT_NE(before, nullptr);
    // Reports the loss directly to the form, standing in for the window system's notice.
    vcl::TWidgetEvents::WindowDestroyed(a);
    EXPECT_EQ(log, (Log{"A.Close", "A.Deactivate", "A.Hide"}));
    EXPECT_FALSE(a->Visible());
    EXPECT_EQ(a->Native(), nullptr);
    log.clear();
    a->Show();
    EXPECT_TRUE(test_support::PumpUntil([&] { return Logged("A.Paint"); }));
    ASSERT_NE(a->Native(), nullptr);
    EXPECT_TRUE(a->Native()->isVisible());
}

TEST_F(FormEvents, CaNoneKeepsTheForm) {
    a = ShownForm("A");
    a->action = caNone;
    a->Close();
    // OnClose is still raised, but neither Deactivate nor Hide follows it.
    EXPECT_EQ(log, (Log{"A.CloseQuery", "A.Close"}));
    EXPECT_TRUE(a->Visible());
}

TEST_F(FormEvents, CaMinimizeMinimizes) {
    a = ShownForm("A");
    a->action = caMinimize;
    a->Close();
    window_test::Settle();
    // A minimized form still counts as visible; only its native window tells the difference.
    EXPECT_TRUE(a->Visible());
    EXPECT_TRUE(a->Native()->isMinimized());
}

// caFree hides the form now and releases it once the handler has
// returned, with its OnDestroy.
TEST_F(FormEvents, CaFreeReleasesTheFormFromTheLoop) {
    a = ShownForm("A");
    a->action = caFree;
    // Counted before the close. Right after it the count is unchanged, since the form is only
    // hidden; once the loop has run it is one less.
    const int owned = Application->ComponentCount();
    a->Close();
    EXPECT_EQ(log, (Log{"A.CloseQuery", "A.Close", "A.Deactivate", "A.Hide"}));
    EXPECT_EQ(Application->ComponentCount(), owned);
    ASSERT_TRUE(test_support::PumpUntil([&] { return Application->ComponentCount() == owned - 1; }));
    EXPECT_EQ(log.back(), "A.Destroy");
    // The form is already gone, so TearDown must not delete it again.
    a = nullptr;
}

// A released form that is deleted before the loop runs is not deleted
// twice.
TEST_F(FormEvents, AReleaseOfAFormDeletedMeanwhileDoesNothing) {
    // Kept in a local and not in a, because the test deletes it itself. Release comes first, so
    // its request is still waiting when the form goes; Settle then gives the loop its chance to
    // act on it.
    auto* form = new TLogForm(Application, "R", log);
    form->Release();
    delete form;
    window_test::Settle();
    EXPECT_TRUE(std::find(log.begin(), log.end(), "R.Destroy") == log.end());
}

TEST_F(FormEvents, ShowingAnotherFormSwitchesTheActiveOne) {
    a = ShownForm("A");
    // ShownForm clears the log at its end, so the switch from A to B is not in it.
    b = ShownForm("B");
    EXPECT_EQ(Application->ActiveForm(), b);
    a->Show();
    // A was visible all along, so showing it again logs no Show, only the change of active form.
    EXPECT_EQ(log, (Log{"B.Deactivate", "A.Activate"}));
    EXPECT_EQ(Application->ActiveForm(), a);

    // The window system activating a window does the same (the offscreen
    // platform activates nothing itself: its event stands in).
    log.clear();
    QEvent activate(QEvent::WindowActivate);
    // sendEvent delivers before it returns and does not take the event over, so a local event will
    // do and the checks can follow at once.
    QCoreApplication::sendEvent(b->Native(), &activate);
    EXPECT_EQ(Application->ActiveForm(), b);
    EXPECT_EQ(log, (Log{"A.Deactivate", "B.Activate"}));
}

// The form draws on its client area in OnPaint, after its background.
class TPaintingForm : public TForm {
public:
    using TForm::TForm;
    void Painted(TObject*) {
        Canvas()->Brush()->SetColor(clRed);
        // Covers 10 up to 20 both ways: the test finds red at (15, 15) and the form's own colour
        // at (25, 15), which shows that the background was painted and not drawn over.
        Canvas()->FillRect(Rect(10, 10, 20, 20));
    }
};

TEST(FormPaint, OnPaintDrawsOnTheFormsCanvas) {
    auto* form = new TPaintingForm(Application);
    form->OnPaint = {form, &TPaintingForm::Painted};
    form->SetCaption("Painting form");
    form->Show();
    // Paints now, without the loop, so the surface can be read on the next lines.
    form->Update();
    const raster::Surface& s = *form->WindowSurface();
    EXPECT_EQ(s.pixel(15, 15), ColorToRGB(clRed));
    EXPECT_EQ(s.pixel(25, 15), ColorToRGB(clBtnFace));
    delete form;
}

// The handlers are empty because only their names and signatures matter. One method may serve
// several events of the same signature: FormKeyDown also takes OnKeyUp, and FormMouseWheelUp takes
// both wheel directions.
class TEventsForm : public TForm {
public:
    using TForm::TForm;
    void FormCreate(TObject*) {}
    void FormClose(TObject*, TCloseAction&) {}
    void FormCloseQuery(TObject*, bool&) {}
    void FormKeyDown(TObject*, WORD&, TShiftState) {}
    void FormKeyPress(TObject*, Char&) {}
    void FormMouseWheel(TObject*, TShiftState, int, TPoint, bool&) {}
    void FormMouseWheelUp(TObject*, TShiftState, TPoint, bool&) {}
    void FormNotify(TObject*) {}
};

// Every event a form publishes binds by name and is written back.
TEST(FormDefinition, PublishesItsEventsAndKeyPreview) {
    // A static initialiser runs once per process, so repeating the test does not register the
    // classes again.
    static const bool registered = [] {
        streaming::RegisterPlatformClasses();
        streaming::RegisterClass<TEventsForm>("TEventsForm", "TForm")
            .Method("FormCreate", &TEventsForm::FormCreate)
            .Method("FormClose", &TEventsForm::FormClose)
            .Method("FormCloseQuery", &TEventsForm::FormCloseQuery)
            .Method("FormKeyDown", &TEventsForm::FormKeyDown)
            .Method("FormKeyPress", &TEventsForm::FormKeyPress)
            .Method("FormMouseWheel", &TEventsForm::FormMouseWheel)
            .Method("FormMouseWheelUp", &TEventsForm::FormMouseWheelUp)
            .Method("FormNotify", &TEventsForm::FormNotify);
        return true;
    }();
    (void)registered;
    // The text is compared whole with what the writer produces, so order, indentation and line
    // ends all count.
    const std::string text = R"(object EventsForm: TEventsForm
  Left = 0
  Top = 0
  Width = 327
  Height = 283
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  KeyPreview = True
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  OnActivate = FormNotify
  OnClose = FormClose
  OnCloseQuery = FormCloseQuery
  OnCreate = FormCreate
  OnDeactivate = FormNotify
  OnDestroy = FormNotify
  OnHide = FormNotify
  OnKeyDown = FormKeyDown
  OnKeyPress = FormKeyPress
  OnKeyUp = FormKeyDown
  OnMouseWheel = FormMouseWheel
  OnMouseWheelDown = FormMouseWheelUp
  OnMouseWheelUp = FormMouseWheelUp
  OnPaint = FormNotify
  OnResize = FormNotify
  OnShow = FormNotify
end
)";
    TEventsForm form(nullptr);
    streaming::ReadComponent(&form, text);
    EXPECT_TRUE(form.KeyPreview());
    EXPECT_TRUE(static_cast<bool>(form.OnCloseQuery));
    EXPECT_TRUE(static_cast<bool>(form.OnMouseWheel));
    // This covers the events not checked above: one that failed to bind would lose its line in the
    // written text.
    EXPECT_EQ(streaming::WriteComponent(&form), text);
}

}  // namespace
}  // namespace events_test
