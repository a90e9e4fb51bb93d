#pragma once
// The docs' examples are there to be copied as they stand, so each line of
// a page's C++ blocks must be code the build compiles and a test runs: the
// test holding a page's examples checks that every such line stands in its
// own source, and an example changed on one side only fails.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace test_support {

inline std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The part of a page whose examples a test holds: from the heading line
// `from` on (the whole page when empty), less the section headed `skip`,
// or only the section headed `only`, where the examples are split between
// tests.
struct DocPart {
    std::string from;
    std::string skip;
    std::string only;
};

// The lines of the C++ blocks of `doc`'s part, trimmed, blank ones left out.
inline std::vector<std::string> DocCodeLines(const std::filesystem::path& doc, const DocPart& part = {}) {
    std::ifstream in(doc);
    EXPECT_TRUE(in) << doc;
    std::vector<std::string> lines;
    bool code = false, skipped = !part.only.empty();
    bool started = part.from.empty();
    for (std::string line; std::getline(in, line);) {
        if (!started) {
            started = line == part.from;
            continue;
        }
        if (line.rfind("## ", 0) == 0) {
            if (!part.skip.empty()) skipped = line == part.skip;
            if (!part.only.empty()) skipped = line != part.only;
        }
        if (skipped) continue;
        if (line.rfind("```", 0) == 0) {
            code = line == "```cpp";
            continue;
        }
        const std::size_t first = line.find_first_not_of(' ');
        if (code && first != std::string::npos) lines.push_back(line.substr(first));
    }
    return lines;
}

// Expects every code line of `doc`'s part within `code`; returns how many
// there are, so that the caller can tell that the page was read at all.
inline std::size_t ExpectDocCodeIn(const std::filesystem::path& doc, const std::string& code,
                                   const DocPart& part = {}) {
    const std::vector<std::string> lines = DocCodeLines(doc, part);
    for (const std::string& line : lines)
        EXPECT_NE(code.find(line), std::string::npos) << doc.filename().string() << ": " << line;
    return lines.size();
}

}  // namespace test_support
