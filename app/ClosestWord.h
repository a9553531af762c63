#pragma once
// The valid word nearest to a mistyped one, for "did you mean" hints on the command line.
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The choice fewest single-character edits away from `word` (the first of equals), if at most
// a third of the word's length (at least one, at most three) differs; else "".
std::string ClosestWord(std::string_view word, const std::vector<std::string_view>& choices);

// " (did you mean --data-dir?)" for the closest choice, or "" when none is close.
std::string DidYouMean(std::string_view word, const std::vector<std::string_view>& choices);

}  // namespace app
