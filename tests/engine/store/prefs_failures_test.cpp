// What the SQLite store does when the disk says no: a full disk, a read-only file system, a
// store this user may not write, a data folder removed under a running game. A write that
// does not land says so (false and a reason a person can act on), a transaction keeps none of
// its writes, a store that could not keep a save is refused when opened, and reading still
// works where writing cannot.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/store/Prefs.h"
#include "support/SmallDisk.h"
#include "support/TempDir.h"

namespace {

using testing_support::RunOnSmallDisk;
using testing_support::TempDir;

constexpr std::size_t kDiskBytes = 1 << 20;

const std::string kRecord(60000, 'r');  // about the size of a stored save record

#define CHECK_OR_REPORT(cond) \
    if (!(cond)) return std::string("line ") + std::to_string(__LINE__) + ": " #cond

void Report(const testing_support::SmallDiskRun& run) {
    if (run.skipped) GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_EQ(run.failure, "");
}

}  // namespace

TEST(SqlitePrefsFailures, on_a_full_disk_a_transaction_keeps_nothing_and_says_the_disk_is_full) {
    TempDir dir;
    Report(RunOnSmallDisk(dir.Path(), kDiskBytes, [&]() -> std::string {
        const std::string path = dir.Path("prefs.sqlite");
        auto store = engine::OpenSqlitePrefs(path);
        CHECK_OR_REPORT(store);
        CHECK_OR_REPORT(store->Set("MineGem", 7));
        testing_support::FillDisk(dir.Path());
        CHECK_OR_REPORT(store->Begin());
        store->Set("gameData", kRecord);
        store->Set("MineGem", 0);
        CHECK_OR_REPORT(!store->Commit());
        CHECK_OR_REPORT(store->LastWriteError().starts_with("the disk is full"));
        CHECK_OR_REPORT(!store->Get("gameData"));
        CHECK_OR_REPORT(store->Get("MineGem") == engine::PrefValue(7));
        // Reading works, for a backup, even though nothing more fits.
        store.reset();
        std::string why;
        auto reader = engine::OpenSqlitePrefsReadOnly(path, &why);
        CHECK_OR_REPORT(reader) + " (" + why + ")";
        CHECK_OR_REPORT(reader->Get("MineGem") == engine::PrefValue(7));
        CHECK_OR_REPORT(!reader->Set("MineGem", 1));
        return {};
    }));
}

TEST(SqlitePrefsFailures, a_store_on_a_read_only_file_system_is_refused_and_still_read) {
    TempDir dir;
    Report(RunOnSmallDisk(dir.Path(), kDiskBytes, [&]() -> std::string {
        const std::string path = dir.Path("prefs.sqlite");
        CHECK_OR_REPORT(engine::OpenSqlitePrefs(path)->Set("gold", 1000));
        CHECK_OR_REPORT(
            ::mount(nullptr, dir.Path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0);
        std::string why;
        CHECK_OR_REPORT(!engine::OpenSqlitePrefs(path, &why));
        CHECK_OR_REPORT(why.find("read-only") != std::string::npos) + " (" + why + ")";
        auto reader = engine::OpenSqlitePrefsReadOnly(path, &why);
        CHECK_OR_REPORT(reader) + " (" + why + ")";
        CHECK_OR_REPORT(reader->Get("gold") == engine::PrefValue(1000));
        return {};
    }));
}

// SQLite opens a file it may not write read-only without a word; a game on it would lose
// every save, so the store refuses it and says why.
TEST(SqlitePrefsFailures, a_store_this_user_may_not_write_is_refused_with_the_reason) {
    TempDir dir;
    const std::string path = dir.Path("prefs.sqlite");
    ASSERT_TRUE(engine::OpenSqlitePrefs(path)->Set("gold", 1000));
    ::chmod(dir.Path().c_str(), 0755);
    ::chmod(path.c_str(), 0444);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Root may write anything: the check runs as an ordinary user.
        if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(3);
        std::string why;
        if (engine::OpenSqlitePrefs(path, &why)) ::_exit(1);
        if (why.find("permission denied: this user cannot") != 0) ::_exit(2);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: opened, 2: another reason, 3: no other user";
}

TEST(SqlitePrefsFailures, writes_to_a_store_whose_folder_was_removed_fail_and_say_so) {
    TempDir dir;
    const std::string folder = dir.Path("data");
    auto store = engine::OpenSqlitePrefs(folder + "/prefs.sqlite");
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->Set("gold", 1));
    std::filesystem::remove_all(folder);
    EXPECT_FALSE(store->Set("gold", 2));
    EXPECT_FALSE(store->Begin());
    EXPECT_EQ(store->LastWriteError().find("the data folder " + folder + " is gone"), 0u)
        << store->LastWriteError();
}
