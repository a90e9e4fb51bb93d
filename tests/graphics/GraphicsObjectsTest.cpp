// Colours, and the change notifications of pens, brushes and fonts.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "vcl/Graphics.h"

namespace {

using namespace vcl;

// Checks colour resolution and naming against fixed tables, then drives pens, brushes and fonts
// through their setters and Assign while counting OnChange calls. Watch connects a drawing object
// to a counter. RunSteps feeds one object a list of steps and compares the growth of the count
// with what each step predicts, so the order of the steps matters: a step counts as a change or a
// repeat according to the state left by those before it. The Assign tests share one counter across
// three kinds of object, which makes their expected counts running totals.
class ChangeCounter : public TObject {
public:
    void Changed(TObject* sender) {
        ++count;
        last_sender = sender;
    }
    int count = 0;
    TObject* last_sender = nullptr;
};

template <class T>
void Watch(T& object, ChangeCounter& counter) {
    // The event holds the address of the counter, so the counter has to be alive whenever the
    // object changes.
    object.OnChange = TNotifyEvent(&counter, &ChangeCounter::Changed);
}

struct ColorCase {
    // The input may be a plain colour or a symbolic one such as clBtnFace. The expected result
    // keeps red in the low byte and blue in the third, so 0x0000FF is red and 0x800000 is a dark
    // blue.
    TColor color;
    TColor rgb;
};

class ColorToRGBTest : public testing::TestWithParam<ColorCase> {};

TEST_P(ColorToRGBTest, ResolvesToPlainRGB) {
    EXPECT_EQ(ColorToRGB(GetParam().color), GetParam().rgb);
}

// A colour the notation names goes by that name, any other by its value.
std::string ColorName(const testing::TestParamInfo<ColorCase>& info) {
    // The result becomes part of a test name, which must be unique and free of punctuation.
    // 0x123456 has no identifier and becomes "x00123456": one letter, eight digits and the closing
    // zero, 10 of the 16 bytes.
    std::string ident;
    if (ColorToIdent(info.param.color, ident)) return ident;
    char hex[16];
    std::snprintf(hex, sizeof hex, "x%08X", static_cast<unsigned>(info.param.color));
    return hex;
}

// The symbolic rows pin the built-in colour scheme, so changing a scheme colour means changing its
// row here. In the last row the high byte is dropped: 0x02ABCDEF gives 0xABCDEF. The index 0xFF
// has no scheme entry and gives black.
INSTANTIATE_TEST_SUITE_P(
    Colors, ColorToRGBTest,
    testing::Values(ColorCase{clRed, 0x0000FF}, ColorCase{clWhite, 0xFFFFFF}, ColorCase{0x123456, 0x123456},
                    ColorCase{clBtnFace, 0xC0C0C0}, ColorCase{clWindow, 0xFFFFFF}, ColorCase{clWindowText, 0x000000},
                    ColorCase{clHighlight, 0x800000}, ColorCase{clHighlightText, 0xFFFFFF},
                    ColorCase{clBtnShadow, 0x808080}, ColorCase{clInfoBk, 0xE1FFFF}, ColorCase{clBackground, 0x808000},
                    ColorCase{clNone, clBlack}, ColorCase{clDefault, 0xFFFFFF},
                    // A system colour index beyond the scheme, and stray high bytes.
                    ColorCase{0x800000FF, 0x000000}, ColorCase{0x02ABCDEF, 0xABCDEF}), ColorName);

TEST(ColorIdents, RoundTripAndIgnoreCase) {
    const std::vector<std::pair<TColor, std::string>> known{
        {clBlack, "clBlack"},     {clMaroon, "clMaroon"},   {clGreen, "clGreen"},         {clOlive, "clOlive"},
        {clNavy, "clNavy"},       {clPurple, "clPurple"},   {clTeal, "clTeal"},           {clGray, "clGray"},
        {clSilver, "clSilver"},   {clRed, "clRed"},         {clLime, "clLime"},           {clYellow, "clYellow"},
        {clBlue, "clBlue"},       {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"},           {clWhite, "clWhite"},
        {clNone, "clNone"},       {clDefault, "clDefault"}, {clBtnFace, "clBtnFace"},     {clWindow, "clWindow"},
        {clInfoBk, "clInfoBk"},   {clWindowText, "clWindowText"}};
    for (const auto& [color, name] : known) {
        std::string ident;
        ASSERT_TRUE(ColorToIdent(color, ident)) << name;
        EXPECT_EQ(ident, name);
        // A start value that is not in the table. Starting from 0 would hide a lookup that reports
        // success for clBlack without storing anything, because clBlack is itself 0.
        TColor back = 0x42;
        ASSERT_TRUE(IdentToColor(name, back)) << name;
        EXPECT_EQ(back, color) << name;
    }
    TColor c = 0;
    EXPECT_TRUE(IdentToColor("CLRED", c));
    EXPECT_EQ(c, clRed);
    // From here on the lookups fail, and both outputs carry marker values to show that a failed
    // lookup leaves its output alone.
    c = 0x42;
    std::string ident = "unchanged";
    // One letter too many and one too few: a match on a mere prefix, in either direction, would
    // accept one of these.
    EXPECT_FALSE(IdentToColor("clRedd", c));
    EXPECT_FALSE(IdentToColor("clRe", c));
    EXPECT_FALSE(IdentToColor("", c));
    EXPECT_EQ(c, 0x42u);
    EXPECT_FALSE(ColorToIdent(0x123456, ident));
    EXPECT_EQ(ident, "unchanged");
}

// One attribute change: `apply` sets it, `changes` tells whether that is a new value.
template <class T>
struct Step {
    const char* what;
    std::function<void(T&)> apply;
    // False covers two situations: the value equals the current one, or the setter refuses it, as
    // with a negative pen width.
    bool changes;
};

template <class T>
void RunSteps(const std::vector<Step<T>>& steps) {
    // One object lives through the whole list, so inserting or moving a step can turn a later
    // change into a repeat.
    T object;
    ChangeCounter counter;
    Watch(object, counter);
    for (const Step<T>& step : steps) {
        // The difference is compared, not the total, so a wrong step is reported by its own label
        // and does not upset those after it.
        const int before = counter.count;
        step.apply(object);
        EXPECT_EQ(counter.count - before, step.changes ? 1 : 0) << step.what;
        // After a step without a change the sender is still the one from an earlier step, or null,
        // and would prove nothing.
        if (step.changes) {
            EXPECT_EQ(counter.last_sender, &object) << step.what;
        }
    }
}

TEST(OnChange, PenRaisesOnlyForNewValues) {
    // The refused -2 leaves the width at 3, which is why the following 0 counts as a change. The
    // first step relies on a new pen being black, and the first width step on a new pen being 1
    // wide.
    RunSteps<TPen>({
        {"default colour again", [](TPen& p) { p.SetColor(clBlack); }, false},
        {"colour", [](TPen& p) { p.SetColor(clRed); }, true},
        {"same colour", [](TPen& p) { p.SetColor(clRed); }, false},
        {"default width again", [](TPen& p) { p.SetWidth(1); }, false},
        {"width", [](TPen& p) { p.SetWidth(3); }, true},
        {"negative width", [](TPen& p) { p.SetWidth(-2); }, false},
        {"width 0", [](TPen& p) { p.SetWidth(0); }, true},
        {"mode", [](TPen& p) { p.SetMode(pmXor); }, true},
        {"same mode", [](TPen& p) { p.SetMode(pmXor); }, false},
        {"style", [](TPen& p) { p.SetStyle(psClear); }, true},
        {"same style", [](TPen& p) { p.SetStyle(psClear); }, false},
    });
    // The steps above see notifications and not values. This shows that a refused width keeps the
    // old one: 4 stays 4 and is not reset to the default 1.
    TPen pen;
    pen.SetWidth(4);
    pen.SetWidth(-1);
    EXPECT_EQ(pen.Width(), 4);
}

TEST(OnChange, BrushRaisesOnlyForNewValues) {
    // A new brush is white and solid, so setting either of these first must stay silent.
    RunSteps<TBrush>({
        {"default colour again", [](TBrush& b) { b.SetColor(clWhite); }, false},
        {"colour", [](TBrush& b) { b.SetColor(clBtnFace); }, true},
        {"same colour", [](TBrush& b) { b.SetColor(clBtnFace); }, false},
        {"default style again", [](TBrush& b) { b.SetStyle(bsSolid); }, false},
        {"style", [](TBrush& b) { b.SetStyle(bsDiagCross); }, true},
        {"same style", [](TBrush& b) { b.SetStyle(bsDiagCross); }, false},
    });
}

TEST(OnChange, FontRaisesOnlyForNewValues) {
    // Height and size steps act on the same value: height -16 is size 12, so setting 12 is silent,
    // while 10 means height -13 and is a change. The style is a set, so listing the same two
    // members in another order is no change either.
    RunSteps<TFont>({
        {"name", [](TFont& f) { f.SetName("Arial"); }, true},
        {"same name", [](TFont& f) { f.SetName("Arial"); }, false},
        {"height", [](TFont& f) { f.SetHeight(-16); }, true},
        {"same size as that height", [](TFont& f) { f.SetSize(12); }, false},
        {"size", [](TFont& f) { f.SetSize(10); }, true},
        {"colour", [](TFont& f) { f.SetColor(clRed); }, true},
        {"same colour", [](TFont& f) { f.SetColor(clRed); }, false},
        {"style", [](TFont& f) { f.SetStyle({fsBold, fsItalic}); }, true},
        {"same style", [](TFont& f) { f.SetStyle({fsItalic, fsBold}); }, false},
        {"charset", [](TFont& f) { f.SetCharset(ANSI_CHARSET); }, true},
        {"same charset", [](TFont& f) { f.SetCharset(ANSI_CHARSET); }, false},
        {"pitch", [](TFont& f) { f.SetPitch(fpFixed); }, true},
        {"same pitch", [](TFont& f) { f.SetPitch(fpFixed); }, false},
    });
}

TEST(Font, SizeAndHeightAreOneAttribute) {
    TFont font;
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Size(), 8);
    // The pairs fit height = -(size * 96 / 72), rounded to nearest. Size 8 gives 10.67, hence -11,
    // and back 8.25, hence 8. Size 10 gives 13.33, hence -13, and back 9.75, hence 10. Cutting off
    // the fraction would break the first pair on the way out and the second on the way back.
    for (auto [size, height] : {std::pair{8, -11}, {10, -13}, {12, -16}, {9, -12}, {24, -32}, {1, -1}}) {
        font.SetSize(size);
        EXPECT_EQ(font.Height(), height) << size;
        EXPECT_EQ(font.Size(), size) << size;
    }
}

TEST(Assign, CopiesEveryAttributeAndRaisesOnceWhenSomethingDiffers) {
    TPen a, b;
    a.SetColor(clBlue);
    a.SetWidth(5);
    a.SetMode(pmXor);
    a.SetStyle(psDot);
    ChangeCounter counter;
    Watch(b, counter);
    b.Assign(&a);
    // Four attributes differ, yet one notification is expected. Assigning through the public
    // setters, each raising its own, would give four.
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(b.Color(), clBlue);
    EXPECT_EQ(b.Width(), 5);
    EXPECT_EQ(b.Mode(), pmXor);
    EXPECT_EQ(b.Style(), psDot);
    // Now b equals a, so a second assignment must be silent.
    b.Assign(&a);
    EXPECT_EQ(counter.count, 1);

    TBrush c, d;
    c.SetColor(clTeal);
    c.SetStyle(bsCross);
    // The counter already stands at 1 from the pen, so the brush brings it to 2 and the font to 3.
    Watch(d, counter);
    d.Assign(&c);
    EXPECT_EQ(counter.count, 2);
    EXPECT_EQ(d.Color(), clTeal);
    EXPECT_EQ(d.Style(), bsCross);
    // Assigning an object to itself is accepted and changes nothing.
    d.Assign(&d);
    EXPECT_EQ(counter.count, 2);

    TFont e, f;
    e.SetName("Courier New");
    e.SetSize(14);
    e.SetColor(clNavy);
    e.SetStyle({fsUnderline});
    e.SetCharset(SYMBOL_CHARSET);
    e.SetPitch(fpVariable);
    Watch(f, counter);
    f.Assign(&e);
    EXPECT_EQ(counter.count, 3);
    EXPECT_EQ(f.Name(), "Courier New");
    // Compared with the source, not a literal, since the height was derived from size 14.
    EXPECT_EQ(f.Height(), e.Height());
    EXPECT_EQ(f.Color(), clNavy);
    EXPECT_EQ(f.Style(), TFontStyles{fsUnderline});
    EXPECT_EQ(f.Charset(), SYMBOL_CHARSET);
    EXPECT_EQ(f.Pitch(), fpVariable);
    f.Assign(&e);
    EXPECT_EQ(counter.count, 3);
}

TEST(Assign, RefusesOtherClassesAndNil) {
    TPen pen;
    TBrush brush;
    TFont font;
    EXPECT_THROW(pen.Assign(&brush), EConvertError);
    EXPECT_THROW(brush.Assign(&font), EConvertError);
    EXPECT_THROW(font.Assign(&pen), EConvertError);
    EXPECT_THROW(pen.Assign(nullptr), EConvertError);
    // The refused assignments must leave their targets as they were: width 1 and white are the
    // values of a new pen and brush.
    EXPECT_EQ(pen.Width(), 1);
    EXPECT_EQ(brush.Color(), clWhite);
}

}  // namespace
