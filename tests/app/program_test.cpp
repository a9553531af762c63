// The program as a user runs it: the real binary, its exit code and what it prints.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// What one run left behind. The code stays -1 until the run has ended, a value no exit status can
// take.
struct Ran {
    int code = -1;
    std::string out, err;
};

// Reads the file byte for byte, without newline translation, so contents can be compared exactly.
// A file that cannot be opened gives an empty string.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Makes one shell word of any text. Inside single quotes only the quote itself is special, so each
// one closes the quoting, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& word) {
    std::string q = "'";
    for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs `bulwark ARGS` through the shell (`args` is shell text) with the store in `dataDir`
// unless the arguments say otherwise; `input` is the shell redirection for standard input.
Ran Bulwark(const testing_support::TempDir& dir, const std::string& args,
            const std::string& input = "< /dev/null") {
    // Both files have fixed names in the test's folder, so a later run in the same folder
    // overwrites them; that is why their text is read into the result before returning.
    const std::string out = dir.Path("stdout"), err = dir.Path("stderr");
    // The assignment in front of the command sets the variable for this one process only. `args`
    // and `input` go in unquoted so that they can hold several words, which leaves callers to
    // quote their paths.
    const std::string command = "BULWARK_DATA_DIR=" + Quoted(dir.Path("data")) + " " +
                                Quoted(BULWARK_PROGRAM) + " " + args + " " + input + " > " +
                                Quoted(out) + " 2> " + Quoted(err);
    const int status = std::system(command.c_str());
    Ran r;
    // A signal shows up in one of two ways: the shell reports it as exit code 128 plus its number,
    // or the shell was replaced by the program and the signal is in the status itself. Both give
    // the same number, for example 134 for SIGABRT (6), so a crash cannot pass for the exit codes
    // 1 and 2 expected below.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = Slurp(out);
    r.err = Slurp(err);
    return r;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Creates the parent folders first, since opening a stream does not. The temporary stream closes
// at the end of its statement, so the file is complete when a program is started on it.
void Write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Asks the shell, which searches the same PATH that the later commands use. The name is not
// quoted, so it must be a plain word.
bool Have(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

TEST(Program, help_and_version_print_and_exit_zero) {
    testing_support::TempDir dir;
    // The last entry is two words to the shell, which shows that a subcommand followed by --help
    // prints the same general usage.
    for (const char* flag : {"--help", "-h", "prefs --help"}) {
        const Ran r = Bulwark(dir, flag);
        EXPECT_EQ(r.code, 0) << flag << r.err;
        EXPECT_TRUE(Contains(r.out, "usage: bulwark")) << flag << r.out;
        EXPECT_TRUE(Contains(r.out, "--screenshot FILE")) << r.out;
    }
    const Ran v = Bulwark(dir, "--version");
    EXPECT_EQ(v.code, 0);
    EXPECT_TRUE(v.out.starts_with("bulwark ")) << v.out;
    EXPECT_FALSE(fs::exists(dir.Path("data")));  // nothing was opened
}

TEST(Program, an_unknown_scene_lists_the_scenes_and_says_names_match_exactly) {
    testing_support::TempDir dir;
    // The name differs from the real scene only in its first letter's case, which is enough to be
    // refused.
    const Ran r = Bulwark(dir, "--headless --frames 1 --scene showcase");
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Contains(r.err, "no scene named \"showcase\"")) << r.err;
    EXPECT_TRUE(Contains(r.err, "matched exactly")) << r.err;
    EXPECT_TRUE(Contains(r.err, "the scenes are: 0_Boot, ")) << r.err;
    // The comma in front ties this to the list of scenes; the capital letter keeps it from
    // matching the echoed name.
    EXPECT_TRUE(Contains(r.err, ", Showcase")) << r.err;
}

TEST(Program, a_screenshot_that_cannot_be_written_fails_before_the_first_frame) {
    testing_support::TempDir dir;
    // No display is needed to find these: the checks come before the window.
    Ran r = Bulwark(dir, "--scene Showcase --frames 100000 --screenshot " +
                             Quoted(dir.Path("no/such/folder/x.png")));
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Contains(r.err, "does not exist")) << r.err;
    // The absent data folder shows that the program gave up before creating a store.
    EXPECT_FALSE(fs::exists(dir.Path("data")));

    // Here the folder exists, so the path is fine; with zero frames there is no picture to save,
    // and that must be an error rather than a silent success.
    r = Bulwark(dir, "--scene Showcase --frames 0 --screenshot " + Quoted(dir.Path("x.png")));
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Contains(r.err, "nothing was written")) << r.err;
    EXPECT_FALSE(fs::exists(dir.Path("x.png")));
}

