// The replay tool's command line: its usage on --help and on bad
// arguments, and a usage that lists only commands the tool performs.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/canvas-replay/Replay.h"
#include "tools/canvas-replay/Usage.h"

namespace {

struct Result {
    int status;
    std::string out, err;
};

Result Main(std::vector<std::string> words, const std::string& input = "dump\n") {
    words.insert(words.begin(), "canvas-replay");
    std::vector<char*> args;
    for (std::string& w : words) args.push_back(w.data());
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = canvas_replay::Main(args, in, out, err);
    return {status, out.str(), err.str()};
}

TEST(ReplayUsage, HelpPrintsEveryCommandAndReadsNoInput) {
    for (const std::string flag : {"--help", "-h"}) {
        const Result r = Main({flag});
        EXPECT_EQ(r.status, 0) << flag;
        EXPECT_EQ(r.err, "") << flag;
        EXPECT_EQ(r.out.rfind("Usage: canvas-replay", 0), 0u) << r.out;
        for (const canvas_replay::CommandHelp& c : canvas_replay::Commands())
            EXPECT_NE(r.out.find("  " + std::string(c.syntax) + "  "), std::string::npos) << c.syntax;
        EXPECT_EQ(r.out.find("dump 64 64"), std::string::npos) << "read standard input";
    }
}

TEST(ReplayUsage, BadArgumentsAreNamedWithTheUsageOnStandardError) {
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--hepl"}, "unknown argument '--hepl'"},
        {{"-"}, "unknown argument '-'"},
        {{"commands.txt"}, "unknown argument 'commands.txt'"},
        {{"--help", "extra"}, "too many arguments"},
    };
    for (const auto& c : cases) {
        const Result r = Main(c.args);
        EXPECT_EQ(r.status, 64) << c.says;
        EXPECT_EQ(r.out, "") << c.says;
        EXPECT_EQ(r.err.rfind("canvas-replay: " + c.says + "\n", 0), 0u) << r.err;
        EXPECT_NE(r.err.find("Usage: canvas-replay"), std::string::npos) << r.err;
    }
}

TEST(ReplayUsage, NoArgumentsReplaysStandardInput) {
    const Result r = Main({}, "surface 1 1\ndump\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "dump 1 1\nFFFFFF\n");
}

// A command the usage lists but the tool does not know would be refused as
// unknown; with no arguments it may be refused for those only.
TEST(ReplayUsage, ListsOnlyCommandsTheToolKnows) {
    for (const canvas_replay::CommandHelp& c : canvas_replay::Commands()) {
        const std::string command(c.syntax.substr(0, c.syntax.find(' ')));
        std::istringstream in(command + "\n");
        std::ostringstream out, err;
        canvas_replay::Run(in, out, err);
        EXPECT_EQ(err.str().find("unknown command"), std::string::npos) << err.str();
    }
}

}  // namespace
