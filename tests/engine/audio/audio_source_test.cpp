// AudioSource through the recording null backend: what would have played, for how long,
// and what muting, disabling and destroying a source do to its sounds.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudio.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

// Members are initialised in the order they are declared, so the audio service is in the world
// before the source exists. The world owns all three objects; the pointers are borrowed and end
// with it, or earlier for a destroyed speaker.
class AudioSourceTest : public testing::Test {
protected:
    engine::World world;
    engine::NullAudio* audio = world.AddService(std::make_unique<engine::NullAudio>());
    engine::SceneObject* speaker = world.CreateObject("Speaker");
    AudioSource* source = speaker->AddComponent<AudioSource>();

    // Runs frames of 1/60 s until `seconds` have passed.
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame: a product just under 6 still gives 6 frames for
        // 0.1 s, where a bare cast would give 5.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.Frame(1 / 60.f);
    }
};

TEST_F(AudioSourceTest, play_records_the_request_and_lasts_as_long_as_the_clip) {
    // The length comes from the bank, so the test follows the clip if its sound is changed. Being
    // longer than 0.5 s keeps the first run, length - 0.1, positive.
    const float length = engine::SoundBank::ForContent()->Length("ui_success");
    ASSERT_GT(length, 0.5f);
    source->clip = AudioClip("ui_success");
    source->volume = 0.5f;
    source->Play();

    // The request is recorded during Play, before any frame. ASSERT stops the test here if the
    // record is empty, as the next line indexes it.
    ASSERT_EQ(audio->Played().size(), 1u);
    const engine::PlayedSound& p = audio->Played()[0];
    EXPECT_EQ(p.clip, "ui_success");
    EXPECT_FALSE(p.oneShot);
    EXPECT_FALSE(p.loop);
    EXPECT_EQ(p.object, "Speaker");
    EXPECT_EQ(p.source, source);
    EXPECT_FLOAT_EQ(p.volume, 0.5f);
    EXPECT_FALSE(p.muted);

    Run(length - 0.1f);
    EXPECT_TRUE(source->isPlaying());
    // The first run stopped 0.1 s before the end and this one goes 0.1 s past it, so the sound
    // must end within that window.
    Run(0.2f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio->VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, a_loop_plays_until_stopped) {
    source->clip = AudioClip("ui_click");
    source->loop = true;
    source->Play();
    Run(2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(audio->Played()[0].loop);
    // Stop works at once: no frame runs before the checks.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio->VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, one_shots_overlap_and_play_again_restarts_only_the_own_clip) {
    source->clip = AudioClip("music_menu");
    source->loop = true;
    source->Play();
    source->PlayOneShot(AudioClip("gun_rifle"));
    source->PlayOneShot(AudioClip("gun_rifle"), 0.5f);
    // The source's own clip and two one-shots each have a voice. Played() keeps the order of the
    // requests: 0 is the music, 1 and 2 are the rifle shots.
    EXPECT_EQ(audio->VoiceCount(), 3u);
    EXPECT_EQ(audio->CountPlayed("gun_rifle"), 2);
    EXPECT_TRUE(audio->Played()[1].oneShot);
    EXPECT_FALSE(audio->Played()[1].loop);  // a one-shot never loops
    EXPECT_FLOAT_EQ(audio->Played()[2].volume, 0.5f);

    source->Play();  // restarts the music: still one music voice
    // The old music voice is replaced, 1 + 2 = 3; a fourth voice would mean that the music
    // overlaps itself.
    EXPECT_EQ(audio->VoiceCount(), 3u);
    source->Stop();  // leaves the one-shots ringing
    EXPECT_EQ(audio->VoiceCount(), 2u);
    // isPlaying speaks for the source's own clip, so it is false although two one-shots still
    // sound.
    EXPECT_FALSE(source->isPlaying());
    Run(1);
    EXPECT_EQ(audio->VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, a_muted_source_keeps_playing_silently) {
    source->clip = AudioClip("music_battle");
    source->loop = true;
    source->mute = true;
    source->Play();
    source->PlayOneShot(AudioClip("ui_refusal"));
    EXPECT_TRUE(audio->Played()[0].muted);
    // A muted request still counts as played; asking for audible ones leaves it out.
    EXPECT_EQ(audio->CountPlayed("ui_refusal"), 1);
    EXPECT_EQ(audio->CountPlayed("ui_refusal", /*audible=*/true), 0);

    Run(0.5f);
    source->mute = false;  // unmuting resumes where the music is, it does not restart
    Run(0.5f);
    EXPECT_TRUE(source->isPlaying());
    // Still one request: muting kept the voice running, so unmuting had nothing to start.
    EXPECT_EQ(audio->CountPlayed("music_battle"), 1);
}

TEST_F(AudioSourceTest, spatial_sources_fade_with_distance_and_pan_toward_their_side) {
    auto* ears = world.CreateObject("Camera")->AddComponent<engine::AudioListener>();
    // A yaw of 90 degrees turns the listener away from the default axes, so a pan worked out in
    // world space instead of the listener's space would fail the cases below.
    ears->transform().SetLocalEulerAngles({0, 90, 0});  // facing +X; its right is -Z
    source->clip = AudioClip("monster_growl");
    source->loop = true;
    source->spatial = true;  // minDistance 2, maxDistance 40
    source->Play();
    struct Case {
        engine::Vec3 at;
        bool spatial, mute;
        float gain, pan;
    };
    // Beyond minDistance the gain is minDistance / distance, so 2/10 = 0.2 and 2/8 = 0.25. Near
    // maxDistance a fade to silence is multiplied in: at 36 units it is at one half, which gives
    // 2/36 * 0.5, about 0.028.
    const Case cases[] = {
        {{1, 0, 0}, true, false, 1, 0},                 // within minDistance, straight ahead
        {{0, 0, -10}, true, false, 0.2f, 1},            // 10 units to the right: 2/10
        {{0, 0, 8}, true, false, 0.25f, -1},            // 8 units to the left
        {{36, 0, 0}, true, false, 2 / 36.f * 0.5f, 0},  // halfway through the fade
        {{50, 0, 0}, true, false, 0, 0},                // beyond maxDistance
        {{0, 0, -10}, false, false, 1, 0},              // a plain source ignores where it is
        {{0, 0, -10}, true, true, 0, 0},                // muted
    };
    for (const Case& c : cases) {
        speaker->transform().localPosition = c.at;
        source->spatial = c.spatial;
        source->mute = c.mute;
        // The one looping voice serves all the cases; a frame has to run so that it takes up the
        // new position and flags before it is read.
        world.Frame(1 / 60.f);
        const auto voices = audio->Voices();
        ASSERT_EQ(voices.size(), 1u);
        EXPECT_NEAR(voices[0].gain, c.gain, 1e-4f) << c.at.x << "," << c.at.z;
        EXPECT_NEAR(voices[0].pan, c.pan, 1e-4f) << c.at.x << "," << c.at.z;
    }
    ears->enabled = false;  // without ears a spatial source plays as a plain one
    // The last case left the source muted and 10 units to the right. With ears its gain there
    // would be 0.2, so a gain of 1 shows that the distance is ignored.
    source->mute = false;
    source->spatial = true;
    world.Frame(1 / 60.f);
    EXPECT_FLOAT_EQ(audio->Voices()[0].gain, 1);
}

TEST_F(AudioSourceTest, a_disabled_source_or_inactive_object_plays_nothing) {
    source->clip = AudioClip("ui_click");
    source->enabled = false;
    source->Play();
    source->PlayOneShot(AudioClip("ui_click"));
    // Enabled again so that the next refusal can come from the inactive object alone.
    source->enabled = true;
    speaker->SetActive(false);
    source->Play();
    // Unlike a muted sound, a refused one leaves no request in the record.
    EXPECT_TRUE(audio->Played().empty());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(engine::DebugLog::Contains("cannot play a disabled audio source"));
}

TEST_F(AudioSourceTest, disabling_or_destroying_a_source_ends_all_its_sounds) {
    source->clip = AudioClip("music_menu");
    source->Play();
    source->PlayOneShot(AudioClip("explosion"));
    source->enabled = false;
    // Checked without a frame in between: disabling ends the own clip and the one-shot
    // immediately.
    EXPECT_EQ(audio->VoiceCount(), 0u);

    source->enabled = true;
    source->Play();
    source->PlayOneShot(AudioClip("explosion"));
    world.Destroy(speaker);
    // The destruction is given frames to take effect. From here on the test reads the service
    // alone, because speaker and source are no longer valid.
    world.Frame(1 / 60.f);
    world.Frame(1 / 60.f);
    EXPECT_EQ(audio->VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, a_looping_source_that_plays_on_awake_sounds_while_enabled) {
    // The player's footsteps: enabled while walking.
    source->enabled = false;
    // The fields are filled in while the source is off, so that enabling it finds them complete.
    source->clip = AudioClip("footsteps");
    source->loop = true;
    source->playOnAwake = true;
    // Setting enabled is enough to start the clip: there is no call to Play and no frame before
    // the check.
    source->enabled = true;
    EXPECT_TRUE(source->isPlaying());
    source->enabled = false;
    EXPECT_FALSE(source->isPlaying());
    source->enabled = true;
    EXPECT_TRUE(source->isPlaying());
    // Each switching on is a new request, so the clip starts again instead of resuming.
    EXPECT_EQ(audio->CountPlayed("footsteps"), 2);
}

TEST_F(AudioSourceTest, an_unknown_clip_is_recorded_but_does_not_play) {
    source->clip = AudioClip("no_such_clip");
    source->Play();
    // The request is recorded although no voice starts, so a test can still see what the game
    // asked for.
    EXPECT_EQ(audio->CountPlayed("no_such_clip"), 1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(engine::DebugLog::Contains("unknown clip \"no_such_clip\""));
}

TEST_F(AudioSourceTest, a_long_run_keeps_the_newest_requests) {
    // The volume rises with i and marks each request, so the last entry can be recognised as
    // number 9999.
    for (int i = 0; i < 10000; ++i) source->PlayOneShot(AudioClip("ui_click"), i / 10000.f);
    const auto& played = audio->Played();
    // The record is bounded, but its exact size is not promised: anything from kRecordKept to
    // twice that will do.
    EXPECT_GE(played.size(), engine::NullAudio::kRecordKept);
    EXPECT_LE(played.size(), 2 * engine::NullAudio::kRecordKept);
    EXPECT_FLOAT_EQ(played.back().volume, 9999 / 10000.f);
}

TEST(AudioSource, without_an_audio_service_nothing_plays_and_nothing_fails) {
    engine::World world;
    auto* source = world.CreateObject("Quiet")->AddComponent<AudioSource>();
    source->clip = AudioClip("ui_click");
    source->Play();
    source->PlayOneShot(AudioClip("ui_click"));
    EXPECT_FALSE(source->isPlaying());
    source->Stop();
}

TEST(AudioSource, scene_files_name_clips_that_the_bank_must_have) {
    engine::World world;
    auto* source = world.CreateObject("S")->AddComponent<AudioSource>();
    struct Case {
        const char* json;
        const char* error;  // nullptr: reads
    };
    // In order: a good reference, a clip the bank does not have, an asset of another kind, and a
    // bare name without the # form.
    const Case cases[] = {
        {R"({"clip": "#clip:explosion", "loop": true, "volume": 0.25})", nullptr},
        {R"({"clip": "#clip:no_such_clip"})", "missing asset #clip:no_such_clip"},
        {R"({"clip": "#atlas:CH16"})", "expected a #clip asset"},
        {R"({"clip": "explosion"})", "expected an asset"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so that the size check below counts the errors of this case alone.
        std::vector<std::string> errors;
        engine::FieldReader reader;
        reader.errors = &errors;
        const bool ok =
            engine::TypeOf<AudioSource>().ReadObject(source, engine::Json::parse(c.json), reader);
        if (!c.error) {
            EXPECT_TRUE(ok) << c.json;
            EXPECT_EQ(source->clip, AudioClip("explosion"));
            EXPECT_TRUE(source->loop);
            EXPECT_FLOAT_EQ(source->volume, 0.25f);
            continue;
        }
        EXPECT_FALSE(ok) << c.json;
        ASSERT_EQ(errors.size(), 1u) << c.json;
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
    // Writing gives the same #clip: form that reading expects, so a saved field can be loaded
    // again.
    EXPECT_EQ(engine::FieldCodec<AudioClip>::Write(AudioClip("heal")), "#clip:heal");
}

}  // namespace
