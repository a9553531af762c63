#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "engine/audio/NullAudio.h"
#include "engine/audio/PeakLimiter.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kRate = 44100;        // asked for; the device may choose another
constexpr int kChunkBytes = 1024;   // samples per mixing pass: ~23 ms of latency
constexpr int kFirstChannels = 32;  // voices at once; doubled on demand up to kMaxChannels
constexpr int kMaxChannels = 256;
// Voices are mixed in float, which does not saturate, so the limiter after the mixer sees the
// true sum; the master gain leaves headroom for several loud clips at once.
constexpr float kMasterGain = 0.7f;

bool gMixerOpen = false;  // the mixer is one per process

// ALSA prints its complaints straight to stderr (eight lines when a machine has no sound card,
// before the dummy driver takes over). They go to the debug log instead, which --verbose
// echoes. SDL loads ALSA itself at run time, so the handler is set through the same library,
// opened here by name and kept open; without ALSA there is nothing to quiet.
void AlsaToDebugLog(const char* file, int line, const char* function, int, const char* format,
                    ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Log(std::string("audio: ALSA ") + (file ? file : "") + ":" + std::to_string(line) + " (" +
        (function ? function : "") + ") " + text);
}

void QuietAlsa() {
    static const bool done = [] {
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!alsa) return true;
        auto setHandler =
            reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (setHandler) setHandler(&AlsaToDebugLog);
        return true;
    }();
    (void)done;
}

