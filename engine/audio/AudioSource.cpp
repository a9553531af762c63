/*
 * Forwards play and stop requests to the world's AudioService, after checking that there is a clip
 * and that the source is active. It holds no playback state: isPlaying asks the service, which
 * tracks voices by source. Enabling can start the clip, while disabling or destroying the source
 * ends all its voices.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioService.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip);
    t.Field("loop", &AudioSource::loop);
    t.Field("mute", &AudioSource::mute);
    t.Field("volume", &AudioSource::volume);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Field("spatial", &AudioSource::spatial);
    t.Field("minDistance", &AudioSource::minDistance);
    t.Field("maxDistance", &AudioSource::maxDistance);
}

// May be null when the world has no such service; callers check, so requests then do nothing.
AudioService* AudioSource::Service() const { return world().GetService<AudioService>(); }

// An empty clip is refused silently, a disabled source with a log line.
bool AudioSource::CanPlay(const AudioClip& what) const {
    if (!what) return false;
    if (!isActiveAndEnabled()) {
        Log("AudioSource on " + sceneObject().name + ": cannot play a disabled audio source");
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!CanPlay(clip)) return;
    if (AudioService* s = Service()) s->Play(*this, clip, false);
}

// One-shots already started play on to their end.
void AudioSource::Stop() {
    if (AudioService* s = Service()) s->Stop(*this, false);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!CanPlay(oneShot)) return;
    if (AudioService* s = Service()) s->Play(*this, oneShot, true, volumeScale);
}

bool AudioSource::isPlaying() const {
    const AudioService* s = Service();
    return s && s->IsPlaying(*this);
}

void AudioSource::OnEnable() {
    // Runs at each enabling, so switching the source off and on starts the clip again.
    if (playOnAwake) Play();
}

// Ends one-shots too, unlike Stop.
void AudioSource::OnDisable() {
    if (AudioService* s = Service()) s->Stop(*this, true);
}

void AudioSource::OnDestroy() {
    if (AudioService* s = Service()) s->Stop(*this, true);
}

}  // namespace engine
