/*
 * Runs app::RunPrefsCommand in-process, with string streams as its input, output and error, on
 * preference stores in temporary directories. The tests fill a store either directly through
 * OpenStore or by feeding JSON lines to `set`, then compare the exit code, the printed text and
 * the entries that a fresh connection reads back. The exit codes they hold the command to are 0
 * for success, 1 when an input line is refused and 2 for wrong arguments. A store that a test
 * fills itself is closed before the command opens the same directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/PrefsCommand.h"
#include "engine/store/Prefs.h"
#include "support/OddPrefs.h"
#include "support/TempDir.h"

using testing_support::TempDir;

namespace {

struct Result {
    int code;
    std::string out, err;
};

// The streams are local to the call, so a Result holds the text of this one run only. `args` are
// the words after `prefs`.
Result RunPrefs(const std::vector<std::string>& args, const std::string& dataDir,
                const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = app::RunPrefsCommand(args, dataDir, in, out, err);
    return {code, out.str(), err.str()};
}

// Each call opens a new connection that the caller owns; it closes when the pointer is destroyed.
std::unique_ptr<engine::PrefsBackend> OpenStore(const TempDir& dir) {
    return engine::OpenSqlitePrefs(engine::PrefsFilePath(dir.Path()));
}

}  // namespace

TEST(PrefsCommand, list_piped_into_set_copies_a_store_with_odd_keys_exactly) {
    TempDir from, to;
    {
        auto store = OpenStore(from);
        ASSERT_NE(store, nullptr);
        const auto keys = testing_support::OddKeys();
        const auto values = testing_support::OddValues();
        // The values repeat by modulo when there are more keys than values. With fewer keys than
        // values some would be left out, which the second loop makes up for.
        for (std::size_t i = 0; i < keys.size(); ++i)
            store->Set(keys[i], values[i % values.size()]);
        for (std::size_t v = 0; v < values.size(); ++v)  // every odd value at least once
            store->Set("value #" + std::to_string(v), values[v]);
        // Bytes that are not UTF-8, as key and as text (the backup of an unreadable record).
        store->Set("\xFF\xFE\x00 key", std::string("\x80\xC3(\x00 text", 9));
        store->Set("backup", std::string("\xF5\xBF"));
    }
    const Result listed = RunPrefs({"list"}, from.Path());
    ASSERT_EQ(listed.code, 0) << listed.err;
    // The output of `list` is fed unchanged to `set`, so the two must agree on one line format.
    const Result stored = RunPrefs({"set"}, to.Path(), listed.out);
    ASSERT_EQ(stored.code, 0) << stored.err;

    EXPECT_TRUE(testing_support::SameEntries(OpenStore(to)->Entries(), OpenStore(from)->Entries()));
    // Listing the copy must give the same text again, byte for byte, not just equal entries.
    EXPECT_EQ(RunPrefs({"list"}, to.Path()).out, listed.out);
}

TEST(PrefsCommand, lists_one_json_line_per_entry_in_key_order) {
    TempDir dir;
    {
        auto store = OpenStore(dir);
        store->Set("QUALITY", 2);
        // Printed as 0.1, the short decimal that reads back as the same float, not as the longer
        // expansion of its binary value.
        store->Set("Sensity", 0.1f);
        store->Set("minus zero", -0.0f);
        // JSON has no number for NaN, so the line carries the string "NaN" and the type field
        // still says float.
        store->Set("not a number", std::numeric_limits<float>::quiet_NaN());
        store->Set("\xEF\xBF\xBD\x01", std::string("say \"hi\"\n"));
        store->Set("bad \xFF key", 1);                         // not UTF-8: travels as Base64
        store->Set("backup", std::string("\x80\x81 record"));  // so does such a text
    }
    const Result r = RunPrefs({"list"}, dir.Path());
    // The order is by bytes: capitals come before small letters, "backup" before "bad" because c
    // sorts before d, and the key that starts with 0xEF comes last. Key and value switch to Base64
    // independently of each other.
    EXPECT_EQ(r.out,
              "{\"key\": \"QUALITY\", \"type\": \"int\", \"value\": 2}\n"
              "{\"key\": \"Sensity\", \"type\": \"float\", \"value\": 0.1}\n"
              "{\"key\": \"backup\", \"type\": \"string\", \"value_base64\": \"gIEgcmVjb3Jk\"}\n"
              "{\"key_base64\": \"YmFkIP8ga2V5\", \"type\": \"int\", \"value\": 1}\n"
              "{\"key\": \"minus zero\", \"type\": \"float\", \"value\": -0.0}\n"
              "{\"key\": \"not a number\", \"type\": \"float\", \"value\": \"NaN\"}\n"
              "{\"key\": \"\xEF\xBF\xBD\\u0001\", \"type\": \"string\", "
              "\"value\": \"say \\\"hi\\\"\\n\"}\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
}

TEST(PrefsCommand, set_stores_the_good_lines_and_names_each_bad_one) {
    TempDir dir;
    const std::string input =
        "{\"key\": \"first\", \"type\": \"int\", \"value\": 1}\n"        // 1
        "not json\n"                                                     // 2
        "\n"                                                             // 3 blank: skipped
        "{\"key\": 5, \"type\": \"int\", \"value\": 1}\n"                // 4
        "{\"key\": \"k\", \"type\": \"double\", \"value\": 1}\n"         // 5
        "{\"key\": \"k\", \"type\": \"int\", \"value\": 2147483648}\n"   // 6
        "{\"key\": \"k\", \"type\": \"int\", \"value\": 1.5}\n"          // 7
        "{\"key\": \"k\", \"type\": \"float\", \"value\": 1e39}\n"       // 8
        "{\"key\": \"k\", \"type\": \"float\", \"value\": \"fast\"}\n"   // 9
        "{\"key\": \"k\", \"type\": \"string\", \"value\": 5}\n"         // 10
        "{\"key\": \"k\", \"type\": \"string\"}\n"                       // 11
        "[\"k\", \"int\", 1]\n"                                          // 12
        "{\"key\": \"k\", \"type\": \"float\", \"value\": 1e999}\n"      // 13
        "{\"key\": \"\\ud800\", \"type\": \"int\", \"value\": 1}\n"      // 14 lone surrogate
        "{\"key\": \"last\", \"type\": \"float\", \"value\": -2.5}\r\n"  // 15
        "{\"key\": \"big\", \"type\": \"float\", \"value\": 16777216}";  // 16, no newline
    const Result r = RunPrefs({"set"}, dir.Path(), input);
    // One refused line is enough for exit code 1, although the good lines are stored.
    EXPECT_EQ(r.code, 1);
    for (int bad : {2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14})
        EXPECT_NE(r.err.find("line " + std::to_string(bad) + ": "), std::string::npos)
            << "line " << bad << " not reported in:\n"
            << r.err;
    for (int good : {1, 3, 15, 16})
        EXPECT_EQ(r.err.find("line " + std::to_string(good) + ": "), std::string::npos) << r.err;

    auto store = OpenStore(dir);
    const auto entries = store->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(std::get<float>(*store->Get("big")), 16777216.0f);
    EXPECT_EQ(std::get<int>(*store->Get("first")), 1);
    EXPECT_EQ(std::get<float>(*store->Get("last")), -2.5f);
}

TEST(PrefsCommand, an_unknown_subcommand_prints_the_usage_and_exits_2) {
    TempDir dir;
    // Called directly, the command counts --help as a wrong word, while the whole program answers
    // `prefs --help` with exit code 0.
    for (const auto& args :
         std::vector<std::vector<std::string>>{{}, {"lsit"}, {"list", "extra"}, {"--help"}}) {
        const Result r = RunPrefs(args, dir.Path());
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find("usage: bulwark prefs list"), std::string::npos);
        EXPECT_EQ(r.out, "");
    }
}

TEST(PrefsCommand, listing_a_store_that_does_not_exist_prints_nothing_and_makes_no_file) {
    TempDir dir;
    // The directory is only named, not created. Reading must leave it that way, so that a listing
    // with a mistyped path leaves nothing behind.
    const Result r = RunPrefs({"list"}, dir.Path("never used"));
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(std::filesystem::exists(dir.Path("never used")));
}
