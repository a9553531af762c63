/*
 * Walks the record with VisitFields, chooses the check for each field by its type at compile time,
 * and gathers one message per failing value in field order. Strings and flag arrays match no
 * branch and pass unchecked.
 */
#include "game/data/GameDataRanges.h"

#include <cmath>
#include <string_view>
#include <type_traits>

namespace {

// std::to_string writes six decimals: "-2.500000" becomes "-2.5", and "-5.000000" becomes "-5."
// and then "-5". The point stops the trimming, so 100 keeps its zeros.
std::string Number(double v) {
    std::string text = std::to_string(v);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    return text;
}

// Checks one value against [low, high]; a high below low means "no upper bound".
template <class T>
void Check(std::vector<std::string>& out, const std::string& name, T value, T low, T high) {
    const bool bounded = high >= low;
    if (value >= low && (!bounded || value <= high)) return;
    const std::string shown =
        std::is_same_v<T, double> ? Number(static_cast<double>(value)) : std::to_string(value);
    // The bounds go through long long so that a double bound prints as "0", not "0.000000".
    out.push_back(name + " is " + shown + "; it must be " +
                  (bounded ? std::to_string(static_cast<long long>(low)) + " to " +
                                 std::to_string(static_cast<long long>(high))
                           : std::to_string(static_cast<long long>(low)) + " or more"));
}

// The upper bound of an int member, or -1 for none.
int UpperBound(std::string_view name) {
    // The prefix covers all five difficulties; `stageClear` does not match and has no upper bound.
    if (name.starts_with("Maxstageclear")) return kMissionStages;
    if (name == "SelectedSkin") return kSkinsPerPart - 1;
    // Every lower bound here is 0, so -1 falls below it and Check reads it as unbounded.
    return -1;
}

}  // namespace

std::vector<std::string> OutOfRangeMembers(const GameData& record) {
    std::vector<std::string> out;
    GameData::VisitFields(record, [&](std::string_view name, const auto& field) {
        using Field = std::decay_t<decltype(field)>;
        const std::string member(name);
        if constexpr (std::is_same_v<Field, double>) {
            // Currencies and experience: counts, never below zero.
            if (!std::isfinite(field) || field < 0) Check(out, member, field, 0.0, -1.0);
        } else if constexpr (std::is_same_v<Field, int>) {
            Check(out, member, field, 0, UpperBound(name));
        } else if constexpr (std::is_same_v<Field, GameData::Ints>) {
            // The bound found by the array's name applies to each element: 120 at index 2 gives
            // "SelectedSkin[2] is 120; it must be 0 to 99".
            for (std::size_t i = 0; i < field.size(); ++i)
                Check(out, member + "[" + std::to_string(i) + "]", field[i], 0, UpperBound(name));
        } else if constexpr (std::is_same_v<Field, GameData::Slots>) {
            for (std::size_t i = 0; i < field.size(); ++i) {
                const std::string slot = member + "[" + std::to_string(i) + "].";
                // Slot members have only a lower bound, so a weapon number missing from its table
                // still passes.
                WeaponInvenData_::VisitFields(field[i], [&](std::string_view part, int value) {
                    Check(out, slot + std::string(part), value, 0, -1);
                });
            }
        }
    });
    return out;
}
