/*
 * Checks how command-line words become options: flags may surround the subcommand's words, good
 * values land in their fields, and a bad one gives no options but a message. The tests go through
 * Parse, which builds the argument array a program receives at its start.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The words are taken by value, so the pointers handed to the parser are writable and stay valid
// until it returns.
std::optional<app::Options> Parse(std::vector<std::string> words, std::string* error = nullptr) {
    std::vector<char*> argv{const_cast<char*>("bulwark")};
    for (auto& w : words) argv.push_back(w.data());
    std::string e;
    auto o = app::ParseOptions(static_cast<int>(argv.size()), argv.data(), e);
    if (error) *error = e;
    return o;
}

}  // namespace

TEST(Options, flags_stand_before_or_after_the_subcommand) {
    auto before = Parse({"--data-dir", "/d", "save", "import", "f.json"});
    auto after = Parse({"save", "import", "f.json", "--data-dir", "/d", "--verbose"});
    ASSERT_TRUE(before && after);
    for (const auto& o : {*before, *after}) {
        EXPECT_EQ(o.dataDir, "/d");
        // The flags and their values are taken out, and the remaining words keep their order.
        EXPECT_EQ(o.command, (std::vector<std::string>{"save", "import", "f.json"}));
    }
    EXPECT_TRUE(after->verbose);
}

TEST(Options, a_bad_command_line_says_what_is_wrong) {
    std::string error;
    EXPECT_FALSE(Parse({"--frames", "-3"}, &error));
    EXPECT_EQ(error, "--frames needs a count");
    EXPECT_FALSE(Parse({"--data-dir"}, &error));
    EXPECT_EQ(error, "--data-dir needs a value");
    EXPECT_FALSE(Parse({"--bogus"}, &error));
    // In turn: no height, an empty height, an empty width, too small, a third part, and too wide.
    for (const char* size : {"2340", "2340x", "x1080", "10x10", "2340x1080x2", "99999x1080"}) {
        EXPECT_FALSE(Parse({"--window", size}, &error)) << size;
        EXPECT_EQ(error, "--window needs a size such as 2340x1080 (320x240 to 8192x8192)");
    }
    auto phone = Parse({"--window", "2340x1080"});
    ASSERT_TRUE(phone);
    EXPECT_EQ(phone->windowWidth, 2340);
    EXPECT_EQ(phone->windowHeight, 1080);
    auto o = Parse({"--headless", "--frames", "60", "--seed", "7", "--scene", "Showcase"});
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(*o->frames, 60);
    EXPECT_EQ(*o->seed, 7u);
    EXPECT_EQ(o->scene, "Showcase");
}

TEST(Options, autoplay_and_back_key_frames_for_capturing_a_battle) {
    auto o = Parse({"--autoplay", "--back-at", "200", "--back-at", "0", "--scene", "Mission_1"});
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->autoplay);
    // Frames are kept in the order given, not sorted, and 0 is a valid frame.
    EXPECT_EQ(o->backAt, (std::vector<long>{200, 0}));
    EXPECT_FALSE(Parse({})->autoplay);
    std::string error;
    for (std::vector<std::string> bad :
         {std::vector<std::string>{"--back-at", "-1"}, {"--back-at", "ten"}, {"--back-at"}}) {
        EXPECT_FALSE(Parse(bad, &error)) << bad.back();
        // Matches only the common start of the message, because a missing value and a bad number
        // may be worded differently.
        EXPECT_NE(error.find("--back-at needs a"), std::string::npos) << error;
    }
}
