/*
 * CSVLoad walks the text line by line, has SplitFields cut each line and hands the pieces to the
 * callback. Nothing is copied: the fields point into the caller's text, which must outlive the
 * load.
 */
#include "game/data/tables/MADUtils.h"

namespace MADUtils {

// Yields one field more than there are commas: "a,,b" gives "a", "" and "b", and an empty line
// gives one empty field.
void SplitFields(std::string_view line, std::vector<std::string_view>& fields) {
    fields.clear();
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return;
        }
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

bool CSVLoad(std::string_view csvFile, const AddDictionary& addDictionary) {
    std::size_t headerEnd = csvFile.find('\n');
    if (headerEnd == std::string_view::npos) return true;  // header only, or nothing
    // One vector serves all rows, so a callback must not keep a reference to it.
    std::vector<std::string_view> fields;
    std::size_t start = headerEnd + 1;
    for (int line = 2;; ++line) {
        std::size_t end = csvFile.find('\n', start);
        bool last = end == std::string_view::npos;
        std::string_view text = csvFile.substr(start, last ? std::string_view::npos : end - start);
        if (last && text.empty()) return true;  // the text ended with an LF
        SplitFields(text, fields);
        if (!addDictionary(fields, line)) return false;
        if (last) return true;
        start = end + 1;
    }
}

}  // namespace MADUtils