TEST(Program, empty_folder_names_are_refused) {
    testing_support::TempDir dir;
    // The shell turns '' into an empty argument, not a missing one, so the option does receive a
    // value and the value itself has to be refused.
    for (const char* args : {"--data-dir '' --headless --frames 1", "--data-dir '' prefs list",
                             "--content-dir '' check-content", "--screenshot '' --frames 1"}) {
        const Ran r = Bulwark(dir, args);
        // Code 2 marks a command line that is refused, as opposed to the 1 that the other tests
        // expect when an accepted command fails.
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_TRUE(Contains(r.err, "--")) << r.err;
    }
}

TEST(Program, a_store_that_cannot_be_opened_says_why_and_is_left_untouched) {
    testing_support::TempDir dir;
    Write(dir.Path("file"), "x");  // the data directory is a file
    // The option wins over the BULWARK_DATA_DIR that the helper sets, so the program meets the
    // plain file.
    Ran r = Bulwark(dir, "--headless --frames 1 --data-dir " + Quoted(dir.Path("file")));
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Contains(r.err, "cannot open the preference store in")) << r.err;
    EXPECT_TRUE(Contains(r.err, "is not a folder")) << r.err;

    const std::string notADatabase = "this is somebody's notes, not a database\n";
    Write(dir.Path("odd/prefs.sqlite"), notADatabase);
    for (const char* command : {"--headless --frames 1", "prefs list", "save export"}) {
        r = Bulwark(dir, std::string(command) + " --data-dir " + Quoted(dir.Path("odd")));
        EXPECT_EQ(r.code, 1) << command;
        EXPECT_TRUE(Contains(r.err, "not an SQLite database")) << command << ": " << r.err;
        // The message offers a shell command that moves the file out of the way, with its path
        // quoted.
        EXPECT_TRUE(Contains(r.err, "mv '")) << r.err;
    }
    // Compared after all three commands have run, so none of them may have changed a single byte.
    EXPECT_EQ(Slurp(dir.Path("odd/prefs.sqlite")), notADatabase);

    if (geteuid() == 0 && Have("setpriv")) {
        // Permissions do not stop root: ask as an ordinary user.
        fs::create_directories(dir.Path("locked"));
        // This replaces the whole mode: others may list and enter the folder but not write to it,
        // and the group gets nothing. The ids used below are neither the owner's nor the group's,
        // so the bits for others decide.
        fs::permissions(dir.Path("locked"),
                        fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
        // The enclosing temporary folder must let others pass through, or the path could not be
        // reached at all and the refusal would not come from the locked folder. `add` keeps the
        // bits already set.
        fs::permissions(dir.Path(""), fs::perms::others_exec, fs::perm_options::add);
        const std::string program = Quoted(BULWARK_PROGRAM);
        const std::string command = "setpriv --reuid=65534 --regid=65534 --clear-groups " +
                                    program + " prefs set --data-dir " +
                                    Quoted(dir.Path("locked")) + " < /dev/null 2> " +
                                    Quoted(dir.Path("err"));
        // Any failure gives a nonzero status, setpriv's own included; the text checked next is
        // what ties it to permissions.
        EXPECT_NE(std::system(command.c_str()), 0);
        EXPECT_TRUE(Contains(Slurp(dir.Path("err")), "permission denied"))
            << Slurp(dir.Path("err"));
    }
}

