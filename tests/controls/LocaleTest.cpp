// Names compare without regard to case whatever the C library's locale,
// which the window system sets to the user's: under a Turkish locale the
// C library lowers 'I' to no 'i', yet identifiers, colour names,
// component references, string lists and shortcut texts match as they
// do everywhere.
#include <gtest/gtest.h>

#include <clocale>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "vcl/Classes.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/SysUtils.h"
#include "vcl/streaming/Streaming.h"

namespace controls_test {
namespace {

using namespace vcl;

// tr_TR.UTF-8 made in a folder of the test's own and set for the whole
// C library while the test runs, then the "C" locale again.
class TurkishLocale : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("turtle-locale-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        const std::string made = "localedef -i tr_TR -f UTF-8 '" + (folder_ / "tr_TR.UTF-8").string() + "' 2>/dev/null";
        ASSERT_EQ(std::system(made.c_str()), 0) << "localedef could not make tr_TR.UTF-8 (package locales)";
        setenv("LOCPATH", folder_.c_str(), 1);
        ASSERT_NE(std::setlocale(LC_ALL, "tr_TR.UTF-8"), nullptr);
        // The locale's own rule, which the layer must not follow.
        ASSERT_NE(std::tolower('I'), 'i');
    }
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path folder_;
};

class TLocaleForm : public TForm {
public:
    using TForm::TForm;
    TMainMenu* MainMenu1 = nullptr;
    TPanel* Panel1 = nullptr;
};

TEST_F(TurkishLocale, DefinitionsReadWithNamesInAnyCase) {
    static const bool registered = [] {
        streaming::RegisterPlatformClasses();
        streaming::RegisterClass<TLocaleForm>("TLocaleForm", "TForm")
            .Field("MainMenu1", &TLocaleForm::MainMenu1)
            .Field("Panel1", &TLocaleForm::Panel1);
        return true;
    }();
    (void)registered;
    TLocaleForm form(nullptr);
    streaming::ReadComponent(&form, "OBJECT Form1: TLOCALEFORM\n"
                                    "  COLOR = CLWHITE\n"
                                    "  MENU = MAINMENU1\n"
                                    "  object PANEL1: TPanel\n"
                                    "    Color = clinfotext\n"
                                    "    VISIBLE = TRUE\n"
                                    "  end\n"
                                    "  object MainMenu1: TMAINMENU\n"
                                    "  end\n"
                                    "END\n");
    EXPECT_EQ(form.Color(), clWhite);
    ASSERT_NE(form.MainMenu1, nullptr);
    EXPECT_EQ(form.Menu(), form.MainMenu1);
    ASSERT_NE(form.Panel1, nullptr);
    EXPECT_EQ(form.Panel1->Color(), clInfoText);
    EXPECT_EQ(form.FindComponent("PANEL1"), form.Panel1);
}

TEST_F(TurkishLocale, ListsShortcutsAndTextsFoldOnlyAscii) {
    TStringList list;
    list.Add("bild");
    EXPECT_EQ(list.IndexOf("BILD"), 0);
    TStringList sorted;
    for (const char* s : {"Id", "ic", "Ib", "ia"}) sorted.Add(s);
    sorted.Sort();
    EXPECT_EQ(sorted.CommaText(), "ia,Ib,ic,Id");
    EXPECT_EQ(TextToShortCut("SHIFT+F1"), TextToShortCut("Shift+F1"));
    EXPECT_NE(TextToShortCut("SHIFT+F1"), 0);
    EXPECT_EQ(TextToShortCut("CTRL+I"), TextToShortCut("Ctrl+I"));
    EXPECT_TRUE(SameText("ISIM", "isim"));
    EXPECT_EQ(LowerCase("ILIK"), "ilik");
    EXPECT_EQ(UpperCase("ilik"), "ILIK");
    EXPECT_FALSE(IsValidIdent("Işık"));
    EXPECT_TRUE(IsValidIdent("Isik_1"));
}

}  // namespace
}  // namespace controls_test
