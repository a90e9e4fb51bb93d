// TTurtle in form definitions: its published properties in declaration
// order with their defaults, read from a definition (a stored BGColor
// clears at once) and written back.
#include <string>
#include <vector>

#include "tests/turtle/Support.h"
#include "vcl/streaming/Streaming.h"

namespace turtle_test {
namespace {

using vcl::streaming::PropertyInfo;
using vcl::streaming::Registry;

// Stands in for an application's form: reading a definition fills Turtle1 and connects the
// handler, both found by the names given in RegisterTestForm.
class TTurtleTestForm : public vcl::TForm {
public:
    using vcl::TForm::TForm;
    TTurtle* Turtle1 = nullptr;
    // Positions in the order the events came, as the handler received them.
    std::vector<std::pair<int, int>> downs;
    void Turtle1MouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int x, int y) {
        downs.emplace_back(x, y);
    }
};

// The static's initializer runs once per process, however many tests call this. The turtle classes
// are registered along with the form because the definition names TTurtle.
void RegisterTestForm() {
    static const bool done = [] {
        RegisterTurtleClasses();
        vcl::streaming::RegisterClass<TTurtleTestForm>("TTurtleTestForm", "TForm")
            .Field("Turtle1", &TTurtleTestForm::Turtle1)
            .Method("Turtle1MouseDown", &TTurtleTestForm::Turtle1MouseDown);
        return true;
    }();
    (void)done;
}

// The scroll positions put the view over the middle of the picture: the client area is 545 by 441,
// and (1090 - 545) / 2 and (882 - 441) / 2 give 272 and 220 when rounded down. The order of the
// lines matters too, as Pen.Color comes before Num.
constexpr const char* kDefinition = R"(object TurtleTestForm: TTurtleTestForm
  Left = 0
  Top = 0
  Width = 607
  Height = 523
  Caption = 'Turtle test'
  object Turtle1: TTurtle
    Left = 0
    Top = 0
    Width = 561
    Height = 457
    HorzScrollBar.Position = 272
    HorzScrollBar.Range = 1090
    VertScrollBar.Position = 220
    VertScrollBar.Range = 882
    BeamEnabled = True
    BGColor = clYellow
    Pen.Color = clRed
    Font.Name = 'Courier New'
    TurtleHeight = 20
    Num = 4
    WriteRel = True
    OnMouseDown = Turtle1MouseDown
  end
end
)";

class TurtleDefinition : public ::testing::Test {
protected:
    void SetUp() override {
        // The turtle module keeps state outside its objects, so it is reset before the form
        // exists, or a test would start with what the one before it left.
        ResetModuleState();
        RegisterTestForm();
        form = std::make_unique<TTurtleTestForm>(nullptr);
    }
    std::unique_ptr<TTurtleTestForm> form;
};

TEST(TurtleRegistration, PublishesItsPropertiesInDeclarationOrderAfterTheBase) {
    RegisterTurtleClasses();
    // The second call checks that registering again is accepted and that the table still ends as
    // expected.
    RegisterTurtleClasses();
    const auto* info = Registry::Instance().Find("TTurtle");
    ASSERT_NE(info, nullptr);
    ASSERT_NE(Registry::Instance().Find("TScrollingWinControl"), nullptr);
    EXPECT_TRUE(info->InheritsFrom(Registry::Instance().Find("TScrollingWinControl")));
    EXPECT_TRUE(info->Factory);

    // The base class's properties come first in the table, so only its tail is compared with this
    // list. Adding or moving a published property means changing it here.
    const std::vector<std::string> own = {
        "align", "BeamEnabled", "BGColor", "Pen", "Brush", "Canvas", "Color", "Font", "TurtleHeight",
        "Num", "PosX", "PosY", "WriteRel", "CanvasWidth", "CanvasHeight", "OnMouseDown", "OnMouseUp",
        "OnMouseMove"};
    const std::vector<const PropertyInfo*> table = info->Properties();
    // Must stop the test: with a shorter table the unsigned subtraction below would wrap round to
    // a huge index.
    ASSERT_GE(table.size(), own.size());
    std::vector<std::string> tail;
    for (std::size_t i = table.size() - own.size(); i < table.size(); ++i) tail.push_back(table[i]->Name);
    EXPECT_EQ(tail, own);
    const auto names = [&] {
        std::vector<std::string> all;
        for (const PropertyInfo* p : table) all.push_back(p->Name);
        return all;
    }();
    EXPECT_NE(std::find(names.begin(), names.end(), "HorzScrollBar"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "VertScrollBar"), names.end());

    // An empty value means that the property declares no default number, which is not the same as
    // a default of 0.
    struct Default {
        const char* name;
        std::optional<std::int64_t> value;
    };
    for (const Default& d : {Default{"align", vcl::alNone}, Default{"BeamEnabled", 0}, Default{"BGColor", {}},
                             Default{"TurtleHeight", 12}, Default{"Num", 0}, Default{"WriteRel", 0}}) {
        const PropertyInfo* p = info->FindProperty(d.name);
        ASSERT_NE(p, nullptr) << d.name;
        EXPECT_EQ(p->DefaultNumber, d.value) << d.name;
        EXPECT_TRUE(p->Writable()) << d.name;
        EXPECT_TRUE(p->Stored) << d.name;
    }
    // These must not be stored either, since the reader refuses a definition that sets a read-only
    // property.
    for (const char* readOnly : {"Canvas", "Color", "PosX", "PosY", "CanvasWidth", "CanvasHeight"}) {
        const PropertyInfo* p = info->FindProperty(readOnly);
        ASSERT_NE(p, nullptr) << readOnly;
        EXPECT_FALSE(p->Writable()) << readOnly;
        EXPECT_FALSE(p->Stored) << readOnly;
    }
}

