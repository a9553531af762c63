/*
 * Holds the newest log lines in one process-wide deque, with the echo switch beside it, and takes
 * the same mutex for every read and write of either.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;  // background scene loads and downloads may log too
    std::deque<std::string> lines;
    bool echo = false;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log(std::string_view line) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.lines.size() == DebugLog::kCapacity) s.lines.pop_front();
    s.lines.emplace_back(line);
    // A string_view need not end in a null character, so its length is passed as the precision.
    if (s.echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

std::vector<std::string> DebugLog::Lines() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return {s.lines.begin(), s.lines.end()};
}

bool DebugLog::Contains(std::string_view fragment) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    for (const auto& l : s.lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

void DebugLog::Clear() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

void DebugLog::SetEcho(bool echoToStderr) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echoToStderr;
}

}  // namespace engine
