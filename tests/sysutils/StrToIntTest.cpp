// Text to integer, rule by rule, with the boundaries of each rule.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/CaseName.h"
#include "vcl/SysUtils.h"

namespace {

// The text is a std::string rather than a char pointer so that a case can hold a NUL byte.
struct Case {
    std::string text;
    std::optional<int> value;  // nullopt: the conversion fails
};

// gtest prints a failing parameter with this. It is found through Case's namespace, and the quotes
// make blanks at either end visible.
std::ostream& operator<<(std::ostream& os, const Case& c) { return os << "'" << c.text << "'"; }

class StrToIntCases : public ::testing::TestWithParam<Case> {};

// Runs each case through both functions: they must agree on the value, and where TryStrToInt gives
// nullopt, StrToInt must throw.
TEST_P(StrToIntCases, ConvertsOrFailsWithTheWholeText) {
    const Case& c = GetParam();
    if (c.value) {
        EXPECT_EQ(vcl::StrToInt(c.text), *c.value);
        EXPECT_EQ(vcl::TryStrToInt(c.text), c.value);
        return;
    }
    EXPECT_EQ(vcl::TryStrToInt(c.text), std::nullopt);
    try {
        vcl::StrToInt(c.text);
        // Reached only when StrToInt returned. An exception of another type passes the handler
        // below and gtest reports it as a failure.
        ADD_FAILURE() << "no error for " << c;
    } catch (const vcl::EConvertError& e) {
        // This compares whole strings, a NUL inside included. The check of what() below stops at
        // the first NUL on both sides.
        EXPECT_EQ(e.Message(), "'" + c.text + "' ist kein g\u00fcltiger Integerwert");
        EXPECT_STREQ(e.what(), e.Message().c_str());
    }
}

// gtest wants names of letters, digits and underscores, different within one instantiation, so a
// text such as "$3C" cannot serve as it is.
std::string TextName(const ::testing::TestParamInfo<Case>& info) { return test_support::CaseName(info.param.text); }

// Leading zeros do not count towards the range. The lowest int is written as -2147483647 - 1
// because 2147483648 does not fit an int. 4294967296 is 2 to the power 32: cut to 32 bits it would
// read as 0, so it shows that overflow is noticed.
INSTANTIATE_TEST_SUITE_P(Decimal, StrToIntCases, ::testing::Values(
    Case{"0", 0}, Case{"7", 7}, Case{"10", 10}, Case{"60", 60},
    Case{"+5", 5}, Case{"-5", -5}, Case{"-0", 0}, Case{"+0", 0},
    Case{"007", 7}, Case{"-007", -7}, Case{"0000000000000000000042", 42},
    Case{"2147483647", 2147483647}, Case{"+2147483647", 2147483647},
    Case{"-2147483648", -2147483647 - 1}, Case{"-000002147483648", -2147483647 - 1},
    Case{"2147483648", std::nullopt}, Case{"-2147483649", std::nullopt},
    Case{"4294967296", std::nullopt}, Case{"99999999999999999999999", std::nullopt}), TextName);

// Only the space character is skipped, also ahead of a hexadecimal prefix. The last literal is in
// two pieces because the escape would otherwise take the digits 10 as part of itself.
INSTANTIATE_TEST_SUITE_P(LeadingBlanks, StrToIntCases, ::testing::Values(
    Case{" 10", 10}, Case{"     -3", -3}, Case{"  $3C", 60}, Case{" 0x10", 16},
    Case{"\t10", std::nullopt}, Case{"\n10", std::nullopt}, Case{"\xA0" "10", std::nullopt}), TextName);

// The digits are taken as a 32-bit pattern, so $80000000 is the lowest int and $FFFFFFFF is -1.
// $100000000 needs 33 bits and fails, while zeros in front of eight digits do no harm. A sign
// fails on either side of the prefix.
INSTANTIATE_TEST_SUITE_P(Hexadecimal, StrToIntCases, ::testing::Values(
    Case{"$3C", 60}, Case{"$3c", 60}, Case{"x3C", 60}, Case{"X3c", 60}, Case{"0x3C", 60}, Case{"0X3c", 60},
    Case{"$0", 0}, Case{"$aBcDeF", 0xABCDEF}, Case{"$7FFFFFFF", 2147483647},
    Case{"$80000000", -2147483647 - 1}, Case{"$FFFFFFFF", -1}, Case{"0xFFFFFFFE", -2},
    Case{"$000000000FFFFFFFF", -1}, Case{"$100000000", std::nullopt},
    Case{"$FFFFFFFFF", std::nullopt}, Case{"$G", std::nullopt}, Case{"$3G", std::nullopt},
    Case{"-$3C", std::nullopt}, Case{"+$3C", std::nullopt}, Case{"-0x10", std::nullopt},
    Case{"$-1", std::nullopt}, Case{"$+1", std::nullopt}, Case{"0x-1", std::nullopt},
    Case{"$$1", std::nullopt}, Case{"0$1", std::nullopt}, Case{"00x1", std::nullopt},
    Case{"x0x1", std::nullopt}, Case{"0xx1", std::nullopt}, Case{"3C", std::nullopt},
    Case{"&H3C", std::nullopt}, Case{"#3C", std::nullopt}), TextName);

// Blanks are accepted in front but not behind. The case with a NUL gives its length, as a plain
// literal would end after the 1 and convert.
INSTANTIATE_TEST_SUITE_P(Rejected, StrToIntCases, ::testing::Values(
    Case{"", std::nullopt}, Case{" ", std::nullopt}, Case{"   ", std::nullopt},
    Case{"+", std::nullopt}, Case{"-", std::nullopt}, Case{" -", std::nullopt}, Case{"+-1", std::nullopt},
    Case{"--1", std::nullopt}, Case{"- 1", std::nullopt},
    Case{"$", std::nullopt}, Case{"x", std::nullopt}, Case{"X", std::nullopt}, Case{"0x", std::nullopt},
    Case{"0X", std::nullopt}, Case{"  $", std::nullopt},
    Case{"10 ", std::nullopt}, Case{"$3C ", std::nullopt}, Case{"1 0", std::nullopt},
    Case{"1.0", std::nullopt}, Case{"1,0", std::nullopt}, Case{"1e3", std::nullopt}, Case{"abc", std::nullopt},
    Case{"10a", std::nullopt}, Case{std::string("1\0", 2), std::nullopt},
    Case{"\xD9\xA3", std::nullopt} /* an Arabic-Indic digit */, Case{"\xEF\xBC\x91", std::nullopt}), TextName);

// The text comes back in the message exactly as it was: it is never read
// as a format, and bytes that are no UTF-8 stay as they are.
INSTANTIATE_TEST_SUITE_P(MessageKeepsTheText, StrToIntCases, ::testing::Values(
    Case{"%s", std::nullopt}, Case{"%n%n%n%s%d", std::nullopt}, Case{"%1$s", std::nullopt},
    Case{"'quoted'", std::nullopt}, Case{"<b>bold</b>", std::nullopt}, Case{"{}", std::nullopt},
    Case{"\xFF\xFE", std::nullopt}, Case{"\xC3", std::nullopt}, Case{"Gr\xC3\xBC\xC3\x9F" "e", std::nullopt},
    Case{std::string(5000, '9'), std::nullopt}), TextName);

TEST(IntToStr, WritesDecimal) {
    EXPECT_EQ(vcl::IntToStr(0), "0");
    EXPECT_EQ(vcl::IntToStr(-2147483648LL), "-2147483648");
    EXPECT_EQ(vcl::IntToStr(1090), "1090");
}

TEST(IntToStr, ReadsBackThroughStrToInt) {
    // Covers both ends of the int range, where a slip in sign or width would show.
    for (int v : {0, 1, -1, 60, -2147483647 - 1, 2147483647}) EXPECT_EQ(vcl::StrToInt(vcl::IntToStr(v)), v);
}

TEST(Exception, IsAStdExceptionWithItsMessage) {
    const vcl::EConvertError error("Gr\u00fc\u00dfe");
    // Through the base reference what() is a virtual call, as in a handler that catches
    // std::exception.
    const std::exception& base = error;
    EXPECT_STREQ(base.what(), "Gr\u00fc\u00dfe");
    EXPECT_EQ(error.Message(), "Gr\u00fc\u00dfe");
}

}  // namespace
