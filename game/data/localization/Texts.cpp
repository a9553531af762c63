/*
 * Fetches texts through the live DataTableManager and fills placeholders in one left-to-right
 * pass. Inserted arguments are not scanned again, so "{1}" inside an argument stays literal.
 */
#include "game/data/localization/Texts.h"

#include "game/data/DataTableManager.h"

namespace texts {

std::string Ui(int id) {
    return DataTableManager::Instance ? DataTableManager::Instance->GetLanguageData(id)
                                      : std::string();
}

std::string Infor(int id) {
    return DataTableManager::Instance ? DataTableManager::Instance->GetInfortextData(id)
                                      : std::string();
}

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size();) {
        if (pattern[i] == '{') {
            const std::size_t close = pattern.find('}', i + 1);
            // Accepts one or two characters between the braces: "{12}" has close - i = 3, while
            // "{}" and "{123}" are copied as typed.
            if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
                std::size_t n = 0;
                bool digits = true;
                for (std::size_t k = i + 1; k < close; ++k) {
                    digits = digits && pattern[k] >= '0' && pattern[k] <= '9';
                    n = n * 10 + static_cast<std::size_t>(pattern[k] - '0');
                }
                if (digits && n < args.size()) {
                    out.append(*(args.begin() + n));
                    i = close + 1;
                    continue;
                }
            }
        }
        // Copies just this character, so a rejected brace cannot hide a placeholder after it:
        // "{{0}" gives "{" and then args[0].
        out.push_back(pattern[i++]);
    }
    return out;
}

}  // namespace texts
