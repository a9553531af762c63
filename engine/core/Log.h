#pragma once
// The debug log: plain-text lines kept in a ring buffer that tests read, echoed to stderr
// when the program runs with --verbose. Diagnostics only; never a secret.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

void Log(std::string_view line);

class DebugLog {
public:
    static constexpr std::size_t kCapacity = 4096;  // lines kept; the oldest go first

    static std::vector<std::string> Lines();       // oldest first
    static bool Contains(std::string_view fragment);  // any kept line contains it
    static void Clear();
    static void SetEcho(bool echoToStderr);
};

}  // namespace engine
