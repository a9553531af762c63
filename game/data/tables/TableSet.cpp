/*
 * Turns table texts into dictionaries keyed by row id and answers look-ups on them. Load and
 * LoadFromDirectory differ just in where a text comes from: each wraps its source in a callback
 * for LoadFrom, which clears the dictionaries and hands the texts to LoadTable one by one.
 * LoadTable picks the row callback by table id, and the callbacks meet in AddRow, which converts
 * and inserts one row. A false from a row ends the load. FindWeapon and FindSkin return pointers
 * into the dictionaries, so a new load invalidates them.
 */
#include "game/data/tables/TableSet.h"

#include <array>
#include <optional>

#include "engine/core/Log.h"
#include "game/data/tables/MADUtils.h"
#include "game/data/tables/TableConstants.h"
#include "game/data/tables/TableFields.h"

using tables::TableId;

namespace {

std::string Prefix(TableId id, int line) {
    return "CSVLoad " + std::string(tables::TableName(id)) + " line " + std::to_string(line);
}

// Converts into local variables first, so a row with a bad field leaves the dictionary untouched.
// The line number is used for the log text alone.
template <class Row>
bool AddRow(std::unordered_map<std::int32_t, Row>& dictionary, TableId id,
            const std::vector<std::string_view>& str, int line) {
    std::int32_t key = 0;
    Row row;
    std::vector<tables::FieldError> errors = tables::ConvertRow(str, key, row);
    if (!errors.empty()) {
        // ConvertRow may report several fields; the first one is logged and the rest are dropped.
        engine::Log(Prefix(id, line) + " field " + std::string(errors.front().field) + ": " +
                    errors.front().reason + "; the load stops here");
        return false;
    }
    // emplace does not overwrite: when the key exists the earlier row stays and `second` is false,
    // which is how a duplicate id is noticed.
    if (!dictionary.emplace(key, std::move(row)).second) {
        engine::Log(Prefix(id, line) + " field ID: id " + std::to_string(key) +
                    " is already in the table; the load stops here");
        return false;
    }
    return true;
}

template <class Row>
std::string TextLookUp(const std::unordered_map<std::int32_t, Row>& dictionary, TableId table,
                       std::int32_t id, int language) {
    // An out-of-range language returns silently, while a missing id below is logged. TextOf is
    // therefore reached just with a language from 0 to kLanguages - 1.
    if (language < 0 || language >= tables::kLanguages) return {};
    auto it = dictionary.find(id);
    if (it == dictionary.end()) {
        engine::Log("Table " + std::string(tables::TableName(table)) + " has no text " +
                    std::to_string(id));
        return {};
    }
    return tables::TextOf(it->second, language);
}

}  // namespace

bool TableSet::AddDictionaryRefWeapon1(const std::vector<std::string_view>& str, int line) {
    return AddRow(refWeapon_1, TableId::Weapon1, str, line);
}
bool TableSet::AddDictionaryRefWeapon2(const std::vector<std::string_view>& str, int line) {
    return AddRow(refWeapon_2, TableId::Weapon2, str, line);
}
bool TableSet::AddDictionaryRefWeapon3(const std::vector<std::string_view>& str, int line) {
    return AddRow(refWeapon_3, TableId::Weapon3, str, line);
}
bool TableSet::AddDictionaryRefWeapon4(const std::vector<std::string_view>& str, int line) {
    return AddRow(refWeapon_4, TableId::Weapon4, str, line);
}
bool TableSet::AddDictionaryRefSkin(const std::vector<std::string_view>& str, int line) {
    return AddRow(refSkin, TableId::Skin, str, line);
}
bool TableSet::AddDictionaryRefLanguage(const std::vector<std::string_view>& str, int line) {
    return AddRow(refLanguage, TableId::Language, str, line);
}
bool TableSet::AddDictionaryRefInforText(const std::vector<std::string_view>& str, int line) {
    return AddRow(refInforText, TableId::InforText, str, line);
}

