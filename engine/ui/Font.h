#pragma once
// A UI font by name: "#font:ui" in scene files. Each name is a fallback chain of installed
// faces described in assets/fonts.json (a Latin face first, then Thai, then the CJK
// collection face that suits the language, ...), so one font shows text of any of the ten
// languages; the game still picks a font per language (FontManager.Font_UI) so that Chinese,
// Japanese and Korean each get their own glyph shapes first. Fonts resolve through fontconfig.
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/FieldCodec.h"

namespace engine {

struct FontRef {
    std::string name = "ui";  // a font of assets/fonts.json
    bool operator==(const FontRef&) const = default;
};

template <>
struct FieldCodec<FontRef> {
    static bool Read(const Json& v, FontRef& out, FieldReader& r) {
        AssetRef a;
        if (!ReadAssetRef(v, a, "font", r)) return false;
        out.name = a ? a.name : "ui";
        return true;
    }
    static Json Write(const FontRef& f) { return Json("#font:" + f.name); }
    static std::string Kind() { return "\"#font:name\""; }
};

}  // namespace engine
