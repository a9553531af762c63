/*
 * Scores each choice against the typed word with a table of edit counts, keeps the lowest score
 * within a limit set by the word's length, and wraps that choice as a hint.
 */
#include "app/ClosestWord.h"

#include <algorithm>

namespace app {
namespace {

// Edits between a and b: insertions, deletions, replacements and swaps of two neighbours
// ("bto" is one swap from "bot").
std::size_t Edits(std::string_view a, std::string_view b) {
    // d[i][j] holds the edits between the first i characters of a and the first j of b.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min(
                {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
            // For "bto" and "bot", d[3][3] becomes d[1][1] + 1 = 1, where two replacements would
            // cost 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

}  // namespace

std::string ClosestWord(std::string_view word, const std::vector<std::string_view>& choices) {
    // Up to 5 characters allow 1 edit, 6 to 8 allow 2, longer words 3.
    const std::size_t allowed = std::clamp<std::size_t>(word.size() / 3, 1, 3);
    std::string_view best;
    // Starting one past the limit lets the single < below reject distant choices too.
    std::size_t bestEdits = allowed + 1;
    for (std::string_view choice : choices)
        if (const std::size_t e = Edits(word, choice); e < bestEdits) best = choice, bestEdits = e;
    return std::string(best);
}

std::string DidYouMean(std::string_view word, const std::vector<std::string_view>& choices) {
    const std::string closest = ClosestWord(word, choices);
    return closest.empty() ? "" : " (did you mean " + closest + "?)";
}

}  // namespace app
