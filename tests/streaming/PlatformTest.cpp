// The window layer's own classes in definitions: a window of the
// demonstration window's shape, read, written and read again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "tests/support/CaseName.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/streaming/Streaming.h"

namespace streaming_test {
namespace {

using namespace vcl;

// Checks that reading a text definition into a form and writing it out again keep controls,
// settings, handlers and layout as stored. The form class below offers named fields and methods;
// RegisterPlatformForm publishes them, and has to run before a read so that the names in a
// definition can be matched to members. Most of the checks then call ReadComponent on a fresh
// form, compare the controls with the text, and put the result of WriteComponent through a second
// form. The rest cover single property lines, definitions kept in files, refused input, sizes at
// and past the limit, and aligned panels.
class TPlatformForm : public TForm {
public:
    using TForm::TForm;

    TScrollingWinControl* Scroll1 = nullptr;
    TPanel* Panel1 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TEdit* Edit1 = nullptr;
    TEdit* Edit2 = nullptr;
    TLabel* Label1 = nullptr;

    // Both handlers do the same thing, so last_sender shows that a click arrived and from whom,
    // but not which handler ran; that is told by comparing the OnClick events themselves.
    void Button1Click(TObject* sender) { last_sender = sender; }
    void Button2Click(TObject* sender) { last_sender = sender; }
    TObject* last_sender = nullptr;
};

// The work sits in the initializer of a static local, so it runs on the first call and later calls
// do nothing. Tests can therefore call it freely and run alone or in any order.
void RegisterPlatformForm() {
    static const bool registered = [] {
        streaming::RegisterPlatformClasses();
        // The strings are what a definition refers to: "Button1" must match the object's name
        // there and "Button1Click" the value of its OnClick. A control added to the form class
        // needs its line here as well as its member.
        streaming::RegisterClass<TPlatformForm>("TPlatformForm", "TForm")
            .Field("Scroll1", &TPlatformForm::Scroll1)
            .Field("Panel1", &TPlatformForm::Panel1)
            .Field("Button1", &TPlatformForm::Button1)
            .Field("Button2", &TPlatformForm::Button2)
            .Field("Edit1", &TPlatformForm::Edit1)
            .Field("Edit2", &TPlatformForm::Edit2)
            .Field("Label1", &TPlatformForm::Label1)
            .Method("Button1Click", &TPlatformForm::Button1Click)
            .Method("Button2Click", &TPlatformForm::Button2Click);
        return true;
    }();
    (void)registered;
}

// WriteBackTheirDefinition compares this text with the written one character by character, so
// indentation, the order of properties and the final line break all count. A property added here
// must stand where the writer puts it, and one that holds its default would not come back.
constexpr const char* kWindow = R"(object Form1: TPlatformForm
  Left = 304
  Top = 107
  Width = 696
  Height = 506
  Caption = 'Form1'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object Scroll1: TScrollingWinControl
    Left = 0
    Top = 0
    Width = 561
    Height = 457
    HorzScrollBar.Position = 272
    HorzScrollBar.Range = 1090
    VertScrollBar.Position = 220
    VertScrollBar.Range = 882
  end
  object Panel1: TPanel
    Left = 561
    Top = 0
    Width = 128
    Height = 463
    Align = alRight
    TabOrder = 1
    object Label1: TLabel
      Left = 56
      Top = 325
      Width = 33
      Height = 13
      Caption = 'Winkel'
    end
    object Button1: TButton
      Left = 24
      Top = 96
      Width = 89
      Height = 41
      Caption = 'Los'
      TabOrder = 0
      OnClick = Button1Click
    end
    object Button2: TButton
      Left = 24
      Top = 168
      Width = 89
      Height = 41
      Caption = 'Exit'
      TabOrder = 1
      OnClick = Button2Click
    end
    object Edit1: TEdit
      Left = 24
      Top = 40
      Width = 89
      Height = 21
      TabOrder = 2
      Text = '10'
    end
    object Edit2: TEdit
      Left = 32
      Top = 344
      Width = 81
      Height = 21
      TabOrder = 3
      Text = '60'
    end
  end
end
)";

class PlatformClasses : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPlatformForm();
        // A new form for each test, so that a handler fired or a control changed in one test
        // cannot show in the next.
        form_ = std::make_unique<TPlatformForm>(nullptr);
        streaming::ReadComponent(form_.get(), kWindow);
    }

    std::unique_ptr<TPlatformForm> form_;
};

