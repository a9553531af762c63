#pragma once
// Reading the remote event sheet, a spreadsheet exported as tab-separated text: one line per
// row (split at line feeds), one cell between two tabs. Whatever the bytes, the readers below
// return a value or nothing; they never fail.
#include <optional>
#include <string>
#include <string_view>

// The cell of `column` in line `row` (both from 1): the text between the (column - 1)-th and
// the column-th tab of that line, from the line's start for column 1 and to its end when no
// further tab follows. A carriage return that ends the line (a CRLF export) is not part of
// the last cell. Nothing for a row or column the sheet does not have.
std::optional<std::string> SheetCell(std::string_view sheet, int column, int row);

// An event value: a one-character prefix and a decimal integer ("E3" is 3). A value whose
// rest is not a whole number from 1 to kMaxSheetNumber (OutsideAmount.h) reads as 0, so a
// typo in the sheet switches the event off instead of stopping the start-up.
int SheetEventNumber(std::string_view value);