TEST(Program, save_import_of_a_folder_a_huge_or_missing_file_is_a_clear_error) {
    testing_support::TempDir dir;
    fs::create_directories(dir.Path("folder"));
    {
        // Seeking past the end and writing one byte gives a file of 64 * 1024 * 1024 + 1 =
        // 67108865 bytes without writing them all. The braces close the stream, so the byte is on
        // file before the program looks.
        std::ofstream huge(dir.Path("huge.json"), std::ios::binary);
        huge.seekp(64 * 1024 * 1024);
        huge << ' ';
    }
    const std::pair<std::string, std::string> cases[] = {
        {"folder", "is a folder"},
        {"huge.json", "a record file is at most"},
        {"missing.json", "No such file or directory"},
    };
    for (const auto& [file, why] : cases) {
        const Ran r = Bulwark(dir, "save import " + Quoted(dir.Path(file)));
        EXPECT_EQ(r.code, 1) << file << ": " << r.err;
        EXPECT_TRUE(Contains(r.err, why)) << r.err;
        EXPECT_TRUE(Contains(r.err, "nothing was stored")) << r.err;
    }
    // All three imports were refused without creating the data folder, so a bad file costs the
    // user nothing.
    EXPECT_FALSE(fs::exists(dir.Path("data")));
}

TEST(Program, prefs_list_of_an_empty_store_says_so_and_prefs_set_from_a_folder_fails) {
    testing_support::TempDir dir;
    // Listing before anything was stored is not an error: exit code 0, with the explanation on
    // standard error.
    Ran r = Bulwark(dir, "prefs list");
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(Contains(r.err, "no preference store")) << r.err;

    // The shell can open a folder for reading, so the redirection succeeds and the program starts;
    // only its own check can tell the user what is wrong.
    r = Bulwark(dir, "prefs set", "< " + Quoted(dir.Path("")));
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Contains(r.err, "standard input is a folder")) << r.err;

    // Empty input is valid and stores no keys, yet it creates the store. That moves the next
    // listing from "no preference store" to "is empty".
    r = Bulwark(dir, "prefs set", "< /dev/null");
    ASSERT_EQ(r.code, 0) << r.err;
    r = Bulwark(dir, "prefs list");
    EXPECT_EQ(r.code, 0);
    // Standard output carries only entries, so a script reading it sees nothing rather than a
    // message.
    EXPECT_TRUE(r.out.empty());
    EXPECT_TRUE(Contains(r.err, "is empty")) << r.err;
}

TEST(Program, prefs_set_quotes_only_a_short_excerpt_of_a_bad_token) {
    testing_support::TempDir dir;
    // The value is 5 MiB of bare x characters, which is not JSON. Echoing the whole token would
    // flood the terminal.
    Write(dir.Path("in.txt"), "{\"key\": \"k\", \"type\": \"int\", \"value\": " +
                                  std::string(5 * 1024 * 1024, 'x') + "}\n");
    const Ran r = Bulwark(dir, "prefs set", "< " + Quoted(dir.Path("in.txt")));
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Contains(r.err, "line 1: not JSON")) << r.err.substr(0, 300);
    // The limit covers all of standard error, not just the excerpt. The failure text is cut to 300
    // characters so that a failing test does not print megabytes either.
    EXPECT_LT(r.err.size(), 400u) << r.err.substr(0, 300);
}

