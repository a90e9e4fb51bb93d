/*
 * Runs a script of drawing commands against a canvas and writes the pixels it asks for as text.
 * Run reads a line, splits off the command and hands its words, as Arguments, to one Session,
 * which checks and converts them and calls the current Target. Session tries the commands in
 * groups, and a group returns false for a command that is not its own. The brush style and
 * background mode last from line to line, until `surface` replaces the target. A BadLine thrown
 * while a command is performed ends the script with that line reported.
 */
#include "tools/canvas-replay/Language.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace canvas_replay {

namespace {

// A surface larger than this is refused rather than allocated (1 GiB of pixels).
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 28;

// The one exception Run catches; others pass through to its caller. Its text becomes the middle
// part of the reported message.
struct BadLine : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The words are views into the caller's text, not copies, so that text must outlive this object.
// Run meets this because it reads the next line only after the object is gone.
class Arguments {
public:
    explicit Arguments(std::string_view rest) {
        std::size_t i = 0;
        while (i < rest.size()) {
            while (i < rest.size() && IsSpace(rest[i])) ++i;
            const std::size_t start = i;
            while (i < rest.size() && !IsSpace(rest[i])) ++i;
            // Blanks at the end leave `start` at the end of the text with nothing to add: " 3  4 "
            // gives the two words 3 and 4.
            if (i > start) words_.push_back(rest.substr(start, i - start));
        }
    }

    std::size_t size() const { return words_.size(); }

    // Requires exactly `n` arguments, described by `usage`.
    void Expect(std::size_t n, const char* usage) const {
        if (words_.size() != n) throw BadLine(std::string("expected ") + usage);
    }

    // Indexes without a check, so Expect or a size test has to come first. The whole word must be
    // used up: `-5` gives -5, while `12x` stops at the x and `+5` does not parse at all, and both
    // are refused.
    int Int(std::size_t i) const {
        const std::string_view w = words_[i];
        int value = 0;
        const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
        if (ec == std::errc::result_out_of_range) throw BadLine("integer out of range: " + std::string(w));
        if (ec != std::errc() || end != w.data() + w.size()) throw BadLine("not an integer: " + std::string(w));
        return value;
    }

    // A plain colour in hex, $00BBGGRR, with an optional leading `$`.
    raster::Color Color(std::size_t i) const {
        std::string_view w = words_[i];
        if (!w.empty() && w.front() == '$') w.remove_prefix(1);
        std::uint32_t value = 0;
        const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value, 16);
        // A lone `$` is empty by now and is refused; `0x10` stops at the x; `1000000` parses but
        // is above the limit. `$0000FF` gives 255.
        if (w.empty() || ec != std::errc() || end != w.data() + w.size() || value > 0xFFFFFF)
            throw BadLine("not a colour (hex 000000 .. FFFFFF): " + std::string(words_[i]));
        return value;
    }

    std::string_view Word(std::size_t i) const { return words_[i]; }

private:
    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
    std::vector<std::string_view> words_;
};

BrushStyle BrushStyleOf(std::string_view name) {
    struct Entry {
        std::string_view name;
        BrushStyle style;
    };
    static constexpr Entry kStyles[] = {
        {"solid", BrushStyle::Solid},         {"clear", BrushStyle::Clear},
        {"horizontal", BrushStyle::Horizontal}, {"vertical", BrushStyle::Vertical},
        {"fdiagonal", BrushStyle::FDiagonal}, {"bdiagonal", BrushStyle::BDiagonal},
        {"cross", BrushStyle::Cross},         {"diagcross", BrushStyle::DiagCross},
    };
    for (const Entry& e : kStyles)
        if (e.name == name) return e.style;
    throw BadLine("unknown brush style: " + std::string(name));
}

bool Hatched(BrushStyle style) {
    return style != BrushStyle::Solid && style != BrushStyle::Clear;
}

// The pairs of integers of a polyline or polygon.
std::vector<raster::Point> PointsOf(const Arguments& args, const char* usage) {
    if (args.size() % 2 != 0) throw BadLine(std::string("expected ") + usage + " (pairs of integers)");
    std::vector<raster::Point> points;
    for (std::size_t i = 0; i < args.size(); i += 2) points.push_back({args.Int(i), args.Int(i + 1)});
    return points;
}

class Session {
public:
    // The starting surface lets a script draw before its first `surface` command.
    Session(std::ostream& out, MakeTarget make) : out_(out), make_(make) { NewSurface(64, 64); }

