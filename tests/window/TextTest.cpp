// TextOut through the window system's text rendering, the screen size,
// and the panel's look.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

#include <climits>
#include <utility>

#include "tests/window/Support.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Windows.h"

namespace window_test {
namespace {

// Walks the whole surface and tests each pixel against `in`, so only the part of the rectangle
// that lies on the surface counts.
int Count(const raster::Surface& s, raster::Color c, const raster::Rect& in) {
    int n = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (in.contains(x, y) && s.pixel(x, y) == c) ++n;
    return n;
}

class Text : public ShownForm {
protected:
    // The base class must run first, since it makes and paints `control`. The white fill then
    // gives each test a known ground: a pixel of another colour afterwards comes from the test's
    // own drawing.
    void SetUp() override {
        ShownForm::SetUp();
        canvas.SetControl(control);
        canvas.Brush()->SetColor(vcl::clWhite);
        canvas.FillRect(control->ClientRect());
    }
    vcl::TControlCanvas canvas;
};

TEST_F(Text, TextOutDrawsTheFontColourInsideItsCellOnly) {
    canvas.Font()->SetColor(vcl::clRed);
    canvas.Brush()->SetStyle(vcl::bsClear);
    // Drawing straight to the canvas must not cause a paint message. The count is taken before the
    // text and compared after Settle has run the events that are due, when a late WM_PAINT would
    // have shown up.
    const int paints = control->paints;
    canvas.TextOut(20, 30, "Winkel");
    const int w = canvas.TextWidth("Winkel");
    const int h = canvas.TextHeight("Winkel");
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    const raster::Surface& s = *control->WindowSurface();
    const raster::Rect cell{20, 30, 20 + w, 30 + h};
    int red = 0, other = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            const raster::Color c = s.pixel(x, y);
            // Red outside the cell fails the first condition and lands in `other`, as does a
            // blended shade at a glyph's edge, so `other` stays 0 only for unsmoothed text that
            // keeps to its cell.
            if (c == vcl::clRed && cell.contains(x, y)) ++red;
            else if (c != vcl::clWhite) ++other;
        }
    EXPECT_GT(red, 20);
    EXPECT_EQ(other, 0) << "only the font colour, and only inside the cell";
    EXPECT_EQ(canvas.PenPos(), vcl::Point(20 + w, 30));
    Settle();
    EXPECT_EQ(control->paints, paints);
}

TEST_F(Text, TextFarOutsideTheSurfaceDrawsNothing) {
    canvas.Brush()->SetColor(vcl::clYellow);
    // The first four points have a coordinate near the limits of int, where adding a cell's width
    // or height can overflow. (300, 0) is the nearest miss, the first column right of the
    // 300-pixel control. The solid yellow brush makes even a cell without glyphs show.
    for (const vcl::TPoint p : {vcl::Point(INT_MAX - 1000, 0), vcl::Point(0, INT_MAX), vcl::Point(INT_MIN, 10),
                                vcl::Point(-100000, INT_MIN), vcl::Point(300, 0)}) {
        canvas.MoveTo(0, 0);
        canvas.TextOut(p.X, p.Y, "Turtle");
    }
    const raster::Surface& s = *control->WindowSurface();
    EXPECT_EQ(Count(s, vcl::clWhite, s.rect()), s.width() * s.height());
}

TEST_F(Text, ASolidBrushFillsTheCell) {
    canvas.Brush()->SetColor(vcl::clYellow);
    canvas.TextOut(10, 10, "Los");
    const raster::Rect cell{10, 10, 10 + canvas.TextWidth("Los"), 10 + canvas.TextHeight("Los")};
    const raster::Surface& s = *control->WindowSurface();
    EXPECT_EQ(Count(s, vcl::clWhite, cell), 0);
    EXPECT_GT(Count(s, vcl::clYellow, cell), 0);
    // Left and top belong to the cell, right does not: the pixel at `cell.right` is the first one
    // beyond the fill and keeps the white ground.
    EXPECT_EQ(s.pixel(cell.left, cell.top), vcl::clYellow);
    EXPECT_EQ(s.pixel(cell.right, cell.top), vcl::clWhite);
}

struct HeightCase {
    int height;
    int minCell, maxCell;
};

class FontHeights : public Text, public ::testing::WithParamInterface<HeightCase> {};

// A negative height sets the characters and the cell may add room to it, so -20 accepts 20 to 30.
// A positive height caps the whole cell, so 20 accepts 15 to 20. The ranges allow for faces with
// different metrics.
TEST_P(FontHeights, NegativeIsTheCharacterHeightPositiveTheCell) {
    const HeightCase c = GetParam();
    for (const char* family : {"MS Sans Serif", "sans-serif"}) {
        canvas.Font()->SetName(family);
        canvas.Font()->SetHeight(c.height);
        const int cell = canvas.TextHeight("Hg");
        EXPECT_GE(cell, c.minCell) << family << ' ' << c.height;
        EXPECT_LE(cell, c.maxCell) << family << ' ' << c.height;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FontHeights,
                         ::testing::Values(HeightCase{-11, 11, 17}, HeightCase{-20, 20, 30}, HeightCase{20, 15, 20},
                                           HeightCase{40, 32, 40}),
                         [](const auto& info) {
                             // A minus sign is not allowed in a test name, so -11 becomes Minus11
                             // and 40 becomes Plus40.
                             const int h = info.param.height;
                             return (h < 0 ? "Minus" : "Plus") + std::to_string(h < 0 ? -h : h);
                         });

TEST_F(Text, AMissingFamilyFallsBackToSansSerif) {
    canvas.Font()->SetName("No Such Face At All");
    canvas.Font()->SetHeight(-16);
    const int missing = canvas.TextWidth("Turtle graphics");
    canvas.Font()->SetName("MS Sans Serif");
    EXPECT_EQ(canvas.TextWidth("Turtle graphics"), missing);
    canvas.Font()->SetName("sans-serif");
    EXPECT_EQ(canvas.TextWidth("Turtle graphics"), missing);
    // A family the machine has is used as it is.
    QString fixed;
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isFixedPitch(family)) fixed = family;
    if (fixed.isEmpty()) GTEST_SKIP() << "the machine has no fixed-pitch face";
    canvas.Font()->SetName(fixed.toStdString());
    EXPECT_NE(canvas.TextWidth("Turtle graphics"), missing) << fixed.toStdString();
}

// The platform's fonts that the machine lacks come out as fontconfig's
// generic family of their kind: monospaced text still lines up.
TEST_F(Text, ThePlatformsFontsTakeTheGenericFamilyOfTheirKind) {
    canvas.Font()->SetHeight(-16);
    // Three narrow and three wide letters: equal widths mean a fixed pitch, a smaller first width
    // a proportional face.
    const auto widths = [&](const char* name) {
        canvas.Font()->SetName(name);
        return std::pair{canvas.TextWidth("iii"), canvas.TextWidth("WWW")};
    };
    const auto generic = [&](const char* name) {
        canvas.Font()->SetName(name);
        return canvas.TextWidth("Turtle graphics");
    };
    for (const char* fixed : {"Courier New", "courier new", "Courier", "Lucida Console"}) {
        const auto [narrow, wide] = widths(fixed);
        EXPECT_EQ(narrow, wide) << fixed;
        EXPECT_GT(narrow, 0) << fixed;
        // An installed font keeps its own metrics, so the comparison with the generic family holds
        // only where the machine lacks it.
        if (QFontDatabase::families().contains(QString::fromLatin1(fixed))) continue;
        EXPECT_EQ(generic(fixed), generic("monospace")) << fixed;
    }
    for (const char* proportional : {"Arial", "MS Sans Serif", "Times New Roman"}) {
        const auto [narrow, wide] = widths(proportional);
        EXPECT_LT(narrow, wide) << proportional;
    }
    if (!QFontDatabase::families().contains(QStringLiteral("Times New Roman"))) {
        EXPECT_EQ(generic("Times New Roman"), generic("serif"));
    }
    if (!QFontDatabase::families().contains(QStringLiteral("Arial"))) {
        EXPECT_EQ(generic("Arial"), generic("sans-serif"));
    }
}

TEST(Screen, SystemMetricsAreThePrimaryScreensSize) {
    const QSize size = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(vcl::GetSystemMetrics(vcl::SM_CXSCREEN), size.width());
    EXPECT_EQ(vcl::GetSystemMetrics(vcl::SM_CYSCREEN), size.height());
    EXPECT_GT(size.width(), 0);
}

TEST_F(ShownForm, APanelPaintsItsColourInsideARaisedBevel) {
    auto* panel = new vcl::TPanel(form);
    panel->SetParent(form);
    // 128 x 100 pixels put the last column at 127 and the last row at 99. The x of 400 keeps the
    // panel clear of the control, which ends at 310.
    panel->SetBounds(400, 0, 128, 100);
    panel->SetColor(vcl::clSilver);
    Settle();
    const raster::Surface& s = *panel->WindowSurface();
    const raster::Color light = vcl::ColorToRGB(vcl::clBtnHighlight);
    const raster::Color dark = vcl::ColorToRGB(vcl::clBtnShadow);
    EXPECT_EQ(s.pixel(0, 0), light);
    EXPECT_EQ(s.pixel(0, 98), light);
    EXPECT_EQ(s.pixel(126, 0), light);
    EXPECT_EQ(s.pixel(127, 0), dark);
    EXPECT_EQ(s.pixel(127, 99), dark);
    EXPECT_EQ(s.pixel(5, 99), dark);
    EXPECT_EQ(s.pixel(64, 50), vcl::clSilver);
    // Setting the bevel must itself lead to a repaint. `s` is read again after Settle, so the test
    // relies on the panel keeping the same surface object.
    panel->SetBevelOuter(vcl::bvLowered);
    Settle();
    EXPECT_EQ(s.pixel(0, 0), dark);
    EXPECT_EQ(s.pixel(127, 99), light);
}

}  // namespace
}  // namespace window_test