// Content that used to abort the checker or a start: numbers out of range and deep nesting.
TEST(Program, bad_json_in_content_is_a_problem_with_file_and_place_never_a_crash) {
    testing_support::TempDir dir;
    const std::string content = dir.Path("content");
    Write(content + "/scenes/Overflow.json",
          "{ \"objects\": [\n  { \"name\": \"A\", \"position\": [0, 1e999, -5] } ] }");
    // 1e300 fits a double, so the parser accepts it, but not a float, which ends near 3.4e38. It
    // is therefore reported by field, objects[0].position, instead of by line and column.
    Write(content + "/scenes/Big.json",
          "{ \"objects\": [ { \"name\": \"A\", \"position\": [0, 1e300, -5] } ] }");
    // Each round opens an object and an array, so this nests about 200000 deep, far past the limit
    // of 128 and enough to exhaust the stack of a parser that recurses without one.
    std::string deep = "{ \"objects\": [";
    for (int i = 0; i < 100000; ++i) deep += "{\"children\": [";
    for (int i = 0; i < 100000; ++i) deep += "]}";
    Write(content + "/scenes/Deep.json", deep + "] }");
    std::string children = "{ \"objects\": [";  // shallow JSON, but too many levels of objects
    // 60 rounds add 120 brackets to the 2 already open, 122 in all. That stays under the JSON
    // limit of 128, so the limit of 48 levels of children is the one reported. Keep the count
    // between the two when changing either limit.
    for (int i = 0; i < 60; ++i) children += "{\"children\": [";
    for (int i = 0; i < 60; ++i) children += "]}";
    Write(content + "/scenes/Children.json", children + "] }");
    Write(content + "/templates/only.json", "1e999");

    const Ran r = Bulwark(dir, "check-content --content-dir " + Quoted(content));
    EXPECT_EQ(r.code, 1) << r.err;
    const std::string expected[] = {
        "scenes/Overflow.json: not valid JSON: line 2, column ",
        "number overflow parsing '1e999'",
        "scenes/Big.json: objects[0].position: number out of range",
        "scenes/Deep.json: not valid JSON: line 1, column ",
        "nest deeper than 128 levels",
        "\"children\" nest deeper than 48 levels",
        "templates/only.json: not valid JSON: line 1, column 1: number overflow",
    };
    // All lines are looked for in the output of a single run: a bad file must not keep the checker
    // from reporting the others.
    for (const std::string& line : expected) EXPECT_TRUE(Contains(r.out, line)) << r.out;

    // The same files given to a real start must end in exit code 1 and a message, not in a signal.
    for (const char* scene : {"Overflow", "Deep"}) {
        const Ran start = Bulwark(dir, std::string("--headless --frames 1 --scene ") + scene +
                                           " --content-dir " + Quoted(content));
        EXPECT_EQ(start.code, 1) << scene << start.err;
        EXPECT_TRUE(Contains(start.err, "could not be loaded")) << start.err;
    }
}

TEST(Program, the_bot_takes_the_programs_options_before_it_and_says_which_it_ignores) {
    testing_support::TempDir dir;
    const Ran after = Bulwark(dir, "bot --stage 1 --max-seconds 2 --seed 3");
    const Ran before =
        Bulwark(dir, "--seed 3 --data-dir " + Quoted(dir.Path("elsewhere")) + " --content-dir " +
                         Quoted(BULWARK_CONTENT_DIR) + " bot --stage 1 --max-seconds 2");
    EXPECT_EQ(after.code, 0) << after.err;
    EXPECT_EQ(before.code, 0) << before.err;
    EXPECT_TRUE(Contains(after.out, "\"stage\": 1,")) << after.out;
    // Equal output also shows that --seed and --content-dir reached the bot although they stand
    // before its name.
    EXPECT_EQ(before.out, after.out);  // the same seed, the same battle
    // The whole of standard error is compared, so the two options the bot does use must not draw a
    // note.
    EXPECT_EQ(before.err,
              "bulwark: bot does not use --data-dir (it fights headless with a store of its "
              "own); it is ignored\n");
    EXPECT_FALSE(fs::exists(dir.Path("elsewhere")));
}

