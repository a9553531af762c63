#include "app/BotCommand.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>
#include <sstream>

#include "app/BotPilot.h"
#include "app/Services.h"
#include "engine/core/Content.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "game/combat/Game_Script.h"
#include "game/combat/director/InGame_MapManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameData.h"
#include "game/data/PrefKeys.h"

namespace app {
namespace {

constexpr float kStep = 1.0f / 60.0f;  // s of battle per frame
constexpr double kDefaultMaxSeconds = 600;

class QuietHost : public engine::Host {
public:
    void RunMethod(std::string_view) override {}
};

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

std::string JsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\', out += c;
        else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else
            out += c;
    }
    return out + "\"";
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
    // A fresh in-memory record for every fight: the player's own save is never touched, and
    // the battle starts the same way each time.
    auto previousStore = engine::Prefs::Use(engine::MakeMemoryPrefs());
    engine::Prefs::SetInt(pref::kQUALITY2, 0);  // damage numbers on: each hit shows one
    auto previousHost = engine::Host::Use(std::make_unique<QuietHost>());
    engine::Random::Seed(o.seed);
    engine::Prefs::SetInt(pref::kSTAGE, o.stage);
    engine::Prefs::SetInt(pref::kMODE_TYPE, o.mode);
    engine::Prefs::SetInt(pref::kSTAGE_ETC, o.entry);
    engine::Prefs::SetInt(pref::kDIFFICULT, o.difficulty);

    int code = 0;
    {
        engine::World world;
        InstallServices(world, ServiceOptions{true, nullptr});
        // A new player's record (the starting weapons and armor), kept across the load, for
        // battle scenes that take their loadout from the record.
        if (DataManager* owner = DataManager::Instance()) {
            SetUpNewRecord(owner->gameData);
            owner->SaveData();
        }
        if (!world.scenes().LoadNow(o.scene)) {
            err << "bulwark: the scene " << o.scene
                << " could not be loaded (--verbose says why)\n";
            code = 1;
        } else {
            BotPilot* pilot = world.CreateObject("BalanceBot")->AddComponent<BotPilot>();
            const long maxFrames = static_cast<long>(std::ceil(o.maxSeconds / kStep));
            long frames = 0;
            std::string result = "timeout";
            while (frames < maxFrames) {
                world.Frame(kStep);
                ++frames;
                engine::Host::Current().Update();
                if (Game_Script::GameState == kStateCleared) {
                    result = "clear";
                    break;
                }
                if (Game_Script::GameState == kStateGameOver) {
                    result = "dead";
                    break;
                }
            }
            const Game_Script* battle = Game_Script::Current();
            auto winnings = [&](auto get) { return battle ? get(*battle) : 0; };
            int souls = 0;
            if (battle)
                for (int n : battle->getskinmat) souls += n;
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%.2f", static_cast<double>(frames) * kStep);
            std::ostringstream line;
            line << "{\"scene\": " << JsonString(o.scene) << ", \"stage\": " << o.stage
                 << ", \"mode\": " << o.mode << ", \"entry\": " << o.entry
                 << ", \"difficulty\": " << o.difficulty << ", \"seed\": " << o.seed
                 << ", \"result\": \"" << result << "\", \"seconds\": " << seconds
                 << ", \"kills\": " << InGame_MapManager::KilledMonster
                 << ", \"shots\": " << pilot->tally.shots << ", \"hits\": " << pilot->tally.hits
                 << ", \"headShots\": " << winnings([](const Game_Script& b) { return b.headshot; })
                 << ", \"damageTaken\": " << pilot->tally.damageTaken
                 << ", \"gold\": " << Game_Script::GetGold
                 << ", \"exp\": " << winnings([](const Game_Script& b) { return b.getexp; })
                 << ", \"drops\": {\"gems\": "
                 << winnings([](const Game_Script& b) { return b.getgem; }) << ", \"grayBlocks\": "
                 << winnings([](const Game_Script& b) { return b.getmat[0]; })
                 << ", \"goldBlocks\": "
                 << winnings([](const Game_Script& b) { return b.getmat[1]; })
                 << ", \"normalBoxes\": "
                 << winnings([](const Game_Script& b) { return b.getbox[0]; })
                 << ", \"premiumBoxes\": "
                 << winnings([](const Game_Script& b) { return b.getbox[1]; })
                 << ", \"keys\": " << winnings([](const Game_Script& b) { return b.getkey; })
                 << ", \"souls\": " << souls << "}}";
            out << line.str() << "\n";
        }
    }
    engine::Host::Use(std::move(previousHost));
    engine::Prefs::Use(std::move(previousStore));
    return code;
}

}  // namespace app
