// The controls in form definitions as the platform stores them: string
// lists in parentheses, an index stored before the items it points into,
// both Checked and State of a check box; written back the same, and bad
// lists refused with their line.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/streaming/Streaming.h"

namespace controls_test {
namespace {

using namespace vcl;

// Reads a whole form from its definition text and writes it back, expecting exactly the same text.
// Registration ties the names in the text to the member pointers and the handler of the form
// class, so it must have run before a definition is read; the reader then fills the pointers and
// binds the events. A second, parameterised test feeds malformed string lists and checks the line
// and message of the EReadError, and that the form keeps no part of the failed read.
class TChoicesForm : public TForm {
public:
    using TForm::TForm;
    // The fields start as null and the reader sets them by their registered names, so null also
    // tells that a component was not read or did not stay.
    TCheckBox* CheckBox1 = nullptr;
    TRadioButton* RadioButton1 = nullptr;
    TRadioGroup* RadioGroup1 = nullptr;
    TScrollBar* ScrollBar1 = nullptr;
    TTrackBar* TrackBar1 = nullptr;
    TMemo* Memo1 = nullptr;
    TListBox* ListBox1 = nullptr;
    TComboBox* ComboBox1 = nullptr;
    void ChoiceChanged(TObject*) { ++changes; }
    // Scroll bar, track bar, memo and combo box share the one handler, so a count of 0 after
    // reading speaks for all four.
    int changes = 0;
};

void RegisterChoicesForm() {
    // A function-local static runs its initialiser once per process, so every test can call this
    // function and the classes are still registered a single time.
    static const bool registered = [] {
        streaming::RegisterPlatformClasses();
        streaming::RegisterClass<TChoicesForm>("TChoicesForm", "TForm")
            .Field("CheckBox1", &TChoicesForm::CheckBox1)
            .Field("RadioButton1", &TChoicesForm::RadioButton1)
            .Field("RadioGroup1", &TChoicesForm::RadioGroup1)
            .Field("ScrollBar1", &TChoicesForm::ScrollBar1)
            .Field("TrackBar1", &TChoicesForm::TrackBar1)
            .Field("Memo1", &TChoicesForm::Memo1)
            .Field("ListBox1", &TChoicesForm::ListBox1)
            .Field("ComboBox1", &TChoicesForm::ComboBox1)
            .Method("ChoiceChanged", &TChoicesForm::ChoiceChanged);
        return true;
    }();
    (void)registered;
}

// The written form is compared with this text character by character, so the order of properties,
// the indentation and the final line break all count. RadioGroup1, ListBox1 and ComboBox1 store
// ItemIndex before their items, and a doubled quote inside a string stands for one.
constexpr const char* kForm = R"(object Form1: TChoicesForm
  Left = 0
  Top = 0
  Width = 407
  Height = 343
  Caption = 'Choices'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object CheckBox1: TCheckBox
    Left = 8
    Top = 8
    Width = 97
    Height = 17
    Caption = '&Grid'
    Checked = True
    State = cbChecked
    TabOrder = 0
  end
  object RadioButton1: TRadioButton
    Left = 8
    Top = 32
    Width = 113
    Height = 17
    Caption = 'Solo'
    Checked = True
    TabOrder = 1
    TabStop = True
  end
  object RadioGroup1: TRadioGroup
    Left = 8
    Top = 56
    Width = 185
    Height = 105
    Caption = 'Pen'
    Columns = 2
    ItemIndex = 2
    Items.Strings = (
      'Thin'
      'Medium'
      'Thick')
    TabOrder = 2
  end
  object ScrollBar1: TScrollBar
    Left = 200
    Top = 8
    Width = 121
    Height = 16
    LargeChange = 10
    Max = 200
    Min = 20
    Position = 150
    TabOrder = 3
    OnChange = ChoiceChanged
  end
  object TrackBar1: TTrackBar
    Left = 200
    Top = 32
    Width = 150
    Height = 45
    Max = 20
    Position = 5
    TabOrder = 4
    TickMarks = tmBoth
    OnChange = ChoiceChanged
  end
  object Memo1: TMemo
    Left = 200
    Top = 80
    Width = 185
    Height = 89
    Lines.Strings = (
      'Memo1'
      'it''s two')
    ScrollBars = ssVertical
    TabOrder = 5
    OnChange = ChoiceChanged
  end
  object ListBox1: TListBox
    Left = 8
    Top = 168
    Width = 121
    Height = 97
    ItemHeight = 13
    ItemIndex = 1
    Items.Strings = (
      'one'
      'two')
    TabOrder = 6
  end
  object ComboBox1: TComboBox
    Left = 200
    Top = 176
    Width = 145
    Height = 21
    Style = csDropDownList
    ItemHeight = 13
    ItemIndex = 1
    TabOrder = 7
    Text = 'b'
    OnChange = ChoiceChanged
    Items.Strings = (
      'a'
      'b')
  end
end
)";

TEST(ChoiceDefinitions, ReadAsStoredAndWriteBackTheSame) {
    RegisterChoicesForm();
    auto form = std::make_unique<TChoicesForm>(nullptr);
    streaming::ReadComponent(form.get(), kForm);
    EXPECT_EQ(form->changes, 0) << "reading raises no change events";
    EXPECT_EQ(form->CheckBox1->State(), cbChecked);
    EXPECT_TRUE(form->RadioButton1->Checked());
    ASSERT_EQ(form->RadioGroup1->ButtonCount(), 3);
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 2) << "the index waits for its items";
    EXPECT_TRUE(form->RadioGroup1->Buttons(2)->Checked());
    EXPECT_EQ(form->ScrollBar1->Position(), 150);
    EXPECT_EQ(form->TrackBar1->TickMarks(), tmBoth);
    // The two strings of the list are joined by a line break, and 'it''s two' has become a single
    // apostrophe.
    EXPECT_EQ(form->Memo1->Text(), "Memo1\nit's two");
    EXPECT_EQ(form->ListBox1->ItemIndex(), 1);
    EXPECT_EQ(form->ComboBox1->ItemIndex(), 1);
    EXPECT_EQ(form->ComboBox1->Text(), "b");
    form->ScrollBar1->SetPosition(151);
    EXPECT_EQ(form->changes, 1) << "the events are bound";
    // Puts the position back to the stored 150, since the form is written next and must match the
    // text it was read from.
    form->ScrollBar1->SetPosition(150);
    EXPECT_EQ(streaming::WriteComponent(form.get()), kForm);
}

