#pragma once
// The interface feedback of the screens between battles and of the services that pay rewards:
// a sound and a system message through the live EffectManager (nothing when none is alive).
#include <string>

// Interface sound `index` of the live EffectManager (0 click, 2 refusal).
void PlayUiSound(int index);
// A system message in colour `colornum` (1 success, 2 refusal) on the live EffectManager.
void ShowSystemMessage(const std::string& text, int colornum);
