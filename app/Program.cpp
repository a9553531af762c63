/*
 * Turns the command line into one action and its exit code: the version or usage text, a tool, a
 * store or content command, a replay, or the game itself. Run parses the options and picks the
 * action, and the content folder is set before anything that reads content. A game run checks what
 * it can, then fills process-wide state (preferences, random seed, host, network mode, quit flag)
 * before it builds the world and runs frames. Results go to standard output and reasons for
 * failure to standard error, so the output of a command can be piped.
 */
#include "app/Program.h"

#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string_view>

#include "app/BattleTally.h"
#include "app/BotCommand.h"
#include "app/CrawlCommand.h"
#include "app/Options.h"
#include "app/PlayScript.h"
#include "app/PrefsCommand.h"
#include "app/Registration.h"
#include "app/ReplayFile.h"
#include "app/ReplayRecorder.h"
#include "app/ReplayRun.h"
#include "app/SaveCommand.h"
#include "app/Services.h"
#include "app/SimulatedAdsHost.h"
#include "app/WindowLoop.h"
#include "engine/core/App.h"
#include "engine/core/Content.h"
#include "engine/core/ContentCheck.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/Http.h"
#include "engine/render/RenderService.h"
#include "engine/render/Window.h"
#include "engine/store/Prefs.h"
#include "game/data/TableLint.h"

