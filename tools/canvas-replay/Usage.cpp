/*
 * Turns a command line into a replay run, a help text or a refusal. Main picks one of the three by
 * argument count and then by the argument itself, and only a run with no arguments reads the
 * input. The help text is built from the same table that Commands hands out, so a row added there
 * shows up in both. The table is constant, so calls share no changing state.
 */
#include "tools/canvas-replay/Usage.h"

#include <algorithm>
#include <ostream>
#include <string>

#include "tools/canvas-replay/Replay.h"

namespace canvas_replay {

namespace {

// A new command gets its row here; the usage lines up every row.
constexpr CommandHelp kCommands[] = {
    {"surface W H", "a new W x H bitmap, white, with a fresh canvas"},
    {"fill C", "every pixel := C"},
    {"pen W C", "solid pen, W pixels wide, colour C"},
    {"mode copy|xor", "the pen mode"},
    {"moveto X Y", "the pen position := (X, Y)"},
    {"lineto X Y", "a line from the pen position to (X, Y), which becomes the pen position"},
    {"polyline X1 Y1 X2 Y2 ...", "one shape through all the points"},
    {"brush S C", "brush style S (solid clear horizontal vertical fdiagonal bdiagonal cross diagcross), colour C"},
    {"bkmode transparent", "the only background mode: hatch gaps stay untouched"},
    {"bkcolor C", "accepted; only an opaque background would show it"},
    {"fillrect L T R B", "fills the rectangle with the brush, right and bottom edges excluded"},
    {"framerect L T R B", "a one-pixel border just inside the rectangle with the brush"},
    {"rectangle L T R B", "the rectangle outlined with the pen and filled with the brush"},
    {"polygon X1 Y1 X2 Y2 ...", "the closed polygon through the points, filled with the brush and outlined with the pen"},
    {"fillmode alternate|winding", "how polygon fills where its outline crosses itself"},
    {"ellipse L T R B", "the ellipse in the box, outlined with the pen and filled with the brush"},
    {"roundrect L T R B W H", "the box with corners rounded as quarters of a W x H ellipse"},
    {"arc L T R B X1 Y1 X2 Y2", "the ellipse's outline anticlockwise between the rays through (X1, Y1) and (X2, Y2)"},
    {"chord L T R B X1 Y1 X2 Y2", "that arc closed by a straight line, and filled"},
    {"pie L T R B X1 Y1 X2 Y2", "that arc closed by the radii, and filled"},
    {"pixel X Y", "prints \"pixel X Y CCCCCCCC\""},
    {"dump", "prints \"dump W H\" and H rows of W colours"},
};

// The exit status for a bad command line (EX_USAGE).
constexpr int kUsageError = 64;

}  // namespace

std::span<const CommandHelp> Commands() {
    // The table has static storage, so the span and the text it points at stay valid for the whole
    // run.
    return kCommands;
}

void PrintUsage(std::ostream& out) {
    out << "Usage: canvas-replay [--help] < commands\n"
           "Draws the commands read from standard input with the project's canvas and prints\n"
           "the pixels, in the language and format of the GDI reference program.\n"
           "One command per line; '#' starts a comment. Colours are $00BBGGRR in hex.\n"
           "\n"
           "Commands:\n";
    std::size_t width = 0;
    // The widest syntax sets the column. With "fillmode alternate|winding" at 26 characters,
    // "dump" gets 26 - 4 + 2 = 24 spaces after it. No row is wider than the maximum, so the
    // unsigned subtraction below cannot wrap.
    for (const CommandHelp& c : kCommands) width = std::max(width, c.syntax.size());
    for (const CommandHelp& c : kCommands)
        out << "  " << c.syntax << std::string(width - c.syntax.size() + 2, ' ') << c.meaning << '\n';
    out << "\n"
           "Exit status: 0; 2 after a malformed or unsupported line, which is named on\n"
           "standard error; 64 for a bad command line.\n";
}

int Main(std::span<char* const> args, std::istream& in, std::ostream& out, std::ostream& err) {
    // The first argument is the program name, so a size of 1 means none were given; an empty span
    // also lands here, before args[1] is read.
    if (args.size() <= 1) return Run(in, out, err);
    const std::string_view arg = args[1];
    // Help counts only as the sole argument: "--help x" is refused as too many.
    if (args.size() == 2 && (arg == "--help" || arg == "-h")) {
        PrintUsage(out);
        return 0;
    }
    err << "canvas-replay: " << (args.size() == 2 ? "unknown argument '" + std::string(arg) + "'" : "too many arguments")
        << "\n\n";
    // A refusal prints its usage to err, leaving out empty.
    PrintUsage(err);
    return kUsageError;
}

}  // namespace canvas_replay
