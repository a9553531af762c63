/*
 * Keeps a material's named parameters and converts materials to and from scene-file JSON.
 * Parameters sit in small lists searched from the front, except that "_Color", "_EmissionColor"
 * and "_MainTex" lead to the plain members, so both ways of access see one value. Reading fills a
 * fresh material, first its fixed members and then the named parameters through the same setters,
 * and hands it over only if everything was valid.
 */
#include "engine/render/Material.h"

#include <array>

#include "engine/core/Assets.h"

namespace engine {
namespace {

// Shader::Known accepts just these names, with exact case.
constexpr std::array<std::string_view, 4> kShaders = {"Standard", "Transparent", "Unlit",
                                                      "Dissolve"};

// Null when the name is absent. The pointer goes into the list, so a later Put that appends can
// make it dangle.
template <class V>
V* FindIn(std::vector<std::pair<std::string, V>>& list, std::string_view name) {
    for (auto& [n, v] : list)
        if (n == name) return &v;
    return nullptr;
}
template <class V>
const V* FindIn(const std::vector<std::pair<std::string, V>>& list, std::string_view name) {
    for (const auto& [n, v] : list)
        if (n == name) return &v;
    return nullptr;
}
// Replaces the value of a name already present, so names stay unique. New names go to the end, and
// comparing two materials takes that order into account.
template <class V>
void Put(std::vector<std::pair<std::string, V>>& list, std::string_view name, V value) {
    if (V* v = FindIn(list, name))
        *v = std::move(value);
    else
        list.emplace_back(std::string(name), std::move(value));
}

// Reads {"name": value, ...} into a parameter list with the codec of V.
template <class V>
bool ReadParams(const Json& v, const char* member, Material& m, FieldReader& r,
                void (Material::*set)(std::string_view, V)) {
    // Leaving the member out is fine and changes nothing.
    if (!v.contains(member)) return true;
    const Json& params = v[member];
    FieldReader::Scope s(r, std::string(".") + member);
    if (!params.is_object()) return r.Error("expected an object of named values"), false;
    bool ok = true;
    // A bad value does not end the loop, so the remaining ones are still read. The nested scopes
    // build a path such as ".floats._DissolvePower" for errors.
    for (const auto& [name, value] : params.items()) {
        FieldReader::Scope one(r, "." + name);
        V read{};
        if (FieldCodec<V>::Read(value, read, r))
            (m.*set)(name, read);
        else
            ok = false;
    }
    return ok;
}

}  // namespace

bool Shader::Known(std::string_view name) {
    for (std::string_view s : kShaders)
        if (s == name) return true;
    return false;
}

void RegisterShaderAssetKind() { Assets::RegisterKind("shader", &Shader::Known); }

void Material::SetFloat(std::string_view name, float value) { Put(floats_, name, value); }

float Material::GetFloat(std::string_view name) const {
    const float* v = FindIn(floats_, name);
    return v ? *v : 0.0f;
}

// The two built-in names never enter colors_, so Write cannot output them a second time under
// "colors".
void Material::SetColor(std::string_view name, Color value) {
    if (name == "_Color")
        color = value;
    else if (name == "_EmissionColor")
        emission = value;
    else
        Put(colors_, name, value);
}

// An unset colour has alpha 0 as well, unlike the default emission, whose alpha is 1.
Color Material::GetColor(std::string_view name) const {
    if (name == "_Color") return color;
    if (name == "_EmissionColor") return emission;
    const Color* v = FindIn(colors_, name);
    return v ? *v : Color(0, 0, 0, 0);
}

void Material::SetTexture(std::string_view name, Texture texture) {
    if (name == "_MainTex")
        mainTexture = std::move(texture);
    else
        Put(textures_, name, std::move(texture));
}

Texture Material::GetTexture(std::string_view name) const {
    if (name == "_MainTex") return mainTexture;
    const Texture* v = FindIn(textures_, name);
    return v ? *v : Texture{};
}

void Material::SetTextureOffset(std::string_view name, Vec2 offset) {
    if (name == "_MainTex")
        mainTextureOffset = offset;
    else
        Put(offsets_, name, offset);
}

Vec2 Material::GetTextureOffset(std::string_view name) const {
    if (name == "_MainTex") return mainTextureOffset;
    const Vec2* v = FindIn(offsets_, name);
    return v ? *v : Vec2(0, 0);
}

// The three built-in names count even when no texture is set; a name that has only a texture
// offset does not.
bool Material::HasProperty(std::string_view name) const {
    return name == "_Color" || name == "_MainTex" || name == "_EmissionColor" ||
           FindIn(floats_, name) || FindIn(colors_, name) || FindIn(textures_, name);
}

// Tries a bare name such as "Unlit" first, then an asset reference. An empty reference means
// "Standard".
bool FieldCodec<Shader>::Read(const Json& v, Shader& out, FieldReader& r) {
    if (v.is_string() && Shader::Known(v.get<std::string>())) {
        out.name = v.get<std::string>();
        return true;
    }
    AssetRef a;
    if (!ReadAssetRef(v, a, "shader", r)) return false;
    out.name = a ? a.name : "Standard";
    return true;
}

// Null gives the default material, and a string or array is read as its colour alone. On failure
// `out` keeps its old value.
bool FieldCodec<Material>::Read(const Json& v, Material& out, FieldReader& r) {
    Material m;
    if (v.is_null()) return out = m, true;
    if (v.is_string() || v.is_array()) {
        if (!FieldCodec<Color>::Read(v, m.color, r)) return false;
        return out = std::move(m), true;
    }
    if (!v.is_object()) return r.Error("expected a colour or a material object"), false;
    bool ok = true;
    for (const auto& [key, value] : v.items()) {
        FieldReader::Scope s(r, "." + key);
        // The read stands before `&& ok` in each branch, so it still runs after an earlier member
        // failed, and one pass checks them all.
        if (key == "shader")
            ok = FieldCodec<Shader>::Read(value, m.shader, r) && ok;
        else if (key == "color")
            ok = FieldCodec<Color>::Read(value, m.color, r) && ok;
        else if (key == "texture")
            ok = FieldCodec<Texture>::Read(value, m.mainTexture, r) && ok;
        else if (key == "textureOffset")
            ok = FieldCodec<Vec2>::Read(value, m.mainTextureOffset, r) && ok;
        else if (key == "textureScale")
            ok = FieldCodec<Vec2>::Read(value, m.mainTextureScale, r) && ok;
        else if (key == "emission")
            ok = FieldCodec<Color>::Read(value, m.emission, r) && ok;
        else if (key != "floats" && key != "colors" && key != "textures")
            r.Error("unknown material member"), ok = false;
    }
    // These come after the fixed members, so "_Color" inside "colors" wins over "color" wherever
    // each stands in the file.
    ok = ReadParams<float>(v, "floats", m, r, &Material::SetFloat) && ok;
    ok = ReadParams<Color>(v, "colors", m, r, &Material::SetColor) && ok;
    ok = ReadParams<Texture>(v, "textures", m, r, &Material::SetTexture) && ok;
    if (ok) out = std::move(m);
    return ok;
}

// Shader and colour are always written; the other fixed members only when they differ from the
// defaults that Read starts with, so leaving them out loses nothing.
Json FieldCodec<Material>::Write(const Material& m) {
    Json j = Json::object();
    j["shader"] = FieldCodec<Shader>::Write(m.shader);
    j["color"] = FieldCodec<Color>::Write(m.color);
    if (m.mainTexture) j["texture"] = FieldCodec<Texture>::Write(m.mainTexture);
    if (m.mainTextureOffset != Vec2(0, 0))
        j["textureOffset"] = FieldCodec<Vec2>::Write(m.mainTextureOffset);
    if (m.mainTextureScale != Vec2(1, 1))
        j["textureScale"] = FieldCodec<Vec2>::Write(m.mainTextureScale);
    if (m.emission != Color(0, 0, 0, 1)) j["emission"] = FieldCodec<Color>::Write(m.emission);
    // The group objects come into being with their first entry, so a material without named
    // parameters writes none.
    for (const auto& [n, f] : m.floats()) j["floats"][n] = f;
    for (const auto& [n, c] : m.colors()) j["colors"][n] = FieldCodec<Color>::Write(c);
    for (const auto& [n, t] : m.textures()) j["textures"][n] = FieldCodec<Texture>::Write(t);
    return j;
}

}  // namespace engine
