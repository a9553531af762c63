/*
 * Pins down the JSON text of the saved record, with ToJson writing it and FromJsonText reading it
 * back. One test fixes the member names, their order and the array lengths, and two go from record
 * to text and back to compare. The rest feed hand-written text to the reader: absent members and
 * nulls fall back to initial or empty values, while a value of the wrong kind rejects the whole
 * record and reports its path. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <bit>

#include "game/data/GameData.h"
#include "game/data/GameDataSamples.h"
#include "game/data/RecordJson.h"

using record_json::FromJsonText;
using record_json::ToJson;

TEST(GameDataJson, a_new_record_lists_its_52_fields_in_order_with_their_initial_lengths) {
    // ordered_json keeps members in the order of the text; plain nlohmann::json would sort them by
    // name and hide a change of order.
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(ToJson(GameData{}));
    std::string names;
    // Arrays get their element count in brackets, as in "scroll[6]", so a renamed, moved or
    // resized member shows up in one string comparison.
    for (const auto& [name, value] : j.items())
        names += name + (value.is_array() ? "[" + std::to_string(value.size()) + "] " : " ");
    EXPECT_EQ(names,
              "UserName playerName playerLevel playerExp Infor_PlayTime Infor_KillMonster "
              "Infor_GetWeapons Infro_HeadShot gold gem key gold_key block_gray block_gold "
              "break_block1 break_block2 scroll[6] material[100] skin_soul[100] PotionHave "
              "SelectedSkin[6] WeaponInven_1[100] WeaponInven_2[100] WeaponInven_3[100] "
              "WeaponInven_4[100] Weapon1_Index[200] Weapon2_Index[200] Weapon3_Index[200] "
              "Weapon4_Index[200] SkinHave_1[100] SkinLv_1[100] SkinHave_2[100] SkinLv_2[100] "
              "SkinHave_3[100] SkinLv_3[100] SkinHave_4[100] SkinLv_4[100] SkinHave_5[100] "
              "SkinLv_5[100] UpgradeLv[100] RelicsHave[100] RelicsLv[100] ArmorLv[10] "
              "SkillEquip[3] RelicsEquip[3] WeaponEquip Maxstageclear Maxstageclear_normal "
              "Maxstageclear_hard Maxstageclear_hell Maxstageclear_firehell stageClear[1000] ");
    EXPECT_EQ(j.size(), 52u);
    // Every slot is an object of its own, an empty one; strings are strings, never null.
    EXPECT_EQ(j["WeaponInven_4"][99],
              nlohmann::ordered_json::parse(R"({"WeaponNum":0,"Lv":0,"Grade":0})"));
    EXPECT_EQ(j["UserName"], "");
    EXPECT_EQ(j["PotionHave"], 0);
}

TEST(GameDataJson, a_full_record_round_trips_field_by_field_with_exact_doubles) {
    const GameData original = samples::Scrambled();
    const std::string text = ToJson(original);
    const auto back = FromJsonText<GameData>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, original);
    EXPECT_EQ(back->WeaponInven_3[57], original.WeaponInven_3[57]);
    EXPECT_EQ(back->stageClear.size(), 1000u);
    // Doubles read back bit for bit, and whole numbers stay floating numbers in the text.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back->gem), std::bit_cast<std::uint64_t>(original.gem));
    GameData whole;
    whole.gold = 100;
    EXPECT_NE(ToJson(whole).find("\"gold\":100.0,"), std::string::npos);
    // The text is the same for the same record.
    EXPECT_EQ(ToJson(*back), text);
}

// A null for a string counts as absent, so UserName stays empty instead of failing the read.
// Unknown members are passed over whatever they hold, nested values included.
TEST(GameDataJson, missing_members_keep_initial_values_and_unknown_members_are_skipped) {
    const auto d = FromJsonText<GameData>(
        R"({"gold": 5, "Weapon9_Index": [true], "extra": {"a": [1, {}]}, "UserName": null,
            "playerName": "7Player", "SkinHave_1": [true, false, true]})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->gold, 5.0);
    EXPECT_EQ(d->playerName, "7Player");
    EXPECT_EQ(d->UserName, "");
    EXPECT_EQ(d->stageClear, std::vector<int>(1000));
    EXPECT_EQ(d->WeaponInven_1.size(), 100u);
    // The three given values replace the initial 100 slots instead of filling the first three;
    // SkinHave_2, absent from the text, keeps its 100.
    EXPECT_EQ(d->SkinHave_1, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(d->SkinHave_2.size(), 100u);
    // An empty object is a record with every initial value.
    EXPECT_EQ(FromJsonText<GameData>("{}"), GameData{});
}

TEST(GameDataJson, arrays_take_the_length_the_text_gives_and_null_slots_become_empty_slots) {
    const auto d = FromJsonText<GameData>(
        R"({"scroll": [4, 5], "material": [], "stageClear": [1, null, 3],
            "WeaponInven_2": [{"WeaponNum": 7, "Lv": 3}, null, {"Grade": 1, "Other": 2}],
            "SelectedSkin": null})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->scroll, (std::vector<int>{4, 5}));
    EXPECT_TRUE(d->material.empty());
    EXPECT_EQ(d->stageClear, (std::vector<int>{1, 0, 3}));
    ASSERT_EQ(d->WeaponInven_2.size(), 3u);
    // Grade is absent from the first slot and reads as 0; in the third slot only Grade is known,
    // so the other two numbers stay 0.
    EXPECT_EQ(d->WeaponInven_2[0], (WeaponInvenData_{7, 3, 0}));
    EXPECT_EQ(d->WeaponInven_2[1], WeaponInvenData_{});
    EXPECT_EQ(d->WeaponInven_2[2], (WeaponInvenData_{0, 0, 1}));
    EXPECT_EQ(d->SelectedSkin.size(), 6u);  // a null array keeps the initial one
}

// The two out-of-range integers lie one step beyond the limits of a 32-bit int, 2147483647 and
// -2147483648. An error path joins member, index and inner member, as in WeaponInven_1[1].Lv, and
// a top-level value of the wrong kind is reported as "record".
TEST(GameDataJson, a_wrong_kind_or_non_json_text_fails_the_whole_read_and_says_where) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"gold": "lots"})", "gold: expected a number"},
        {R"({"playerLevel": 1.5})", "playerLevel: expected an integer"},
        {R"({"playerLevel": 2147483648})", "playerLevel: integer out of range"},
        {R"({"playerLevel": -2147483649})", "playerLevel: integer out of range"},
        {R"({"UserName": 3})", "UserName: expected a string"},
        {R"({"SkinHave_3": [true, 1]})", "SkinHave_3[1]: expected true or false"},
        {R"({"scroll": {"0": 1}})", "scroll: expected an array"},
        {R"({"WeaponInven_1": [{}, {"Lv": "9"}]})", "WeaponInven_1[1].Lv: expected an integer"},
        {R"({"WeaponInven_1": [7]})", "WeaponInven_1[0]: expected an object"},
        {R"([1, 2])", "record: expected an object"},
        {R"("text")", "record: expected an object"},
        {R"({"gold": 1,})", "not JSON text"},
        {"", "not JSON text"},
        {"{\"UserName\": \"\xff\"}", "not JSON text"},
    };
    for (const auto& [text, why] : cases) {
        // A fresh string for each case keeps the message of an earlier case from satisfying this
        // one.
        std::string error;
        EXPECT_FALSE(FromJsonText<GameData>(text, &error)) << text;
        EXPECT_EQ(error, why) << text;
    }
}

// The byte 0xFF cannot occur in UTF-8. The writer replaces it with U+FFFD, the three bytes EF BF
// BD, so the record still saves; the reader, in contrast, rejects such a byte as not JSON text.
TEST(GameDataJson, invalid_utf8_in_a_name_is_written_as_a_replacement_character) {
    GameData d;
    d.UserName = "ab\xff";
    const auto back = FromJsonText<GameData>(ToJson(d));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->UserName, "ab\xEF\xBF\xBD");
}
