#pragma once
// Where the process's memory goes, by kind: every subsystem that keeps a large buffer adds
// its bytes here when it makes one and takes them off when it frees it, so the frame-rate
// read-out and the benchmarks can say what a scene holds. Counts are bytes the engine asked
// for (a GL texture counts its pixels once, wherever the driver keeps them); the process's
// resident size (ResidentBytes) is what the system really gave. Safe from any thread.
#include <array>
#include <atomic>
#include <cstdint>

namespace engine {

enum class MemoryKind {
    Pictures,       // RGBA pictures kept on the CPU side (the texture library, downloads)
    Textures,       // GL textures of pictures, text and UI images
    Atlas,          // the sprite atlas's painted picture
    Fonts,          // rendered text pictures and the font faces' files
    RenderTargets,  // the shadow map and the off-screen scene picture
    Meshes,         // vertex buffers
    Audio,          // synthesised clips
    Count
};

class MemoryAccount {
public:
    static void Add(MemoryKind kind, std::int64_t bytes) {
        counters_[static_cast<int>(kind)].fetch_add(bytes, std::memory_order_relaxed);
    }
    static std::int64_t Bytes(MemoryKind kind) {
        return counters_[static_cast<int>(kind)].load(std::memory_order_relaxed);
    }
    static const char* Name(MemoryKind kind);
    // The process's resident set now and at its peak (from /proc/self/status); 0 where the
    // system does not say.
    static std::int64_t ResidentBytes();
    static std::int64_t PeakResidentBytes();

private:
    static inline std::array<std::atomic<std::int64_t>, static_cast<int>(MemoryKind::Count)>
        counters_{};
};

}  // namespace engine
