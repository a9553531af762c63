// A replay file (`bulwark --replay FILE`): read, and what reads is written again and must read
// back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<app::Replay> replay = app::ParseReplay(text, error);
    // Refused text is an ordinary outcome; only a replay that parsed has to survive the round
    // trip.
    if (!replay) return 0;
    std::string again = app::ReplayHeaderLine(replay->header) + "\n";
    for (const app::ReplayFrame& f : replay->frames) again += app::ReplayFrameLine(f) + "\n";
    // The end line carries the frame count, so it is written from the parsed frames, not copied
    // from the input.
    again += app::ReplayEndLine(static_cast<long>(replay->frames.size())) + "\n";
    const std::optional<app::Replay> back = app::ParseReplay(again, error);
    // Equal counts are settled first, which lets the loop index both lists with one i.
    if (!back || back->frames.size() != replay->frames.size()) std::abort();
    // Deltas are compared exactly, so any rounding in the written text aborts.
    for (std::size_t i = 0; i < back->frames.size(); ++i)
        if (back->frames[i].reports != replay->frames[i].reports ||
            back->frames[i].deltaSeconds != replay->frames[i].deltaSeconds)
            std::abort();
    return 0;
}
