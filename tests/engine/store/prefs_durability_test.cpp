// A writer killed at any instant must leave the store openable and holding a whole value: the
// last one it reported committed, or the next one (committed, killed before reporting).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/store/Prefs.h"
#include "support/TempDir.h"

namespace {

constexpr const char* kKey = "gameData";
constexpr int kRounds = 24;
constexpr int kMaxLifeUs = 25000;  // a round's writer lives up to 25 ms: tens of commits

// A value of about 20 KB (several database pages, like the save record) whose every part
// depends on n, so a value mixed from two writes cannot pass for either.
std::string Payload(int n) {
    const std::string stamp = "[" + std::to_string(n) + "]";
    std::string body;
    while (body.size() < 20000) body += stamp;
    return std::to_string(n) + ":" + body;
}

// The n of a payload, or -1 if the text is not exactly some Payload(n).
int PayloadNumber(const std::string& text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon > 10) return -1;
    const int n = std::stoi(text.substr(0, colon));
    return text == Payload(n) ? n : -1;
}

// The child: writes start+1, start+2, ... and reports each number after its write returned.
[[noreturn]] void RunWriter(const std::string& path, int start, int reportFd) {
    auto store = engine::OpenSqlitePrefs(path);
    if (!store) _exit(3);
    for (int n = start + 1;; ++n) {
        if (!store->Set(kKey, Payload(n))) _exit(4);
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(5);
    }
}

// Everything the child reported before it died; the last number, or `none` if nothing came.
int LastReported(int readFd, int none) {
    int last = none, n;
    while (read(readFd, &n, sizeof n) == sizeof n) last = n;
    return last;
}

}  // namespace

TEST(PrefsDurability, a_writer_killed_at_random_moments_leaves_the_last_or_the_next_value) {
    testing_support::TempDir dir;
    const std::string path = dir.Path("prefs.sqlite");
    {
        auto store = engine::OpenSqlitePrefs(path);
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->Set(kKey, Payload(0)));
    }  // closed: the child must not inherit a connection
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> lifeUs(0, kMaxLifeUs);
    int stored = 0;
    for (int round = 0; round < kRounds; ++round) {
        const int life = lifeUs(rng);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(life) +
                     " us");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunWriter(path, stored, fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(life));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself with status " << status;
        const int reported = LastReported(fds[0], stored);
        close(fds[0]);

        auto store = engine::OpenSqlitePrefs(path);
        ASSERT_NE(store, nullptr) << "the store does not open after the kill";
        const std::optional<engine::PrefValue> value = store->Get(kKey);
        ASSERT_TRUE(value && std::holds_alternative<std::string>(*value)) << "the value is gone";
        const int n = PayloadNumber(std::get<std::string>(*value));
        ASSERT_TRUE(n == reported || n == reported + 1)
            << "holds " << n << ", last reported " << reported;
        stored = n;
    }
    EXPECT_GT(stored, 0) << "no writer ever committed: the rounds tested nothing";
}
