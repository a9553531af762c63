// The table parser and loader: layouts, the LF/comma split, number formats, failures that stop
// the load, and look-ups that never throw.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "game/data/tables/MADUtils.h"
#include "game/data/tables/TableFields.h"
#include "game/data/tables/TableSet.h"

using tables::TableId;

namespace {

// The weapon layout has 13 columns and is shared by all four weapon tables; the skin layout below
// has 12.
constexpr const char* kWeaponHeader =
    "ID,ITEM_NAME,ITEM_RARITY,ITEM_GTYPE1,ITEM_GTYPE2,ITEM_BTYPE1,ITEM_DAMAGE,ITEM_ATSPEED,"
    "ITEM_CLIP,ITEM_DPS,ITEM_SP_NUM,ITEM_SP_VALUE,ITEM_ETC";
constexpr const char* kSkinHeader =
    "ID,ITEM_NAME,ITEM_RARITY,ITEM_HP,ITEM_SHIELD,ITEM_MOVESPEED,ITEM_SP,ITEM_SP_VALUE,"
    "PRICE_TYPE,BUY_PRICE,UPGRADE_PRICE,ITEM_ETC";
// ID and ten languages. A column's position after ID is the language index the look-ups take: EN
// is 0, CN is 3, GE is 9.
constexpr const char* kTextHeader = "ID,EN,KO,JP,CN,TI,IN,RU,VI,PO,GE";

// Seven small, valid tables; a test replaces the ones it is about.
struct Texts {
    std::array<std::string, tables::kTableCount> text{};

    // Every table gets a header and one valid row, so a full load succeeds and any failure comes
    // from the table a test has replaced.
    Texts() {
        for (TableId id : {TableId::Weapon1, TableId::Weapon2, TableId::Weapon3, TableId::Weapon4})
            Set(id, std::string(kWeaponHeader) + "\n1,Rifle,1,0,0,0,50,0.12,30,60,0,0,etc");
        Set(TableId::Language, std::string(kTextHeader) + "\n2,en,ko,jp,cn,ti,in,ru,vi,po,ge");
        Set(TableId::InforText, std::string(kTextHeader) + "\n21,a,b,c,d,e,f,g,h,i,j");
        Set(TableId::Skin, std::string(kSkinHeader) + "\n1,Suit,1,100,0,0,0,0,2,0,0,etc");
    }
    // Replaces the whole text, header included, which is why callers always pass the header again.
    void Set(TableId id, std::string t) { text[static_cast<std::size_t>(id)] = std::move(t); }
    // Filled from `text`, so this object must outlive the load. The fixture keeps it as a member,
    // which covers each Load() call.
    tables::TableTexts Views() const {
        tables::TableTexts views;
        for (std::size_t i = 0; i < views.size(); ++i) views[i] = text[i];
        return views;
    }
};

class TableSetTest : public testing::Test {
protected:
    // The log is shared by the whole program. Without clearing it, Contains() could find a line
    // that an earlier test left behind.
    void SetUp() override { engine::DebugLog::Clear(); }
    Texts texts;
    TableSet set;
};

}  // namespace

TEST_F(TableSetTest, a_table_of_only_its_header_is_empty) {
    // With the final newline, an empty last line follows the header; it must count as the end of
    // the table and not as a row.
    for (std::string header : {std::string(kWeaponHeader), std::string(kWeaponHeader) + "\n"}) {
        texts.Set(TableId::Weapon2, header);
        ASSERT_TRUE(set.Load(texts.Views())) << header;
        EXPECT_TRUE(set.refWeapon_2.empty());
        EXPECT_EQ(set.refWeapon_1.size(), 1u);
    }
}