TEST_F(PlatformClasses, PlaceEachControlInItsParent) {
    TPlatformForm& f = *form_;
    struct Placement {
        TControl* control;
        TRect bounds;
        TWinControl* parent;
    };
    // Rect takes edges while the definition stores sizes: Panel1 has Left 561 and Width 128, hence
    // a right edge of 689. Places are relative to the parent, so Label1 starts at 56 inside the
    // panel, not inside the window. Panel1 is aligned to the right, and its rectangle must still
    // be the stored one after that.
    const Placement placements[] = {
        {f.Scroll1, Rect(0, 0, 561, 457), &f},      {f.Panel1, Rect(561, 0, 689, 463), &f},
        {f.Label1, Rect(56, 325, 89, 338), f.Panel1}, {f.Button1, Rect(24, 96, 113, 137), f.Panel1},
        {f.Button2, Rect(24, 168, 113, 209), f.Panel1}, {f.Edit1, Rect(24, 40, 113, 61), f.Panel1},
        {f.Edit2, Rect(32, 344, 113, 365), f.Panel1},
    };
    for (const Placement& p : placements) {
        // Stops the test at a control that was not created, since the lines after it go through
        // the pointer.
        ASSERT_NE(p.control, nullptr);
        // Owner and parent differ for what lies inside the panel: the form owns those controls
        // too, while the panel is the one they are placed in.
        EXPECT_EQ(p.control->Owner(), &f) << p.control->Name();
        EXPECT_EQ(p.control->Parent(), p.parent) << p.control->Name();
        EXPECT_EQ(p.control->BoundsRect(), p.bounds) << p.control->Name();
    }
    // Controls nested in the panel count as well, because they belong to the form: Scroll1 and
    // Panel1, plus the five inside the panel.
    EXPECT_EQ(f.ComponentCount(), 7);
}

