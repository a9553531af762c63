/*
 * Runs the save command's export and import against a store in a temporary folder and checks the
 * exit code, the printed text and what the store holds afterwards. A test usually writes a JSON
 * file, imports it, then either exports it again or reads the record back directly from the store.
 * Refusals are tested over a record saved beforehand, so that a stray write would show as a
 * changed value. Exit codes are 0 for success, 1 for a refused or failed command and 2 for wrong
 * usage.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/SaveCommand.h"
#include "engine/store/Prefs.h"
#include "game/data/GameData.h"
#include "game/data/PrefKeys.h"
#include "game/data/SafeStorePro2.h"
#include "game/data/StorePassphrase.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own folder, so no record is carried from one test to the next. The output
// streams are shared by all runs within a test and hold the text of the latest run only.
class SaveCommandTest : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no command works on an empty
    // path.
    void SetUp() override { ASSERT_FALSE(temp_.Path().empty()); }

    // Both streams are emptied first; otherwise a message from an earlier run could satisfy a
    // check on this one. allowMissing stands in for the command's --allow-missing and is off
    // unless a test asks for it.
    int Run(std::vector<std::string> args, bool allowMissing = false) {
        out_.str("");
        err_.str("");
        return app::RunSaveCommand(args, dir_.string(), allowMissing, out_, err_);
    }
    // The stream is a temporary, closed at the end of its statement, so the text is on disk before
    // the command reads it. Writing to a name again replaces the old content, which the loops over
    // bad files rely on.
    std::string WriteFile(const std::string& name, const std::string& text) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // The record the store at dir_ holds, read through a second connection.
    std::optional<GameData> Stored() {
        auto store = engine::OpenSqlitePrefs(engine::PrefsFilePath(dir_.string()));
        // The store in use is shared by the whole process, so the previous one is kept and put
        // back once the record is read. Init has to come before GetClass, since the record can be
        // read only with its passphrase set.
        auto previous = engine::Prefs::Use(std::move(store));
        SafeStorePro2::Init(kStorePassphrase);
        auto record = SafeStorePro2::GetClass<GameData>(pref::kgameData);
        engine::Prefs::Use(std::move(previous));
        return record;
    }
    // With exceptions turned off, text that is not JSON gives a discarded value, which is not an
    // object, so a caller can check for that instead of being thrown out of the test.
    nlohmann::json Printed() { return nlohmann::json::parse(out_.str(), nullptr, false); }

    // Must stay declared before dir_: members are initialised in the order of declaration, and
    // dir_ takes its path from this one.
    testing_support::TempDir temp_;
    const fs::path dir_ = temp_.Path();
    std::ostringstream out_, err_;
};

}  // namespace

TEST_F(SaveCommandTest,
       export_of_a_fresh_installation_prints_the_first_run_record_and_makes_no_store) {
    ASSERT_EQ(Run({"export"}), 0) << err_.str();
    const auto j = Printed();
    ASSERT_TRUE(j.is_object()) << out_.str();
    EXPECT_EQ(j.size(), 52u);
    // In a first-run record the first slot of this category holds weapon 1 and the next holds 0.
    EXPECT_EQ(j["WeaponInven_3"][0]["WeaponNum"], 1);
    EXPECT_EQ(j["WeaponInven_3"][1]["WeaponNum"], 0);
    EXPECT_EQ(j["SkinHave_5"][0], true);
    EXPECT_EQ(j["PotionHave"], 2);
    EXPECT_EQ(j["playerName"], "");
    EXPECT_NE(err_.str().find("no saved record yet"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(dir_));  // no store was made
    // One member per line, in field order.
    EXPECT_EQ(out_.str().substr(0, 17), "{\n  \"UserName\":\"\"");
}

TEST_F(SaveCommandTest, an_imported_record_is_stored_encrypted_and_exported_again) {
    const std::string file = WriteFile(
        "in.json", R"({"playerName": "42Player", "gold": 7,
        "WeaponInven_2": [)" +
                       std::string(R"({"WeaponNum": 9, "Lv": 4},)") +
                       [] {
                           std::string slots;
                           // Fills up the 100 slots the record demands: slot 0 is written out
                           // above, slots 1 to 98 are null and slot 99 is an empty object. Both
                           // short forms must be accepted as a slot.
                           for (int i = 1; i < 100; ++i) slots += i < 99 ? "null," : "{}";
                           return slots;
                       }() +
                       "]}");
    // The file names only three members, so without allowMissing it would be refused.
    ASSERT_EQ(Run({"import", file}, /*allowMissing=*/true), 0) << err_.str();
    const auto stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->playerName, "42Player");
    EXPECT_EQ(stored->WeaponInven_2[0], (WeaponInvenData_{9, 4, 0}));
    EXPECT_EQ(stored->stageClear.size(), 1000u);  // missing members take first-run values
    EXPECT_EQ(stored->WeaponInven_1[0].WeaponNum, 1);
    EXPECT_EQ(stored->PotionHave, 2);

    ASSERT_EQ(Run({"export"}), 0) << err_.str();
    const auto j = Printed();
    EXPECT_EQ(j["gold"], 7);
    EXPECT_EQ(j["WeaponInven_2"][0]["Lv"], 4);
    // Now that a record exists, the notice about there being none yet must be gone.
    EXPECT_TRUE(err_.str().empty()) << err_.str();

    // The store file holds no record text in the clear.
    std::ifstream in(engine::PrefsFilePath(dir_.string()), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes.find("42Player"), std::string::npos);
}

