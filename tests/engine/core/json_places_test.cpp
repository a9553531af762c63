// Where a value of a JSON text stands, and typed reads that report a wrong type there instead
// of throwing.
#include <gtest/gtest.h>

#include "engine/core/JsonPlaces.h"
#include "engine/core/JsonText.h"

namespace {

TEST(JsonPlaces, names_the_line_and_column_of_members_elements_and_the_root) {
    // The first line hides a brace and an unclosed quote in a comment, and the last holds a
    // commented-out "c". Both must be skipped without losing count, or the places found after them
    // come out wrong.
    const std::string text =
        "// a comment with { and \"\n"
        "{ \"a\": [1, {\"b\\u0041\": true}],\n"
        "  /* \"c\": 0 */ \"c\": \"x\", \"c\": -2.5e3 }";
    const engine::JsonParse parsed = engine::ParseJsonText(text, /*comments=*/true);
    ASSERT_TRUE(parsed.value) << parsed.error;
    const nlohmann::json& root = *parsed.value;
    const engine::JsonPlaces places("f.json", text, root);
    EXPECT_EQ(places.Where(root), "f.json:2:1");
    EXPECT_EQ(places.Where(root["a"]), "f.json:2:8");
    EXPECT_EQ(places.Where(root["a"][1]), "f.json:2:12");
    // The key is looked up in its decoded form, but columns count the raw text: the escape takes
    // six characters there instead of one, so the value stands at column 24, not 19.
    EXPECT_EQ(places.Where(root["a"][1]["bA"]), "f.json:2:24") << "an escaped key";
    EXPECT_EQ(places.Where(root["c"]), "f.json:3:31") << "a repeated key: its last value";
    // This value is no part of the parsed document, so there is no line or column to give and the
    // file name stands alone.
    const nlohmann::json elsewhere = 3;
    EXPECT_EQ(places.Where(elsewhere), "f.json");
}

TEST(JsonReader, a_member_of_another_type_is_an_error_at_its_place_and_reads_the_fallback) {
    const std::string text =
        "{\"n\": \"north\", \"i\": 2.5, \"b\": 1, \"s\": [], \"big\": 1e12,\n \"ok\": 4}";
    const engine::JsonParse parsed = engine::ParseJsonText(text, false);
    ASSERT_TRUE(parsed.value);
    const engine::JsonPlaces places("a.json", text, *parsed.value);
    std::vector<std::string> errors;
    engine::JsonReader r(places, errors);
    const nlohmann::json& o = *parsed.value;
    EXPECT_EQ(r.Number(o, "n", 7), 7);
    EXPECT_EQ(r.Integer(o, "i", 8), 8);
    EXPECT_EQ(r.Bool(o, "b", true), true);
    EXPECT_EQ(r.String(o, "s", "d"), "d");
    // 1e12 is whole in value but far beyond a 32-bit int, so the fallback comes back rather than a
    // mangled number.
    EXPECT_EQ(r.Integer(o, "big", 9), 9);
    EXPECT_EQ(r.Integer(o, "ok", 0), 4);
    EXPECT_EQ(r.Number(o, "absent", 1.5f), 1.5f);
    EXPECT_EQ(r.Number(nlohmann::json(3), "n", 2), 2) << "not an object: nothing to read";
    // Eight reads leave five errors, in call order: the good value, the absent member and the read
    // from a non-object add none. Comparing the whole list also catches an extra message.
    const std::vector<std::string> expected = {
        "a.json:1:7: n is a string; expected a number",
        "a.json:1:21: i is 2.5; expected a whole number",
        "a.json:1:31: b is a number; expected true or false",
        "a.json:1:39: s is an array; expected a string",
        "a.json:1:50: big is 1000000000000.0; expected a whole number",
    };
    EXPECT_EQ(errors, expected);
}

}  // namespace
