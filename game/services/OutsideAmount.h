#pragma once
// Amounts that come from outside the game (an offerwall, the coupon service, a rewarded
// video, the remote sheet) are believed only as positive whole numbers up to a stated bound;
// anything else (zero, negative, too large, not a number) pays nothing, and the log says why.
#include <cstdint>
#include <optional>
#include <string_view>

// An offerwall reward or a coupon, in gems: twice the price of the largest gold pack.
inline constexpr std::int64_t kMaxServiceGems = 10000;
// A rewarded video, in gold: four times the largest gold pack.
inline constexpr std::int64_t kMaxVideoGold = 500000;
// An event number of the remote sheet.
inline constexpr std::int64_t kMaxSheetNumber = 1000000;

// `value` when it is 1 to `bound`; otherwise nullopt and a debug-log line naming `what`.
std::optional<int> OutsideAmount(std::int64_t value, std::int64_t bound, std::string_view what);
// The same for a decimal text (digits only, no sign, no blanks).
std::optional<int> OutsideAmount(std::string_view decimal, std::int64_t bound,
                                 std::string_view what);
