#pragma once
// A window in which several turtles plant a garden when it first shows: a
// lawn and a sun, stems with filled leaves, filled petals around a dotted
// heart, a stamp where each flower was sown, and the title written above.
// A click saves the picture as garden.png beside the program.
#include <string>

#include "turtle/Turtle.h"
#include "vcl/Forms.h"
#include "vcl/SysUtils.h"

// The first paint clears the picture, so the garden is planted right after it.
class TGardenTurtle : public TTurtle {
public:
    using TTurtle::TTurtle;
    vcl::TNotifyEvent OnFirstPaint;

    void WMPaint(vcl::TWMPaint& message) override {
        TTurtle::WMPaint(message);
        if (painted_) return;
        painted_ = true;
        OnFirstPaint(this);
    }

private:
    bool painted_ = false;
};

class TGarden : public vcl::TForm {
public:
    explicit TGarden(vcl::TComponent* owner) : vcl::TForm(owner) {
        SetCaption("Garden");
        SetBounds(100, 100, 696, 506);
        Turtle = new TGardenTurtle(this);
        Turtle->SetParent(this);
        Turtle->SetBounds(0, 0, 689, 463);
        Turtle->SetBGColor(0xF0FFF8);  // a pale morning sky
        Turtle->OnFirstPaint = {this, &TGarden::Plant};
        Turtle->OnMouseDown = {this, &TGarden::Clicked};
        PictureFile = vcl::ExtractFilePath(vcl::Application->ExeName()) + "garden.png";
    }

    void Plant(vcl::TObject*) {
        // Cursors off first: a turtle that SetNum brings in has none drawn
        // yet, so its first move would leave one behind.
        Turtle->HideCursor();
        struct Flower {
            double x, height;
            vcl::TColor petals;
        };
        constexpr Flower kFlowers[] = {
            {-240, 60, 0x3030E0}, {-120, 110, 0xC040C0}, {0, 40, 0x0090FF}, {120, 90, 0xE06040}, {240, 70, 0x9070FF},
        };
        Lawn();
        Sun();
        int num = 1;
        for (const Flower& f : kFlowers) {
            Turtle->SetNum(num++);
            Grow(f.x, f.height, f.petals);
        }
        Turtle->SetNum(0);
        Turtle->PenUp();
        Turtle->SetPos(-60, 200);
        Turtle->Font()->SetHeight(-28);
        Turtle->Font()->SetStyle(vcl::TFontStyles{vcl::fsBold});
        Turtle->Font()->SetColor(0x206020);
        Turtle->Write("Garden");
    }

    // Saves what the turtles drew; a failure shows in the error box.
    void Clicked(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
        Turtle->Bitmap()->SaveToFile(PictureFile);
    }

    TGardenTurtle* Turtle;
    std::string PictureFile;

private:
    static constexpr double kGround = -180;

    // A green strip below the ground line, traced with the pen up.
    void Lawn() {
        Turtle->PenUp();
        Turtle->SetPos(-400, kGround);
        Turtle->Brush()->SetColor(0x70C070);
        Turtle->BeginFill();
        Turtle->SetPos(400, kGround);
        Turtle->SetPos(400, -400);
        Turtle->SetPos(-400, -400);
        Turtle->EndFill();
    }

    void Sun() {
        Turtle->PenUp();
        Turtle->SetPos(220, 160);
        Turtle->Pen()->SetColor(0x30C8FF);
        Turtle->Dot(60);
    }

    // Halfway to white.
    static vcl::TColor Pale(vcl::TColor c) { return ((c & 0xFEFEFE) >> 1) + 0x7F7F7F; }

    // One flower on a stem rising `height` pixels from the ground at x.
    void Grow(double x, double height, vcl::TColor petals) {
        Turtle->PenUp();
        Turtle->SetPos(x, kGround);
        Turtle->SetHeading(0);
        Turtle->Pen()->SetColor(0x308030);
        Turtle->Stamp();
        Turtle->Pen()->SetWidth(3);
        Turtle->PenDown();
        Turtle->Forward(height / 2);
        // A leaf: two arcs that meet again where they began.
        Turtle->SetHeading(45);
        Turtle->Pen()->SetWidth(1);
        Turtle->Brush()->SetColor(0x50B050);
        Turtle->BeginFill();
        Turtle->Circle(-30, 90);
        Turtle->TurnRight(90);
        Turtle->Circle(-30, 90);
        Turtle->EndFill();
        Turtle->SetHeading(0);
        Turtle->Pen()->SetWidth(3);
        Turtle->Forward(height / 2);
        // Six petals around the heart.
        const double cx = x, cy = kGround + height;
        Turtle->Pen()->SetWidth(1);
        Turtle->Pen()->SetColor(petals);
        Turtle->Brush()->SetColor(Pale(petals));
        for (int i = 0; i < 6; ++i) {
            Turtle->PenUp();
            Turtle->SetPos(cx, cy);
            Turtle->SetHeading(60 * i);
            Turtle->Forward(16);
            Turtle->TurnRight(90);
            Turtle->Forward(11);
            Turtle->TurnLeft(90);
            Turtle->PenDown();
            Turtle->BeginFill();
            Turtle->Circle(11);
            Turtle->EndFill();
        }
        Turtle->PenUp();
        Turtle->SetPos(cx, cy);
        Turtle->SetHeading(0);
        Turtle->Pen()->SetColor(0x00D0FF);
        Turtle->Dot(14);
    }
};
