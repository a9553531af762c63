// Materials: named shader parameters and how scene files write them.
#include <gtest/gtest.h>

#include "engine/core/FieldCodec.h"
#include "engine/render/Material.h"

namespace {

using engine::Color;
using engine::Json;
using engine::Material;

TEST(Material, named_parameters_read_back_and_unset_ones_read_as_zero) {
    Material m;
    m.SetFloat("_DissolvePower", 0.65f);
    m.SetFloat("_DissolvePower", 0.4f);  // replaces
    m.SetColor("_DissolveEmissionColor", {1, 0.5f, 0, 1});
    m.SetTexture("_DissolveTex", {"noise"});
    m.SetTextureOffset("_DissolveTex", {3, 7});
    EXPECT_FLOAT_EQ(m.GetFloat("_DissolvePower"), 0.4f);
    // Setting a name twice keeps one entry rather than adding a second.
    EXPECT_EQ(m.floats().size(), 1u);
    EXPECT_EQ(m.GetColor("_DissolveEmissionColor"), Color(1, 0.5f, 0, 1));
    EXPECT_EQ(m.GetTexture("_DissolveTex").name, "noise");
    EXPECT_EQ(m.GetTextureOffset("_DissolveTex"), engine::Vec2(3, 7));
    EXPECT_TRUE(m.HasProperty("_DissolvePower"));
    EXPECT_FALSE(m.HasProperty("_Glossiness"));
    // Reading a parameter that was never set is allowed and gives zero, so HasProperty is the way
    // to tell unset from a stored 0.
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.0f);
    // The main colour and texture answer to their usual parameter names.
    m.SetColor("_Color", {0, 1, 0, 1});
    // The name "_Color" leads to the color member itself, not to a separate entry. In the same way
    // "_MainTex" exists below although nothing has set it.
    EXPECT_EQ(m.color, Color(0, 1, 0, 1));
    EXPECT_TRUE(m.HasProperty("_MainTex"));
}

TEST(Material, copies_are_independent) {
    Material a(Color(1, 1, 1, 1));
    Material b = a;
    b.color = {1, 0, 0, 1};  // flashing one monster red
    b.SetFloat("_DissolvePower", 0.1f);
    EXPECT_EQ(a.color, Color(1, 1, 1, 1));
    // The parameters are copied along with the plain members; if the copies shared them, the value
    // set on b would show up here.
    EXPECT_FALSE(a.HasProperty("_DissolvePower"));
}

// Returns the material whether or not the read succeeded, so callers learn of problems from
// `errors`. Messages go into the caller's list, which can gather those of several reads.
Material Read(const char* json, std::vector<std::string>& errors) {
    engine::FieldReader r;
    r.errors = &errors;
    Material m;
    engine::FieldCodec<Material>::Read(Json::parse(json), m, r);
    return m;
}

TEST(Material, scene_files_give_a_colour_or_a_full_material) {
    std::vector<std::string> errors;
    // A bare string is the short form and gives the colour alone.
    EXPECT_EQ(Read(R"("#FF0000")", errors).color, Color(1, 0, 0, 1));
    const Material m = Read(R"({ "shader": "Dissolve", "color": "#00FF00",
        "texture": "#texture:checker", "textureScale": [4, 2],
        "floats": { "_DissolvePower": 0.3 }, "colors": { "_DissolveEmissionColor": "#FF8800" },
        "textures": { "_DissolveTex": "#texture:noise" } })",
                            errors);
    // Covers both reads above. The message is evaluated only when the check fails, so front() is
    // not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(m.shader.name, "Dissolve");
    // The "#texture:" prefix marks the reference in the file and is not part of the stored name.
    EXPECT_EQ(m.mainTexture.name, "checker");
    EXPECT_EQ(m.mainTextureScale, engine::Vec2(4, 2));
    EXPECT_FLOAT_EQ(m.GetFloat("_DissolvePower"), 0.3f);
    EXPECT_EQ(m.GetTexture("_DissolveTex").name, "noise");
    // Written out and read again, it is the same material.
    std::vector<std::string> again;
    // The dumped text is a temporary that lives until the end of this statement, long enough for
    // Read to parse it.
    EXPECT_EQ(Read(engine::FieldCodec<Material>::Write(m).dump().c_str(), again), m);
    EXPECT_TRUE(again.empty());
}

TEST(Material, bad_members_are_reported_and_change_nothing) {
    // In turn: an unknown shader, an unknown picture, a misspelt member name, text where a number
    // belongs, and a value that is neither a string nor an object.
    const char* bad[] = {
        R"({ "shader": "Shiny" })",
        R"({ "texture": "#texture:no_such_picture" })",
        R"({ "colour": "#FFFFFF" })",
        R"({ "floats": { "_DissolvePower": "high" } })",
        R"(12)",
    };
    for (const char* json : bad) {
        std::vector<std::string> errors;
        engine::FieldReader r;
        r.errors = &errors;
        // Starts from a grey that none of the inputs contains, so a read that overwrote the colour
        // before failing would be noticed.
        Material m(Color(0.5f, 0.5f, 0.5f, 1));
        EXPECT_FALSE(engine::FieldCodec<Material>::Read(Json::parse(json), m, r)) << json;
        EXPECT_FALSE(errors.empty()) << json;
        EXPECT_EQ(m.color, Color(0.5f, 0.5f, 0.5f, 1)) << json;
    }
}

}  // namespace
