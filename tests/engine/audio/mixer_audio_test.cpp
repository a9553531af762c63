// The SDL_mixer backend on SDL's file-writing and silent drivers: it opens without sound
// hardware, plays through AudioSource, what it mixes is the synthesised clip, and a battle's
// loudest moment stays under full scale.
#include <SDL_audio.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipCache.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/Pcm.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/MemoryAccount.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "support/TempDir.h"

namespace {

// Sets an environment variable for the test's duration.
class ScopedEnv {
public:
    // The old value is copied into a string because the pointer from getenv may no longer hold it
    // once setenv has run. Create these before opening a mixer, since SDL reads the driver
    // settings when it opens the device.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    // A variable that was not set before is removed again, not left as an empty string, which a
    // reader could tell apart from unset.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    // Empty when the variable was not set at construction.
    std::optional<std::string> old_;
};

// Frames at 60 per second in real time until `done` or `seconds` pass.
template <class Done>
void FramesUntil(engine::World& world, float seconds, Done done) {
    // Returns nothing about which condition ended the loop, so callers check their condition again
    // afterwards. Real sleep is needed because the voices are played out by the audio device on
    // its own clock, not by the world's frames.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        world.Frame(1 / 60.f);
    }
}

TEST(MixerAudio, plays_a_clip_into_the_disk_driver_file) {
    testing_support::TempDir dir;
    const std::string out = dir.Path("mixed.raw");
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", out);
    ScopedEnv delay("SDL_DISKAUDIODELAY", "1");  // ms per buffer: mix faster than real time

    // Declared outside the block because it is worked out from the open mixer's format but
    // compared only after the device has closed.
    std::uintmax_t shotBytes = 0;
    {
        engine::World world;
        std::unique_ptr<engine::MixerAudio> mixer = engine::MixerAudio::Open();
        ASSERT_TRUE(mixer);
        EXPECT_EQ(mixer->driver(), "disk");
        // The first mixer is still alive here, so a second Open must give null.
        EXPECT_FALSE(engine::MixerAudio::Open()) << "one mixer per process";
        // Ownership passes to the world and mixer is empty from here on; the returned pointer is
        // good only as long as the world is.
        engine::MixerAudio* audio = world.AddService(std::move(mixer));
        // Bytes for one sample on every channel: two channels of 32-bit samples make 2 * 32 / 8 =
        // 8. Length is in seconds, so a one-second clip at 44100 Hz would then take 352800 bytes.
        const int frameBytes = audio->channels() * SDL_AUDIO_BITSIZE(audio->format()) / 8;
        shotBytes = static_cast<std::uintmax_t>(
            engine::SoundBank::ForContent()->Length("gun_shotgun") * audio->rate() * frameBytes);

        auto* source = world.CreateObject("Gun")->AddComponent<engine::AudioSource>();
        source->clip = engine::AudioClip("gun_shotgun");
        source->Play();
        source->PlayOneShot(engine::AudioClip("ui_click"));
        EXPECT_TRUE(source->isPlaying());
        // One voice from Play and one from PlayOneShot, which adds to the playing clip instead of
        // replacing it.
        EXPECT_EQ(audio->VoiceCount(), 2u);
        FramesUntil(world, 10, [&] { return audio->VoiceCount() == 0; });
        EXPECT_FALSE(source->isPlaying());
        EXPECT_EQ(audio->VoiceCount(), 0u);
    }  // the world's services go with it: the device closes and the file is complete

    std::ifstream in(out, std::ios::binary);
    const std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
    // A lower bound only, since the device writes whole buffers and may write some before and
    // after the clip.
    EXPECT_GE(bytes.size(), shotBytes);
    EXPECT_TRUE(std::any_of(bytes.begin(), bytes.end(), [](char b) { return b != 0; }))
        << "the mixed output is all silence";
}

