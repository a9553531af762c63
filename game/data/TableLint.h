#pragma once
// The table linter of `bulwark check-content`: checks the seven reference tables for what the
// loader refuses (field counts, number formats, byte ranges, duplicate ids) and for what the
// game needs from their contents (weapon numbers from 1 without gaps, every rarity in every
// category, the skins the equipment screen offers, every text id the code asks for in all ten
// languages).
#include <string>
#include <vector>

#include "game/data/tables/TableFiles.h"

// One line per problem, each naming the file, the line and the field where there is one:
// "tables/Weapon2.csv:7: ITEM_DAMAGE: \"12x\" is not a decimal 32-bit integer".
// Empty when the tables under `contentDir` are sound.
std::vector<std::string> LintTables(const std::string& contentDir);

// The same for the seven table texts in memory, indexed by tables::TableId.
std::vector<std::string> LintTableTexts(const tables::TableTexts& texts);
