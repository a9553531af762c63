#pragma once
// What the upgrades bought on the upgrade screen do in a battle. Each value is the upgrade's
// figure at its current level (DataBaseScript::DataGet_Upgrade_Data), so the battle gives
// exactly what the screen promised:
//   2 potion capacity: the potions a battle carries (of those owned)
//   3 potion healing:  health one potion gives back
//   4 attack:  + that percent on the damage of every weapon and bomb
//   5 gold:    + that percent on the gold a battle pays
//   6 defense: − that percent of every hit the player takes
//   7 experience: + that percent on the experience a battle pays
// Percentages are truncated toward zero, as every figure of the battle is.
namespace battle_upgrades {

inline constexpr int kPotionCapacity = 2;
inline constexpr int kPotionHealing = 3;
inline constexpr int kAttack = 4;
inline constexpr int kGold = 5;
inline constexpr int kDefense = 6;
inline constexpr int kExperience = 7;

// The upgrade's figure at the save record's level (its level-0 figure without a record).
int Value(int upgrade);
// `amount` with `percent` of it added (or, for a negative percent, taken off), truncated:
// 55 + 10 % is 60, 25 − 50 % is 13.
int WithPercent(int amount, int percent);

}  // namespace battle_upgrades
