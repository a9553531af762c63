#pragma once
// The audio service with sound: SDL_mixer channels play the clips of the bank, synthesised
// in exactly the device's format (rate, sample format, channels) by a ClipCache and kept for
// the service's life; music asked for before its clip is made starts when it is, a few
// frames later, instead of holding the frame (the menu music takes a few hundred
// milliseconds to make, at the start's first frame). The voices are mixed in float and a master
// PeakLimiter keeps the sum under full scale. Only the audio subsystem of SDL is opened. Without a
// sound card the device opens on SDL's "dummy" driver, which plays silently; if even that fails,
// Open() returns null and the caller uses NullAudio.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/audio/ClipCache.h"

struct Mix_Chunk;

namespace engine {

class PeakLimiter;
class SoundBank;

class MixerAudio : public AudioService {
public:
    // Null when no device opens (or another MixerAudio holds it: the mixer is one per process).
    static std::unique_ptr<MixerAudio> Open(std::shared_ptr<const SoundBank> bank);
    static std::unique_ptr<MixerAudio> Open();  // the content directory's bank
    ~MixerAudio() override;

    int rate() const { return rate_; }                // samples/s of the device
    int channels() const { return outputChannels_; }  // 1 mono, 2 stereo, ...
    std::uint16_t format() const { return format_; }  // SDL_AudioFormat
    const std::string& driver() const { return driver_; }
    // Makes a clip ready now (else its first play does); false for an unknown clip.
    bool Preload(const std::string& clip);

protected:
    std::optional<VoiceId> StartVoice(const std::string& clip, bool loop, float gain,
                                      float pan) override;
    void SetVoiceMix(VoiceId id, float gain, float pan) override;
    void StopVoice(VoiceId id) override;
    bool VoiceFinished(VoiceId id) const override;

private:
    struct Channel {
        VoiceId voice = 0;  // the voice the mixer channel plays; 0: none
        float pan = 0;      // as last set on the channel
    };

    // A looped voice (music) whose clip is still being made: it starts, at the mix last
    // asked for, on the first frame its bytes are there, so a start never waits for them.
    struct Waiting {
        VoiceId voice;
        std::string clip;
    };

    explicit MixerAudio(std::shared_ptr<const SoundBank> bank);
    Mix_Chunk* ChunkFor(const std::string& clip);
    Mix_Chunk* ChunkOf(const std::string& clip, const std::vector<std::uint8_t>& pcm);
    // Plays `chunk` on a free channel as `voice`; false (and a debug-log line) if it cannot.
    bool Sound(VoiceId voice, const std::string& clip, Mix_Chunk* chunk, bool loop, float gain,
               float pan);
    int FreeChannel();
    void ApplyMix(int channel, float gain, float pan);
    int ChannelOf(VoiceId id) const;  // -1: the voice has no channel (any more)
    // The mixer's post-mix hook (audio thread): the limiter over the mixed float buffer.
    static void LimitMix(void* limiter, std::uint8_t* stream, int bytes);

    std::shared_ptr<const SoundBank> bank_;
    std::unique_ptr<PeakLimiter> limiter_;  // after the mixer; set before the hook, freed after
    std::unique_ptr<ClipCache> cache_;      // the bytes the chunks play from (no copy is made)
    std::vector<Waiting> waiting_;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
    std::vector<Channel> channels_;
    VoiceId nextId_ = 1;
    int rate_ = 0, outputChannels_ = 0;
    std::uint16_t format_ = 0;
    std::string driver_;
};

// The program's choice: SDL_mixer with a window, the recording null backend headless (or
// when no audio device opens at all).
std::unique_ptr<AudioService> MakeAudioService(bool headless);

}  // namespace engine
