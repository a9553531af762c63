#pragma once
// Named clips played on an object and its children: a crosshair's recoil, a panel sliding in.
// A clip is a set of curves, each moving one property of one transform (position, rotation,
// scale, in local space) or the alpha of an AlphaTarget, by keys that are interpolated
// linearly. Clips on different layers play at the same time (a higher layer is applied
// later, so it wins where both move the same thing); Play stops the other clips of the
// clip's layer by default.
//
//   {"type": "Animation", "playAutomatically": false, "clips": [
//     {"name": "AIM_ATTACK", "layer": 0, "wrapMode": "Once", "curves": [
//       {"path": "", "property": "scale", "keys": [{"time": 0, "value": [1.4, 1.4, 1]},
//                                                  {"time": 0.15, "value": [1, 1, 1]}]},
//       {"path": "", "property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 0.15, "value":
//       0.6}]}]}]}
//
// Clips advance after every Update and before LateUpdate, by scaled time (unscaled with
// `unscaledTime`). A "Once" clip ends on its last keys and stops; "ClampForever" holds there
// and keeps playing; "Loop" and "PingPong" repeat.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

// A key's value: a number (alpha) or [x, y, z] (position, Euler degrees, scale).
struct KeyValue {
    Vec3 value{0.0f};
    bool operator==(const KeyValue&) const = default;
};

template <>
struct FieldCodec<KeyValue> {
    static bool Read(const Json& v, KeyValue& out, FieldReader& r) {
        if (v.is_number()) return out.value = Vec3(v.get<float>()), true;
        return FieldCodec<Vec3>::Read(v, out.value, r);
    }
    static Json Write(const KeyValue& k) { return FieldCodec<Vec3>::Write(k.value); }
    static std::string Kind() { return "number or [x, y, z]"; }
};

struct AnimationKey {
    float time = 0;  // seconds from the clip's start
    KeyValue value;
    static void Describe(TypeBuilder<AnimationKey>& t);
};

struct AnimationCurve {
    enum class Property { Position, Rotation, Scale, Alpha };
    std::string path;  // child path below the Animation's object; "" = the object itself
    Property property = Property::Position;
    std::vector<AnimationKey> keys;  // in time order
    static void Describe(TypeBuilder<AnimationCurve>& t);
    Vec3 Sample(float time) const;
};

struct AnimationClip {
    enum class WrapMode { Once, Loop, PingPong, ClampForever };
    std::string name;
    int layer = 0;
    WrapMode wrapMode = WrapMode::Once;
    float speed = 1;
    std::vector<AnimationCurve> curves;
    static void Describe(TypeBuilder<AnimationClip>& t);
    float Length() const;  // the last key's time, seconds
};

class Animation : public Component {
public:
    enum class PlayMode { StopSameLayer, StopAll };

    std::vector<AnimationClip> clips;
    std::string clip;                // played by playAutomatically; the first clip if empty
    bool playAutomatically = false;  // play `clip` when the object first becomes active
    bool unscaledTime = false;

    // Starts `name` from its beginning; false (and a debug-log line) if there is no such clip.
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    bool Play();  // `clip`
    void Stop();  // every clip, leaving the objects where they are
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;
    float ClipTime(std::string_view name) const;  // seconds into the clip; 0 if not playing
    // Poses the objects as `name` is at `time` seconds, without playing it.
    void Sample(std::string_view name, float time);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Animation>& t);

private:
    struct Playing {
        std::size_t clip;
        float time = 0;
    };
    Routine Run();
    void Advance(float dt);
    void Apply(const AnimationClip& c, float time);
    const AnimationClip* FindClip(std::string_view name, std::size_t* index = nullptr) const;

    std::vector<Playing> playing_;
    RoutineHandle routine_;
    bool autoPlayed_ = false;
};

}  // namespace engine
