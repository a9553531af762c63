/*
 * Looks up the current EffectManager on every call, so callers need not keep a reference across
 * scene loads.
 */
#include "game/data/feedback/UiFeedback.h"

#include "game/data/feedback/EffectManager.h"

void PlayUiSound(int index) {
    if (EffectManager* effects = EffectManager::instance.Get()) effects->AudioPlay(index);
}

void ShowSystemMessage(const std::string& text, int colornum) {
    if (EffectManager* effects = EffectManager::instance.Get())
        effects->SystemMessage(text, colornum);
}
