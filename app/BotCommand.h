#pragma once
// `bulwark bot`: the balance bot. It fights battles headless with a scripted player (see
// BotBattle.h) and reports what happened; `bulwark bot --help` prints the usage (kBotUsage).
//
// One battle prints one JSON line. The battle is entered as the stage select enters it:
// `--stage N [--difficulty D]` a mission stage, `--survival E`, `--explore E`, `--raid D`
// (the raid for keys on difficulty 0 to 2); or `--scene NAME` names the battle scene itself
// (Training, TestBattle, or a Mission_N scene, whose map's first stage is fought unless
// --stage says another), with --mode and --entry for the other modes. `--loadout FILE` fights
// with a save-record file as `save export` writes it, else with a new player's record (which,
// for a raid, is given the keys the raid costs).
//
// `--all` fights every mission stage (or `--stages A-B`) in child processes of the program,
// `--jobs N` at a time, prints a table in stage order and writes it as JSON (default
// bot-all.json in the current folder, `--json FILE` elsewhere).
//
// The same seed gives the same line (and table). Exit status: 0 after the fights (whatever
// their results); 1 when a battle could not be fought (its scene did not load, a raid's
// record holds too few keys, a child process of --all failed) or the JSON file could not be
// written; 2 on a bad command line or a bad --loadout file, before anything is fought.
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace app {

extern const std::string kBotUsage;
// The flags the bot reads itself; the program's other options before or after `bot` are the
// program's (only --content-dir and --verbose mean anything to a fight).
extern const std::vector<std::string_view> kBotFlags;

// `childProgram`: the program --all starts for each stage (this one, unless a test says).
int RunBotCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
                  const std::string& childProgram = "/proc/self/exe");

}  // namespace app
