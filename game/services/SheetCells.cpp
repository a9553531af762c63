/*
 * Cuts one cell out of tab-separated text by scanning from its start, and turns a prefixed cell
 * value into an event number.
 */
#include "game/services/SheetCells.h"

#include <charconv>

#include "game/services/OutsideAmount.h"

std::optional<std::string> SheetCell(std::string_view sheet, int column, int row) {
    if (column < 1 || row < 1) return std::nullopt;
    std::size_t start = 0;
    // A line feed at the very end opens one more, empty row: in "a\n" row 2 is empty and row 3
    // does not exist.
    for (int r = 1; r < row; ++r) {
        const std::size_t feed = sheet.find('\n', start);
        if (feed == std::string_view::npos) return std::nullopt;
        start = feed + 1;
    }
    std::size_t end = sheet.find('\n', start);
    std::string_view line =
        sheet.substr(start, end == std::string_view::npos ? sheet.size() - start : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t cellStart = 0;
    // In "a\tb\tc", column 2 skips one tab, starts at offset 2 and ends before the tab at 3,
    // giving "b".
    for (int c = 1; c < column; ++c) {
        const std::size_t tab = line.find('\t', cellStart);
        if (tab == std::string_view::npos) return std::nullopt;
        cellStart = tab + 1;
    }
    const std::size_t tab = line.find('\t', cellStart);
    return std::string(line.substr(
        cellStart, tab == std::string_view::npos ? line.size() - cellStart : tab - cellStart));
}

int SheetEventNumber(std::string_view value) {
    // At least one character must follow the prefix, or front() below would read an empty view.
    if (value.size() < 2) return 0;
    std::string_view digits = value.substr(1);
    // from_chars takes no plus sign, so one is dropped: "E+7" gives 7, and "E+" leaves nothing and
    // reads as 0.
    if (digits.front() == '+') digits.remove_prefix(1);
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size()) return 0;
    return OutsideAmount(number, kMaxSheetNumber, "Remote sheet").value_or(0);
}