bool TableSet::LoadTable(TableId id, std::string_view text) {
    using Callback = bool (TableSet::*)(const std::vector<std::string_view>&, int);
    // Indexed by the numeric value of the id, so a new table needs its callback at the matching
    // position. A missing entry still compiles, because the array fills the gap with a null member
    // pointer.
    static constexpr std::array<Callback, tables::kTableCount> kCallbacks = {
        &TableSet::AddDictionaryRefWeapon1,  &TableSet::AddDictionaryRefWeapon2,
        &TableSet::AddDictionaryRefWeapon3,  &TableSet::AddDictionaryRefWeapon4,
        &TableSet::AddDictionaryRefLanguage, &TableSet::AddDictionaryRefInforText,
        &TableSet::AddDictionaryRefSkin};  // in TableId order
    Callback callback = kCallbacks[static_cast<std::size_t>(id)];
    return MADUtils::CSVLoad(text,
                             [this, callback](const std::vector<std::string_view>& str, int line) {
                                 return (this->*callback)(str, line);
                             });
}

bool TableSet::LoadFrom(const TableSource& source) {
    // Must come before the first row is added: after an earlier load the old ids would still be
    // present, and the first repeated one would be refused as a duplicate.
    for (WeaponTable* table : {&refWeapon, &refWeapon_1, &refWeapon_2, &refWeapon_3, &refWeapon_4})
        table->clear();
    refLanguage.clear();
    refInforText.clear();
    refSkin.clear();
    for (TableId id : tables::kAllTables) {
        // Owns the characters that LoadTable and the row callbacks see through string views, so it
        // has to live until LoadTable returns.
        std::optional<std::string> text = source(id);
        if (!text || !LoadTable(id, *text)) return false;
    }
    engine::Log("csv...LOAD done");
    return true;
}

// Each text is copied into a filled optional, so this source itself cannot fail; just a row can
// stop the load.
bool TableSet::Load(const tables::TableTexts& texts) {
    return LoadFrom([&](TableId id) {
        return std::optional<std::string>(texts[static_cast<std::size_t>(id)]);
    });
}

bool TableSet::LoadFromDirectory(const std::string& contentDir) {
    return LoadFrom([&](TableId id) { return tables::ReadTableFile(contentDir, id); });
}

const TableSet::WeaponTable* TableSet::WeaponTableOf(int category) const {
    // Pointers to members rather than to objects, so one static array serves every TableSet.
    // Category 0 selects refWeapon_1 and category 3 selects refWeapon_4.
    static constexpr std::array<WeaponTable TableSet::*, tables::kWeaponCategories> kTables = {
        &TableSet::refWeapon_1, &TableSet::refWeapon_2, &TableSet::refWeapon_3,
        &TableSet::refWeapon_4};
    if (category < 0 || category >= tables::kWeaponCategories) return nullptr;
    return &(this->*kTables[static_cast<std::size_t>(category)]);
}

// A bad category and a missing weapon end in the same log line. Categories count from 0 but table
// names from 1, so category 2 is logged as Weapon3.
const RefWeapon* TableSet::FindWeapon(int category, std::int32_t weaponNum) const {
    const WeaponTable* table = WeaponTableOf(category);
    if (table) {
        auto it = table->find(weaponNum);
        if (it != table->end()) return &it->second;
    }
    engine::Log("Table Weapon" + std::to_string(category + 1) + " has no weapon " +
                std::to_string(weaponNum));
    return nullptr;
}

const RefSkin* TableSet::FindSkin(std::int32_t skinId) const {
    auto it = refSkin.find(skinId);
    if (it != refSkin.end()) return &it->second;
    engine::Log("Table Skin has no skin " + std::to_string(skinId));
    return nullptr;
}

// Returns a copy, so unlike the row pointers from FindWeapon and FindSkin the text outlives a new
// load.
std::string TableSet::LanguageText(std::int32_t id, int language) const {
    return TextLookUp(refLanguage, TableId::Language, id, language);
}

std::string TableSet::InforText(std::int32_t id, int language) const {
    return TextLookUp(refInforText, TableId::InforText, id, language);
}
