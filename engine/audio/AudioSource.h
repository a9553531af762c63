#pragma once
// A sound emitter on a scene object. `clip` is its own sound (music, a loop, an engine hum):
// Play() starts it from the beginning, Stop() ends it. PlayOneShot(clip) fires a sound that
// overlaps whatever the source already plays (gunshots, clicks); Stop() does not cut one-shots
// short, disabling or destroying the source does.
//
// `mute` and `volume` are read every frame, so muting a playing source silences it at once
// without stopping it (the music keeps its place); `loop` is read by Play(). A disabled source, or
// one on an inactive object, plays nothing. Sounds go through the world's AudioService (the
// SDL_mixer backend in the program, the recording null backend in tests); without a service nothing
// plays and nothing fails.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

class AudioService;

class AudioSource : public Component {
public:
    AudioClip clip;            // played by Play(); "#clip:name"
    bool loop = false;         // Play() repeats the clip until Stop()
    bool mute = false;         // silences everything this source plays; playback goes on
    float volume = 1;          // 0..1, multiplies every sound of this source
    bool playOnAwake = false;  // Play() whenever the source becomes active and enabled
    // A spatial source is heard from where it stands: quieter beyond minDistance (inverse
    // distance), silent at maxDistance, panned toward its side of the AudioListener.
    bool spatial = false;
    float minDistance = 2;   // units; full volume this close
    float maxDistance = 40;  // units; silent this far

    void Play();
    void Stop();
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);
    // True from Play() until the clip ends (never, when looping) or Stop().
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<AudioSource>& t);

private:
    AudioService* Service() const;
    bool CanPlay(const AudioClip& what) const;
};

}  // namespace engine
