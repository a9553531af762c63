#pragma once
// Numbers that the tables, their owner, the screens and the table linter agree on.
#include <array>
#include <cstdint>

namespace tables {

inline constexpr int kWeaponCategories = 4;  // primary, secondary, melee, grenades
// Initial value of the draw bounds Max_W1..Max_W4: weapons 1 to kDefaultMaxW - 1 can be drawn.
inline constexpr std::int32_t kDefaultMaxW = 10;
inline constexpr int kRarities = 5;    // weapon grades 1 to 5
inline constexpr int kLanguages = 10;  // EN, KO, JP, CN, TI, IN, RU, VI, PO, GE

// The gun fires on a physics step (s): intervals between shots are whole multiples of it.
inline constexpr float kFireStep = 0.02f;
// The shop's gold packs give 25 gold a gem (500 for 20 up to 125,000 for 5,000).
inline constexpr int kGoldPerGem = 25;

inline constexpr int kArmorParts = 5;
// Skins the equipment screen offers per armor part (outfit, helmet, face guard, vest, boots).
inline constexpr std::array<int, kArmorParts> kSkinsOffered = {38, 54, 1, 5, 1};

// The table id of skin `index` (0 to 99) of armor `part` (0 to 4).
constexpr std::int32_t SkinId(int part, int index) { return 100 * part + 1 + index; }

}  // namespace tables
