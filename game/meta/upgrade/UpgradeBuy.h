#pragma once
// The one purchase rule of the upgrade screens: gray blocks against a price, saved at once.
#include <functional>

#include "game/data/GameData.h"

namespace upgrade {

// Enough `block_gray` for `price`: pays, applies `raise` to the record, saves it and returns
// true. Otherwise shows info text 26 in colour 2 with refusal sound 2, changes nothing and
// returns false. Success feedback is the caller's (it comes after the page is redrawn).
bool PayGrayBlocks(int price, const std::function<void(GameData&)>& raise);
// Info text 21 in colour 1 and UI sound 4: a level was bought.
void ShowBought(int inforText);

}  // namespace upgrade
