// The replay tool's language: what it accepts beyond the recorded cases,
// and how it refuses what it cannot perform.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tools/canvas-replay/Replay.h"

namespace {

// Runs command text through the replay tool in memory and checks the exit status, output and error
// text. Replay hands a string to canvas_replay::Run through string streams and returns all three
// results together, so each test starts from a new run. The accepting tests compare the whole
// output, while the refusing ones look for a line number and a piece of the message.
struct Result {
    int status;
    std::string out, err;
};

Result Replay(const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = canvas_replay::Run(in, out, err);
    return {status, out.str(), err.str()};
}

TEST(Replay, StartsWithA64By64WhiteSurface) {
    // The default surface ends at 63, so column 64 is outside: it reads FFFFFFFF with status 0,
    // and the top byte tells it from a white pixel's 00FFFFFF.
    const Result r = Replay("pixel 63 63\npixel 64 0\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "pixel 63 63 00FFFFFF\npixel 64 0 FFFFFFFF\n");
}

TEST(Replay, SkipsCommentsAndBlankLinesAndTakesDollarColours) {
    const Result r = Replay("# a comment\n\n   \nsurface 3 1\r\n  pen 1 $0000ff\nmoveto 0 0\t\nlineto 3 0 # trailing\n"
                            "dump\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 7"), std::string::npos) << r.err;
    const Result ok = Replay("# a comment\n\n   \nsurface 3 1\r\n  pen 1 $0000ff\nmoveto 0 0\t\nlineto 2 0\ndump\n");
    EXPECT_EQ(ok.status, 0) << ok.err;
    // The line stops short of its end point, so lineto 2 0 colours columns 0 and 1 and leaves
    // column 2 white.
    EXPECT_EQ(ok.out, "dump 3 1\n0000FF 0000FF FFFFFF\n");
}

TEST(Replay, SurfaceStartsAFreshCanvas) {
    // Pen, mode and position are all changed before the second surface, so any of them carried
    // over would alter the dumped row.
    const Result r = Replay("surface 4 1\npen 3 0000FF\nmode xor\nmoveto 2 0\nbkmode transparent\n"
                            "surface 4 1\nlineto 3 0\nbrush solid 00FF00\nfillrect 3 0 4 1\ndump\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // Black 1-pixel pen in copy mode from (0, 0); a solid brush keeps working.
    EXPECT_EQ(r.out, "dump 4 1\n000000 000000 000000 00FF00\n");
}

struct BadInput {
    // Becomes the test's name suffix, so it must be unique and hold only characters GoogleTest
    // accepts there.
    const char* name;
    const char* input;
    int line;
    const char* message;
};

class Refused : public testing::TestWithParam<BadInput> {};

TEST_P(Refused, WithTheLineAndStatus2) {
    const BadInput& c = GetParam();
    const Result r = Replay(c.input);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line " + std::to_string(c.line) + ":"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Refused,
    testing::Values(
        BadInput{"UnknownCommand", "dump\nfloodfill 1 2 3\n", 2, "unknown command: floodfill"},
        BadInput{"MissingArgument", "surface 4\n", 1, "expected surface W H"},
        BadInput{"ExtraArgument", "moveto 1 2 3\n", 1, "expected moveto X Y"},
        BadInput{"NotAnInteger", "\n\nlineto 1 2x\n", 3, "not an integer: 2x"},
        BadInput{"IntegerTooLarge", "moveto 2147483648 0\n", 1, "integer out of range"},
        BadInput{"OddPolyline", "polyline 1 2 3\n", 1, "pairs of integers"},
        BadInput{"OddPolygon", "polygon 1 2 3 4 5\n", 1, "expected polygon X1 Y1"},
        BadInput{"ShortRectangle", "rectangle 1 2 3\n", 1, "expected rectangle L T R B"},
        BadInput{"LongFrame", "framerect 1 2 3 4 5\n", 1, "expected framerect L T R B"},
        BadInput{"UnknownFillMode", "fillmode evenodd\n", 1, "unknown fill mode: evenodd"},
        BadInput{"HatchedPolygon", "brush cross 0000FF\npolygon 0 0 4 0 4 4\n", 2, "bkmode transparent"},
        BadInput{"BadColour", "pen 1 red\n", 1, "not a colour"},
        BadInput{"SystemColour", "fill 8000000F\n", 1, "not a colour"},
        BadInput{"EmptyColour", "fill $\n", 1, "not a colour"},
        BadInput{"NegativePen", "pen -1 000000\n", 1, "pen width must not be negative"},
        BadInput{"UnknownMode", "mode and\n", 1, "unknown mode: and"},
        BadInput{"UnknownBrush", "brush dotted 000000\n", 1, "unknown brush style: dotted"},
        BadInput{"OpaqueBackground", "bkmode opaque\n", 1, "bkmode opaque is not supported"},
        BadInput{"UnknownBackground", "bkmode glass\n", 1, "unknown background mode"},
        BadInput{"HatchWithoutTransparency", "brush cross 0000FF\nfillrect 0 0 4 4\n", 2, "bkmode transparent"},
        BadInput{"HatchOnAFreshSurface", "bkmode transparent\nsurface 4 4\nbrush cross 0000FF\nfillrect 0 0 4 4\n",
                 4, "bkmode transparent"},
        BadInput{"NegativeSurface", "surface -1 4\n", 1, "must not be negative"},
        BadInput{"HugeSurface", "surface 2147483647 2147483647\n", 1, "surface too large"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Replay, OutputBeforeTheBadLineIsKept) {
    const Result r = Replay("surface 1 1\ndump\nbogus\ndump\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "dump 1 1\nFFFFFF\n");
}

}  // namespace
