/*
 * Mutes at creation only; nothing here unmutes the source later.
 */
#include "game/data/feedback/EFFECT_GAME.h"

#include "game/data/feedback/EffectSound.h"

void EFFECT_GAME::Awake() {
    thisaudio = GetComponent<engine::AudioSource>();
    if (thisaudio && EffectSoundsOff()) thisaudio->mute = true;
}
