#pragma once
// The parsed reference tables: one dictionary per table, keyed by row id, filled from the
// seven table texts in start-up order. The table owner `DataTableManager` is a thin component
// around one TableSet; the linter and the tests use it directly.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/data/tables/RefRows.h"
#include "game/data/tables/TableFiles.h"

class TableSet {
public:
    using WeaponTable = std::unordered_map<std::int32_t, RefWeapon>;

    WeaponTable refWeapon;  // created empty and never filled; nothing reads it
    std::unordered_map<std::int32_t, RefLanguage> refLanguage;    // UI texts by text id
    std::unordered_map<std::int32_t, RefInforText> refInforText;  // information texts by id
    std::unordered_map<std::int32_t, RefSkin> refSkin;            // skins by 100 x part + 1 + index
    WeaponTable refWeapon_1, refWeapon_2, refWeapon_3, refWeapon_4;  // categories 0 to 3

    // Empties every dictionary, then parses the tables in start-up order. The first row that
    // fails (a duplicate id, a number that does not parse, too few fields) stops the load with
    // a debug-log line naming the table, the line and the field; that table keeps the rows
    // before it and the tables after it stay empty. Logs "csv...LOAD done" on success.
    bool Load(const tables::TableTexts& texts);
    // The same from the files under `contentDir`; a file that cannot be read fails like a row.
    bool LoadFromDirectory(const std::string& contentDir);
    // The same with each text asked for in start-up order; nullopt fails like a row (the
    // source writes its own debug-log line).
    using TableSource = std::function<std::optional<std::string>(tables::TableId)>;
    bool LoadFrom(const TableSource& source);

    // The row callbacks of the seven tables.
    bool AddDictionaryRefWeapon1(const std::vector<std::string_view>& str, int line);
    bool AddDictionaryRefWeapon2(const std::vector<std::string_view>& str, int line);
    bool AddDictionaryRefWeapon3(const std::vector<std::string_view>& str, int line);
    bool AddDictionaryRefWeapon4(const std::vector<std::string_view>& str, int line);
    bool AddDictionaryRefSkin(const std::vector<std::string_view>& str, int line);
    bool AddDictionaryRefLanguage(const std::vector<std::string_view>& str, int line);
    bool AddDictionaryRefInforText(const std::vector<std::string_view>& str, int line);

    // Look-ups that never throw: a missing row gives nullptr (or the empty text) and a
    // debug-log line naming the table and the id.
    const WeaponTable* WeaponTableOf(int category) const;  // 0 to 3, else nullptr
    const RefWeapon* FindWeapon(int category, std::int32_t weaponNum) const;
    const RefSkin* FindSkin(std::int32_t skinId) const;
    // The text in language 0 (EN) to 9 (GE); any other language gives the empty text without
    // a look-up.
    std::string LanguageText(std::int32_t id, int language) const;
    std::string InforText(std::int32_t id, int language) const;

private:
    bool LoadTable(tables::TableId id, std::string_view text);
};
