// The examples of the reference docs on turtle commands and pictures, as
// they stand there, each run on a shown window.
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "tests/turtle/Support.h"

namespace turtle_test {
namespace {

class DocExample : public TurtleWindow {
protected:
    // The docs' examples name the component Turtle, and files without a folder.
    void SetUp() override {
        TurtleWindow::SetUp();
        Turtle = turtle;
        std::string pattern = ::testing::TempDir() + "docs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        home = std::filesystem::current_path();
        std::filesystem::current_path(folder);
    }
    void TearDown() override {
        std::filesystem::current_path(home);
        std::filesystem::remove_all(folder);
        TurtleWindow::TearDown();
    }
    double WorldX() const { return turtle->Turtles(turtle->Num()).x - turtle_module::OriginX; }
    double WorldY() const { return turtle_module::OriginY - turtle->Turtles(turtle->Num()).y; }

    TTurtle* Turtle = nullptr;
    std::filesystem::path folder, home;
};

TEST_F(DocExample, Circle) {
    Turtle->Circle(50);       // a whole circle, its centre 50 pixels to the left
    Turtle->Circle(-30, 90);  // a quarter circle, bending to the right
    EXPECT_NEAR(WorldX(), 30, 1e-9);
    EXPECT_NEAR(WorldY(), 30, 1e-9);
    EXPECT_EQ(Picture().pixel(BitmapX(-100), BitmapY(0)), kBlack);
}

TEST_F(DocExample, Fill) {
    Turtle->Brush()->SetColor(vcl::clYellow);
    Turtle->BeginFill();
    Turtle->Circle(40);
    Turtle->EndFill();  // a yellow disc in a black ring
    EXPECT_EQ(Picture().pixel(BitmapX(-40), BitmapY(0)), vcl::clYellow);
    EXPECT_EQ(Picture().pixel(BitmapX(-80), BitmapY(0)), kBlack);
}

TEST_F(DocExample, Dot) {
    Turtle->Pen()->SetColor(vcl::clRed);
    Turtle->Dot(20);
    EXPECT_EQ(Picture().pixel(BitmapX(9), BitmapY(0)), kRed);
    EXPECT_EQ(Picture().pixel(BitmapX(11), BitmapY(0)), kWhite);
}

TEST_F(DocExample, Write) {
    Turtle->Font()->SetColor(vcl::clNavy);
    Turtle->Write("Hello, turtle");
    EXPECT_GT(CountColor(Picture(), vcl::clNavy), 20);
}

TEST_F(DocExample, Stamp) {
    Turtle->Stamp();
    Turtle->Forward(40);  // the stamp stays behind
    EXPECT_EQ(Picture().pixel(BitmapX(12), BitmapY(0)), kBlack);
}

TEST_F(DocExample, Heading) {
    Turtle->SetHeading(90);              // point right
    double heading = Turtle->Heading();  // 90
    EXPECT_EQ(heading, 90);
}

TEST_F(DocExample, Home) {
    Turtle->Forward(100);
    Turtle->Home();  // draws back down to the centre
    EXPECT_EQ(Turtle->PosY(), 0);
    EXPECT_EQ(Picture().pixel(BitmapX(0), BitmapY(100)), kBlack);
}

TEST_F(DocExample, DistanceAndTowards) {
    Turtle->SetHeading(Turtle->Towards(100, 100));
    Turtle->Forward(Turtle->Distance(100, 100));  // now at (100, 100)
    EXPECT_EQ(Turtle->PosX(), 100);
    EXPECT_EQ(Turtle->PosY(), 100);
}

TEST_F(DocExample, SaveAndLoad) {
    Turtle->Forward(30);
    Turtle->Bitmap()->SaveToFile("figure.png");  // PNG
    Turtle->Bitmap()->SaveToFile("figure.bmp");  // Windows bitmap
    vcl::TBitmap picture;
    picture.LoadFromFile("figure.bmp");
    Turtle->Canvas()->Draw(0, 0, &picture);  // the window shows it at the next paint
    EXPECT_EQ(picture.Canvas()->Pixels(BitmapX(0), BitmapY(15)), kBlack);
    vcl::TBitmap png;
    png.LoadFromFile("figure.png");
    EXPECT_EQ(png.Canvas()->Pixels(BitmapX(0), BitmapY(15)), kBlack);
}

}  // namespace
}  // namespace turtle_test