    // Each group either does the command and returns true, or returns false so that the next is
    // tried; only when all three have declined is the command unknown.
    void Perform(std::string_view command, const Arguments& args) {
        if (command == "surface") {
            args.Expect(2, "surface W H");
            NewSurface(args.Int(0), args.Int(1));
        } else if (command == "pixel") {
            args.Expect(2, "pixel X Y");
            const int x = args.Int(0), y = args.Int(1);
            char text[64];
            std::snprintf(text, sizeof text, "pixel %d %d %08X\n", x, y, static_cast<unsigned>(target_->Pixel(x, y)));
            out_ << text;
        } else if (command == "dump") {
            args.Expect(0, "dump");
            Dump();
        } else if (!PerformState(command, args) && !PerformStraight(command, args) && !PerformCurve(command, args)) {
            throw BadLine("unknown command: " + std::string(command));
        }
    }

private:
    // The pen, the brush and the modes; false for any other command.
    bool PerformState(std::string_view command, const Arguments& args) {
        if (command == "fill") {
            args.Expect(1, "fill C");
            target_->Fill(args.Color(0));
        } else if (command == "pen") {
            args.Expect(2, "pen W C");
            const int width = args.Int(0);
            if (width < 0) throw BadLine("pen width must not be negative");
            target_->SetPen(width, args.Color(1));
        } else if (command == "mode") {
            args.Expect(1, "mode copy|xor");
            if (args.Word(0) == "copy") target_->SetXor(false);
            else if (args.Word(0) == "xor") target_->SetXor(true);
            else throw BadLine("unknown mode: " + std::string(args.Word(0)));
        } else if (command == "brush") {
            args.Expect(2, "brush STYLE C");
            // Kept here as well as in the target, because RequireBackgroundMode looks at it before
            // a shape that uses the brush.
            brush_ = BrushStyleOf(args.Word(0));
            target_->SetBrush(brush_, args.Color(1));
        } else if (command == "bkmode") {
            args.Expect(1, "bkmode transparent");
            // Tested before the general check, which would otherwise report `opaque` as an unknown
            // mode instead of saying why it is refused.
            if (args.Word(0) == "opaque")
                throw BadLine("bkmode opaque is not supported: this canvas draws hatches transparently");
            if (args.Word(0) != "transparent") throw BadLine("unknown background mode: " + std::string(args.Word(0)));
            transparent_ = true;
        } else if (command == "bkcolor") {
            args.Expect(1, "bkcolor C");
            // The colour has no effect, as hatch gaps are left unpainted; converting it still
            // refuses a malformed one.
            args.Color(0);
        } else if (command == "fillmode") {
            args.Expect(1, "fillmode alternate|winding");
            if (args.Word(0) == "alternate") target_->SetWinding(false);
            else if (args.Word(0) == "winding") target_->SetWinding(true);
            else throw BadLine("unknown fill mode: " + std::string(args.Word(0)));
        } else {
            return false;
        }
        return true;
    }

    // The lines and the straight-edged shapes; false for any other command.
    bool PerformStraight(std::string_view command, const Arguments& args) {
        if (command == "moveto" || command == "lineto") {
            args.Expect(2, command == "moveto" ? "moveto X Y" : "lineto X Y");
            const raster::Point p{args.Int(0), args.Int(1)};
            if (command == "moveto") target_->MoveTo(p);
            else target_->LineTo(p);
            return true;
        }
        if (command == "polyline") {
            target_->Polyline(PointsOf(args, "polyline X1 Y1 X2 Y2 ..."));
            return true;
        }
        if (command == "fillrect") {
            args.Expect(4, "fillrect L T R B");
            RequireBackgroundMode();
            target_->FillRect({args.Int(0), args.Int(1), args.Int(2), args.Int(3)});
            return true;
        }
        // Commands of other groups must leave before the mode check; otherwise, with a hatched
        // brush, `arc` or a mistyped command would fail for want of `bkmode transparent`.
        if (command != "framerect" && command != "rectangle" && command != "polygon") return false;
        RequireBackgroundMode();
        if (command == "polygon") {
            target_->Polygon(PointsOf(args, "polygon X1 Y1 X2 Y2 ..."));
            return true;
        }
        args.Expect(4, command == "rectangle" ? "rectangle L T R B" : "framerect L T R B");
        const raster::Rect r{args.Int(0), args.Int(1), args.Int(2), args.Int(3)};
        if (command == "rectangle") target_->Rectangle(r);
        else target_->FrameRect(r);
        return true;
    }

