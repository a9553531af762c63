#pragma once
// A set of layers as a field, for whatever filters objects by layer (which layers a camera
// draws). Scene files write it as the bit mask itself, as a list of layer names
// (["Level", "Enemy"]: just those) or as {"except": ["ViewModel"]} (every layer but those).
// A name no subsystem has defined is an error, so a typo cannot silently empty the set.
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Layers.h"

namespace engine {

struct LayerSet {
    unsigned bits = ~0u;  // bit n set: layer n is in the set; every layer by default

    bool Contains(int layer) const {
        return layer >= 0 && layer < Layers::kCount && (bits & Layers::Mask(layer)) != 0;
    }
    bool operator==(const LayerSet&) const = default;
};

bool ReadLayerSet(const Json& v, LayerSet& out, FieldReader& r);

template <>
struct FieldCodec<LayerSet> {
    static bool Read(const Json& v, LayerSet& out, FieldReader& r) {
        return ReadLayerSet(v, out, r);
    }
    static Json Write(const LayerSet& s) { return s.bits; }
    static std::string Kind() { return "layer mask, [\"Layer\", ...] or {\"except\": [...]}"; }
};

}  // namespace engine
