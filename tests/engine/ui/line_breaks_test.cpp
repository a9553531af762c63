// Where lines may break: each sentence is shown with a "|" at every place a line may start.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Utf8.h"
#include "engine/ui/LineBreaks.h"

namespace {

// `text` with "|" where `marks` allows a break (marks[0] is never shown).
std::string Marked(const std::u32string& text, const std::vector<bool>& marks) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0 && marks[i]) out += U'|';
        out += text[i];
    }
    return engine::EncodeUtf8(out);
}

std::string Breaks(const std::string& sentence) {
    const std::u32string text = engine::DecodeUtf8(sentence);
    return Marked(text, engine::LineBreakOpportunities(text));
}

}  // namespace

TEST(LineBreaks, each_language_breaks_where_its_readers_expect) {
    struct Case {
        const char* language;
        const char* expected;  // the sentence with "|" at every break
    };
    const Case cases[] = {
        // Thai has no spaces between words: a line breaks between words, never inside one.
        {"Thai", "ตอน|นี้|ไม่|สามารถ|สุ่ม|อาวุธ|จาก|กล่อง|นี้|ได้"},
        {"Thai", "แตะ|ก้อน|หิน|ใน|เหมือง|เพชร|เพื่อ|ขุด|ให้|เร็ว|ขึ้น"},
        // Japanese breaks between phrases, and never puts "。" or "：" at the start of a line.
        {"Japanese", "ヒント：|ヘッドショットは|1.5倍の|ダメージを|与えます。"},
        // Chinese breaks between any two characters, but never before "，" or "。".
        {"Chinese", "目|前|无|法|从|此|宝|箱|抽|取|武|器，|未|扣|除|任|何|费|用。"},
        // Korean keeps its words whole and breaks at the spaces between them.
        {"Korean", "바위를 |눌러 |더 |빨리 |캐세요"},
        // Vietnamese breaks at the spaces between syllables, tone marks staying on their letter.
        {"Vietnamese", "Chạm |vào |đá |để |đào |nhanh |hơn."},
        // German breaks at spaces and after the hyphen of a compound.
        {"German", "Tipp: |Boss-|Raids |kosten |Schlüssel."},
    };
    for (const Case& c : cases) {
        std::string sentence = c.expected;
        for (std::size_t at; (at = sentence.find('|')) != std::string::npos;) sentence.erase(at, 1);
        EXPECT_EQ(Breaks(sentence), c.expected) << c.language;
    }
}

TEST(LineBreaks, a_word_too_long_for_its_line_is_cut_only_between_whole_characters) {
    // Thai vowels and tone marks above or below a consonant, and a combining accent, stay on it.
    const std::u32string thai = engine::DecodeUtf8("กำลังโหลด");
    EXPECT_EQ(Marked(thai, engine::ClusterStarts(thai)), "กำ|ลั|ง|โ|ห|ล|ด");
    const std::u32string accent = U"e\u0301te\u0301";
    EXPECT_EQ(Marked(accent, engine::ClusterStarts(accent)), "e\u0301|t|e\u0301");
    EXPECT_TRUE(engine::LineBreakOpportunities(U"").empty());
}
