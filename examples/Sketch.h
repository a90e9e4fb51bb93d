#pragma once
// Drawing with the mouse: the left button pressed and dragged draws, the
// turtle following the mouse. File: New clears, Colour... picks the pen's
// colour, Exit (Ctrl+Q) closes; Save picture... saves what is drawn as
// PNG or a Windows bitmap. Closing with something drawn asks first.
#include "turtle/Turtle.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"

class TSketch : public vcl::TForm {
public:
    explicit TSketch(vcl::TComponent* owner) : vcl::TForm(owner) {
        SetCaption("Sketch");
        SetBounds(100, 100, 696, 506);
        Turtle = new TTurtle(this);
        Turtle->SetParent(this);
        Turtle->SetAlign(vcl::alClient);
        Turtle->SetBGColor(vcl::clWhite);
        Turtle->OnMouseDown = {this, &TSketch::TurtleMouseDown};
        Turtle->OnMouseMove = {this, &TSketch::TurtleMouseMove};
        Turtle->OnMouseUp = {this, &TSketch::TurtleMouseUp};

        MainMenu = new vcl::TMainMenu(this);
        vcl::TMenuItem* file = Item(MainMenu->Items(), "&File");
        New = Item(file, "&New", &TSketch::NewClick);
        SavePicture = Item(file, "&Save picture…", &TSketch::SavePictureClick);
        Colour = Item(file, "&Colour…", &TSketch::ColourClick);
        Item(file, "-");
        Exit = Item(file, "E&xit", &TSketch::ExitClick);
        Exit->SetShortCut(vcl::ShortCut('Q', {vcl::ssCtrl}));
        SetMenu(MainMenu);

        SaveDialog = new vcl::TSaveDialog(this);
        SaveDialog->SetFilter("PNG pictures|*.png|Windows bitmaps|*.bmp");
        SaveDialog->SetDefaultExt("png");
        SaveDialog->SetOptions(SaveDialog->Options() << vcl::ofOverwritePrompt);
        ColorDialog = new vcl::TColorDialog(this);
        OnCloseQuery = {this, &TSketch::FormCloseQuery};
    }

    // The mouse's world point, where the turtle goes: facing it, drawing
    // on the way while the left button is down.
    void TurtleMouseDown(vcl::TObject*, vcl::TMouseButton button, vcl::TShiftState, int x, int y) {
        if (button != vcl::mbLeft) return;
        Turtle->PenUp();
        Turtle->SetPos(x, y);
        Turtle->PenDown();
        drawing_ = true;
    }

    void TurtleMouseMove(vcl::TObject*, vcl::TShiftState, int x, int y) {
        if (!drawing_ || Turtle->Distance(x, y) == 0) return;
        Turtle->SetHeading(Turtle->Towards(x, y));
        Turtle->SetPos(x, y);
        Drawn = true;
    }

    void TurtleMouseUp(vcl::TObject*, vcl::TMouseButton button, vcl::TShiftState, int, int) {
        if (button == vcl::mbLeft) drawing_ = false;
    }

    void NewClick(vcl::TObject*) {
        Turtle->Clear();
        Drawn = false;
    }

    // The name's ending picks the format; a failure shows in the error box.
    void SavePictureClick(vcl::TObject*) {
        if (SaveDialog->Execute()) Turtle->Bitmap()->SaveToFile(SaveDialog->FileName());
    }

    void ColourClick(vcl::TObject*) {
        ColorDialog->SetColor(Turtle->Pen()->Color());
        if (ColorDialog->Execute()) Turtle->Pen()->SetColor(ColorDialog->Color());
    }

    void ExitClick(vcl::TObject*) { Close(); }

    void FormCloseQuery(vcl::TObject*, bool& can_close) {
        if (Drawn)
            can_close = vcl::MessageDlg("Discard the drawing?", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, 0) ==
                        vcl::mrYes;
    }

    TTurtle* Turtle;
    vcl::TMainMenu* MainMenu;
    vcl::TMenuItem* New;
    vcl::TMenuItem* SavePicture;
    vcl::TMenuItem* Colour;
    vcl::TMenuItem* Exit;
    vcl::TSaveDialog* SaveDialog;
    vcl::TColorDialog* ColorDialog;
    // Something is drawn since the start or the last New.
    bool Drawn = false;

private:
    vcl::TMenuItem* Item(vcl::TMenuItem* parent, const std::string& caption,
                         void (TSketch::*click)(vcl::TObject*) = nullptr) {
        auto* item = new vcl::TMenuItem(this);
        item->SetCaption(caption);
        if (click) item->OnClick = {this, click};
        parent->Add(item);
        return item;
    }

    bool drawing_ = false;
};
