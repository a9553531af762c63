#pragma once
// The column layouts of the four row records and the conversion of one row's fields into a
// record. Shared by the table owner's loader (which stops at the first bad row) and the table
// linter (which reports every bad field).
//
// Number fields are decimal with an optional leading sign and nothing else (no blanks, no
// exponent); the float field uses "." as its decimal point; byte fields take 0 to 255.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/data/tables/RefRows.h"

namespace tables {

bool ParseInt32(std::string_view text, std::int32_t& out);
bool ParseByte(std::string_view text, std::uint8_t& out);
bool ParseFloat(std::string_view text, float& out);

template <class Row>
using ColumnTarget =
    std::variant<std::string Row::*, std::uint8_t Row::*, std::int32_t Row::*, float Row::*>;

// One column after the id: its header name and the record field it fills.
template <class Row>
struct Column {
    std::string_view name;
    ColumnTarget<Row> target;
};

template <class Row>
struct Layout;

template <>
struct Layout<RefWeapon> {
    using R = RefWeapon;
    static constexpr std::array<Column<R>, 12> columns{{
        {"ITEM_NAME", &R::ITEM_NAME},
        {"ITEM_RARITY", &R::ITEM_RARITY},
        {"ITEM_GTYPE1", &R::ITEM_GTYPE1},
        {"ITEM_GTYPE2", &R::ITEM_GTYPE2},
        {"ITEM_BTYPE1", &R::ITEM_BTYPE1},
        {"ITEM_DAMAGE", &R::ITEM_DAMAGE},
        {"ITEM_ATSPEED", &R::ITEM_ATSPEED},
        {"ITEM_CLIP", &R::ITEM_CLIP},
        {"ITEM_DPS", &R::ITEM_DPS},
        {"ITEM_SP_NUM", &R::ITEM_SP_NUM},
        {"ITEM_SP_VALUE", &R::ITEM_SP_VALUE},
        {"ITEM_ETC", &R::ITEM_ETC},
    }};
};

template <>
struct Layout<RefSkin> {
    using R = RefSkin;
    static constexpr std::array<Column<R>, 11> columns{{
        {"ITEM_NAME", &R::ITEM_NAME},
        {"ITEM_RARITY", &R::ITEM_RARITY},
        {"ITEM_HP", &R::ITEM_HP},
        {"ITEM_SHIELD", &R::ITEM_SHIELD},
        {"ITEM_MOVESPEED", &R::ITEM_MOVESPEED},
        {"ITEM_SP", &R::ITEM_SP},
        {"ITEM_SP_VALUE", &R::ITEM_SP_VALUE},
        {"PRICE_TYPE", &R::PRICE_TYPE},
        {"BUY_PRICE", &R::BUY_PRICE},
        {"UPGRADE_PRICE", &R::UPGRADE_PRICE},
        {"ITEM_ETC", &R::ITEM_ETC},
    }};
};

// The text records share one layout: the ten languages in language-index order.
template <class Row>
struct TextLayout {
    using R = Row;
    static constexpr std::array<Column<R>, 10> columns{{
        {"EN", &R::EN},
        {"KO", &R::KO},
        {"JP", &R::JP},
        {"CN", &R::CN},
        {"TI", &R::TI},
        {"IN", &R::IN},
        {"RU", &R::RU},
        {"VI", &R::VI},
        {"PO", &R::PO},
        {"GE", &R::GE},
    }};
};
template <>
struct Layout<RefLanguage> : TextLayout<RefLanguage> {};
template <>
struct Layout<RefInforText> : TextLayout<RefInforText> {};

// Fields of a whole row: the id and the record's columns.
template <class Row>
inline constexpr std::size_t kRowFields = 1 + Layout<Row>::columns.size();

// The header line a table file should start with: "ID," and the column names.
template <class Row>
std::string HeaderLine() {
    std::string line = "ID";
    for (const auto& c : Layout<Row>::columns) (line += ',') += c.name;
    return line;
}

// One field that did not convert.
struct FieldError {
    std::string_view field;  // column name ("ID" for field 0)
    std::string reason;      // e.g. "\"12x\" is not a decimal integer"
};

// Converts the fields of one row into `key` and `row`. Returns every field that failed; a row
// with fewer fields than its layout fails at the first missing one. Fields beyond the layout
// are not read (the linter reports them).
template <class Row>
std::vector<FieldError> ConvertRow(const std::vector<std::string_view>& str, std::int32_t& key,
                                   Row& row);

}  // namespace tables

namespace tables {

// The text of language `language` (0 EN to 9 GE) of a text row; the caller checks the range.
template <class Row>
const std::string& TextOf(const Row& row, int language) {
    return row.*std::get<std::string Row::*>(Layout<Row>::columns[language].target);
}

}  // namespace tables
