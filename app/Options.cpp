/*
 * Turns the command line into an Options value, and afterwards tells which of the given flags the
 * chosen command makes no use of. One left-to-right pass handles each word either as a word of the
 * subcommand already met, as a global flag with its value, or as the subcommand itself, so what a
 * word means depends on what stands before it. The pass also keeps the spelling of each global
 * flag it meets, and the notes are worked out later from that list and the command, so parsing has
 * to come first. A bad word or value ends the pass with an error text and no Options; an unused
 * flag only yields a note.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "app/BotCommand.h"
#include "app/ClosestWord.h"

namespace app {

// Plain text that nothing here checks against the parser, so a new flag has to be added here, in
// kFlags and in the chain of ParseOptions.
const char* const kUsage =
    "usage: bulwark [options]                      play (the start-up scene, then the game)\n"
    "       bulwark check-content                  check every scene, template and table\n"
    "       bulwark prefs list | prefs set         the preference store as JSON lines\n"
    "       bulwark save export | save import FILE the save record as JSON\n"
    "       bulwark bot --help                     the balance bot: battles fought headless\n"
    "       bulwark crawl --help                   the screen crawler: every button pressed\n"
    "options (before or after the command):\n"
    "  --scene NAME         start in scenes/NAME.json (the exact file name, case and all)\n"
    "  --headless           no window: frames at a fixed 1/60 s\n"
    "  --frames N           stop after N frames\n"
    "  --screenshot FILE    write the last frame as a PNG (needs a window)\n"
    "  --window WxH         the window's size in pixels (default 1280x720; a phone: 2340x1080)\n"
    "  --autoplay           the balance bot's pilot plays every battle (to watch or capture it)\n"
    "  --back-at N          press the back key (Escape) at frame N, counted from 0; repeatable\n"
    "  --show-fps           show the frame-rate read-out (frame time, fps, draw calls,\n"
    "                       triangles, pass times, memory); F3 in the window switches it\n"
    "  --data-dir DIR       where the preference store lives (else BULWARK_DATA_DIR,\n"
    "                       $XDG_DATA_HOME/bulwark or ~/.local/share/bulwark)\n"
    "  --content-dir DIR    where tables/, scenes/, templates/ and assets/ are read from\n"
    "  --seed N             seed the random numbers\n"
    "  --ads none|log|simulate   what the desktop does with ad placements\n"
    "  --allow-missing      save import: left-out members take their first-run values\n"
    "  --verbose            echo the debug log to stderr\n"
    "  --offline            download nothing (remote sheet, promotion, cloud save)\n"
    "  --record FILE        write every input of the run to FILE, to replay it (downloads\n"
    "                       nothing, so the replay meets the same screens)\n"
    "  --replay FILE        play FILE again (add --headless for no window) and print the\n"
    "                       run's summary as one JSON line\n"
    "  --help, -h           print this and stop;  --version  print the version\n";

// BULWARK_VERSION must be a string literal, since the two are joined by the compiler.
const char* const kVersion = "bulwark " BULWARK_VERSION;

namespace {

// Serves both to recognise a subcommand and to suggest one for a mistyped word. A command added
// here also needs a row in kUses, or its ignored flags go unmentioned.
const std::vector<std::string_view> kCommands = {"check-content", "prefs", "save", "bot", "crawl"};
// The crawler's own flags (app/CrawlCommand.cpp); after `crawl` they are its words.
const std::vector<std::string_view> kCrawlFlags = {
    "--help",          "-h",         "--window", "--seed",   "--json", "--loadout",
    "--allow-missing", "--language", "--jobs",   "--verbose"};
// Used only for suggestions: a flag missing from this list still parses if the chain below knows
// it, but is never offered for a typo.
const std::vector<std::string_view> kFlags = {
    "--help",        "-h",         "--version", "--allow-missing", "--data-dir",
    "--content-dir", "--scene",    "--seed",    "--frames",        "--screenshot",
    "--window",      "--record",   "--replay",  "--autoplay",      "--back-at",
    "--ads",         "--headless", "--verbose", "--offline",       "--show-fps"};

// True only if the whole text is one number that fits T.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    // from_chars skips no spaces and takes no plus sign, and reports empty text or a number too
    // large for T through ec. It stops quietly at the first character that does not fit, so "12x"
    // gives 12 with end at the x; comparing end with the end of the text refuses that.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Returns nullopt with `error` set at the first word it cannot take. A single-valued flag given
// twice keeps its last value.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Steps i on to the value, so the loop never sees that word as an argument. The next word
        // is taken whatever it looks like: "--scene --headless" names a scene "--headless" and
        // leaves headless unset.
        auto value = [&](const char* flag) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(flag) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        // Flags may stand before or after the subcommand; other words after it are its own,
        // and so are the bot's own flags after `bot`.
        const std::vector<std::string_view>* own = o.command.empty()         ? nullptr
                                                   : o.command[0] == "bot"   ? &kBotFlags
                                                   : o.command[0] == "crawl" ? &kCrawlFlags
                                                                             : nullptr;
        // With "crawl --seed 5", "--seed" is the crawler's own, so it goes into o.command, and "5"
        // follows as a plain word; o.seed stays unset. With "--seed 5 crawl" no command is known
        // yet, so the chain below sets o.seed. This test must come before the chain, or the global
        // flags would take the command's words.
        if ((!o.command.empty() && !a.starts_with("--") && a != "-h") ||
            (own && std::find(own->begin(), own->end(), a) != own->end())) {
            o.command.emplace_back(a);
            continue;
        }
        // Reached only by global flags, since a value has been skipped by value() and a command's
        // own words have left the loop above. IgnoredOptionNotes reads this list.
        if (a.starts_with("-")) o.given.emplace_back(a);
        // Parsing goes on after it, so a bad word later on the line is still an error.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--allow-missing") {
            o.allowMissing = true;
        } else if (a == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return std::nullopt;
            // The comma operator sets the error first and then gives nullopt as the result
            // returned.
            if (!*v)
                return error = "--data-dir needs a folder; an empty name is not one", std::nullopt;
            o.dataDir = v;
        } else if (a == "--content-dir") {
            const char* v = value("--content-dir");
            if (!v) return std::nullopt;
            if (!*v)
                return error = "--content-dir needs a folder; an empty name is not one",
                       std::nullopt;
            o.contentDir = v;
        } else if (a == "--scene") {
            const char* v = value("--scene");
            if (!v) return std::nullopt;
            o.scene = v;
        } else if (a == "--seed") {
            const char* v = value("--seed");
            std::uint64_t seed = 0;
            // A missing value gets this message too, in place of the one value() wrote. The type
            // is unsigned, so "-1" does not parse.
            if (!v || !ParseNumber(v, seed)) return error = "--seed needs a number", std::nullopt;
            o.seed = seed;
        } else if (a == "--frames") {
            const char* v = value("--frames");
            long frames = 0;
            // The type is signed, so "-1" parses and needs its own check; 0 is accepted.
            if (!v || !ParseNumber(v, frames) || frames < 0)
                return error = "--frames needs a count", std::nullopt;
            o.frames = frames;
        } else if (a == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return std::nullopt;
            if (!*v) return error = "--screenshot needs a file name", std::nullopt;
            o.screenshot = v;
        } else if (a == "--window") {
            const char* v = value("--window");
            if (!v) return std::nullopt;
            const std::string size = v;
            const std::size_t x = size.find('x');
            int w = 0, h = 0;
            // The test for a missing x must come first, because the pieces are cut at its
            // position. "2340x1080" splits into 2340 and 1080; "800x600x2" splits at the first x
            // and fails on "600x2".
            if (x == std::string::npos || !ParseNumber(std::string_view(size).substr(0, x), w) ||
                !ParseNumber(std::string_view(size).substr(x + 1), h) || w < 320 || h < 240 ||
                w > 8192 || h > 8192)
                return error = "--window needs a size such as 2340x1080 (320x240 to 8192x8192)",
                       std::nullopt;
            o.windowWidth = w;
            o.windowHeight = h;
        } else if (a == "--record" || a == "--replay") {
            const char* v = value(a == "--record" ? "--record" : "--replay");
            if (!v) return std::nullopt;
            if (!*v) return error = std::string(a) + " needs a file name", std::nullopt;
            (a == "--record" ? o.record : o.replay) = v;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--back-at") {
            const char* v = value("--back-at");
            long frame = 0;
            if (!v || !ParseNumber(v, frame) || frame < 0)
                return error = "--back-at needs a frame number (0 or more)", std::nullopt;
            // Kept in the order given, neither sorted nor freed of duplicates.
            o.backAt.push_back(frame);
        } else if (a == "--ads") {
            const char* v = value("--ads");
            if (!v) return std::nullopt;
            o.ads = v;
            if (o.ads != "none" && o.ads != "log" && o.ads != "simulate")
                return error = "--ads takes none, log or simulate", std::nullopt;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--show-fps") {
            o.showFps = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (o.command.empty() &&
                   std::find(kCommands.begin(), kCommands.end(), a) != kCommands.end()) {
            // Happens at most once: from here on o.command is not empty, so later plain words are
            // added to it above. Its first entry is thus always one of kCommands.
            o.command.emplace_back(a);
        } else {
            // A mistyped flag after `bot` or `crawl` may be meant as one of its own.
            std::vector<std::string_view> flags = kFlags;
            if (own) flags.insert(flags.end(), own->begin(), own->end());
            error = "unknown argument " + std::string(a) +
                    DidYouMean(a, a.starts_with("-") ? flags : kCommands);
            return std::nullopt;
        }
    }
    // Checked after the loop because the two flags may come in either order. Empty names were
    // refused above, so an empty string here means the flag was not given.
    if (!o.record.empty() && !o.replay.empty())
        return error = "--record and --replay do not go together: a replay records nothing",
               std::nullopt;
    return o;
}

// Gives one note per use of a flag, in command-line order, so a flag given twice is noted twice.
// Flags taken as a command's own words are not in `given` and get no note.
std::vector<std::string> IgnoredOptionNotes(const Options& o) {
    struct Use {
        std::string_view command, why;
        std::vector<std::string_view> options;  // what it reads besides --verbose and --help
    };
    static const std::vector<Use> kUses = {
        {"bot",
         "it fights headless with a store of its own",
         {"--content-dir", "--seed", "--scene", "--allow-missing"}},
        {"crawl",
         "it plays headless with a store of its own",
         {"--content-dir", "--seed", "--window", "--allow-missing"}},
        {"check-content", "it reads only the content", {"--content-dir"}},
        {"prefs", "it reads and writes only the store", {"--data-dir"}},
        {"save", "it reads and writes only the save record", {"--data-dir", "--allow-missing"}},
    };
    std::vector<std::string> notes;
    const std::string_view command = o.command.empty() ? "" : std::string_view(o.command[0]);
    for (const std::string& flag : o.given) {
        if (flag == "--verbose" || flag == "--help" || flag == "-h" || flag == "--version")
            continue;
        // A replay without a command is judged by its own short list, and the continue keeps its
        // flags from the tests for plain playing and for commands.
        if (command.empty() && !o.replay.empty()) {
            if (flag != "--replay" && flag != "--headless" && flag != "--content-dir")
                notes.push_back("bulwark: --replay does not use " + flag +
                                " (the replay holds the run's store, seed, scene and window); "
                                "it is ignored");
            continue;
        }
        if (command.empty()) {
            if (flag == "--allow-missing")
                notes.push_back(
                    "bulwark: playing does not use --allow-missing (only save import "
                    "does); it is ignored");
            continue;
        }
        // At most one row matches. For "--frames 10 prefs list" the prefs row lists only
        // --data-dir, so --frames gets a note with that row's reason.
        for (const Use& use : kUses)
            if (use.command == command &&
                std::find(use.options.begin(), use.options.end(), flag) == use.options.end())
                notes.push_back("bulwark: " + std::string(command) + " does not use " + flag +
                                " (" + std::string(use.why) + "); it is ignored");
    }
    return notes;
}

}  // namespace app
