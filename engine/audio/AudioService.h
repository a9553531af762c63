#pragma once
// The world's sound player: every AudioSource plays through it. It keeps the list of live
// voices (which source started which clip, one-shot or not) and, each frame, applies the
// sources' volume and mute (and, for spatial sources, distance and direction from the
// AudioListener), ends voices whose source went away and forgets finished ones.
// Backends supply the actual output: MixerAudio (SDL_mixer) and NullAudio (records what
// would have played, for tests and headless runs).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace engine {

class AudioListener;
class AudioSource;

class AudioService : public WorldService {
public:
    // Starts `clip` on `source`. A one-shot overlaps what the source plays; a plain play
    // replaces the source's own clip (restarting it).
    void Play(AudioSource& source, const AudioClip& clip, bool oneShot, float volumeScale = 1);
    // Ends the source's own clip; `oneShotsToo` ends its one-shots as well.
    void Stop(const AudioSource& source, bool oneShotsToo);
    bool IsPlaying(const AudioSource& source) const;  // its own clip, not one-shots
    std::size_t VoiceCount() const { return voices_.size(); }

    // What sounds now, as last applied (for tests and diagnostics).
    struct VoiceInfo {
        const AudioSource* source;
        std::string clip;
        bool oneShot;
        float gain;  // 0..1: volume, mute and distance together
        float pan;   // -1 left .. 1 right
    };
    std::vector<VoiceInfo> Voices() const;

    // The ears of spatial sounds (one at a time: the newest enabled listener).
    void SetListener(AudioListener* listener);
    void RemoveListener(const AudioListener* listener);

    void LateStep() override;

protected:
    using VoiceId = std::int64_t;
    // Starts a clip at `gain` (0..1) and `pan` (-1..1); nullopt when it cannot play (unknown
    // clip, no free channel).
    virtual std::optional<VoiceId> StartVoice(const std::string& clip, bool loop, float gain,
                                              float pan) = 0;
    virtual void SetVoiceMix(VoiceId id, float gain, float pan) = 0;
    virtual void StopVoice(VoiceId id) = 0;
    virtual bool VoiceFinished(VoiceId id) const = 0;
    // What the record of a request needs; the null backend keeps it.
    virtual void Requested(const AudioSource& /*source*/, const std::string& /*clip*/,
                           bool /*oneShot*/, bool /*loop*/, float /*volume*/, bool /*muted*/) {}

private:
    struct Mix {
        float gain, pan;
    };
    Mix MixOf(const AudioSource& source, float volumeScale) const;

    struct Voice {
        Handle<AudioSource> source;
        VoiceId id;
        std::string clip;
        bool oneShot;
        float volumeScale;
        Mix mix;
    };
    std::vector<Voice> voices_;
    Handle<AudioListener> listener_;
};

}  // namespace engine
