#pragma once
// The words the screens show, from the text tables in the current language. Where a number or
// a name goes into a text, the text table holds the whole phrase with placeholders ("{0}",
// "{1}", ...) in the place and order that language puts them, so "WAVE {0}/{1}" in English is
// "第{0}/{1}波" in Chinese and no code joins words and numbers itself.
#include <initializer_list>
#include <string>
#include <string_view>

namespace texts {

// UI text `id` (Language.csv) in the current language; "" without a live table owner.
std::string Ui(int id);
// Information text `id` (InforText.csv) in the current language; "" without a table owner.
std::string Infor(int id);

// `pattern` with every "{n}" replaced by args[n]. A placeholder without an argument and any
// other brace are kept as typed, so a broken row shows where it is broken.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args);

inline std::string UiFormat(int id, std::initializer_list<std::string_view> args) {
    return Format(Ui(id), args);
}
inline std::string InforFormat(int id, std::initializer_list<std::string_view> args) {
    return Format(Infor(id), args);
}

}  // namespace texts
