#pragma once
// Class-wide frame time, written by World::Frame and read by everyone.
// Clocks are kept as exact sums in double seconds and compared in whole microseconds, so a
// 1 s wait at 120 frames per second fires on frame 120, not 121. The clocks a rule compares
// (`time`, `unscaledTime`, `fixedTime`) are doubles: a float clock loses a millisecond after
// about 2.5 hours and would stretch a 0.12 s fire interval to 0.13 s after half an hour.
#include <cstdint>

namespace engine {

class Time {
public:
    static inline float deltaTime = 0.0f;          // s; scaled; the fixed step inside FixedUpdate
    static inline float unscaledDeltaTime = 0.0f;  // s
    static inline float timeScale = 1.0f;          // 0 freezes game time, fixed steps and waits
    static inline float fixedDeltaTime = 0.02f;    // s of scaled time per physics step
    static inline float maximumDeltaTime = 1.0f / 3.0f;  // s; a longer frame counts as this
    static inline double time = 0.0;               // s of scaled time since the world began
    static inline double unscaledTime = 0.0;       // s of real time since the world began
    static inline double fixedTime = 0.0;          // s; scaled time of the last fixed step
    static inline std::uint64_t frameCount = 0;    // frames begun

    // The exact clocks behind `time` and `unscaledTime`, in microseconds.
    static std::int64_t ScaledMicros();
    static std::int64_t UnscaledMicros();

    static void Reset();  // a new world starts its clocks at zero

private:
    friend class World;
    static inline double scaledSeconds_ = 0.0;
    static inline double unscaledSeconds_ = 0.0;
    static inline double fixedSeconds_ = 0.0;
};

std::int64_t ToMicros(double seconds);

}  // namespace engine
