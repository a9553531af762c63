/*
 * Turns a save record into readable problem lines by running three passes, each trusting what the
 * one before it established: array lengths, then number ranges, then lookups in the weapon and
 * skin tables. A length problem ends the check at once, and a range problem keeps the table pass
 * from running. The passes append to one shared list, so an empty list at the end means the record
 * passed. The tables come from the running game when it has loaded them, otherwise from a copy
 * kept per content directory.
 */
#include "game/data/RecordCheck.h"

#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string_view>
#include <type_traits>

#include "engine/core/Content.h"
#include "game/data/DataTableManager.h"
#include "game/data/tables/TableConstants.h"
#include "game/data/tables/TableSet.h"

namespace {

// Can't collide with a real upper bound, since those are all 0 or more.
constexpr int kNoBound = -1;

// Fifteen digits keep large amounts legible: the stream's default of six would show 1234567 as
// 1.23457e+06.
std::string Number(double v) {
    std::ostringstream text;
    text.precision(15);
    text << v;
    return text.str();
}

// Why `value` is outside [low, high] (high kNoBound: no upper bound), or empty.
template <class T>
void Check(std::vector<std::string>& out, const std::string& name, T value, long long low,
           long long high) {
    const bool bounded = high != kNoBound;
    // `bounded` is tested first, so the -1 of kNoBound is never compared as a limit.
    bool inside = value >= static_cast<T>(low) && (!bounded || value <= static_cast<T>(high));
    // Only doubles can carry a fraction: 2.5 lies within 0 to 10 but floors to 2, so it is
    // reported.
    if constexpr (std::is_same_v<T, double>) inside = inside && std::floor(value) == value;
    if (inside) return;
    const std::string shown =
        std::is_same_v<T, double> ? Number(static_cast<double>(value)) : std::to_string(value);
    const std::string range = bounded ? std::to_string(low) + " to " + std::to_string(high)
                                      : std::to_string(low) + " or more";
    out.push_back(name + " is " + shown + "; it must be " +
                  (std::is_same_v<T, double> ? "a whole number from " : "") + range);
}

// The upper bound of an int member (or of each element of an int array), or kNoBound.
long long UpperBound(std::string_view name) {
    // The prefix covers the best-stage fields of all five difficulties; `stageClear` does not
    // start with it and stays unbounded.
    if (name.starts_with("Maxstageclear")) return kMissionStages;
    if (name == "SelectedSkin") return kSkinsPerPart - 1;
    if (name == "UpgradeLv") return kMaxUpgradeLevel;
    return kNoBound;
}

// std::string has a `value_type` too, so it is excluded by name; otherwise a player name would be
// held to the length of a new record's empty one.
template <class Field>
constexpr bool kIsArray = requires {
    typename Field::value_type;
}
&&!std::is_same_v<Field, std::string>;

// Array lengths first: a record whose arrays have other lengths than a new record's is not
// looked into further, since the screens index them by those lengths.
void CheckLengths(std::vector<std::string>& out, const GameData& record) {
    const GameData fresh;
    std::vector<std::size_t> lengths;
    // Lengths are gathered in visiting order without names. The second visit pairs them up by
    // counting, which works because both visits use the same field list and the same array test.
    GameData::VisitFields(fresh, [&](std::string_view, const auto& field) {
        if constexpr (kIsArray<std::decay_t<decltype(field)>>) lengths.push_back(field.size());
    });
    std::size_t i = 0;
    GameData::VisitFields(record, [&](std::string_view name, const auto& field) {
        if constexpr (kIsArray<std::decay_t<decltype(field)>>) {
            const std::size_t want = lengths[i++];
            if (field.size() != want)
                out.push_back(std::string(name) + " has " + std::to_string(field.size()) +
                              " elements; the record has " + std::to_string(want));
        }
    });
}

void CheckRanges(std::vector<std::string>& out, const GameData& record) {
    // Picks the check by field type. Strings and flag arrays match no branch and pass unchecked.
    // Doubles are tested for being finite first, so infinity and NaN get a message of their own.
    GameData::VisitFields(record, [&](std::string_view name, const auto& field) {
        using Field = std::decay_t<decltype(field)>;
        const std::string member(name);
        if constexpr (std::is_same_v<Field, double>) {
            // Currencies and experience: whole counts.
            if (!std::isfinite(field))
                out.push_back(member + " is not a finite number");
            else
                Check(out, member, field, 0, static_cast<long long>(kMaxAmount));
        } else if constexpr (std::is_same_v<Field, int>) {
            Check(out, member, field, 0, UpperBound(name));
        } else if constexpr (std::is_same_v<Field, GameData::Ints>) {
            for (std::size_t i = 0; i < field.size(); ++i)
                Check(out, member + "[" + std::to_string(i) + "]", field[i], 0, UpperBound(name));
        } else if constexpr (std::is_same_v<Field, GameData::Slots>) {
            for (std::size_t i = 0; i < field.size(); ++i) {
                const std::string slot = member + "[" + std::to_string(i) + "].";
                WeaponInvenData_::VisitFields(field[i], [&](std::string_view part, int value) {
                    Check(out, slot + std::string(part), value, 0, kNoBound);
                });
            }
        }
    });
}

// Weapon numbers that are rows of their category's table, worn skins that the equipment
// screen offers and the skin table holds.
void CheckAgainstTables(std::vector<std::string>& out, const GameData& record,
                        const TableSet& tables) {
    // Indexed by category from 0, while member names and messages count from 1: c = 0 is
    // WeaponInven_1.
    const GameData::Slots* inventories[] = {&record.WeaponInven_1, &record.WeaponInven_2,
                                            &record.WeaponInven_3, &record.WeaponInven_4};
    for (int c = 0; c < tables::kWeaponCategories; ++c) {
        const TableSet::WeaponTable* table = tables.WeaponTableOf(c);
        const GameData::Slots& slots = *inventories[c];
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const int w = slots[i].WeaponNum;
            // Empty slots (0) are skipped, and so is a category that has no table.
            if (w != 0 && table && !table->contains(w))
                out.push_back("WeaponInven_" + std::to_string(c + 1) + "[" + std::to_string(i) +
                              "].WeaponNum is " + std::to_string(w) +
                              "; the weapon table of that category has no such weapon");
        }
    }
    for (int p = 0; p < tables::kArmorParts; ++p) {
        // Safe to index because the length pass has already succeeded.
        const int s = record.SelectedSkin[static_cast<std::size_t>(p)];
        const int offered = tables::kSkinsOffered[static_cast<std::size_t>(p)];
        // Both conditions must hold: with 12 skins offered, number 12 is reported even if the skin
        // table has a row for it.
        if (s < offered && tables.refSkin.contains(tables::SkinId(p, s))) continue;
        out.push_back("SelectedSkin[" + std::to_string(p) + "] is " + std::to_string(s) +
                      "; armor part " + std::to_string(p) + " has skins 0 to " +
                      std::to_string(offered - 1));
    }
}

}  // namespace

