/*
 * Runs one child process per stage and gathers their JSON lines into a printed table and a JSON
 * file. RunAllStages opens the file, then FightAllStages fills one row per stage: Start spawns a
 * child with two pipes, a poll loop lets Drain collect its output, and Finish reaps it once both
 * pipes are closed. A row with an empty line counts as failed, and both table writers go by that.
 */
#include "app/BotAllStages.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>

extern char** environ;

namespace app {
namespace {

using json = nlohmann::ordered_json;

// A child process fighting one stage, with the read ends of its stdout and stderr.
struct Child {
    pid_t pid = -1;
    // Index into the vector of rows, not the stage number: with stages 5 to 9, row 0 is stage 5.
    std::size_t row = 0;
    // Read ends owned by the parent; -1 marks one that Drain has closed, and the child is finished
    // when both are -1.
    int out = -1, err = -1;
    std::string outText, errText;
};

std::vector<std::string> ChildArguments(const AllStages& all, int stage) {
    char seconds[32];
    // Seventeen significant digits carry a double through text unchanged, so the child gets
    // exactly the same time limit.
    std::snprintf(seconds, sizeof seconds, "%.17g", all.maxSeconds);
    std::vector<std::string> words = {"bulwark",       "bot",
                                      "--stage",       std::to_string(stage),
                                      "--difficulty",  std::to_string(all.difficulty),
                                      "--seed",        std::to_string(all.seed),
                                      "--max-seconds", seconds};
    if (!all.loadout.empty()) {
        words.push_back("--loadout");
        words.push_back(all.loadout);
        if (all.allowMissing) words.push_back("--allow-missing");
    }
    if (!all.contentDir.empty()) {
        words.push_back("--content-dir");
        words.push_back(all.contentDir);
    }
    if (all.pilot == Pilot::Human) {
        words.push_back("--pilot");
        words.push_back("human");
    }
    return words;
}

// Starts the child for `row`'s stage; false with `problem` set when it cannot be started.
bool Start(const AllStages& all, std::size_t row, int stage, Child& child, std::string& problem) {
    int out[2], err[2];
    // Close-on-exec, so no child inherits another's pipes; the dup2 below clears it on the
    // child's own 1 and 2.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        problem = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    if (::pipe2(err, O_CLOEXEC) != 0) {
        problem = std::string("cannot make a pipe: ") + std::strerror(errno);
        ::close(out[0]), ::close(out[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    // argv holds pointers into these strings, so words must stay alive and unchanged until
    // posix_spawn has returned.
    std::vector<std::string> words = ChildArguments(all, stage);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn returns the error number itself and takes childProgram as a path, without
    // searching PATH.
    const int failed =
        ::posix_spawn(&pid, all.childProgram.c_str(), &actions, nullptr, argv.data(), environ);
    // The parent must give up its copies of the write ends: while one is open, read never reports
    // the end of the pipe and the child would never count as finished.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    if (failed != 0) {
        problem = "cannot start " + all.childProgram + ": " + std::strerror(failed);
        ::close(out[0]);
        ::close(err[0]);
        return false;
    }
    child = Child{pid, row, out[0], err[0], {}, {}};
    return true;
}

// Reads what is there from one pipe; closes it at its end.
void Drain(int& fd, std::string& into) {
    // One read per call, so it does not block after poll reported the descriptor; longer output
    // comes in over further rounds of the loop.
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
        into.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        ::close(fd);
        fd = -1;
    }
}

// The last non-empty line without its newline: "a\nb\n" gives end 2 and begin 1, hence "b". Text
// of newlines only, or none, gives an empty string.
std::string LastLine(const std::string& text) {
    std::size_t end = text.find_last_not_of("\n");
    if (end == std::string::npos) return {};
    const std::size_t begin = text.rfind('\n', end);
    return text.substr(begin == std::string::npos ? 0 : begin + 1,
                       end - (begin == std::string::npos ? 0 : begin + 1) + 1);
}

// The row of a child that has closed both pipes: its line, or why it has none.
void Finish(Child& child, StageRow& row) {
    int status = 0;
    while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    const std::string line = LastLine(child.outText);
    // Without exceptions, text that is no JSON gives a discarded value, which fails the is_object
    // test below.
    const json parsed = json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && parsed.is_object() &&
        parsed.contains("result")) {
        row.line = line;
        return;
    }
    // The child's last error line comes first, less its nine-character prefix; the exit status
    // serves only when that leaves nothing.
    row.problem = LastLine(child.errText);
    if (row.problem.starts_with("bulwark: ")) row.problem.erase(0, 9);
    if (row.problem.empty())
        row.problem = WIFSIGNALED(status)
                          ? "the fight was killed by signal " + std::to_string(WTERMSIG(status))
                          : "the fight ended with status " + std::to_string(WEXITSTATUS(status)) +
                                " and no result";
}

// Returns buffer, or the literal "-" for an absent member. Calls within one snprintf need a buffer
// each, as the pointers are all read after the last call.
const char* Field(const json& row, const char* name, char* buffer, std::size_t size) {
    const auto it = row.find(name);
    if (it == row.end()) return "-";
    if (it->is_number_float())  // seconds, as the line gives them
        std::snprintf(buffer, size, "%.2f", it->get<double>());
    else
        std::snprintf(buffer, size, "%s",
                      it->is_string() ? it->get<std::string>().c_str() : it->dump().c_str());
    return buffer;
}

void PrintTable(const AllStages& all, const std::vector<StageRow>& rows, std::ostream& out) {
    out << "stage  result   seconds  damage  kills  gold\n";
    int cleared = 0;
    for (const StageRow& row : rows) {
        char line[512];
        if (row.line.empty()) {
            std::snprintf(line, sizeof line, "%5d  %-7s  %s\n", row.stage, "error",
                          row.problem.c_str());
        } else {
            const json r = json::parse(row.line);
            if (r.value("result", "") == "clear") ++cleared;
            char a[32], b[32], c[32], d[32], e[32];
            std::snprintf(line, sizeof line, "%5d  %-7s  %7s  %6s  %5s  %4s\n", row.stage,
                          Field(r, "result", a, sizeof a), Field(r, "seconds", b, sizeof b),
                          Field(r, "damageTaken", c, sizeof c), Field(r, "kills", d, sizeof d),
                          Field(r, "gold", e, sizeof e));
        }
        out << line;
    }
    out << "cleared " << cleared << " of " << rows.size() << " stages on difficulty "
        << all.difficulty << " (seed " << all.seed << ", "
        << (all.loadout.empty() ? std::string("a new player's record") : all.loadout)
        << (all.pilot == Pilot::Human ? ", human pilot" : "") << ")\n";
}

// An ordered_json keeps members in the order written here. Stages that failed become small objects
// with result "error", so the array has one element for each row.
json TableJson(const AllStages& all, const std::vector<StageRow>& rows) {
    json stages = json::array();
    for (const StageRow& row : rows)
        stages.push_back(
            row.line.empty()
                ? json{{"stage", row.stage}, {"result", "error"}, {"problem", row.problem}}
                : json::parse(row.line));
    json table{{"difficulty", all.difficulty},
               {"seed", all.seed},
               {"maxSeconds", all.maxSeconds},
               {"loadout", all.loadout.empty() ? json(nullptr) : json(all.loadout)},
               {"stages", std::move(stages)}};
    if (all.pilot == Pilot::Human) table["pilot"] = "human";
    return table;
}

}  // namespace

