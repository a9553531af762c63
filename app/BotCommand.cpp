#include "app/BotCommand.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "app/BotBattle.h"
#include "engine/core/Log.h"

namespace app {
namespace {

constexpr double kDefaultMaxSeconds = 600;

struct BotOptions {
    std::string scene;
    std::uint64_t seed = 1;
    double maxSeconds = kDefaultMaxSeconds;
    // The hand-over values a loading screen would have written: the mission stage (1 to
    // 50), the mode (0 mission, 1 survival, 2 explore, 3 boss raid), the entry of the other
    // modes and the difficulty (0 to 4).
    int stage = 1;
    int mode = 0;
    int entry = 0;
    int difficulty = 0;
};

// A whole number from lo to hi for `flag`, or an error naming the flag.
bool ParseInt(const std::string& text, const char* flag, int lo, int hi, int& out,
              std::string& error) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) {
        error = std::string(flag) + " needs a whole number from " + std::to_string(lo) + " to " +
                std::to_string(hi) + ", not \"" + text + "\"";
        return false;
    }
    out = v;
    return true;
}

bool ParseBotOptions(const std::vector<std::string>& words, BotOptions& o, std::string& error) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        auto value = [&](const char* flag) -> const std::string* {
            if (i + 1 >= words.size()) {
                error = std::string(flag) + " needs a value";
                return nullptr;
            }
            return &words[++i];
        };
        if (w == "--verbose") {
            engine::DebugLog::SetEcho(true);
        } else if (w == "--scene") {
            const std::string* v = value("--scene");
            if (!v) return false;
            o.scene = *v;
        } else if (w == "--seed") {
            const std::string* v = value("--seed");
            if (!v) return false;
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), o.seed);
            if (ec != std::errc() || end != v->data() + v->size()) {
                error = "--seed needs a whole number, not \"" + *v + "\"";
                return false;
            }
        } else if (w == "--max-seconds") {
            const std::string* v = value("--max-seconds");
            if (!v) return false;
            char* end = nullptr;
            o.maxSeconds = std::strtod(v->c_str(), &end);
            if (end != v->c_str() + v->size() || !(o.maxSeconds > 0) ||
                !std::isfinite(o.maxSeconds)) {
                error = "--max-seconds needs a positive number of seconds, not \"" + *v + "\"";
                return false;
            }
        } else if (w == "--stage" || w == "--mode" || w == "--entry" || w == "--difficulty") {
            const std::string* v = value(w.c_str());
            if (!v) return false;
            const bool ok = w == "--stage"  ? ParseInt(*v, "--stage", 1, 50, o.stage, error)
                            : w == "--mode" ? ParseInt(*v, "--mode", 0, 3, o.mode, error)
                            : w == "--entry"
                                ? ParseInt(*v, "--entry", 0, 9, o.entry, error)
                                : ParseInt(*v, "--difficulty", 0, 4, o.difficulty, error);
            if (!ok) return false;
        } else {
            error = "bot: unknown argument \"" + w + "\"";
            return false;
        }
    }
    if (o.scene.empty()) {
        error = "bot needs --scene NAME (a battle scene, e.g. TestBattle)";
        return false;
    }
    return true;
}

}  // namespace

int RunBotCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    BotOptions o;
    std::string error;
    if (!ParseBotOptions(words, o, error)) {
        err << "bulwark: " << error
            << "\nusage: bulwark bot --scene NAME [--stage N] [--mode M] [--entry E] "
               "[--difficulty D] [--seed N] [--max-seconds S] [--verbose]\n";
        return 2;
    }
    BotBattle battle;
    battle.scene = o.scene;
    battle.stage = o.stage;
    battle.mode = o.mode;
    battle.entry = o.entry;
    battle.difficulty = o.difficulty;
    battle.seed = o.seed;
    battle.maxSeconds = o.maxSeconds;
    const BotResult result = FightBattle(battle);
    if (!result.fought()) {
        err << "bulwark: " << result.problem << " (--verbose says why)\n";
        return 1;
    }
    out << BotResultLine(result) << "\n";
    return 0;
}

}  // namespace app
