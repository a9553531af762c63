// The tests that open a window share the display ctest runs under, where (with no window
// manager) each window that opens takes the keyboard focus from the others, and a window
// without it pauses its game. tests/CMakeLists.txt lets the suites named Windowed* take the
// display in turn; this finds a test with a window in a suite of another name before it
// makes the windowed tests fail now and then.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

TEST(WindowTests, every_test_file_that_opens_a_window_holds_only_windowed_suites) {
    const fs::path tests = fs::path(BULWARK_TEST_FIXTURES).parent_path();
    const std::string opensWindow = std::string("Window::") + "Open(";  // not this file
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(tests)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find(opensWindow) == std::string::npos) continue;
        ++files;
        std::istringstream lines(text.str());
        for (std::string line; std::getline(lines, line);) {
            // TEST(Suite, name), TEST_F(Suite, name) or TEST_P(Suite, name) at a line's start.
            const std::size_t open = line.find('(');
            if (!line.starts_with("TEST") || open > 6 || line.find(',') == std::string::npos)
                continue;
            const std::string suite = line.substr(open + 1, line.find(',') - open - 1);
            EXPECT_TRUE(suite.starts_with("Windowed"))
                << fs::relative(entry.path(), tests).generic_string() << ": the suite " << suite
                << " opens a window; name it Windowed... so that it takes turns";
        }
    }
    EXPECT_GE(files, 2) << "the window tests were not found under " << tests;
}
