/*
 * Asks ICU where decoded text can be broken, answering with one flag per code point, and picks a
 * shaping script for single characters. Boundaries does the shared work: it takes the thread's
 * cached iterator, converts the text to UTF-16 and maps the offsets ICU returns back to code
 * points. The two public break functions then adjust its marks, one for Korean, one for the first
 * character. If ICU gives no iterator, Boundaries leaves its marks false.
 */
#include "engine/ui/LineBreaks.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <memory>
#include <string>

namespace engine {
namespace {

struct CloseBreaker {
    void operator()(UBreakIterator* b) const { ubrk_close(b); }
};
using Breaker = std::unique_ptr<UBreakIterator, CloseBreaker>;

// Opening an iterator loads its rules and dictionaries: each thread keeps one per kind.
UBreakIterator* BreakerFor(UBreakIteratorType type, const char* locale) {
    thread_local Breaker line, japanese, cluster;
    // The locale counts only as empty or not, so every non-empty one shares the japanese slot,
    // opened with whichever came first.
    Breaker& slot = type == UBRK_CHARACTER ? cluster : locale[0] ? japanese : line;
    if (!slot) {
        UErrorCode error = U_ZERO_ERROR;
        slot.reset(ubrk_open(type, locale, nullptr, 0, &error));
        // A failed open leaves the slot empty: the caller gets null and the next call tries again.
        if (U_FAILURE(error)) slot.reset();
    }
    return slot.get();
}

bool IsKana(char32_t c) { return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF); }
bool IsHangul(char32_t c) {
    UErrorCode error = U_ZERO_ERROR;
    return uscript_getScript(static_cast<UChar32>(c), &error) == USCRIPT_HANGUL;
}

// The text in UTF-16 and, for each UTF-16 unit, the code point it belongs to.
struct Utf16 {
    std::u16string units;
    std::vector<std::size_t> codePointOf;
};
Utf16 ToUtf16(std::u32string_view text) {
    Utf16 out;
    out.units.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const UChar32 c = text[i] <= 0x10FFFF ? static_cast<UChar32>(text[i]) : 0xFFFD;
        if (U_IS_BMP(c)) {
            out.units.push_back(static_cast<char16_t>(c));
            out.codePointOf.push_back(i);
        } else {
            out.units.push_back(static_cast<char16_t>(U16_LEAD(c)));
            out.units.push_back(static_cast<char16_t>(U16_TRAIL(c)));
            // Both halves of a surrogate pair point at one character: U+0061 U+1F600 U+0062 gives
            // four units and codePointOf {0, 1, 1, 2, 3}.
            out.codePointOf.insert(out.codePointOf.end(), 2, i);
        }
    }
    // ICU also reports the boundary after the last unit, so the table has one entry more than
    // there are units.
    out.codePointOf.push_back(text.size());
    return out;
}

// The boundaries `type` finds, as code-point indices: marks[i] for a boundary before text[i].
std::vector<bool> Boundaries(std::u32string_view text, UBreakIteratorType type,
                             const char* locale) {
    std::vector<bool> marks(text.size(), false);
    UBreakIterator* it = BreakerFor(type, locale);
    if (text.empty() || !it) return marks;
    const Utf16 u = ToUtf16(text);
    UErrorCode error = U_ZERO_ERROR;
    ubrk_setText(it, reinterpret_cast<const UChar*>(u.units.data()),
                 static_cast<int32_t>(u.units.size()), &error);
    if (U_FAILURE(error)) return marks;
    for (int32_t at = ubrk_first(it); at != UBRK_DONE; at = ubrk_next(it)) {
        const std::size_t i = u.codePointOf[static_cast<std::size_t>(at)];
        // The text's two ends are dropped: a boundary at text.size() would have no slot in marks.
        if (i > 0 && i < text.size()) marks[i] = true;
    }
    ubrk_setText(it, nullptr, 0, &error);  // the iterator must not outlive the text it saw
    return marks;
}

}  // namespace

std::vector<bool> LineBreakOpportunities(std::u32string_view text) {
    bool japanese = false;
    for (char32_t c : text) japanese = japanese || IsKana(c);
    // A single kana anywhere switches the whole text to phrase breaks; Chinese characters alone do
    // not.
    std::vector<bool> breaks = Boundaries(text, UBRK_LINE, japanese ? "ja@lw=phrase" : "");
    for (std::size_t i = 1; i < text.size(); ++i)
        if (breaks[i] && IsHangul(text[i - 1]) && IsHangul(text[i])) breaks[i] = false;
    return breaks;
}

std::vector<bool> ClusterStarts(std::u32string_view text) {
    std::vector<bool> starts = Boundaries(text, UBRK_CHARACTER, "");
    if (!starts.empty()) starts[0] = true;
    return starts;
}

const char* ShapingScriptOf(char32_t c) {
    UErrorCode error = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &error);
    if (U_FAILURE(error)) return nullptr;
    switch (script) {
        case USCRIPT_COMMON:
        case USCRIPT_INHERITED:
        case USCRIPT_UNKNOWN:
            return nullptr;
        case USCRIPT_HIRAGANA:
        case USCRIPT_KATAKANA:
        case USCRIPT_KATAKANA_OR_HIRAGANA:
        case USCRIPT_HAN:
        case USCRIPT_BOPOMOFO:
            // One answer for all of these keeps mixed kana and Chinese characters in one piece
            // when TextRenderer splits by script.
            return "Hani";
        default:
            return uscript_getShortName(script);
    }
}

}  // namespace engine
