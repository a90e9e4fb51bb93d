// The recorded cases' storage: every table is there, a table reads as its
// cases, a stored dump expands to the rows the reference printed and no
// other, and a difference is named by its pixel.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/raster_core/Golden.h"

namespace {

using Lines = std::vector<std::string>;

// The comparison is element by element, so the list must stay in the order TableNames gives. A
// table added to the data folder fails here until its name is put in at its place.
TEST(GoldenData, CoversEveryTable) {
    const Lines expected{"arcs",     "brushes",    "cursor",      "edge_lines", "ellipses",   "pixels",
                         "polygons", "rectangles", "round_rects", "thin_lines", "wide_lines", "xor"};
    EXPECT_EQ(golden::TableNames(), expected);
}

// Each recorded case becomes a test of its own, so a table without cases would add no tests and
// could pass unnoticed. That is why emptiness is checked as well as the problems.
TEST(GoldenData, EveryTableReads) {
    for (const std::string& name : golden::TableNames()) {
        const golden::Table table = golden::LoadTable(name);
        EXPECT_TRUE(table.problems.empty()) << name << ": " << testing::PrintToString(table.problems);
        EXPECT_FALSE(table.cases.empty()) << name;
    }
}

TEST(GoldenData, ATableReadsAsItsCases) {
    std::istringstream in("case a/1\nsurface 2 1\ndump\nexpect\ndump 2 1 FFFFFF\nend\n"
                          "case b\r\npixel 0 0\r\nexpect\r\npixel 0 0 00FFFFFF\r\nend\r\n");
    const golden::Table table = golden::ReadTable(in, "t");
    EXPECT_TRUE(table.problems.empty()) << testing::PrintToString(table.problems);
    ASSERT_EQ(table.cases.size(), 2u);
    EXPECT_EQ(table.cases[0].name, "a/1");
    EXPECT_EQ(table.cases[0].line, 1);
    EXPECT_EQ(table.cases[0].commands, "surface 2 1\ndump\n");
    EXPECT_EQ(table.cases[0].stored, Lines{"dump 2 1 FFFFFF"});
    EXPECT_EQ(table.cases[1].name, "b");
    EXPECT_EQ(table.cases[1].line, 7);
    EXPECT_EQ(table.cases[1].stored, Lines{"pixel 0 0 00FFFFFF"});
}

TEST(GoldenData, StrayLinesAndAnOpenCaseAreProblems) {
    // Only a is closed by its end, so b is reported and not added to the cases. The stray line
    // falls between two cases and is named by its number, 4.
    std::istringstream in("case a\nexpect\nend\nsurface 1 1\ncase b\nexpect\n");
    const golden::Table table = golden::ReadTable(in, "t");
    EXPECT_EQ(table.cases.size(), 1u);
    EXPECT_EQ(table.problems, (Lines{"line 4: stray line: surface 1 1", "the last case, b, is not closed"}));
}

TEST(GoldenData, ADumpExpandsToItsRowsAroundPixelLines) {
    std::string error;
    // In row 0 the run 1*2 colours columns 1 and 2, and the background 000000 fills columns 0 and
    // 3. Row 1 is not stored, so it comes out wholly as background. The expanded header drops the
    // background, and a dump of 0 by 0 has no rows.
    const Lines rows = golden::Expand({"pixel 5 3 0000FF00", "dump 4 3 000000", "0 1*2 0000FF", "2 0*1 00FF00 3*1 0000FF",
                                       "pixel -1 0 FFFFFFFF", "dump 0 0 FFFFFF"},
                                      error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(rows, (Lines{"pixel 5 3 0000FF00", "dump 4 3", "000000 0000FF 0000FF 000000", "000000 000000 000000 000000",
                           "00FF00 000000 000000 0000FF", "pixel -1 0 FFFFFFFF", "dump 0 0"}));
}

// The error is compared as a whole, including the stored line it ends with. The name becomes part
// of the test's name, so it must be unique and made of letters and digits.
struct BadStored {
    const char* name;
    Lines stored;
    const char* error;
};

class GoldenBadStored : public testing::TestWithParam<BadStored> {};

// A bad line discards the result as a whole: in RowsOutOfOrder a good header and a good row come
// first, and still nothing is returned.
TEST_P(GoldenBadStored, IsNamedAndStopsTheExpansion) {
    std::string error;
    EXPECT_TRUE(golden::Expand(GetParam().stored, error).empty());
    EXPECT_EQ(error, GetParam().error);
}

// In RunBeyondTheRow the run 1*2 needs columns 1 and 2 of a row whose last column is 1. In
// RunsOverlapping 1*2 already takes column 2, where 2*1 starts.
INSTANTIATE_TEST_SUITE_P(
    Stored, GoldenBadStored,
    testing::Values(BadStored{"RowOutsideADump", {"0 1*1 0000FF"}, "a row outside a dump: 0 1*1 0000FF"},
                    BadStored{"HeaderWithoutBackground", {"dump 2 2"}, "expected dump W H B: dump 2 2"},
                    BadStored{"RunBeyondTheRow", {"dump 2 2 000000", "1 1*2 0000FF"},
                              "run out of order or beyond the row: 1*2: 1 1*2 0000FF"},
                    BadStored{"RunsOverlapping", {"dump 4 1 000000", "0 1*2 0000FF 2*1 00FF00"},
                              "run out of order or beyond the row: 2*1: 0 1*2 0000FF 2*1 00FF00"},
                    BadStored{"RowsOutOfOrder", {"dump 2 3 000000", "1 0*1 0000FF", "0 0*1 0000FF"},
                              "row out of order or beyond the dump: 0 0*1 0000FF"},
                    BadStored{"RowBeyondTheDump", {"dump 2 3 000000", "3 0*1 0000FF"},
                              "row out of order or beyond the dump: 3 0*1 0000FF"},
                    BadStored{"LowerCaseColour", {"dump 2 1 000000", "0 0*1 0000ff"}, "not a colour: 0000ff: 0 0*1 0000ff"},
                    BadStored{"RunWithoutLength", {"dump 2 1 000000", "0 1 0000FF"}, "not a run X*N: 1: 0 1 0000FF"}),
    [](const testing::TestParamInfo<BadStored>& info) { return std::string(info.param.name); });

TEST(GoldenData, DifferencesNamePixelsAndOtherLinesWhole) {
    // Pixels are named as (column,row), counted from the dump's own first row and not from the
    // start of the output, so the pixel line before the dump does not shift them.
    const Lines want{"pixel 1 1 00000000", "dump 3 2", "000000 0000FF 000000", "000000 000000 000000"};
    EXPECT_EQ(golden::Differences(want, want), "");
    const Lines got{"pixel 1 1 00FFFFFF", "dump 3 2", "000000 000000 000000", "000000 000000 00FF00"};
    EXPECT_EQ(golden::Differences(want, got),
              "\n want: pixel 1 1 00000000\n got:  pixel 1 1 00FFFFFF"
              " (1,0) want 0000FF got 000000 (2,1) want 000000 got 00FF00");
    // A row of another length is reported once as a row, with no pixel of it compared.
    const Lines shorter{"pixel 1 1 00000000", "dump 3 2", "000000 0000FF", "000000 000000 000000"};
    EXPECT_EQ(golden::Differences(want, shorter), "\n row 0 differs in length");
}

}  // namespace
