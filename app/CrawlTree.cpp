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
#include <cstdio>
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

constexpr std::size_t kSlots = 8192;   // screens (and scenes) one crawl can claim
constexpr std::size_t kMaxLevel = 64;  // presses from the boot to the deepest screen crawled
constexpr int kPollMilliseconds = 20;

// A process that ended an action on a screen no earlier level has claimed, waiting to hear
// whether it explores that screen. Its path is the index of each action from the boot.
struct Candidate {
    std::uint64_t screen = 0, scene = 0;  // hashes of the screen's key and its scene
    std::uint32_t level = 0;              // the path's length
    std::uint16_t path[kMaxLevel] = {};
    bool explores = false;  // the verdict
    int next = -1;          // the candidate that chooses its actions after this one
    sem_t decided;          // posted once the verdict is in
    sem_t turn;             // posted when this one may choose its actions

    bool Before(const Candidate& o) const {
        return std::lexicographical_compare(path, path + level, o.path, o.path + o.level);
    }
};

// What every process of the crawl sees alike: claimed screens and scenes (hashes, 0 = free),
// battle scenes already fought, the candidates, and the tokens for running frames.
//
// The crawl goes level by level, so that the same screens are explored by the same presses on
// every run, however fast each process happens to be: a level's screens are all claimed once
// every action on the level before has ended, each by the first of its candidates in the order
// of their paths, and those screens choose their actions (which claim pages and fights) one
// after another in that order.
struct Shared {
    std::atomic<std::uint64_t> screens[kSlots];
    std::atomic<std::uint64_t> scenes[kSlots];
    std::atomic<std::uint64_t> fought[kSlots];
    std::atomic<std::uint64_t> families[kSlots];  // scenes with the same panels shown
    std::atomic<std::uint64_t> pressed[kSlots];   // buttons pressed, by panels and path
    Candidate candidates[kSlots];
    std::atomic<int> candidateCount;
    int levelStart = 0;  // the first candidate of the level being crawled
    // Per level: its screens yet to choose their actions plus its actions not yet ended.
    std::atomic<int> open[kMaxLevel + 1];
    sem_t tokens;
};

Shared* shared = nullptr;
const CrawlRun* crawlRun = nullptr;

std::uint64_t HashOf(const std::string& s) {
    const std::uint64_t h = std::hash<std::string>{}(s);
    return h ? h : 1;
}

// True for the one process that claims `h` first.
bool Claim(std::atomic<std::uint64_t>* table, std::uint64_t h) {
    for (std::size_t i = h % kSlots, n = 0; n < kSlots; i = (i + 1) % kSlots, ++n) {
        std::uint64_t expected = 0;
        if (table[i].compare_exchange_strong(expected, h)) return true;
        if (expected == h) return false;
    }
    return false;  // full: treat as claimed, so the crawl ends
}

