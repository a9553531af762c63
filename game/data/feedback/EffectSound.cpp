/*
 * Reads the effect-sound preference on every call, so a changed setting applies to the next sound
 * without a notification.
 */
#include "game/data/feedback/EffectSound.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/store/Prefs.h"
#include "game/data/PrefKeys.h"

bool EffectSoundsOff() { return engine::Prefs::GetInt(pref::kEFFECT_) != 0; }

void PlayEffectSound(engine::SceneObject& object, const std::vector<engine::AudioClip>& clips,
                     int AN, std::string_view owner) {
    if (EffectSoundsOff()) return;
    // The size is cast to int so that the comparison stays signed. With four clips, 0 to 3 play,
    // while -1 and 4 are logged.
    if (AN < 0 || AN >= static_cast<int>(clips.size())) {
        engine::Log(std::string(owner) + ".AudioPlay: no sound " + std::to_string(AN) + " (" +
                    std::to_string(clips.size()) + " set)");
        return;
    }
    if (auto* source = object.GetComponent<engine::AudioSource>())
        source->PlayOneShot(clips[static_cast<std::size_t>(AN)]);
}
