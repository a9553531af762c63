// The engine's one UTF-8 decoder, through each face that reads outside text: the repair the
// save store uses, code points for labels (with and without colour codes).
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include "engine/crypto/Crypto.h"
#include "engine/ui/ColorCodes.h"

TEST(Utf8, every_reader_replaces_each_maximal_subpart_with_one_replacement_character) {
    const std::string R = "\xEF\xBF\xBD";
    const std::pair<std::string, std::string> cases[] = {
        {"plain ascii", "plain ascii"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        // The Unicode standard's worked example (U+FFFD substitution of maximal subparts).
        {"\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
         "a" + R + R + R + "b" + R + "c" + R + R + "d"},
        {"\xC0\xAF", R + R},                  // overlong: C0 is never a lead byte
        {"\xE0\x80\xAF", R + R + R},          // overlong three-byte form
        {"\xED\xA0\x80", R + R + R},          // surrogate
        {"\xF4\x90\x80\x80", R + R + R + R},  // above U+10FFFF
        {"\xE2\x82", R},                      // truncated at the end: one subpart
        {"\xE2\x82x", R + "x"},               // the byte that broke the sequence is kept
        {"[FF0000]\xE2\x82[-]", "[FF0000]" + R + "[-]"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},  // NUL is valid
    };
    for (const auto& [bytes, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(engine::RepairUtf8(bytes), text);
        EXPECT_EQ(engine::crypto::DecodeUtf8Lossy(bytes), text);
        EXPECT_EQ(engine::EncodeUtf8(engine::DecodeUtf8(bytes)), text);
        EXPECT_EQ(engine::EncodeUtf8(engine::ParseColorCodes(bytes, false).chars), text);
    }
    EXPECT_EQ(engine::StripColorCodes("[FF0000]\xE2\x82[-]!"), R + "!");
}

TEST(Utf8, code_points_that_are_not_characters_encode_as_the_replacement_character) {
    EXPECT_EQ(engine::EncodeUtf8(U"a\U0001F600"), "a\xF0\x9F\x98\x80");
    const char32_t bad[] = {0xD800, 0x110000, 'z'};
    EXPECT_EQ(engine::EncodeUtf8(std::u32string_view(bad, 3)), "\xEF\xBF\xBD\xEF\xBF\xBDz");
}
