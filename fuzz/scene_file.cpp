// A scene file (JSON with comments): parsed, then built the way the content checker does.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/SceneFile.h"
#include "fuzz/BuildObjects.h"
#include "fuzz/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SetUpOnce();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    const auto scene = engine::ParseSceneText("Fuzz", text, &errors);
    if (!scene) return 0;
    std::vector<const engine::ObjectDesc*> objects;
    for (const engine::ObjectDesc& d : scene->objects) objects.push_back(&d);
    fuzz::BuildAndDrop(objects, nullptr, errors);
    return 0;
}
