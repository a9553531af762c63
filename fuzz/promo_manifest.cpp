// The cross-promotion manifest reader on any bytes: each of the six entries is read or not,
// and a read one holds texts that came from the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/services/PromoManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    for (int k = 0; k <= 7; ++k) {
        const auto entry = PromoManifestEntry(json, k);
        if (entry && (k < 1 || k > 6)) std::abort();
        if (entry && entry->imageId.size() + entry->pageUrl.size() > size) std::abort();
    }
    return 0;
}
