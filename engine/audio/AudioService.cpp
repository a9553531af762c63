#include "engine/audio/AudioService.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"

namespace engine {

float AudioService::GainOf(const AudioSource& source, float volumeScale) {
    if (source.mute) return 0;
    return std::clamp(source.volume * volumeScale, 0.0f, 1.0f);
}

void AudioService::Play(AudioSource& source, const AudioClip& clip, bool oneShot,
                        float volumeScale) {
    const bool loop = !oneShot && source.loop;
    Requested(source, clip.name, oneShot, loop, source.volume * volumeScale, source.mute);
    if (!oneShot) Stop(source, false);
    std::optional<VoiceId> id = StartVoice(clip.name, loop, GainOf(source, volumeScale));
    if (id) voices_.push_back({Handle<AudioSource>(&source), *id, oneShot, volumeScale});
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
        return !v.oneShot && v.source.Get() == &source && !VoiceFinished(v.id);
    });
}

void AudioService::LateStep() {
    std::erase_if(voices_, [&](const Voice& v) {
        if (!v.source) {
            StopVoice(v.id);
            return true;
        }
        if (VoiceFinished(v.id)) {
            StopVoice(v.id);  // lets the backend release what it keeps for the voice
            return true;
        }
        SetVoiceGain(v.id, GainOf(*v.source, v.volumeScale));
        return false;
    });
}

}  // namespace engine
