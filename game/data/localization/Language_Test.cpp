/*
 * Stores the language chosen in the scene as its enum number, so Korean is written as 1. With
 * TestMode off the stored language stays as it was.
 */
#include "game/data/localization/Language_Test.h"

#include "engine/store/Prefs.h"
#include "game/data/PrefKeys.h"

void Language_Test::Awake() {
    // The value overwrites the stored preference, so it stays in force after TestMode is switched
    // off again.
    if (TestMode) engine::Prefs::SetInt(pref::kLanguage, static_cast<int>(Language_));
}

void Language_Test::Describe(engine::TypeBuilder<Language_Test>& t) {
    t.Field("TestMode", &Language_Test::TestMode);
    t.Field("Language_", &Language_Test::Language_,
            {{"English", TestMode_Language::English},
             {"Korean", TestMode_Language::Korean},
             {"Janpan", TestMode_Language::Janpan},
             {"Chianese", TestMode_Language::Chianese}});
}
