/*
 * Turns the words of the bot command into fights and an exit status. ParseWords fills BotOptions
 * one flag at a time and checks each value by itself; CheckCombination then judges the flags
 * together, so later code can take exactly one battle for granted. RunBotCommand reads the save
 * record next, before anything is fought, and either hands the options to RunAllStages or has
 * ChosenBattle build a single BotBattle for FightBattle. Errors travel back as a string that
 * RunBotCommand prints with the program's prefix.
 */
#include "app/BotCommand.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>

#include "app/BotAllStages.h"
#include "app/BotBattle.h"
#include "app/ClosestWord.h"
#include "app/SaveCommand.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "game/combat/Game_Script.h"

namespace app {

namespace {

constexpr const char* kBotSynopsis =
    "usage: bulwark bot BATTLE [--loadout FILE [--allow-missing]] [--seed N] [--max-seconds S]\n"
    "                          [--pilot perfect|human] [--verbose]\n"
    "       bulwark bot --all [--difficulty D] [--stages A-B] [--jobs N] [--json FILE]\n"
    "                         [--loadout FILE [--allow-missing]] [--seed N] [--max-seconds S]\n"
    "                         [--pilot perfect|human]\n";

}  // namespace

const std::string kBotUsage =
    std::string(kBotSynopsis) +
    "The balance bot fights headless and prints one JSON line per battle. BATTLE, entered as\n"
    "the stage select enters it:\n"
    "  --stage N [--difficulty D]  mission stage N (1-50) on difficulty D (0-4, default 0)\n"
    "  --survival E                survival entry E (0-9)\n"
    "  --explore E                 explore entry E (0-2)\n"
    "  --raid D                    the boss raid for keys on difficulty D (0-2)\n"
    "  --scene NAME                the battle scene itself (Training, TestBattle, Mission_N:\n"
    "                              its map's first stage unless --stage N), with\n"
    "                              [--mode M] [--entry E] [--difficulty D] for other modes\n"
    "  --all                       every mission stage (or --stages A-B), in child processes,\n"
    "                              --jobs N at a time; a table in stage order, also as JSON\n"
    "                              in FILE (default bot-all.json in the current folder)\n"
    "  --loadout FILE     fight with a save-record file as `bulwark save export` writes it\n"
    "                     (default: a new player's record; for a raid, with its keys)\n"
    "  --allow-missing    members FILE leaves out take their first-run values\n"
    "  --seed N           the random seed (default 1): the same seed, the same result\n"
    "  --max-seconds S    stop a battle after S s of battle time (default 600)\n"
    "  --pilot P          perfect (default): sees every monster at once and aims without\n"
    "                     error; human: a new player on mouse and keyboard, who knows only\n"
    "                     what the screen shows (looks round, turns to a hit), notices a\n"
    "                     monster, a wind-up or a hit 0.3 s late, settles its aim over 0.25 s\n"
    "                     with an error that grows with distance and speed, turns at most\n"
    "                     300 degrees a second, holds ground, fires at any monster in its\n"
    "                     crosshair and sprays near one, and rolls or kicks only now and\n"
    "                     then (its line adds pilot, healthLeft and healthFull)\n"
    "  --verbose          echo the debug log to stderr\n"
    "Exit status: 0 fought (whatever the result), 1 a battle could not be fought or the table\n"
    "not written, 2 a bad command line or --loadout file (nothing fought).\n";

// Candidates for the suggestion after an unknown argument. ParseWords does not read this list when
// matching, so a new flag needs a branch there as well as an entry here.
const std::vector<std::string_view> kBotFlags = {
    "--help",    "-h",        "--verbose", "--allow-missing", "--all",
    "--scene",   "--loadout", "--json",    "--stage",         "--survival",
    "--explore", "--raid",    "--mode",    "--entry",         "--difficulty",
    "--jobs",    "--stages",  "--seed",    "--max-seconds",   "--pilot"};

namespace {

// The usage text and the --stages message spell this limit out as 50, so they have to change with
// it.
constexpr int kLastStage = 50;
constexpr int kSurvivalEntries = 10;
constexpr int kExploreEntries = 3;
constexpr int kRaidDifficulties = 3;
constexpr int kMaxJobs = 64;

// An empty optional means the flag was not given, which 0 could not say: --raid 0 is a chosen
// battle. CheckCombination and the defaults filled in later depend on that difference.
struct BotOptions {
    bool help = false;
    std::string scene;
    // The battle: at most one of these (or the scene).
    std::optional<int> stage, survival, explore, raid;
    bool all = false;
    // The hand-over values a loading screen would have written, for a scene given by name.
    std::optional<int> mode, entry, difficulty;
    std::optional<std::pair<int, int>> stages;  // --all's range
    std::optional<int> jobs;
    std::optional<std::string> json;
    std::string loadout;  // a save-record file as `save export` writes it; empty: a new player's
    bool allowMissing = false;
    std::uint64_t seed = 1;
    double maxSeconds = 600;
    Pilot pilot = Pilot::Perfect;
};

// A whole number from lo to hi for `flag`, or an error naming the flag.
bool ParseInt(const std::string& text, const std::string& flag, int lo, int hi,
              std::optional<int>& out, std::string& error) {
    // from_chars skips no blanks and takes no plus sign, and the end check refuses leftovers:
    // "12x" stops after 12. A number too big for int comes back as an error code. out is written
    // only on success.
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) {
        error = flag + " needs a whole number from " + std::to_string(lo) + " to " +
                std::to_string(hi) + ", not \"" + text + "\"";
        return false;
    }
    out = v;
    return true;
}

// "A-B" (or "A"): a range of mission stages.
bool ParseStages(const std::string& text, std::optional<std::pair<int, int>>& out,
                 std::string& error) {
    // Without a dash the one number serves as both ends: "7" gives 7 to 7. "3-" leaves an empty
    // second part and "3--7" leaves -7, and both fail.
    const std::size_t dash = text.find('-');
    std::optional<int> a, b;
    std::string ignored;
    // The inner errors are dropped for one message that quotes the whole range; && stops at the
    // first failure, so a and b are set when compared.
    const bool ok =
        ParseInt(text.substr(0, dash), "", 1, kLastStage, a, ignored) &&
        ParseInt(dash == std::string::npos ? text.substr(0, dash) : text.substr(dash + 1), "", 1,
                 kLastStage, b, ignored) &&
        *a <= *b;
    if (!ok) {
        error =
            "--stages needs a range of stages A-B from 1 to 50 with A <= B, not \"" + text + "\"";
        return false;
    }
    out = std::pair(*a, *b);
    return true;
}

// Reads left to right and stops at the first bad word with error set. A flag given twice keeps its
// last value.
bool ParseWords(const std::vector<std::string>& words, BotOptions& o, std::string& error) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        // Moves i on to the value, so the loop does not read it as a flag. The next word is taken
        // whatever it looks like: after --scene, even "--all" is a scene name.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= words.size()) {
                error = w + " needs a value";
                return nullptr;
            }
            return &words[++i];
        };
        const std::string* v = nullptr;
        auto number = [&](int lo, int hi, std::optional<int>& out) {
            return (v = value()) && ParseInt(*v, w, lo, hi, out, error);
        };
        bool ok = true;
        if (w == "--help" || w == "-h") {
            o.help = true;
        } else if (w == "--verbose") {
            // Takes effect at once rather than through BotOptions, so it is already on when the
            // record and scenes are loaded.
            engine::DebugLog::SetEcho(true);
        } else if (w == "--allow-missing") {
            o.allowMissing = true;
        } else if (w == "--all") {
            o.all = true;
        } else if (w == "--scene" || w == "--loadout" || w == "--json") {
            ok = (v = value()) != nullptr;
            if (ok)
                (w == "--scene" ? o.scene : w == "--loadout" ? o.loadout : o.json.emplace()) = *v;
            // Empty strings stand for "not given" in BotOptions, so an explicit empty value has to
            // be refused here.
            if (ok && v->empty()) {
                error = w + " needs a value";
                ok = false;
            }
        } else if (w == "--pilot") {
            ok = (v = value()) != nullptr;
            if (ok) {
                const std::optional<Pilot> named = PilotNamed(*v);
                if (named)
                    o.pilot = *named;
                else {
                    error = "--pilot is perfect or human, not \"" + *v + "\"";
                    ok = false;
                }
            }
        } else if (w == "--stage") {
            ok = number(1, kLastStage, o.stage);
        } else if (w == "--survival") {
            ok = number(0, kSurvivalEntries - 1, o.survival);
        } else if (w == "--explore") {
            ok = number(0, kExploreEntries - 1, o.explore);
        } else if (w == "--raid") {
            ok = number(0, kRaidDifficulties - 1, o.raid);
        } else if (w == "--mode") {
            ok = number(0, 3, o.mode);
        } else if (w == "--entry") {
            // The mode may come later on the line, so the widest range, survival's, applies
            // whatever the mode.
            ok = number(0, kSurvivalEntries - 1, o.entry);
        } else if (w == "--difficulty") {
            ok = number(0, 4, o.difficulty);
        } else if (w == "--jobs") {
            ok = number(1, kMaxJobs, o.jobs);
        } else if (w == "--stages") {
            ok = (v = value()) && ParseStages(*v, o.stages, error);
        } else if (w == "--seed") {
            ok = (v = value()) != nullptr;
            if (ok) {
                // Parsed as unsigned 64-bit: a minus sign or a number beyond that range is
                // refused.
                auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), o.seed);
                if (ec != std::errc() || end != v->data() + v->size()) {
                    error = "--seed needs a whole number, not \"" + *v + "\"";
                    ok = false;
                }
            }
        } else if (w == "--max-seconds") {
            ok = (v = value()) != nullptr;
            if (ok) {
                char* end = nullptr;
                // strtod also accepts "nan" and "inf". The negated comparison catches NaN along
                // with 0 and negatives, isfinite catches infinity, and an empty value reads as 0.
                // FightBattle needs a finite limit to work out its number of frames.
                o.maxSeconds = std::strtod(v->c_str(), &end);
                if (end != v->c_str() + v->size() || !(o.maxSeconds > 0) ||
                    !std::isfinite(o.maxSeconds)) {
                    error = "--max-seconds needs a positive number of seconds, not \"" + *v + "\"";
                    ok = false;
                }
            }
        } else {
            error = "bot: unknown argument \"" + w + "\"" + DidYouMean(w, kBotFlags);
            ok = false;
        }
        if (!ok) return false;
    }
    return true;
}

