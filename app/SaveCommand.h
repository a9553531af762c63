#pragma once
// `bulwark save export|import FILE`: the save record as plain JSON, for backup and support.
//
// `export` prints the stored record, one member per line, in the record's field order. With
// no stored record (a fresh installation) it prints the record a first run creates, with the
// stored user id if there is one (else an empty `playerName`, since the id is made on the
// first real start), and says so on `err`; it never creates or changes the store.
//
// `import FILE` stores the record in FILE, encrypted, in place of the saved one. The file
// must be one JSON object whose members are fields of the record with their kinds (a member
// the record lacks, a wrong kind or an array of another length than the record's is refused,
// naming the member), and so is a value out of its range (negative gold, a skin index no
// armor part has). A file that leaves out members is refused, naming them, unless
// `allowMissing` (--allow-missing): then they take their first-run values. A folder, an
// unreadable file or one far larger than a record is refused too. Nothing is stored unless
// the whole file is good.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/GameData.h"

namespace app {

// What `import` makes of a record file's text: the record, or why it is refused ("is not a
// save record: gold is -5; it must be 0 or more"); `missing` names the members the text
// leaves out (refused unless `allowMissing`, else they took their first-run values).
struct RecordText {
    std::optional<GameData> record;
    std::string problem;
    std::vector<std::string> missing;
};
RecordText CheckRecordText(std::string_view text, bool allowMissing);

// The whole text of a record file, or nullopt with `why` set ("cannot read F: No such file or
// directory"; a folder, a device or a file far larger than a record is refused too).
std::optional<std::string> ReadRecordFile(const std::string& file, std::string& why);

// The record in a save-record file, read and checked as `import` does, or nullopt with `why`
// set ("cannot read F: No such file or directory", "F is not a save record: gold is -5").
std::optional<GameData> ReadCheckedRecordFile(const std::string& file, bool allowMissing,
                                              std::string& why);

// args: the words after "save". dataDir: the data directory (empty: the default one).
// Returns the exit code: 0 done; 1 the record could not be read, checked or stored (`err`
// says why); 2 usage.
int RunSaveCommand(const std::vector<std::string>& args, const std::string& dataDir,
                   bool allowMissing, std::ostream& out, std::ostream& err);

}  // namespace app
