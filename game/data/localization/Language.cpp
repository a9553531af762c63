/*
 * Returns the stored number unchecked, so callers test it with IsLanguage before indexing.
 */
#include "game/data/localization/Language.h"

#include "engine/store/Prefs.h"
#include "game/data/PrefKeys.h"

int CurrentLanguage() { return engine::Prefs::GetInt(pref::kLanguage); }
