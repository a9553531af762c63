#pragma once
// Textures by name. An Image is plain RGBA pixels; the Textures library holds the named ones
// the renderer draws with and uploads each on first use. Built-in pictures are drawn
// procedurally when first asked for ("white", "particle", "smoke", "noise" - the dissolve
// pattern -, "ground", "checker", "scope", "scope_null"); any subsystem may add or replace images
// at run time (downloaded pictures, a generated atlas). A texture field in a scene file is written
// "#texture:name".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, row 0 at the top
    std::uint64_t serial = 0;        // set by the library: a new number for every new image

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
    bool empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* At(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
    void Set(int x, int y, Color c);  // components 0..1, clamped
};

// A texture named in scene data; empty means none.
struct Texture {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const Texture&) const = default;
};

class Textures {
public:
    // Adds or replaces a named image; the renderer re-uploads a replaced one.
    static void Register(std::string name, Image image);
    // The image of that name (a built-in one is drawn on first request), or nullptr.
    static std::shared_ptr<const Image> Find(std::string_view name);
    static bool Has(std::string_view name);
    // A new serial for an image made outside the library (text bitmaps), so caches can key
    // on it.
    static std::uint64_t NextSerial();
};

// Registers the "texture" asset kind for the content checker.
void RegisterTextureAssetKind();

template <>
struct FieldCodec<Texture> {
    static bool Read(const Json& v, Texture& out, FieldReader& r) {
        if (v.is_null()) return out = {}, true;
        AssetRef a;
        if (!ReadAssetRef(v, a, "texture", r)) return false;
        out.name = a.name;
        return true;
    }
    static Json Write(const Texture& t) { return t ? Json("#texture:" + t.name) : Json(); }
    static std::string Kind() { return "\"#texture:name\""; }
};

}  // namespace engine