TEST(Program, invalid_utf8_in_a_table_is_reported_with_table_line_and_field) {
    testing_support::TempDir dir;
    const std::string content = dir.Path("content");
    // The copy below creates only its last folder, tables, so the content folder has to exist
    // already.
    fs::create_directories(content);
    fs::copy(fs::path(BULWARK_TEST_FIXTURES) / "../../tables", content + "/tables");
    std::string language = Slurp(content + "/tables/Language.csv");
    const std::size_t line2 = language.find('\n') + 1;
    const std::size_t comma = language.find(',', line2);
    // C3 announces a two-byte character, whose second byte must lie between 80 and BF; 28 does
    // not. The bad pair opens the field, hence byte 1 in the message.
    language.insert(comma + 1, "\xC3\x28");  // a lead byte without its continuation, in EN
    Write(content + "/tables/Language.csv", language);

    const Ran r = Bulwark(dir, "check-content --content-dir " + Quoted(content));
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Contains(r.out, "tables/Language.csv:2: EN: not valid UTF-8 (byte 1 of the field)"))
        << r.out;
}

TEST(Program, without_a_sound_card_alsa_stays_quiet_and_verbose_names_the_driver) {
    if (!Have("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    testing_support::TempDir dir;
    // A machine without a sound card, on any machine: SDL may only try ALSA, and ALSA's
    // configuration (an empty file) knows no device.
    Write(dir.Path("asound.conf"), "");
    // xvfb-run supplies a display, since a screenshot needs a window; -a lets it pick a free
    // display number, so parallel runs do not collide.
    const std::string command =
        "SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=" + Quoted(dir.Path("asound.conf")) +
        " BULWARK_DATA_DIR=" + Quoted(dir.Path("data")) +
        " xvfb-run -a -s '-screen 0 640x480x24' " + Quoted(BULWARK_PROGRAM) +
        " --scene Showcase --frames 2 --verbose --screenshot " + Quoted(dir.Path("x.png")) +
        " > /dev/null 2> " + Quoted(dir.Path("err"));
    // A missing sound device must not end the program: it still has to draw its frames and exit
    // with 0.
    ASSERT_EQ(std::system(command.c_str()), 0) << Slurp(dir.Path("err"));
    const std::string err = Slurp(dir.Path("err"));
    std::istringstream lines(err);
    // Each line is checked by its start, because ALSA's library writes its own messages with this
    // prefix directly to standard error unless a program redirects them.
    for (std::string line; std::getline(lines, line);)
        EXPECT_FALSE(line.starts_with("ALSA lib")) << line;
    EXPECT_TRUE(Contains(err, "audio: ALSA ")) << err;  // ALSA's complaints, in the debug log
    // With ALSA unable to open a device, playback falls back to SDL's dummy driver, and the log
    // has to name it.
    EXPECT_TRUE(Contains(err, "audio: dummy at ")) << err;
}

TEST(Program, with_no_scene_the_boot_scene_hands_over_to_something_to_see) {
    if (!Have("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    testing_support::TempDir dir;
    const std::string png = dir.Path("start.png");
    const std::string command = "BULWARK_DATA_DIR=" + Quoted(dir.Path("data")) +
                                " xvfb-run -a -s '-screen 0 1280x720x24' " +
                                Quoted(BULWARK_PROGRAM) + " --frames 30 --screenshot " +
                                Quoted(png) + " > /dev/null 2> " + Quoted(dir.Path("err"));
    ASSERT_EQ(std::system(command.c_str()), 0) << Slurp(dir.Path("err"));
    int width = 0, height = 0, channels = 0;
    // The final 3 asks for RGB whatever the file holds, which the index arithmetic below relies
    // on; `channels` receives the file's own count and is not used.
    unsigned char* pixels = stbi_load(png.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    int black = 0;
    // A pixel counts as black when its three channels add up to less than 30 of 765: (10, 10, 9)
    // does, (10, 10, 10) does not. Nearly black shades therefore count too.
    for (int i = 0; i < width * height; ++i)
        black += pixels[3 * i] + pixels[3 * i + 1] + pixels[3 * i + 2] < 30 ? 1 : 0;
    stbi_image_free(pixels);
    // Less than a tenth may be black; for a 1280x720 picture of 921600 pixels that means fewer
    // than 92160.
    EXPECT_LT(black, width * height / 10) << "the start shows a black screen";
}
