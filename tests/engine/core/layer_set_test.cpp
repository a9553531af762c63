// A set of layers as scene files write it: a mask, names, or every layer but some.
#include <gtest/gtest.h>

#include "engine/core/LayerSet.h"

namespace {

using engine::Json;
using engine::Layers;
using engine::LayerSet;

// A name stands for the bit of its index: Default is bit 0 and Level bit 8, so the list gives 1 +
// 256 = 257. An empty list means no layers, while except starts from all 32 bits and clears those
// named.
TEST(LayerSet, reads_a_mask_a_list_of_names_or_every_layer_but_some) {
    Layers::Define("Level", 8);
    Layers::Define("ViewModel", 14);
    const struct {
        const char* json;
        unsigned bits;
    } cases[] = {
        {"16384", 1u << 14},
        {R"(["Default", "Level"])", 1u | 1u << 8},
        {"[]", 0u},
        {R"({"except": ["ViewModel"]})", ~(1u << 14)},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        engine::FieldReader r;
        r.errors = &errors;
        LayerSet set;
        EXPECT_TRUE(engine::FieldCodec<LayerSet>::Read(Json::parse(c.json), set, r)) << c.json;
        EXPECT_EQ(set.bits, c.bits) << c.json;
        EXPECT_TRUE(errors.empty()) << c.json;
    }
    // Without a value a set holds every layer, 0 to 31.
    LayerSet everything;
    EXPECT_TRUE(everything.Contains(0) && everything.Contains(31));
    EXPECT_FALSE(everything.Contains(32));  // no such layer
}

TEST(LayerSet, a_misspelt_or_malformed_set_is_reported_and_left_as_it_was) {
    // Defined here so the rows that spell it correctly fail for their form, not for an unknown
    // name.
    Layers::Define("ViewModel", 14);
    const char* bad[] = {R"(["ViewModle"])",
                         R"({"except": ["Nowhere"]})",
                         R"({"only": ["ViewModel"]})",
                         R"("ViewModel")",
                         R"([14])",
                         "-1"};
    for (const char* json : bad) {
        std::vector<std::string> errors;
        engine::FieldReader r;
        r.errors = &errors;
        // Neither empty nor the default full set, so a reader that cleared, reset or partly filled
        // it before failing would be noticed.
        LayerSet set{0x0Fu};
        EXPECT_FALSE(engine::FieldCodec<LayerSet>::Read(Json::parse(json), set, r)) << json;
        EXPECT_FALSE(errors.empty()) << json;
        EXPECT_EQ(set.bits, 0x0Fu) << json;
    }
}

}  // namespace
