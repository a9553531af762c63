// The program's start-up chain on a fresh data folder: the boot scene, the logo, the remote
// sheet and the cross-promotion, then the lobby, each scene change in the verbose log by name,
// within the logo's 2.5 s: with no sheet or promotion address set, both screens move on at once.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace {

TEST(StartupChain, a_fresh_install_reaches_the_lobby_through_the_logo) {
    testing_support::TempDir dir;
    ASSERT_FALSE(dir.Path().empty());
    // 4 s at 60 frames a second: the logo's 2.5 s and time for the scene changes, so a screen
    // that waits for nothing fails here. Headless frames wait for background loads, so a busy
    // machine needs no more frames than an idle one.
    const std::string command = "BULWARK_DATA_DIR='" + dir.Path("data") + "' '" + BULWARK_PROGRAM +
                                "' --headless --frames 240 --verbose < /dev/null > /dev/null 2> '" +
                                dir.Path("stderr") + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(dir.Path("stderr"));
    std::stringstream text;
    text << in.rdbuf();
    std::string scenes;
    std::string line;
    while (std::getline(text, line))
        if (line.rfind("Scene: ", 0) == 0) scenes += line.substr(7) + " ";
    EXPECT_EQ(scenes, "0_Boot 1_Logo 2_Sheet 2_Promotion 3_Lobby ");
}

}  // namespace
