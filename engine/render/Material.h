#pragma once
// How a surface looks: a shader, a colour, a texture and named shader parameters.
// Materials are values: each renderer holds its own, and assigning one copies it, so
// flashing one monster red never tints another.
//
// Shaders ("#shader:name" in scene files, or the bare name):
//   "Standard"    lit by the scene's lights, flat-shaded, fogged; colour x texture
//   "Transparent" as Standard, blended by the colour's alpha
//   "Unlit"       colour x texture, no lighting (glowing things, screens)
//   "Dissolve"    as Standard, burnt away by a pattern: where the pattern "_DissolveTex"
//                 (default "noise", at its texture offset) is above "_DissolvePower" / 0.65
//                 nothing is drawn, and a band "_DissolveEmissionThickness" wide (its size;
//                 the edge is drawn the same for -0.05 and 0.05) glows in
//                 "_DissolveEmissionColor". A power of 0.65 or more shows the whole surface,
//                 0 or less none of it. An unset power reads as 1.
//
// In a scene file a material is a colour ("#CC3333") or an object:
//   { "shader": "Dissolve", "color": "#CC3333", "texture": "#texture:checker",
//     "textureScale": [4, 4], "emission": "#000000",
//     "floats": { "_DissolvePower": 0.4 }, "colors": { "_DissolveEmissionColor": "#FF8800" },
//     "textures": { "_DissolveTex": "#texture:noise" } }
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct Shader {
    std::string name = "Standard";
    bool operator==(const Shader&) const = default;
    static bool Known(std::string_view name);
};

void RegisterShaderAssetKind();

class Material {
public:
    Shader shader;
    Color color{1, 1, 1, 1};  // "_Color"
    Texture mainTexture;      // "_MainTex"; none draws as white
    Vec2 mainTextureOffset{0, 0};
    Vec2 mainTextureScale{1, 1};
    Color emission{0, 0, 0, 1};  // "_EmissionColor": added after lighting

    Material() = default;
    explicit Material(Color c) : color(c) {}

    // Named parameters. Reading one that was never set gives 0, black or no texture.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    Color GetColor(std::string_view name) const;
    void SetTexture(std::string_view name, Texture texture);
    Texture GetTexture(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vec2 offset);
    Vec2 GetTextureOffset(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }
    const std::vector<std::pair<std::string, Color>>& colors() const { return colors_; }
    const std::vector<std::pair<std::string, Texture>>& textures() const { return textures_; }

    bool operator==(const Material&) const = default;

private:
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, Texture>> textures_;
    std::vector<std::pair<std::string, Vec2>> offsets_;
};

template <>
struct FieldCodec<Shader> {
    static bool Read(const Json& v, Shader& out, FieldReader& r);
    static Json Write(const Shader& s) { return Json("#shader:" + s.name); }
    static std::string Kind() { return "\"#shader:name\""; }
};

template <>
struct FieldCodec<Material> {
    static bool Read(const Json& v, Material& out, FieldReader& r);
    static Json Write(const Material& m);
    static std::string Kind() { return "a material: \"#RRGGBB\" or {shader, color, ...}"; }
};

}  // namespace engine
