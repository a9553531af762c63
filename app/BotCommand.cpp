#include "app/BotCommand.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "app/BotBattle.h"
#include "app/SaveCommand.h"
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
    std::string loadout;  // a save-record file as `save export` writes it; empty: a new player's
    bool allowMissing = false;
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
        } else if (w == "--loadout") {
            const std::string* v = value("--loadout");
            if (!v) return false;
            o.loadout = *v;
        } else if (w == "--allow-missing") {
            o.allowMissing = true;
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
    if (o.allowMissing && o.loadout.empty()) {
        error = "--allow-missing goes with --loadout FILE";
        return false;
    }
    return true;
}

// The record in a save-record file, checked as `save import` checks it, or nullopt with
// `error` naming the file and its problem.
std::optional<GameData> ReadLoadout(const std::string& file, bool allowMissing,
                                    std::string& error) {
    std::string why;
    const std::optional<std::string> text = ReadRecordFile(file, why);
    if (!text) {
        error = "--loadout: " + why + "; nothing was fought";
        return std::nullopt;
    }
    RecordText checked = CheckRecordText(*text, allowMissing);
    if (!checked.record) {
        error = "--loadout: " + file + " " + checked.problem + "; nothing was fought";
        return std::nullopt;
    }
    return std::move(checked.record);
}

}  // namespace

int RunBotCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    BotOptions o;
    std::string error;
    if (!ParseBotOptions(words, o, error)) {
        err << "bulwark: " << error
            << "\nusage: bulwark bot --scene NAME [--stage N] [--mode M] [--entry E] "
               "[--difficulty D] [--loadout FILE [--allow-missing]] [--seed N] [--max-seconds S] "
               "[--verbose]\n";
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
    if (!o.loadout.empty()) {
        battle.record = ReadLoadout(o.loadout, o.allowMissing, error);
        if (!battle.record) {
            err << "bulwark: " << error << "\n";
            return 2;
        }
    }
    const BotResult result = FightBattle(battle);
    if (!result.fought()) {
        err << "bulwark: " << result.problem << " (--verbose says why)\n";
        return 1;
    }
    out << BotResultLine(result) << "\n";
    return 0;
}

}  // namespace app