bool Claim(std::atomic<std::uint64_t>* table, const std::string& name) {
    return Claim(table, HashOf(name));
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

void Wait(sem_t& s) {
    while (sem_wait(&s) != 0) {
    }
}

// A new candidate for exploring `screen`; -1 when there is no room (it is not explored).
int AddCandidate(const std::vector<std::uint16_t>& path, const std::string& screen,
                 const std::string& scene) {
    if (path.size() > kMaxLevel) return -1;
    const int slot = shared->candidateCount.fetch_add(1);
    if (slot >= static_cast<int>(kSlots)) return -1;
    Candidate& c = shared->candidates[slot];
    c.screen = HashOf(screen);
    c.scene = HashOf(scene);
    c.level = static_cast<std::uint32_t>(path.size());
    std::copy(path.begin(), path.end(), c.path);
    sem_init(&c.decided, 1, 0);
    sem_init(&c.turn, 1, 0);
    return slot;
}

// Every action of `level` has ended: its candidates are judged in the order of their paths,
// the first for each screen explores it, and the first explorer may choose its actions.
void DecideLevel(std::size_t level) {
    const int end = std::min(shared->candidateCount.load(), static_cast<int>(kSlots));
    std::vector<int> order;
    for (int i = shared->levelStart; i < end; ++i) order.push_back(i);
    shared->levelStart = end;
    std::sort(order.begin(), order.end(),
              [](int a, int b) { return shared->candidates[a].Before(shared->candidates[b]); });
    int explorers = 0, last = -1, first = -1;
    for (int i : order) {
        Candidate& c = shared->candidates[i];
        c.explores = Claim(shared->screens, c.screen);
        if (!c.explores) continue;
        Claim(shared->scenes, c.scene);
        ++explorers;
        (last >= 0 ? shared->candidates[last].next : first) = i;
        last = i;
    }
    if (level + 1 <= kMaxLevel) shared->open[level + 1] = explorers;
    for (int i : order) sem_post(&shared->candidates[i].decided);
    if (first >= 0) sem_post(&shared->candidates[first].turn);
}

// One screen has chosen its actions, or one action has ended; the last of a level decides the
// next.
void Close(std::size_t level) {
    if (shared->open[level].fetch_sub(1) == 1) DecideLevel(level);
}

// "020003000a": the level, then the index of each action of the path, in hexadecimal.
std::string OrderOf(const std::vector<std::uint16_t>& path) {
    char part[8];
    std::snprintf(part, sizeof part, "%02zx", path.size());
    std::string order = part;
    for (std::uint16_t i : path) {
        std::snprintf(part, sizeof part, "%04x", static_cast<unsigned>(i));
        order += part;
    }
    return order;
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
    std::uint16_t index = 0;  // of its action on the screen
    std::string data;
    bool reported = false;  // its outcome is in the records
};

void ExploreScreen(engine::World& world, const CrawlView& view, const std::string& from,
                   const CrawlAction& via, const std::vector<std::uint16_t>& path, int slot);

// Does the action; then, when it ended on a screen no earlier level has claimed, waits for its
// level to be decided and explores that screen if it is the first to have reached it.
[[noreturn]] void RunChild(engine::World& world, const CrawlAction& action,
                           const DrawnState* baseline, const std::string& screen,
                           const std::vector<std::uint16_t>& path, int out) {
    Wait(shared->tokens);
    const bool fight = action.kind == CrawlAction::Kind::Fight;
    ::alarm(static_cast<unsigned>(crawlRun->hangSeconds * (fight ? 4 : 1)));
    const CrawlOutcome o =
        Perform(world, action, crawlRun->budget, baseline,
                [](const std::string& scene) { return Claimed(shared->scenes, scene); });
    ::alarm(0);
    sem_post(&shared->tokens);
    const bool goesOn = o.stuck.empty() && !o.quit && !o.endExplored && o.endKey != screen &&
                        !Claimed(shared->screens, o.endKey);
    // A candidate before its outcome, so that its level is decided only with it.
    const int slot = goesOn ? AddCandidate(path, o.endKey, world.ActiveSceneName()) : -1;
    WriteAll(out, ToJson(o, true).dump(-1, ' ', false, Json::error_handler_t::replace));
    ::close(out);
    if (slot >= 0) {
        Wait(shared->candidates[slot].decided);
        if (shared->candidates[slot].explores)
            ExploreScreen(world, LookAtScreen(world), screen, action, path, slot);
    }
    std::fflush(nullptr);
    ::_exit(0);
}

bool StartChild(engine::World& world, Child& child, const DrawnState* baseline,
                const std::string& screen, const std::vector<std::uint16_t>& path,
                const std::vector<Child>& siblings) {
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
        RunChild(world, child.action, baseline, screen, path, ends[1]);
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
                   const CrawlAction& via, const std::vector<std::uint16_t>& path, int slot) {
    const std::size_t level = path.size();
    const std::string order = OrderOf(path);
    std::string family = view.scene;
    for (const std::string& p : view.panels) family += " + " + p;
    Candidate& me = shared->candidates[slot];
    Wait(me.turn);
    WriteRecord(
        ToJson(ScreenRecord{view, from, from.empty() ? "start" : via.Name(), family, order}));
    const std::string key = view.Key();
    const std::vector<CrawlAction> actions = ActionsOn(view, family, via.button);
    shared->open[level] += static_cast<int>(actions.size());
    if (me.next >= 0) sem_post(&shared->candidates[me.next].turn);
    Close(level);
    std::optional<DrawnState> baseline;
    bool waited = false;  // the wait's outcome (or death) is in
    std::vector<Child> children;
    std::size_t next = 0;
    if (actions.empty()) return;
    std::vector<std::uint16_t> childPath = path;
    childPath.push_back(0);
    auto finish = [&](Child& c, std::optional<CrawlOutcome> outcome, const std::string& died) {
        char index[8];
        std::snprintf(index, sizeof index, "/%04x", static_cast<unsigned>(c.index));
        ActionRecord r{
            key,          c.action, outcome.value_or(CrawlOutcome{}), died, outcome.has_value(),
            order + index};
        WriteRecord(ToJson(r));
        c.reported = true;
        if (c.action.kind == CrawlAction::Kind::Wait) {
            if (outcome) baseline = outcome->drawn;
            waited = true;
        }
        Close(level);
    };
    while (next < actions.size() || !children.empty()) {
        auto open = [&] {
            return std::count_if(children.begin(), children.end(),
                                 [](const Child& c) { return c.fd >= 0; });
        };
        while (next < actions.size() && open() < crawlRun->jobs && (next == 0 || waited)) {
            Child c;
            c.index = static_cast<std::uint16_t>(next);
            c.action = actions[next++];
            childPath.back() = c.index;
            if (!StartChild(world, c, baseline ? &*baseline : nullptr, key, childPath, children)) {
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
                char index[8];
                std::snprintf(index, sizeof index, "/%04x", static_cast<unsigned>(it->index));
                WriteRecord(
                    ToJson(ActionRecord{key, it->action, Parsed(it->data).value_or(CrawlOutcome{}),
                                        died, true, order + index}));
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
    WriteRecord(ToJson(ActionRecord{"", CrawlAction{}, start, "", true, ""}));
    // The boot's screen is the one candidate of the first level.
    const int first = AddCandidate({}, view.Key(), view.scene);
    Claim(shared->screens, view.Key());
    Claim(shared->scenes, view.scene);
    shared->open[0] = 1;
    sem_post(&shared->candidates[first].turn);
    ExploreScreen(world, view, "", CrawlAction{}, {}, first);
    sem_destroy(&shared->tokens);
    shared->~Shared();
    ::munmap(memory, sizeof(Shared));
    shared = nullptr;
    return true;
}

}  // namespace app
