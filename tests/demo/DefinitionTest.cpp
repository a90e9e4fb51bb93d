// The window as its stored definition builds it.
#include <gtest/gtest.h>

#include <functional>

#include "DemoWindow.h"
#include "vcl/streaming/Registry.h"

namespace demo_test {
namespace {

// Where a control is expected: left and top are relative to the named parent, not to the form.
struct Placement {
    const char* name;
    int left, top, width, height;
    const char* parent;
};

class Definition : public DemoWindow {};

// Checks each control by three routes that must agree: the form's field, its name looked up with
// FindComponent, and its parent. The form owns the controls on Panel1 too, so owner and parent
// differ for those.
TEST_F(Definition, FieldsHoldTheComponentsItNamesEachInItsPlace) {
    TForm1& f = *form_;
    const std::vector<std::pair<vcl::TControl*, Placement>> controls = {
        {f.Turtle1, {"Turtle1", 0, 0, 561, 457, "Form1"}},
        {f.Panel1, {"Panel1", 561, 0, 128, 463, "Form1"}},
        {f.Label1, {"Label1", 56, 325, 33, 13, "Panel1"}},
        {f.Button1, {"Button1", 24, 96, 89, 41, "Panel1"}},
        {f.Button2, {"Button2", 24, 168, 89, 41, "Panel1"}},
        {f.Edit1, {"Edit1", 24, 40, 89, 21, "Panel1"}},
        {f.Edit2, {"Edit2", 32, 344, 81, 21, "Panel1"}},
    };
    for (const auto& [control, p] : controls) {
        // Stops the test at a field that was not filled, since the lines below dereference it.
        ASSERT_NE(control, nullptr) << p.name;
        EXPECT_EQ(control->Name(), p.name);
        EXPECT_EQ(control->Owner(), form_.get()) << p.name;
        EXPECT_EQ(f.FindComponent(p.name), control);
        ASSERT_NE(control->Parent(), nullptr) << p.name;
        EXPECT_EQ(control->Parent()->Name(), p.parent) << p.name;
        // Rect takes edges, not sizes: Label1 at 56, 325 with 33 x 13 becomes 56, 325, 89, 338.
        EXPECT_EQ(control->BoundsRect(), vcl::Rect(p.left, p.top, p.left + p.width, p.top + p.height))
            << p.name;
    }
    // Seven matches the rows of the table, so a component added to the definition must be added
    // there as well.
    EXPECT_EQ(f.ComponentCount(), 7);
}

TEST_F(Definition, FormSettings) {
    TForm1& f = *form_;
    EXPECT_EQ(f.Name(), "Form1");
    EXPECT_EQ(f.Caption(), "Form1");
    // The outer size is 696 x 506 and the client area 689 x 463, so the frame takes 7 and 43
    // pixels. The drawing area and the panel fill the client width exactly: 561 + 128 = 689.
    EXPECT_EQ(f.BoundsRect(), vcl::Rect(304, 107, 304 + 696, 107 + 506));
    EXPECT_EQ(f.ClientWidth(), 689);
    EXPECT_EQ(f.ClientHeight(), 463);
    EXPECT_EQ(f.Color(), vcl::clBtnFace);
    EXPECT_EQ(f.Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(f.Font()->Height(), -11);
    EXPECT_EQ(f.Font()->Color(), vcl::clWindowText);
    EXPECT_EQ(f.Font()->Charset(), vcl::DEFAULT_CHARSET);
    EXPECT_TRUE(f.Font()->Style().Empty());
    EXPECT_EQ(f.PixelsPerInch(), 96);
    EXPECT_EQ(f.TextHeight(), 13);
    EXPECT_FALSE(f.OldCreateOrder());
}

TEST_F(Definition, DrawingAreaSettings) {
    TTurtle& t = *form_->Turtle1;
    EXPECT_EQ(t.align(), vcl::alNone);
    // The client area is 16 pixels smaller than the 561 x 457 bounds in each direction.
    EXPECT_EQ(t.ClientWidth(), 545);
    EXPECT_EQ(t.ClientHeight(), 441);
    // The ranges are twice the client size, 2 x 545 and 2 x 441, and the positions are half of
    // what is left to scroll, rounded down: (1090 - 545) / 2 gives 272 and (882 - 441) / 2 gives
    // 220. The view therefore starts in the middle of the picture.
    EXPECT_EQ(t.HorzScrollBar()->Range(), 1090);
    EXPECT_EQ(t.HorzScrollBar()->Position(), 272);
    EXPECT_EQ(t.VertScrollBar()->Range(), 882);
    EXPECT_EQ(t.VertScrollBar()->Position(), 220);
    EXPECT_EQ(t.BGColor(), vcl::clWhite);
    EXPECT_EQ(t.Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(t.Font()->Height(), -11);
    EXPECT_EQ(t.Font()->Color(), vcl::clWindowText);
    EXPECT_EQ(t.Font()->Charset(), vcl::DEFAULT_CHARSET);
    // The stored BGColor cleared the picture and sent turtle 0 home.
    EXPECT_TRUE(PixelsOf(t.Bitmap()->Surface(), vcl::clWhite).size() ==
                static_cast<std::size_t>(t.CanvasWidth()) * t.CanvasHeight());
    EXPECT_EQ(t.PosX(), 0);
    EXPECT_EQ(t.PosY(), 0);
    EXPECT_EQ(t.Turtles(0).heading, 0);
}

// Tab order counts within a parent, so Panel1 and Button2 can both have 1. It does not follow the
// layout: Edit1 sits above both buttons but comes third.
TEST_F(Definition, PanelButtonsEditsAndLabel) {
    TForm1& f = *form_;
    EXPECT_EQ(f.Panel1->Align(), vcl::alRight);
    EXPECT_EQ(f.Panel1->Caption(), "");
    EXPECT_EQ(f.Panel1->TabOrder(), 1);
    EXPECT_EQ(f.Label1->Caption(), "Winkel");
    EXPECT_EQ(f.Button1->Caption(), "Los");
    EXPECT_EQ(f.Button1->TabOrder(), 0);
    EXPECT_EQ(f.Button2->Caption(), "Exit");
    EXPECT_EQ(f.Button2->TabOrder(), 1);
    EXPECT_EQ(f.Edit1->Text(), "10");
    EXPECT_EQ(f.Edit1->TabOrder(), 2);
    EXPECT_EQ(f.Edit2->Text(), "60");
    EXPECT_EQ(f.Edit2->TabOrder(), 3);
    // Compares with an event built from this form and the method, so a handler bound to another
    // instance would not do.
    EXPECT_EQ(f.Button1->OnClick, vcl::TNotifyEvent(form_.get(), &TForm1::Button1Click));
    EXPECT_EQ(f.Button2->OnClick, vcl::TNotifyEvent(form_.get(), &TForm1::Button2Click));
}

TEST_F(Definition, NativeWidgetsShowTheCaptionsAndTexts) {
    const std::vector<std::pair<vcl::TControl*, const char*>> shown = {
        {form_->Button1, "Los"}, {form_->Button2, "Exit"}, {form_->Edit1, "10"}, {form_->Edit2, "60"},
        {form_->Label1, "Winkel"}};
    for (const auto& [control, text] : shown) {
        QWidget* widget = WidgetOf(control);
        ASSERT_NE(widget, nullptr) << control->Name();
        // The controls map to different widget classes, so the text is read by property name. A
        // widget without a "text" property is asked for its window title instead.
        const QVariant value = widget->property(widget->property("text").isValid() ? "text" : "windowTitle");
        EXPECT_EQ(value.toString().toStdString(), text) << control->Name();
    }
    EXPECT_EQ(Window()->windowTitle().toStdString(), "Form1");
}

// The drawing area has no alignment and keeps its bounds, while the panel is aligned right and
// follows the edge at its fixed width of 128. At a client size of 1000 x 700 it covers 872, 0,
// 1000, 700.
TEST_F(Definition, ResizingKeepsTheDrawingAreaAndThePanelAtTheRightEdge) {
    // By the program, and as the user does it, through the native window.
    const std::vector<std::pair<const char*, std::function<void()>>> resizes = {
        {"program", [this] {
             form_->SetWidth(900);
             form_->SetHeight(600);
         }},
        {"user", [this] { Window()->resize(1000, 700); }},
    };
    for (const auto& [who, resize] : resizes) {
        resize();
        // Lets pending resize events reach the form before the bounds are read.
        ProcessEvents();

        EXPECT_EQ(form_->Turtle1->BoundsRect(), vcl::Rect(0, 0, 561, 457)) << who;
        EXPECT_EQ(form_->Turtle1->ClientWidth(), 545) << who;
        EXPECT_EQ(form_->Panel1->BoundsRect(),
                  vcl::Rect(form_->ClientWidth() - 128, 0, form_->ClientWidth(), form_->ClientHeight()))
            << who;
    }
    // Relies on the user's resize running last. A native resize sets the client area, so 1000 x
    // 700 arrives without the frame being taken off.
    EXPECT_EQ(form_->ClientWidth(), 1000);
    EXPECT_EQ(form_->ClientHeight(), 700);
}

// The own lists leave out what TForm publishes, which is reached through Base. Their order is part
// of the check, so moving a declaration in the form class means changing the lists here.
TEST_F(Definition, ClassPublishesItsFieldsAndMethodsInDeclarationOrder) {
    const vcl::streaming::ClassInfo* info = vcl::streaming::Registry::Instance().Find("TForm1");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Base(), vcl::streaming::Registry::Instance().Find("TForm"));
    std::vector<std::string> fields, methods;
    for (const auto& f : info->OwnFields) fields.push_back(f.Name);
    for (const auto& m : info->OwnMethods) methods.push_back(m.Name);
    EXPECT_EQ(fields, (std::vector<std::string>{"Turtle1", "Panel1", "Button1", "Button2", "Edit1", "Edit2",
                                                 "Label1"}));
    EXPECT_EQ(methods, (std::vector<std::string>{"Button1Click", "Button2Click", "Koch0", "Pythagoras"}));
    // Reads the field through the registry from a live form, which shows that the entry leads to
    // the right member and not just that the name exists.
    EXPECT_EQ(info->FindField("Edit2")->Get(form_.get()), form_->Edit2);
}

}  // namespace
}  // namespace demo_test
