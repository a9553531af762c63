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
// naming the member); missing members take their initial values. Nothing is stored unless
// the whole file is good.
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// args: the words after "save". dataDir: the data directory (empty: the default one).
// Returns the exit code: 0 done; 1 the record could not be read, checked or stored (`err`
// says why); 2 usage.
int RunSaveCommand(const std::vector<std::string>& args, const std::string& dataDir,
                   std::ostream& out, std::ostream& err);

}  // namespace app
