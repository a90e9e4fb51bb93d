// Dialogs placed on a form in its definition: read with their published
// properties and their place in the designer, written back the same.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/streaming/Streaming.h"

namespace dialogs_test {
namespace {

using namespace vcl;

// The reader creates the dialogs and stores them in these fields through the names registered
// below, so the pointers stay null until a definition has been read.
class TDialogsForm : public TForm {
public:
    using TForm::TForm;
    TSaveDialog* SaveDialog1 = nullptr;
    TOpenDialog* OpenDialog1 = nullptr;
    TColorDialog* ColorDialog1 = nullptr;
    // Does nothing when called; it exists so that the definition's OnShow = DialogShow finds a
    // method to bind to.
    void DialogShow(TObject*) {}
};

void RegisterDialogsForm() {
    // The static's initialiser runs once per process, so each test can call this first, in
    // whatever order they run, without registering the class twice.
    static const bool registered = [] {
        streaming::RegisterPlatformClasses();
        streaming::RegisterClass<TDialogsForm>("TDialogsForm", "TForm")
            .Field("SaveDialog1", &TDialogsForm::SaveDialog1)
            .Field("OpenDialog1", &TDialogsForm::OpenDialog1)
            .Field("ColorDialog1", &TDialogsForm::ColorDialog1)
            .Method("DialogShow", &TDialogsForm::DialogShow);
        return true;
    }();
    (void)registered;
}

// The text is also the expected output, so its order of properties, indentation and final line
// break must match what the writer produces. The Top of 65535 is the largest that fits in 16 bits.
constexpr const char* kForm = R"(object Form1: TDialogsForm
  Left = 0
  Top = 0
  Width = 327
  Height = 283
  Caption = 'Dialogs'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object SaveDialog1: TSaveDialog
    OnShow = DialogShow
    DefaultExt = 'png'
    Filter = 'Pictures|*.png|All files|*'
    Options = [ofOverwritePrompt, ofHideReadOnly, ofEnableSizing]
    Title = 'Save picture'
    Left = 8
    Top = 40
  end
  object OpenDialog1: TOpenDialog
    FilterIndex = 2
    Left = 40
    Top = 40
  end
  object ColorDialog1: TColorDialog
    Color = clRed
    Left = 72
    Top = 65535
  end
end
)";

TEST(DialogDefinitions, ReadWithTheirPropertiesAndWriteBackTheSame) {
    RegisterDialogsForm();
    auto form = std::make_unique<TDialogsForm>(nullptr);
    streaming::ReadComponent(form.get(), kForm);
    ASSERT_NE(form->SaveDialog1, nullptr);
    EXPECT_EQ(form->SaveDialog1->DefaultExt(), "png");
    EXPECT_EQ(form->SaveDialog1->Filter(), "Pictures|*.png|All files|*");
    EXPECT_TRUE(form->SaveDialog1->Options().Contains(ofOverwritePrompt));
    EXPECT_EQ(form->SaveDialog1->Title(), "Save picture");
    // Top sits in the upper 16 bits and Left in the lower: 40 * 65536 + 8 = 2621448.
    EXPECT_EQ(form->SaveDialog1->DesignInfo(), (40u << 16) | 8u);
    EXPECT_TRUE(form->SaveDialog1->OnShow);
    ASSERT_NE(form->OpenDialog1, nullptr);
    EXPECT_EQ(form->OpenDialog1->FilterIndex(), 2);
    // The definition gives this dialog no Options, so these are the defaults, and the writer must
    // leave them out again for the texts to match.
    EXPECT_EQ(form->OpenDialog1->Options(), (TOpenOptions{ofHideReadOnly, ofEnableSizing}));
    ASSERT_NE(form->ColorDialog1, nullptr);
    EXPECT_EQ(form->ColorDialog1->Color(), clRed);
    EXPECT_EQ(streaming::WriteComponent(form.get()), kForm);
}

// 65536 is one more than 16 bits can hold. The bad Left stands on the third line of the text,
// after the two object lines.
TEST(DialogDefinitions, ADesignPositionOutsideItsRangeNamesTheLine) {
    RegisterDialogsForm();
    auto form = std::make_unique<TDialogsForm>(nullptr);
    try {
        streaming::ReadComponent(form.get(), "object Form1: TDialogsForm\n  object C: TColorDialog\n    Left = 65536\n  end\nend\n");
        FAIL() << "read a Left of 65536";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Line(), 3);
    }
    // The dialog whose reading failed must not stay behind on the form.
    EXPECT_EQ(form->ComponentCount(), 0);
}

}  // namespace
}  // namespace dialogs_test