bool OpenDevice() {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log(std::string("audio: SDL audio did not start: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(kRate, AUDIO_F32SYS, 2, kChunkBytes) != 0) {
        Log(std::string("audio: no audio device: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

MixerAudio::MixerAudio(std::shared_ptr<const SoundBank> bank) : bank_(std::move(bank)) {}

std::unique_ptr<MixerAudio> MixerAudio::Open() { return Open(SoundBank::ForContent()); }

std::unique_ptr<MixerAudio> MixerAudio::Open(std::shared_ptr<const SoundBank> bank) {
    if (gMixerOpen) {
        Log("audio: the mixer is already open");
        return nullptr;
    }
    if (!OpenDevice()) {
        // Machines without a sound card: the dummy driver consumes the sound silently.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const bool opened = OpenDevice();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // SDL_AUDIODRIVER from the environment again
        if (!opened) return nullptr;
    }
    gMixerOpen = true;
    std::unique_ptr<MixerAudio> audio(new MixerAudio(std::move(bank)));
    Mix_QuerySpec(&audio->rate_, &audio->format_, &audio->outputChannels_);
    const char* driver = SDL_GetCurrentAudioDriver();
    audio->driver_ = driver ? driver : "";
    audio->channels_.resize(Mix_AllocateChannels(kFirstChannels));
    audio->cache_ = std::make_unique<ClipCache>(audio->bank_, audio->rate_, audio->format_,
                                                audio->outputChannels_);
    if (audio->format_ == AUDIO_F32SYS) {
        PeakLimiter::Settings limit;
        limit.inputGain = kMasterGain;
        audio->limiter_ =
            std::make_unique<PeakLimiter>(audio->rate_, audio->outputChannels_, limit);
        Mix_SetPostMix(&MixerAudio::LimitMix, audio->limiter_.get());
    } else {
        Log("audio: the mixer is not in float: no master limiter");
    }
    Log("audio: " + audio->driver_ + " at " + std::to_string(audio->rate_) + " Hz, " +
        std::to_string(audio->outputChannels_) + " channels");
    return audio;
}

MixerAudio::~MixerAudio() {
    Mix_SetPostMix(nullptr, nullptr);  // SDL waits for a running mix pass; the limiter may go
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);  // before their bytes go
    chunks_.clear();
    cache_.reset();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gMixerOpen = false;
}

Mix_Chunk* MixerAudio::ChunkFor(const std::string& name) {
    if (auto it = chunks_.find(name); it != chunks_.end()) return it->second;
    const std::vector<std::uint8_t>* pcm = cache_->Get(name);
    if (!pcm) {
        Log("audio: unknown clip \"" + name + "\"");
        return nullptr;
    }
    return ChunkOf(name, *pcm);
}

Mix_Chunk* MixerAudio::ChunkOf(const std::string& name, const std::vector<std::uint8_t>& pcm) {
    if (auto it = chunks_.find(name); it != chunks_.end()) return it->second;
    // SDL_mixer takes the bytes by a non-const pointer but only reads them.
    Mix_Chunk* chunk =
        Mix_QuickLoad_RAW(const_cast<Uint8*>(pcm.data()), static_cast<Uint32>(pcm.size()));
    if (!chunk) {
        Log("audio: clip \"" + name + "\" did not load: " + Mix_GetError());
        return nullptr;
    }
    chunks_.emplace(name, chunk);
    return chunk;
}

void MixerAudio::LimitMix(void* limiter, Uint8* stream, int bytes) {
    auto* samples = reinterpret_cast<float*>(stream);
    auto* self = static_cast<PeakLimiter*>(limiter);
    self->Process(samples, bytes / static_cast<int>(sizeof(float)) / self->channels());
}

bool MixerAudio::Preload(const std::string& clip) { return ChunkFor(clip) != nullptr; }

int MixerAudio::FreeChannel() {
    for (int ch = 0; ch < static_cast<int>(channels_.size()); ++ch)
        if (!Mix_Playing(ch)) return ch;
    const int have = static_cast<int>(channels_.size());
    if (have >= kMaxChannels) return -1;
    channels_.resize(Mix_AllocateChannels(std::min(have * 2, kMaxChannels)));
    return static_cast<int>(channels_.size()) > have ? have : -1;
}

void MixerAudio::ApplyMix(int ch, float gain, float pan) {
    Mix_Volume(ch, static_cast<int>(gain * MIX_MAX_VOLUME + 0.5f));
    if (std::abs(pan - channels_[ch].pan) < 0.02f) return;  // unchanged: spare the effect
    channels_[ch].pan = pan;
    // The far ear keeps 30 %: a sound to one side is still heard in both.
    const auto side = [](float away) { return static_cast<Uint8>(255 * (1 - 0.7f * away) + 0.5f); };
    Mix_SetPanning(ch, side(std::max(pan, 0.0f)), side(std::max(-pan, 0.0f)));
}

std::optional<AudioService::VoiceId> MixerAudio::StartVoice(const std::string& name, bool loop,
                                                            float gain, float pan) {
    if (loop && !chunks_.contains(name) && cache_->Has(name) && !cache_->IfReady(name)) {
        waiting_.push_back({nextId_, name});
        return nextId_++;
    }
    Mix_Chunk* chunk = ChunkFor(name);
    if (!chunk || !Sound(nextId_, name, chunk, loop, gain, pan)) return std::nullopt;
    return nextId_++;
}

bool MixerAudio::Sound(VoiceId voice, const std::string& name, Mix_Chunk* chunk, bool loop,
                       float gain, float pan) {
    const int ch = FreeChannel();
    if (ch < 0) {
        Log("audio: every channel is busy; \"" + name + "\" dropped");
        return false;
    }
    channels_[ch].pan = 1;    // force the panning of this voice onto the reused channel
    ApplyMix(ch, gain, pan);  // before it sounds
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
        Log("audio: \"" + name + "\" did not play: " + Mix_GetError());
        return false;
    }
    channels_[ch].voice = voice;
    return true;
}

int MixerAudio::ChannelOf(VoiceId id) const {
    for (int ch = 0; ch < static_cast<int>(channels_.size()); ++ch)
        if (channels_[ch].voice == id) return ch;
    return -1;
}

void MixerAudio::SetVoiceMix(VoiceId id, float gain, float pan) {
    if (const int ch = ChannelOf(id); ch >= 0) ApplyMix(ch, gain, pan);
    // Every frame sets every voice's mix: a waiting one starts once its bytes are there.
    auto waiting = std::find_if(waiting_.begin(), waiting_.end(),
                                [&](const Waiting& w) { return w.voice == id; });
    if (waiting == waiting_.end()) return;
    const std::vector<std::uint8_t>* pcm = cache_->IfReady(waiting->clip);
    if (!pcm) return;
    if (Mix_Chunk* chunk = ChunkOf(waiting->clip, *pcm))
        Sound(id, waiting->clip, chunk, true, gain, pan);
    waiting_.erase(waiting);
}

void MixerAudio::StopVoice(VoiceId id) {
    std::erase_if(waiting_, [&](const Waiting& w) { return w.voice == id; });
    const int ch = ChannelOf(id);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channels_[ch].voice = 0;
}

bool MixerAudio::VoiceFinished(VoiceId id) const {
    for (const Waiting& w : waiting_)
        if (w.voice == id) return false;
    const int ch = ChannelOf(id);
    return ch < 0 || !Mix_Playing(ch);
}

std::unique_ptr<AudioService> MakeAudioService(bool headless) {
    if (!headless)
        if (std::unique_ptr<MixerAudio> mixer = MixerAudio::Open()) return mixer;
    return std::make_unique<NullAudio>();
}

}  // namespace engine
