#include "app/CrawlTree.h"

#include <poll.h>
#include <semaphore.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <vector>

#include "app/CrawlRecord.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "game/combat/Game_Script.h"
#include "game/data/PrefKeys.h"

namespace app {
namespace {

using engine::Json;

constexpr std::size_t kSlots = 8192;  // screens (and scenes) one crawl can claim
constexpr int kPollMilliseconds = 20;

// What every process of the crawl sees alike: claimed screens and scenes (hashes, 0 = free),
// battle scenes already fought, and the tokens for running frames.
struct Shared {
    std::atomic<std::uint64_t> screens[kSlots];
    std::atomic<std::uint64_t> scenes[kSlots];
    std::atomic<std::uint64_t> fought[kSlots];
    std::atomic<std::uint64_t> families[kSlots];  // scenes with the same panels shown
    std::atomic<std::uint64_t> pressed[kSlots];   // buttons pressed, by panels and path
    sem_t tokens;
};

Shared* shared = nullptr;
const CrawlRun* crawlRun = nullptr;

std::uint64_t HashOf(const std::string& s) {
    const std::uint64_t h = std::hash<std::string>{}(s);
    return h ? h : 1;
}

// True for the one process that claims `name` first.
bool Claim(std::atomic<std::uint64_t>* table, const std::string& name) {
    const std::uint64_t h = HashOf(name);
    for (std::size_t i = h % kSlots, n = 0; n < kSlots; i = (i + 1) % kSlots, ++n) {
        std::uint64_t expected = 0;
        if (table[i].compare_exchange_strong(expected, h)) return true;
        if (expected == h) return false;
    }
    return false;  // full: treat as claimed, so the crawl ends
}

bool Claimed(const std::atomic<std::uint64_t>* table, const std::string& name) {
    const std::uint64_t h = HashOf(name);
    for (std::size_t i = h % kSlots, n = 0; n < kSlots; i = (i + 1) % kSlots, ++n) {
        const std::uint64_t v = table[i].load();
        if (v == h) return true;
        if (v == 0) return false;
    }
    return true;
}

bool WriteAll(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// One line in one write, so that the records of processes running at once never interleave.
void WriteRecord(const Json& record) {
    WriteAll(crawlRun->recordsFd,
             record.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n");
}

std::string DeathOf(int status, const CrawlAction& action) {
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        if (sig == SIGALRM)
            return "hang (no end after " +
                   std::to_string(crawlRun->hangSeconds *
                                  (action.kind == CrawlAction::Kind::Fight ? 4 : 1)) +
                   " s of wall time)";
        const char* name = sigabbrev_np(sig);
        return std::string("crash (SIG") + (name ? name : std::to_string(sig).c_str()) + ")";
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        return "crash (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
    return "";
}

struct Child {
    pid_t pid = -1;
    int fd = -1;  // the read end of its pipe; -1 once it has closed
    CrawlAction action;
    std::string data;
    bool reported = false;  // its outcome is in the records
};

void ExploreScreen(engine::World& world, const CrawlView& view, const std::string& from,
                   const CrawlAction& via);

[[noreturn]] void RunChild(engine::World& world, const CrawlAction& action,
                           const DrawnState* baseline, const std::string& screen, int out) {
    while (sem_wait(&shared->tokens) != 0) {
    }
    const bool fight = action.kind == CrawlAction::Kind::Fight;
    ::alarm(static_cast<unsigned>(crawlRun->hangSeconds * (fight ? 4 : 1)));
    const CrawlOutcome o =
        Perform(world, action, crawlRun->budget, baseline,
                [](const std::string& scene) { return Claimed(shared->scenes, scene); });
    ::alarm(0);
    sem_post(&shared->tokens);
    WriteAll(out, ToJson(o, true).dump(-1, ' ', false, Json::error_handler_t::replace));
    ::close(out);
    const bool goesOn = o.stuck.empty() && !o.quit && !o.endExplored && o.endKey != screen;
    if (goesOn && Claim(shared->screens, o.endKey))
        ExploreScreen(world, LookAtScreen(world), screen, action);
    std::fflush(nullptr);
    ::_exit(0);
}

bool StartChild(engine::World& world, Child& child, const DrawnState* baseline,
                const std::string& screen, const std::vector<Child>& siblings) {
    int ends[2];
    if (::pipe(ends) != 0) return false;
    std::fflush(nullptr);  // nothing buffered is written twice
    child.pid = ::fork();
    if (child.pid < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return false;
    }
    if (child.pid == 0) {
        ::close(ends[0]);
        for (const Child& c : siblings)
            if (c.fd >= 0) ::close(c.fd);
        RunChild(world, child.action, baseline, screen, ends[1]);
    }
    ::close(ends[1]);
    child.fd = ends[0];
    return true;
}

// Reads what has come; true at the end of the pipe.
bool ReadSome(Child& c) {
    char buffer[65536];
    const ssize_t n = ::read(c.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) return false;
    if (n > 0) {
        c.data.append(buffer, static_cast<std::size_t>(n));
        return false;
    }
    ::close(c.fd);
    c.fd = -1;
    return true;
}

std::optional<CrawlOutcome> Parsed(const std::string& data) {
    if (data.empty()) return std::nullopt;
    try {
        return OutcomeFromJson(Json::parse(data));
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

// What to do on a screen. The first screen of a scene with its panels gets every action; another
// page of it (other buttons under the same panels: a map's stage list, a grid's next page, the
// same template in another scene) gets taps only on the buttons no page of those panels has had.
// The button that opened a page is pressed on it again (a pager's next page).
std::vector<CrawlAction> ActionsOn(const CrawlView& view, const std::string& family,
                                   const std::string& openedBy) {
    std::string panels;
    for (const std::string& p : view.panels) panels += p + "\n";
    const bool first = Claim(shared->families, family);
    std::vector<CrawlAction> actions;
    for (const CrawlButton& b : view.buttons)
        if (b.blocked.empty() &&
            (Claim(shared->pressed, panels + b.path) || first || b.path == openedBy))
            actions.push_back({CrawlAction::Kind::Tap, b.path, b.label, b.tap});
    if (!first && actions.empty()) return actions;
    // First the wait: what the screen does by itself is the baseline the presses are seen against.
    actions.insert(actions.begin(), {CrawlAction::Kind::Wait, "", "", {0, 0}});
    if (first) actions.insert(actions.begin() + 1, {CrawlAction::Kind::BackKey, "", "", {0, 0}});
    // Each battle scene that can be cleared is fought once, to its end, so that its clear panel
    // is crawled too (a survival or explore battle ends only in the game-over panel, which a
    // wait or the pause menu's exit reaches).
    const int mode = engine::Prefs::GetInt(pref::kMODE_TYPE);
    if (Game_Script::Current() && CurrentBattle().Running() &&
        (mode == kModeMission || mode == kModeBossRaid) && Claim(shared->fought, view.scene))
        actions.push_back({CrawlAction::Kind::Fight, "", "", {0, 0}});
    return actions;
}

void ExploreScreen(engine::World& world, const CrawlView& view, const std::string& from,
                   const CrawlAction& via) {
    Claim(shared->scenes, view.scene);
    std::string family = view.scene;
    for (const std::string& p : view.panels) family += " + " + p;
    WriteRecord(ToJson(ScreenRecord{view, from, from.empty() ? "start" : via.Name(), family}));
    const std::string key = view.Key();
    const std::vector<CrawlAction> actions = ActionsOn(view, family, via.button);
    std::optional<DrawnState> baseline;
    bool waited = false;  // the wait's outcome (or death) is in
    std::vector<Child> children;
    std::size_t next = 0;
    if (actions.empty()) return;
    auto finish = [&](Child& c, std::optional<CrawlOutcome> outcome, const std::string& died) {
        ActionRecord r{key, c.action, outcome.value_or(CrawlOutcome{}), died, outcome.has_value()};
        WriteRecord(ToJson(r));
        c.reported = true;
        if (c.action.kind == CrawlAction::Kind::Wait) {
            if (outcome) baseline = outcome->drawn;
            waited = true;
        }
    };
    while (next < actions.size() || !children.empty()) {
        auto open = [&] {
            return std::count_if(children.begin(), children.end(),
                                 [](const Child& c) { return c.fd >= 0; });
        };
        while (next < actions.size() && open() < crawlRun->jobs && (next == 0 || waited)) {
            Child c;
            c.action = actions[next++];
            if (!StartChild(world, c, baseline ? &*baseline : nullptr, key, children)) {
                finish(c, std::nullopt, std::string("not done: ") + std::strerror(errno));
                continue;
            }
            children.push_back(std::move(c));
        }
        std::vector<pollfd> fds;
        for (const Child& c : children)
            if (c.fd >= 0) fds.push_back({c.fd, POLLIN, 0});
        if (!fds.empty())
            ::poll(fds.data(), fds.size(), kPollMilliseconds);
        else
            ::usleep(kPollMilliseconds * 1000);
        for (Child& c : children) {
            const bool readable = std::any_of(fds.begin(), fds.end(), [&](const pollfd& p) {
                return p.fd == c.fd && (p.revents & (POLLIN | POLLHUP | POLLERR));
            });
            if (c.fd >= 0 && readable && ReadSome(c))
                if (auto o = Parsed(c.data)) finish(c, o, "");
        }
        for (auto it = children.begin(); it != children.end();) {
            int status = 0;
            if (::waitpid(it->pid, &status, WNOHANG) != it->pid) {
                ++it;
                continue;
            }
            while (it->fd >= 0) ReadSome(*it);  // what a dead child wrote is all there
            const std::string died = DeathOf(status, it->action);
            if (!it->reported) {
                std::optional<CrawlOutcome> o = Parsed(it->data);
                finish(*it, o, o ? died : (died.empty() ? "ended without an outcome" : died));
                if (!o) sem_post(&shared->tokens);  // it died holding its token
            } else if (!died.empty()) {
                WriteRecord(ToJson(ActionRecord{
                    key, it->action, Parsed(it->data).value_or(CrawlOutcome{}), died, true}));
            }
            it = children.erase(it);
        }
    }
}

}  // namespace

bool Crawl(engine::World& world, const CrawlOutcome& start, const CrawlRun& run, std::string& why) {
    void* memory =
        ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        why = std::string("no shared memory for the crawl: ") + std::strerror(errno);
        return false;
    }
    shared = new (memory) Shared{};
    crawlRun = &run;
    if (sem_init(&shared->tokens, 1, static_cast<unsigned>(std::max(1, run.jobs))) != 0) {
        why = std::string("no semaphore for the crawl: ") + std::strerror(errno);
        ::munmap(memory, sizeof(Shared));
        return false;
    }
    const CrawlView view = LookAtScreen(world);
    WriteRecord(ToJson(ActionRecord{"", CrawlAction{}, start, "", true}));
    Claim(shared->screens, view.Key());
    ExploreScreen(world, view, "", CrawlAction{});
    sem_destroy(&shared->tokens);
    shared->~Shared();
    ::munmap(memory, sizeof(Shared));
    shared = nullptr;
    return true;
}

}  // namespace app
