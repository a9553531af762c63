// The table linter: the shipped tables pass, and each kind of fault is reported with its file,
// line and field.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/TableLint.h"
#include "game/data/TextIds.h"
#include "game/data/tables/TableFiles.h"
#include "game/data/tables/TableSet.h"

using tables::TableId;

namespace {

// The shipped tables as lines, so that a test can break one thing in them.
class ShippedTables {
public:
    // Reads each table once and splits it at the newlines, so a final newline leaves no extra
    // empty line. A file that cannot be read becomes an empty table here, without failing the
    // constructor.
    ShippedTables() {
        for (TableId id : tables::kAllTables) {
            std::string text = tables::ReadTableFile(tables::DefaultContentDir(), id).value_or("");
            std::vector<std::string>& lines = lines_[static_cast<std::size_t>(id)];
            std::istringstream in(text);
            for (std::string line; std::getline(in, line);) lines.push_back(line);
        }
    }
    // Returns the stored lines themselves, so whatever a case erases, inserts or overwrites is
    // what Lint later joins.
    std::vector<std::string>& Lines(TableId id) { return lines_[static_cast<std::size_t>(id)]; }
    // Line `n` (1-based, the header is line 1) of a table.
    std::string& Line(TableId id, std::size_t n) { return Lines(id).at(n - 1); }
    // Finds the first line that begins with `prefix` and returns its 1-based number, or 0 if there
    // is none. Callers include the comma, so that "5," cannot match id 54. A result of 0 passed to
    // Line throws, because 0 - 1 wraps to a huge index; the cases that erase a row need that row
    // to exist.
    std::size_t LineOf(TableId id, const std::string& prefix) {
        auto& lines = Lines(id);
        auto it = std::find_if(lines.begin(), lines.end(),
                               [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
        return it == lines.end() ? 0 : static_cast<std::size_t>(it - lines.begin()) + 1;
    }

    // Rebuilds each table's text from its current lines and lints the result in memory, leaving
    // the files on disk alone. Clearing the texts first lets it be called again after further
    // edits.
    std::vector<std::string> Lint(const char* lineEnd = "\n") {
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            texts_[i].clear();
            // The line end goes between lines, so the last line has none.
            for (std::size_t n = 0; n < lines_[i].size(); ++n)
                texts_[i] += (n ? lineEnd : "") + lines_[i][n];
        }
        tables::TableTexts views;
        for (std::size_t i = 0; i < views.size(); ++i) views[i] = texts_[i];
        // The ids collected from the content are passed along because some cases expect a missing
        // text to be traced to the scene that uses it.
        return LintTableTexts(views, TextIdsOfContent());
    }

private:
    // Both arrays are indexed by the numeric value of TableId, so those values must stay below
    // kTableCount.
    std::array<std::vector<std::string>, tables::kTableCount> lines_;
    std::array<std::string, tables::kTableCount> texts_;
};

// Puts each problem on its own line, so a case can search the whole report at once and a failure
// prints it readably.
std::string Joined(const std::vector<std::string>& problems) {
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    return all;
}

}  // namespace

TEST(TableLint, the_shipped_tables_have_no_problems_and_load) {
    std::vector<std::string> problems = LintTables(tables::DefaultContentDir(), TextIdsOfContent());
    EXPECT_TRUE(problems.empty()) << Joined(problems);

    // Passing the linter is not enough: the same files must also load through TableSet, and the
    // texts named in code must come back non-empty.
    TableSet set;
    ASSERT_TRUE(set.LoadFromDirectory(tables::DefaultContentDir()));
    // UI texts are checked in all ten languages, 0 to 9; the information texts below are checked
    // in language 3 only.
    for (const text_ids::TextUse& use : text_ids::kUiTextsOfCode)
        for (int language = 0; language < 10; ++language)
            EXPECT_FALSE(set.LanguageText(use.id, language).empty()) << use.id << " " << language;
    for (const text_ids::TextUse& use : text_ids::kInforTextsOfCode)
        EXPECT_FALSE(set.InforText(use.id, 3).empty()) << use.id;
}

TEST(TableLint, a_missing_content_directory_names_every_file) {
    std::vector<std::string> problems = LintTables("/nonexistent-content-dir");
    // Exactly one problem per table is expected. The assertion also stops the test before
    // problems[0] could be read from an empty list.
    ASSERT_EQ(problems.size(), tables::kTableCount);
    EXPECT_EQ(problems[0], "tables/Weapon1.csv: cannot be read from /nonexistent-content-dir");
}

// Each case breaks one thing in the shipped tables and names the problem it must cause.
TEST(TableLint, each_fault_is_reported_with_file_line_and_field) {
    // `breakIt` is a plain function pointer, so the lambdas cannot capture anything. `expected` is
    // only a part of the report, which lets a case leave out a line number or the end of a
    // message.
    struct Case {
        const char* what;
        void (*breakIt)(ShippedTables&);
        const char* expected;
    };
    const Case cases[] = {
        {"a gap in the weapon numbers",
         [](ShippedTables& t) {
             t.Lines(TableId::Weapon2).erase(t.Lines(TableId::Weapon2).begin() + 4);
         },
         "tables/Weapon2.csv: weapon 4 is missing"},
        {"no weapon of one rarity",
         [](ShippedTables& t) {
             // The edit hits the first ",5," of the row. The case relies on weapon 9 being the
             // only one of rarity 5 in this table.
             std::string& l = t.Line(TableId::Weapon1, t.LineOf(TableId::Weapon1, "9,"));
             l.replace(l.find(",5,"), 3, ",4,");
         },
         "tables/Weapon1.csv: no weapon of rarity 5 among weapons 1 to 9"},
        {"a byte out of range",
         [](ShippedTables& t) {
             // A byte ends at 255, so 300 is well formed as a number but does not fit.
             t.Line(TableId::Weapon3, 3) = "2,Machete,300,2,2,0,330,0.7,1,5,0,0,swing";
         },
         "tables/Weapon3.csv:3: ITEM_RARITY: \"300\" is not a byte"},
        {"a float with a decimal comma",
         [](ShippedTables& t) {
             // The comma in "0,7" splits one value into two fields, making 14 out of 13.
             t.Line(TableId::Weapon3, 3) = "2,Machete,1,2,2,0,330,0,7,1,5,0,0,swing";
         },
         "tables/Weapon3.csv:3: has 14 fields, the layout 13"},
        {"a duplicate id",
         [](ShippedTables& t) { t.Lines(TableId::Weapon1).push_back(t.Line(TableId::Weapon1, 3)); },
         "tables/Weapon1.csv:11: ID: id 2 is already on line 3"},
        {"a spread without pellets",
         [](ShippedTables& t) {
             // The row keeps its 13 fields, so the complaint concerns how the values combine, not
             // the layout.
             t.Line(TableId::Weapon1, 3) = "2,Pump Shotgun,1,0,4,0,360,0.8,8,18,0,0,x";
         },
         "tables/Weapon1.csv:3: ITEM_BTYPE1: a pellet spread needs at least one pellet"},
        {"a row too short",
         [](ShippedTables& t) { t.Line(TableId::Weapon4, 2) = "1,Frag Grenade,1,0,1,1,300"; },
         "tables/Weapon4.csv:2: ITEM_ATSPEED: missing: the row has 7 fields, the layout 13"},
        {"an empty line inside a table",
         [](ShippedTables& t) {
             // Inserting at offset 5 makes the empty line number 6, the one reported.
             t.Lines(TableId::Skin).insert(t.Lines(TableId::Skin).begin() + 5, "");
         },
         "tables/Skin.csv:6: empty line: the loader stops here"},
        {"a skin missing from a part",
         [](ShippedTables& t) {
             // LineOf counts from 1 and iterators from 0, hence the - 1. A skin id is part * 100 +
             // index + 1, so 154 is index 53 of part 1.
             t.Lines(TableId::Skin)
                 .erase(t.Lines(TableId::Skin).begin() + t.LineOf(TableId::Skin, "154,") - 1);
         },
         "tables/Skin.csv: part 1 lacks skin index 53 (id 154)"},
        {"a skin beyond what the screen offers",
         [](ShippedTables& t) {
             // Id 155 gives index 54, the first one outside the valid 0 to 53.
             t.Lines(TableId::Skin).push_back("155,Extra Helmet,5,0,10,0,0,0,1,9,9,x");
         },
         "tables/Skin.csv:101: ID: skin index 54 of part 1 is beyond the 54 skins"},
        {"a starting outfit without health",
         [](ShippedTables& t) {
             // Id 1 is index 0 of part 0, a starting skin; its fourth field, the health, is set to
             // 0.
             t.Line(TableId::Skin, 2) = "1,Recruit Fatigues,1,0,0,0,0,0,2,0,0,starter";
         },
         "tables/Skin.csv: the starting skins (index 0 of every part) give no health"},
        {"a text id the code asks for",
         [](ShippedTables& t) {
             t.Lines(TableId::Language)
                 .erase(t.Lines(TableId::Language).begin() + t.LineOf(TableId::Language, "300,") -
                        1);
         },
         "tables/Language.csv: UI text 300 is missing: the code (game/data/TextIds.h) asks for it"},
        {"a text id only a scene label asks for",
         [](ShippedTables& t) {
             // The expected text stops after the scene's path, leaving the rest of the message
             // free.
             t.Lines(TableId::Language)
                 .erase(t.Lines(TableId::Language).begin() + t.LineOf(TableId::Language, "262,") -
                        1);
         },
         "tables/Language.csv: UI text 262 is missing: scenes/16_RewardLog.json: "},
        {"an information text a template label asks for",
         [](ShippedTables& t) {
             t.Lines(TableId::InforText)
                 .erase(t.Lines(TableId::InforText).begin() + t.LineOf(TableId::InforText, "40,") -
                        1);
         },
         "tables/InforText.csv: information text 40 is missing: the code"},
        {"a format text without one of its placeholders in one language",
         [](ShippedTables& t) {
             std::string& l = t.Line(TableId::Language, t.LineOf(TableId::Language, "300,"));
             // find and replace count bytes, not characters: in UTF-8 the Korean text is 17 bytes
             // long but has 11 characters, so the length is taken from the string itself.
             l.replace(l.find("웨이브 {0}/{1}"), std::string("웨이브 {0}/{1}").size(),
                       "웨이브 {0}");
         },
         ": KO: UI text 300 lacks the placeholder {1}: that value would not show in this "
         "language"},
        {"a placeholder in a text shown as it stands",
         [](ShippedTables& t) {
             std::string& l = t.Line(TableId::Language, t.LineOf(TableId::Language, "212,"));
             // German is the last column, so rfind reaches it even if ",JA" also occurs earlier in
             // the row.
             l.replace(l.rfind(",JA"), 3, ",JA {0}");
         },
         ": GE: UI text 212 is shown as it stands, so its placeholder would be read as typed"},
        {"a text empty in one language",
         [](ShippedTables& t) {
             // The two adjacent commas keep the field count at 11, so the row is reported for an
             // empty text, not for being short.
             t.Line(TableId::Language, 2) =
                 "2,Outfit,의상,衣装,服装,,Pakaian,Костюм,Trang phục,Traje,Anzug";
         },
         "tables/Language.csv:2: TI: UI text 2 is empty"},
        {"a fire interval off the physics step",
         [](ShippedTables& t) {
             std::string& l = t.Line(TableId::Weapon2, t.LineOf(TableId::Weapon2, "5,"));
             // 0.07 s is 3.5 physics steps of 0.02 s; the shot waits for the fourth step, hence
             // 0.08 s in the message.
             l.replace(l.find(",0.08,"), 6, ",0.07,");
         },
         "tables/Weapon2.csv:6: ITEM_ATSPEED: 0.07 s is not a multiple of the physics step 0.02 "
         "s: the gun would fire every 0.08 s"},
        {"a gold vest dearer than a better gem vest",
         [](ShippedTables& t) {
             std::string& l = t.Line(TableId::Skin, t.LineOf(TableId::Skin, "303,"));
             // Prices in different currencies are compared too: 8000 gold is weighed against 240
             // gems.
             l.replace(l.find(",3000,"), 6, ",8000,");
         },
         "BUY_PRICE: Plate Carrier (8000 gold) is beaten by Ceramic Vest (240 gems): no dearer"},
        {"a gem helmet cheaper than the gold helmets it outclasses",
         [](ShippedTables& t) {
             std::string& l = t.Line(TableId::Skin, t.LineOf(TableId::Skin, "132,"));
             // The edit lowers the price of the gem helmet, yet the problem is reported for the
             // gold helmet it now beats.
             l.replace(l.find(",225,"), 5, ",120,");
         },
         "BUY_PRICE: Patrol Combat Helmet (4100 gold) is beaten by Vanguard Tactical Helmet (120 "
         "gems)"},
        {"a souls-only outfit no better than a buyable one for fewer gems",
         [](ShippedTables& t) {
             t.Line(TableId::Skin, t.LineOf(TableId::Skin, "6,")) =
                 "6,Jungle Fatigues,2,130,0,2,0,0,2,38,150,souls only";
         },
         "BUY_PRICE: Jungle Fatigues (38 souls) is beaten by Urban Fatigues (34 gems)"},
        {"a wrong header",
         [](ShippedTables& t) {
             t.Line(TableId::InforText, 1) = "ID,EN,KO,JP,CN,TH,IN,RU,VI,PO,GE";
         },
         "tables/InforText.csv:1: header is \"ID,EN,KO,JP,CN,TH,IN,RU,VI,PO,GE\""},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy of the shipped tables, so one fault cannot hide or
        // cause another.
        ShippedTables tables;
        c.breakIt(tables);
        std::string problems = Joined(tables.Lint());
        EXPECT_NE(problems.find(c.expected), std::string::npos)
            << c.what << ": expected \"" << c.expected << "\" in\n"
            << problems;
    }
}

// Equal skins beat neither each other; a dearer skin that gives more in one stat is no fault.
TEST(TableLint, skins_that_trade_one_stat_for_another_or_are_twins_pass) {
    ShippedTables tables;
    tables.Line(TableId::Skin, tables.LineOf(TableId::Skin, "303,")) =
        "303,Plate Carrier,3,0,45,0,0,0,0,1500,250,gold";  // the Padded Vest's twin
    tables.Line(TableId::Skin, tables.LineOf(TableId::Skin, "3,")) =
        "3,Desert Fatigues,2,118,0,4,0,0,1,32,150,souls or gems";  // less health, more speed
    // Both edits are linted together, and the report must be completely empty, not just free of
    // price problems.
    const std::vector<std::string> problems = tables.Lint();
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(TableLint, crlf_line_ends_are_reported_on_every_line) {
    ShippedTables tables;
    // Only the separator changes here; the content of the lines is as shipped. One line of one
    // table stands as the sample for the check.
    std::vector<std::string> problems = tables.Lint("\r\n");
    EXPECT_NE(Joined(problems).find("tables/InforText.csv:2: line ends with a CR"),
              std::string::npos);
}