TEST_F(TableSetTest, a_weapon_row_of_thirteen_fields_fills_every_field_in_order) {
    // Weapon3 is given a row with id 5 and nothing else, so the id must come from the row and not
    // from its position.
    texts.Set(TableId::Weapon3,
              std::string(kWeaponHeader) + "\n5,Katana,3,2,2,0,560,0.12,1,6,1,20,swing");
    ASSERT_TRUE(set.Load(texts.Views()));
    ASSERT_EQ(set.refWeapon_3.count(5), 1u);
    const RefWeapon& w = set.refWeapon_3.at(5);
    EXPECT_EQ(w.ITEM_NAME, "Katana");
    EXPECT_EQ(w.ITEM_RARITY, 3);
    EXPECT_EQ(w.ITEM_GTYPE1, 2);
    EXPECT_EQ(w.ITEM_GTYPE2, 2);
    EXPECT_EQ(w.ITEM_BTYPE1, 0);
    EXPECT_EQ(w.ITEM_DAMAGE, 560);
    // An exact comparison: the parser has to produce the very float that the compiler makes of
    // 0.12f.
    EXPECT_EQ(w.ITEM_ATSPEED, 0.12f);
    EXPECT_EQ(w.ITEM_CLIP, 1);
    EXPECT_EQ(w.ITEM_DPS, 6);
    EXPECT_EQ(w.ITEM_SP_NUM, 1);
    EXPECT_EQ(w.ITEM_SP_VALUE, 20);
    EXPECT_EQ(w.ITEM_ETC, "swing");
    EXPECT_TRUE(engine::DebugLog::Contains("csv...LOAD done"));
}

// Only LF ends a line, so the CR before it stays in the last field. The load still succeeds
// because the last column of these layouts is text; a number followed by a CR is refused, as the
// TableFields test shows with "12\r".
TEST_F(TableSetTest, a_crlf_table_keeps_the_carriage_return_in_the_last_field) {
    texts.Set(TableId::Weapon1,
              std::string(kWeaponHeader) + "\r\n1,Rifle,1,0,0,0,50,0.12,30,60,0,0,etc\r\n");
    texts.Set(TableId::Language, std::string(kTextHeader) +
                                     "\r\n2,en,ko,jp,cn,ti,in,ru,vi,po,ge\r\n"
                                     "3,en,ko,jp,cn,ti,in,ru,vi,po,ge\r\n");
    ASSERT_TRUE(set.Load(texts.Views()));
    EXPECT_EQ(set.refWeapon_1.at(1).ITEM_ETC, "etc\r");
    EXPECT_EQ(set.refLanguage.at(2).GE, "ge\r");
    EXPECT_EQ(set.refLanguage.at(3).GE, "ge\r");
    // The first text of the second row shows that a CR does not spill over into the next line.
    EXPECT_EQ(set.refLanguage.at(3).EN, "en");
}

TEST_F(TableSetTest, only_an_empty_last_line_ends_a_table) {
    texts.Set(TableId::InforText, std::string(kTextHeader) + "\n21,a,b,c,d,e,f,g,h,i,j\n");
    EXPECT_TRUE(set.Load(texts.Views()));
    EXPECT_EQ(set.refInforText.size(), 1u);

    // Here the empty line is number 3 and has a row behind it. It is read as a row with a single
    // empty field, so parsing ID fails and row 22 is never reached.
    texts.Set(TableId::InforText,
              std::string(kTextHeader) + "\n21,a,b,c,d,e,f,g,h,i,j\n\n22,a,b,c,d,e,f,g,h,i,j");
    EXPECT_FALSE(set.Load(texts.Views()));
    EXPECT_TRUE(engine::DebugLog::Contains("CSVLoad InforText line 3 field ID: \"\""));
}

