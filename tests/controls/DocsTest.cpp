// The examples of the standard controls and of adding a control
// (docs/controls.md) and of form definitions (docs/definitions.md),
// compiled and run as they stand there.
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>

#include <string>

#include "tests/controls/Support.h"
#include "turtle/Turtle.h"
#include "vcl/Controls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/raster/Painter.h"
#include "vcl/streaming/Publish.h"
#include "vcl/streaming/Streaming.h"

namespace controls_docs {

using namespace vcl;

// A control the framework draws itself, as a unit of its own declares it.
class TSwatch : public TWinControl {
public:
    // The size a swatch keeps when its definition gives no Width or Height, as in the test below:
    // pixel (20, 20) is then its middle, clear of the 8 x 8 corner that Flash paints.
    explicit TSwatch(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 40, 40); }
    TColor Shade() const { return shade_; }
    // Stores the colour and asks for a repaint but draws nothing itself, so the surface shows the
    // new shade only once the paint has run; the test calls Update on the form before it looks at
    // the pixels.
    void SetShade(TColor value) {
        shade_ = value;
        Invalidate();  // painted anew in the next batch
    }
    // Fills the whole surface from shade_ alone, so a paint also wipes out whatever Flash has
    // drawn.
    void WMPaint(TWMPaint&) override { WriteSurface()->fill(ColorToRGB(shade_)); }
    void Flash();

private:
    TColor shade_ = clRed;
};

// Draws straight onto the surface, outside any paint, and then reports the changed rectangle. The
// rectangle painted and the one reported have to stay the same. shade_ is untouched, so the yellow
// corner lasts only until the next WMPaint.
void TSwatch::Flash() {
    const TSurfaceWrite surface = WriteSurface();
    raster::Painter(*surface).fill_rect({0, 0, 8, 8}, ColorToRGB(clYellow));
    WindowSurfaceChanged({0, 0, 8, 8});
}

namespace detail {
bool RegisterSwatches();
// The initializer runs the registration at program start, before a test reads a definition naming
// TSwatch; the bool exists only to give it something to initialize.
inline const bool swatches_registered = RegisterSwatches();
}

bool detail::RegisterSwatches() {
    // The name and parent class as definitions spell them, then the property with its getter and
    // setter. The last argument, clRed, is the value shade_ starts with.
    streaming::RegisterClass<TSwatch>("TSwatch", "TWinControl")
        .Color("Shade", &TSwatch::Shade, &TSwatch::SetShade, clRed);
    return true;
}

TEST(ControlsDocs, AControlOfItsOwnIsReadFromADefinitionAndPaints) {
    auto* form = new TForm(Application);
    form->SetName("Form");
    streaming::ReadComponent(form, R"(object Form: TForm
  object Swatch1: TSwatch
    Left = 8
    Top = 8
    Shade = clBlue
  end
end)");
    // The cast gives null for a missing component as well as for one of another class, so the
    // assertion covers both before the pointer is used.
    auto* swatch = dynamic_cast<TSwatch*>(form->FindComponent("Swatch1"));
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(swatch->Parent(), form);
    EXPECT_EQ(swatch->Shade(), clBlue);
    form->Show();
    form->Update();
    EXPECT_EQ(swatch->WindowSurface()->pixel(20, 20), ColorToRGB(clBlue));
    swatch->SetShade(clLime);
    form->Update();
    EXPECT_EQ(swatch->WindowSurface()->pixel(20, 20), ColorToRGB(clLime));
    // No Update follows: the yellow corner must be there at once, while the middle keeps the lime
    // of the last paint.
    swatch->Flash();
    EXPECT_EQ(swatch->WindowSurface()->pixel(2, 2), ColorToRGB(clYellow));
    EXPECT_EQ(swatch->WindowSurface()->pixel(20, 20), ColorToRGB(clLime));
    EXPECT_NE(streaming::WriteComponent(form).find("Shade = clLime"), std::string::npos);
    delete form;
}

// The standard controls' examples, in a form as a program has one.
class TControlsForm : public TForm {
public:
    explicit TControlsForm(TComponent* owner) : TForm(owner) {}

    void StepsChanged(TObject*) { ++changes; }
    void Place() {
        auto* go = new TButton(this);
        go->SetCaption("&Go");
        go->SetDefault(true);  // Enter anywhere in the window presses it
        auto* steps = new TEdit(this);
        // Set before OnChange is attached, so this first text isn't counted and the test's own
        // SetText brings changes to exactly 1.
        steps->SetText("10");
        steps->OnChange = {this, &TControlsForm::StepsChanged};
        auto* caption = new TLabel(this);
        caption->SetCaption("Winkel");
        auto* side = new TPanel(this);
        side->SetAlign(alRight);
        side->SetBevelOuter(bvLowered);
        // The casts give the braced list one element type, which four different pointer classes
        // would not.
        for (TControl* control : {static_cast<TControl*>(go), static_cast<TControl*>(steps),
                                  static_cast<TControl*>(caption), static_cast<TControl*>(side)})
            control->SetParent(this);
        Go = go;
        Steps = steps;
        Side = side;
    }

    TButton* Go = nullptr;
    TEdit* Steps = nullptr;
    TPanel* Side = nullptr;
    int changes = 0;
};