std::vector<StageRow> FightAllStages(const AllStages& all) {
    std::vector<StageRow> rows;
    // Every row exists before a child starts, so a child finishing early writes to its own index
    // and the order holds.
    for (int stage = all.firstStage; stage <= all.lastStage; ++stage)
        rows.push_back(StageRow{stage, {}, {}});
    std::vector<Child> running;
    std::size_t next = 0;
    while (next < rows.size() || !running.empty()) {
        // Tops the pool up to the job limit, at least one. A stage that cannot start keeps its
        // problem in its row and is passed over.
        while (next < rows.size() && static_cast<int>(running.size()) < std::max(1, all.jobs)) {
            Child child;
            if (Start(all, next, rows[next].stage, child, rows[next].problem))
                running.push_back(child);
            ++next;
        }
        // With no descriptors, poll with its endless timeout would not return.
        if (running.empty()) continue;
        std::vector<pollfd> fds;
        for (const Child& c : running) {
            if (c.out >= 0) fds.push_back({c.out, POLLIN, 0});
            if (c.err >= 0) fds.push_back({c.err, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) break;
        for (const pollfd& p : fds) {
            // A closed write end may show as POLLHUP alone; it still has to reach Drain, whose
            // read then returns 0 and closes the descriptor.
            if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            for (Child& c : running) {
                if (c.out == p.fd)
                    Drain(c.out, c.outText);
                else if (c.err == p.fd)
                    Drain(c.err, c.errText);
            }
        }
        // After an erase the next child has moved to index i, so i advances only when nothing was
        // removed.
        for (std::size_t i = 0; i < running.size();) {
            if (running[i].out < 0 && running[i].err < 0) {
                Finish(running[i], rows[running[i].row]);
                running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
    return rows;
}

int RunAllStages(const AllStages& all, std::ostream& out, std::ostream& err) {
    // The file is made before the first fight, so a path it cannot take costs no fights.
    std::ofstream file(all.jsonFile, std::ios::binary | std::ios::trunc);
    if (!file) {
        err << "bulwark: cannot write the table to " << all.jsonFile << ": " << std::strerror(errno)
            << "; nothing was fought\n";
        return 2;
    }
    const std::vector<StageRow> rows = FightAllStages(all);
    PrintTable(all, rows, out);
    file << TableJson(all, rows).dump(2) << "\n";
    // Flushed before the check, because a write error may show only when the buffered text goes
    // out.
    file.flush();
    int code = 0;
    if (!file) {
        err << "bulwark: cannot write the table to " << all.jsonFile << "\n";
        code = 1;
    } else {
        out << "table written to " << all.jsonFile << "\n";
    }
    for (const StageRow& row : rows)
        if (row.line.empty()) code = 1;
    return code;
}

}  // namespace app
