#pragma once
// The effect-sound switch shared by the interface and battle sounds: "EFFECT_" not 0
// silences them, read at the moment of each sound.
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {
class SceneObject;
}

// True while the player has switched effect sounds off.
bool EffectSoundsOff();

// Plays clip `AN` of `clips` once on the audio source of `object` (overlapping what it
// plays), unless effect sounds are off. An index without a clip, or an object without an
// audio source, plays nothing; the index leaves a debug-log line naming `owner`.
void PlayEffectSound(engine::SceneObject& object, const std::vector<engine::AudioClip>& clips,
                     int AN, std::string_view owner);
