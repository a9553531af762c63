/*
 * Sets a label's font and text once, in Start, from texts typed per language. The font goes
 * through FontManager, while the text comes from this component's own fields.
 */
#include "game/data/localization/Language_Set.h"

#include <array>

#include "engine/ui/UILabel.h"
#include "game/data/localization/FontManager.h"
#include "game/data/localization/Language.h"

int Language_Set::FontIndexOf(int language) {
    if (language == 0) return 0;
    // Languages 1 to 3 share entry 1 and 4 to 9 share entry 4, so 6 gives 4. The range is not
    // checked here.
    return language <= 3 ? 1 : 4;
}

std::string* Language_Set::TextOf(int language) {
    // The order must follow the language numbers. The index is unchecked, so callers pass 0 to 9
    // only; the pointers let Start fill the fields in place.
    const std::array<std::string*, kLanguageCount> texts = {&ENG, &KOR, &JAP, &CHA, &THI,
                                                            &IND, &RUA, &VIT, &POR, &GER};
    return texts[static_cast<std::size_t>(language)];
}

void Language_Set::Start() {
    auto* label = GetComponent<engine::UILabel>();
    if (!label) return;
    // In this mode the label keeps its own text and only the font changes.
    if (JUSTFONT) {
        const int language = CurrentLanguage();
        if (IsLanguage(language)) FontManager::ApplyFont(*label, FontIndexOf(language));
        return;
    }
    // Starts at 1 because ENG is the fallback itself; if ENG is empty, the blanks stay empty.
    for (int l = 1; l < kLanguageCount; ++l)
        if (TextOf(l)->empty()) *TextOf(l) = ENG;
    const int language = CurrentLanguage();
    // A stored value such as 12 leaves both font and text as they were.
    if (!IsLanguage(language)) return;
    FontManager::ApplyFont(*label, FontIndexOf(language));
    label->text = *TextOf(language);
}

void Language_Set::Describe(engine::TypeBuilder<Language_Set>& t) {
    t.Field("JUSTFONT", &Language_Set::JUSTFONT);
    t.Field("ENG", &Language_Set::ENG);
    t.Field("KOR", &Language_Set::KOR);
    t.Field("JAP", &Language_Set::JAP);
    t.Field("CHA", &Language_Set::CHA);
    t.Field("THI", &Language_Set::THI);
    t.Field("IND", &Language_Set::IND);
    t.Field("RUA", &Language_Set::RUA);
    t.Field("VIT", &Language_Set::VIT);
    t.Field("POR", &Language_Set::POR);
    t.Field("GER", &Language_Set::GER);
}
