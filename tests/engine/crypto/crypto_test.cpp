#include "engine/crypto/Crypto.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace engine::crypto;

namespace {

std::string Hex(std::string_view bytes) {
    std::string out;
    char buf[3];
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02x", c);
        out += buf;
    }
    return out;
}

std::string Unhex(std::string_view hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

DesEdeKey Key(std::string_view hex) {
    DesEdeKey key{};
    const std::string bytes = Unhex(hex);
    std::copy(bytes.begin(), bytes.end(), key.begin());
    return key;
}

std::string DigestText(const Md5Digest& d) {
    return std::string(reinterpret_cast<const char*>(d.data()), d.size());
}

}  // namespace

TEST(Crypto, md5_matches_the_published_vectors) {
    EXPECT_EQ(Hex(DigestText(Md5(""))), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Hex(DigestText(Md5("abc"))), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Hex(DigestText(Md5("The quick brown fox jumps over the lazy dog"))),
              "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(Hex(DigestText(Md5("gameData"))), "3e40c24f654b5db313544900af53b5f7");
}

TEST(Crypto, triple_des_gives_the_standard_ecb_blocks_with_pkcs7_padding) {
    struct Case {
        const char* keyHex;
        std::string plaintext;
        const char* cipherHex;
    };
    const Case cases[] = {
        // Equal halves reduce to single DES: the classic vector, then a full padding block.
        {"133457799BBCDFF1133457799BBCDFF1", Unhex("0123456789ABCDEF"),
         "85e813540f0ab405fdf2e174492922f8"},
        // Three whole blocks, then a block of eight padding bytes.
        {"0123456789ABCDEFFEDCBA9876543210", "Now is the time for all ",
         "d80a0d8b2bae5e4e6a0094171abcfc2775d2235a706e232c2e24eeb85aef49ae"},
        // The empty text still gives one block, all padding.
        {"0123456789ABCDEFFEDCBA9876543210", "", "2e24eeb85aef49ae"},
    };
    for (const Case& c : cases) {
        const auto cipher = DesEdeEcbEncrypt(Key(c.keyHex), c.plaintext);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(Hex(*cipher), c.cipherHex);
        const auto plain = DesEdeEcbDecrypt(Key(c.keyHex), *cipher);
        ASSERT_TRUE(plain);
        EXPECT_EQ(*plain, c.plaintext);
    }
}

TEST(Crypto, triple_des_decipher_refuses_bad_lengths_and_wrong_padding) {
    const DesEdeKey key = Key("0123456789ABCDEFFEDCBA9876543210");
    EXPECT_FALSE(DesEdeEcbDecrypt(key, ""));
    EXPECT_FALSE(DesEdeEcbDecrypt(key, "1234567"));
    EXPECT_FALSE(DesEdeEcbDecrypt(key, "123456789"));
    // A block that is not a padding block: the last plaintext byte is '4', not 1 to 8.
    const auto noPadding = DesEdeEcbEncrypt(key, "all 1234");
    ASSERT_TRUE(noPadding);
    EXPECT_FALSE(DesEdeEcbDecrypt(key, noPadding->substr(0, 8)));
    // The right block under another key almost never deciphers to valid padding.
    const auto cipher = DesEdeEcbEncrypt(key, "Now is the time for all ");
    EXPECT_FALSE(DesEdeEcbDecrypt(Key("00112233445566778899AABBCCDDEEFF"), *cipher));
}

TEST(Crypto, base64_round_trips_the_rfc_4648_vectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0\xff\xfe", 3), "AP/+"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64Encode(bytes), text);
        const auto decoded = Base64Decode(text);
        ASSERT_TRUE(decoded) << text;
        EXPECT_EQ(*decoded, bytes) << text;
    }
    // Long input stays on one line.
    const std::string big(1000, 'x');
    const std::string encoded = Base64Encode(big);
    EXPECT_EQ(encoded.find('\n'), std::string::npos);
    EXPECT_EQ(Base64Decode(encoded), big);
}

TEST(Crypto, base64_decode_refuses_text_that_is_not_base64) {
    const char* bad[] = {
        "Zg",                    // length not a multiple of 4
        "Zg=",                   // same
        "Zm9v\n",                // line break
        " Zm9v",                 // leading space
        "Zm9vYmFy ",             // trailing space
        "Zm 9",                  // space inside
        "Zm9*",                  // outside the alphabet
        "Z===",                  // too much padding
        "====",                  // padding only
        "Zg=a",                  // padding inside
        "Zg==Zm9v",              // padding before more data
        "Zm-_",                  // URL-safe alphabet
        "Zm9v\xc3\xa9\xc3\xa9",  // non-ASCII
    };
    for (const char* text : bad) EXPECT_FALSE(Base64Decode(text)) << text;
}

TEST(Crypto, utf8_decoding_replaces_each_maximal_subpart_with_one_replacement_character) {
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
        {"\xF5\x80", R + R},                  // F5 is never a lead byte
        {"\xE2\x82", R},                      // truncated at the end: one subpart
        {"\xF0\x9F\x98", R},
        {"\xE2\x82x", R + "x"},  // the byte that broke the sequence is kept
        {"\xFF\xFE", R + R},
        {std::string("a\0b", 3), std::string("a\0b", 3)},  // NUL is valid
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(DecodeUtf8Lossy(bytes), text) << Hex(bytes);
}

TEST(Crypto, md5_of_the_record_name_decodes_to_the_store_key_text) {
    // 3e 40 c2 4f 65 4b 5d b3 13 54 49 00 af 53 b5 f7: C2 (cut short by 4F), B3, AF, B5 and
    // F7 each become U+FFFD; the control byte 13 and the NUL are kept.
    const std::string R = "\xEF\xBF\xBD";
    const std::string expected = std::string("\x3e\x40", 2) + R + "\x4f\x65\x4b\x5d" + R +
                                 std::string("\x13\x54\x49\x00", 4) + R + "\x53" + R + R;
    EXPECT_EQ(DecodeUtf8Lossy(DigestText(Md5("gameData"))), expected);
}
