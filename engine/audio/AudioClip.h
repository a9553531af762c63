#pragma once
// A sound clip by name: "#clip:gun_rifle" in scene files. The clip's sound is synthesised
// from its description in assets/sounds.json by the audio service that plays it; the handle
// itself is only the name, so it is cheap to copy and valid without any audio device.
#include <string>
#include <string_view>

#include "engine/core/Assets.h"

namespace engine {

struct AudioClip {
    std::string name;  // a clip of assets/sounds.json; empty: no clip

    AudioClip() = default;
    explicit AudioClip(std::string clipName) : name(std::move(clipName)) {}
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const AudioClip&) const = default;
};

template <>
struct FieldCodec<AudioClip> {
    static bool Read(const Json& v, AudioClip& out, FieldReader& r) {
        AssetRef a;
        if (!ReadAssetRef(v, a, "clip", r)) return false;
        out.name = a.name;
        return true;
    }
    static Json Write(const AudioClip& c) { return c ? Json("#clip:" + c.name) : Json(); }
    static std::string Kind() { return "\"#clip:name\""; }
};

}  // namespace engine
