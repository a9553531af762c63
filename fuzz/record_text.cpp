// The stored text of a save record: Base64 of the enciphered JSON, as the preference store and
// a remote copy hold it, and the record's JSON text inside it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSetup.h"
#include "game/data/GameData.h"
#include "game/data/RecordJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SetUpOnce();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SafeStorePro2::GetClass_String<GameData>("gameData", text);
    // The same bytes as the JSON inside a good cipher text, so the reader behind it is reached.
    if (const auto stored = SafeStorePro2::Encode(text))
        SafeStorePro2::GetClass_String<GameData>("gameData", *stored);
    return 0;
}
