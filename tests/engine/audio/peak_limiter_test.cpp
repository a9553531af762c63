// The master limiter: quiet sound passes untouched (only delayed), loud sums are held under
// the ceiling with a ramp instead of a jump, the gain recovers afterwards, and one gain
// serves every channel so the stereo picture stays.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/PeakLimiter.h"

namespace {

constexpr int kRate = 48000;

std::vector<float> Sine(float amplitude, float hz, int frames) {
    std::vector<float> s(frames);
    for (int i = 0; i < frames; ++i)
        s[i] = amplitude * std::sin(2 * std::numbers::pi_v<float> * hz * i / kRate);
    return s;
}

// Runs mono `in` through a limiter in blocks of `block` frames, as the mixer hands them over.
std::vector<float> Limit(engine::PeakLimiter& limiter, std::vector<float> in, int block = 1024) {
    for (std::size_t at = 0; at < in.size(); at += block)
        limiter.Process(in.data() + at,
                        static_cast<int>(std::min<std::size_t>(block, in.size() - at)));
    return in;
}

TEST(PeakLimiter, a_signal_under_the_ceiling_comes_out_unchanged_and_delayed) {
    engine::PeakLimiter limiter(kRate, 1, {});
    const int delay = limiter.latencyFrames();
    EXPECT_EQ(delay, 240);  // 5 ms
    const std::vector<float> in = Sine(0.85f, 440, kRate / 2);
    const std::vector<float> out = Limit(limiter, in, 333);
    for (int i = 0; i < delay; ++i) ASSERT_EQ(out[i], 0.0f) << i;
    for (std::size_t i = delay; i < in.size(); ++i) ASSERT_EQ(out[i], in[i - delay]) << i;
    EXPECT_EQ(limiter.lowestGain(), 1.0f);
}

TEST(PeakLimiter, a_loud_burst_is_held_under_the_ceiling_with_a_ramp_and_then_released) {
    engine::PeakLimiter::Settings settings;
    settings.inputGain = 0.7f;
    engine::PeakLimiter limiter(kRate, 1, settings);
    const int delay = limiter.latencyFrames();
    // Quiet music, then two clips summing to 3.4 for 0.2 s, then the music alone again.
    std::vector<float> in = Sine(0.3f, 220, kRate);
    const std::vector<float> burst = Sine(3.1f, 97, kRate / 5);
    for (int i = 0; i < kRate / 5; ++i) in[kRate / 5 + i] += burst[i];
    const std::vector<float> out = Limit(limiter, in);

    // The gain per frame, read where the source is not too near zero to divide by.
    float peak = 0, biggestGainStep = 0, lastGain = 1;
    std::size_t lastFrame = delay;
    for (std::size_t i = delay; i < out.size(); ++i) {
        peak = std::max(peak, std::abs(out[i]));
        const float source = in[i - delay] * settings.inputGain;
        if (std::abs(source) < 0.05f) continue;
        const float gain = out[i] / source;
        biggestGainStep = std::max(biggestGainStep, std::abs(gain - lastGain) / (i - lastFrame));
        lastGain = gain;
        lastFrame = i;
    }
    EXPECT_LE(peak, settings.ceiling);
    EXPECT_GT(peak, 0.85f) << "the burst is turned down to the ceiling, not far below it";
    EXPECT_LT(limiter.lowestGain(), 0.45f);
    EXPECT_LT(biggestGainStep, 0.005f) << "the gain moves in a ramp, never in a jump";
    // Half a second after the burst the music is back at its own level.
    for (int i = kRate * 9 / 10; i < kRate; ++i)
        ASSERT_NEAR(out[i], in[i - delay] * settings.inputGain, 0.005f) << i;
}

TEST(PeakLimiter, the_loudest_channel_sets_one_gain_for_all) {
    engine::PeakLimiter limiter(kRate, 2, {});
    std::vector<float> stereo(2 * 4800);
    for (std::size_t f = 0; f < 4800; ++f) {
        stereo[2 * f] = 2.0f;      // left: far over
        stereo[2 * f + 1] = 0.5f;  // right: under, yet turned down with the left
    }
    limiter.Process(stereo.data(), 4800);
    for (std::size_t f = 2400; f < 4800; ++f) {
        ASSERT_NEAR(stereo[2 * f], 0.89f, 1e-4f) << f;
        ASSERT_NEAR(stereo[2 * f + 1], 0.89f / 4, 1e-4f) << f;
    }
}

}  // namespace
