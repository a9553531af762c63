// The program's start-up chain on a fresh data folder: the boot scene, the logo, the remote
// sheet and the cross-promotion, then the lobby, each scene change in the verbose log by name,
// within the logo's 2.5 s, the sheet screen's 8 s without a sheet and an instant promotion.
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
    // 2.5 s of logo and 8 s of sheet screen at 60 frames a second, and frames of slack for the
    // background loads: headless frames run back to back (20,000 of them in about half a
    // second), so a slow build or a busy machine spends many frames while a scene loads.
    const std::string command =
        "BULWARK_DATA_DIR='" + dir.Path("data") + "' '" + BULWARK_PROGRAM +
        "' --headless --frames 20000 --verbose < /dev/null > /dev/null 2> '" + dir.Path("stderr") +
        "'";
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