TEST_F(PlatformClasses, HoldTheStoredSettings) {
    TPlatformForm& f = *form_;
    EXPECT_EQ(f.Name(), "Form1");
    EXPECT_EQ(f.Caption(), "Form1");
    // Again edges from sizes: 304 + 696 = 1000 and 107 + 506 = 613.
    EXPECT_EQ(f.BoundsRect(), Rect(304, 107, 1000, 613));
    EXPECT_EQ(f.Color(), clBtnFace);
    EXPECT_EQ(f.Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(f.Font()->Height(), -11);
    EXPECT_EQ(f.Font()->Color(), clWindowText);
    EXPECT_EQ(f.Font()->Charset(), DEFAULT_CHARSET);
    EXPECT_TRUE(f.Font()->Style().Empty());
    EXPECT_EQ(f.PixelsPerInch(), 96);
    EXPECT_EQ(f.TextHeight(), 13);
    EXPECT_FALSE(f.OldCreateOrder());
    // Scroll1 has no font lines of its own, so the name checked next has to come from the form.
    EXPECT_TRUE(f.Scroll1->ParentFont());
    EXPECT_EQ(f.Scroll1->Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(f.Scroll1->HorzScrollBar()->Range(), 1090);
    // The definition gives Position ahead of Range, so 272 has to come through although the range
    // of 1090 is stated after it.
    EXPECT_EQ(f.Scroll1->HorzScrollBar()->Position(), 272);
    EXPECT_EQ(f.Scroll1->VertScrollBar()->Range(), 882);
    EXPECT_EQ(f.Scroll1->VertScrollBar()->Position(), 220);
    EXPECT_EQ(f.Panel1->Align(), alRight);
    EXPECT_EQ(f.Panel1->TabOrder(), 1);
    // The panel has no Caption line, and its name must not appear in place of one.
    EXPECT_EQ(f.Panel1->Caption(), "");
    EXPECT_EQ(f.Label1->Caption(), "Winkel");
    EXPECT_EQ(f.Button1->Caption(), "Los");
    EXPECT_EQ(f.Button2->Caption(), "Exit");
    EXPECT_EQ(f.Button1->TabOrder(), 0);
    EXPECT_EQ(f.Button2->TabOrder(), 1);
    EXPECT_EQ(f.Edit1->TabOrder(), 2);
    EXPECT_EQ(f.Edit2->TabOrder(), 3);
    EXPECT_EQ(f.Edit1->Text(), "10");
    EXPECT_EQ(f.Edit2->Text(), "60");
}

TEST_F(PlatformClasses, BindTheButtonsToTheFormsMethods) {
    // An event is equal to another when both the object and the method agree, so this fails for a
    // handler bound to the wrong button's method.
    EXPECT_EQ(form_->Button1->OnClick, TNotifyEvent(form_.get(), &TPlatformForm::Button1Click));
    EXPECT_EQ(form_->Button2->OnClick, TNotifyEvent(form_.get(), &TPlatformForm::Button2Click));
    form_->Button2->OnClick(form_->Button2);
    EXPECT_EQ(form_->last_sender, form_->Button2);
}

// Written back, the window is its definition again: nothing that holds
// its default (Visible, Enabled, TabStop, a control's font taken from its
// parent) is added, and everything stored is kept in declaration order.
TEST_F(PlatformClasses, WriteBackTheirDefinition) {
    const std::string written = streaming::WriteComponent(form_.get());
    EXPECT_EQ(written, kWindow);
    TPlatformForm copy(nullptr);
    streaming::ReadComponent(&copy, written);
    EXPECT_EQ(streaming::WriteComponent(&copy), written);
    EXPECT_EQ(copy.Edit2->Parent(), copy.Panel1);
    EXPECT_EQ(copy.Scroll1->HorzScrollBar()->Position(), 272);
    // The handler must belong to the form that was read into; an event still pointing at the first
    // form would differ here.
    EXPECT_EQ(copy.Button1->OnClick, TNotifyEvent(&copy, &TPlatformForm::Button1Click));
}

// One property line for a button, and the test its effect must pass. The same predicate is applied
// after the first read and again to a copy made from the written text.
struct HeldCase {
    const char* line;
    std::function<bool(const TButton&)> holds;
};

class Held : public ::testing::TestWithParam<HeldCase> {};

TEST_P(Held, SettingsAUserExpectsAreAcceptedAndHeld) {
    RegisterPlatformForm();
    TPlatformForm form(nullptr);
    // The line is set inside Button1 with the indentation of a nested property, so "Default =
    // True" becomes the third line of a five-line definition.
    const std::string text = std::string("object Form1: TPlatformForm\n  object Button1: TButton\n    ") +
                             GetParam().line + "\n  end\nend\n";
    streaming::ReadComponent(&form, text);
    ASSERT_NE(form.Button1, nullptr);
    EXPECT_TRUE(GetParam().holds(*form.Button1)) << GetParam().line;
    TPlatformForm copy(nullptr);
    // Catches a setting that is read but left out when writing: if "Visible = False" were dropped,
    // the copy would keep its default of True and fail the predicate.
    streaming::ReadComponent(&copy, streaming::WriteComponent(&form));
    ASSERT_NE(copy.Button1, nullptr);
    EXPECT_TRUE(GetParam().holds(*copy.Button1)) << GetParam().line << " after writing";
}

// Some settings are checked for more than their own value: a cursor given as the number -3 must
// equal the named crCross, and a font size must also end the use of the parent's font. The test
// names are made from the lines by CaseName, because googletest accepts only letters, digits and
// underscores in them.
INSTANTIATE_TEST_SUITE_P(Button, Held, ::testing::Values(
    HeldCase{"Visible = False", [](const TButton& b) { return !b.Visible(); }},
    HeldCase{"Enabled = False", [](const TButton& b) { return !b.Enabled(); }},
    HeldCase{"Hint = 'Zeichnen'", [](const TButton& b) { return b.Hint() == "Zeichnen"; }},
    HeldCase{"ShowHint = True", [](const TButton& b) { return b.ShowHint(); }},
    HeldCase{"Cursor = crHandPoint", [](const TButton& b) { return b.Cursor() == crHandPoint; }},
    HeldCase{"Cursor = -3", [](const TButton& b) { return b.Cursor() == crCross; }},
    HeldCase{"TabStop = False", [](const TButton& b) { return !b.TabStop(); }},
    HeldCase{"Default = True", [](const TButton& b) { return b.Default(); }},
    HeldCase{"Font.Style = [fsBold]", [](const TButton& b) { return b.Font()->Style() == TFontStyles{fsBold}; }},
    HeldCase{"Font.Size = 12", [](const TButton& b) { return b.Font()->Size() == 12 && !b.ParentFont(); }},
    HeldCase{"Color = clRed", [](const TButton& b) { return b.Color() == clRed; }}), [](const auto& info) { return test_support::CaseName(info.param.line); });

TEST(PlatformErrors, RefuseWhatTheClassesCannotTake) {
    RegisterPlatformForm();
    TPlatformForm form(nullptr);
    // The three refusals differ in kind: a class that is no component used as a child object, a
    // plain number given to a property that is itself an object, and a charset of 256, one more
    // than a byte holds.
    EXPECT_THROW(streaming::ReadComponent(&form, "object Form1: TPlatformForm\n object TFont\n end\nend"), EReadError);
    EXPECT_THROW(streaming::ReadComponent(&form, "object Form1: TPlatformForm\n Font = 3\nend"), EReadError);
    EXPECT_THROW(streaming::ReadComponent(&form, "object Form1: TPlatformForm\n Font.Charset = 256\nend"), EReadError);
    // The same form went through each failure, and none may leave a component behind in it.
    EXPECT_EQ(form.ComponentCount(), 0);
}

// A definition kept in a file of its own: read into a form, written back,
// and the file's errors as the platform raises them.
class DefinitionFiles : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPlatformForm();
        // The process id keeps test programs running at the same time out of each other's folder;
        // within one program TearDown removes it before the next test creates it again.
        folder = std::filesystem::temp_directory_path() / ("turtle-definitions-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string file = (folder / name).string();
        // Binary mode keeps line breaks as given. The stream is a temporary, closed at the end of
        // this statement, so the file is complete before its path is returned.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    std::filesystem::path folder;
};

TEST_F(DefinitionFiles, AFormReadsFromItsFileAndWritesBackTheSame) {
    const std::string file = Write("Form1.dfm", kWindow);
    TPlatformForm form(nullptr);
    EXPECT_EQ(streaming::ReadComponentResFile(file, &form), &form);
    ASSERT_NE(form.Button1, nullptr);
    EXPECT_EQ(form.Width(), 696);
    const std::string copy = (folder / "copy.dfm").string();
    streaming::WriteComponentResFile(copy, &form);
    TPlatformForm again(nullptr);
    streaming::ReadComponentResFile(copy, &again);
    // The two forms are compared through their written text, which covers nested controls and
    // handlers without listing properties.
    EXPECT_EQ(streaming::WriteComponent(&again), streaming::WriteComponent(&form));
}

TEST_F(DefinitionFiles, ErrorsNameTheFileOrTheLine) {
    TPlatformForm form(nullptr);
    EXPECT_THROW(streaming::ReadComponentResFile((folder / "missing.dfm").string(), &form), EFOpenError);
    // A folder exists but cannot be opened as a definition, and must raise the same error as a
    // missing file.
    EXPECT_THROW(streaming::ReadComponentResFile(folder.string(), &form), EFOpenError);
    try {
        streaming::ReadComponentResFile(Write("bad.dfm", "object Form1: TPlatformForm\n  Width = 'wide'\nend\n"), &form);
        ADD_FAILURE() << "read";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Line(), 2) << e.Message();
    }
    // Larger than any definition: refused before it is read.
    const std::string huge = Write("huge.dfm", "");
    // Grows the empty file to one byte past the limit without writing a definition into it; the
    // message is then expected to name the file, as there is no line to point to.
    std::filesystem::resize_file(huge, streaming::kMaxDefinitionFile + 1);
    try {
        streaming::ReadComponentResFile(huge, &form);
        ADD_FAILURE() << "read";
    } catch (const EReadError& e) {
        EXPECT_NE(e.Message().find("huge.dfm"), std::string::npos) << e.Message();
    }
    EXPECT_THROW(streaming::ReadComponentResFile(huge, nullptr), EReadError);
    EXPECT_THROW(streaming::WriteComponentResFile((folder / "no" / "such" / "folder.dfm").string(), &form),
                 EFCreateError);
}

}  // namespace
}  // namespace streaming_test

