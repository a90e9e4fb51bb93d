// Writing the test classes back: only what differs from its default, in
// declaration order, in a notation that reads back to the same tree.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestClasses.h"
#include "vcl/streaming/Reader.h"
#include "vcl/streaming/Registry.h"
#include "vcl/streaming/Writer.h"

namespace streaming_test {
namespace {

using vcl::streaming::LoadComponent;
using vcl::streaming::SaveComponent;

// Gives each test a new form with defaults in place, named Form1 because the expected texts start
// with that name. Registering in each SetUp is harmless, as the work is done once per process.
class Writing : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestClasses();
        form_ = std::make_unique<TTestForm>(nullptr);
        form_->SetName("Form1");
    }

    std::unique_ptr<TTestForm> form_;
};

// Left appears at 0 because it is registered without a default. Count holds 7 but has no setter,
// and it is expected to stay out.
TEST_F(Writing, AFreshFormHoldsOnlyWhatHasNoDefault) {
    EXPECT_EQ(SaveComponent(form_.get()), "object Form1: TTestForm\n  Left = 0\nend\n");
}

TEST_F(Writing, WritesWhatDiffersFromItsDefaultInDeclarationOrder) {
    // The setters run in nearly the reverse of the registered order, so the expected text can't
    // come from the order of the calls. The set is likewise given italic first and written bold
    // first. Margins.Left stays at 0 and is left out, while Margins.Top is written.
    form_->SetStyle({vcl::fsItalic, vcl::fsBold});
    form_->Margins()->Top = 220;
    form_->SetColor(vcl::clWhite);
    form_->SetAlign(vcl::alRight);
    form_->SetVisible(false);
    form_->SetCaption("Form1");
    form_->SetLeft(-304);
    form_->SetSmall(5);
    form_->OnClick = vcl::TNotifyEvent(form_.get(), &TTestForm::Box2Click);
    EXPECT_EQ(SaveComponent(form_.get()),
              "object Form1: TTestForm\n"
              "  Left = -304\n"
              "  Caption = 'Form1'\n"
              "  Visible = False\n"
              "  Align = alRight\n"
              "  Color = clWhite\n"
              "  Style = [fsBold, fsItalic]\n"
              "  Small = 5\n"
              "  Margins.Top = 220\n"
              "  OnClick = Box2Click\n"
              "end\n");
}

TEST_F(Writing, WritesColoursWithoutNameInHex) {
    // Eight digits are expected, leading zeros included: 0x00123456 becomes $00123456.
    form_->SetColor(0x00123456);
    EXPECT_NE(SaveComponent(form_.get()).find("  Color = $00123456\n"), std::string::npos);
}

TEST_F(Writing, QuotesStringsAndCodesControlCharacters) {
    // The quote is doubled, carriage return and line feed become #13#10 outside the quotes, and
    // the tab becomes #9. The umlauts and %s must come through unchanged.
    form_->SetCaption("it's\r\nGr\u00fc\u00dfe\t%s");
    const std::string text = SaveComponent(form_.get());
    EXPECT_NE(text.find("  Caption = 'it''s'#13#10'Gr\u00fc\u00dfe'#9'%s'\n"), std::string::npos) << text;
    TTestForm copy(nullptr);
    LoadComponent(&copy, text);
    EXPECT_EQ(copy.Caption(), form_->Caption());
}

TEST_F(Writing, NestsComponentsInTheirContainers) {
    auto* box2 = new TBox(form_.get());
    box2->SetName("Box2");
    box2->SetContainer(form_.get());
    auto* leaf = new TLeaf(form_.get());
    leaf->SetName("Leaf1");
    // The form owns the leaf but Box2 contains it, and the expected text nests it in Box2: the
    // container decides the place, not the owner.
    leaf->SetContainer(box2);
    // Never given a container, so it is written directly under the root.
    auto* loose = new TBox(form_.get());
    loose->SetName("Loose");
    EXPECT_EQ(SaveComponent(form_.get()),
              "object Form1: TTestForm\n"
              "  Left = 0\n"
              "  object Box2: TBox\n"
              "    Left = 0\n"
              "    object Leaf1: TLeaf\n"
              "      Left = 0\n"
              "    end\n"
              "  end\n"
              "  object Loose: TBox\n"
              "    Left = 0\n"
              "  end\n"
              "end\n");
}