namespace app {
namespace {

// The first start-up scene: where the game begins and where a first run creates the record.
constexpr const char* kFirstScene = "0_Boot";
// The step for windowless frames, given both to the recorder and to the world, so a recording
// holds the same step the frame ran with.
constexpr float kFrameSeconds = 1.0f / 60.0f;

// Only asks for a stop. The windowless loop sees the request before its next frame, so the frame
// under way ends normally and RunGame still goes on to finish a recording.
void OnSignal(int) { engine::App::Quit(); }

// A variable that is set but empty counts as no display, and either of the two is enough.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// `prefs` on the real standard input, whose read errors std::cin does not report.
int PrefsCommand(const std::vector<std::string>& words, const std::string& dataDir) {
    // Must match the one form that makes RunPrefsCommand read input. `prefs set extra` is a usage
    // error there and `list` reads nothing, so neither should fail over the state of standard
    // input.
    const bool reads = words.size() == 1 && words[0] == "set";
    struct stat input {};
    // A folder can be open as standard input though no line can be read from it. Testing here,
    // ahead of RunPrefsCommand, means the store is not even opened.
    if (reads && ::fstat(STDIN_FILENO, &input) == 0 && S_ISDIR(input.st_mode)) {
        std::cerr << "prefs set: standard input is a folder, not lines of JSON; nothing was "
                     "stored\n";
        return 1;
    }
    int code = RunPrefsCommand(words, dataDir, std::cin, std::cout, std::cerr);
    // std::cin shares its input with C's stdin by default, so the failed read leaves its mark on
    // stdin while the line loop just sees an end of input. Without this test a restore cut short
    // would return 0.
    if (reads && std::ferror(stdin)) {
        std::cerr << "prefs set: standard input could not be read to its end: "
                  << std::strerror(errno) << "\n";
        code = 1;
    }
    return code;
}

// Gathers the scene and template problems and the table problems into one list, so a single count
// decides the exit code: 0 with no problem, 1 with one or more. The summary line is printed in
// both cases.
int CheckContentCommand() {
    engine::ContentReport report = engine::CheckContent();
    for (std::string& p : LintTables(engine::ContentDir(), TextIdsOfContent()))
        report.problems.push_back(std::move(p));
    for (const std::string& p : report.problems) std::cout << p << "\n";
    std::cout << "check-content: " << report.filesChecked
              << " scene and template files and the tables, " << report.problems.size()
              << " problems\n";
    return report.problems.empty() ? 0 : 1;
}

// "0_Boot, Showcase, TestArena".
std::string SceneList() {
    std::string list;
    for (const std::string& name : engine::SceneNames()) list += (list.empty() ? "" : ", ") + name;
    return list.empty() ? "(none in " + engine::ContentPath("scenes") + ")" : list;
}

// Why a screenshot cannot be written to `file`, checked before any frame runs; empty if it can.
std::string ScreenshotProblem(const std::string& file) {
    namespace fs = std::filesystem;
    // The overloads taking an error code return false when a query fails instead of throwing, so a
    // folder that cannot be looked up is reported as one that does not exist.
    std::error_code ec;
    const fs::path path(file);
    // A bare name such as shot.png has no parent path, and an empty path would fail the checks
    // below, so it stands for the current folder. For out/shot.png the folder is out.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!fs::exists(folder, ec)) return "the folder " + folder.string() + " does not exist";
    if (!fs::is_directory(folder, ec)) return folder.string() + " is not a folder";
    if (fs::is_directory(path, ec)) return file + " is a folder";
    if (::access(folder.c_str(), W_OK) != 0) return "this user cannot write in " + folder.string();
    // A file that is already there must be writable itself, besides its folder; a new file needs
    // only the folder.
    if (fs::exists(path, ec) && ::access(path.c_str(), W_OK) != 0)
        return "this user cannot write " + file;
    return "";
}

// Returns 2 for options that contradict each other and 1 for a run that could not start or whose
// recording could not be finished; otherwise the window loop's code, or 0 without a window. The
// checks run from cheap to costly, so a misspelt scene name is refused before the preference store
// is opened.
int RunGame(const Options& o) {
    // Two heaps for every thread (the game's, the rasteriser's, the sound's) instead of one
    // per thread: each kept its own free pages, several megabytes of the game's peak.
    mallopt(M_ARENA_MAX, 2);
    // Everything the command line alone can show to be wrong fails before a window opens.
    if (o.headless && !o.screenshot.empty()) {
        std::cerr << "bulwark: --screenshot needs a window; leave out --headless\n";
        return 2;
    }
    if (!o.screenshot.empty()) {
        if (o.frames && *o.frames == 0) {
            std::cerr << "bulwark: --frames 0 draws no frame, so nothing was written to "
                      << o.screenshot << "\n";
            return 1;
        }
        if (const std::string why = ScreenshotProblem(o.screenshot); !why.empty()) {
            std::cerr << "bulwark: cannot write the screenshot " << o.screenshot << ": " << why
                      << "\n";
            return 1;
        }
    }
    const std::string first = o.scene.empty() ? kFirstScene : o.scene;
    if (!engine::SceneFileExists(first)) {
        std::cerr << "bulwark: there is no scene named \"" << first
                  << "\" (names are matched exactly, case and all); the scenes are: " << SceneList()
                  << "\n";
        return 1;
    }
    if (!o.headless && !HasDisplay()) {
        std::cerr << "bulwark: there is no display to open a window on (DISPLAY is not set).\n"
                     "Run with --headless to play without a window.\n";
        return 1;
    }
    const std::string dataDir = o.dataDir.empty() ? engine::DefaultDataDir() : o.dataDir;
    std::string why;
    auto store = engine::OpenSqlitePrefs(engine::PrefsFilePath(dataDir), &why);
    if (!store) {
        std::cerr << "bulwark: cannot open the preference store in " << dataDir << ": " << why
                  << "\n";
        return 1;
    }
    engine::Prefs::Use(std::move(store));
    const bool recording = !o.record.empty();
    // A recording names its seed, so one is picked when none is given.
    const std::uint64_t seed = o.seed ? *o.seed : std::random_device{}();
    // With neither a seed nor a recording, the picked number goes unused and the generator is left
    // as it was.
    if (o.seed || recording) engine::Random::Seed(seed);
    engine::Host::Use(DesktopHost(o.ads));
    // A recording downloads nothing, so its replay meets the same screens.
    engine::Http::SetOffline(o.offline || recording);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Clears an earlier quit request. Were one still standing, the windowless loop would end
    // before its first frame.
    engine::App::ResetQuit();

    std::unique_ptr<engine::Window> window;  // outlives the world, whose renderer draws in it
    if (!o.headless) {
        engine::WindowOptions windowOptions;
        windowOptions.width = o.windowWidth;
        windowOptions.height = o.windowHeight;
        window = engine::Window::Open(windowOptions);
        if (!window) {
            std::cerr << "bulwark: cannot open a window with OpenGL 3.3 (--verbose says why)\n";
            return 1;
        }
    }
    std::unique_ptr<ReplayRecorder> recorder;
    if (recording) {
        std::string why;
        recorder =
            ReplayRecorder::Start(o.record, CurrentRunHeader(seed, first, o.autoplay, o.ads), why);
        if (!recorder) {
            std::cerr << "bulwark: " << why << "\n";
            return 1;
        }
    }
    // Declared after the window and the recorder, so on every return path it is destroyed before
    // both.
    engine::World world;
    InstallServices(world, ServiceOptions{o.headless, window.get()});
    if (o.showFps)
        if (auto* renderer = world.GetService<engine::RenderService>())
            renderer->readout().shown = true;
    if (!world.scenes().LoadNow(first)) {
        std::cerr << "bulwark: the scene " << first
                  << " could not be loaded (--verbose says why)\n";
        return 1;
    }
    int code = 0;
    PlayScript script(o.autoplay, o.backAt);
    BattleTally tally;
    if (window) {
        code = RunWindowLoop(world, *window,
                             {o.frames, o.screenshot, &script, recorder.get(), &tally});
    } else {
        // Without a window the frames run back to back at a fixed step.
        for (long frame = 0; !engine::App::QuitRequested(); ++frame) {
            // Tested before the frame runs: --frames 3 runs frames 0, 1 and 2, and --frames 0 runs
            // none.
            if (o.frames && frame >= *o.frames) break;
            // The script goes first, so a back key it reports for this frame comes before the
            // recorder's call for the same frame and before the world runs it.
            script.BeforeFrame(world, frame);
            if (recorder) recorder->BeforeFrame(kFrameSeconds);
            world.Frame(kFrameSeconds);
            engine::Host::Current().Update();
            // Looks at the world once after each finished frame; the summary line of a recording
            // is built from this tally.
            tally.Observe();
        }
    }
    engine::Log("bulwark: stopped after " + std::to_string(engine::Time::frameCount) + " frames");
    if (recorder) {
        std::string why;
        // The summary is printed only once the recording is complete, so a printed line means
        // there is a file to replay and compare it with.
        if (!recorder->Finish(why)) {
            std::cerr << "bulwark: " << why << "\n";
            return 1;
        }
        // The line its replay prints, to compare.
        std::cout << RunSummaryLine(world, tally) << std::endl;
    }
    return code;
}

int ReplayCommand(const Options& o) {
    std::ifstream in(o.replay, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Catches a file that could not be opened. An empty file marks only the text stream as failed,
    // so it passes here and reaches ParseReplay as empty text.
    if (!in) {
        std::cerr << "bulwark: cannot read the replay file " << o.replay << "\n";
        return 1;
    }
    std::string why;
    const std::optional<Replay> replay = ParseReplay(text.str(), why);
    if (!replay) {
        std::cerr << "bulwark: " << o.replay << " is not a whole replay: " << why << "\n";
        return 1;
    }
    // Compared before any window opens; an empty reason means the replay can go on.
    if (why = ReplayMismatch(replay->header); !why.empty()) {
        std::cerr << "bulwark: " << why << "\n";
        return 1;
    }
    if (!engine::SceneFileExists(replay->header.scene)) {
        std::cerr << "bulwark: the replay starts in the scene " << replay->header.scene
                  << ", which is not here\n";
        return 1;
    }
    std::unique_ptr<engine::Window> window;
    if (!o.headless) {
        if (!HasDisplay()) {
            std::cerr << "bulwark: there is no display to replay in a window on (DISPLAY is not "
                         "set); add --headless\n";
            return 1;
        }
        engine::WindowOptions windowOptions;
        // The size comes from the recording and not from --window, so the replay has the screen
        // the recording had.
        windowOptions.width = replay->header.screenWidth;
        windowOptions.height = replay->header.screenHeight;
        window = engine::Window::Open(windowOptions);
        if (!window) {
            std::cerr << "bulwark: cannot open a window with OpenGL 3.3 (--verbose says why)\n";
            return 1;
        }
        // Frames need not wait for the display's refresh, so a replay can run faster than it was
        // played.
        window->SetVSync(false);
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    const std::string line = PlayReplay(*replay, window.get());
    if (line.empty()) {
        std::cerr << "bulwark: the replay's first scene could not be loaded\n";
        return 1;
    }
    std::cout << line << std::endl;
    return 0;
}

// A tool's words (bot, crawl): those after its name, and the options it shares with the
// program given before it (`bulwark --seed 3 bot ...` is `bulwark bot ... --seed 3`).
std::vector<std::string> ToolWords(const Options& o) {
    const bool bot = o.command[0] == "bot";
    std::vector<std::string> words(o.command.begin() + 1, o.command.end());
    const auto given = [&o](std::string_view flag) {
        // Looks for the flag as it was written. The window size has a default of 1280x720, so its
        // value alone cannot tell whether it was given.
        return std::find(o.given.begin(), o.given.end(), flag) != o.given.end();
    };
    // Shared options go after the tool's own words: `--seed 3 bot x` becomes x --seed 3. The scene
    // is passed on to bot alone and the window size to crawl alone.
    if (o.help) words.emplace_back("--help");
    if (o.verbose) words.emplace_back("--verbose");
    if (o.allowMissing) words.emplace_back("--allow-missing");
    if (o.seed) words.insert(words.end(), {"--seed", std::to_string(*o.seed)});
    if (bot && !o.scene.empty()) words.insert(words.end(), {"--scene", o.scene});
    if (!bot && given("--window"))
        words.insert(words.end(), {"--window", std::to_string(o.windowWidth) + "x" +
                                                   std::to_string(o.windowHeight)});
    return words;
}

}  // namespace

// The order of the tests settles which option wins: --version beats everything, a tool comes
// before --help so that it can answer with its own help, and a command comes before --replay.
int Run(int argc, char** argv) {
    std::string error;
    std::optional<Options> options = ParseOptions(argc, argv, error);
    if (!options) {
        std::cerr << "bulwark: " << error << "\n" << kUsage;
        return 2;
    }
    const Options& o = *options;
    const bool bot = !o.command.empty() && o.command[0] == "bot";
    const bool crawl = !o.command.empty() && o.command[0] == "crawl";
    if (o.version) {
        std::cout << kVersion << "\n";
        return 0;
    }
    for (const std::string& note : IgnoredOptionNotes(o)) std::cerr << note << "\n";
    // The tools return before the debug echo is set below; --verbose reaches them as one of their
    // words instead.
    if (bot || crawl) {
        if (!o.contentDir.empty()) engine::SetContentDir(o.contentDir);
        RegisterAllComponents();
        return bot ? RunBotCommand(ToolWords(o), std::cout, std::cerr)
                   : RunCrawlCommand(ToolWords(o), std::cout, std::cerr);
    }
    if (o.help) {
        std::cout << kUsage;
        return 0;
    }
    engine::DebugLog::SetEcho(o.verbose);
    if (!o.contentDir.empty()) engine::SetContentDir(o.contentDir);
    RegisterAllComponents();

    if (!o.command.empty()) {
        const std::vector<std::string> words(o.command.begin() + 1, o.command.end());
        if (o.command[0] == "prefs") return PrefsCommand(words, o.dataDir);
        if (o.command[0] == "save")
            return RunSaveCommand(words, o.dataDir, o.allowMissing, std::cout, std::cerr);
        if (o.command[0] == "check-content") return CheckContentCommand();
    }
    if (!o.replay.empty()) return ReplayCommand(o);
    return RunGame(o);
}

}  // namespace app
