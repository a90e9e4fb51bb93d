// The garden example: the turtles plant it when the window first shows,
// and a real click saves the picture beside the program as PNG, which
// holds what the window shows.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>

#include "examples/Garden.h"
#include "tests/support/Pump.h"
#include "turtle/TurtleModule.h"

namespace {

using test_support::PumpUntil;

QWidget* NativeWindow(const char* caption) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QLatin1String(caption)) return w;
    return nullptr;
}

int Count(const raster::Surface& s, raster::Color c) {
    int n = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) == c) ++n;
    return n;
}

TEST(Garden, PlantsAtStartAndAClickSavesWhatTheWindowShows) {
    auto* form = new TGarden(vcl::Application);
    const std::string saved = form->PictureFile;
    ASSERT_EQ(std::filesystem::path(saved).parent_path(), std::filesystem::path(vcl::Application->ExeName()).parent_path());
    std::filesystem::remove(saved);
    form->Show();
    TTurtle& t = *form->Turtle;
    const raster::Surface& picture = t.Bitmap()->Surface();
    ASSERT_TRUE(PumpUntil([&] { return Count(picture, 0x308030) > 0; })) << "nothing was planted";
    for (int i = 0; i < 5; ++i) vcl::Application->ProcessMessages();

    // Each flower's petals, outlined and filled, the stems, hearts, leaves,
    // the lawn, the sun and the title.
    for (raster::Color petals : {0x3030E0u, 0xC040C0u, 0x0090FFu, 0xE06040u, 0x9070FFu}) {
        EXPECT_GT(Count(picture, petals), 100) << std::hex << petals;
        EXPECT_GT(Count(picture, ((petals & 0xFEFEFE) >> 1) + 0x7F7F7F), 6 * 200) << std::hex << petals;
    }
    EXPECT_GT(Count(picture, 0x50B050), 5 * 200);
    EXPECT_GT(Count(picture, 0x70C070), 500 * 30);
    EXPECT_GT(Count(picture, 0x30C8FF), 2500);
    EXPECT_GT(Count(picture, 0x308030), 5 * 60);
    EXPECT_GT(Count(picture, 0x206020), 50);
    EXPECT_GT(Count(picture, 0x00D0FF), 5 * 100);
    EXPECT_FALSE(t.CursorVisible());

    QWidget* window = NativeWindow("Garden");
    ASSERT_NE(window, nullptr);
    QWidget* target = window->childAt(300, 150);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(window, QPoint(300, 150)));
    vcl::Application->ProcessMessages();

    ASSERT_TRUE(std::filesystem::exists(saved));
    vcl::TBitmap file;
    file.LoadFromFile(saved);
    ASSERT_EQ(file.Width(), picture.width());
    ASSERT_EQ(file.Height(), picture.height());
    // The window, read as a screenshot, against the saved file at the view offset.
    const raster::Surface& shown = *t.WindowSurface();
    int differ = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != file.Surface().pixel(x + turtle_module::OffX, y + turtle_module::OffY)) ++differ;
    EXPECT_EQ(differ, 0);
    int wrong = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != file.Surface().pixel(x, y)) ++wrong;
    EXPECT_EQ(wrong, 0);
    std::filesystem::remove(saved);
    delete form;
}

}  // namespace
