// Under a dark style's palette the edits and the label keep the platform's
// colours, text and background as a pair, so they stay readable.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "Support.h"
#include "vcl/StdCtrls.h"
#include "vcl/Forms.h"

namespace window_test {
namespace {

double Luminance(QRgb c) {
    // Undoes the sRGB curve on one channel scaled to 0..1: a straight line near black, a power
    // above it. The three weights below add up to 1, so black comes out as 0 and white as 1.
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

// The contrast ratio of the web's accessibility rules: 1 to 21.
double Contrast(QRgb a, QRgb b) {
    // The lighter colour goes on top, so the order of the arguments doesn't matter. The 0.05 keeps
    // the division finite for black: white on black gives 1.05 / 0.05 = 21, a colour on itself 1.
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Resolves system colours such as clWindow first, then takes red from the low byte, where QRgb has
// blue. qRgb sets alpha to 0xFF, so the result compares directly with a pixel of an RGB32 image.
QRgb Rgb(vcl::TColor color) {
    const vcl::TColor c = vcl::ColorToRGB(color);
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The colour of the pixel that differs most from `background`: a stroke of the text.
QRgb Ink(const QImage& image, QRgb background) {
    // Starts from the background, whose contrast with itself is 1, so an image of one colour
    // returns the background and fails any contrast limit above 1.
    QRgb ink = background;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QRgb p = image.pixel(x, y); Contrast(p, background) > Contrast(ink, background)) ink = p;
    return ink;
}

// A dark style's palette: light text on dark grounds.
QPalette DarkColours() {
    // setColor without a group fills the Disabled group too, so this palette offers the same light
    // text for disabled controls as for enabled ones.
    QPalette dark;
    for (const auto role : {QPalette::Window, QPalette::Button, QPalette::AlternateBase})
        dark.setColor(role, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, QColor(0xEE, 0xEE, 0xEE));
    return dark;
}

// A shown form with one edit and one label, all made while the application palette is dark.
class DarkPalette : public ShownForm {
protected:
    void SetUp() override {
        saved_ = QApplication::palette();
        // Set before the base fixture makes its form, so the form and its controls start out under
        // the dark palette.
        QApplication::setPalette(DarkColours());
        ShownForm::SetUp();
        edit = new vcl::TEdit(form);
        edit->SetParent(form);
        edit->SetBounds(400, 40, 89, 21);
        edit->SetText("10");
        label = new vcl::TLabel(form);
        label->SetParent(form);
        label->SetBounds(400, 100, 33, 13);
        label->SetCaption("Winkel");
        Settle();
        native_edit = qobject_cast<QLineEdit*>(WidgetOf(edit));
        native_label = qobject_cast<QLabel*>(WidgetOf(label));
        // A widget of another class casts to null. A fatal failure here keeps the test body from
        // running, so the tests use both pointers unchecked.
        ASSERT_NE(native_edit, nullptr);
        ASSERT_NE(native_label, nullptr);
    }
    // Undoes SetUp in reverse, so the saved palette comes back only after the base fixture is
    // taken down.
    void TearDown() override {
        ShownForm::TearDown();
        QApplication::setPalette(saved_);
    }

    // Draws the one widget into an image. RGB32 makes each pixel opaque, as the values from Rgb
    // are.
    static QImage Drawn(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    vcl::TEdit* edit = nullptr;
    vcl::TLabel* label = nullptr;
    QLineEdit* native_edit = nullptr;
    QLabel* native_label = nullptr;

private:
    QPalette saved_;
};

TEST_F(DarkPalette, AnEditShowsItsTextOnTheWindowColour) {
    const QImage drawn = Drawn(native_edit);
    // Right of the text, inside the frame.
    const QRgb background = drawn.pixel(drawn.width() - 8, drawn.height() / 2);
    EXPECT_EQ(background, Rgb(vcl::clWindow));
    // 7 to 1 is the stricter of the web's two limits for normal text; DarkControls asks for the
    // lower one, 4.5.
    EXPECT_GE(Contrast(Ink(drawn, background), background), 7.0);
}

TEST_F(DarkPalette, ALabelShowsItsTextOnItsColour) {
    const QImage drawn = Drawn(native_label);
    const QRgb background = drawn.pixel(drawn.width() - 1, drawn.height() - 1);
    // The label was given no colour of its own, so it has to show the form's.
    EXPECT_EQ(background, Rgb(form->Color()));
    EXPECT_GE(Contrast(Ink(drawn, background), background), 7.0);
}

TEST_F(DarkPalette, ALabelFollowsChangesOfItsColourAndItsFontColour) {
    label->SetColor(vcl::clNavy);
    label->Font()->SetColor(vcl::clYellow);
    Settle();
    const QImage drawn = Drawn(native_label);
    const QRgb background = drawn.pixel(drawn.width() - 1, drawn.height() - 1);
    EXPECT_EQ(background, Rgb(vcl::clNavy));
    // Equality works although text may be smoothed: edge pixels are blends of yellow and navy with
    // less contrast, so Ink picks a pixel of the full font colour.
    EXPECT_EQ(Ink(drawn, background), Rgb(vcl::clYellow));
}

// Every control that shows text, in a dark palette and in a dark style of
// its own: its text readable on what lies under it (4.5 to 1 at least),
// and drawn greyed once it is disabled.
struct DarkLook {
    const char* name;
    const char* style;  // nullptr: the dark palette on the default style
};

// Makes its own form for each look. The form's caption is what Shown finds the native window by,
// so the two must agree.
class DarkControls : public ::testing::TestWithParam<DarkLook> {
protected:
    void SetUp() override {
        saved_palette_ = QApplication::palette();
        // Kept by name, not by pointer, as setStyle deletes the application's former style;
        // TearDown builds a new one from the name.
        saved_style_ = QApplication::style()->name();
        if (GetParam().style) {
            QStyle* style = QStyleFactory::create(QString::fromLatin1(GetParam().style));
            // The factory returns null for a style it doesn't know. TearDown still runs after the
            // skip: both saved values are set by then, and deleting the null form does nothing.
            if (!style) GTEST_SKIP() << GetParam().style << " is not installed (package adwaita-qt6)";
            // The application takes ownership of the style. Its palette is set after it, so
            // colours and drawing come from the same style.
            QApplication::setStyle(style);
            QApplication::setPalette(QApplication::style()->standardPalette());
        } else {
            QApplication::setPalette(DarkColours());
        }
        form = new vcl::TForm(vcl::Application);
        form->SetCaption("Dark controls");
        form->SetBounds(0, 0, 500, 400);
        form->Show();
        Settle();
    }
    void TearDown() override {
        delete form;
        // The palette follows the style here too, so that the saved palette is the one left
        // standing.
        QApplication::setStyle(QStyleFactory::create(saved_style_));
        QApplication::setPalette(saved_palette_);
    }

    // The control's pixels as the window shows them, its parent's under it.
    QImage Shown(vcl::TControl* c) {
        Settle();
        QWidget* window = TopLevelNamed("Dark controls");
        const QImage all = QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage().convertToFormat(
            QImage::Format_RGB32);
        // Left and Top serve as window coordinates only for direct children of the form, which all
        // the controls here are.
        return all.copy(c->Left(), c->Top(), c->Width(), c->Height());
    }

    vcl::TForm* form = nullptr;

private:
    QPalette saved_palette_;
    QString saved_style_;
};

// The colour most pixels of the image have: what the text lies on.
QRgb Commonest(const QImage& image) {
    // Counting spares the test a fixed background pixel, which frames, check marks and buttons
    // would put elsewhere in each control. The image needs at least one pixel, as the maximum of
    // an empty map can't be read.
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

TEST_P(DarkControls, TextIsReadableAndGreyedWhenDisabled) {
    const auto place = [&](vcl::TControl* c, int top, int height) {
        c->SetParent(form);
        c->SetBounds(10, top, 200, height);
        return c;
    };
    // The form owns the controls, so TearDown's delete takes them along. Their texts are set
    // before they have a parent and must still show afterwards.
    auto* memo = new vcl::TMemo(form);
    memo->Lines()->Add("Memo text WWW");
    auto* list = new vcl::TListBox(form);
    list->Items()->Add("List text WWW");
    auto* combo = new vcl::TComboBox(form);
    combo->SetText("Combo WWW");
    auto* check = new vcl::TCheckBox(form);
    check->SetCaption("Check WWW");
    auto* radio = new vcl::TRadioButton(form);
    radio->SetCaption("Radio WWW");
    auto* edit = new vcl::TEdit(form);
    edit->SetText("Edit WWW");
    auto* label = new vcl::TLabel(form);
    label->SetCaption("Label WWW");
    const struct {
        const char* name;
        vcl::TControl* control;
        int height;
    } cases[] = {{"memo", memo, 40}, {"list box", list, 40}, {"combo box", combo, 21}, {"check box", check, 17},
                 {"radio button", radio, 17}, {"edit", edit, 21}, {"label", label, 13}};
    // The tops come to 10, 56, 102, 129, 152, 175 and 202; the label ends at 215, inside the form.
    // The gap of 6 keeps neighbours out of each other's cut-outs.
    int top = 10;
    for (const auto& c : cases) {
        place(c.control, top, c.height);
        top += c.height + 6;
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage enabled = Shown(c.control);
        const QRgb background = Commonest(enabled);
        const QRgb ink = Ink(enabled, background);
        EXPECT_GE(Contrast(ink, background), 4.5)
            << std::hex << "ink " << ink << " on " << background;
        c.control->SetEnabled(false);
        const QImage disabled = Shown(c.control);
        // The ground is measured again, since a disabled control may lie on another colour than an
        // enabled one.
        const QRgb grey = Ink(disabled, Commonest(disabled));
        EXPECT_LT(Contrast(grey, Commonest(disabled)), Contrast(ink, background)) << "drawn as when enabled";
        // Lower contrast alone could come from a changed ground, so the ink itself must differ
        // too.
        EXPECT_NE(grey, ink);
    }
}

// The names become part of the test names, where a hyphen isn't allowed; hence AdwaitaDark beside
// the style's key Adwaita-Dark.
INSTANTIATE_TEST_SUITE_P(Looks, DarkControls,
                         ::testing::Values(DarkLook{"DarkPalette", nullptr}, DarkLook{"AdwaitaDark", "Adwaita-Dark"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
