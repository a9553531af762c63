#pragma once
// The interface feedback and ad placements the screens between battles use, through the
// persistent services when they are alive.
#include <string>

// Interface sound `index` of the live EffectManager (0 click, 2 refusal).
void PlayUiSound(int index);
// A system message in colour `colornum` (1 success, 2 refusal) on the live EffectManager.
void ShowSystemMessage(const std::string& text, int colornum);
