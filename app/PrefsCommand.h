#pragma once
// `bulwark prefs list|set`: the preference store as JSON lines, for backup, restore and support.
//
// Each line is one entry: {"key": "QUALITY", "type": "int", "value": 2}, with "type" one of
// "int", "float" or "string". A float is written so that it reads back as the same 32-bit
// float; the three values JSON has no number for are the strings "NaN", "Infinity" and
// "-Infinity". Keys and texts are JSON strings: control characters travel as \u escapes and
// U+FFFD as itself (the save record's key is such a text), so they read back byte for byte.
// Bytes that are not UTF-8, which a JSON string cannot carry, travel as Base64 in
// "key_base64" or "value_base64" instead. `list` prints every entry (and says on `err` when
// there is none); `set` stores every line read, so `list | set` copies a whole store.
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/Prefs.h"

namespace app {

// The line `list` prints for one entry.
std::string PrefsLine(const engine::PrefEntry& entry);
// Reads one line as `set` does: an empty text and `entry` filled, or why the line is refused.
std::string ParsePrefsLine(std::string_view line, engine::PrefEntry& entry);

// args: the words after "prefs". dataDir: the data directory (empty: the default one).
// Returns the exit code: 0 done; 1 the store could not be opened, the input could not be read,
// or a line could not be stored (the others were, and `err` names each failure); 2 usage.
int RunPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir,
                    std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace app