// The loudest effects of a battle at once over the battle music: summed they pass full scale
// several times over, yet no sample the device gets reaches it.
TEST(MixerAudio, the_loudest_effects_over_the_battle_music_never_reach_full_scale) {
    const char* const kLoudest[] = {"explosion",   "explosion_shock", "gun_rocket", "gun_sniper",
                                    "gun_shotgun", "gun_rifle",       "boss_roar",  "boss_stomp",
                                    "kick",        "shockwave"};
    const auto bank = engine::SoundBank::ForContent();
    {  // Without the master gain and limiter the sum would clip.
        // Mixes by plain addition what the second half plays through the mixer, with every effect
        // starting at the music's first sample. An effect running past the end of the music is cut
        // there.
        std::vector<float> sum = bank->Synthesize("music_battle", 44100);
        for (float& v : sum) v *= 0.7f;  // the battle music's volume
        for (const char* name : kLoudest) {
            const std::vector<float> clip = bank->Synthesize(name, 44100);
            for (std::size_t i = 0; i < clip.size() && i < sum.size(); ++i) sum[i] += clip[i];
        }
        float peak = 0;
        for (float v : sum) peak = std::max(peak, std::abs(v));
        // Full scale is 1, so the plain sum has to pass twice that. If the clips were ever made
        // quieter, this would fail here and not let the limiter check pass without testing
        // anything.
        ASSERT_GT(peak, 2.0f) << "the case must be loud enough to need the limiter";
    }

    testing_support::TempDir dir;
    const std::string out = dir.Path("battle.raw");
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", out);
    ScopedEnv delay("SDL_DISKAUDIODELAY", "1");
    {
        engine::World world;
        std::unique_ptr<engine::MixerAudio> mixer = engine::MixerAudio::Open();
        ASSERT_TRUE(mixer);
        // The file is read back below as raw floats in the machine's byte order, so any other
        // format would turn the peak into nonsense.
        ASSERT_EQ(mixer->format(), AUDIO_F32SYS) << "the voices are mixed in float";
        // Making the clips beforehand lets the effects start together, which is what gives the
        // loudest moment.
        for (const char* name : kLoudest) ASSERT_TRUE(mixer->Preload(name)) << name;
        ASSERT_TRUE(mixer->Preload("music_battle"));
        engine::MixerAudio* audio = world.AddService(std::move(mixer));
        auto* music = world.CreateObject("Music")->AddComponent<engine::AudioSource>();
        music->clip = engine::AudioClip("music_battle");
        music->loop = true;
        // The same factor as in the plain sum above; change both together.
        music->volume = 0.7f;
        auto* effects = world.CreateObject("Effects")->AddComponent<engine::AudioSource>();
        music->Play();
        for (const char* name : kLoudest) effects->PlayOneShot(engine::AudioClip(name));
        // The looping music never ends, so one remaining voice means that all ten effects have
        // finished.
        FramesUntil(world, 20, [&] { return audio->VoiceCount() == 1; });  // the music goes on
        EXPECT_EQ(audio->VoiceCount(), 1u);
    }

    std::ifstream in(out, std::ios::binary);
    std::vector<float> samples;
    // The loop ends at the first read that cannot fill a whole float, so leftover bytes at the end
    // are not counted as a sample.
    for (float v; in.read(reinterpret_cast<char*>(&v), sizeof v);) samples.push_back(v);
    ASSERT_GT(samples.size(), 2u * 44100) << "at least a second of the mix";
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::abs(v));
    EXPECT_LT(peak, 1.0f) << "a sample at or past full scale";
    // The two bounds work together: the upper one alone would also pass for a mix turned down to
    // near silence.
    EXPECT_GT(peak, 0.8f) << "the mix is held at the ceiling, not turned far down";
}

