// An asset description the game reads at start (an atlas file, the sound descriptions, an
// animator controller): the first byte picks the reader, the rest is the file. Nothing may
// throw; a wrong type comes back as an error with its file, line and column.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/JsonPlaces.h"
#include "engine/core/JsonText.h"
#include "engine/ui/AtlasDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0: {
            const engine::JsonParse parsed = engine::ParseJsonText(text, /*comments=*/false);
            if (!parsed.value) return 0;
            const engine::JsonPlaces places("assets/atlas/fuzz.json", text, *parsed.value);
            std::vector<std::string> errors;
            engine::ReadAtlasDescription(*parsed.value, places, errors);
            break;
        }
        case 1:
            engine::SoundBank::FromText(text);
            break;
        case 2: {
            std::string error;
            engine::AnimatorController::Parse("fuzz", text, error);
            break;
        }
    }
    return 0;
}
