#pragma once
// A TTurtle on a shown form under the offscreen window system, with the
// module state reset as at program start, and ways to read its pixels.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "turtle/Turtle.h"
#include "turtle/TurtleModule.h"
#include "tests/support/Pump.h"
#include "vcl/Forms.h"
#include "vcl/raster/Surface.h"

namespace turtle_test {

inline constexpr raster::Color kWhite = 0xFFFFFF;
inline constexpr raster::Color kBlack = 0x000000;
inline constexpr raster::Color kRed = 0x0000FF;

// The caption of the test's form, by which the native window is found.
inline constexpr const char* kFormCaption = "Turtle test";

// Counts its paints, so a test can wait for one and tell when none ran.
class CountingTurtle : public TTurtle {
public:
    using TTurtle::TTurtle;
    int paints = 0;
    void WMPaint(vcl::TWMPaint& message) override {
        ++paints;
        TTurtle::WMPaint(message);
    }
};

// A number as part of a test's name: "m" for a minus sign, "p" for the point.
inline std::string NameOf(std::string number) {
    for (char& c : number) {
        if (c == '-') c = 'm';
        if (c == '.') c = 'p';
        if (c == '+') c = 'P';
    }
    return number;
}
inline std::string NameOf(double value) {
    std::ostringstream out;
    out << value;
    return NameOf(out.str());
}
inline std::string NameOf(int value) {
    return NameOf(std::to_string(value));
}

// The module state lives for the whole program; each test starts from the
// state the program starts with.
inline void ResetModuleState() {
    using namespace turtle_module;
    OriginX = OriginY = CurX = CurY = OffX = OffY = 0;
    CanvasRect = {};
    Active.fill(false);
    Prev.fill({});
    FirstPaint = true;
}

using test_support::PumpUntil;

// A dump of the platform's GDI: lines starting with '#' describe the
// commands that made it, then "dump W H" and H rows of W hex colours.
inline raster::Surface LoadDump(const std::string& name) {
    std::ifstream in(std::string(TEST_DATA_DIR) + "/" + name);
    EXPECT_TRUE(in) << name;
    std::string line;
    while (std::getline(in, line) && line.rfind("dump", 0) != 0) {
    }
    std::istringstream head(line);
    std::string word;
    int w = 0, h = 0;
    head >> word >> w >> h;
    raster::Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::string hex;
            in >> hex;
            s.set_pixel(x, y, static_cast<raster::Color>(std::stoul(hex, nullptr, 16)));
        }
    return s;
}

// Pixels of `actual` in the rectangle at (left, top) of the size of
// `expected` that differ from it.
inline int CountDifferences(const raster::Surface& actual, int left, int top, const raster::Surface& expected) {
    int n = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (actual.pixel(left + x, top + y) != expected.pixel(x, y)) ++n;
    return n;
}

inline int CountNot(const raster::Surface& s, raster::Color c) {
    int n = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) != c) ++n;
    return n;
}

inline int CountColor(const raster::Surface& s, raster::Color c) {
    return s.width() * s.height() - CountNot(s, c);
}

// Window pixels that differ from the bitmap seen at the view offset.
inline int WindowDiffersFromBitmap(TTurtle& t) {
    const raster::Surface& win = *t.WindowSurface();
    const raster::Surface& bmp = t.Bitmap()->Surface();
    int n = 0;
    for (int y = 0; y < win.height(); ++y)
        for (int x = 0; x < win.width(); ++x)
            if (win.pixel(x, y) != bmp.pixel(x + turtle_module::OffX, y + turtle_module::OffY)) ++n;
    return n;
}

class TurtleWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ResetModuleState();
        form = new vcl::TForm(vcl::Application);
        form->SetCaption(kFormCaption);
        form->SetBounds(0, 0, 600 + vcl::TForm::kFrameWidth, 480 + vcl::TForm::kFrameHeight);
        turtle = new CountingTurtle(form);
        turtle->SetParent(form);
        turtle->SetBounds(0, 0, 561, 457);
        form->Show();
        ASSERT_TRUE(PumpUntil([&] { return turtle->paints > 0; })) << "the window was never painted";
        // Whatever else showing the form queued runs now, not inside a test.
        for (int i = 0; i < 3; ++i) vcl::Application->ProcessMessages();
    }
    void TearDown() override { delete form; }

    // Runs the next paint to its end.
    void Repaint() {
        const int before = turtle->paints;
        turtle->Invalidate();
        ASSERT_TRUE(PumpUntil([&] { return turtle->paints > before; }));
    }

    const raster::Surface& Window() const { return *turtle->WindowSurface(); }
    const raster::Surface& Picture() const { return turtle->Bitmap()->Surface(); }

    // Where a world point shows in the window and lies in the bitmap.
    int WindowX(int worldX) const { return turtle_module::OriginX + worldX - turtle_module::OffX; }
    int WindowY(int worldY) const { return turtle_module::OriginY - worldY - turtle_module::OffY; }
    int BitmapX(int worldX) const { return turtle_module::OriginX + worldX; }
    int BitmapY(int worldY) const { return turtle_module::OriginY - worldY; }

    // The cursor dumps are 41 x 41 with the turtle at (20, 20).
    int CursorDifferences(int worldX, int worldY, const raster::Surface& golden) const {
        return CountDifferences(Window(), WindowX(worldX) - 20, WindowY(worldY) - 20, golden);
    }

    vcl::TForm* form = nullptr;
    CountingTurtle* turtle = nullptr;
    // Pixels of one cursor of height 12 on a plain background.
    const int cursor = CountNot(LoadDump("cursor_heading0.txt"), kWhite);
};

}  // namespace turtle_test
