#pragma once
// Asset references in scene files: "#kind:name" (a sprite atlas frame "#atlas:CH16", a clip
// "#clip:explosion", a font, a texture, a text file "#text:tables/Skin.csv"). Each subsystem
// registers the kinds it serves and how to tell whether a name exists, so the content
// checker can report missing assets.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/FieldCodec.h"

namespace engine {

struct AssetRef {
    std::string kind;
    std::string name;
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const AssetRef&) const = default;
};

// A text file under the content directory, read when asked for.
struct TextAsset {
    std::string path;  // relative to the content directory
    explicit operator bool() const { return !path.empty(); }
    std::optional<std::string> Text() const;
};

class Assets {
public:
    using Exists = std::function<bool(std::string_view name)>;
    static void RegisterKind(std::string kind, Exists exists);
    static bool KnownKind(std::string_view kind);
    static bool Has(std::string_view kind, std::string_view name);
};

bool ReadAssetRef(const Json& v, AssetRef& out, std::string_view expectedKind, FieldReader& r);

template <>
struct FieldCodec<AssetRef> {
    static bool Read(const Json& v, AssetRef& out, FieldReader& r) {
        return ReadAssetRef(v, out, {}, r);
    }
    static Json Write(const AssetRef& a) { return a ? Json("#" + a.kind + ":" + a.name) : Json(); }
    static std::string Kind() { return "\"#kind:name\""; }
};

template <>
struct FieldCodec<TextAsset> {
    static bool Read(const Json& v, TextAsset& out, FieldReader& r) {
        AssetRef a;
        if (!ReadAssetRef(v, a, "text", r)) return false;
        out.path = a.name;
        return true;
    }
    static Json Write(const TextAsset& t) { return t ? Json("#text:" + t.path) : Json(); }
    static std::string Kind() { return "\"#text:path\""; }
};

}  // namespace engine
