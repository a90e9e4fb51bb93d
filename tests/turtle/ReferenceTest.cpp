// The examples of the reference docs on TTurtle and on the platform layer,
// as they stand there, each run on a shown form and checked.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/turtle/Support.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/SysUtils.h"
#include "vcl/Windows.h"

namespace turtle_test {
namespace {

constexpr vcl::TColor kDocRed = 0x0000FF;

// The form the docs' examples live in: a turtle named Turtle, an edit
// named Edit2, and the handlers they bind.
class TDrawing : public vcl::TForm {
public:
    explicit TDrawing(vcl::TComponent* owner) : vcl::TForm(owner) {
        SetCaption(kFormCaption);
        SetBounds(0, 0, 600 + kFrameWidth, 480 + kFrameHeight);
        Turtle = new TTurtle(this);  // in the constructor of your form
        Turtle->SetParent(this);
        Turtle->SetBounds(0, 0, 561, 457);
        Turtle->OnMouseDown = {this, &TDrawing::Clicked};
        Edit2 = new vcl::TEdit(this);
        Edit2->SetParent(this);
        Edit2->SetBounds(570, 40, 81, 21);
    }

    void Clicked(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int x, int y) { clicks.emplace_back(x, y); }
    void BoxClicked(vcl::TObject*) { ++box_clicks; }

    // The examples of the platform reference that bind handlers of a form.
    vcl::TPanel* AddBox() {
        vcl::TForm* form = this;
        auto* box = new vcl::TPanel(form);  // form owns it and deletes it
        box->OnClick = {this, &TDrawing::BoxClicked};
        return box;
    }

    TTurtle* Turtle;
    vcl::TEdit* Edit2;
    std::vector<std::pair<int, int>> clicks;
    int box_clicks = 0;
};

class Reference : public ::testing::Test {
protected:
    void SetUp() override {
        ResetModuleState();
        form = new TDrawing(vcl::Application);
    }
    void TearDown() override { delete form; }

    // Shows the form and waits for the turtle's first paint.
    void ShowPainted() {
        form->Show();
        ASSERT_TRUE(PumpUntil([] { return !turtle_module::FirstPaint; })) << "never painted";
        Turtle = form->Turtle;
    }
    vcl::TColor BitmapPixel(int world_x, int world_y) const {
        return Turtle->Bitmap()->Canvas()->Pixels(Turtle->CanvasWidth() / 2 + world_x,
                                                   Turtle->CanvasHeight() / 2 - world_y);
    }

