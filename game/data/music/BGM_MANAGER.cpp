#include "game/data/music/BGM_MANAGER.h"

#include "engine/store/Prefs.h"
#include "game/data/PrefKeys.h"

void BGM_MANAGER::Start() {
    sceneObject().KeepAcrossScenes();
    instance = this;
    engine::Prefs::SetInt(pref::kbgm, 0);
    SetBgm();
}

void BGM_MANAGER::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

// The mute is set before Play so that a muted start is never heard, not even for a frame.
void BGM_MANAGER::SetBgm() {
    if (!thisaudio) return;
    switch (engine::Prefs::GetInt(pref::kbgm)) {
        case 0:
            if (engine::Prefs::GetInt(pref::kbgmoff) != 0) {
                thisaudio->mute = true;
            } else {
                thisaudio->mute = false;
                thisaudio->Play();
            }
            break;
        case 1:
            thisaudio->mute = true;
            thisaudio->Play();
            break;
        default:
            break;
    }
}

void BGM_MANAGER::Describe(engine::TypeBuilder<BGM_MANAGER>& t) {
    t.Field("thisaudio", &BGM_MANAGER::thisaudio);
}