TEST_F(SaveCommandTest, import_refuses_a_file_that_is_not_a_record_and_keeps_the_saved_one) {
    // The gem count of 5 marks the saved record; the last check of this test looks for it after
    // all the refusals.
    ASSERT_EQ(Run({"import", WriteFile("good.json", R"({"gem": 5})")}, true), 0);
    const std::pair<std::string, std::string> cases[] = {
        {"", "not JSON"},
        {"{\"gem\": 1", "not JSON"},
        {"[1]", "not one JSON object"},
        {R"({"gems": 1})", "gems is not a field of the record"},
        {R"({"gem": "1"})", "gem: expected a number"},
        {R"({"scroll": [1, 2]})", "scroll has 2 elements; the record has 6"},
        {R"({"WeaponInven_1": [{"WeaponNum": 1}]})",
         "WeaponInven_1 has 1 elements; the record has 100"},
        {R"({"SkillEquip": [0, 0, {"Lv": 1}]})", "SkillEquip[2]: expected an integer"},
    };
    // Missing members are allowed here, so that each file is refused for the fault in its row and
    // not for being incomplete.
    for (const auto& [text, why] : cases) {
        EXPECT_EQ(Run({"import", WriteFile("bad.json", text)}, true), 1) << text;
        EXPECT_NE(err_.str().find(why), std::string::npos) << err_.str();
        EXPECT_NE(err_.str().find("nothing was stored"), std::string::npos) << err_.str();
    }
    // A nested member the slot lacks is refused too.
    std::string slots = R"({"WeaponNum": 1, "Level": 2})";
    // Adds 99 empty slots to the first, making the 100 the record needs. With fewer, the length
    // would be refused before the unknown nested member was reached.
    for (int i = 1; i < 100; ++i) slots += ",{}";
    EXPECT_EQ(Run({"import", WriteFile("bad.json", R"({"WeaponInven_4": [)" + slots + "]}")}, true),
              1);
    EXPECT_NE(err_.str().find("WeaponInven_4[0].Level is not a field"), std::string::npos)
        << err_.str();

    EXPECT_EQ(Run({"import", (dir_ / "missing.json").string()}), 1);
    EXPECT_NE(err_.str().find("cannot read"), std::string::npos);
    const auto stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->gem, 5.0);
}

TEST_F(SaveCommandTest, a_file_that_leaves_out_members_is_refused_unless_allowed) {
    ASSERT_EQ(Run({"import", WriteFile("good.json", R"({"gem": 5})")}, true), 0);
    // A whole exported record, less three members.
    ASSERT_EQ(Run({"export"}), 0);
    // Starting from a complete export means that the three members erased next are the only ones
    // the file lacks.
    nlohmann::json whole = Printed();
    for (const char* member : {"gold", "PotionHave", "stageClear"}) whole.erase(member);
    const std::string file = WriteFile("partial.json", whole.dump());

    EXPECT_EQ(Run({"import", file}), 1);
    EXPECT_NE(err_.str().find("leaves out 3 member(s) of the record: gold, PotionHave, stageClear"),
              std::string::npos)
        << err_.str();
    EXPECT_NE(err_.str().find("--allow-missing"), std::string::npos);
    EXPECT_NE(err_.str().find("nothing was stored"), std::string::npos);

    // A value other than the saved 5 shows that the second import really stored its record. The
    // file is rewritten under the same name, so the path in file still holds.
    whole["gem"] = 7;
    WriteFile("partial.json", whole.dump());
    ASSERT_EQ(Run({"import", file}, true), 0) << err_.str();
    EXPECT_NE(err_.str().find("gold, PotionHave, stageClear took their first-run values"),
              std::string::npos)
        << err_.str();
    EXPECT_EQ(Stored()->gem, 7.0);
    EXPECT_EQ(Stored()->PotionHave, 2);
}

