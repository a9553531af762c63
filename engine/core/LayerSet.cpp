/*
 * Reduces each JSON form of a layer set to one bit mask: numbers go through the unsigned codec,
 * while names are looked up in Layers and OR-ed together. The result is stored only after the
 * whole value has been read, so a failed read leaves the caller's set as it was.
 */
#include "engine/core/LayerSet.h"

namespace engine {

namespace {

// The bits of a list of layer names; false (and an error) on anything that is not one.
bool ReadNames(const Json& names, unsigned& bits, FieldReader& r) {
    if (!names.is_array()) return r.Error("expected a list of layer names"), false;
    bits = 0;
    for (const Json& name : names) {
        if (!name.is_string()) return r.Error("expected a layer name"), false;
        const auto layer = Layers::NameToLayer(name.get<std::string>());
        if (!layer) return r.Error("unknown layer \"" + name.get<std::string>() + "\""), false;
        bits |= Layers::Mask(*layer);
    }
    return true;
}

}  // namespace

bool ReadLayerSet(const Json& v, LayerSet& out, FieldReader& r) {
    unsigned bits = 0;
    if (v.is_number()) {
        if (!FieldCodec<unsigned>::Read(v, bits, r)) return false;
    } else if (v.is_array()) {
        if (!ReadNames(v, bits, r)) return false;
    } else if (v.is_object() && v.size() == 1 && v.contains("except")) {
        FieldReader::Scope s(r, ".except");
        if (!ReadNames(v["except"], bits, r)) return false;
        // {"except": ["UI"]} reads as 1 << 5 = 0x20 and inverts to 0xFFFFFFDF; an empty list gives
        // every layer.
        bits = ~bits;
    } else {
        return r.Error("expected a layer mask, a list of layer names or {\"except\": [...]}"),
               false;
    }
    out.bits = bits;
    return true;
}

}  // namespace engine
