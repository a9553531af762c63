/*
 * Holds the in-memory and the SQLite preference backend to one set of expectations through the
 * static Prefs facade, then checks what concerns the SQLite file alone and how the data folder is
 * chosen. The facade has one installed backend for the whole process, so a test swaps its own in
 * with Prefs::Use, keeps the backend that call returns, and puts it back at the end.
 * StoreFinalEntries writes a known final state, and FinalEntries computes the same listing without
 * a store to compare with.
 */
#include "engine/store/Prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/core/Log.h"
#include "support/OddPrefs.h"
#include "support/TempDir.h"

using engine::PrefEntry;
using engine::Prefs;
using engine::PrefValue;
using testing_support::OddKeys;
using testing_support::OddValues;
using testing_support::SameEntries;
using testing_support::SameValue;
using testing_support::TempDir;

namespace {

// Every behaviour below holds for both backends; the fixture installs one through the facade.
class PrefsBackends : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        previous_ = Prefs::Use(Open());
        ASSERT_NE(Prefs::Backend(), nullptr);
    }
    // The test's own backend comes back from this call as an unused temporary and is destroyed at
    // once, so an SQLite connection closes while dir_, destroyed later with the fixture, still has
    // its folder.
    void TearDown() override { Prefs::Use(std::move(previous_)); }

    bool IsSqlite() const { return std::string(GetParam()) == "sqlite"; }
    // For SQLite a second call opens another connection to the same file; for memory it gives a
    // separate, empty store.
    std::unique_ptr<engine::PrefsBackend> Open() const {
        return IsSqlite() ? engine::OpenSqlitePrefs(dir_.Path("prefs.sqlite"))
                          : engine::MakeMemoryPrefs();
    }

    TempDir dir_;
    std::unique_ptr<engine::PrefsBackend> previous_;
};

// A variant holds one alternative at a time, so at most one of these branches writes; a value of
// some other type would be dropped silently.
void SetThroughFacade(const std::string& key, const PrefValue& value) {
    if (auto* i = std::get_if<int>(&value)) Prefs::SetInt(key, *i);
    if (auto* f = std::get_if<float>(&value)) Prefs::SetFloat(key, *f);
    if (auto* s = std::get_if<std::string>(&value)) Prefs::SetString(key, *s);
}

// Reads the key back as the type of `like`, with a default that no stored value equals.
PrefValue GetThroughFacade(const std::string& key, const PrefValue& like) {
    if (std::holds_alternative<int>(like)) return Prefs::GetInt(key, 12345);
    if (std::holds_alternative<float>(like)) return Prefs::GetFloat(key, 12345.0f);
    return Prefs::GetString(key, "<default>");
}

std::string Trace(std::size_t keyIndex, std::size_t valueIndex) {
    return "key #" + std::to_string(keyIndex) + ", value #" + std::to_string(valueIndex);
}

