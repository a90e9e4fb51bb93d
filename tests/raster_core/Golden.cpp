/*
 * Turns tables of recorded drawing cases into GoogleTest tests. Main loads the tables asked for on
 * the command line and Register makes one test per case, plus one that reports what was wrong with
 * the table itself. A case's test expands the stored output to full rows, replays the commands and
 * compares the two line by line. The tests hold references into the tables, so a table must stay
 * in place, with its cases unchanged, from Register until RUN_ALL_TESTS returns.
 */
#include "tests/raster_core/Golden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string_view>

namespace golden {

namespace {

// The words are views into `line`, so its text must outlive them. Repeated spaces give no empty
// words: in "a  b" the second space is found at i itself, so nothing is pushed.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t end = std::min(line.find(' ', i), line.size());
        if (end > i) words.push_back(line.substr(i, end - i));
        i = end + 1;
    }
    return words;
}

// The whole text must be the number: "12x" fails because parsing stops at the x, and empty or
// overflowing text fails too. On failure `value` may still have been written, as 12 is there.
bool ReadInt(std::string_view text, int& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Lower-case digits are refused, since colours are later compared as text and "ff" would never
// equal "FF".
bool IsColour(std::string_view text) {
    return text.size() == 6 && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F');
           });
}

// One stored dump being expanded: rows of `width` colours of seven
// characters each ("RRGGBB "), the last one's space left off.
class Dump {
public:
    Dump(int width, int height, std::string_view background) : width_(width) {
        std::string row;
        for (int x = 0; x < width; ++x) (row += x ? " " : "") += background;
        rows_.assign(static_cast<std::size_t>(height), row);
    }

    // A stored row line: "Y X*N C X*N C ...", rows and runs in order.
    std::string Apply(std::string_view line) {
        // A row number followed by pairs makes an odd count of words, at least three. An empty
        // result means success; after an error the row may be half changed, and Expand then drops
        // the whole dump.
        const std::vector<std::string_view> words = Words(line);
        int y = 0;
        if (words.size() < 3 || words.size() % 2 == 0 || !ReadInt(words[0], y))
            return "expected Y X*N C ...";
        // Starting from -1, the strict comparison lets row 0 through and refuses negative and
        // repeated rows.
        if (y <= last_row_ || y >= static_cast<int>(rows_.size())) return "row out of order or beyond the dump";
        last_row_ = y;
        int next = 0;
        for (std::size_t i = 1; i < words.size(); i += 2) {
            const std::string_view run = words[i];
            const std::size_t star = run.find('*');
            int x = 0, n = 0;
            if (star == std::string_view::npos || !ReadInt(run.substr(0, star), x) || !ReadInt(run.substr(star + 1), n))
                return "not a run X*N: " + std::string(run);
            // `next` starts at 0, so this also refuses a negative x. Comparing n with width_ - x
            // avoids the overflow x + n could have: at width 64, a run 60*5 fails because 5 > 4.
            if (x < next || n < 1 || n > width_ - x) return "run out of order or beyond the row: " + std::string(run);
            if (!IsColour(words[i + 1])) return "not a colour: " + std::string(words[i + 1]);
            // Pixel k starts at character 7k, so pixel 2 takes characters 14 to 19. Six characters
            // replace six, which keeps the spaces and later offsets in place.
            for (int k = x; k < x + n; ++k) rows_[y].replace(static_cast<std::size_t>(k) * 7, 6, words[i + 1]);
            next = x + n;
        }
        return {};
    }

    void AppendTo(std::vector<std::string>& lines) const { lines.insert(lines.end(), rows_.begin(), rows_.end()); }

private:
    int width_;
    int last_row_ = -1;
    std::vector<std::string> rows_;
};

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
    // Stops at the end of the shorter row, so rows that agree up to there give an empty string,
    // which Differences reports as a difference in length.
    for (int x = 0; e >> ec && a >> ac; ++x)
        if (ec != ac) out << " (" << x << "," << row << ") want " << ec << " got " << ac;
    return out.str();
}

