#pragma once
// `bulwark bot --scene NAME [--seed N] [--max-seconds S] [--verbose]`: the balance bot. It loads a
// battle scene headless with an in-memory store, puts the scripted player (BotPilot) in it and
// fights at a fixed 1/60 s step, back to back, until the clear, the player's death or the
// time limit; then it prints one JSON line with what happened. The same seed gives the same
// line. Exit status: 0 after a fight (whatever its result), 2 on a bad command line, 1 when
// the scene cannot be loaded.
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

int RunBotCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

}  // namespace app
