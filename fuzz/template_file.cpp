// A template file (one object tree, JSON with comments): parsed, then copied into a scratch
// world the way Instantiate and the content checker do.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneFile.h"
#include "fuzz/BuildObjects.h"
#include "fuzz/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SetUpOnce();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    engine::FieldReader r;
    r.file = "templates/fuzz.json";
    r.errors = &errors;
    const auto json = engine::ParseJsonWithComments(text, r);
    if (!json) return 0;
    engine::TemplateDesc t{"fuzz", r.file, {}};
    if (!engine::ParseObjectDesc(*json, t.root, r)) return 0;
    fuzz::BuildAndDrop({}, &t, errors);
    return 0;
}
