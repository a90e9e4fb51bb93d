// Under a dark style's palette the edits and the label keep the platform's
// colours, text and background as a pair, so they stay readable.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include <algorithm>
#include <cmath>

#include "Support.h"
#include "vcl/StdCtrls.h"

namespace window_test {
namespace {

// Checks on rendered pixels that an edit and a label stay legible when the application palette is
// dark grey with light text. The fixture installs that palette before the form is built and grabs
// the native widgets as images; the tests compare a background pixel with the expected colour and
// measure the contrast of the strongest text pixel. Luminance feeds Contrast, Contrast drives Ink,
// and Rgb turns toolkit colours into the form the images use. The palette belongs to the whole
// application, so it is saved first and put back last.
double Luminance(QRgb c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

// The contrast ratio of the web's accessibility rules: 1 to 21.
double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    // The 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21, and
    // equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QRgb Rgb(vcl::TColor color) {
    const vcl::TColor c = vcl::ColorToRGB(color);
    // A TColor holds red in its low byte, so 0x0000FF is pure red. qRgb adds full alpha, which the
    // RGB32 images carry too, so the two can be compared with ==.
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The colour of the pixel that differs most from `background`: a stroke of the text.
QRgb Ink(const QImage& image, QRgb background) {
    // Starting from the background means a blank image returns the background itself, with
    // contrast 1, and fails the readability checks.
    QRgb ink = background;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QRgb p = image.pixel(x, y); Contrast(p, background) > Contrast(ink, background)) ink = p;
    return ink;
}

class DarkPalette : public ShownForm {
protected:
    void SetUp() override {
        saved_ = QApplication::palette();
        QPalette dark;
        for (const auto role : {QPalette::Window, QPalette::Button, QPalette::AlternateBase})
            dark.setColor(role, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            dark.setColor(role, QColor(0xEE, 0xEE, 0xEE));
        // Must precede ShownForm::SetUp, so that the form and its widgets are created under the
        // dark palette.
        QApplication::setPalette(dark);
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
        ASSERT_NE(native_edit, nullptr);
        ASSERT_NE(native_label, nullptr);
    }
    void TearDown() override {
        ShownForm::TearDown();
        QApplication::setPalette(saved_);
    }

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
    EXPECT_GE(Contrast(Ink(drawn, background), background), 7.0);
}

TEST_F(DarkPalette, ALabelShowsItsTextOnItsColour) {
    const QImage drawn = Drawn(native_label);
    const QRgb background = drawn.pixel(drawn.width() - 1, drawn.height() - 1);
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
    // Exact equality needs one pixel of unblended font colour; smoothed edge pixels lie closer to
    // navy and lose to it in Ink.
    EXPECT_EQ(Ink(drawn, background), Rgb(vcl::clYellow));
}

}  // namespace
}  // namespace window_test
