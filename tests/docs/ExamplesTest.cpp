// Every C++ line of the README and of every reference page stands in a
// source that the build compiles and a test runs. The table says where
// each page's examples live; a page with examples that the table lacks
// fails, so a new page cannot go unchecked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/DocExamples.h"

namespace docs_test {
namespace {

namespace fs = std::filesystem;

// Ties documentation pages to the sources that hold their examples. One test walks the pages on
// disk and demands a table row for each one with code; the parameterised test goes the other way,
// from each row to its sources, and looks up every code line there. Both share the table from
// Pages() and resolve its paths against Root().
struct PageExamples {
    const char* page;
    std::vector<const char*> sources;
};

// Makes a failure name the page instead of dumping the struct's bytes. GoogleTest finds it because
// it is in the same namespace as the type.
void PrintTo(const PageExamples& examples, std::ostream* os) { *os << examples.page; }

// Paths are relative to the root with forward slashes, since they are compared as text with the
// pages found on disk.
const std::vector<PageExamples>& Pages() {
    static const std::vector<PageExamples> pages = {
        {"README.md", {"examples/squares.cpp", "examples/Drawing.h", "examples/star.cpp"}},
        {"docs/turtle.md", {"tests/turtle/ReferenceTest.cpp", "examples/squares.cpp"}},
        {"docs/turtle-commands.md", {"tests/turtle/DocsTest.cpp", "tests/turtle/LearnerCommandsTest.cpp"}},
        {"docs/pictures.md", {"tests/turtle/DocsTest.cpp"}},
        {"docs/canvas.md", {"tests/window/CanvasDocsTest.cpp", "tests/raster/CurvesTest.cpp"}},
        {"docs/controls.md", {"tests/controls/DocsTest.cpp", "tests/dialogs/DocsTest.cpp"}},
        {"docs/events.md", {"tests/events/DocsTest.cpp"}},
        {"docs/dialogs.md", {"tests/dialogs/DocsTest.cpp"}},
        {"docs/platform.md", {"tests/turtle/ReferenceTest.cpp", "examples/spiral.cpp"}},
        {"docs/definitions.md", {"tests/controls/DocsTest.cpp"}},
        {"docs/learn.md", {"examples/star.cpp", "tests/turtle/LearnTest.cpp"}},
    };
    return pages;
}

// Three steps up: tests/docs/data, tests/docs, tests, root. A trailing slash on TEST_DATA_DIR
// would use up one step and end in tests.
fs::path Root() {
    // TEST_DATA_DIR is this suite's data folder, tests/docs/data, which need not exist.
    return fs::path(TEST_DATA_DIR).parent_path().parent_path().parent_path();
}

TEST(DocExamples, EveryPageWithCodeHasItsTests) {
    std::vector<fs::path> pages{Root() / "README.md"};
    for (const fs::directory_entry& entry : fs::directory_iterator(Root() / "docs"))
        if (entry.path().extension() == ".md") pages.push_back(entry.path());
    // Guards against a wrong root: with hardly any pages found, the loop below would pass without
    // checking much.
    ASSERT_GT(pages.size(), 5u);
    for (const fs::path& page : pages) {
        // generic_string gives forward slashes on every platform, as the table has them.
        const std::string name = fs::relative(page, Root()).generic_string();
        const bool listed = std::any_of(Pages().begin(), Pages().end(),
                                        [&](const PageExamples& p) { return name == p.page; });
        EXPECT_TRUE(listed || test_support::DocCodeLines(page).empty())
            << name << " has C++ examples that no test holds: add the page and its tests to the table";
    }
}

class PageTest : public ::testing::TestWithParam<PageExamples> {};

TEST_P(PageTest, EveryCodeLineStandsInItsTests) {
    std::string code;
    // The sources are joined, so a line may stand in any one of them.
    for (const char* source : GetParam().sources) code += test_support::FileText(Root() / source);
    const std::vector<std::string> lines = test_support::DocCodeLines(Root() / GetParam().page);
    // A listed page without code fails too, which keeps outdated rows out of the table.
    EXPECT_FALSE(lines.empty()) << GetParam().page << " holds no C++ example";
    for (const std::string& line : lines)
        EXPECT_NE(code.find(line), std::string::npos) << GetParam().page << ": " << line;
}

// Test names may hold only letters, digits and underscores, so docs/turtle-commands.md becomes
// turtle_commands. The folder is dropped, so two pages with the same file name would clash.
std::string PageName(const ::testing::TestParamInfo<PageExamples>& info) {
    std::string name = fs::path(info.param.page).stem().string();
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Docs, PageTest, ::testing::ValuesIn(Pages()), PageName);

}  // namespace
}  // namespace docs_test
