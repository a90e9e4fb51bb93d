#pragma once
// Small classes for reading and writing definitions without windows: boxes
// that hold boxes, a persistent object reached by dotted paths, and a form
// with published fields and methods. They count themselves, so a test can
// tell that a failed definition left nothing behind.
#include <memory>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Controls.h"
#include "vcl/Graphics.h"

namespace streaming_test {

using vcl::TComponent;
using vcl::TObject;

class TMargins : public vcl::TPersistent {
public:
    int Left = 0;
    int Top = 0;
};

// What the boxes saw, in order: "<name>.<property>" for each set while
// loading, "<name>.Loaded" for each Loaded.
std::vector<std::string>& Journal();

class TBox : public TComponent {
public:
    explicit TBox(TComponent* owner);
    ~TBox() override;
    static int Live();

    TBox* Container() const { return container_; }
    void SetContainer(TBox* container) { container_ = container; }

    int Left() const { return left_; }
    void SetLeft(int value);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value) { visible_ = value; }
    vcl::TAlign Align() const { return align_; }
    void SetAlign(vcl::TAlign value) { align_ = value; }
    vcl::TColor Color() const { return color_; }
    void SetColor(vcl::TColor value) { color_ = value; }
    vcl::TFontStyles Style() const { return style_; }
    void SetStyle(vcl::TFontStyles value) { style_ = value; }
    short Small() const { return small_; }
    void SetSmall(short value) { small_ = value; }
    TMargins* Margins() const { return margins_.get(); }
    int Count() const { return count_; }

    bool LoadingWhenSet = false;
    vcl::TNotifyEvent OnClick;
    vcl::TMouseEvent OnMouseDown;

    void Loaded() override;

private:
    void Note(const std::string& what);

    TBox* container_ = nullptr;
    int left_ = 0;
    std::string caption_;
    bool visible_ = true;
    vcl::TAlign align_ = vcl::alNone;
    vcl::TColor color_ = vcl::clBtnFace;
    vcl::TFontStyles style_;
    short small_ = 0;
    std::unique_ptr<TMargins> margins_ = std::make_unique<TMargins>();
    int count_ = 7;
};

// A box that cannot be created by a definition's name.
class TSealedBox : public TBox {
public:
    TSealedBox() : TBox(nullptr) {}
};

// Holds no boxes.
class TLeaf : public TBox {
public:
    using TBox::TBox;
};

class TTestForm : public TBox {
public:
    using TBox::TBox;

    TBox* Box1 = nullptr;
    TBox* Box2 = nullptr;
    TLeaf* Leaf1 = nullptr;

    void Box1Click(TObject* sender) { Clicked.push_back(sender); }
    void Box2Click(TObject* sender) { Clicked.push_back(sender); }
    void Box1MouseDown(TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {}

    std::vector<TObject*> Clicked;
};

// Registers TBox, TLeaf, TSealedBox, TMargins and TTestForm; safe to call
// again.
void RegisterTestClasses();

}  // namespace streaming_test
