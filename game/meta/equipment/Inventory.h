#pragma once
// The record's weapon inventories and skin arrays by category and armor part, and the two
// slot moves of the equipment screen. An inventory is packed: occupied slots in front, the
// empty ones (WeaponNum 0) behind; slot 0 is the weapon the battle's loadout takes.
#include <vector>

#include "game/data/GameData.h"

namespace inventory {

inline constexpr int kSlots = 100;     // slots per weapon category
inline constexpr int kCategories = 4;  // long guns, handguns, melee, grenades
inline constexpr int kParts = 5;       // armor parts

// Inventory of category 0 to 3; nullptr for another category.
GameData::Slots* Of(GameData& record, int category);
// Owned flags and levels of armor part 0 to 4; nullptr for another part.
GameData::Flags* SkinHaveOf(GameData& record, int part);
GameData::Ints* SkinLvOf(GameData& record, int part);

// Moves slot k to the front; slots 0 to k - 1 move back one place, the rest stay.
void MoveToFront(GameData::Slots& slots, int k);
// Removes slot k; the slots behind it move forward one place and the last slot empties.
void RemoveAt(GameData::Slots& slots, int k);
// The lowest empty slot, or -1 when every slot is taken.
int FirstEmpty(const GameData::Slots& slots);

}  // namespace inventory
