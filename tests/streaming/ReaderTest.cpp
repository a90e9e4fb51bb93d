// Reading definitions into the small test classes: the tree, the values of
// every property type, the loading state, and each kind of bad definition.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestClasses.h"
#include "tests/support/CaseName.h"
#include "vcl/streaming/Reader.h"
#include "vcl/streaming/Registry.h"

namespace streaming_test {
namespace {

using vcl::streaming::LoadComponent;

// The shape of the demonstration window's definition: a form, a component
// straight on it, and a container holding two more.
constexpr const char* kWindow = R"(object Form1: TTestForm
  Left = 304
  Caption = 'Form1'
  Color = clBtnFace
  Margins.Left = 272
  Margins.Top = 220
  object Box1: TBox
    Left = 0
    Color = clWhite
    Style = []
  end
  object Box2: TBox
    Left = 561
    Align = alRight
    object Leaf1: TLeaf
      Left = 56
      Caption = 'Winkel'
    end
    object Button1: TBox
      Left = 24
      Caption = 'Los'
      OnClick = Box1Click
    end
  end
end
)";

// Gives each test a fresh form with nothing read yet; the tests call LoadComponent themselves
// because many of them expect it to fail.
class Reading : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestClasses();
        // The journal outlives a single test, so entries left by an earlier one would otherwise
        // show up in the comparison of the recorded order.
        Journal().clear();
        form_ = std::make_unique<TTestForm>(nullptr);
    }

    std::unique_ptr<TTestForm> form_;
};

