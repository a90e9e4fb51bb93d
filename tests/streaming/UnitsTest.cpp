// Each unit registers its own classes: including its header is enough for
// definitions to name them, with their bases and published properties.
#include <gtest/gtest.h>

#include <string>

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/streaming/Streaming.h"

namespace streaming_test {
namespace {

using namespace vcl;

struct UnitClass {
    const char* name;
    const char* base;
    // Must be a property that differs from the base's own, or the row would show nothing about
    // this class's registration.
    const char* property;  // one the class publishes itself
};

// GoogleTest finds this by argument-dependent lookup and prints the class name in place of the
// struct's raw bytes.
void PrintTo(const UnitClass& c, std::ostream* os) { *os << c.name; }

class UnitRegistration : public testing::TestWithParam<UnitClass> {};

TEST_P(UnitRegistration, KnownWithBaseAndOwnProperty) {
    const UnitClass& c = GetParam();
    const streaming::ClassInfo* info = streaming::Registry::Instance().Find(c.name);
    // Has to be an ASSERT: the lines below dereference info, and an unknown class must end the
    // case here.
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->BaseName, c.base);
    EXPECT_NE(info->FindProperty(c.property), nullptr);
    // Checks only that a factory is present; no object is made.
    EXPECT_TRUE(static_cast<bool>(info->Factory));
}

// The last argument names each case after its class, so the names in this list must be unique and
// hold only characters GoogleTest accepts. A new unit class needs one more row.
INSTANTIATE_TEST_SUITE_P(Units, UnitRegistration,
                         testing::Values(UnitClass{"TControl", "TComponent", "Left"},
                                         UnitClass{"TWinControl", "TControl", "TabStop"},
                                         UnitClass{"TScrollingWinControl", "TWinControl", "HorzScrollBar"},
                                         UnitClass{"TForm", "TScrollingWinControl", "Position"},
                                         UnitClass{"TButton", "TWinControl", "Default"},
                                         UnitClass{"TEdit", "TWinControl", "OnChange"},
                                         UnitClass{"TLabel", "TWinControl", "AutoSize"},
                                         UnitClass{"TPanel", "TWinControl", "BevelOuter"}),
                         [](const testing::TestParamInfo<UnitClass>& info) { return std::string(info.param.name); });

// A unit's own identifiers read and write with its class.
TEST(UnitIdents, PanelBevelAndFormPosition) {
    TForm form(nullptr);
    // The panel is named P in the text, and that name is how FindComponent gets hold of it below.
    streaming::ReadComponent(&form, R"(object F: TForm
  Position = poScreenCenter
  object P: TPanel
    BevelOuter = bvLowered
    BevelInner = bvSpace
  end
end
)");
    // Null both when P is missing and when it was created as some other class, so the ASSERT
    // covers the two.
    auto* panel = dynamic_cast<TPanel*>(form.FindComponent("P"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->BevelOuter(), bvLowered);
    EXPECT_EQ(panel->BevelInner(), bvSpace);
    EXPECT_EQ(form.Position(), poScreenCenter);
    const std::string text = streaming::WriteComponent(&form);
    // Searches for single assignments rather than comparing the whole text, so other properties
    // the form or panel writes don't matter here.
    EXPECT_NE(text.find("BevelOuter = bvLowered"), std::string::npos);
    EXPECT_NE(text.find("Position = poScreenCenter"), std::string::npos);
}

}  // namespace
}  // namespace streaming_test