// The index keeps names apart once other characters become underscores: "a-b" and "a b" would both
// be a_b.
std::string TestName(const Case& c, std::size_t index) {
    std::string name = c.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name + "_" + std::to_string(index);
}

class CaseTest : public testing::Test {
public:
    CaseTest(const Table& table, const Case& c, Replay replay) : table_(table), case_(c), replay_(replay) {}

    void TestBody() override {
        const std::string where =
            "case " + case_.name + " (" + table_.name + ".golden, line " + std::to_string(case_.line) + ")\n";
        std::string error;
        const std::vector<std::string> expected = Expand(case_.stored, error);
        ASSERT_TRUE(error.empty()) << where << error;
        std::istringstream in(case_.commands);
        std::ostringstream out, err;
        ASSERT_EQ(replay_(in, out, err), 0) << where << err.str();
        const std::vector<std::string> actual = Lines(out.str());
        // Ends the test on unequal counts, so that the comparison below pairs each line with its
        // own counterpart.
        ASSERT_EQ(actual.size(), expected.size()) << where << case_.commands;
        const std::string differences = Differences(expected, actual);
        EXPECT_TRUE(differences.empty()) << where << case_.commands << differences;
    }

private:
    const Table& table_;
    const Case& case_;
    Replay replay_;
};

void Register(const Table& table, Replay replay) {
    const std::string suite = "Golden_" + table.name;
    // Both factories return testing::Test*, because GoogleTest requires one fixture type
    // throughout a suite.
    testing::RegisterTest(suite.c_str(), "Reads", nullptr, nullptr, __FILE__, __LINE__, [&table]() -> testing::Test* {
        struct Reads : testing::Test {
            explicit Reads(const Table& t) : table(t) {}
            void TestBody() override {
                for (const std::string& problem : table.problems) ADD_FAILURE() << table.name << ".golden: " << problem;
                // Without this, a table with no cases would pass unnoticed.
                EXPECT_FALSE(table.cases.empty()) << table.name << ".golden holds no case";
            }
            const Table& table;
        };
        return new Reads(table);
    });
    for (std::size_t i = 0; i < table.cases.size(); ++i) {
        const Case& c = table.cases[i];
        // The factory runs only inside RUN_ALL_TESTS. `c` names an element of table.cases, not a
        // loop-local copy, so capturing it by reference outlasts the loop.
        testing::RegisterTest(suite.c_str(), TestName(c, i).c_str(), nullptr, nullptr, __FILE__, __LINE__,
                              [&table, &c, replay]() -> testing::Test* { return new CaseTest(table, c, replay); });
    }
}

}  // namespace

// A line's meaning depends on the part it stands in: "case " opens a case only outside one, and
// within the commands it is just another command. Reading goes on after a stray line, blank ones
// included, so the remaining cases still become tests.
Table ReadTable(std::istream& in, const std::string& name) {
    Table table{name, {}, {}};
    Case current;
    enum { Outside, Commands, Expected } part = Outside;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (part == Outside && line.rfind("case ", 0) == 0) {
            current = {line.substr(5), number, {}, {}};
            part = Commands;
        } else if (part == Commands && line == "expect") {
            part = Expected;
        } else if (part == Expected && line == "end") {
            table.cases.push_back(std::move(current));
            part = Outside;
        } else if (part == Commands) {
            current.commands += line + "\n";
        } else if (part == Expected) {
            current.stored.push_back(line);
        } else {
            table.problems.push_back("line " + std::to_string(number) + ": stray line: " + line);
        }
    }
    // An unclosed case is reported but not added to the cases.
    if (part != Outside) table.problems.push_back("the last case, " + current.name + ", is not closed");
    return table;
}

Table LoadTable(const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(GOLDEN_DATA_DIR) / (name + ".golden");
    std::ifstream in(path);
    // An unreadable table becomes a problem that its Reads test reports as a failure.
    if (!in) return {name, {}, {"cannot be read: " + path.string()}};
    return ReadTable(in, name);
}