std::vector<std::string> RecordProblems(const GameData& record, const TableSet* tables) {
    std::vector<std::string> out;
    CheckLengths(out, record);
    // The table pass indexes `SelectedSkin` by armor part, so it must not see a shorter array.
    if (!out.empty()) return out;
    CheckRanges(out, record);
    // An empty first weapon table counts as tables not loaded; checking against it would report
    // every weapon in category 1.
    if (out.empty() && tables && !tables->refWeapon_1.empty())
        CheckAgainstTables(out, record, *tables);
    return out;
}

const TableSet* RecordTables() {
    if (DataTableManager::Instance && !DataTableManager::Instance->refWeapon_1.empty())
        return DataTableManager::Instance;
    // One copy per content directory (tests switch it); a directory without tables gives none.
    static std::map<std::string, std::unique_ptr<TableSet>> shipped;
    const std::string dir = engine::ContentDir();
    // The entry is created holding null and filled only if loading succeeds, so a failed directory
    // is remembered and not tried again. The map keeps ownership, so the returned pointer stays
    // valid for later callers.
    auto [it, added] = shipped.try_emplace(dir);
    if (added) {
        auto tables = std::make_unique<TableSet>();
        if (tables->LoadFromDirectory(dir)) it->second = std::move(tables);
    }
    return it->second.get();
}

std::string RecordProblemText(const GameData& record) {
    std::string text;
    for (const std::string& problem : RecordProblems(record, RecordTables()))
        text += (text.empty() ? "" : "; ") + problem;
    return text;
}