TEST(ControlsDocs, TheStandardControlsDoWhatTheirEntriesSay) {
    auto* form = new TControlsForm(Application);
    // The frame is added on top so that the client area is 400 x 300, the numbers the panel's
    // position and height are checked against.
    form->SetBounds(0, 0, 400 + TForm::kFrameWidth, 300 + TForm::kFrameHeight);
    form->Place();
    form->Show();
    EXPECT_TRUE(form->Go->Default());
    EXPECT_EQ(form->Go->Caption(), "&Go");
    form->Steps->SetText("12");
    EXPECT_EQ(form->changes, 1) << "a change by the program raises OnChange";
    EXPECT_EQ(form->Side->Left(), 400 - form->Side->Width()) << "aligned right";
    EXPECT_EQ(form->Side->Height(), 300);
    EXPECT_EQ(form->Side->BevelOuter(), bvLowered);
    delete form;
}

// The class name, the object names and GoClick must match the strings given to RegisterClass,
// Field and Method below.
const char* const kShapesForm = R"(object ShapesForm: TShapesForm
  Caption = 'Shapes'
  Width = 696
  Height = 506
  object Turtle1: TTurtle
    Width = 561
    Height = 457
    BGColor = clWhite
  end
  object Go: TButton
    Left = 584
    Top = 24
    Width = 89
    Height = 41
    Caption = 'Go'
    OnClick = GoClick
  end
end)";

class TShapesForm : public TForm {
public:
    explicit TShapesForm(TComponent* owner);
    void GoClick(TObject*) { Turtle1->Forward(50); }

    TTurtle* Turtle1 = nullptr;
    TButton* Go = nullptr;
};

// The reader fills the fields and binds the events by these names.
bool RegisterShapesForm() {
    // The definition contains a TTurtle, so that class has to be known before the form is read.
    RegisterTurtleClasses();
    streaming::RegisterClass<TShapesForm>("TShapesForm", "TForm")
        .Field("Turtle1", &TShapesForm::Turtle1)
        .Field("Go", &TShapesForm::Go)
        .Method("GoClick", &TShapesForm::GoClick);
    return true;
}

// The function-local static registers the class once, with the first form made, and ahead of the
// read that needs it. The fields are null until that read fills them.
TShapesForm::TShapesForm(TComponent* owner) : TForm(owner) {
    static const bool registered = RegisterShapesForm();
    (void)registered;
    streaming::ReadComponent(this, kShapesForm);
}

TEST(DefinitionsDocs, AFormIsReadWithItsFieldsAndEventsAndWrittenBack) {
    TShapesForm* form = nullptr;
    Application->CreateForm(form);
    ASSERT_NE(form->Turtle1, nullptr);
    ASSERT_NE(form->Go, nullptr);
    EXPECT_EQ(form->Caption(), "Shapes");
    EXPECT_EQ(form->ClientWidth(), 689);
    EXPECT_EQ(form->Go->Caption(), "Go");
    // Goes through the bound OnClick to GoClick; the turtle starts at the centre facing up, so
    // Forward(50) leaves PosY at 50.
    form->Go->Click();
    EXPECT_EQ(form->Turtle1->PosY(), 50);

    const std::string text = streaming::WriteComponent(form);  // the form as a definition again
    EXPECT_NE(text.find("OnClick = GoClick"), std::string::npos) << text;
    EXPECT_NE(text.find("Caption = 'Shapes'"), std::string::npos) << text;
    delete form;
}

TEST(DefinitionsDocs, ALayoutIsKeptInAFileOfItsOwn) {
    TShapesForm* form = nullptr;
    Application->CreateForm(form);
    // Differs from the 'Shapes' that the constructor reads, so finding it in the second form
    // proves that it came from the file.
    form->SetCaption("Shapes from a file");
    // The process id keeps test runs going on at the same time from sharing a file.
    const std::string file =
        (std::filesystem::temp_directory_path() / ("shapes-" + std::to_string(getpid()) + ".dfm")).string();
    streaming::WriteComponentResFile(file, form);           // the form's layout into its own file
    delete form;
    // A form of the class with its controls taken away, for the file's.
    auto* another = new TShapesForm(Application);
    another->DestroyComponents();
    streaming::ReadComponentResFile(file, another);         // and read into another form
    EXPECT_EQ(another->Caption(), "Shapes from a file");
    ASSERT_NE(another->Turtle1, nullptr);
    EXPECT_EQ(another->Turtle1->Width(), 561);
    std::filesystem::remove(file);
    delete another;
}

TEST(DefinitionsDocs, AMalformedDefinitionNamesItsLine) {
    auto* form = new TForm(Application);
    form->SetName("Broken");
    // Starting values that fail the checks below if no exception is raised.
    int line = 0;
    std::string message;
    try {
        // Width takes a number, so the quoted text on the second line is what the reader rejects.
        streaming::ReadComponent(form, "object Broken: TForm\n  Width = 'wide'\nend");
    } catch (const EReadError& error) {
        line = error.Line();        // 2
        message = error.Message();  // "Line 2: ..."
    }
    EXPECT_EQ(line, 2);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(message.rfind("Line 2: ", 0), 0u) << message;
    EXPECT_EQ(form->ComponentCount(), 0);
    delete form;
}

}  // namespace controls_docs
