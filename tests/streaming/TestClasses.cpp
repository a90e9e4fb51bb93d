/*
 * Gives the streaming tests boxes that record what happens to them. Registration hands the
 * streaming code the accessors, so a value set through Left or Caption passes through Note, which
 * adds to the journal only while the component is loading. The journal and the count of live boxes
 * are shared by the whole process and nothing here resets them, so tests must allow for what
 * earlier ones left.
 */
#include "TestClasses.h"

#include <new>

#include "vcl/streaming/Idents.h"
#include "vcl/streaming/Registry.h"

namespace streaming_test {

namespace {
int live_boxes = 0;
}  // namespace

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Leaves, sealed boxes and forms count too, since their constructors run this one.
TBox::TBox(TComponent* owner) : TComponent(owner) { ++live_boxes; }
TBox::~TBox() { --live_boxes; }
int TBox::Live() { return live_boxes; }

void TBox::SetLeft(int value) {
    left_ = value;
    Note("Left");
}

// Both throws come before the assignment, so a refused value leaves the old caption and the
// journal untouched.
void TBox::SetCaption(const std::string& value) {
    // A setter that refuses a value, as platform setters do.
    if (value == "refused") throw vcl::EConvertError("caption refused");
    if (value == "out of memory") throw std::bad_alloc();
    caption_ = value;
    Note("Caption");
}

void TBox::Note(const std::string& what) {
    // Holds the state at the last Left or Caption set; the inline setters don't update it.
    LoadingWhenSet = ComponentState().Contains(vcl::csLoading);
    if (LoadingWhenSet) Journal().push_back(Name() + "." + what);
}

void TBox::Loaded() {
    // Journaled before the throw, so a box that fails here still shows that its Loaded was
    // reached.
    Journal().push_back(Name() + ".Loaded");
    if (caption_ == "fails when loaded") throw vcl::EConvertError("cannot finish loading");
    TComponent::Loaded();
}

void RegisterTestClasses() {
    using namespace vcl::streaming;
    static const bool registered = [] {
        RegisterClass<TMargins>("TMargins")
            .Integer("Left", &TMargins::Left, &TMargins::Left, 0)
            .Integer("Top", &TMargins::Top, &TMargins::Top, 0);
        // Left is given no default, so it is written even at 0. Count has no setter.
        RegisterClass<TBox>("TBox")
            .Parenting(
                [](TBox* box, TComponent* container) {
                    auto* outer = dynamic_cast<TBox*>(container);
                    // A TLeaf is a TBox and passes the first cast, so it needs its own check to be
                    // turned down as a container.
                    if (!outer || dynamic_cast<TLeaf*>(outer)) return false;
                    box->SetContainer(outer);
                    return true;
                },
                &TBox::Container)
            .Integer("Left", &TBox::Left, &TBox::SetLeft)
            .String("Caption", &TBox::Caption, &TBox::SetCaption, "")
            .Boolean("Visible", &TBox::Visible, &TBox::SetVisible, true)
            .Enum("Align", &TBox::Align, &TBox::SetAlign, AlignIdents, vcl::alNone)
            .Color("Color", &TBox::Color, &TBox::SetColor, vcl::clBtnFace)
            .Set("Style", &TBox::Style, &TBox::SetStyle, FontStyleIdents, vcl::TFontStyles{})
            .Integer("Small", &TBox::Small, &TBox::SetSmall, 0)
            .Object("Margins", &TBox::Margins)
            .Integer("Count", &TBox::Count, nullptr)
            .Event("OnClick", &TBox::OnClick)
            .Event("OnMouseDown", &TBox::OnMouseDown);
        RegisterClass<TLeaf>("TLeaf", "TBox");
        RegisterClass<TSealedBox>("TSealedBox", "TBox");
        RegisterClass<TTestForm>("TTestForm", "TBox")
            .Field("Box1", &TTestForm::Box1)
            .Field("Box2", &TTestForm::Box2)
            .Field("Leaf1", &TTestForm::Leaf1)
            .Method("Box1Click", &TTestForm::Box1Click)
            .Method("Box2Click", &TTestForm::Box2Click)
            .Method("Box1MouseDown", &TTestForm::Box1MouseDown);
        return true;
    }();
    (void)registered;
}

}  // namespace streaming_test
