#pragma once
// The audio service without a device: nothing sounds, but every request is recorded, so
// tests can assert what would have played ("refusal sound 2 was played"), and voices last as
// long as their clips would (in real time, from the clip bank), so isPlaying() behaves as it
// does with sound.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioService.h"

namespace engine {

class SoundBank;

// One request to play, as the source stood at that moment.
struct PlayedSound {
    std::string clip;
    bool oneShot = false;  // PlayOneShot; else Play
    bool loop = false;
    std::string object;                   // the source's object path, "Root/Child"
    const AudioSource* source = nullptr;  // for identity only; may be gone by now
    float volume = 1;                     // source volume x the one-shot's scale
    bool muted = false;
};

class NullAudio : public AudioService {
public:
    NullAudio();  // clip lengths from the bank of the content directory
    explicit NullAudio(std::shared_ptr<const SoundBank> bank);
    ~NullAudio() override;

    // The requests, oldest first; a long run keeps at least the newest kRecordKept.
    static constexpr std::size_t kRecordKept = 4096;
    const std::vector<PlayedSound>& Played() const { return played_; }
    // Requests for `clip`; `audible` counts only those neither muted nor at zero volume.
    int CountPlayed(std::string_view clip, bool audible = false) const;
    bool WasPlayed(std::string_view clip) const { return CountPlayed(clip) > 0; }
    void ClearRecord() { played_.clear(); }

    void LateStep() override;

protected:
    std::optional<VoiceId> StartVoice(const std::string& clip, bool loop, float gain,
                                      float pan) override;
    void SetVoiceMix(VoiceId id, float gain, float pan) override;
    void StopVoice(VoiceId id) override;
    bool VoiceFinished(VoiceId id) const override;
    void Requested(const AudioSource& source, const std::string& clip, bool oneShot, bool loop,
                   float volume, bool muted) override;

private:
    struct Voice {
        float remaining;  // s of real time; infinite for a loop
    };
    std::shared_ptr<const SoundBank> bank_;
    std::vector<PlayedSound> played_;
    std::map<VoiceId, Voice> voices_;
    VoiceId nextId_ = 1;
};

}  // namespace engine
