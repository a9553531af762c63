/*
 * Builds a test text from a word chosen by language and the digits of the code.
 */
#include "game/data/localization/Language_Core.h"

#include "game/data/localization/Language.h"

void Language_Core::Awake() { instance = this; }

void Language_Core::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

std::string Language_Core::OutText(std::string codenum) const {
    // Only these two codes get past here, so substr below always has a character to skip. "T002"
    // in language 1 gives "테스트002".
    if (codenum != "T001" && codenum != "T002") return "Error _001";
    const std::string number = codenum.substr(1);  // "001" or "002"
    switch (CurrentLanguage()) {
        case 1:
            return "테스트" + number;
        case 2:
            return "テスト" + number;
        case 3:
            return "测试" + number;
        default:
            return "TEST" + number;
    }
}
