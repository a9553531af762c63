#pragma once
// The table linter of `bulwark check-content`: checks the seven reference tables for what the
// loader refuses (field counts, number formats, byte ranges, duplicate ids) and for what the
// game needs from their contents (weapon numbers from 1 without gaps, every rarity in every
// category, the skins the equipment screen offers, every text id the code or the content asks
// for in all ten languages, with the placeholders its format needs).
#include <string>
#include <vector>

#include "game/data/ContentTextIds.h"
#include "game/data/tables/TableFiles.h"

// One line per problem, each naming the file, the line and the field where there is one:
// "tables/Weapon2.csv:7: ITEM_DAMAGE: \"12x\" is not a decimal 32-bit integer".
// Empty when the tables under `contentDir` are sound. `content` adds the texts the scenes and
// templates ask for (TextIdsOfContent()); a missing one names the label that asks for it.
std::vector<std::string> LintTables(const std::string& contentDir,
                                    const std::vector<ContentTextUse>& content = {});

// The same for the seven table texts in memory, indexed by tables::TableId.
std::vector<std::string> LintTableTexts(const tables::TableTexts& texts,
                                        const std::vector<ContentTextUse>& content = {});