TEST_F(Writing, RefusesAnEventBoundToNoPublishedMethod) {
    TTestForm other(nullptr);
    // Box1Click is a published method, but it is bound to another form. The text could hold only
    // the method's name, which would lose that receiver.
    form_->OnClick = vcl::TNotifyEvent(&other, &TTestForm::Box1Click);
    EXPECT_THROW(SaveComponent(form_.get()), vcl::EWriteError);
}

TEST_F(Writing, RefusesWhatTheReaderWouldRefuse) {
    // One character over the limit must fail, and exactly the limit must survive both writing and
    // reading, which pins the bound from both sides.
    form_->SetCaption(std::string(vcl::streaming::kMaxStringLength + 1, 'a'));
    EXPECT_THROW(SaveComponent(form_.get()), vcl::EWriteError);
    form_->SetCaption(std::string(vcl::streaming::kMaxStringLength, 'a'));
    TTestForm copy(nullptr);
    LoadComponent(&copy, SaveComponent(form_.get()));
    EXPECT_EQ(copy.Caption(), form_->Caption());
}

// Has to be exactly what the writer produces, since the test compares it byte for byte: registered
// order, two spaces per level, and no values equal to their defaults except Left. One TBox has no
// name, to cover that form of the header.
constexpr const char* kTree = R"(object Form1: TTestForm
  Left = 304
  Caption = 'Form1'
  Color = $00FF8000
  Margins.Left = 272
  object Box1: TBox
    Left = 0
    Color = clWhite
    OnMouseDown = Box1MouseDown
  end
  object Box2: TBox
    Left = 561
    Align = alRight
    object Leaf1: TLeaf
      Left = 56
      Caption = 'Winkel'#10'und mehr'
      Visible = False
      Style = [fsBold, fsStrikeOut]
    end
    object TBox
      Left = 24
      Caption = 'Los'
      Small = -7
      OnClick = Box1Click
    end
  end
end
)";

TEST(RoundTrip, WhatIsWrittenReadsBackToAnEqualTree) {
    RegisterTestClasses();
    TTestForm first(nullptr);
    LoadComponent(&first, kTree);
    const std::string written = SaveComponent(&first);
    EXPECT_EQ(written, kTree);

    TTestForm second(nullptr);
    LoadComponent(&second, written);
    EXPECT_EQ(SaveComponent(&second), written);
    // Stops here on a mismatch, because the loop uses the first form's count to index both.
    ASSERT_EQ(second.ComponentCount(), first.ComponentCount());
    for (int i = 0; i < first.ComponentCount(); ++i) {
        // The cast is sound because kTree holds only TBox and TLeaf objects below the form.
        auto* a = static_cast<TBox*>(first.Components(i));
        auto* b = static_cast<TBox*>(second.Components(i));
        EXPECT_EQ(a->Name(), b->Name());
        // Compares the dynamic types, so a TLeaf read back as a plain TBox is caught.
        EXPECT_EQ(typeid(*a), typeid(*b));
        // Names, not pointers, as the two trees are made of separate objects.
        EXPECT_EQ(a->Container()->Name(), b->Container()->Name());
        EXPECT_EQ(a->Left(), b->Left());
        EXPECT_EQ(a->Caption(), b->Caption());
        EXPECT_EQ(a->Style(), b->Style());
        // Only whether a handler is bound is compared here; which method it is shows in the text
        // comparison above.
        EXPECT_EQ(static_cast<bool>(a->OnClick), static_cast<bool>(b->OnClick));
    }
    // Also shows that the published fields were filled in from the object names.
    EXPECT_EQ(second.Leaf1->Container(), second.Box2);
    EXPECT_EQ(second.Margins()->Left, 272);
}

}  // namespace
}  // namespace streaming_test
