#pragma once
// The replay tool's command line: no arguments replays standard input;
// --help (or -h) prints the usage; anything else is refused with it.
#include <iosfwd>
#include <span>
#include <string_view>

namespace canvas_replay {

struct CommandHelp {
    std::string_view syntax;
    std::string_view meaning;
};

// One row per command of the language, in the order the usage lists them.
std::span<const CommandHelp> Commands();

void PrintUsage(std::ostream& out);

// The tool's main: the exit status is 0, 2 after a bad line of input (see
// Run), or 64 for a bad command line.
int Main(std::span<char* const> args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace canvas_replay