// Each bad row stops the load at its table: the rows before it stay, the tables after it in
// the start-up order (weapons 1 to 4, UI texts, information texts, skins) stay empty.
TEST_F(TableSetTest, a_bad_row_stops_the_load_and_leaves_the_later_tables_empty) {
    struct Case {
        const char* row;
        // The part of the log line that follows "CSVLoad Weapon2 ".
        const char* logged;
    };
    // Apart from the duplicate id and the short row, each row has one field the number formats
    // refuse. 256 and -1 fall just outside a byte, and 2147483648 is one more than the largest
    // 32-bit integer. Exponents, spaces and trailing letters are refused too.
    const Case cases[] = {
        {"2,Pistol,1,1,0,0,12x,0.2,12,45,0,0,etc", "line 3 field ITEM_DAMAGE: \"12x\""},
        {"2,Pistol,256,1,0,0,70,0.2,12,45,0,0,etc", "line 3 field ITEM_RARITY: \"256\""},
        {"2,Pistol,-1,1,0,0,70,0.2,12,45,0,0,etc", "line 3 field ITEM_RARITY: \"-1\""},
        {"2,Pistol,1,1,0,0,70,1e-1,12,45,0,0,etc", "line 3 field ITEM_ATSPEED: \"1e-1\""},
        {"2,Pistol,1,1,0,0, 70,0.2,12,45,0,0,etc", "line 3 field ITEM_DAMAGE: \" 70\""},
        {"2,Pistol,1,1,0,0,2147483648,0.2,12,45,0,0,etc",
         "line 3 field ITEM_DAMAGE: \"2147483648\""},
        {"2,Pistol,1,1,0,0,70,0.2,12,45,0,0", "line 3 field ITEM_ETC: missing"},
        {"x2,Pistol,1,1,0,0,70,0.2,12,45,0,0,etc", "line 3 field ID: \"x2\""},
        {"1,Pistol,1,1,0,0,70,0.2,12,45,0,0,etc", "line 3 field ID: id 1 is already in the table"},
    };
    for (const Case& c : cases) {
        // The log is cleared for each case, so a message from the case before cannot satisfy this
        // one.
        engine::DebugLog::Clear();
        texts.Set(TableId::Weapon2,
                  std::string(kWeaponHeader) + "\n1,Rifle,1,0,0,0,50,0.12,30,60,0,0,etc\n" + c.row);
        EXPECT_FALSE(set.Load(texts.Views())) << c.row;
        EXPECT_EQ(set.refWeapon_1.size(), 1u) << c.row;
        // The valid row read before the failure stays in the table. For the duplicate id this also
        // means that the second row with id 1 is not added.
        EXPECT_EQ(set.refWeapon_2.size(), 1u) << c.row;
        EXPECT_TRUE(set.refWeapon_3.empty() && set.refWeapon_4.empty() && set.refLanguage.empty() &&
                    set.refInforText.empty() && set.refSkin.empty())
            << c.row;
        EXPECT_TRUE(engine::DebugLog::Contains(std::string("CSVLoad Weapon2 ") + c.logged))
            << c.row;
        EXPECT_FALSE(engine::DebugLog::Contains("csv...LOAD done")) << c.row;
    }
}

TEST(TableFields, numbers_are_decimal_with_an_optional_sign) {
    std::int32_t i = 0;
    std::uint8_t b = 0;
    float f = 0;
    EXPECT_TRUE(tables::ParseInt32("+12", i) && i == 12);
    // The smallest value has no positive counterpart in 32 bits, so a parser that reads the digits
    // first and negates afterwards in the same type would overflow here.
    EXPECT_TRUE(tables::ParseInt32("-2147483648", i) && i == INT32_MIN);
    EXPECT_TRUE(tables::ParseByte("255", b) && b == 255);
    // A sign alone is no reason to refuse a byte; the value must lie in 0 to 255, and -0 does.
    EXPECT_TRUE(tables::ParseByte("-0", b) && b == 0);
    // Digits on one side of the point are enough, before or after it, while a lone "." is refused
    // below.
    EXPECT_TRUE(tables::ParseFloat("-.5", f) && f == -0.5f);
    EXPECT_TRUE(tables::ParseFloat("+3.", f) && f == 3.0f);
    EXPECT_TRUE(tables::ParseFloat("0.12", f) && f == 0.12f);
    // The whole text must be the number: signs without digits, trailing characters, hexadecimal
    // and fractions all fail.
    for (const char* bad : {"", "+", "-", "+-1", "1 ", "0x10", "1.5", "12\r"})
        EXPECT_FALSE(tables::ParseInt32(bad, i)) << bad;
    // The C library's strtof would accept "1e3", "inf", "nan" and " 1"; the tables allow plain
    // decimals only.
    for (const char* bad : {"", ".", "-", "1,5", "1e3", "inf", "nan", "1.2.3", " 1"})
        EXPECT_FALSE(tables::ParseFloat(bad, f)) << bad;
}