    TDrawing* form = nullptr;
    TTurtle* Turtle = nullptr;
};

TEST_F(Reference, CoordinatesWorldAndBitmap) {
    ShowPainted();
    Turtle->SetPos(100, 50);  // world: right of and above the centre
    Turtle->Canvas()->TextOut(Turtle->CanvasWidth() / 2 + 100, Turtle->CanvasHeight() / 2 - 50, "here");
    EXPECT_EQ(Turtle->PosX(), 100);
    EXPECT_EQ(Turtle->PosY(), 50);
    EXPECT_EQ(Turtle->Turtles(0).x, Turtle->CanvasWidth() / 2 + 100);
    EXPECT_EQ(Turtle->Turtles(0).y, Turtle->CanvasHeight() / 2 - 50);
    int ink = 0;
    for (int x = 100; x < 130; ++x)
        for (int y = 35; y <= 50; ++y) ink += BitmapPixel(x, y) != vcl::clWhite;
    EXPECT_GT(ink, 10) << "the text is not at the turtle's place in the picture";
}

TEST_F(Reference, CommandsMoveTurnLiftAndSelect) {
    ShowPainted();
    Turtle->SetPos(-50, 20);
    EXPECT_EQ(BitmapPixel(-25, 10), vcl::clBlack) << "SetPos draws while the pen is down";
    Turtle->Forward(100);
    Turtle->Forward(-30);
    EXPECT_EQ(Turtle->PosX(), -50);
    EXPECT_EQ(Turtle->PosY(), 90);
    Turtle->TurnRight(90);  // now pointing right
    EXPECT_EQ(Turtle->Turtles(0).heading, 90);
    Turtle->TurnLeft(45);
    EXPECT_EQ(Turtle->Turtles(0).heading, 45);
    Turtle->PenUp();
    Turtle->SetPos(0, -100);  // moves without drawing
    Turtle->PenDown();
    EXPECT_EQ(BitmapPixel(-25, -5), vcl::clWhite);
    EXPECT_TRUE(Turtle->PenIsDown());
    Turtle->SetNum(1);   // a second turtle at the origin
    EXPECT_EQ(Turtle->Num(), 1);
    EXPECT_EQ(Turtle->PosX(), 0);
    EXPECT_EQ(Turtle->PosY(), 0);
    Turtle->SetNum(-1);  // gone again; turtle 0 is current
    EXPECT_EQ(Turtle->Num(), 0);
    EXPECT_FALSE(Turtle->CursorVisible()) << "deactivating an active turtle switches the cursors off";
    Turtle->HomeAll();
    Turtle->CenterView();
    EXPECT_EQ(Turtle->PosX(), 0);
    EXPECT_EQ(Turtle->Turtles(0).heading, 0);
    EXPECT_EQ(BitmapPixel(-25, 10), vcl::clBlack) << "HomeAll draws nothing and erases nothing";
}

TEST_F(Reference, HideCursorIsForGood) {
    ShowPainted();
    Turtle->HideCursor();
    EXPECT_FALSE(Turtle->CursorVisible());
    Turtle->SetNum(2);
    Turtle->SetBGColor(vcl::clWhite);
    EXPECT_FALSE(Turtle->CursorVisible());
}

TEST_F(Reference, PropertiesAndMouseInWorldCoordinates) {
    ShowPainted();
    Turtle->SetTurtleHeight(20);
    Turtle->SetPos(7, -3);
    const int x = Turtle->PosX();
    EXPECT_EQ(x, 7);
    EXPECT_EQ(Turtle->TurtleHeight(), 20);
    const int origin_x = Turtle->ClientWidth() - Turtle->ClientWidth() / 2;
    const int origin_y = Turtle->ClientHeight() - Turtle->ClientHeight() / 2;
    Turtle->MouseDown(vcl::mbLeft, {}, origin_x + 5, origin_y - 10);
    EXPECT_EQ(form->clicks, (std::vector<std::pair<int, int>>{{5, 10}}));
}

TEST_F(Reference, BGColorClearsAndSendsEveryTurtleHome) {
    ShowPainted();
    Turtle->Forward(50);
    Turtle->SetNum(3);
    Turtle->SetPos(30, 30);
    Turtle->SetBGColor(vcl::clWhite);  // a clean white picture, every turtle home
    EXPECT_EQ(BitmapPixel(0, 25), vcl::clWhite);
    EXPECT_EQ(BitmapPixel(15, 15), vcl::clWhite);
    EXPECT_EQ(Turtle->Num(), 3);
    EXPECT_EQ(Turtle->PosX(), 0);
    EXPECT_EQ(Turtle->PosY(), 0);
}

TEST_F(Reference, TheTurtleTableHoldsBitmapCoordinates) {
    ShowPainted();
    Turtle->SetPos(30, 0);
    const TTurtleRec& first = Turtle->Turtles(0);
    const double right = first.x - Turtle->CanvasWidth() / 2;  // world x
    EXPECT_EQ(right, 30);
    EXPECT_THROW(Turtle->Turtles(TTurtle::kTurtleCount), std::out_of_range);
}

TEST_F(Reference, OnlyAChangeOfThePenReachesATurtle) {
    ShowPainted();
    Turtle->Pen()->SetColor(vcl::clRed);  // turtle 0 draws red
    EXPECT_EQ(Turtle->Turtles(0).color, kDocRed);
    Turtle->SetNum(1);
    Turtle->Pen()->SetColor(vcl::clRed);  // no change: turtle 1 stays black
    EXPECT_EQ(Turtle->Turtles(1).color, vcl::clBlack);
    const vcl::TColor colour = Turtle->Pen()->Color();
    Turtle->Pen()->SetColor(colour ^ 1);  // any other value first
    Turtle->Pen()->SetColor(colour);      // turtle 1 now draws in the pen's colour
    EXPECT_EQ(Turtle->Turtles(1).color, kDocRed);
    Turtle->Forward(40);
    EXPECT_EQ(BitmapPixel(0, 20), kDocRed);
}

// The shared pen: a change of its width gives the current turtle the
// pen's colour too, the one another turtle last left there.
TEST_F(Reference, APenChangeGivesTheCurrentTurtleBothColourAndWidth) {
    ShowPainted();
    Turtle->Pen()->SetColor(vcl::clRed);
    Turtle->SetNum(1);
    Turtle->Pen()->SetColor(vcl::clBlue);
    Turtle->SetNum(0);
    EXPECT_EQ(Turtle->Turtles(0).color, kDocRed);
    Turtle->Pen()->SetWidth(3);
    EXPECT_EQ(Turtle->Turtles(0).width, 3);
    EXPECT_EQ(Turtle->Turtles(0).color, Turtle->Turtles(1).color) << "the colour turtle 1 left in the pen";
    EXPECT_EQ(Turtle->Turtles(1).width, 1);
}

TEST_F(Reference, DrawingBeforeTheFirstPaintIsErasedAndAfterItStays) {
    form->Turtle->Forward(100);
    ShowPainted();
    EXPECT_EQ(BitmapPixel(0, 50), vcl::clWhite) << "the first paint clears";
    EXPECT_EQ(Turtle->PosY(), 0) << "and sends the turtle home";

    delete form;
    ResetModuleState();
    form = new TDrawing(vcl::Application);
    form->Show();
    form->Update();               // the first paint, which clears the picture, runs now
    form->Turtle->Forward(100);   // so this line stays
    EXPECT_FALSE(turtle_module::FirstPaint);
    Turtle = form->Turtle;
    for (int i = 0; i < 5; ++i) vcl::Application->ProcessMessages();
    EXPECT_EQ(BitmapPixel(0, 50), vcl::clBlack);
    EXPECT_EQ(Turtle->PosY(), 100);
}

TEST_F(Reference, PlatformObjectsConversionsAndDrawing) {
    vcl::TPanel* box = form->AddBox();
    EXPECT_EQ(box->Owner(), form);
    box->OnClick(box);
    EXPECT_EQ(form->box_clicks, 1);

    TDrawing* window = form;
    auto* const Edit2 = window->Edit2;
    Edit2->SetText("60");
    const int angle = vcl::StrToInt(Edit2->Text());  // "60" gives 60; "6o" raises EConvertError
    EXPECT_EQ(angle, 60);
    try {
        vcl::StrToInt("6o");
        FAIL() << "no EConvertError";
    } catch (const vcl::EConvertError& e) {
        EXPECT_EQ(e.Message(), "'6o' ist kein g\u00fcltiger Integerwert");
    }
    const std::string folder = vcl::ExtractFilePath(vcl::Application->ExeName());  // ends in '/'
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');

    vcl::TShiftState shift{vcl::ssShift, vcl::ssCtrl};
    shift >> vcl::ssShift;  // only Ctrl is left
    EXPECT_EQ(shift, vcl::TShiftState{vcl::ssCtrl});

    Edit2->SetName("Edit2");
    auto* found = dynamic_cast<vcl::TEdit*>(form->FindComponent("edit2"));  // names match without regard to case
    EXPECT_EQ(found, Edit2);

    vcl::TColor colour = vcl::clNone;
    vcl::IdentToColor("clNavy", colour);  // colour is $800000
    EXPECT_EQ(colour, 0x800000u);

    vcl::TBitmap picture;
    picture.SetWidth(100);
    picture.SetHeight(100);
    picture.Canvas()->Pen()->SetColor(vcl::clRed);
    picture.Canvas()->LineTo(50, 50);
    EXPECT_EQ(picture.Canvas()->Pixels(0, 0), kDocRed);
    EXPECT_EQ(picture.Canvas()->Pixels(49, 49), kDocRed);
    EXPECT_NE(picture.Canvas()->Pixels(50, 50), kDocRed) << "a thin line leaves out its last point";
}

TEST_F(Reference, PlatformControlsFormsAndScreen) {
    auto* button = new vcl::TButton(form);
    button->SetParent(form);
    button->SetBounds(24, 96, 89, 41);
    button->SetCaption("Los");
    EXPECT_EQ(button->Caption(), "Los");

    form->SetBounds(100, 100, 696, 506);  // outer size
    const int inside = form->ClientWidth();  // 689
    EXPECT_EQ(inside, 689);
    EXPECT_EQ(form->ClientHeight(), 463);
    EXPECT_EQ(form->Width(), 696);

    auto* side = new vcl::TPanel(form);
    side->SetParent(form);
    side->SetAlign(vcl::alRight);  // the whole height of the client area, at its right edge
    EXPECT_EQ(side->Left(), inside - side->Width());
    EXPECT_EQ(side->Height(), form->ClientHeight());

    ShowPainted();
    const int screen_width = vcl::GetSystemMetrics(vcl::SM_CXSCREEN);
    EXPECT_EQ(screen_width, Turtle->CanvasWidth());
    const bool bars = Turtle->HorzScrollBar()->IsScrollBarVisible();  // true: the picture is wider than the window
    EXPECT_TRUE(bars);

    vcl::Application->SetTitle("Koch");  // captions the error and message boxes
    EXPECT_EQ(vcl::Application->Title(), "Koch");
    vcl::Application->SetTitle("");
}

}  // namespace
}  // namespace turtle_test
