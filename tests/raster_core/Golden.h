#pragma once
// The GDI reference's recorded cases (tests/raster/data/*.golden, written
// by tests/raster/record.py, which describes the format) replayed and
// compared with what the reference printed.
//
// A table is read once, in the process that runs it, and each of its
// cases is a test of its own (suite Golden_<table>), so that a failing
// case is named and hides no other. Test programs register the tables
// asked for on their command line (see Main); CTest runs one process per
// table.
#include <iosfwd>
#include <string>
#include <vector>

namespace golden {

// A replay of the command language: 0 on success (see Language.h).
using Replay = int (*)(std::istream& in, std::ostream& out, std::ostream& err);

struct Case {
    std::string name;
    // The line of the file the case starts on.
    int line = 0;
    std::string commands;
    // What the reference printed, as stored: dumps by their runs.
    std::vector<std::string> stored;
};

struct Table {
    std::string name;
    std::vector<Case> cases;
    // Lines outside the form of a table, each named with its number.
    std::vector<std::string> problems;
};

Table ReadTable(std::istream& in, const std::string& name);

// The table `name` of the data folder; a file that cannot be opened is a problem.
Table LoadTable(const std::string& name);

// The tables of the data folder, by name, in order.
std::vector<std::string> TableNames();

// What the reference printed, from its stored form, line by line: each
// dump's rows in full. A stored line out of form stops it, with `error`
// saying which and why.
std::vector<std::string> Expand(const std::vector<std::string>& stored, std::string& error);

// How the replay's output differs from what the reference printed (both
// line by line): each differing pixel by its place, other lines whole;
// empty when they agree.
std::string Differences(const std::vector<std::string>& expected, const std::vector<std::string>& actual);

// A test program's main. `--golden=TABLE` (repeatable; `--golden=all` for
// every table) adds the cases of those tables, replayed by `replay`, to
// the program's own tests; the usual GoogleTest flags apply to all of them.
int Main(int argc, char** argv, Replay replay);

}  // namespace golden