// The expected final listing after the round-trip test: key i holds value i % values.
std::vector<PrefEntry> FinalEntries() {
    std::vector<PrefEntry> entries;
    const auto keys = OddKeys();
    const auto values = OddValues();
    // The value index wraps: with 5 values, key 7 would get value 2. Keys must be distinct, since
    // a store keeps one entry per key while this list would show two.
    for (std::size_t i = 0; i < keys.size(); ++i)
        entries.push_back({keys[i], values[i % values.size()]});
    // std::string compares its bytes as unsigned, so bytes from 0x80 up sort after all ASCII; this
    // is the order Entries() must give.
    std::sort(entries.begin(), entries.end(),
              [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
    return entries;
}

// Uses the same index rule as FinalEntries; change one and the other must follow.
void StoreFinalEntries() {
    const auto keys = OddKeys();
    const auto values = OddValues();
    for (std::size_t i = 0; i < keys.size(); ++i)
        SetThroughFacade(keys[i], values[i % values.size()]);
}

}  // namespace

// IsSqlite compares with the text "sqlite" and anything else opens the memory backend, so a
// misspelt name here would leave SQLite untested.
INSTANTIATE_TEST_SUITE_P(Prefs, PrefsBackends, testing::Values("memory", "sqlite"),
                         [](const auto& info) { return std::string(info.param); });

TEST_P(PrefsBackends, round_trips_every_type_under_odd_keys_and_lists_them_in_byte_order) {
    const auto keys = OddKeys();
    const auto values = OddValues();
    for (std::size_t k = 0; k < keys.size(); ++k) {
        for (std::size_t v = 0; v < values.size(); ++v) {
            SCOPED_TRACE(Trace(k, v));
            SetThroughFacade(keys[k], values[v]);
            EXPECT_TRUE(Prefs::HasKey(keys[k]));
            EXPECT_TRUE(SameValue(GetThroughFacade(keys[k], values[v]), values[v]));
        }
    }
    StoreFinalEntries();
    EXPECT_TRUE(SameEntries(Prefs::Backend()->Entries(), FinalEntries()));
}

TEST_P(PrefsBackends, a_write_of_another_type_replaces_the_value_and_reads_of_it_give_defaults) {
    Prefs::SetInt("QUALITY", 2);
    Prefs::SetString("QUALITY", "high");
    EXPECT_EQ(Prefs::GetInt("QUALITY", 7), 7);
    EXPECT_EQ(Prefs::GetFloat("QUALITY", 0.5f), 0.5f);
    EXPECT_EQ(Prefs::GetString("QUALITY"), "high");
    Prefs::SetFloat("QUALITY", 1.5f);
    EXPECT_EQ(Prefs::GetString("QUALITY", "none"), "none");
    EXPECT_EQ(Prefs::GetFloat("QUALITY"), 1.5f);
    ASSERT_EQ(Prefs::Backend()->Entries().size(), 1u);

    // Absent keys: the given default, else 0 and the empty text.
    EXPECT_FALSE(Prefs::HasKey("Sensity"));
    EXPECT_EQ(Prefs::GetInt("Sensity"), 0);
    EXPECT_EQ(Prefs::GetFloat("Sensity"), 0.0f);
    EXPECT_EQ(Prefs::GetString("Sensity"), "");
    EXPECT_EQ(Prefs::GetInt("Sensity", -3), -3);
    EXPECT_EQ(Prefs::GetString("Sensity", "x"), "x");
}

TEST_P(PrefsBackends, deletes_one_key_or_all_of_them) {
    Prefs::SetInt("a", 1);
    Prefs::SetString("", "empty key");
    Prefs::SetFloat("\xEF\xBF\xBD", 2.0f);
    Prefs::DeleteKey("absent");  // no effect, no complaint
    Prefs::DeleteKey("");
    EXPECT_FALSE(Prefs::HasKey(""));
    EXPECT_TRUE(Prefs::HasKey("a"));
    EXPECT_TRUE(Prefs::HasKey("\xEF\xBF\xBD"));
    Prefs::DeleteAll();
    EXPECT_TRUE(Prefs::Backend()->Entries().empty());
    EXPECT_FALSE(Prefs::HasKey("a"));
}

TEST_P(PrefsBackends, keys_differing_only_after_a_shared_prefix_or_in_case_stay_apart) {
    Prefs::SetInt("STAGE", 1);
    Prefs::SetInt("STAGE_ETC", 2);
    Prefs::SetInt("stage", 3);
    // Deletion must match the whole key and its case; a prefix match would take STAGE_ETC too, a
    // case-blind one stage.
    Prefs::DeleteKey("STAGE");
    EXPECT_EQ(Prefs::GetInt("STAGE_ETC"), 2);
    EXPECT_EQ(Prefs::GetInt("stage"), 3);
}

TEST_P(PrefsBackends, a_transaction_lands_whole_when_committed_and_not_at_all_otherwise) {
    Prefs::SetInt("MineGem", 7);
    {
        engine::PrefsTransaction dropped;
        Prefs::SetInt("MineGem", 0);
        Prefs::SetString("gameData", "credited");
        EXPECT_EQ(Prefs::GetInt("MineGem"), 0) << "reads see the transaction's writes";
    }  // never committed
    EXPECT_EQ(Prefs::GetInt("MineGem"), 7);
    EXPECT_FALSE(Prefs::HasKey("gameData"));

    engine::PrefsTransaction kept;
    Prefs::SetInt("MineGem", 0);
    Prefs::SetString("gameData", "credited");
    engine::PrefsTransaction inner;  // one at a time: a second is refused, the first goes on
    EXPECT_FALSE(inner.Commit());
    EXPECT_TRUE(kept.Commit());
    EXPECT_FALSE(kept.Commit()) << "a transaction commits once";
    auto reopened = Open();  // what another connection (or the next run) finds
    // A memory store keeps nothing beyond itself, so only SQLite moves to the new connection,
    // which shows that the commit reached the file; the memory run reads on from the same backend.
    if (IsSqlite()) Prefs::Use(std::move(reopened));
    EXPECT_EQ(Prefs::GetInt("MineGem"), 0);
    EXPECT_EQ(Prefs::GetString("gameData"), "credited");
}

TEST(Prefs, works_in_memory_when_no_backend_was_installed) {
    auto previous = Prefs::Use(nullptr);
    Prefs::SetInt("bgmoff", 1);
    EXPECT_EQ(Prefs::GetInt("bgmoff"), 1);
    // Restores the former backend and receives the one the facade made for itself on demand, so
    // the value can be looked up in it directly.
    auto lazily = Prefs::Use(std::move(previous));
    ASSERT_NE(lazily, nullptr);
    EXPECT_EQ(std::get<int>(*lazily->Get("bgmoff")), 1);
}

TEST(SqlitePrefs, keeps_odd_keys_across_reopening_the_file) {
    TempDir dir;
    const std::string path = dir.Path("nested/deeper/prefs.sqlite");  // parents are created
    {
        auto store = engine::OpenSqlitePrefs(path);
        ASSERT_NE(store, nullptr);
        auto previous = Prefs::Use(std::move(store));
        StoreFinalEntries();
        Prefs::SetInt("deleted later", 1);
        Prefs::DeleteKey("deleted later");
        // Dropping the returned store closes its connection before the file is opened again below,
        // so what is read there comes from the file.
        Prefs::Use(std::move(previous));
    }
    auto reopened = engine::OpenSqlitePrefs(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(SameEntries(reopened->Entries(), FinalEntries()));
    EXPECT_FALSE(reopened->Get("deleted later").has_value());
}

TEST(SqlitePrefs, uses_the_write_ahead_log_and_sees_writes_of_another_connection) {
    TempDir dir;
    const std::string path = dir.Path("prefs.sqlite");
    auto game = engine::OpenSqlitePrefs(path);
    auto tool = engine::OpenSqlitePrefs(path);  // e.g. `bulwark prefs set` while the game runs
    ASSERT_TRUE(game && tool);
    // The write comes after both are open, so game must look in the file when asked; values cached
    // at opening would miss it.
    ASSERT_TRUE(tool->Set("MODE_TYPE", 2));
    EXPECT_EQ(std::get<int>(*game->Get("MODE_TYPE")), 2);

    // A plain SQLite connection can ask for the mode because WAL is recorded in the database file
    // and so shows to whoever opens it. Being read-only, it cannot change what it checks.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal");
    // The text from sqlite3_column_text belongs to the statement, so it is compared before this
    // call frees it.
    sqlite3_finalize(s);
    sqlite3_close(db);
}

TEST(SqlitePrefs, refuses_a_file_that_is_not_a_store_and_leaves_it_untouched) {
    TempDir dir;
    const std::string path = dir.Path("prefs.sqlite");
    const std::string garbage(5000, '\x5A');
    std::ofstream(path, std::ios::binary) << garbage;
    // Empties the log so that a message from an earlier test cannot satisfy the check below.
    engine::DebugLog::Clear();
    EXPECT_EQ(engine::OpenSqlitePrefs(path), nullptr);
    EXPECT_TRUE(engine::DebugLog::Contains("is not usable as a preference store"));
    std::ifstream file(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), garbage);

    // A directory where the file should be cannot be opened either.
    EXPECT_EQ(engine::OpenSqlitePrefs(dir.Path()), nullptr);
}

TEST(PrefsDataDir, follows_the_override_then_xdg_then_home) {
    struct Case {
        const char* bulwarkDataDir;  // null: unset
        const char* xdgDataHome;
        const char* home;
        std::string expected;
    };
    // The override is used as it stands, while the other two get a suffix: /xdg becomes
    // /xdg/bulwark. An empty override counts as unset, as the second case shows.
    const Case cases[] = {
        {"/srv/bulwark", "/xdg", "/home/u", "/srv/bulwark"},
        {"", "/xdg", "/home/u", "/xdg/bulwark"},
        {nullptr, "/xdg", "/home/u", "/xdg/bulwark"},
        {nullptr, "relative/xdg", "/home/u", "/home/u/.local/share/bulwark"},  // XDG: ignore
        {nullptr, nullptr, "/home/u", "/home/u/.local/share/bulwark"},
    };
    // Copies the text, since the pointer from getenv may not survive a later setenv or unsetenv.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const char* names[] = {"BULWARK_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    std::optional<std::string> before[3];
    for (int i = 0; i < 3; ++i) before[i] = saved(names[i]);
    auto set = [](const char* name, const char* value) {
        value ? setenv(name, value, 1) : unsetenv(name);
    };
    for (const Case& c : cases) {
        set(names[0], c.bulwarkDataDir);
        set(names[1], c.xdgDataHome);
        set(names[2], c.home);
        // EXPECT rather than ASSERT: a return from here would skip the restoring loop and leave
        // later tests with a false HOME.
        EXPECT_EQ(engine::DefaultDataDir(), c.expected);
    }
    for (int i = 0; i < 3; ++i) set(names[i], before[i] ? before[i]->c_str() : nullptr);
    EXPECT_EQ(engine::PrefsFilePath("/srv/bulwark"), "/srv/bulwark/prefs.sqlite");
}