TEST_F(TableSetTest, text_look_ups_follow_the_language_index) {
    ASSERT_TRUE(set.Load(texts.Views()));
    EXPECT_EQ(set.LanguageText(2, 0), "en");
    EXPECT_EQ(set.LanguageText(2, 3), "cn");
    EXPECT_EQ(set.LanguageText(2, 9), "ge");
    EXPECT_EQ(set.InforText(21, 6), "g");
    // Drops what the load has logged, so that the empty log at the end speaks for the two look-ups
    // alone.
    engine::DebugLog::Clear();
    // Text 2 exists, so the empty answer comes from the language index, which runs from 0 to 9.
    EXPECT_EQ(set.LanguageText(2, 12), "");
    EXPECT_EQ(set.LanguageText(2, -1), "");
    EXPECT_TRUE(engine::DebugLog::Lines().empty());  // no look-up for a language out of range
}

TEST_F(TableSetTest, a_missing_row_gives_nothing_and_a_log_line_instead_of_failing) {
    ASSERT_TRUE(set.Load(texts.Views()));
    engine::DebugLog::Clear();
    EXPECT_EQ(set.LanguageText(999, 0), "");
    EXPECT_TRUE(engine::DebugLog::Contains("Table Language has no text 999"));
    EXPECT_EQ(set.InforText(998, 0), "");
    EXPECT_TRUE(engine::DebugLog::Contains("Table InforText has no text 998"));
    // Weapon categories count from 0 while table names count from 1, so category 1 is Weapon2.
    EXPECT_EQ(set.FindWeapon(1, 7), nullptr);
    EXPECT_TRUE(engine::DebugLog::Contains("Table Weapon2 has no weapon 7"));
    // Categories run from 0 to 3; 4 gives a null pointer like a missing weapon does.
    EXPECT_EQ(set.FindWeapon(4, 1), nullptr);
    EXPECT_EQ(set.FindSkin(500), nullptr);
    EXPECT_TRUE(engine::DebugLog::Contains("Table Skin has no skin 500"));
    // An ASSERT, because the next line dereferences the result.
    ASSERT_NE(set.FindWeapon(0, 1), nullptr);
    EXPECT_EQ(set.FindWeapon(0, 1)->ITEM_NAME, "Rifle");
    EXPECT_EQ(set.FindSkin(1)->ITEM_HP, 100);
}

TEST_F(TableSetTest, loading_again_replaces_the_previous_rows) {
    ASSERT_TRUE(set.Load(texts.Views()));
    // The new skin table lacks id 1, so the check that id 1 is gone tells a replacement from a
    // merge.
    texts.Set(TableId::Skin, std::string(kSkinHeader) + "\n101,Cap,1,0,20,0,0,0,2,0,0,etc");
    ASSERT_TRUE(set.Load(texts.Views()));
    EXPECT_EQ(set.refSkin.count(1), 0u);
    EXPECT_EQ(set.refSkin.at(101).ITEM_SHIELD, 20);
}

// Weapon1 comes first in the load order, so it is the file named when none can be read.
TEST_F(TableSetTest, an_unreadable_table_file_fails_the_load_and_names_the_file) {
    EXPECT_FALSE(set.LoadFromDirectory("/nonexistent-content-dir"));
    EXPECT_TRUE(engine::DebugLog::Contains(
        "Table Weapon1: cannot read /nonexistent-content-dir/tables/Weapon1.csv"));
}

TEST(MADUtils, every_comma_splits_and_a_line_without_commas_is_one_field) {
    std::vector<std::string_view> fields;
    MADUtils::SplitFields("a,,b,", fields);
    // n commas give n + 1 fields, so the comma at the end adds an empty one. The fields are views
    // into the line, which must outlive them; a string literal does.
    EXPECT_EQ(fields, (std::vector<std::string_view>{"a", "", "b", ""}));
    // The same vector is used again: the four fields of the first call must be gone.
    MADUtils::SplitFields("", fields);
    EXPECT_EQ(fields, (std::vector<std::string_view>{""}));
}