    // The curved shapes; false for any other command.
    bool PerformCurve(std::string_view command, const Arguments& args) {
        const bool arc = command == "arc", chord = command == "chord", pie = command == "pie";
        if (command != "ellipse" && command != "roundrect" && !arc && !chord && !pie) return false;
        // An arc is an open line with nothing to fill, so it alone needs no background mode.
        if (!arc) RequireBackgroundMode();
        if (command == "ellipse") {
            args.Expect(4, "ellipse L T R B");
            target_->Ellipse({args.Int(0), args.Int(1), args.Int(2), args.Int(3)});
        } else if (command == "roundrect") {
            args.Expect(6, "roundrect L T R B W H");
            target_->RoundRect({args.Int(0), args.Int(1), args.Int(2), args.Int(3)}, args.Int(4), args.Int(5));
        } else {
            args.Expect(8, "arc|chord|pie L T R B X1 Y1 X2 Y2");
            int v[8];
            for (std::size_t i = 0; i < 8; ++i) v[i] = args.Int(i);
            target_->Arc(arc ? ArcKind::Arc : chord ? ArcKind::Chord : ArcKind::Pie, {v[0], v[1], v[2], v[3]},
                         {v[4], v[5]}, {v[6], v[7]});
        }
        return true;
    }

    // A fresh device context draws hatch gaps in the background colour,
    // which no target does.
    void RequireBackgroundMode() const {
        // After `brush cross 0000FF`, `rectangle 0 0 9 9` is refused until `bkmode transparent`
        // has been given. Solid and clear brushes pass in either state, having no gaps.
        if (Hatched(brush_) && !transparent_)
            throw BadLine("a hatched brush needs 'bkmode transparent' first (this canvas leaves hatch gaps untouched)");
    }

    void NewSurface(int w, int h) {
        if (w < 0 || h < 0) throw BadLine("surface size must not be negative");
        // The product is taken in 64 bits, since 65536 x 65536 would not fit an int. 16384 x 16384
        // is exactly the limit and passes; one more column does not. A size of 0 is accepted.
        if (static_cast<std::int64_t>(w) * h > kMaxPixels) throw BadLine("surface too large");
        target_ = make_(w, h);
        // The new target knows nothing of earlier settings, so these two start over with it: a
        // script must repeat `brush` and `bkmode` after each `surface`.
        brush_ = BrushStyle::Solid;
        transparent_ = false;
    }

    void Dump() {
        const raster::Surface& s = target_->Pixels();
        out_ << "dump " << s.width() << ' ' << s.height() << '\n';
        std::string row;
        // A space, six digits and the closing zero fill these 8 bytes exactly; a wider format
        // needs a larger cell.
        char cell[8];
        for (int y = 0; y < s.height(); ++y) {
            row.clear();
            const raster::Color* line = s.scanline(y);
            for (int x = 0; x < s.width(); ++x) {
                std::snprintf(cell, sizeof cell, x ? " %06X" : "%06X", static_cast<unsigned>(line[x]));
                row += cell;
            }
            row += '\n';
            out_ << row;
        }
    }

    std::ostream& out_;
    MakeTarget make_;
    std::unique_ptr<Target> target_;
    BrushStyle brush_ = BrushStyle::Solid;
    bool transparent_ = false;
};

}  // namespace

int Run(std::istream& in, std::ostream& out, std::ostream& err, MakeTarget make) {
    Session session(out, make);
    std::string line;
    for (long number = 1; std::getline(in, line); ++number) {
        std::string_view text = line;
        const std::size_t start = text.find_first_not_of(" \t\r\v\f");
        // Blank lines and comments are skipped but still counted, so a reported number matches the
        // script.
        if (start == std::string_view::npos || text[start] == '#') continue;
        text.remove_prefix(start);
        const std::size_t end = text.find_first_of(" \t\r\v\f");
        const std::string_view command = text.substr(0, end);
        // substr would throw for a start of npos, so a command without arguments gets an empty
        // view.
        const Arguments args(end == std::string_view::npos ? std::string_view{} : text.substr(end));
        try {
            session.Perform(command, args);
        } catch (const BadLine& e) {
            // Puts the results of earlier lines ahead of the message when both streams reach the
            // same place.
            out.flush();
            err << "canvas-replay: line " << number << ": " << e.what() << ": " << line << '\n';
            return 2;
        }
        // A caller that sends one command at a time can read each answer before sending the next.
        out.flush();
    }
    return 0;
}

}  // namespace canvas_replay
