/*
 * Start chooses the clip, sets the mute and then plays, while SetBgm_Ingame and OFFBGM later
 * change only the mute, so the track keeps its place. Both return quietly until Start has found
 * the audio source.
 */
#include "game/data/music/BGM_GAME.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/Prefs.h"
#include "game/data/PrefKeys.h"

void BGM_GAME::Awake() { instance = this; }

void BGM_GAME::OnDestroy() {
    // If another copy has taken `instance` since, it must not be cleared here.
    if (instance.Get() == this) instance = nullptr;
}

void BGM_GAME::Start() {
    thisaudio = GetComponent<engine::AudioSource>();
    if (!thisaudio) return;
    // An empty list must stop here, because the pick below would index past its end.
    if (ClipAudio.empty()) {
        engine::Log("BGM_GAME on " + sceneObject().name + ": no music clip is set");
        return;
    }
    const int pick = engine::Random::Range(0, static_cast<int>(ClipAudio.size()));
    thisaudio->clip = ClipAudio[static_cast<std::size_t>(pick)];
    // Applied before Play so that music switched off is not heard at the start.
    SetBgm_Ingame();
    thisaudio->Play();
}

void BGM_GAME::SetBgm_Ingame() {
    if (!thisaudio) return;
    switch (engine::Prefs::GetInt(pref::kbgmoff)) {
        case 0:
            thisaudio->mute = false;
            break;
        case 1:
            thisaudio->mute = true;
            break;
        default:
            break;
    }
}

void BGM_GAME::OFFBGM() {
    if (thisaudio) thisaudio->mute = true;
}

void BGM_GAME::Describe(engine::TypeBuilder<BGM_GAME>& t) {
    t.Field("ClipAudio", &BGM_GAME::ClipAudio);
}
