#pragma once
// The current language: the preference "Language", 0 to 9 in the order EN, KO, JP, CN, TI,
// IN, RU, VI, PO, GE (the column order of the text tables). Labels read it once, when their
// screen starts; a change shows from the next scene load on.
inline constexpr int kLanguageCount = 10;

// The preference "Language" as stored (any integer; absent reads 0).
int CurrentLanguage();
// Whether `language` is one of the ten.
inline bool IsLanguage(int language) { return language >= 0 && language < kLanguageCount; }
