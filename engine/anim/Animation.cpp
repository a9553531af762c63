/*
 * Plays keyed clips by stepping a list of running clips and writing their sampled values straight
 * into transforms and alpha targets. Play adds an entry to playing_, holding a clip index and a
 * time; the routine started by OnEnable calls Advance, which moves the times on, folds them by
 * wrap mode and has Apply write the pose. Because entries are indices, clips must not be removed
 * or reordered while one plays. Stopping a clip drops its entry and resets no pose.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AlphaTarget.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

void AnimationKey::Describe(TypeBuilder<AnimationKey>& t) {
    t.Field("time", &AnimationKey::time);
    // A plain number is read into all three components, which is why Apply can take an alpha from
    // x.
    t.Field("value", &AnimationKey::value);
}

void AnimationCurve::Describe(TypeBuilder<AnimationCurve>& t) {
    t.Field("path", &AnimationCurve::path);
    t.Field("property", &AnimationCurve::property,
            {{"position", Property::Position},
             {"rotation", Property::Rotation},
             {"scale", Property::Scale},
             {"alpha", Property::Alpha}});
    t.Field("keys", &AnimationCurve::keys);
}

void AnimationClip::Describe(TypeBuilder<AnimationClip>& t) {
    t.Field("name", &AnimationClip::name);
    t.Field("layer", &AnimationClip::layer);
    t.Field("wrapMode", &AnimationClip::wrapMode,
            {{"Once", WrapMode::Once},
             {"Loop", WrapMode::Loop},
             {"PingPong", WrapMode::PingPong},
             {"ClampForever", WrapMode::ClampForever}});
    t.Field("speed", &AnimationClip::speed);
    t.Field("curves", &AnimationClip::curves);
}

void Animation::Describe(TypeBuilder<Animation>& t) {
    t.Field("clips", &Animation::clips);
    t.Field("clip", &Animation::clip);
    t.Field("playAutomatically", &Animation::playAutomatically);
    t.Field("unscaledTime", &Animation::unscaledTime);
}

// Times outside the keys hold the first or last value. Between keys the mix is linear: with 1.4 at
// 0 s and 1 at 0.15 s, time 0.075 gives f = 0.5 and a value of 1.2.
Vec3 AnimationCurve::Sample(float time) const {
    if (keys.empty()) return Vec3(0.0f);
    if (time <= keys.front().time) return keys.front().value.value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const AnimationKey& a = keys[i - 1];
        const AnimationKey& b = keys[i];
        // Two keys at the same time make a step: exactly at that time the earlier one is returned,
        // just after it the mix starts from the later one.
        if (time <= b.time) {
            const float span = b.time - a.time;
            const float f = span > 0 ? (time - a.time) / span : 1.0f;
            return glm::mix(a.value.value, b.value.value, f);
        }
    }
    return keys.back().value.value;
}

// Looks at the last key of each curve, so it relies on keys being in time order. Without any keys
// the length is 0.
float AnimationClip::Length() const {
    float length = 0;
    for (const AnimationCurve& c : curves)
        if (!c.keys.empty()) length = std::max(length, c.keys.back().time);
    return length;
}

const AnimationClip* Animation::FindClip(std::string_view name, std::size_t* index) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) {
            if (index) *index = i;
            return &clips[i];
        }
    return nullptr;
}

bool Animation::Play(std::string_view name, PlayMode mode) {
    std::size_t index;
    const AnimationClip* c = FindClip(name, &index);
    if (!c) {
        Log("Animation on " + sceneObject().name + ": no clip " + std::string(name));
        return false;
    }
    // This also removes the clip itself if it is already running, so playing it again restarts it
    // and never leaves two entries for it.
    std::erase_if(playing_, [&](const Playing& p) {
        return mode == PlayMode::StopAll || clips[p.clip].layer == c->layer;
    });
    playing_.push_back({index, 0});
    // Layers apply in order, lower first.
    std::stable_sort(playing_.begin(), playing_.end(), [this](const Playing& a, const Playing& b) {
        return clips[a.clip].layer < clips[b.clip].layer;
    });
    // Shows the first pose at once instead of at the next Advance, which then reapplies any higher
    // layer on top.
    Apply(*c, 0);
    return true;
}

// The first clip is a fallback for an empty name only; a name that matches nothing fails.
bool Animation::Play() {
    if (!clip.empty()) return Play(clip);
    return !clips.empty() && Play(clips.front().name);
}

void Animation::Stop() { playing_.clear(); }

void Animation::Stop(std::string_view name) {
    std::erase_if(playing_, [&](const Playing& p) { return clips[p.clip].name == name; });
}

bool Animation::IsPlaying(std::string_view name) const {
    return std::any_of(playing_.begin(), playing_.end(),
                       [&](const Playing& p) { return clips[p.clip].name == name; });
}

bool Animation::isPlaying() const { return !playing_.empty(); }

// This is the running time before wrapping: a 2 s loop that has run for 5 s returns 5, not 1.
float Animation::ClipTime(std::string_view name) const {
    for (const Playing& p : playing_)
        if (clips[p.clip].name == name) return p.time;
    return 0;
}

void Animation::Sample(std::string_view name, float time) {
    if (const AnimationClip* c = FindClip(name)) Apply(*c, time);
}

void Animation::Start() {
    if (playAutomatically && !autoPlayed_) {
        autoPlayed_ = true;
        Play();
    }
}

void Animation::OnEnable() { routine_ = StartRoutine(Run(), "Animation"); }

// Only the stepping stops. playing_ keeps its entries and times, so clips carry on from there when
// enabled again.
void Animation::OnDisable() {
    if (routine_) StopRoutine(routine_);
    routine_ = {};
}

Routine Animation::Run() {
    // Resumed in the routine pass: after Update, before LateUpdate.
    while (true) {
        co_await NextFrame{};
        Advance(unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
    }
}

void Animation::Advance(float dt) {
    for (std::size_t i = 0; i < playing_.size();) {
        Playing& p = playing_[i];
        const AnimationClip& c = clips[p.clip];
        p.time += dt * c.speed;
        const float length = c.Length();
        float at = p.time;
        bool ended = false;
        switch (c.wrapMode) {
            case AnimationClip::WrapMode::Once:
                ended = at >= length;
                at = std::min(at, length);
                break;
            case AnimationClip::WrapMode::ClampForever:
                at = std::min(at, length);
                break;
            case AnimationClip::WrapMode::Loop:
                at = length > 0 ? std::fmod(at, length) : 0;
                break;
            case AnimationClip::WrapMode::PingPong: {
                // One cycle is there and back. With a length of 2, time 7 gives cycle 3, which is
                // past the end and maps to 4 - 3 = 1 on the way back.
                const float cycle = length > 0 ? std::fmod(at, 2 * length) : 0;
                at = cycle <= length ? cycle : 2 * length - cycle;
                break;
            }
        }
        Apply(c, at);
        // Erased only after Apply has written the final pose; the next entry moves into slot i, so
        // i stays.
        if (ended)
            playing_.erase(playing_.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void Animation::Apply(const AnimationClip& c, float time) {
    for (const AnimationCurve& curve : c.curves) {
        Transform* t = curve.path.empty() ? &transform() : transform().Find(curve.path);
        if (!t || curve.keys.empty()) continue;
        const Vec3 v = curve.Sample(time);
        switch (curve.property) {
            case AnimationCurve::Property::Position:
                t->localPosition = v;
                break;
            case AnimationCurve::Property::Rotation:
                // The curve has mixed Euler degrees, not quaternions, so keys of 0 and 360 make a
                // full turn.
                t->localRotation = EulerToQuat(v);
                break;
            case AnimationCurve::Property::Scale:
                t->localScale = v;
                break;
            case AnimationCurve::Property::Alpha:
                for (const auto& comp : t->sceneObject().components())
                    if (auto* target = dynamic_cast<AlphaTarget*>(comp.get())) {
                        target->SetAlpha(v.x);
                        break;
                    }
                break;
        }
    }
}

}  // namespace engine
