#pragma once
// The master limiter after the mixer: every voice is mixed in float, so several loud clips
// at once can sum past full scale; this keeps the output under `ceiling` without clipping.
// It looks ahead: the signal is delayed by `lookAhead` seconds, and the gain for a peak
// starts to fall that long before the peak arrives, in a straight ramp (a smoothed minimum
// of the gains the coming samples need), so the peak is already turned down when it plays
// and the turn-down makes no click. The gain then recovers over `release`. A signal that
// stays under the ceiling passes unchanged (only delayed).
//
// Runs on the audio thread: Process() allocates nothing; the object is set up before the
// mixer calls it and destroyed after the mixer stops calling it.
#include <cstdint>
#include <vector>

namespace engine {

class PeakLimiter {
public:
    struct Settings {
        float ceiling = 0.89f;     // the output's peak limit, 0..1 (0.89: 1 dB under full scale)
        float lookAhead = 0.005f;  // s of delay, and of the ramp down before a peak
        float release = 0.15f;     // s for the gain to recover most of the way (to 1/1000)
        float inputGain = 1;       // applied before limiting (the master volume)
    };

    PeakLimiter(int rate, int channels, Settings settings);

    // Limits `frames` frames of interleaved float samples in place.
    void Process(float* interleaved, int frames);

    int channels() const { return channels_; }
    int latencyFrames() const { return lookAhead_; }
    float gain() const { return static_cast<float>(lastGain_); }  // the last gain applied
    float lowestGain() const { return lowestGain_; }              // the deepest turn-down so far

private:
    float NeededGain(const float* frame) const;
    float WindowMin(float needed);  // the least gain needed over the look-ahead window

    int channels_;
    int lookAhead_;  // frames
    Settings settings_;
    double releaseStep_;  // per frame: how much of the distance to 1 the gain recovers

    std::vector<float> delay_;  // lookAhead_ frames of interleaved input, a ring
    int delayAt_ = 0;

    // Monotonic queue of (frame number, needed gain): the window's minimum is at its front.
    struct Entry {
        std::uint64_t frame;
        float gain;
    };
    std::vector<Entry> queue_;  // a ring of lookAhead_ + 2 entries
    int queueFront_ = 0, queueSize_ = 0;
    std::uint64_t frame_ = 0;

    double held_ = 1;  // the window's minimum with the release applied
    // The straight ramp: the mean of the last lookAhead_ + 1 held gains.
    std::vector<double> ramp_;
    int rampAt_ = 0;
    double rampSum_ = 0;
    double lastGain_ = 1;
    float lowestGain_ = 1;
};

}  // namespace engine