TEST_F(SaveCommandTest, values_out_of_their_range_are_refused_naming_the_member) {
    ASSERT_EQ(Run({"import", WriteFile("good.json", R"({"gem": 5})")}, true), 0);
    // The first slot has no comma inside it, so everything from the first comma on is the 99 empty
    // slots. The row for weapon 500 uses that tail behind its own first slot, while the row for
    // WeaponInven_3 uses the whole string.
    std::string slots = R"({"WeaponNum": -1})";
    for (int i = 1; i < 100; ++i) slots += ",{}";
    std::string upgrades = "29";  // a mine speed level the upgrade panel never reaches
    // One bad level and 99 zeros make 100 entries, so only the level's range can be at fault.
    for (int i = 1; i < 100; ++i) upgrades += ",0";
    // Rows up to the last are valid JSON and fail on the value: 1e300 still fits in a double and
    // is refused by the range. In the last row 1e999 is beyond the largest double, about 1.8e308,
    // so the parser itself refuses the text.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"gold": -5})", "gold is -5; it must be a whole number from 0 to 1000000000000000"},
        {R"({"gem": -0.5})", "gem is -0.5; it must be a whole number from 0"},
        {R"({"gem": 2.5})", "gem is 2.5; it must be a whole number from 0"},
        {R"({"key": 1e300})", "key is 1e+300; it must be a whole number from 0 to"},
        {R"({"UpgradeLv": [)" + upgrades + "]}", "UpgradeLv[0] is 29; it must be 0 to 10"},
        {R"({"SelectedSkin": [0, 0, 1, 0, 0, 0]})",
         "SelectedSkin[2] is 1; armor part 2 has skins 0 to 0"},
        {R"({"WeaponInven_2": [{"WeaponNum": 500})" + slots.substr(slots.find(',')) + "]}",
         "WeaponInven_2[0].WeaponNum is 500; the weapon table of that category has no such weapon"},
        {R"({"PotionHave": -1})", "PotionHave is -1; it must be 0 or more"},
        {R"({"SelectedSkin": [0, 100, 0, 0, 0, 0]})", "SelectedSkin[1] is 100; it must be 0 to 99"},
        {R"({"SelectedSkin": [-2, 0, 0, 0, 0, 0]})", "SelectedSkin[0] is -2; it must be 0 to 99"},
        {R"({"SkillEquip": [0, -3, 0]})", "SkillEquip[1] is -3; it must be 0 or more"},
        {R"({"WeaponEquip": -1})", "WeaponEquip is -1"},
        {R"({"Maxstageclear_hell": 51})", "Maxstageclear_hell is 51; it must be 0 to 50"},
        {R"({"WeaponInven_3": [)" + slots + "]}", "WeaponInven_3[0].WeaponNum is -1"},
        {R"({"gold": 1e999})", "number overflow"},
    };
    for (const auto& [text, why] : cases) {
        EXPECT_EQ(Run({"import", WriteFile("bad.json", text)}, true), 1) << text;
        EXPECT_NE(err_.str().find(why), std::string::npos) << err_.str();
        EXPECT_NE(err_.str().find("nothing was stored"), std::string::npos) << err_.str();
    }
    EXPECT_EQ(Stored()->gem, 5.0);
}

TEST_F(SaveCommandTest, export_of_an_unreadable_record_fails_with_the_reason) {
    {
        // Puts text that does not decipher under the very key the record is kept at. The inner
        // block closes this connection before the command opens its own.
        auto store = engine::OpenSqlitePrefs(engine::PrefsFilePath(dir_.string()));
        store->Set(SafeStorePro2::DerivedKey(pref::kgameData), std::string("bm90IGEgcmVjb3Jk"));
    }
    EXPECT_EQ(Run({"export"}), 1);
    EXPECT_NE(err_.str().find("cannot be read: it does not decipher"), std::string::npos)
        << err_.str();
    // A failed export prints nothing to the output stream, so its output cannot be taken for a
    // record.
    EXPECT_TRUE(out_.str().empty());
}

TEST_F(SaveCommandTest, unknown_words_print_the_usage) {
    // In turn: no word, an unknown word, import without a file, export with a word too many, and
    // import with two files.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {}, {"list"}, {"import"}, {"export", "x"}, {"import", "a", "b"}}) {
        EXPECT_EQ(Run(args), 2);
        EXPECT_NE(err_.str().find("usage: bulwark save"), std::string::npos);
    }
}