// The flags that go together, or an error saying which do not.
bool CheckCombination(const BotOptions& o, std::string& error) {
    const bool named = !o.scene.empty();
    // Counts flags by presence, not value. With a scene, --stage only says which stage to hand
    // over: --scene with --stage 3 counts 1, while --stage 3 with --raid 0 counts 2.
    const int battles = named + (!named && o.stage) + !!o.survival + !!o.explore + !!o.raid + o.all;
    if (battles == 0) {
        error =
            "bot needs a battle: --stage N, --survival E, --explore E, --raid D, --all or "
            "--scene NAME";
        return false;
    }
    if (battles > 1) {
        error =
            "bot fights one battle at a time: give one of --stage, --survival, --explore, "
            "--raid, --all and --scene";
        return false;
    }
    if (!named && (o.mode || o.entry)) {
        error =
            "--mode and --entry go with --scene NAME; --survival, --explore and --raid set "
            "them as the stage select does";
        return false;
    }
    // RaidBattle takes its difficulty from --raid, and SurvivalBattle and ExploreBattle leave it
    // unset.
    if ((o.survival || o.explore || o.raid) && o.difficulty) {
        error = o.raid ? "--raid D is the raid's difficulty; --difficulty does not go with it"
                       : "the stage select sets no difficulty for survival and explore; "
                         "--difficulty does not go with them";
        return false;
    }
    if (!o.all && (o.stages || o.jobs || o.json)) {
        error = "--stages, --jobs and --json go with --all";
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
    std::optional<GameData> record = ReadCheckedRecordFile(file, allowMissing, error);
    if (!record) error = "--loadout: " + error + "; nothing was fought";
    return record;
}

BotBattle ChosenBattle(const BotOptions& o) {
    BotBattle b;
    if (!o.scene.empty()) {
        b.scene = o.scene;
        b.stage = o.stage;  // none: a mission map's first stage
        b.mode = o.mode.value_or(kModeMission);
        b.entry = o.entry.value_or(0);
        b.difficulty = o.difficulty.value_or(0);
    } else if (o.stage) {
        b = MissionBattle(*o.stage, o.difficulty.value_or(0));
    } else if (o.survival) {
        b = SurvivalBattle(*o.survival);
    } else if (o.explore) {
        b = ExploreBattle(*o.explore);
    } else {
        b = RaidBattle(*o.raid);
    }
    // Set after the branches, since each builder returns a whole new BotBattle that would
    // overwrite them.
    b.seed = o.seed;
    b.maxSeconds = o.maxSeconds;
    b.pilot = o.pilot;
    return b;
}

}  // namespace

int RunBotCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
                  const std::string& childProgram) {
    BotOptions o;
    std::string error;
    // Help skips the check of combinations but not the parsing, so --help beside a bad value still
    // ends in an error.
    if (!ParseWords(words, o, error) || (!o.help && !CheckCombination(o, error))) {
        err << "bulwark: " << error << "\n" << kBotSynopsis << "(bulwark bot --help says more)\n";
        return 2;
    }
    if (o.help) {
        out << kBotUsage;
        return 0;
    }
    std::optional<GameData> record;
    // With --all too the file is read here, though the children read it again by name: a bad one
    // then stops the command once, before any child starts.
    if (!o.loadout.empty()) {
        record = ReadLoadout(o.loadout, o.allowMissing, error);
        if (!record) {
            err << "bulwark: " << error << "\n";
            return 2;
        }
    }
    if (o.all) {
        AllStages all;
        if (o.stages) std::tie(all.firstStage, all.lastStage) = *o.stages;
        all.difficulty = o.difficulty.value_or(0);
        all.jobs = o.jobs.value_or(1);
        all.seed = o.seed;
        all.maxSeconds = o.maxSeconds;
        all.pilot = o.pilot;
        all.loadout = o.loadout;
        all.allowMissing = o.allowMissing;
        all.jsonFile = o.json.value_or("bot-all.json");
        all.childProgram = childProgram;
        all.contentDir = engine::ContentDir();
        return RunAllStages(all, out, err);
    }
    BotBattle battle = ChosenBattle(o);
    battle.record = std::move(record);
    // FightBattle takes the cost off the record and refuses one with too few keys. Setting key to
    // exactly the cost, say 3, passes that test and leaves 0. A record from --loadout is left
    // alone and must hold the keys itself.
    if (!battle.record && battle.keyCost > 0) {
        // A new player holds no keys: the raid is tried with the new player's gear all the same.
        battle.record.emplace();
        SetUpNewRecord(*battle.record);
        battle.record->key = battle.keyCost;
    }
    const BotResult result = FightBattle(battle);
    // Only a battle that could not be fought gives 1; a death or a timeout is a result and gives
    // 0.
    if (!result.fought()) {
        // The hint depends on the wording FightBattle uses when a scene or loading screen fails to
        // load.
        err << "bulwark: " << result.problem
            << (result.problem.find("could not be loaded") != std::string::npos
                    ? " (--verbose says why)\n"
                    : "\n");
        return 1;
    }
    out << BotResultLine(result) << "\n";
    return 0;
}

}  // namespace app