namespace streaming_test {
namespace {

using namespace vcl;

// Sizes are only numbers while a window is read: no control holds pixels
// before it has a window, so no stored size, however large or often
// changed, costs memory or time.
TEST(PlatformSizes, AnySizeIsHeldWithoutPixels) {
    RegisterPlatformForm();
    const std::string largest = std::to_string(TControl::kMaxSize);
    std::string text = "object Form1: TPlatformForm\n  Width = " + largest + "\n  Height = " + largest +
                       "\n  object Panel1: TPanel\n";
    // Even passes store the largest size and odd ones 1, so pass 199 leaves the panel at 1 by 1.
    // The width checked below can therefore come only from the alClient alignment, not from a
    // stored line.
    for (int i = 0; i < 200; ++i)
        text += i % 2 ? "    Width = 1\n    Height = 1\n" : "    Width = " + largest + "\n    Height = " + largest + "\n";
    text += "    Align = alClient\n  end\nend\n";
    TPlatformForm form(nullptr);
    streaming::ReadComponent(&form, text);
    ASSERT_NE(form.Panel1, nullptr);
    EXPECT_EQ(form.Width(), TControl::kMaxSize);
    EXPECT_EQ(form.Panel1->Width(), form.ClientWidth()) << "laid out once it was read";
    EXPECT_TRUE(form.WindowSurface()->rect().empty());
    EXPECT_TRUE(form.Panel1->WindowSurface()->rect().empty());
}

// A size beyond the largest a control can have fails the definition at its
// line, for a form and for a control in it, whatever property sets it.
TEST(PlatformSizes, ASizeBeyondTheLargestFailsWithItsLine) {
    RegisterPlatformForm();
    const std::string beyond = std::to_string(TControl::kMaxSize + 1);
    // One step past the limit tests the boundary itself; 2147483647 is the largest 32-bit int,
    // which still reads as a number but leaves no room for adding to it.
    const struct {
        const char* property;
        std::string value;
    } cases[] = {{"Width", beyond}, {"Height", beyond}, {"Width", "2147483647"}, {"Height", "2147483647"}};
    for (const auto& c : cases) {
        for (bool inner : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.property << " = " << c.value << (inner ? " of the panel" : ""));
            const std::string line = std::string(inner ? "    " : "  ") + c.property + " = " + c.value + "\n";
            const std::string text = "object Form1: TPlatformForm\n  Width = 300\n" + (inner ? "" : line) +
                                     "  object Panel1: TPanel\n    Width = 20\n" + (inner ? line : "") + "  end\nend\n";
            TPlatformForm form(nullptr);
            try {
                streaming::ReadComponent(&form, text);
                ADD_FAILURE() << "read";
            } catch (const EReadError& e) {
                EXPECT_EQ(e.Line(), inner ? 5 : 3) << e.Message();
                EXPECT_NE(e.Message().find(std::to_string(TControl::kMaxSize)), std::string::npos) << e.Message();
            }
            // In the inner case the panel's object line was already read when the size failed, so
            // its field must be back to null.
            EXPECT_EQ(form.Panel1, nullptr);
        }
    }
}

// Aligned siblings are laid out once the definition is read, in the order
// of their stored places, so a window reads back as it was written.
TEST(PlatformAlignment, AlignedPanelsReadBackAsWritten) {
    RegisterPlatformForm();
    TPlatformForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    // Built in code, with names that have no published field, so the copy's panels have to be
    // looked up by name later. The form passed to the constructor owns them, which is why nothing
    // here deletes them.
    auto* first = new TPanel(&form);
    first->SetName("First");
    first->SetParent(&form);
    first->SetHeight(41);
    first->SetAlign(alTop);
    auto* second = new TPanel(&form);
    second->SetName("Second");
    second->SetParent(&form);
    second->SetHeight(30);
    second->SetAlign(alTop);
    second->SetTop(-1);  // moved above the first
    ASSERT_EQ(second->Top(), 0);
    ASSERT_EQ(first->Top(), 30);

    const std::string written = streaming::WriteComponent(&form);
    TPlatformForm copy(nullptr);
    streaming::ReadComponent(&copy, written);
    const auto* copied_first = dynamic_cast<TPanel*>(copy.FindComponent("First"));
    const auto* copied_second = dynamic_cast<TPanel*>(copy.FindComponent("Second"));
    ASSERT_NE(copied_first, nullptr);
    ASSERT_NE(copied_second, nullptr);
    // Second was created last but lies on top, 30 high, which puts First at 30. Laying the copy
    // out by order of creation would instead give First 0 and Second 41.
    EXPECT_EQ(copied_second->Top(), 0);
    EXPECT_EQ(copied_first->Top(), 30);
    EXPECT_EQ(streaming::WriteComponent(&copy), written);
}

}  // namespace
}  // namespace streaming_test
