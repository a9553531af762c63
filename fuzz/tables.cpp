// The reference tables: the first byte picks the table, the rest is its text; the loader and
// the linter read it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/data/TableLint.h"
#include "game/data/tables/TableSet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    tables::TableTexts texts{};
    const std::size_t table = data[0] % texts.size();
    texts[table] = std::string_view(reinterpret_cast<const char*>(data + 1), size - 1);
    TableSet set;
    set.Load(texts);
    LintTableTexts(texts);
    return 0;
}
