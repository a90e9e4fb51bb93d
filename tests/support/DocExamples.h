#pragma once
// The docs' examples are there to be copied as they stand, so each line of
// a page's C++ blocks must be code the build compiles and a test runs:
// tests/docs holds, for every page, the sources its examples stand in and
// checks that every such line is found there, so that an example changed
// on one side only fails, and so does a page no test holds.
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

// The lines of the C++ blocks of `doc`, trimmed, blank ones left out.
inline std::vector<std::string> DocCodeLines(const std::filesystem::path& doc) {
    std::ifstream in(doc);
    EXPECT_TRUE(in) << doc;
    std::vector<std::string> lines;
    bool code = false;
    for (std::string line; std::getline(in, line);) {
        const std::size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos && line.compare(first, 3, "```") == 0) {
            code = line.compare(first, std::string::npos, "```cpp") == 0;
            continue;
        }
        if (code && first != std::string::npos) lines.push_back(line.substr(first));
    }
    return lines;
}

}  // namespace test_support