// One malformed list: items is the text placed after "Items.Strings = ", and message needs to be
// only a part of the reader's message.
struct BadCase {
    const char* name;
    const char* items;
    // Counted from 1 over the whole definition, not within items.
    int line;
    const char* message;
};

class BadLists : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadLists, AreRefusedWithTheirLine) {
    RegisterChoicesForm();
    auto form = std::make_unique<TChoicesForm>(nullptr);
    const std::string text = std::string("object Form1: TChoicesForm\n  object ListBox1: TListBox\n    Items.Strings = ") +
                             GetParam().items + "\n  end\nend\n";
    try {
        streaming::ReadComponent(form.get(), text);
        // FAIL returns from the test at once, so a list that is wrongly accepted is reported here
        // and the check after the handler does not run.
        FAIL() << "read " << GetParam().items;
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Line(), GetParam().line);
        EXPECT_NE(e.Message().find(GetParam().message), std::string::npos) << e.Message();
    }
    // The error comes after the list box was begun, so its field must be null again and not point
    // to a control that is gone.
    EXPECT_EQ(form->ListBox1, nullptr) << "nothing half-read stays";
}

INSTANTIATE_TEST_SUITE_P(
    Lists, BadLists,
    ::testing::Values(BadCase{"NoParenthesis", "'a'", 3, "expected a list of strings in parentheses for Items.Strings"},
                      BadCase{"NumberInside", "(\n      'a'\n      3)", 5, "expected a string or ')'"},
                      BadCase{"Unclosed", "(\n      'a'", 5, "expected a string or ')'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace controls_test
