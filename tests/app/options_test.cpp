/*
 * Checks how command-line words become an app::Options value and what the user is told when they
 * cannot. Every test hands its words to one helper, which lays them out as an argv behind a
 * program name and runs app::ParseOptions on it. An accepted line is judged by its fields and by
 * `command`, the words left for the subcommand; a refused one yields no value and is judged by its
 * error text. Notes on options a command has no use for come from a second step,
 * app::IgnoredOptionNotes, which reads the parsed value.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Takes the words by value because argv points straight into their buffers, which must stay alive
// and writable until ParseOptions returns. A caller's `error` is overwritten on success too, so it
// can be reused between calls.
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
    // The braces copy both results, and dereferencing them is valid only because the ASSERT above
    // has ended the test if either is empty.
    for (const auto& o : {*before, *after}) {
        EXPECT_EQ(o.dataDir, "/d");
        EXPECT_EQ(o.command, (std::vector<std::string>{"save", "import", "f.json"}));
    }
    EXPECT_TRUE(after->verbose);
}

TEST(Options, program_options_stand_before_or_after_bot_and_its_own_flags_are_its_words) {
    auto before = Parse({"--data-dir", "/d", "--content-dir", "/c", "bot", "--stage", "3"});
    auto after = Parse({"bot", "--stage", "3", "--content-dir", "/c", "--data-dir", "/d"});
    ASSERT_TRUE(before && after);
    for (const auto& o : {*before, *after}) {
        EXPECT_EQ(o.dataDir, "/d");
        EXPECT_EQ(o.contentDir, "/c");
        EXPECT_EQ(o.command, (std::vector<std::string>{"bot", "--stage", "3"}));
    }
    // The bot's own flags after `bot` (--seed, --scene, --max-seconds -1) are the bot's.
    auto own = Parse({"bot", "--scene", "Training", "--seed", "4", "--max-seconds", "-1"});
    ASSERT_TRUE(own);
    // The 4 stays among the command's words; had the program claimed the flag, `seed` would hold
    // it and `command` would be two words shorter.
    EXPECT_FALSE(own->seed);
    EXPECT_EQ(own->command, (std::vector<std::string>{"bot", "--scene", "Training", "--seed", "4",
                                                      "--max-seconds", "-1"}));
}

TEST(Options, an_unknown_word_names_the_closest_valid_one) {
    const struct {
        std::vector<std::string> words;
        const char* error;
    } cases[] = {
        {{"--dat-dir", "/d"}, "unknown argument --dat-dir (did you mean --data-dir?)"},
        {{"--screnshot", "x.png"}, "unknown argument --screnshot (did you mean --screenshot?)"},
        {{"bto", "--stage", "1"}, "unknown argument bto (did you mean bot?)"},
        {{"prefs", "list", "--verbos"}, "unknown argument --verbos (did you mean --verbose?)"},
        {{"bot", "--stgae", "1"}, "unknown argument --stgae (did you mean --stage?)"},
        {{"crawl", "--langauge", "GE"}, "unknown argument --langauge (did you mean --language?)"},
        {{"--show-fp"}, "unknown argument --show-fp (did you mean --show-fps?)"},
        {{"--zzzzzzzz"}, "unknown argument --zzzzzzzz"},  // nothing is close
    };
    // The whole message is compared, so a missing or different suggestion fails as well. The cases
    // cover misspelt program options before and after a subcommand, a subcommand's own flags and
    // the subcommand itself.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.words, &error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(Options, a_command_names_each_option_it_does_not_use) {
    const struct {
        std::vector<std::string> words;
        std::vector<std::string> notes;
    } cases[] = {
        {{"--data-dir", "/d", "bot", "--stage", "1"},
         {"bulwark: bot does not use --data-dir (it fights headless with a store of its own); "
          "it is ignored"}},
        {{"save", "export", "--scene", "X", "--data-dir", "/d"},
         {"bulwark: save does not use --scene (it reads and writes only the save record); it is "
          "ignored"}},
        {{"--frames", "9", "check-content"},
         {"bulwark: check-content does not use --frames (it reads only the content); it is "
          "ignored"}},
        {{"--allow-missing", "--headless"},
         {"bulwark: playing does not use --allow-missing (only save import does); it is "
          "ignored"}},
        {{"--seed", "3", "--verbose", "bot", "--all"}, {}},  // the bot takes --seed as its own
        {{"prefs", "list", "--data-dir", "/d", "--verbose"}, {}},
    };
    for (const auto& c : cases) {
        auto o = Parse(c.words);
        ASSERT_TRUE(o) << c.words[0];
        // Comparing the whole list makes an empty expectation mean silence: one extra note fails
        // the case.
        EXPECT_EQ(app::IgnoredOptionNotes(*o), c.notes) << c.words[0];
    }
}

TEST(Options, a_bad_command_line_says_what_is_wrong) {
    std::string error;
    EXPECT_FALSE(Parse({"--frames", "-3"}, &error));
    EXPECT_EQ(error, "--frames needs a count");
    EXPECT_FALSE(Parse({"--data-dir"}, &error));
    EXPECT_EQ(error, "--data-dir needs a value");
    EXPECT_FALSE(Parse({"--bogus"}, &error));
    // The first five are malformed: a missing number, a trailing letter or a third part. 10x10 is
    // well formed but below 320x240, and 99999 exceeds 8192.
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
    // The frames keep the order they were given in, 200 before 0, and frame 0 is a valid choice.
    EXPECT_EQ(o->backAt, (std::vector<long>{200, 0}));
    EXPECT_FALSE(Parse({})->autoplay);
    std::string error;
    // The first entry spells out its type because the element type of the braced list is deduced
    // from it; bare braces alone would not compile.
    for (std::vector<std::string> bad :
         {std::vector<std::string>{"--back-at", "-1"}, {"--back-at", "ten"}, {"--back-at"}}) {
        EXPECT_FALSE(Parse(bad, &error)) << bad.back();
        // Only the common start of the message is matched, so one check serves both a bad number
        // and a missing value.
        EXPECT_NE(error.find("--back-at needs a"), std::string::npos) << error;
    }
}
