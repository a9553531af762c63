#pragma once
// `bulwark prefs list|set`: the preference store as JSON lines, for backup, restore and support.
//
// Each line is one entry: {"key": "QUALITY", "type": "int", "value": 2}, with "type" one of
// "int", "float" or "string". A float is written so that it reads back as the same 32-bit
// float; the three values JSON has no number for are the strings "NaN", "Infinity" and
// "-Infinity". `list` prints every entry; `set` stores every line read, so `list | set` copies
// a whole store.
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// args: the words after "prefs". dataDir: the data directory (empty: the default one).
// Returns the exit code: 0 done; 1 an entry could not be listed or a line could not be stored
// (the others were, and `err` names each failure); 2 usage.
int RunPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir,
                    std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace app
