#pragma once
// The seven table files: their names, their place under the content directory and their
// start-up order (the four weapon tables, the UI texts, the information texts, the skins).
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tables {

enum class TableId { Weapon1, Weapon2, Weapon3, Weapon4, Language, InforText, Skin };
inline constexpr std::size_t kTableCount = 7;
// Every table in start-up order; the enum's order is that order.
inline constexpr std::array<TableId, kTableCount> kAllTables = {
    TableId::Weapon1,  TableId::Weapon2,   TableId::Weapon3, TableId::Weapon4,
    TableId::Language, TableId::InforText, TableId::Skin};

// "Weapon1" … "Skin": the name the debug log and the linter use.
std::string_view TableName(TableId id);
// "tables/Weapon1.csv": the file's path relative to the content directory.
std::string TableFilePath(TableId id);

// The seven table texts, indexed by TableId.
using TableTexts = std::array<std::string_view, kTableCount>;

// The content directory (tables/, scenes/, templates/, assets/): the engine's, which is the
// build's source directory unless BULWARK_CONTENT_DIR or --content-dir say otherwise.
std::string DefaultContentDir();

// The whole file of one table; nullopt (and a debug-log line naming the file) when it cannot
// be read.
std::optional<std::string> ReadTableFile(const std::string& contentDir, TableId id);

}  // namespace tables