// Owner and container are separate links. The form owns the nested components as well, while
// Container is the object whose block encloses them: Leaf1 and Button1 lie in Box2 but belong to
// the form.
TEST_F(Reading, BuildsTheTreeWithTheFormAsOwner) {
    LoadComponent(form_.get(), kWindow);
    TTestForm& f = *form_;
    EXPECT_EQ(f.Name(), "Form1");
    // Box1, Box2, Leaf1 and Button1, in the order their blocks open. A nested component thus
    // follows its container in the form's list.
    ASSERT_EQ(f.ComponentCount(), 4);
    ASSERT_NE(f.Box1, nullptr);
    ASSERT_NE(f.Box2, nullptr);
    ASSERT_NE(f.Leaf1, nullptr);
    EXPECT_EQ(f.Components(0), f.Box1);
    EXPECT_EQ(f.Components(1), f.Box2);
    EXPECT_EQ(f.Components(2), f.Leaf1);
    // TTestForm has no field for Button1, so it is found by name among the form's components.
    auto* button = dynamic_cast<TBox*>(f.FindComponent("Button1"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(f.Box1->Container(), &f);
    EXPECT_EQ(f.Box2->Container(), &f);
    EXPECT_EQ(f.Leaf1->Container(), f.Box2);
    EXPECT_EQ(button->Container(), f.Box2);
    for (int i = 0; i < f.ComponentCount(); ++i) EXPECT_EQ(f.Components(i)->Owner(), &f);
}

TEST_F(Reading, SetsTheStoredValues) {
    LoadComponent(form_.get(), kWindow);
    TTestForm& f = *form_;
    EXPECT_EQ(f.Left(), 304);
    EXPECT_EQ(f.Caption(), "Form1");
    EXPECT_EQ(f.Color(), vcl::clBtnFace);
    // Margins is an object with properties of its own, reached in the definition by a dotted name.
    // Both values land in the form's one Margins object.
    EXPECT_EQ(f.Margins()->Left, 272);
    EXPECT_EQ(f.Margins()->Top, 220);
    EXPECT_EQ(f.Box1->Color(), vcl::clWhite);
    EXPECT_EQ(f.Box2->Left(), 561);
    EXPECT_EQ(f.Box2->Align(), vcl::alRight);
    EXPECT_EQ(f.Leaf1->Caption(), "Winkel");
    EXPECT_EQ(f.Leaf1->Left(), 56);
}

TEST_F(Reading, BindsEventsToTheFormsMethods) {
    LoadComponent(form_.get(), kWindow);
    auto* button = dynamic_cast<TBox*>(form_->FindComponent("Button1"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->OnClick);
    // Button1 names Box1Click, so a handler is bound by the method name stored, not by the name of
    // the component that holds the event.
    EXPECT_EQ(button->OnClick, vcl::TNotifyEvent(form_.get(), &TTestForm::Box1Click));
    button->OnClick(button);
    ASSERT_EQ(form_->Clicked.size(), 1u);
    EXPECT_EQ(form_->Clicked[0], button);
    // Box1 stores no OnClick and must stay unbound, even though the form has a method called
    // Box1Click.
    EXPECT_FALSE(form_->Box1->OnClick);
}

TEST_F(Reading, SetsPropertiesInStoredOrderWhileLoadingThenRunsLoadedOnEach) {
    LoadComponent(form_.get(), kWindow);
    // Only Left, Caption and Loaded leave entries here; Color, Align, Style, Margins and the event
    // are set without one. The setters run in the order of the text, and Loaded follows when the
    // whole tree has its values: first on the form, then on the components in the form's order. A
    // Loaded that relies on another component's stored values needs this order.
    const std::vector<std::string> expected = {
        "Form1.Left",    "Form1.Caption", "Box1.Left",    "Box2.Left",   "Leaf1.Left",
        "Leaf1.Caption", "Button1.Left",  "Button1.Caption",
        "Form1.Loaded",  "Box1.Loaded",   "Box2.Loaded",  "Leaf1.Loaded", "Button1.Loaded",
    };
    EXPECT_EQ(Journal(), expected);
    // Setters must see the loading state while the definition is read, and the checks below show
    // that it is gone from the form and its components once LoadComponent returns.
    EXPECT_TRUE(form_->LoadingWhenSet);
    EXPECT_TRUE(form_->Leaf1->LoadingWhenSet);
    EXPECT_FALSE(form_->ComponentState().Contains(vcl::csLoading));
    EXPECT_FALSE(form_->ComponentState().Contains(vcl::csReading));
    for (int i = 0; i < form_->ComponentCount(); ++i) {
        EXPECT_FALSE(form_->Components(i)->ComponentState().Contains(vcl::csLoading));
        EXPECT_FALSE(form_->Components(i)->ComponentState().Contains(vcl::csReading));
    }
}

// Keywords, class names, dotted properties, enumeration and set values, colours and method names
// are all written in another case than registered. The text also ends right after the last end,
// without a newline.
TEST_F(Reading, MatchesNamesWithoutRegardToCase) {
    LoadComponent(form_.get(), R"(OBJECT Form1: ttestform
  LEFT = 1
  margins.TOP = 2
  visible = false
  align = ALCLIENT
  color = CLWHITE
  style = [FSBOLD]
  object Box1: tbox
    onclick = box2click
  END
End)");
    EXPECT_EQ(form_->Left(), 1);
    EXPECT_EQ(form_->Margins()->Top, 2);
    EXPECT_FALSE(form_->Visible());
    EXPECT_EQ(form_->Align(), vcl::alClient);
    EXPECT_EQ(form_->Color(), vcl::clWhite);
    EXPECT_EQ(form_->Style(), vcl::TFontStyles{vcl::fsBold});
    ASSERT_NE(form_->Box1, nullptr);
    EXPECT_EQ(form_->Box1->OnClick, vcl::TNotifyEvent(form_.get(), &TTestForm::Box2Click));
}

TEST_F(Reading, TakesWindowsLineEndsAndTabs) {
    LoadComponent(form_.get(), "object Form1: TTestForm\r\n\tLeft = 5\r\n\tCaption = 'a' +\r\n\t\t'b'\r\nend\r\n");
    EXPECT_EQ(form_->Left(), 5);
    // The plus sign joins string pieces across a line end, so 'a' and 'b' become one caption.
    EXPECT_EQ(form_->Caption(), "ab");
    try {
        // Wdith stands on the third line. A reader that counted the carriage return and the line
        // feed as two line ends would report a higher number.
        LoadComponent(form_.get(), "object Form1: TTestForm\r\n\tLeft = 5\r\n\tWdith = 1\r\nend\r\n");
        FAIL() << "read without error";
    } catch (const vcl::EReadError& e) {
        EXPECT_EQ(e.Line(), 3);
    }
}

// An object without a name gets an empty one, and a name without a matching field still makes a
// component. Neither is an error; the form owns both, and they are reached by index or by
// FindComponent.
TEST_F(Reading, TakesAComponentWithoutNameAndOneWithoutField) {
    LoadComponent(form_.get(), "object Form1: TTestForm\n object TBox\n Left = 3\n end\n object Other: TBox\n end\nend");
    ASSERT_EQ(form_->ComponentCount(), 2);
    EXPECT_EQ(form_->Components(0)->Name(), "");
    // The static_cast rests on the definition above, whose first object is a TBox.
    EXPECT_EQ(static_cast<TBox*>(form_->Components(0))->Left(), 3);
    EXPECT_EQ(form_->Components(1)->Name(), "Other");
}

// One property as written in a definition, and the check that the form then holds its value. The
// line may run over several text lines or hold two properties.
struct ValueCase {
    const char* line;
    std::function<bool(const TTestForm&)> holds;
};

// Reading already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class Values : public Reading, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(Values, ReadsEachNotation) {
    const std::string text = std::string("object Form1: TTestForm\n  ") + GetParam().line + "\nend\n";
    LoadComponent(form_.get(), text);
    EXPECT_TRUE(GetParam().holds(*form_)) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(Notations, Values, ::testing::Values(
    ValueCase{"Left = 42", [](const TTestForm& f) { return f.Left() == 42; }},
    ValueCase{"Left = -11", [](const TTestForm& f) { return f.Left() == -11; }},
    ValueCase{"Left = +11", [](const TTestForm& f) { return f.Left() == 11; }},
    ValueCase{"Left = $1F", [](const TTestForm& f) { return f.Left() == 31; }},
    ValueCase{"Left = -$10", [](const TTestForm& f) { return f.Left() == -16; }},
    ValueCase{"Left = 2147483647", [](const TTestForm& f) { return f.Left() == 2147483647; }},
    ValueCase{"Left = -2147483648", [](const TTestForm& f) { return f.Left() == -2147483647 - 1; }},
    ValueCase{"Small = -32768", [](const TTestForm& f) { return f.Small() == -32768; }},
    ValueCase{"Visible = False", [](const TTestForm& f) { return !f.Visible(); }},
    ValueCase{"Align = alRight", [](const TTestForm& f) { return f.Align() == vcl::alRight; }},
    ValueCase{"Color = clWhite", [](const TTestForm& f) { return f.Color() == vcl::clWhite; }},
    ValueCase{"Color = clBtnFace", [](const TTestForm& f) { return f.Color() == vcl::clBtnFace; }},
    ValueCase{"Color = $00FF0000", [](const TTestForm& f) { return f.Color() == vcl::clBlue; }},
    ValueCase{"Color = $8000000F", [](const TTestForm& f) { return f.Color() == vcl::clBtnFace; }},
    ValueCase{"Color = 255", [](const TTestForm& f) { return f.Color() == vcl::clRed; }},
    ValueCase{"Style = []", [](const TTestForm& f) { return f.Style().Empty(); }},
    ValueCase{"Style = [fsBold, fsUnderline]",
              [](const TTestForm& f) { return f.Style() == vcl::TFontStyles{vcl::fsBold, vcl::fsUnderline}; }},
    ValueCase{"Style = [ fsItalic , fsItalic ]",
              [](const TTestForm& f) { return f.Style() == vcl::TFontStyles{vcl::fsItalic}; }},
    ValueCase{"Caption = ''", [](const TTestForm& f) { return f.Caption().empty(); }},
    ValueCase{"Caption = 'it''s'", [](const TTestForm& f) { return f.Caption() == "it's"; }},
    ValueCase{"Caption = ''''", [](const TTestForm& f) { return f.Caption() == "'"; }},
    ValueCase{"Caption = 'a'#13#10'b'", [](const TTestForm& f) { return f.Caption() == "a\r\nb"; }},
    ValueCase{"Caption = #$41#66", [](const TTestForm& f) { return f.Caption() == "AB"; }},
    ValueCase{"Caption = #252", [](const TTestForm& f) { return f.Caption() == "\u00fc"; }},
    ValueCase{"Caption = #8364#128512", [](const TTestForm& f) { return f.Caption() == "\u20ac\U0001F600"; }},
    ValueCase{"Caption = 'Gr\u00fc\u00dfe'", [](const TTestForm& f) { return f.Caption() == "Gr\u00fc\u00dfe"; }},
    ValueCase{"Caption = 'ab' +\n    'cd' + #33", [](const TTestForm& f) { return f.Caption() == "abcd!"; }},
    ValueCase{"Caption = '%s%n<b>'", [](const TTestForm& f) { return f.Caption() == "%s%n<b>"; }},
    ValueCase{"Margins.Left = 5 Margins.Top = 6",
              [](const TTestForm& f) { return f.Margins()->Left == 5 && f.Margins()->Top == 6; }},
    ValueCase{"OnMouseDown = Box1MouseDown", [](const TTestForm& f) { return static_cast<bool>(f.OnMouseDown); }}), [](const auto& info) { return test_support::CaseName(info.param.line); });

// A bad definition, the line its error must name, counted from 1, and a part of the message it
// must hold.
struct ErrorCase {
    const char* text;
    int line;
    const char* says;
};

// Lets GoogleTest print a failing case as its definition instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const ErrorCase& c) { return os << c.text; }

class BadDefinitions : public Reading, public ::testing::WithParamInterface<ErrorCase> {};

// A failed read must undo what it had done by then: boxes created, fields filled, the form's name
// and its loading state. The definitions fail at many different points, some before the first
// component exists and some deep inside nested ones, and the same checks hold for all of them.
TEST_P(BadDefinitions, FailWithTheLineAndLeaveNothingBehind) {
    const ErrorCase& c = GetParam();
    // The definitions call the form Form1, so another name set beforehand shows whether a failed
    // read left the stored one in place.
    form_->SetName("Before");
    // Live counts the boxes in existence. Comparing it before and after the read finds a box that
    // was released from the form's list but not destroyed, which ComponentCount can't show.
    const int live_before = TBox::Live();
    try {
        LoadComponent(form_.get(), c.text);
        // FAIL returns from the test without throwing, so the handler below sees errors of the
        // reader only. An exception of another type would pass it by and fail the test.
        FAIL() << "read without error";
    } catch (const vcl::EReadError& e) {
        EXPECT_EQ(e.Line(), c.line) << e.Message();
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with its line number.
        EXPECT_EQ(e.Message().rfind("Line " + std::to_string(c.line) + ": ", 0), 0u) << e.Message();
        EXPECT_NE(e.Message().find(c.says), std::string::npos) << e.Message();
    }
    EXPECT_EQ(TBox::Live(), live_before);
    EXPECT_EQ(form_->ComponentCount(), 0);
    EXPECT_EQ(form_->Box1, nullptr);
    EXPECT_EQ(form_->Box2, nullptr);
    EXPECT_EQ(form_->Leaf1, nullptr);
    EXPECT_EQ(form_->Name(), "Before");
    EXPECT_FALSE(form_->ComponentState().Contains(vcl::csLoading));
}

// A case is named by what its definition holds after the usual first line.
std::string DefinitionName(const ::testing::TestParamInfo<ErrorCase>& info) {
    std::string text = info.param.text;
    const std::string usual = "object Form1: TTestForm\n";
    // The usual first line would begin nearly every name alike. Texts with another first line,
    // such as those with a wrong class for the form, keep it, since that is where they differ.
    if (text.rfind(usual, 0) == 0) text.erase(0, usual.size());
    std::string words;
    for (const char c : text) {
        // A run of blanks becomes one space, and blanks at the start are dropped because words is
        // still empty then. "  Left = $\nend" becomes "Left = $ end".
        const bool blank = c == ' ' || c == '\n';
        if (!blank) words += c;
        else if (!words.empty() && words.back() != ' ') words += ' ';
    }
    return test_support::CaseName(words);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BadDefinitions, ::testing::Values(
    ErrorCase{"", 1, "expected 'object', found end of text"},
    ErrorCase{"objekt Form1: TTestForm\nend", 1, "expected 'object'"},
    ErrorCase{"object Form1: TNoSuch\nend", 1, "unknown class 'TNoSuch'"},
    ErrorCase{"object Form1: TLeaf\nend", 1, "expected class TTestForm"},
    ErrorCase{"object Form1: TTestForm\n  object Box1: TBox\n  end\n  object Box2: TNoSuch\n  end\nend", 4,
              "unknown class 'TNoSuch'"},
    ErrorCase{"object Form1: TTestForm\n  object Box1: TSealedBox\n  end\nend", 2, "cannot be created"},
    ErrorCase{"object Form1: TTestForm\n  Wdith = 3\nend", 2, "unknown property 'Wdith' of class TTestForm"},
    ErrorCase{"object Form1: TTestForm\n  Margins.Right = 3\nend", 2, "unknown property 'Right' of class TMargins"},
    ErrorCase{"object Form1: TTestForm\n  Left.Top = 3\nend", 2, "holds no properties"},
    ErrorCase{"object Form1: TTestForm\n  Margins = 3\nend", 2, "expected a property of Margins"},
    ErrorCase{"object Form1: TTestForm\n  Count = 3\nend", 2, "cannot be set"},
    ErrorCase{"object Form1: TTestForm\n  Align = alSideways\nend", 2, "expected one of alNone, alTop"},
    ErrorCase{"object Form1: TTestForm\n  Color = clSideways\nend", 2, "a number or a named value for Color"},
    ErrorCase{"object Form1: TTestForm\n  Style = [fsBold, fsSideways]\nend", 2, "found 'fsSideways'"},
    ErrorCase{"object Form1: TTestForm\n  Style = [fsBold fsItalic]\nend", 2, "expected ',' or ']'"},
    ErrorCase{"object Form1: TTestForm\n  Style = fsBold\nend", 2, "a set in brackets"},
    ErrorCase{"object Form1: TTestForm\n  object Box1: TBox\n    OnClick = NoSuchClick\n  end\nend", 3,
              "a published method of TTestForm"},
    ErrorCase{"object Form1: TTestForm\n  OnClick = Box1MouseDown\nend", 2, "a method that fits OnClick"},
    ErrorCase{"object Form1: TTestForm\n  OnClick = 'Box1Click'\nend", 2, "a method name"},
    ErrorCase{"object Form1: TTestForm\n  Left = 'ten'\nend", 2, "an integer for Left"},
    ErrorCase{"object Form1: TTestForm\n  Left = alNone\nend", 2, "an integer for Left"},
    ErrorCase{"object Form1: TTestForm\n  Left = 2147483648\nend", 2, "from -2147483648 to 2147483647"},
    ErrorCase{"object Form1: TTestForm\n  Small = 32768\nend", 2, "from -32768 to 32767"},
    ErrorCase{"object Form1: TTestForm\n  Color = $100000000\nend", 2, "to 4294967295"},
    ErrorCase{"object Form1: TTestForm\n  Left = 12abc\nend", 2, "expected a number"},
    ErrorCase{"object Form1: TTestForm\n  Left = $\nend", 2, "digits after '$'"},
    ErrorCase{"object Form1: TTestForm\n  Visible = 1\nend", 2, "True or False"},
    ErrorCase{"object Form1: TTestForm\n  Caption = 5\nend", 2, "a string in quotes"},
    ErrorCase{"object Form1: TTestForm\n  Caption = 'refused'\nend", 2, "caption refused"},
    ErrorCase{"object Form1: TTestForm\n  Left = 1\n  Caption = 'out of memory'\nend", 3, "bad_alloc"},
    ErrorCase{"object Form1: TTestForm\n  Caption = 'Los\nend", 2, "unterminated string"},
    ErrorCase{"object Form1: TTestForm\n  Caption = 'Los", 2, "unterminated string"},
    ErrorCase{"object Form1: TTestForm\n  Caption = 'a' +\n  5\nend", 3, "a string after '+'"},
    ErrorCase{"object Form1: TTestForm\n  Caption = #\nend", 2, "a character code after '#'"},
    ErrorCase{"object Form1: TTestForm\n  Caption = #1114112\nend", 2, "up to 1114111"},
    ErrorCase{"object Form1: TTestForm\n  Caption = #55296\nend", 2, "surrogate"},
    ErrorCase{"object Form1: TTestForm\n  Left 5\nend", 2, "expected '='"},
    ErrorCase{"object Form1: TTestForm\n  = 5\nend", 2, "a property, 'object' or 'end'"},
    ErrorCase{"object Form1: TTestForm\n  \xC3\xBC = 5\nend", 2, "found the byte $C3"},
    ErrorCase{"object Form1: TTestForm\n  Left = \x01\nend", 2, "found the byte $01"},
    ErrorCase{"object Form1: TTestForm\n  object Box1: TBox\n    Left = 1\n", 4,
              "expected 'end' of the object opened on line 2"},
    ErrorCase{"object Form1: TTestForm\n  object Box1: TBox\n  end", 3, "opened on line 1"},
    ErrorCase{"object Form1: TTestForm\nend\nend", 3, "end of text after the last 'end'"},
    ErrorCase{"object Form1: TTestForm\nend\n\n  x", 4, "end of text after the last 'end'"},
    ErrorCase{"object Form1: TTestForm\n  object Box1: TBox\n  end\n  object Box1: TBox\n  end\nend", 4,
              "Box1 already exists"},
    ErrorCase{"object Form1: TTestForm\n  object Leaf1: TBox\n  end\nend", 2, "fits the field Leaf1"},
    ErrorCase{"object Form1: TTestForm\n  object Leaf1: TLeaf\n    object Box1: TBox\n    end\n  end\nend", 3,
              "can hold a TBox, found TLeaf"},
    ErrorCase{"object Form1: TTestForm\n  object Box1: TBox\n    object Box2: TBox\n      Left = x\n    end\n"
              "  end\nend",
              4, "an integer for Left"}), DefinitionName);

TEST_F(Reading, RefusesNestingBeyondTheLimit) {
    std::string text = "object Form1: TTestForm\n";
    // Box n stands on line n + 1 and, with the form as the first level, at depth n + 1. The box on
    // line kMaxNesting + 1 is therefore the first one too deep. One more box follows it and no end
    // at all, so the limit has to stop the read before the missing ends are noticed.
    for (int i = 0; i < vcl::streaming::kMaxNesting + 1; ++i) text += "object TBox\n";
    const int live_before = TBox::Live();
    try {
        LoadComponent(form_.get(), text);
        FAIL() << "read without error";
    } catch (const vcl::EReadError& e) {
        EXPECT_EQ(e.Line(), vcl::streaming::kMaxNesting + 1);
        EXPECT_NE(e.Message().find("nested deeper"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(TBox::Live(), live_before);
}

TEST_F(Reading, TakesNestingUpToTheLimit) {
    std::string text = "object Form1: TTestForm\n";
    // The loop starts at 1 because the form takes one level: kMaxNesting - 1 boxes and the form
    // make kMaxNesting levels, which is also the number of ends needed. The form is not among its
    // own components, hence the count below.
    for (int i = 1; i < vcl::streaming::kMaxNesting; ++i) text += "object TBox\n";
    for (int i = 0; i < vcl::streaming::kMaxNesting; ++i) text += "end\n";
    LoadComponent(form_.get(), text);
    EXPECT_EQ(form_->ComponentCount(), vcl::streaming::kMaxNesting - 1);
}

TEST_F(Reading, TakesComponentsUpToTheLimitAndNoMore) {
    std::string text = "object Form1: TTestForm\n";
    // The form doesn't count towards this limit, so exactly kMaxComponents boxes fit. They get
    // different names because a name used twice is an error of its own.
    for (int i = 0; i < vcl::streaming::kMaxComponents; ++i) text += "object B" + std::to_string(i) + ": TBox end\n";
    LoadComponent(form_.get(), text + "end\n");
    EXPECT_EQ(form_->ComponentCount(), vcl::streaming::kMaxComponents);

    // The second read needs an empty form, since form_ already holds boxes with these names. The
    // live count is taken after the first read and so includes form_'s boxes, which must remain.
    TTestForm other(nullptr);
    const int live_before = TBox::Live();
    try {
        LoadComponent(&other, text + "object TBox end\nend\n");
        FAIL() << "read without error";
    } catch (const vcl::EReadError& e) {
        EXPECT_EQ(e.Line(), vcl::streaming::kMaxComponents + 2);
        EXPECT_NE(e.Message().find("more than"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(TBox::Live(), live_before);
}

TEST_F(Reading, RefusesAStringBeyondTheLimit) {
    const std::string piece = "'" + std::string(1000, 'a') + "' +\n";
    std::string text = "object Form1: TTestForm\n  Caption = ";
    // The loop includes its upper bound, so the pieces together always exceed the limit. With a
    // limit of 2500, for example, 2500 / 1000 is 2, and three pieces make 3000 characters. No
    // single piece needs to be too long: the limit applies to the joined string.
    for (std::size_t i = 0; i <= vcl::streaming::kMaxStringLength / 1000; ++i) text += piece;
    // The last piece ends in a plus sign, which needs a string after it. The empty one completes
    // the value, so that its length is the only thing wrong with it.
    text += "''\nend\n";
    EXPECT_THROW(LoadComponent(form_.get(), text), vcl::EReadError);
    // The string is refused before it reaches the setter, so not even a shortened caption is
    // stored.
    EXPECT_EQ(form_->Caption(), "");
}

TEST_F(Reading, AFailedDefinitionEmptiesTheFieldsItFilled) {
    form_->Box2 = nullptr;
    // Box1 is complete and its field filled when the form's own Left fails. The field must be null
    // again, or it would point to a component that the failed read has destroyed.
    EXPECT_THROW(LoadComponent(form_.get(), "object Form1: TTestForm\n object Box1: TBox\n end\n Left = x\nend"),
                 vcl::EReadError);
    EXPECT_EQ(form_->Box1, nullptr);
    EXPECT_EQ(form_->ComponentCount(), 0);
}

// Loaded runs only after the whole text has been read, so this fails when all fields are set and,
// by the order of the calls, the form and Box1 have already run theirs. The cleanup must be as
// full as for an error in the text, with the loading state ended too. The exception is expected as
// the EConvertError that was thrown, without a line number.
TEST_F(Reading, AFailingLoadedReleasesWhatWasRead) {
    const int live_before = TBox::Live();
    EXPECT_THROW(LoadComponent(form_.get(), "object Form1: TTestForm\n object Box1: TBox\n end\n object Box2: TBox\n"
                                            "  Caption = 'fails when loaded'\n end\nend"),
                 vcl::EConvertError);
    EXPECT_EQ(TBox::Live(), live_before);
    EXPECT_EQ(form_->Box1, nullptr);
    EXPECT_EQ(form_->Box2, nullptr);
    EXPECT_FALSE(form_->ComponentState().Contains(vcl::csLoading));
}

TEST_F(Reading, RefusesAFormOfAnUnregisteredClass) {
    // A class local to the test, which no registration can have named. It is a proper component,
    // and the text gives its real name, so the refusal comes from the missing registration alone.
    class TUnregistered : public TComponent {
    public:
        using TComponent::TComponent;
    };
    TUnregistered root(nullptr);
    EXPECT_THROW(LoadComponent(&root, "object X: TUnregistered\nend"), vcl::EReadError);
}

}  // namespace
}  // namespace streaming_test
