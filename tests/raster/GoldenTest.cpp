// Replays every recorded case of the GDI reference (data/*.golden, written
// by record.py) through our canvas and compares what it prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/canvas-replay/Replay.h"

namespace {

// Reads recorded cases from text files, runs the commands of each through the canvas and reports
// the output lines that differ. LoadCases turns the files into GoldenCase values, which become the
// parameters of the Golden suite. Its test body splits the output with Lines, compares it with the
// recording index by index, and lets DescribeRow narrow a mismatch inside a dump to single cells.
// The last test loads the cases again to check that the set of tables is complete.
struct GoldenCase {
    std::string table;
    std::string name;
    std::string commands;
    std::vector<std::string> expected;
};

// A state machine per file: a marker counts only in the state that expects it, so "end" among the
// commands is kept as a command. A blank line between cases is stray and adds a failure, but
// reading goes on.
std::vector<GoldenCase> LoadCases() {
    std::vector<GoldenCase> cases;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(TEST_DATA_DIR))
        if (entry.path().extension() == ".golden") files.push_back(entry.path());
    // Directory order is unspecified; sorting fixes the case indices and the table order that
    // CoversEveryTable compares.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::ifstream in(path);
        std::string line;
        GoldenCase current;
        enum { Outside, Commands, Expected } part = Outside;
        while (std::getline(in, line)) {
            if (part == Outside && line.rfind("case ", 0) == 0) {
                // Replacing the whole struct also empties the commands and expected lines of the
                // case before.
                current = {path.stem().string(), line.substr(5), {}, {}};
                part = Commands;
            } else if (part == Commands && line == "expect") {
                part = Expected;
            } else if (part == Expected && line == "end") {
                cases.push_back(current);
                part = Outside;
            } else if (part == Commands) {
                current.commands += line + "\n";
            } else if (part == Expected) {
                current.expected.push_back(line);
            } else {
                ADD_FAILURE() << path << ": stray line: " << line;
            }
        }
        EXPECT_EQ(part, Outside) << path << ": last case not closed";
    }
    return cases;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Names the pixels that differ when both lines are rows of a dump.
std::string DescribeRow(const std::string& expected, const std::string& actual, int row) {
    std::istringstream e(expected), a(actual);
    std::ostringstream out;
    std::string ec, ac;
    // Stops where the shorter row ends, so unequal rows can give an empty text. "A B" against "A
    // C" in row 2 gives " (1,2) want B got C".
    for (int x = 0; e >> ec && a >> ac; ++x)
        if (ec != ac) out << " (" << x << "," << row << ") want " << ec << " got " << ac;
    return out.str();
}

class Golden : public testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, CanvasPrintsWhatTheGdiPrinted) {
    const GoldenCase& c = GetParam();
    std::istringstream in(c.commands);
    std::ostringstream out, err;
    ASSERT_EQ(canvas_replay::Run(in, out, err), 0) << err.str();
    const std::vector<std::string> actual = Lines(out.str());
    // Must stop the test here: the loop below indexes both lists with one counter.
    ASSERT_EQ(actual.size(), c.expected.size()) << c.commands;
    // Stays -1 until a dump header; after it, lines other than "pixel " answers count as rows.
    int row = -1;
    std::ostringstream diffs;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (actual[i].rfind("dump ", 0) == 0) {
            row = 0;
        } else if (row >= 0 && actual[i].rfind("pixel ", 0) != 0) {
            if (actual[i] != c.expected[i]) {
                const std::string cells = DescribeRow(c.expected[i], actual[i], row);
                diffs << (cells.empty() ? "\n row " + std::to_string(row) + " differs in length" : cells);
            }
            ++row;
            continue;
        }
        if (actual[i] != c.expected[i]) diffs << "\n want: " << c.expected[i] << "\n got:  " << actual[i];
    }
    EXPECT_TRUE(diffs.str().empty()) << c.commands << diffs.str();
}

std::string CaseName(const testing::TestParamInfo<GoldenCase>& info) {
    std::string name = info.param.table + "_" + info.param.name;
    // GoogleTest allows only letters, digits and underscores here. "a-b" and "a b" both become
    // "a_b", so the index keeps names unique.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Recorded, Golden, testing::ValuesIn(LoadCases()), CaseName);

TEST(GoldenData, CoversEveryTable) {
    std::vector<std::string> tables;
    // Cases of one file are adjacent, so comparing with the last name drops repeats.
    for (const GoldenCase& c : LoadCases())
        if (tables.empty() || tables.back() != c.table) tables.push_back(c.table);
    const std::vector<std::string> expected{"arcs",     "brushes",    "cursor",      "edge_lines", "ellipses", "pixels",
                                            "polygons", "rectangles", "round_rects", "thin_lines", "wide_lines", "xor"};
    EXPECT_EQ(tables, expected);
}

}  // namespace
