// The remote event sheet's cell reader and event numbers on any bytes: every cell the screen
// asks for either comes back (a cell never holds a tab or a line feed) or does not exist.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/services/SheetCells.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view sheet(reinterpret_cast<const char*>(data), size);
    for (int row = 1; row <= 110; ++row) {
        for (int column = 1; column <= 7; ++column) {
            const auto cell = SheetCell(sheet, column, row);
            if (!cell) continue;
            if (cell->find('\t') != std::string::npos || cell->find('\n') != std::string::npos ||
                cell->size() > size)
                std::abort();
            (void)SheetEventNumber(*cell);
        }
    }
    return 0;
}