std::vector<std::string> TableNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(GOLDEN_DATA_DIR))
        if (entry.path().extension() == ".golden") names.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting keeps the order of registration stable.
    std::sort(names.begin(), names.end());
    return names;
}

// For example, "dump 3 2 FFFFFF" and "1 1*2 0000FF" become "dump 3 2", a row of three FFFFFF, and
// "FFFFFF 0000FF 0000FF". `error` is written only on failure, so the caller must pass it in empty.
std::vector<std::string> Expand(const std::vector<std::string>& stored, std::string& error) {
    std::vector<std::string> lines;
    std::unique_ptr<Dump> dump;
    for (const std::string& line : stored) {
        const std::vector<std::string_view> words = Words(line);
        if (!words.empty() && words[0] == "dump") {
            int w = 0, h = 0;
            if (words.size() != 4 || !ReadInt(words[1], w) || !ReadInt(words[2], h) || w < 0 || h < 0 ||
                !IsColour(words[3])) {
                error = "expected dump W H B: " + line;
                return {};
            }
            // A dump's rows are complete only when the next dump, a pixel line or the end of input
            // follows, so they are appended then.
            if (dump) dump->AppendTo(lines);
            lines.push_back("dump " + std::string(words[1]) + " " + std::string(words[2]));
            dump = std::make_unique<Dump>(w, h, words[3]);
        } else if (!words.empty() && words[0] == "pixel") {
            if (dump) dump->AppendTo(lines);
            dump.reset();
            lines.push_back(line);
        } else if (!dump) {
            error = "a row outside a dump: " + line;
            return {};
        } else if (std::string why = dump->Apply(line); !why.empty()) {
            error = why + ": " + line;
            return {};
        }
    }
    if (dump) dump->AppendTo(lines);
    return lines;
}

// `row` is -1 until a dump header appears in the actual output. From there, rows are compared
// pixel by pixel, while headers and pixel lines are compared as whole lines.
std::string Differences(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
    std::ostringstream diffs;
    int row = -1;
    for (std::size_t i = 0; i < actual.size() || i < expected.size(); ++i) {
        const std::string want = i < expected.size() ? expected[i] : "(nothing)";
        const std::string got = i < actual.size() ? actual[i] : "(nothing)";
        if (got.rfind("dump ", 0) == 0) {
            row = 0;
        } else if (row >= 0 && got.rfind("pixel ", 0) != 0) {
            if (got != want) {
                const std::string cells = DescribeRow(want, got, row);
                diffs << (cells.empty() ? "\n row " + std::to_string(row) + " differs in length" : cells);
            }
            ++row;
            continue;
        }
        if (got != want) diffs << "\n want: " << want << "\n got:  " << got;
    }
    return diffs.str();
}

int Main(int argc, char** argv, Replay replay) {
    // Must come before the loop: it removes GoogleTest's own flags from argv, which would
    // otherwise be refused as unknown.
    testing::InitGoogleTest(&argc, argv);
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.rfind("--golden=", 0) != 0) {
            std::cerr << argv[0] << ": unknown argument " << arg << " (expected --golden=TABLE or --golden=all)\n";
            return 64;
        }
        const std::string name(arg.substr(9));
        if (name == "all") {
            const std::vector<std::string> all = TableNames();
            names.insert(names.end(), all.begin(), all.end());
        } else {
            names.push_back(name);
        }
    }
    // Held until the tests have run: each refers to its case.
    std::vector<std::unique_ptr<Table>> tables;
    for (const std::string& name : names) {
        // Each table has its own allocation, so its address holds while the vector grows and the
        // registered references stay valid.
        tables.push_back(std::make_unique<Table>(LoadTable(name)));
        Register(*tables.back(), replay);
    }
    return RUN_ALL_TESTS();
}

}  // namespace golden
