// A `save import` file: checked as a whole record and with left-out members allowed.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/SaveCommand.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    app::CheckRecordText(text, false);
    app::CheckRecordText(text, true);
    return 0;
}
