/*
 * Rounds clock seconds to whole microseconds for comparing, and restarts the shared clocks for a
 * new world.
 */
#include "engine/core/Time.h"

#include <cmath>

namespace engine {

// Rounds to nearest: 0.9999999 s becomes 1000000.
std::int64_t ToMicros(double seconds) { return std::llround(seconds * 1e6); }

std::int64_t Time::ScaledMicros() { return ToMicros(scaledSeconds_); }
std::int64_t Time::UnscaledMicros() { return ToMicros(unscaledSeconds_); }

void Time::Reset() {
    deltaTime = unscaledDeltaTime = 0.0f;
    timeScale = 1.0f;
    fixedDeltaTime = 0.02f;
    time = unscaledTime = fixedTime = 0.0;
    frameCount = 0;
    scaledSeconds_ = unscaledSeconds_ = fixedSeconds_ = 0.0;
}

}  // namespace engine
