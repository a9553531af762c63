/*
 * Keeps the list of started voices and works out the gain and pan of each from its source and the
 * current listener. Play computes a first mix and starts the voice in the backend; LateStep then
 * refreshes the mixes and drops voices that have finished or lost their source. Listeners announce
 * themselves when enabled and withdraw when disabled.
 */
#include "engine/audio/AudioService.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"

namespace engine {

void AudioListener::OnEnable() {
    if (AudioService* s = world().GetService<AudioService>()) s->SetListener(this);
}

void AudioListener::OnDisable() {
    if (AudioService* s = world().GetService<AudioService>()) s->RemoveListener(this);
}

void AudioService::SetListener(AudioListener* listener) { listener_ = listener; }

// Clears only the current listener: if a new one was enabled before the old one is disabled, the
// old one's withdrawal must not silence the newer choice.
void AudioService::RemoveListener(const AudioListener* listener) {
    if (listener_.Get() == listener) listener_ = nullptr;
}

// The roll-off and the fade multiply. With minDistance 1 and maxDistance 20, a source 18 away gets
// 1/18 times (20 - 18) / 4, about 0.028 of its volume.
AudioService::Mix AudioService::MixOf(const AudioSource& source, float volumeScale) const {
    if (source.mute) return {0, 0};
    Mix mix{std::clamp(source.volume * volumeScale, 0.0f, 1.0f), 0};
    const AudioListener* ears = listener_.Get();
    if (!source.spatial || !ears) return mix;
    const Vec3 toSource = source.transform().position() - ears->transform().position();
    const float distance = glm::length(toSource);
    const float nearBy = std::max(source.minDistance, 1e-3f);
    const float farAway = std::max(source.maxDistance, nearBy);
    // Inverse-distance roll-off beyond minDistance, faded to silence over the last fifth
    // before maxDistance.
    float attenuation = distance <= nearBy ? 1 : nearBy / distance;
    attenuation *= std::clamp((farAway - distance) / (0.2f * farAway), 0.0f, 1.0f);
    mix.gain *= attenuation;
    // The dot product with the listener's right axis is 1 directly right and -1 directly left.
    // Almost on top of the listener there is no usable direction, so pan stays 0.
    if (distance > 1e-3f) mix.pan = glm::dot(toSource / distance, ears->transform().right());
    return mix;
}

void AudioService::Play(AudioSource& source, const AudioClip& clip, bool oneShot,
                        float volumeScale) {
    const bool loop = !oneShot && source.loop;
    // Reported before the voice is started, so a request is recorded even if the clip then fails
    // to play.
    Requested(source, clip.name, oneShot, loop, source.volume * volumeScale, source.mute);
    // The old clip ends before the new one starts, so it stays stopped even when StartVoice
    // returns nothing.
    if (!oneShot) Stop(source, false);
    const Mix mix = MixOf(source, volumeScale);
    if (std::optional<VoiceId> id = StartVoice(clip.name, loop, mix.gain, mix.pan))
        voices_.push_back(
            {Handle<AudioSource>(&source), *id, clip.name, oneShot, volumeScale, mix});
}

void AudioService::Stop(const AudioSource& source, bool oneShotsToo) {
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.source.Get() != &source || (v.oneShot && !oneShotsToo)) return false;
        StopVoice(v.id);
        return true;
    });
}

bool AudioService::IsPlaying(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) {
        // Finished voices stay in the list until the next LateStep, so being listed is not proof
        // of sounding.
        return !v.oneShot && v.source.Get() == &source && !VoiceFinished(v.id);
    });
}

std::vector<AudioService::VoiceInfo> AudioService::Voices() const {
    std::vector<VoiceInfo> out;
    for (const Voice& v : voices_)
        out.push_back({v.source.Get(), v.clip, v.oneShot, v.mix.gain, v.mix.pan});
    return out;
}

// Recomputing the mix lets changes of volume, mute or position reach voices already playing;
// volumeScale stays as given to Play.
void AudioService::LateStep() {
    std::erase_if(voices_, [&](Voice& v) {
        if (!v.source || VoiceFinished(v.id)) {
            StopVoice(v.id);  // also lets the backend release what it keeps for the voice
            return true;
        }
        v.mix = MixOf(*v.source, v.volumeScale);
        SetVoiceMix(v.id, v.mix.gain, v.mix.pan);
        return false;
    });
}

}  // namespace engine
