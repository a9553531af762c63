#pragma once
// The scene names the screens load by name, and the preference keys they hand over.
namespace scene {

inline constexpr const char* kLobby = "3_Lobby";
inline constexpr const char* kShop = "4_Shop";
inline constexpr const char* kWeapon = "5_Weapon";
inline constexpr const char* kCharacter = "6_Character";
inline constexpr const char* kSelect = "7_Select";
inline constexpr const char* kLoadingToGame = "8_Loading_togame";
inline constexpr const char* kLoadingToLobby = "9_Loading_tolobby";
inline constexpr const char* kMine = "10_Mine";
inline constexpr const char* kUpgrade = "11_Upgrade";
inline constexpr const char* kArmor = "12_Armor";
inline constexpr const char* kLoadingSurvival = "13_Loading_togame_survival";
inline constexpr const char* kLoadingExplore = "14_Loading_togame_explore";
inline constexpr const char* kLoadingBossRaid = "15_Loading_togame_bossraid";

}  // namespace scene