TEST_F(TurtleDefinition, ReadingSetsThePropertiesAndAStoredBGColorClearsAtOnce) {
    vcl::streaming::ReadComponent(form.get(), kDefinition);
    TTurtle* turtle = form->Turtle1;
    ASSERT_NE(turtle, nullptr);
    EXPECT_EQ(turtle->Name(), "Turtle1");
    EXPECT_EQ(turtle->Owner(), form.get());
    EXPECT_EQ(turtle->Parent(), form.get());
    EXPECT_EQ(turtle->Width(), 561);
    // 561 less 16 for the vertical scroll bar; the height loses 16 to the horizontal one in the
    // same way.
    EXPECT_EQ(turtle->ClientWidth(), 545);
    EXPECT_EQ(turtle->ClientHeight(), 441);
    EXPECT_EQ(turtle->HorzScrollBar()->Range(), 1090);
    EXPECT_EQ(turtle->VertScrollBar()->Position(), 220);
    EXPECT_TRUE(turtle->BeamEnabled());
    EXPECT_TRUE(turtle->WriteRel());
    // Colours hold blue, green and red from the high byte down, so yellow is 0x00FFFF.
    EXPECT_EQ(turtle->BGColor(), 0x00FFFFu);
    EXPECT_EQ(CountNot(turtle->Bitmap()->Surface(), 0x00FFFF), 0) << "cleared before any paint";
    // Pen.Color is read while turtle 0 is still the current one; Num = 4 comes later.
    EXPECT_EQ(turtle->Turtles(0).color, kRed) << "the pen's change went to turtle 0";
    EXPECT_EQ(turtle->Turtles(0).width, 1);
    EXPECT_EQ(turtle->Font()->Name(), "Courier New");
    EXPECT_EQ(turtle->TurtleHeight(), 20);
    EXPECT_EQ(turtle->Num(), 4);
    EXPECT_TRUE(turtle_module::Active[4]);
    // Still set, so no paint has happened and the yellow bitmap comes from reading alone.
    EXPECT_TRUE(turtle_module::FirstPaint);

    // Adding the scroll position gives (283 + 272, 211 + 220) = (555, 431) in the picture. Seen
    // from its middle at (545, 441), with y counted upwards, that is (10, 10).
    turtle->MouseDown(vcl::mbLeft, {}, 283, 211);
    ASSERT_EQ(form->downs.size(), 1u);
    EXPECT_EQ(form->downs[0], std::make_pair(10, 10));
}

TEST_F(TurtleDefinition, WritingStoresWhatDiffersFromTheDefaultsAndReadsBack) {
    vcl::streaming::ReadComponent(form.get(), kDefinition);
    const std::string text = vcl::streaming::WriteComponent(form.get());
    const std::size_t begin = text.find("object Turtle1: TTurtle");
    ASSERT_NE(begin, std::string::npos) << text;
    // Cuts off the form's own lines, which could otherwise satisfy or spoil the searches below.
    const std::string block = text.substr(begin);
    for (const char* stored : {"BeamEnabled = True", "BGColor = clYellow", "TurtleHeight = 20", "Num = 4",
                               "WriteRel = True", "OnMouseDown = Turtle1MouseDown"})
        EXPECT_NE(block.find(stored), std::string::npos) << stored << "\n" << block;
    // The first four are read-only, and align and OnMouseUp were never set. The blanks before
    // Color keep BGColor and Pen.Color from matching.
    for (const char* never : {"PosX", "PosY", "CanvasWidth", "CanvasHeight", "Canvas.", "  Color =", "align",
                              "OnMouseUp"})
        EXPECT_EQ(block.find(never), std::string::npos) << never << "\n" << block;
    // The names were looked for above, so these lines test the order alone.
    EXPECT_LT(block.find("BeamEnabled"), block.find("BGColor"));
    EXPECT_LT(block.find("BGColor"), block.find("TurtleHeight"));
    EXPECT_LT(block.find("Num ="), block.find("WriteRel"));

    // Without the reset the copy could show values left by the first form instead of those in the
    // text.
    ResetModuleState();
    auto copy = std::make_unique<TTurtleTestForm>(nullptr);
    vcl::streaming::ReadComponent(copy.get(), text);
    ASSERT_NE(copy->Turtle1, nullptr);
    EXPECT_EQ(copy->Turtle1->BGColor(), 0x00FFFFu);
    EXPECT_EQ(copy->Turtle1->TurtleHeight(), 20);
    EXPECT_EQ(copy->Turtle1->Num(), 4);
    // Comparing the whole text also catches a property that is written but lost in reading, beyond
    // the three checked above.
    EXPECT_EQ(vcl::streaming::WriteComponent(copy.get()), text);
}

// A failed read must leave nothing behind: no component on the form and no pointer in the field.
// The loop relies on this, as it uses one form for all three lines.
TEST_F(TurtleDefinition, ReadOnlyPropertiesCannotBeSetFromADefinition) {
    for (const char* line : {"Color = clRed", "PosX = 5", "CanvasWidth = 10"}) {
        const std::string text = std::string("object TurtleTestForm: TTurtleTestForm\n"
                                             "  object Turtle1: TTurtle\n    ") +
                                 line + "\n  end\nend\n";
        EXPECT_THROW(vcl::streaming::ReadComponent(form.get(), text), vcl::EReadError) << line;
        EXPECT_EQ(form->Turtle1, nullptr) << line;
        EXPECT_EQ(form->ComponentCount(), 0) << line;
    }
}

}  // namespace
}  // namespace turtle_test
