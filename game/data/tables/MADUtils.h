#pragma once
// The reference-table parser. A table text is split at every LF into lines and each line at
// every comma into fields; there is no quoting and no escaping, and a CR before an LF stays in
// the line's last field. Line 1 is the header and is skipped.
//
// An empty last line (a text that ends with an LF) is taken as the end of the table rather
// than as a row that fails: editors like to add a final line break. Any other empty line is
// passed on as a row of one empty field, which no layout accepts.
#include <functional>
#include <string_view>
#include <vector>

namespace MADUtils {

// Called once per row with its fields (views into the text, valid during the call) and its
// 1-based line number in the text. Returns false to stop the load.
using AddDictionary = std::function<bool(const std::vector<std::string_view>& str, int line)>;

// Feeds every row to `addDictionary` in order. False as soon as a row is refused.
bool CSVLoad(std::string_view csvFile, const AddDictionary& addDictionary);

// The fields of one line, split at every comma (a line without commas is one field).
void SplitFields(std::string_view line, std::vector<std::string_view>& fields);

}  // namespace MADUtils
