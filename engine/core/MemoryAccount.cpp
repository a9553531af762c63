/*
 * Reads the process's memory figures from the Linux status file on each call and gives each memory
 * kind its name for read-outs, while the counters themselves live in the header.
 */
#include "engine/core/MemoryAccount.h"

#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// A "VmRSS:   1234 kB" line of /proc/self/status, in bytes.
std::int64_t StatusKilobytes(const char* field) {
    // Where this file cannot be opened the result is 0, the same as for a field that is not found.
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    std::int64_t kb = 0;
    const std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, length) == 0) {
            long long value = 0;
            // The system writes these figures in units of 1024 bytes, so 1234 kB comes back as
            // 1263616.
            if (std::sscanf(line + length, " %lld", &value) == 1) kb = value;
            break;
        }
    std::fclose(f);
    return kb * 1024;
}

}  // namespace

const char* MemoryAccount::Name(MemoryKind kind) {
    switch (kind) {
        case MemoryKind::Pictures:
            return "pictures";
        case MemoryKind::Textures:
            return "textures";
        case MemoryKind::Atlas:
            return "atlas";
        case MemoryKind::Fonts:
            return "fonts";
        case MemoryKind::RenderTargets:
            return "render targets";
        case MemoryKind::Meshes:
            return "meshes";
        case MemoryKind::Audio:
            return "audio";
        // Count is the number of kinds, not a kind, so it shares the "?" of an out-of-range value.
        case MemoryKind::Count:
            break;
    }
    return "?";
}

std::int64_t MemoryAccount::ResidentBytes() { return StatusKilobytes("VmRSS:"); }
std::int64_t MemoryAccount::PeakResidentBytes() { return StatusKilobytes("VmHWM:"); }

}  // namespace engine
