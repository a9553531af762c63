/*
 * Keeps two separate books: a log of requests, filled by Requested() and read by CountPlayed(),
 * and a table of voices whose remaining time LateStep() runs down. StartVoice() adds a voice,
 * StopVoice() removes it, and VoiceFinished() answers from the table alone. Requested() does not
 * check the clip name, so the log can hold sounds that StartVoice() refuses.
 */
#include "engine/audio/NullAudio.h"

#include <algorithm>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

NullAudio::NullAudio() : NullAudio(SoundBank::ForContent()) {}
NullAudio::NullAudio(std::shared_ptr<const SoundBank> bank) : bank_(std::move(bank)) {}
NullAudio::~NullAudio() = default;

int NullAudio::CountPlayed(std::string_view clip, bool audible) const {
    return static_cast<int>(
        std::count_if(played_.begin(), played_.end(), [&](const PlayedSound& p) {
            return p.clip == clip && (!audible || (!p.muted && p.volume > 0));
        }));
}

void NullAudio::Requested(const AudioSource& source, const std::string& clip, bool oneShot,
                          bool loop, float volume, bool muted) {
    // Trims in blocks: at 8192 records the oldest 4096 go in one erase, so the cost of shifting
    // the rest is rarely paid.
    if (played_.size() >= 2 * kRecordKept)  // a headless soak run must not grow without end
        played_.erase(played_.begin(), played_.begin() + kRecordKept);
    played_.push_back({clip, oneShot, loop, source.sceneObject().Path(), &source, volume, muted});
}

std::optional<AudioService::VoiceId> NullAudio::StartVoice(const std::string& clip, bool loop,
                                                           float /*gain*/, float /*pan*/) {
    if (!bank_->Has(clip)) {
        Log("audio: unknown clip \"" + clip + "\"");
        return std::nullopt;
    }
    // Infinity less a frame's time is still infinity, so a loop ends only through StopVoice().
    const float length = loop ? std::numeric_limits<float>::infinity() : bank_->Length(clip);
    voices_[nextId_] = {length};
    return nextId_++;
}

void NullAudio::SetVoiceMix(VoiceId /*id*/, float /*gain*/, float /*pan*/) {}

void NullAudio::StopVoice(VoiceId id) { voices_.erase(id); }

bool NullAudio::VoiceFinished(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() || it->second.remaining <= 0;
}

void NullAudio::LateStep() {
    for (auto& [id, voice] : voices_) voice.remaining -= Time::unscaledDeltaTime;
    AudioService::LateStep();
}

}  // namespace engine
