#pragma once
// The program's command line: flags and the subcommand with its words.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    std::string dataDir;     // --data-dir DIR, else BULWARK_DATA_DIR, else the user's data dir
    std::string contentDir;  // --content-dir DIR: where tables/, scenes/ ... are read from
    std::string scene;       // --scene NAME: start there instead of the first start-up scene
    std::optional<std::uint64_t> seed;  // --seed N
    bool headless = false;              // --headless: no window; frames at a fixed 1/60 s
    std::optional<long> frames;         // --frames N: stop after N frames
    std::string screenshot;             // --screenshot FILE: the last frame as a PNG
    int windowWidth = 1280;             // --window WxH: the window's size in pixels
    int windowHeight = 720;
    bool autoplay = false;             // --autoplay: the balance bot's pilot plays every battle
    std::vector<long> backAt;          // --back-at N (repeatable): press the back key at frame N
    std::string ads = "log";           // --ads none|log|simulate
    bool verbose = false;              // --verbose: the debug log on stderr
    bool offline = false;              // --offline: download nothing (sheet, promotion, cloud)
    std::string record;                // --record FILE: write a replay of the run
    std::string replay;                // --replay FILE: play a replay and print its summary
    bool showFps = false;              // --show-fps: the frame-rate read-out from the start
    bool allowMissing = false;         // --allow-missing: save import fills left-out members
    bool help = false;                 // --help, -h: print the usage and stop
    bool version = false;              // --version: print the version and stop
    std::vector<std::string> command;  // check-content | prefs ... | save ... | bot ...
    std::vector<std::string> given;    // the program's options on the line, as written
};

// Parses argv; on a bad command line returns nullopt and puts the reason in `error`. The
// program's options may stand before or after the command; after `bot`, the bot's own flags
// (kBotFlags) are the bot's words.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);

// One line for each option given that the command does not use ("bulwark: bot does not use
// --data-dir (it fights with a store of its own); it is ignored").
std::vector<std::string> IgnoredOptionNotes(const Options& o);
extern const char* const kUsage;
extern const char* const kVersion;  // "bulwark 0.1.0"

}  // namespace app