TEST(MixerAudio, falls_back_to_the_dummy_driver_when_no_device_opens) {
    // A driver name SDL does not know makes the first attempt fail on any machine, with or without
    // sound hardware.
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    engine::World world;
    std::unique_ptr<engine::MixerAudio> mixer = engine::MixerAudio::Open();
    ASSERT_TRUE(mixer);
    EXPECT_EQ(mixer->driver(), "dummy");
    EXPECT_GT(mixer->rate(), 0);
    // The fallback must still tell known clips from unknown ones, so silence does not hide a wrong
    // clip name.
    EXPECT_TRUE(mixer->Preload("music_menu"));
    EXPECT_FALSE(mixer->Preload("no_such_clip"));
    auto* audio = world.AddService(std::move(mixer));
    world.CreateObject("Ears")->AddComponent<engine::AudioListener>();
    engine::SceneObject* speaker = world.CreateObject("Speaker");
    speaker->transform().localPosition = {5, 0, 0};  // to the right: panned
    auto* source = speaker->AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClip("music_menu");
    source->loop = true;
    source->spatial = true;
    source->Play();
    for (int i = 0; i < 40; ++i) source->PlayOneShot(engine::AudioClip("gun_smg"));  // > 32
    // The looping music and 40 shots make 41 voices: none is dropped or replaced to make room for
    // another.
    EXPECT_EQ(audio->VoiceCount(), 41u);
    world.Frame(1 / 60.f);
    EXPECT_TRUE(source->isPlaying());
    // Voice 0 is the music, as it was started first. Its source lies 5 units to the side of the
    // listener, so it is heard at 0.4 of its volume and wholly on the right.
    EXPECT_NEAR(audio->Voices()[0].gain, 0.4f, 1e-4f);
    EXPECT_NEAR(audio->Voices()[0].pan, 1, 1e-4f);
}

TEST(ClipCache, gives_each_clip_in_the_device_format_while_the_thread_fills_the_rest) {
    const auto bank = engine::SoundBank::ForContent();
    // The last three arguments are the device's rate, sample format and channel count; the
    // expected bytes below are made with the same three.
    engine::ClipCache cache(bank, 22050, AUDIO_S16SYS, 2);  // any device format
    // The click is asked for twice, so the second request meets a clip already in the cache.
    for (const char* name : {"ui_click", "music_boss", "ui_click"}) {
        const std::vector<std::uint8_t>* pcm = cache.Get(name);
        ASSERT_TRUE(pcm) << name;
        // Compares byte for byte with a conversion made here, so the result may not depend on
        // whether the background thread or the request itself made the clip.
        EXPECT_EQ(*pcm, engine::ToDevicePcm(bank->Synthesize(name, 22050), AUDIO_S16SYS, 2))
            << name;
    }
    EXPECT_EQ(cache.Get("ui_click"), cache.Get("ui_click"));  // made once, never moved
    EXPECT_FALSE(cache.Get("no_such_clip"));
}

TEST(ClipCache, keeps_clips_made_ahead_in_sixteen_bits_until_they_are_asked_for) {
    const auto bank = engine::SoundBank::ForContent();
    // The account covers the whole process, so only the growth since this point can be put down to
    // the cache.
    const auto before = engine::MemoryAccount::Bytes(engine::MemoryKind::Audio);
    engine::ClipCache cache(bank, 22050, AUDIO_F32SYS, 2);
    // Without this wait the figure read next would depend on how far the background thread had
    // got, and IfReady might find no click yet.
    cache.WaitUntilMadeAhead();
    const std::vector<float> click = bank->Synthesize("ui_click", 22050);
    // Every short clip is made, at two bytes a sample; the device's eight come on asking.
    const auto ahead = engine::MemoryAccount::Bytes(engine::MemoryKind::Audio) - before;
    EXPECT_GE(ahead, static_cast<std::int64_t>(click.size() * 2));
    const std::vector<std::uint8_t>* pcm = cache.IfReady("ui_click");  // made ahead: no wait
    ASSERT_TRUE(pcm);
    // The synthesised clip has one channel and the device two, each sample a 4-byte float: 2 * 4 =
    // 8 bytes for each sample of the click, against 2 while it was held ahead.
    ASSERT_EQ(pcm->size(), click.size() * 2 * sizeof(float));
    const auto* samples = reinterpret_cast<const float*>(pcm->data());
    float worst = 0;
    for (std::size_t i = 0; i < click.size(); ++i)
        for (int channel = 0; channel < 2; ++channel)
            worst = std::max(worst, std::fabs(samples[i * 2 + channel] - click[i]));
    // Passing through 16 bits rounds each sample to steps of about 1/32768, so the float copy may
    // differ from the synthesised one by at most one such step. Exact equality would be too
    // strict.
    EXPECT_LE(worst, 1.0f / 32768);
    // Asking for the click must raise the account, as its device copy takes more room than its
    // 16-bit form.
    EXPECT_GT(engine::MemoryAccount::Bytes(engine::MemoryKind::Audio) - before, ahead);
}

}  // namespace
