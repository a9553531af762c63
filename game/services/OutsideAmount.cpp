/*
 * Lets through only amounts from 1 to a bound. The text form parses the whole string, then leaves
 * the range decision to the integer form.
 */
#include "game/services/OutsideAmount.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"

std::optional<int> OutsideAmount(std::int64_t value, std::int64_t bound, std::string_view what) {
    // The cast keeps the value as long as `bound` fits an int, as the header's constants do.
    if (value >= 1 && value <= bound) return static_cast<int>(value);
    engine::Log(std::string(what) + ": " + std::to_string(value) + " is not an amount from 1 to " +
                std::to_string(bound) + "; nothing is paid");
    return std::nullopt;
}

std::optional<int> OutsideAmount(std::string_view decimal, std::int64_t bound,
                                 std::string_view what) {
    std::int64_t value = 0;
    // from_chars would accept a minus sign, so the first character is tested separately. "12x"
    // parses as 12 but fails the end test below.
    const bool digits = !decimal.empty() && decimal.front() >= '0' && decimal.front() <= '9';
    const auto [end, error] =
        std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
    if (!digits || error != std::errc() || end != decimal.data() + decimal.size()) {
        engine::Log(std::string(what) + ": \"" + std::string(decimal.substr(0, 40)) +
                    "\" is not a whole number; nothing is paid");
        return std::nullopt;
    }
    return OutsideAmount(value, bound, what);
}
